#pragma once
// The fire fish (its swimming and attacks are added with the creature foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class AquaFoeLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  bool face_right = false;
  std::string object_code;
  std::string defeat_GIS;
  std::string sort;
  std::string homesick_distance;

  // ---- set-up ----
  void InitializeFireFish(bool face_right_, const std::string& object_code_, const std::string& defeat_GIS_,
                          const std::string& sort_, const std::string& homesick_distance_) {
    set_up = "InitializeFireFish";
    ++set_up_count;
    this->face_right = face_right_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->sort = sort_;
    this->homesick_distance = homesick_distance_;
  }
};
