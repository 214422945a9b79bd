#pragma once
// The kobold (its states and grenades are added with the warrior foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class KoboldLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string movement_locations;
  std::string special_instructions;

  // ---- set-up ----
  void Initialize_Kobold(const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& movement_locations_, const std::string& special_instructions_) {
    set_up = "Initialize_Kobold";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->movement_locations = movement_locations_;
    this->special_instructions = special_instructions_;
  }
};
