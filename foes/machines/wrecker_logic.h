#pragma once
// The wrecker foe (its states, grabs and hurls are added with the machine foes). Here: its set-up,
// which it records, and the class-wide record its grenades' pulses keep.
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class WreckerLogic : public eng::Component {
 public:
  // Game time at which a wrecker grenade's pulse last hit something; the wrecker weighs its grab
  // attack higher while less than 7 s have passed since.
  static inline float PREV_VIZU_EMP_SHOCK_TIME = -1000.f;

  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  bool face_right = false;
  std::string instruction;
  std::string special_instruction;

  // ---- set-up ----
  void Initialize_Wrecker(const std::string& object_code_, const std::string& defeat_GIS_, bool face_right_,
                          const std::string& instruction_, const std::string& special_instruction_) {
    set_up = "Initialize_Wrecker";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->face_right = face_right_;
    this->instruction = instruction_;
    this->special_instruction = special_instruction_;
  }
};
