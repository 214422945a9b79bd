#pragma once
// BowKnightLogic: the armoured crossbow knight ("EnemyBowKnight", level type "q1_bowknight", script
// "SPAWN_bowknight"). Calm it idles and paces, keeps watch (facing one way, turning every 4 s, or as
// a far-sighted sniper) or hops on the spot; once fighting it keeps its distance, aims at the player
// for 2 s with a red and a white warning puff, looses a two-bolt volley (the side bolt alternates
// from volley to volley), reloads, and shoves the player away when crowded. Every hit staggers it
// and stops an aim. A level knight gives up after seven choices in a row with the player more than
// 5 above or below; one that faded in never does. A mob (`MakeMobType`) has 20 hp and drops no
// loot. Facing: x scale +1 faces right. An AI zone "off_map" takes it away without a trace.
//
// Instruction words: none or "pacing", "sniper", "sentry", "sentry_alt", "jump_in_place",
// "real_time_spawn"; another word throws kUnknownInstruction + it.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class BowKnightLogic final : public CreatureFoe<BowKnightLogic> {
  friend struct Warrior<BowKnightLogic>;
  using W = Warrior<BowKnightLogic>;

 public:
  enum class KNIGHT_STATE : int {
    SPAWNING_IN = 0,
    IDLE = 1,
    PACE_FORWARD = 2,
    JUMP_FORWARD = 3,
    ALERTED = 4,
    HURTING = 5,
    AGGRO_IDLE = 6,
    AGGRO_JUMP = 7,
    AGGRO_RUN = 8,
    AGGRO_RELOAD = 9,
    AGGRO_SHOOT_1 = 10,
    AGGRO_SHOOT_2 = 11,
    AGGRO_SHOVE = 12,
    SENTRY = 13,
    SENTRY_ALT = 14,
    JUMP_IN_PLACE = 15,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK = 1, JUMP = 2 };

  static constexpr const char* kTemplate = "EnemyBowKnight";
  static constexpr const char* kUnknownInstruction =
      "Unrecognized instruction passed to BowKnight!! Culprit: ";
  static constexpr WarriorValues kValues{.hp = 40,
                                         .sight_height = 2,
                                         .probe_high = 0.5f,
                                         .probe_middle = 0.5f,
                                         .probe_low = 1,
                                         .probe_deep = 2.25f,
                                         .pace_speed = 3,
                                         .pace_look_ahead = 1,
                                         .pace_time = 2,
                                         .idle_spot_period = 12,
                                         .view = 10,
                                         .idle_time = 2,
                                         .hurt_time = 0.5f,
                                         .stagger_threshold = 0,
                                         .step_sound = "bowknight_step"};
  static constexpr KNIGHT_STATE kIdleState = KNIGHT_STATE::IDLE, kPaceState = KNIGHT_STATE::PACE_FORWARD,
                                kAlertedState = KNIGHT_STATE::ALERTED,
                                kAggroIdleState = KNIGHT_STATE::AGGRO_IDLE,
                                kJumpForwardState = KNIGHT_STATE::JUMP_FORWARD;

  struct AttackWeights {
    float run = 0, shove = 0, shoot = 0;
  };

  // ---- fields beyond the frame's ----
  bool _performing_task = false;  // always false: allies' alerts always reach a calm knight
  int hp = 0;
  float _time_since_last_attack = 100;
  bool _aggroed = false;
  int _pointless_action_count = 0;
  bool _turn_around = false;
  bool _is_sniper = false;    // a 15 × 12 sight box; runs less
  bool _bolts_loaded = true;  // the crossbow is loaded
  float _aim_angle = 0;       // degrees, toward the player
  int _aim_sfx_index = -1;    // the aiming sound's source (-1 none)
  bool _can_lose_aggro = true;
  bool _is_mob_type = false;
  bool _skip_first_bolt = false;  // kept from one life to the next
  KNIGHT_STATE _state = KNIGHT_STATE::IDLE;

  BowKnightLogic();

  BowKnightLogic* Initialize_BowKnight(const std::string& object_code, const std::string& defeated_GIS,
                                       const std::string& alerted_GIS, bool face_right,
                                       const std::string& instruction,
                                       const std::optional<std::string>& special_instruction,
                                       const std::string& sort_order);
  // A mob: 20 hp, no loot (called right after the set-up).
  void MakeMobType();

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override { W::OffMap(*this, other); }

  void _GoToState(KNIGHT_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  // The player within 10 × 2 ahead (a sniper: 15 × 12), with a clear line.
  bool _SpotPlayer() const;
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const;
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();
  bool _ShouldRunByGoingRight() const { return W::ShouldRunByGoingRight(*this); }
  // The bolts' angles of the next volley.
  void _NextVolley(float& first, float& second) const;

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_Sentry() { W::SentryLook(*this, 9, true, kValues.view); }
  void _STATE_SentryAlt();
  void _STATE_JumpForward();
  void _STATE_JumpInPlace();
  void _STATE_SpawningIn();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AggroIdle();
  void _STATE_AggroJump();
  void _STATE_AggroRun();
  void _STATE_Reload();
  void _STATE_AggroShoot1();
  void _STATE_AggroShoot2();
  void _STATE_AggroShove();

  void Awake() override;
  void Start() override;

 protected:
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  // The skeleton's calm looks: the knight's own box whatever the view.
  bool _SpotPlayer(float, bool, bool) const { return _SpotPlayer(); }
  void _AimAtPlayer();
  void _ShootCrossBolts();
  void _ShoveAttack();
  void _StopAimSound();
};
