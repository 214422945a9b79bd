#pragma once
// The wendigo (its states are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class WendigoLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string alert_GIS;
  bool face_right = false;
  std::string map_locations;
  std::string initial_behavior;
  std::string sort;

  // ---- set-up ----
  WendigoLogic* Initialize_Wendigo(const std::string& object_code_, const std::string& defeat_GIS_,
                                   const std::string& alert_GIS_, bool face_right_,
                                   const std::string& map_locations_, const std::string& initial_behavior_,
                                   const std::string& sort_) {
    set_up = "Initialize_Wendigo";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->alert_GIS = alert_GIS_;
    this->face_right = face_right_;
    this->map_locations = map_locations_;
    this->initial_behavior = initial_behavior_;
    this->sort = sort_;
    return this;
  }
};
