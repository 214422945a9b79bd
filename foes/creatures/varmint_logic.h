#pragma once
// The small foes of one body: slugs, cave bats, jellies, bees, aviads and shield drones (their motion
// is added with the creature foes). Here: the aviad's set-up.
#include <string>

#include "core/projectile_services.h"
#include "engine/core/object.h"

class VarmintLogic : public eng::Component, public IAviadSetUp {
 public:
  // The pool's template of every small foe.
  static constexpr const char* kTemplate = "EnemyVarmint";

  bool is_shield_drone = false;
  std::string object_code;
  bool face_right = false;
  std::string defeat_GIS;
  bool start_aggroed = false;
  float spawn_velocity_angle = 0.f;  // degrees

  // A flying aviad.
  void InitializeAviad(const std::string& object_code_, bool face_right_, const std::string& defeat_GIS_,
                       bool start_aggroed_, float spawn_velocity_angle_) override {
    is_shield_drone = false;
    object_code = object_code_;
    face_right = face_right_;
    defeat_GIS = defeat_GIS_;
    start_aggroed = start_aggroed_;
    spawn_velocity_angle = spawn_velocity_angle_;
  }
};
