#pragma once
// The turrets (their aiming and shots are added with the machine foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class TurretGunLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  DIRECTION facing = DIRECTION::NONE;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  std::string initial_behavior;
  bool all_bright = false;

  // ---- set-up ----
  void Initialize_Turret(DIRECTION facing_, const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_, const std::string& initial_behavior_) {
    set_up = "Initialize_Turret";
    ++set_up_count;
    this->facing = facing_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->initial_behavior = initial_behavior_;
  }
  void Initialize_EasyTurret(DIRECTION facing_, const std::string& object_code_,
                             const std::string& defeat_GIS_, const std::string& instruction_,
                             bool all_bright_) {
    set_up = "Initialize_EasyTurret";
    ++set_up_count;
    this->facing = facing_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->all_bright = all_bright_;
  }
};
