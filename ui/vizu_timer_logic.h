#pragma once
// The ring timer over the hero (child "VizuTimer" of the hero): its hand shows how much of a wait
// has passed.
#include <algorithm>

#include "engine/core/object.h"

class VizuTimerLogic : public eng::Component {
 public:
  float percent_done = 0.f;  // 0..1
  float hand_angle = 0.f;    // degrees: percent_done x -360
  bool shown = false;
  int jingles = 0;

  // Shows the ring (a child of the hero, so it faces with it), its hand at percent_done x -360 degrees
  // (clamped to 0..1).
  void DisplayTimer(float new_percent_done) {
    percent_done = std::clamp(new_percent_done, 0.f, 1.f);
    hand_angle = percent_done * -360.f;
    shown = true;
  }
  // A small rotating wobble (0.2 s, 4 degrees).
  void Jingle() { ++jingles; }
};
