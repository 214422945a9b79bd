#pragma once
// The matriarch boss (the fight is added with the second-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class MatriarchLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string alert_GIS;
  bool face_right = false;
  std::string instruction;
  std::string special_instruction;

  // ---- set-up ----
  void Initialize_Matriarch(const std::string& object_code_, const std::string& defeat_GIS_,
                            const std::string& alert_GIS_, bool face_right_, const std::string& instruction_,
                            const std::string& special_instruction_) {
    set_up = "Initialize_Matriarch";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->alert_GIS = alert_GIS_;
    this->face_right = face_right_;
    this->instruction = instruction_;
    this->special_instruction = special_instruction_;
  }
};
