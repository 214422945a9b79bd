#pragma once
// SpearKnightLogic: the foot soldier with a spear ("EnemySpearKnight", level type "q1_spearknight",
// script "SPAWN_spearknight"). Calm it idles and paces or stands sentry (facing one way or turning
// every 4 s); once it notices the player (12 ahead, an ally's alert, a hit) it fights with a
// vertical slice at close range, a charge with the spear levelled (wind-up, run, skid and a closing
// slice) and a spear thrown near the horizontal. An unaware knight takes double damage; a
// knock-back of 7 or more throws it down and breaks a charge. A level knight gives up after eight
// choices in a row with the player more than 8 away; one that faded in as a run-time spawn never
// does. A mob (`MakeMobType`) has 30 hp and drops no loot. Facing: x scale +1 faces right. An AI
// zone "off_map" takes it away without a trace.
//
// Instruction words: none or "pacing", "sentry", "sentry_alt", "real_time_spawn" (fades in and
// attacks), "cutscene"; another word throws kUnknownInstruction + it.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class SpearKnightLogic final : public CreatureFoe<SpearKnightLogic>, public IOwnHitbox {
  friend struct Warrior<SpearKnightLogic>;
  using W = Warrior<SpearKnightLogic>;

 public:
  enum class KNIGHT_STATE : int {
    CUTSCENE = 0,
    SPAWNING_IN = 1,
    IDLE = 2,
    PACE_FORWARD = 3,
    JUMP_FORWARD = 4,
    JUMP_LAND_IDLE = 5,
    SENTRY = 6,
    SENTRY_ALT = 7,
    HURTING = 8,
    ALERTED = 9,
    SUCCESSFUL_ATTACK = 10,
    AGGRO_IDLE = 11,
    AGGRO_VERT_SLICE = 12,
    AGGRO_SPEAR_THROW = 13,
    AGGRO_CHARGE_ATK_1 = 14,
    AGGRO_CHARGE_ATK_2 = 15,
    AGGRO_CHARGE_ATK_3 = 16,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

  static constexpr const char* kTemplate = "EnemySpearKnight";
  static constexpr const char* kUnknownInstruction =
      "Unrecognized instruction passed to SpearKnight!! Culprit: ";
  static constexpr const char* kUnknownEvent =
      "Unrecognized animation event requested for SpearKnight. Culprit: ";
  static constexpr WarriorValues kValues{.hp = 60,
                                         .sight_height = 2,
                                         .probe_high = 0.5f,
                                         .probe_middle = 0.75f,
                                         .probe_low = 1.375f,
                                         .probe_deep = 2.75f,
                                         .pace_speed = 2.5f,
                                         .pace_look_ahead = 1,
                                         .pace_time = 2,
                                         .idle_spot_period = 12,
                                         .view = 12,
                                         .idle_time = 2,
                                         .hurt_time = 0.1f,
                                         .stagger_threshold = 7,
                                         .step_sound = "spearknight_step"};
  static constexpr KNIGHT_STATE kIdleState = KNIGHT_STATE::IDLE, kPaceState = KNIGHT_STATE::PACE_FORWARD,
                                kAlertedState = KNIGHT_STATE::ALERTED,
                                kAggroIdleState = KNIGHT_STATE::AGGRO_IDLE,
                                kJumpForwardState = KNIGHT_STATE::JUMP_FORWARD;

  struct AttackWeights {
    float slice = 0, charge = 0, spear_throw = 0;
  };

  // ---- fields beyond the frame's ----
  Hitbox* _hitbox2 = nullptr;  // the levelled spear of the charge ("Hitbox2")
  Hitbox* _hitbox3 = nullptr;  // the slice that ends a charge (the other hitbox child)
  int hp = 0;
  int _misc_counter2 = 0;  // the charge's clang, once
  bool _aggroed = false;
  int _pointless_action_count = 0;
  bool _turn_around = false;
  bool _can_lose_aggro = true;  // cleared for good when it leaves the fade-in
  bool _is_mob_type = false;    // a mob drops no loot
  KNIGHT_STATE _state = KNIGHT_STATE::IDLE;

  SpearKnightLogic();

  // ---- set-up ----
  SpearKnightLogic* Initialize_SpearKnight(const std::string& object_code, const std::string& defeated_GIS,
                                           const std::string& alerted_GIS, bool face_right,
                                           const std::string& instruction,
                                           const std::optional<std::string>& special_instruction,
                                           const std::string& sort_order);
  // A mob: 30 hp, no loot (called right after the set-up).
  void MakeMobType();

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A slice on the player breaks off the slice.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override { W::OffMap(*this, other); }

  // ---- states and senses ----
  void _GoToState(KNIGHT_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const {
    return static_cast<RECOMMENDED_COA>(W::Scan(*this, look_right, look_ahead_x));
  }
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();
  // The throw's angle: toward the player, at most 15 degrees off the facing.
  float _ThrowAngle() const;

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_Sentry() { W::SentryLook(*this, 10, true, 12); }
  void _STATE_SentryAlt();
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_JumpForward();
  void _STATE_SpawningIn();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AggroIdle();
  void _STATE_VertSlicing();
  void _STATE_SpearThrowing();
  void _STATE_AggroCharge1();
  void _STATE_AggroCharge2();
  void _STATE_AggroCharge3();

  void Awake() override;
  void Start() override;

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _VertSlice();
  void _ThrowSpear();
  void _ChargeSlice();
};
