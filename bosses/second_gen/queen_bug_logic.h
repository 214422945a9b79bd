#pragma once
// The queen bug boss (the fight is added with the second-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class QueenBugLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string instruction;
  std::string object_code;
  std::string defeat_GIS;

  // ---- set-up ----
  void Initialize(const std::string& instruction_, const std::string& object_code_,
                  const std::string& defeat_GIS_) {
    set_up = "Initialize";
    ++set_up_count;
    this->instruction = instruction_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
  }
};
