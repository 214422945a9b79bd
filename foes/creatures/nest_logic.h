#pragma once
// The bug nest (its spawning is added with the creature foes). Here: the burst effects, which the
// phalanx's thrown nests share.
#include "engine/core/math.h"
#include "engine/core/object.h"

class NestLogic : public eng::Component {
 public:
  // Makes the burst effects reachable from the projectiles.
  void Awake() override;

  // The nest's burst: a cloud and bits of nest at the position, insect carcasses flung out when asked.
  static void ExplodeNestParticles(eng::Vec3 position, bool with_carcasses, float nest_rotation);
};
