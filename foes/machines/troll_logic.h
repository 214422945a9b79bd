#pragma once
// The troll (its states are added with the warrior foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class TrollLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string alert_GIS;
  bool face_right = false;
  std::string instruction;

  // ---- set-up ----
  TrollLogic* Initialize_Troll(const std::string& object_code_, const std::string& defeat_GIS_,
                               const std::string& alert_GIS_, bool face_right_,
                               const std::string& instruction_) {
    set_up = "Initialize_Troll";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->alert_GIS = alert_GIS_;
    this->face_right = face_right_;
    this->instruction = instruction_;
    return this;
  }
  // The life bar a script-spawned troll shows (-1: none).
  int life_bar_number = -1;
  void AdditionalGISInit(int life_bar_number_) { life_bar_number = life_bar_number_; }
};
