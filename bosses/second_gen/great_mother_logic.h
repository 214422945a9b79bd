#pragma once
// The final computer boss (the fight is added with the second-generation bosses). Here: its set-up,
// which makes its detachable eye (a beam drone parked above the socket), and the messages the eye
// sends it: "dmg-N" takes N hit points, "eye_returned" only plays the reconnect.
#include <string>

#include "core/direction.h"
#include "core/i_message_interface.h"
#include "engine/core/object.h"

class RobotFlyerLogic;

class GreatMotherLogic : public eng::Component, public IMessageInterface {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  bool face_right = false;
  std::string instruction;
  std::string defeat_GIS;

  // ---- the skull and its eye ----
  int _hp = 600;
  int _max_hp = 600;
  bool defeated = false;       // the hit points ran out (the death states come with the fight)
  int reconnects = 0;          // how often the eye came home
  RobotFlyerLogic* moving_eye = nullptr;

  // ---- set-up ----
  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeat_GIS_);

  // ---- messages ----
  void InformEvent(int) override {}
  void InformStringEvent(const std::string& message) override;
};
