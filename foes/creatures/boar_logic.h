#pragma once
// The boar (its charges and states are added with the creature foes). Here: its set-up, and the
// splinters its fire spores split into.
#include <string>

#include "core/direction.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class BoarLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  bool face_right = false;
  std::string instruction;
  std::string initial_behavior;

  // ---- set-up ----
  BoarLogic* Initialize_Boar(const std::string& object_code_, const std::string& defeat_GIS_,
                             bool face_right_, const std::string& instruction_,
                             const std::string& initial_behavior_) {
    set_up = "Initialize_Boar";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->face_right = face_right_;
    this->instruction = instruction_;
    this->initial_behavior = initial_behavior_;
    return this;
  }

  // Makes the spores' split reachable from the projectiles.
  void Awake() override;

  // A Q1_ARBOAR_SPLINT thrown from the origin: velocity (±8, 5), knock angle 70 right or 110 left,
  // gravity -25, facing its way, spin -15 right or 15 left.
  static void FireSporeSplinter(eng::Vec3 origin, bool going_right);
};
