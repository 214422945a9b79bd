#pragma once
// The burrowing drake (its burrowing is added with the creature foes).
#include <string>
#include <vector>

#include "core/direction.h"
#include "engine/core/object.h"

class DrakeLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string burrow_locations;
  std::string initial_behavior;
  std::vector<std::string> script_args;

  // ---- set-up ----
  void Initialize_Q1Drake(const std::string& object_code_, const std::string& defeat_GIS_,
                          const std::string& burrow_locations_, const std::string& initial_behavior_) {
    set_up = "Initialize_Q1Drake";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->burrow_locations = burrow_locations_;
    this->initial_behavior = initial_behavior_;
  }
  // The script "SPAWN_enemy" form: the arguments as the script gave them.
  void GIS_InitializeQ1Drake(const std::vector<std::string>& script_args_) {
    set_up = "GIS_InitializeQ1Drake";
    ++set_up_count;
    this->script_args = script_args_;
  }
};
