#pragma once
// VizuTimerLogic: the small clock dial over the hero, fed by its timed actions (eating and drinking,
// struggling free, cooking). Here: the progress it shows and its wobbles; the dial's drawing and
// fading come with the HUD.
#include <algorithm>

#include "engine/core/object.h"

class VizuTimerLogic : public eng::Component {
 public:
  float percent_done = 0;  // the hand's progress, 0..1
  bool shown = false;      // fed since it last faded
  int jingles = 0;
  int shakes = 0;

  // Shows the dial with its hand at that progress (clamped to 0..1); callers feed it every step.
  void DisplayTimer(float percent) {
    percent_done = std::clamp(percent, 0.f, 1.f);
    shown = true;
  }
  // A small rotating wobble (an item consumed, a struggle).
  void Jingle() { ++jingles; }
  // A short shake (the cooking game's wrong press).
  void Shake() { ++shakes; }
};
