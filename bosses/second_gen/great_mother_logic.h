#pragma once
// The final computer boss (the fight is added with the second-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class GreatMotherLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  bool face_right = false;
  std::string instruction;
  std::string defeat_GIS;

  // ---- set-up ----
  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeat_GIS_) {
    set_up = "Initialize";
    ++set_up_count;
    this->face_right = face_right_;
    this->instruction = instruction_;
    this->defeat_GIS = defeat_GIS_;
  }
};
