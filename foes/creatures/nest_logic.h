#pragma once
// The bug nest (its spawning is added with the creature foes). Here: its set-up, and the burst
// effects, which the phalanx's thrown nests share.
#include <string>

#include "core/direction.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class NestLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string instruction;
  std::string initial_behavior;
  std::string object_code;
  std::string defeat_GIS;

  // ---- set-up ----
  void Initialize_Nest(const std::string& instruction_, const std::string& initial_behavior_,
                       const std::string& object_code_, const std::string& defeat_GIS_) {
    set_up = "Initialize_Nest";
    ++set_up_count;
    this->instruction = instruction_;
    this->initial_behavior = initial_behavior_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
  }

  // Makes the burst effects reachable from the projectiles.
  void Awake() override;

  // The nest's burst: a cloud and bits of nest at the position, insect carcasses flung out when asked.
  static void ExplodeNestParticles(eng::Vec3 position, bool with_carcasses, float nest_rotation);
};
