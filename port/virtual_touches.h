#pragma once
// The touches the controller's pieces read: a phone's touches; at the desk the window's touches
// and, with none, the left mouse button as one touch (finger 0).
//
// The controller's canvas is laid out on a 1920 x 1080 reference screen and stretched over the
// real one: its buttons, sticks and editor units stand in reference pixels, and ControllerTouches
// gives the touches in the same pixels.
#include <vector>

#include "engine/core/math.h"

struct TouchPoint {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int id = 0;
  eng::Vec2 position{};
  Phase phase = Phase::Began;
};

// The reference screen the controller canvas is laid out on.
inline constexpr eng::Vec2 kControllerReference{1920.f, 1080.f};

// This frame's touches in screen pixels.
std::vector<TouchPoint> CurrentTouches();
// This frame's touches in the controller canvas's reference pixels.
std::vector<TouchPoint> ControllerTouches();
// Reference pixels per screen pixel on this screen, by axis.
eng::Vec2 ControllerCanvasScale();
