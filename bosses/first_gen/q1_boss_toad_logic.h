#pragma once
// The toad boss (the fight is added with the first-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class Q1BossToadLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  float scale = 0;
  bool face_right = false;
  std::string move_range;

  // ---- set-up ----
  void Initialize_BossToad(const std::string& object_code_, const std::string& defeat_GIS_, float scale_,
                           bool face_right_, const std::string& move_range_) {
    set_up = "Initialize_BossToad";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->scale = scale_;
    this->face_right = face_right_;
    this->move_range = move_range_;
  }
};
