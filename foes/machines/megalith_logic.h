#pragma once
// The sentinel megalith (its states are added with the machine foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class MegalithLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;

  // ---- set-up ----
  void Initialize_Megalith(const std::string& object_code_, const std::string& defeat_GIS_,
                           const std::string& instruction_) {
    set_up = "Initialize_Megalith";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
  }
};
