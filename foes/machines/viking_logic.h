#pragma once
// VikingLogic: the axe-carrying bandit ("EnemyViking", level type "q1_viking", script "SPAWN_viking").
// Calm it idles and paces (turning at walls and chasms, hopping up steps) or stands sentry; once it
// notices the player (sight within 10 ahead, an ally's alert, a hit) it fights with a standing slash
// that throws out a gust, or a charge that runs at the player and ends in a running swing. A slash
// or swing that lands on the player gives it a 2.5 s pause. It gives up after six choices in a row
// with the player more than 8 away. An unaware viking takes double damage; a knock-back of 5.5 or
// more staggers it. Facing: x scale +1 faces right. It has no off-map exit.
//
// Instruction words: "cutscene" (stands until "fight!", an alert or a hit), "sentry", "GIS_SPAWNED"
// (swings at once); any other word, or none, idles. A special instruction (any text) makes it
// sparkle.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class VikingLogic final : public CreatureFoe<VikingLogic>, public IOwnHitbox {
  friend struct Warrior<VikingLogic>;
  using W = Warrior<VikingLogic>;

 public:
  enum class VIKING_STATE : int {
    CUTSCENE = 0,
    GIS_SPAWNED = 1,
    IDLE = 2,
    SENTRY_IDLE = 3,
    PACE_FORWARD = 4,
    JUMP_FORWARD = 5,
    JUMP_LAND_IDLE = 6,
    ALERTED = 7,
    HURTING = 8,
    AGGRO_IDLE = 9,
    AGGRO_SLASH = 10,
    AGGRO_CHASE_ATK_1 = 11,
    AGGRO_CHASE_ATK_2 = 12,
    AGGRO_CHASE_ATK_3 = 13,
    AGGRO_CHASE_ATK_STOP = 14,
    SUCCESSFUL_ATTACK = 15,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

  static constexpr const char* kTemplate = "EnemyViking";
  static constexpr WarriorValues kValues{.hp = 55,
                                         .sight_height = 2,
                                         .probe_high = 0.5f,
                                         .probe_middle = 0.75f,
                                         .probe_low = 1.25f,
                                         .probe_deep = 2.5f,
                                         .pace_speed = 3,
                                         .pace_look_ahead = 1,
                                         .pace_time = 2,
                                         .idle_spot_period = 12,
                                         .view = 10,
                                         .idle_time = 2,
                                         .hurt_time = 0.1f,
                                         .stagger_threshold = 5.5f,
                                         .step_sound = "viking_step"};
  static constexpr VIKING_STATE kIdleState = VIKING_STATE::IDLE, kPaceState = VIKING_STATE::PACE_FORWARD,
                                kAlertedState = VIKING_STATE::ALERTED,
                                kAggroIdleState = VIKING_STATE::AGGRO_IDLE,
                                kJumpForwardState = VIKING_STATE::JUMP_FORWARD;

  // The weights of one attack choice (before the draw), for tests.
  struct AttackWeights {
    float slash = 0, charge = 0;
  };

  // ---- fields beyond the frame's ----
  Hitbox* _hitbox2 = nullptr;  // the running swing (the frame's _hitbox, the child "Hitbox", slashes)
  int hp = 0;
  float _time_since_last_attack = 100;  // seconds since the viking last took a hit
  bool _aggroed = false;
  int _pointless_action_count = 0;  // choices in a row with the player out of reach
  bool _turn_around = false;
  VIKING_STATE _state = VIKING_STATE::IDLE;  // the state last entered (tests, the overlay)

  VikingLogic();

  // ---- set-up ----
  void Initialize_Viking(const std::string& object_code, const std::string& defeated_GIS,
                         const std::string& alerted_GIS, bool face_right, const std::string& instruction,
                         const std::optional<std::string>& special_instruction,
                         const std::string& sort_order);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A slash or swing on the player: the pause.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 0 a footstep; 911 and 912 alert it unless it fights.
  void InformEvent(int event_id) override;

  // ---- states and senses ----
  void _GoToState(VIKING_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const {
    return static_cast<RECOMMENDED_COA>(W::Scan(*this, look_right, look_ahead_x));
  }
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();
  bool _ShouldChaseByGoingRight() const;

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_SentryIdle() { W::SentryLook(*this, 12, true, kValues.view); }
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_JumpForward();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AggroIdle();
  void _STATE_SlashAttacking();
  void _STATE_AggroChase1();
  void _STATE_AggroChase2();
  void _STATE_AggroChaseStop();

  void Awake() override;
  void Start() override;

 protected:
  // The time since the last hit grows, then the state routine.
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _StandingSlash();
  void _RunningSwing();
  void _AxeSwingSmokeEffects(bool run_attack);
};
