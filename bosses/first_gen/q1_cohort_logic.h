#pragma once
// A scripted boss companion (added with the first-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class Q1CohortLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string cohort_name;
  bool face_right = false;

  // ---- set-up ----
  void Initialize(const std::string& cohort_name_, bool face_right_) {
    set_up = "Initialize";
    ++set_up_count;
    this->cohort_name = cohort_name_;
    this->face_right = face_right_;
  }
};
