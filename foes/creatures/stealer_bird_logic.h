#pragma once
// The thieving bird (its swoops are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class StealerBirdLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  bool face_right = false;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;

  // ---- set-up ----
  void InitializeStealer(bool face_right_, const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_) {
    set_up = "InitializeStealer";
    ++set_up_count;
    this->face_right = face_right_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
  }
};
