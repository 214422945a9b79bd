#pragma once
// The viking (its states are added with the warrior foes).
#include <string>

#include "engine/core/object.h"
#include "foes/machines/warrior_set_up.h"

class VikingLogic : public eng::Component {
 public:
  WarriorSetUp received;  // what the last set-up received

  void Initialize_Viking(const std::string& object_code, const std::string& defeat_GIS,
                         const std::string& alert_GIS, bool face_right, const std::string& instruction,
                         const std::string& special_instruction, const std::string& sort) {
    received.Receive(object_code, defeat_GIS, alert_GIS, face_right, instruction, special_instruction, sort);
  }
};
