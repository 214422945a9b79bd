#pragma once
// The harpy (its flight and whirl attack are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class HarpyLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  bool face_right = false;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  std::string custom_sort;

  // ---- set-up ----
  void InitializeHarpy(bool face_right_, const std::string& object_code_, const std::string& defeat_GIS_,
                       const std::string& instruction_, const std::string& custom_sort_) {
    set_up = "InitializeHarpy";
    ++set_up_count;
    this->face_right = face_right_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->custom_sort = custom_sort_;
  }
  // The life bar a script-spawned harpy shows (-1: none).
  int life_bar_number = -1;
  void AdditionalGisInit(int life_bar_number_) { life_bar_number = life_bar_number_; }
};
