#pragma once
// TrapShooterLogic: a pooled trap that shoots when the puzzle bus tells it to (ACTIVATE or FLIP_ON):
// an arrow plate and a laser plate that face any of the four directions, and two breakable statues
// (snake and face) that face left or right and fire volleys of darts. The laser plate keeps firing
// every 0.6 s while its last message says so. The statues break under attacks, drop their loot and
// record their object code so that they are not placed again.
//
// The template ("PuzzleTrapShooter"): a root with the component, a child "Sprite" (renderer and
// animator: 0 arrow plate, 1 laser plate, 2 snake, 3 face) and a child hurtbox.
#include <string>

#include "core/direction.h"
#include "core/i_puzzle_element.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class TrapShooterLogic : public eng::Component, public IPuzzleElement, public IOwnHurtbox {
 public:
  enum class PROFILE : int { Q1_PLATE_ARROW, Q1_PLATE_LASER, Q1_SNAKE_STATUE, Q1_FACE_STATUE };
  static constexpr float kLaserBeat = 0.6f;        // s between laser shots while the message holds
  static constexpr float kLaserMinGap = 0.62f;     // s between messages that start the laser
  static constexpr float kOtherMinGap = 1.f;       // s between volleys (arrow plate, statues)
  static constexpr float kVolleyStart = 0.1f;      // s from the message to the first arrow or dart
  static constexpr float kDartsApart = 0.15f;      // s between the darts of a volley
  static constexpr float kSharedShotSound = 0.1f;  // s: one laser-shot sound for all traps
  static constexpr int kStatueHp = 20;

  // ---- fields, in order ----
  PROFILE _type = PROFILE::Q1_PLATE_ARROW;
  eng::Transform* _transform = nullptr;
  Hurtbox* _hurtbox = nullptr;                     // among the children
  eng::SpriteRenderer* _sprite = nullptr;          // the first renderer among the children
  eng::Animator* _anim = nullptr;                  // on the sprite's object
  int hp = kStatueHp;                              // statues only
  int _shot_num = 0;                               // darts fired in the current volley
  float _last_time_fired = 0.f;                    // game time of the last shot (the set-up time at first)
  PUZZLE_MSG _prev_puzzle_msg = PUZZLE_MSG::NONE;  // the last message received
  DIRECTION _direction = DIRECTION::NONE;
  std::string _object_code;  // recorded when a statue breaks
  bool _is_silent = false;   // no sounds at all
  // Game time of the last laser-shot sound, shared by every trap shooter.
  static inline float _PREV_TRAP_LASER_SHOOT_TIME = 0.f;

  void Awake() override;

  // Set-up after every spawn (the puzzle id is only the level builder's registration). Plates take
  // any direction (a direction other than the four keeps the rotation); a statue facing other than
  // LEFT or RIGHT throws std::runtime_error "Q1 Face/Snake Statues can only face in the LEFT or RIGHT
  // directions!". initial_state non-zero: silent.
  void InitializeShooterLogic(int profile, DIRECTION dir, int puzzle_id, const std::string& object_code,
                              int initial_state);
  // While active and enabled: keeps the message; ACTIVATE and FLIP_ON fire.
  void Activate(PUZZLE_MSG new_message) override;
  // A strike on a statue; true when it broke (the object is recycled).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

 private:
  void _Fire();
  void _FirePlateArrow();
  void _FirePlateLaser();
  void _FireSnakeDarts();
  void _FireFaceDarts();
  void _Helper_FireDart(eng::Vec3 spawn_position, eng::Vec3 smoke_offset);
  // A straight shot of the plate's direction from `from`.
  void _PlateShot(int projectile_type, eng::Vec3 from);
  void _ReloadSound();
  void _Sfx(const std::string& name, float pan, float pitch, float delay);
};
