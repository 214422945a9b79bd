#pragma once
// A test component that plays configurable value animations on its own object: scale, alpha,
// colour, move, rotation, rotation about the backward axis and z rotation, each switched on by the
// scene data, flipping between the two goals on every run.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class TweenTestLogic : public eng::Component {
 public:
  int repeat = 1;
  bool orientation = false;
  float to_value = 1;
  float from_value = 1;
  float time_value = 1;
  eng::Color color1{1, 1, 1, 1};
  eng::Color color2{1, 1, 1, 1};
  eng::Ease tween_type = eng::Ease::Linear;
  bool SCALE_TWEEN = false, ALPHA_TWEEN = false, COLOR_TWEEN = false, MOVE_TWEEN = false, ROTATE_TWEEN = false,
       ROTATEAROUND_TWEEN = false, ROTATEZ_TWEEN = false;
  bool SET_LOOP_PINGPONG = false, SET_LOOP_CLAMP = false, SET_LOOP_ONCE = false;

  // Flips orientation, then starts every switched-on animation.
  void _RunTweenEffects();
  // Nothing in the game calls it: logs, runs the animations and knocks its body away from the hit.
  void ReceiveDamageAlert_DEPREC(bool still_alive, eng::Vec2 suggested_knockback, eng::Vec2 hitbox_center);

  std::string TypeName() const override { return "TweenTestLogic"; }
};
