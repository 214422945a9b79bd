#pragma once
// The slime bosses (the fight is added with the first-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class SlimeBossLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  int variant = 0;

  // ---- set-up ----
  // variant 0 to 3.
  void InitializeQ1SlimeBoss(const std::string& object_code_, const std::string& defeat_GIS_,
                             const std::string& instruction_, int variant_) {
    set_up = "InitializeQ1SlimeBoss";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->variant = variant_;
  }
};
