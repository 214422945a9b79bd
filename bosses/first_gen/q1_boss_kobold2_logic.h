#pragma once
// The second kobold boss fight (added with the first-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class Q1BossKobold2Logic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  bool face_right = false;

  // ---- set-up ----
  void Initialize_Kobold2(const std::string& object_code_, const std::string& defeat_GIS_, bool face_right_) {
    set_up = "Initialize_Kobold2";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->face_right = face_right_;
  }
};
