#pragma once
// The small foes of one body: slugs, cave bats, jellies, bees, aviads and shield drones (their motion
// is added with the creature foes). Here: their set-ups.
#include <string>

#include "core/direction.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"

class VarmintLogic : public eng::Component, public IAviadSetUp {
 public:
  // The pool's template of every small foe.
  static constexpr const char* kTemplate = "EnemyVarmint";

  bool is_shield_drone = false;
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;
  DIRECTION orientation = DIRECTION::NONE;
  std::string movement_instructions;
  std::string speed_text;
  std::string object_code;
  std::string sort;
  bool face_right = false;
  std::string instruction;
  std::string defeat_GIS;
  std::string initial_behavior;
  bool start_aggroed = false;
  float spawn_velocity_angle = 0;

  // ---- set-up ----
  void InitializeQ1Slug(DIRECTION orientation_, const std::string& movement_instructions_,
                        const std::string& speed_text_, const std::string& object_code_,
                        const std::string& sort_) {
    set_up = "InitializeQ1Slug";
    ++set_up_count;
    this->orientation = orientation_;
    this->movement_instructions = movement_instructions_;
    this->speed_text = speed_text_;
    this->object_code = object_code_;
    this->sort = sort_;
  }
  void InitializeCaveBat(const std::string& object_code_, bool face_right_) {
    set_up = "InitializeCaveBat";
    ++set_up_count;
    this->object_code = object_code_;
    this->face_right = face_right_;
  }
  void InitializeJelly(const std::string& instruction_, const std::string& object_code_,
                       const std::string& defeat_GIS_) {
    set_up = "InitializeJelly";
    ++set_up_count;
    this->instruction = instruction_;
    this->object_code = object_code_;
    this->defeat_GIS = defeat_GIS_;
  }
  void InitializeBee(const std::string& movement_instructions_, const std::string& initial_behavior_,
                     const std::string& defeat_GIS_) {
    set_up = "InitializeBee";
    ++set_up_count;
    this->movement_instructions = movement_instructions_;
    this->initial_behavior = initial_behavior_;
    this->defeat_GIS = defeat_GIS_;
  }
  // A flying aviad.
  void InitializeAviad(const std::string& object_code_, bool face_right_, const std::string& defeat_GIS_,
                       bool start_aggroed_, float spawn_velocity_angle_) override {
    set_up = "InitializeAviad";
    is_shield_drone = false;
    ++set_up_count;
    this->object_code = object_code_;
    this->face_right = face_right_;
    this->defeat_GIS = defeat_GIS_;
    this->start_aggroed = start_aggroed_;
    this->spawn_velocity_angle = spawn_velocity_angle_;
  }
  // A krill flying one way (orientation).
  void InitializeKrill(DIRECTION direction) {
    set_up = "InitializeKrill";
    ++set_up_count;
    orientation = direction;
  }
};
