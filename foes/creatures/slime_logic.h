#pragma once
// The slime (its hops and states are added with the creature foes).
#include <string>
#include <vector>

#include "core/direction.h"
#include "engine/core/object.h"

class SlimeLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  int variant = 0;
  std::vector<std::string> script_args;

  // ---- set-up ----
  // variant: 0 slime, 1 poison slime.
  void InitializeQ1Slime(const std::string& object_code_, const std::string& defeat_GIS_,
                         const std::string& instruction_, int variant_) {
    set_up = "InitializeQ1Slime";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->variant = variant_;
  }
  // The script "SPAWN_enemy" form: the arguments as the script gave them.
  void GIS_InitializeQ1Slime(const std::vector<std::string>& script_args_) {
    set_up = "GIS_InitializeQ1Slime";
    ++set_up_count;
    this->script_args = script_args_;
  }
};
