#pragma once
// The touches the controller's pieces read: a phone's touches; at the desk the window's touches
// and, with none, the left mouse button as one touch (finger 0).
#include <vector>

#include "engine/core/math.h"

struct TouchPoint {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int id = 0;
  eng::Vec2 position{};
  Phase phase = Phase::Began;
};

std::vector<TouchPoint> CurrentTouches();
