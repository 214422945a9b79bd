#pragma once
// One world-map marker on screen: its record, its icon image and a sub-object `Select` holding the
// confirm and cancel buttons (`Btn_Yes`, `Btn_No`) that run `YesFunc` and `NoFunc`. The panel's edit
// preview is one too (in panel coordinates), and new markers on the map's marker layer are built the
// same way (`Build`).
#include <functional>

#include "core/save_file.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Engine;
class Image;
class RectTransform;
}  // namespace eng

class MapTipPointObj : public eng::Component {
 public:
  MapTipPointData _Data;
  eng::RectTransform* _RectTransform = nullptr;  // found when first needed
  eng::Image* Icon = nullptr;
  eng::Object* Select = nullptr;
  eng::Button* Btn_Yes = nullptr;
  eng::Button* Btn_No = nullptr;
  std::function<void()> YesFunc;
  std::function<void()> NoFunc;

  // A marker object under `parent`: icon, and the Select sub-object with its two buttons (hidden).
  static MapTipPointObj* Build(eng::Engine& e, eng::Transform* parent);

  // Shows a record (a copy of it when `clone`; the panel's lists keep their own records either way):
  // scale 1, the record's icon (unchanged when the icon table has none for its id), anchored at
  // (x, y), active.
  void InitPoint(const MapTipPointData& data, bool clone);
  // Moves the preview to a panel position (x and y floored, kept in its record).
  void SetPos(eng::Vec2 panel_position);
  // Shows or hides the confirm and cancel buttons and sets their actions.
  void SetSelect(bool select, std::function<void()> on_yes = nullptr, std::function<void()> on_no = nullptr);
  // The marker's anchored position differs from the point by less than `range` on both axes.
  bool CheckCliciInRange(eng::Vec2 layer_position, float range);
  // The icon image shows the icon of that id when the icon table holds one.
  void RefreshIcon();
  eng::RectTransform& Rect();
  eng::Vec2 AnchoredPosition();
};
