/*
 * Gathers the frame's touches from the input devices, with the left mouse button standing in for a
 * finger off mobile, and can rescale them from screen pixels to the controller's reference size.
 */
#include "port/virtual_touches.h"

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"

std::vector<TouchPoint> CurrentTouches() {
  std::vector<TouchPoint> out;
  const eng::InputDevices& dev = eng::engine().Service<eng::Input>().devices();
  for (const eng::Touch& t : dev.touches())
    out.push_back({t.fingerId, t.position, static_cast<TouchPoint::Phase>(t.phase)});
  // Real touches win; the mouse is read only when there are none.
  if (!out.empty() || eng::engine().screen().IsMobile()) return out;
  const eng::Vec2 p = dev.pointerPosition();
  // The press is tested first, so a press and release in one frame reports only Began.
  if (dev.GetMouseButtonDown(eng::MouseButton::Left))
    out.push_back({0, p, TouchPoint::Phase::Began});
  else if (dev.GetMouseButtonUp(eng::MouseButton::Left))
    out.push_back({0, p, TouchPoint::Phase::Ended});
  else if (dev.GetMouseButton(eng::MouseButton::Left))
    out.push_back({0, p, dev.pointerDelta().SqrLength() > 0 ? TouchPoint::Phase::Moved : TouchPoint::Phase::Stationary});
  return out;
}

eng::Vec2 ControllerCanvasScale() {
  const eng::Screen& s = eng::engine().screen();
  // A screen without a size would divide by zero, so positions stay unscaled.
  if (s.width <= 0 || s.height <= 0) return {1, 1};
  return {kControllerReference.x / static_cast<float>(s.width), kControllerReference.y / static_cast<float>(s.height)};
}

std::vector<TouchPoint> ControllerTouches() {
  std::vector<TouchPoint> out = CurrentTouches();
  const eng::Vec2 k = ControllerCanvasScale();
  for (TouchPoint& t : out) t.position = {t.position.x * k.x, t.position.y * k.y};
  return out;
}
