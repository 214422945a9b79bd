#pragma once
// TurretGunLogic: the fixed gun emplacements, on a floor, wall or ceiling ("EnemyTurret").
//
// Two kinds share the component, told apart by the hurtbox's defence (2: easy, else hard):
//   - the hard turret ("q1_turret") sits docked in its base until a player or foe comes within 10,
//     rises, sweeps a red sight laser between two angles, locks on to the first player or foe the
//     laser touches, blinks, fires six bullets and patrols again; six quiet sweeps dock it. With a
//     battery it is a puzzle element: docked and harmless until its id receives FLIP_ON, docked
//     again on FLIP_OFF. At 0 hp it sinks into its base for good and smokes;
//   - the easy turret ("q1_easy_turret", run-time object Q1_EASY_TURRET) wakes for a player
//     within 5 (or in plain view), rises, keeps its gun on the player and fires one shot every 240
//     fixed steps on the group beat; beaten, it shuts down or blows up and leaves the room.
// The turret never moves: no mover, no gravity, no body box. Angles are degrees about the view
// axis; the gun's local angle is relative to the body, its world aim adds `_bodys_rotation`.
// Template children: "Graphic" (graphic_parent) holding "Base" and "Gun" (sprite, animator,
// animation-event forwarder) with "Laser" under the gun (turned so that its y axis runs along the
// barrel), and "Hurtbox".
#include <string>

#include "core/i_puzzle_element.h"
#include "foes/frame/foe_frame.h"

namespace eng {
class SpriteRenderer;
}

class TurretGunLogic final : public CreatureFoe<TurretGunLogic>, public IPuzzleElement {
 public:
  enum class STATE : int {
    AWAIT_TRESPASSER,
    DEPLOY,
    PATROL_IDLE,
    PATROL_SWEEP,
    WILD_SWEEP,
    LOCK_ON,
    FIRING,
    DOCK,
    FORCE_DOCK,
    NEED_POWER,
    DISABLED,
  };
  enum class EASY_STATE : int {
    AWAIT_TRESPASSER,
    AWAIT_TRESPASSER_SIGHT,
    DEPLOY,
    GUN_DOWN,
    DISABLED,
    BLEW_UP
  };

  static constexpr const char* kTemplate = "EnemyTurret";
  static constexpr const char* kBadBattery = "The only 'battery' behavior for the turret";
  static constexpr const char* kBadEasyInstruction =
      "Unrecongized instructioned requested of Easy Turret. Culprit: ";

  // ---- class constants ----
  static constexpr float _LASER_LENGTH = 22;  // reach of the sight laser's scan, units
  static constexpr int _START_HP = 100;       // the hard turret's hit points
  static constexpr float _base_INACTIVE_POSITION = -1.6f, _base_ACTIVE_POSITION = 0;
  static constexpr float _gun_INACTIVE_POSITION = -1, _gun_ACTIVE_POSITION = 1;
  static constexpr float _easy_gun_ACTIVE_POSITION = 1.5f;

  // ---- class-wide ----
  static const eng::Color _patrol_laser_color;  // half-transparent red of the patrolling laser
  // The shared counter each easy turret draws its firing offset from (1, 2, 3, 0, 1, ...); never
  // reset while the game runs.
  static inline int _shooter_offset = 0;

  // ---- parts (found when created) ----
  eng::Transform* _target = nullptr;  // hard: the player or foe locked on to; easy: the player
  eng::Transform* graphic_parent = nullptr;
  eng::SpriteRenderer* base_sprite = nullptr;
  eng::SpriteRenderer* gun_sprite = nullptr;
  eng::SpriteRenderer* laser_sprite = nullptr;
  eng::Transform* _laser_transform = nullptr;  // local scale (1, length, 1): the laser's length
  eng::Animator* _gun_anim = nullptr;

