#pragma once
// NinjaLogic: the light, quick bandit ("EnemyNinja", level type "q1_ninja", script "SPAWN_ninja").
// Calm it idles and paces or keeps watch (facing one way or turning every 4 s); once fighting it
// keeps its distance, running away from the player toward open floor and throwing stars, and
// slashes only when the player comes close. It gives up after six choices in a row with the player
// more than 5 above or below. Every hit staggers it, and a star in its hand is knocked loose. A
// ninja given any instruction but "dont_run" is on a task and ignores allies' alerts for its whole
// life. A script-spawned ninja falls into the fight and throws a star on landing. Facing: x scale
// +1 faces right. It has no off-map exit.
//
// Instruction words: none, "sentry", "sentry_alt", "cutscene", "GIS_SPAWNED", "dont_run"; another
// word throws kUnknownInstruction + it. A special instruction (any text) makes it sparkle.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class NinjaLogic final : public CreatureFoe<NinjaLogic> {
  friend struct Warrior<NinjaLogic>;
  using W = Warrior<NinjaLogic>;

 public:
  enum class NINJA_STATE : int {
    IDLE = 0,
    PACE_FORWARD = 1,
    JUMP_FORWARD = 2,
    ALERTED = 3,
    HURTING = 4,
    AGGRO_IDLE = 5,
    AGGRO_JUMP = 6,
    AGGRO_RUN = 7,
    AGGRO_THROW = 8,
    AGGRO_SLASH = 9,
    SENTRY = 10,
    SENTRY_ALT = 11,
    JUMP_IN_PLACE = 12,
    CUTSCENE = 13,
    GIS_SPAWNED = 14,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK = 1, JUMP = 2 };

  static constexpr const char* kTemplate = "EnemyNinja";
  static constexpr const char* kUnknownInstruction = "Unrecognized instruction passed to Ninja!! Culprit: ";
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
                                         .step_sound = "ninja_step"};
  static constexpr NINJA_STATE kIdleState = NINJA_STATE::IDLE, kPaceState = NINJA_STATE::PACE_FORWARD,
                               kAlertedState = NINJA_STATE::ALERTED,
                               kAggroIdleState = NINJA_STATE::AGGRO_IDLE,
                               kJumpForwardState = NINJA_STATE::JUMP_FORWARD;

  struct AttackWeights {
    float run = 0, slash = 0, star = 0;
  };

  // ---- fields beyond the frame's ----
  bool _performing_task = false;  // on a task: allies' alerts do not reach it
  int hp = 0;
  float _time_since_last_attack = 100;
  bool _aggroed = false;
  int _pointless_action_count = 0;
  bool _turn_around = false;
  bool _holding_ninja_star = false;  // between "hold_star" and "throw"
  bool _dont_run = false;            // runs away less
  NINJA_STATE _state = NINJA_STATE::IDLE;

  NinjaLogic();

  void Initialize_Ninja(const std::string& object_code, const std::string& defeated_GIS,
                        const std::string& alerted_GIS, bool face_right, const std::string& instruction,
                        const std::optional<std::string>& special_instruction, const std::string& sort_order);

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;

  void _GoToState(NINJA_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const;
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();
  bool _ShouldRunByGoingRight() const { return W::ShouldRunByGoingRight(*this); }

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_Sentry() { W::SentryLook(*this, 10, false, kValues.view); }
  void _STATE_SentryAlt();
  void _STATE_JumpForward();
  void _STATE_JumpInPlace();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AggroIdle();
  void _STATE_AggroJump();
  void _STATE_AggroRun();
  void _STATE_AggroThrow();
  void _STATE_AggroSlash();
  void _STATE_SpawningIn();

  void Awake() override;
  void Start() override;

 protected:
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _ThrowNinjaStar();
  void _SlashSword();
};
