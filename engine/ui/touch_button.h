#pragma once
// A touch button of the sprite toolkit: a box on an object (menu sprites carry one) that a touch
// or the mouse presses. Its button-down event carries the press's hit position; its button-up
// event comes when the pressing pointer is released, wherever it is then.
//
// The box is the object's local area `center` +- `size` / 2 (x and y; the ray of a 2D camera runs
// along z). A button with a zero-size area and a RectTransform uses its rect instead. Screen
// points reach the box through the camera given here, else the camera of its canvas, else the
// main camera. Of several buttons under a press, the nearest one (smallest world z, then the one
// created last) takes it; presses are ignored while the event system's touch blocker answers true,
// and a press that is under way then ends without its button-up event.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"

namespace eng {

struct TouchHit {
  int pointerId = -1;
  Vec2 screenPosition{};
  Vec3 worldPosition{};  // the point of the box's plane under the pointer
};

class TouchButton : public Component {
 public:
  UIEvent<TouchButton&, const TouchHit&> onButtonDown;
  UIEvent<TouchButton&, const TouchHit&> onButtonUp;

  Vec3 areaCenter() const { return center_; }
  Vec3 areaSize() const { return size_; }
  void SetArea(Vec3 center, Vec3 size) {
    center_ = center;
    size_ = size;
  }
  // The camera touch rays come from (nullptr: the canvas's camera or the main camera).
  Camera2D* camera() const { return camera_.get(); }
  void SetCamera(Camera2D* cam) { camera_ = Ref<Camera2D>(cam); }

  bool isPressed() const { return pressed_; }
  const TouchHit& lastHit() const { return last_hit_; }
  // Whether a screen point falls in the box; world_hit gets the point of the box's plane under it.
  bool HitTest(Vec2 screen, Vec3* world_hit = nullptr) const;

  void OnDisable() override { pressed_ = false; }
  std::string TypeName() const override { return "TouchButton"; }

 private:
  friend class EventSystem;
  void Press(const TouchHit& hit);
  void Release(const TouchHit& hit);
  // Ends a press without the button-up event.
  void Cancel(const TouchHit& hit) {
    pressed_ = false;
    last_hit_ = hit;
  }
  const Camera2D* RayCamera(bool* identity) const;

  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  Ref<Camera2D> camera_;
  bool pressed_ = false;
  TouchHit last_hit_;
};

}  // namespace eng
