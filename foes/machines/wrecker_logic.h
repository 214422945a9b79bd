#pragma once
// The wrecker foe (its states, grabs and hurls are added with the machine foes). Here: the
// class-wide record its grenades' pulses keep.
#include "engine/core/object.h"

class WreckerLogic : public eng::Component {
 public:
  // Game time at which a wrecker grenade's pulse last hit something; the wrecker weighs its grab
  // attack higher while less than 7 s have passed since.
  static inline float PREV_VIZU_EMP_SHOCK_TIME = -1000.f;
};
