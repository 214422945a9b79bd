#pragma once
// A ground hazard left where acid, lava or a web lands (its spreading and harm are added with the
// creature foes). Here: the set-up the projectiles give it.
#include "core/projectile_services.h"
#include "engine/core/object.h"

class CreepLogic : public eng::Component, public ICreepHazard {
 public:
  using CREEP_TYPE = CreepLogic_CREEP_TYPE;

  CREEP_TYPE creep_type = CREEP_TYPE::Q1_POISON_OOZE;
  eng::Vec2 initial_velocity{};

  // Starts the hazard of the type with the velocity it arrived with.
  void SetCreep(CREEP_TYPE creep_type_, eng::Vec2 velocity) override {
    creep_type = creep_type_;
    initial_velocity = velocity;
  }
};
