#pragma once
// A shooting-gallery target: a picture on a stick that a script spawns ("SPAWN_target"), that moves
// along a list of points with pauses and that the player shoots. A hit on an ordinary target adds
// 1000 points to the minigame board, a hit on the queen takes 500 away; a hit target wobbles, turns
// grey and slides off, a target that reaches the end of its list leaves unhurt.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class SpriteRenderer;
}

class ShootTargetLogic : public eng::Component, public IOwnHurtbox {
 public:
  enum class TARGET_TYPE : int { DUMMY = 0, POOKI = 1, PERRO = 2, QUEEN = 3 };
  static constexpr std::array<std::string_view, 4> TARGET_TYPE_names{"DUMMY", "POOKI", "PERRO", "QUEEN"};
  enum class TARGET_STATES : int { WAIT = 0, MOVING = 1, EXITING = 2 };
  using StepFn = void (ShootTargetLogic::*)();

  static constexpr const char* kTemplate = "EnemyShootTarget";

  // ---- fields, in order ----
  TARGET_TYPE _target_type = TARGET_TYPE::DUMMY;
  StepFn StateFn = nullptr;
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;      // "MainGraphic"
  eng::Transform* _stick_transform = nullptr;  // "StickGraphic"; upside down for targets leaving upward
  eng::SpriteRenderer* _stick_sprite = nullptr;
  Hurtbox* _hurtbox = nullptr;
  float _wait_time = 0;  // counts up from minus the pause during pauses
  int _move_index = 0;
  std::string _move_instruction_string;
  float _spd = 0;
  eng::Vec3 _next_destination{};
  DIRECTION _exit_direction = DIRECTION::NONE;

  void Awake() override;
  void FixedUpdate() override;

  // From a script's argument list: 1 kind, 2 speed, 3 exit direction, 4 the move list (missing:
  // "Shooting Target object requires the 'move' parameter to be specified"); then the first move.
  void GIS_InitializeTarget(std::span<const std::string> args);
  // A hit: false only for a wind-only attack. Scores (not while exiting), sounds by the board's
  // combo, greys the picture and sends the target off; a bomb or a hard hit smashes the picture.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

  void _GoToState(TARGET_STATES target_state, float new_wait_time);
  void _GetNextMove();
  void _STATE_TargetWait();
  void _STATE_TargetMoving();
  void _STATE_TargetExit();

  bool IsRecycled() const;

 private:
  void _Recycle();
};
