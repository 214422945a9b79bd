#pragma once
// What a liftable and the carried-object mover tell the liftable's special-behaviour component
// (SpecialLiftableLogic, world/special_liftable_logic.h), which every liftable template carries.
// Declared here so that the movement-and-combat library calls it without linking the world
// objects; the component implements it.
#include <array>
#include <string_view>

#include "core/attack_records.h"

// The special behaviour a liftable kind selects.
enum class SpecialLiftableLogic_SPECIAL_BEHAVIOR : int {
  NONE = 0,
  WALNUT = 1,
  DANDY_ATTACHED = 2,
  DANDY_FREE = 3,
  Q1_VIZU_BOMB = 4,
  Q1_FLINT = 5,
};
inline constexpr std::array<std::string_view, 6> SpecialLiftableLogic_SPECIAL_BEHAVIOR_names{
    "NONE", "WALNUT", "DANDY_ATTACHED", "DANDY_FREE", "Q1_VIZU_BOMB", "Q1_FLINT"};

class ISpecialLiftable {
 public:
  virtual ~ISpecialLiftable() = default;
  // Chooses the behaviour when the liftable's kind is set.
  virtual void SetBehavior(SpecialLiftableLogic_SPECIAL_BEHAVIOR behavior) = 0;
  // The player grabbed the liftable.
  virtual void OUTSIDE_Grabbed() = 0;
  // The player threw it.
  virtual void OUTSIDE_Thrown() = 0;
  // The moving liftable struck something with its collider or trigger.
  virtual void OUTSIDE_Collision() = 0;
  // It sank into water.
  virtual void OUTSIDE_WaterSubmerged() = 0;
  // An attack hit it.
  virtual void OUTSIDE_ReceiveDamage(const Hitbox_AttackStat& attack_stats) = 0;
  // A step in which the player carries it while off the ground.
  virtual void OUTSIDE_AirCarry() = 0;
};
