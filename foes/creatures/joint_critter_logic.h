#pragma once
// The hanging critter: a spider on its silk or a punching bag (their motion is added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class JointCritterLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  float web_length = 0;
  std::string defeat_GIS;
  bool armoured = false;

  // ---- set-up ----
  void Initialize_Q1Spider(const std::string& object_code_, float web_length_,
                           const std::string& defeat_GIS_) {
    set_up = "Initialize_Q1Spider";
    ++set_up_count;
    this->object_code = object_code_;
    this->web_length = web_length_;
    this->defeat_GIS = defeat_GIS_;
  }
  void Initialize_PunchingBag(const std::string& object_code_, float web_length_,
                              const std::string& defeat_GIS_, bool armoured_) {
    set_up = "Initialize_PunchingBag";
    ++set_up_count;
    this->object_code = object_code_;
    this->web_length = web_length_;
    this->defeat_GIS = defeat_GIS_;
    this->armoured = armoured_;
  }
  void Initialize_SpeedBag() {
    set_up = "Initialize_SpeedBag";
    ++set_up_count;
  }
};
