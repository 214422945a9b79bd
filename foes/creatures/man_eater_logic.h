#pragma once
// The man-eating plant (its vines and spitting are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class ManEaterLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  std::string man_eater_type;

  // ---- set-up ----
  void Initialize(const std::string& object_code_, const std::string& defeat_GIS_,
                  const std::string& instruction_, const std::string& man_eater_type_) {
    set_up = "Initialize";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->man_eater_type = man_eater_type_;
  }
};
