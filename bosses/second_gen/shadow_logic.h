#pragma once
// The player's shadow (the fight is added with the second-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class ShadowLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  bool face_right = false;
  bool is_master = false;

  // ---- set-up ----
  ShadowLogic* Initialize_Shadow(const std::string& object_code_, const std::string& defeat_GIS_,
                                 bool face_right_, bool is_master_) {
    set_up = "Initialize_Shadow";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->face_right = face_right_;
    this->is_master = is_master_;
    return this;
  }
};