  // ---- state ----
  int _hp = 0;
  int _off_target_counter = 0;                      // hidden steps during lock-on
  float _ideal_gun_angle = 0;                       // degrees, driven by the sweep tween
  float _scan_low_range = 0, _scan_high_range = 0;  // sweep ends, relative to the body
  bool _scan_is_climbing = true;
  float _tween_angle_start = 0, _tween_angle_end = 0;
  float _bodys_rotation = 0;
  int _battery_puzzle_id = -1;  // -1: none
  int _peaceful_iterations = 0;
  bool _played_FX = false;  // the running deploy, dock or disable tween's one-shot effect played
  float _gun_START_POSITION = 0, _base_START_POSITION = 0;
  int _shoot_sync = 0;                                    // easy turret's firing offset, 0..3
  STATE _state = STATE::AWAIT_TRESPASSER;                 // the hard state last entered (tests)
  EASY_STATE _easy_state = EASY_STATE::AWAIT_TRESPASSER;  // the easy state last entered (tests)

  TurretGunLogic();
  void Awake() override;

  // ---- set-up ----
  // A hard turret: `instruction` "low,high" sets the sweep ends (minus the body's rotation; none:
  // 70 and 110 as they are); `initial_behavior` "battery,ID" makes it a puzzle element (another
  // first word throws kBadBattery).
  void Initialize_Turret(DIRECTION dir, const std::string& object_code, const std::string& defeated_GIS,
                         const std::string& instruction, const std::string& initial_behavior);
  // An easy turret: `instruction` none, "start_armed" or "req_direct_sight" (another throws
  // kBadEasyInstruction + it).
  void Initialize_EasyTurret(DIRECTION dir, const std::string& object_code, const std::string& defeated_GIS,
                             const std::string& instruction, bool use_all_bright);
  // The computer bosses switch an easy turret off at once (no code, no script, no loot).
  void MotherSaysDeactivate();

  // ---- outer interfaces ----
  bool IsEasy() const;
  // True only when this hit beat the turret.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}
  // The battery's puzzle messages: FLIP_ON deploys a powerless turret, FLIP_OFF docks it.
  void Activate(PUZZLE_MSG new_message) override;

  // ---- state changes ----
  void _GoToState(STATE new_state);
  void _Easy_GoToState(EASY_STATE new_state);

  // ---- hard turret routines ----
  void _STATE_AwaitTrespasser();
  void _STATE_Deploy();
  void _STATE_PatrolIdle();
  void _STATE_PatrolSweep();
  void _STATE_WildSweep();
  void _STATE_LockedOn();
  void _STATE_Firing();
  void _STATE_NeedPower() {}
  // Both kinds' final routine: bursts, smoke and, on its 61st step, the disable animation.
  void _STATE_Disabled();
  // ---- easy turret routines ----
  void _EASYSTATE_AwaitTrespasser();
  void _EASYSTATE_AwaitTrespasserSight();
  void _EASYSTATE_Deploy();
  void _EASYSTATE_GunDown();

  // ---- queries (tests) ----
  float GunAngle() const;
  float LaserLength() const;

  // The group-fire beat: (global timer mod period) + step x slot, minus `wrap` when it exceeds
  // `limit`, in 32-bit arithmetic that wraps round. Easy turrets, scrappers and bit bots start their
  // firing counters with it.
  static int GroupBeat(int period, int step, int slot, int limit, int wrap);

 private:
  void _SetUpLooks(int base_tile, eng::Vec2 hurt_size, float hurt_offset, int gun_anim);
  void _SetBodyRotation(DIRECTION dir);
  void _SetGunAngle(float angle);
  void _SetLaserLength(float length);
  void _SetHurtbox(bool on);
  bool _Trespasser(float radius, int mask) const;
  eng::Vec3 _GunPosition() const;
  void _ScanForTargets();
  // Turns the gun to the target and sizes the laser by the line to it; the line's hit (or none).
  eng::RaycastHit2D _AimAtTarget();
  void _StartSweepLeg();
  void _GunAngleTweenComplete();
  float _GetRotationDuration() const;
  void _AnimateTurretDeployment(int deploy_dock_disabled);
  void _SetHeights(float gun, float base);
  void _ShakeParent(float duration, float intensity);
  void _ShootBullet(bool show_smoke);
  void _ShootLaser();
  void _EmitSmoke();
  void _CounterAttackScan();
  bool _HardTurret_AttackResult(const Hurtbox_AttackResult& r);
  bool _EasyTurret_AttackResult(const Hurtbox_AttackResult& r);
  void _EasyTurretSparks();
  void _FlashDisabled();
  void _CancelOwnTweens();
};
