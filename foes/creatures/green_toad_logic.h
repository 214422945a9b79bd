#pragma once
// The toad (its jumps and body slams are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class GreenToadLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  bool face_right = false;
  int toad_type = 0;
  std::string initial_behavior;

  // ---- set-up ----
  // toad_type: 0 green, 1 rock, 2 invisible.
  void InitializeQ1Toad(const std::string& object_code_, const std::string& defeat_GIS_, bool face_right_,
                        int toad_type_, const std::string& initial_behavior_) {
    set_up = "InitializeQ1Toad";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->face_right = face_right_;
    this->toad_type = toad_type_;
    this->initial_behavior = initial_behavior_;
  }
};
