#pragma once
// Small formulas the juice slave's step routines share.
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/core/numtext.h"

namespace juice {

// The nearest integer, halves to the even neighbour.
inline int Nearest(float x) { return static_cast<int>(std::nearbyint(x)); }

// A step count W = nearest(x) of a stepped effect; a value with no finite step count (an interval
// or a count of 0) fails naming what it came from.
inline int StepCount(float x, const char* what, float culprit) {
  if (!std::isfinite(x))
    throw std::invalid_argument(std::string("A juice effect needs a step count it can count: ") + what +
                                " gives none. Culprit: " + eng::FormatFloat(culprit));
  return Nearest(x);
}

// The swing of a wobble at t: sin(pi t) x amplitude, shrinking to nothing at t = end when decaying.
inline float Swing(float t, float amplitude, bool decay, float end) {
  float a = std::sin(std::numbers::pi_v<float> * t) * amplitude;
  if (decay) a *= (end - t) / end;
  return a;
}

}  // namespace juice
