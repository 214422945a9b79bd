/*
 * Maps a screen point into the button's local box and tracks the press around the down and up
 * events. HitTest takes its camera from RayCamera, projects the point onto the object's z plane
 * and tests it in local space. Press and Release store their state before raising an event, so
 * handlers read the new values.
 */
#include "engine/ui/touch_button.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

const Camera2D* TouchButton::RayCamera(bool* identity) const {
  *identity = false;
  if (camera_) return camera_.get();
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->canvas()) {
    const Camera2D* cam = rt->screenCamera();
    *identity = cam == nullptr;
    return cam;
  }
  const Camera2D* cam = Camera2D::main();
  *identity = cam == nullptr;
  return cam;
}

bool TouchButton::HitTest(Vec2 screen, Vec3* world_hit) const {
  bool identity = false;
  const Camera2D* cam = RayCamera(&identity);
  const Transform& t = transform();
  Vec3 w = RectTransform::ScreenToWorldPoint(identity ? nullptr : cam, screen, t.position().z);
  Vec3 l = t.InverseTransformPoint(w);
  Rect area;
  const RectTransform* rt = GetComponent<RectTransform>();
  if (std::fabs(size_.x) < 1e-9f && std::fabs(size_.y) < 1e-9f && rt) {
    area = rt->rect();
  } else {
    // Half extents ignore the sign: center 10 with size -4 gives hw 2, a box from 8 to 12.
    float hw = std::fabs(size_.x) * 0.5f, hh = std::fabs(size_.y) * 0.5f;
    area = Rect{center_.x - hw, center_.y - hh, hw * 2, hh * 2};
  }
  if (world_hit) *world_hit = w;
  return area.Contains({l.x, l.y});
}

void TouchButton::Press(const TouchHit& hit) {
  pressed_ = true;
  last_hit_ = hit;
  onButtonDown.Invoke(*this, hit);
}

void TouchButton::Release(const TouchHit& hit) {
  // Cancel or OnDisable may have ended the press already; then no up event follows.
  if (!pressed_) return;
  pressed_ = false;
  last_hit_ = hit;
  onButtonUp.Invoke(*this, hit);
}

}  // namespace eng
