#pragma once
// The run-time editor of the player's polygon hit shapes: it lists the hit-shape children of the
// player, draws the selected one as a closed line and nudges its points with plus and minus buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class LineRenderer;
class PolygonCollider2D;
class RichText;
}  // namespace eng

class ParamEditMenu;

// The closed line of the selected shape (a line display made on first use).
class PolygonColliderDrawer : public eng::Component {
 public:
  eng::LineRenderer* lineRenderer = nullptr;
  std::vector<eng::Vec3> lineCoords;

  // Local coordinates, closed loop, widths 0.1; one position per point, at z 0.
  void CreateNewLine(const std::vector<eng::Vec2>& coords);
  // An index outside the points logs "PolygonColiderEdit : index out of range" and changes nothing.
  void SetCoordination(int index, eng::Vec2 pos);
  // A copy of the line's points (empty before the first line).
  std::vector<eng::Vec3> GetLineCoords() const { return lineCoords; }

  std::string TypeName() const override { return "PolygonColliderDrawer"; }
};

// One point row: the point's number, its two coordinates and the buttons that move them.
class VertexValueChanger : public eng::Component {
 public:
  ParamEditMenu* editMenu = nullptr;
  int index = 0;  // the point's position in the shape's first path
  eng::Vec2 value{0, 0};
  eng::RichText* vertIndex = nullptr;
  eng::RichText* xValueText = nullptr;
  eng::RichText* yValueText = nullptr;
  float changeDelta = 0.1f;

  // Adds changeDelta to (up) or takes it from the coordinate, hands the point to the menu, refreshes.
  void ChangeXValue(bool up);
  void ChangeYValue(bool up);
  void UpdateText();

  std::string TypeName() const override { return "VertexValueChanger"; }
};

class ParamEditMenu : public eng::Component {
 public:
  // Makes the row of point `index` under `parent` (its number, texts and buttons wired to it).
  using RowTemplate = std::function<VertexValueChanger*(eng::Object* parent, int index)>;

  int playerLayer = 11;
  int hitBoxLayer = 13;
  eng::RichText* colliderNameDisplay = nullptr;
  eng::Object* vertChangerParent = nullptr;  // the rows' container (the menu itself when none)
  RowTemplate vertChanger;                   // none: a row of bare texts
  eng::Object* vizu = nullptr;
  eng::Object* drawerObject = nullptr;
  PolygonColliderDrawer* drawer = nullptr;
  std::vector<eng::PolygonCollider2D*> colliders;
  std::vector<std::string> colliderNames;
  int colliderIndex = 0;
  std::vector<eng::Object*> vertChangerInstances;

  void Start() override;
  void IncreaseColliderIndex();
  void DecreaseColliderIndex();
  // Sets point `index` of the selected shape's first path and redraws.
  void OnChangeColliderVert(int index, eng::Vec2 value);
  void OnClose();

  std::string TypeName() const override { return "ParamEditMenu"; }

 private:
  void RebuildRows();
  void Redraw();
  bool ready_ = false;
};
