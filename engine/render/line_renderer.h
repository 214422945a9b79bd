#pragma once
// A line display: a polyline through its positions, open or closed, with a width at its start and
// its end. Positions are in the object's local space (useWorldSpace false) or in world space. The
// window draws every active, enabled line display over the scene; headless runs keep the data.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class LineRenderer : public Component {
 public:
  bool useWorldSpace() const { return world_space_; }
  void SetUseWorldSpace(bool on) { world_space_ = on; }
  // The last position joins the first.
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  float startWidth() const { return start_width_; }
  void SetStartWidth(float w) { start_width_ = w; }
  float endWidth() const { return end_width_; }
  void SetEndWidth(float w) { end_width_ = w; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows (with zero points) or cuts the positions.
  void SetPositionCount(int n);
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  // An index outside the positions throws std::out_of_range.
  Vec3 GetPosition(int i) const { return positions_.at(static_cast<size_t>(i)); }
  void SetPosition(int i, Vec3 p) { positions_.at(static_cast<size_t>(i)) = p; }

  // The positions in world space (local ones through the object's transform).
  std::vector<Vec2> WorldPoints() const;

  std::string TypeName() const override { return "LineRenderer"; }

 private:
  bool world_space_ = true;
  bool loop_ = false;
  float start_width_ = 1, end_width_ = 1;
  Color color_{1, 1, 1, 1};
  std::vector<Vec3> positions_;
};

}  // namespace eng
