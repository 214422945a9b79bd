#pragma once
// A fish (its swimming is added with the wildlife).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class FishLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string fish_type;
  std::string movement_behavior;
  bool face_right = false;
  std::string sort;
  std::string object_code;
  std::string defeat_GIS;
  std::string extra_attributes;
  bool all_bright = false;

  // ---- set-up ----
  void Initialize(const std::string& fish_type_, const std::string& movement_behavior_, bool face_right_,
                  const std::string& sort_, const std::string& object_code_, const std::string& defeat_GIS_,
                  const std::string& extra_attributes_, bool all_bright_) {
    set_up = "Initialize";
    ++set_up_count;
    this->fish_type = fish_type_;
    this->movement_behavior = movement_behavior_;
    this->face_right = face_right_;
    this->sort = sort_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->extra_attributes = extra_attributes_;
    this->all_bright = all_bright_;
  }
};
