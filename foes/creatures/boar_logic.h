#pragma once
// The boar (its charges and states are added with the creature foes). Here: the splinters its fire
// spores split into.
#include "engine/core/math.h"
#include "engine/core/object.h"

class BoarLogic : public eng::Component {
 public:
  // Makes the spores' split reachable from the projectiles.
  void Awake() override;

  // A Q1_ARBOAR_SPLINT thrown from the origin: velocity (±8, 5), knock angle 70 right or 110 left,
  // gravity -25, facing its way, spin -15 right or 15 left.
  static void FireSporeSplinter(eng::Vec3 origin, bool going_right);
};
