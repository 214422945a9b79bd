#pragma once
// The bow knight (its states are added with the warrior foes).
#include <string>

#include "engine/core/object.h"
#include "foes/machines/warrior_set_up.h"

class BowKnightLogic : public eng::Component {
 public:
  WarriorSetUp received;  // what the last set-up received

  BowKnightLogic* Initialize_BowKnight(const std::string& object_code, const std::string& defeat_GIS,
                                       const std::string& alert_GIS, bool face_right,
                                       const std::string& instruction, const std::string& special_instruction,
                                       const std::string& sort) {
    received.Receive(object_code, defeat_GIS, alert_GIS, face_right, instruction, special_instruction, sort);
    return this;
  }
  // A mob-type foe (a script asked for it with "is_mob_type").
  bool mob_type = false;
  void MakeMobType() { mob_type = true; }
};
