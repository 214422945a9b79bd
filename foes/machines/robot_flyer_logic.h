#pragma once
// The flying machines: beam drones, scrappers, bit bots and saw bots (their flight is added with the machine
// foes).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class RobotFlyerLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  std::string object_code;
  std::string defeat_GIS;
  std::string instruction;
  bool all_bright = false;
  DIRECTION launch_direction = DIRECTION::NONE;
  std::string movement_instructions;
  float offset_number = 0;
  bool start_attacking = false;
  bool saw_bot = false;
  std::string initial_behavior;
  bool paddle_blade = false;

  // ---- set-up ----
  void Initialize_BeamDrone(const std::string& object_code_, const std::string& defeat_GIS_,
                            const std::string& instruction_, bool all_bright_) {
    set_up = "Initialize_BeamDrone";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->all_bright = all_bright_;
  }
  void Initialize_Scrapper(const std::string& object_code_, const std::string& defeat_GIS_,
                           const std::string& instruction_, DIRECTION launch_direction_, bool all_bright_) {
    set_up = "Initialize_Scrapper";
    ++set_up_count;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->instruction = instruction_;
    this->launch_direction = launch_direction_;
    this->all_bright = all_bright_;
  }
  void Initialize_BitBot(const std::string& movement_instructions_, float offset_number_,
                         const std::string& object_code_, const std::string& defeat_GIS_,
                         bool start_attacking_, bool saw_bot_, const std::string& initial_behavior_,
                         bool all_bright_, bool paddle_blade_) {
    set_up = "Initialize_BitBot";
    ++set_up_count;
    this->movement_instructions = movement_instructions_;
    this->offset_number = offset_number_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
    this->start_attacking = start_attacking_;
    this->saw_bot = saw_bot_;
    this->initial_behavior = initial_behavior_;
    this->all_bright = all_bright_;
    this->paddle_blade = paddle_blade_;
  }
};
