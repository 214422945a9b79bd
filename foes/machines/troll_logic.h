#pragma once
// TrollLogic: the big, slow brute with a club ("EnemyTroll", level type "q1_troll", script
// "SPAWN_troll"). Calm it idles and paces (hopping small steps) or stands sentry (facing one way or
// turning every 4 s); once it sees the player 12 ahead, hears an alert or is hit it cries out and
// fights with four weighted moves: a hurried walk toward the player (clubbing whatever it meets
// within 2.5, a crate too), a leaping stomp that throws rocks and a shock wave where it lands, a net
// thrown in an arc, and a club smash that sends rocks flying when it strikes ground. An unaware
// troll takes double damage; only a blow of more than 27 with a knock-back of 6.5 or more staggers
// it. With "can_lose_aggro" it gives up when the player keeps more than 15 away. A script-spawned
// troll drops into the fight and may show an enemy health bar; it drops no loot (it has a defeat
// script). The player bounces off its head. Facing: x scale +1 faces right. An AI zone "off_map"
// takes it away without a trace (its health bar exits first).
//
// Instruction words (split at ","): "can_lose_aggro", "sentry", "sentry_alt"; another word throws
// kUnknownInstruction + the whole instruction, in whatever state earlier words gave it.
#include <optional>
#include <string>

#include "core/i_vizu_jumpable.h"
#include "foes/frame/foe_frame.h"
#include "foes/frame/health_bar_holder.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class TrollLogic final : public CreatureFoe<TrollLogic>, public IOwnHitbox, public IVizuJumpable {
  friend struct Warrior<TrollLogic>;
  using W = Warrior<TrollLogic>;

 public:
  enum class TROLL_STATE : int {
    KNIGHT_SPAWNING_IN = 0,
    SENTRY = 1,
    SENTRY_ALT = 2,
    HURT_STAGGER = 3,
    IDLE = 4,
    PACE_FORWARD = 5,
    PREP_JUMP = 6,
    JUMP_UP = 7,
    JUMP_LAND_IDLE = 8,
    AGGRO_IDLE = 9,
    AGGRO_WALK = 10,
    DROP_IN_FIGHT = 11,
    ATK_JUMP_1 = 12,
    ATK_JUMP_2 = 13,
    ATK_JUMP_3 = 14,
    ATK_THROW = 15,
    ATK_CLUB = 16,
    ALERTED = 17,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

  static constexpr const char* kTemplate = "EnemyTroll";
  static constexpr const char* kUnknownInstruction = "Unrecognized instruction passed to Troll!! Culprit: ";
  static constexpr const char* kUnknownEvent = "Unrecognized animation event requested for Troll. Culprit: ";
  static constexpr WarriorValues kValues{.hp = 165,
                                         .sight_height = 2,
                                         .probe_high = 0.75f,
                                         .probe_middle = 0.75f,
                                         .probe_low = 1.75f,
                                         .probe_deep = 3.75f,
                                         .pace_speed = 2.5f,
                                         .pace_look_ahead = 1.5f,
                                         .pace_time = 5,
                                         .idle_spot_period = 12,
                                         .view = 12,
                                         .idle_time = 2,
                                         .hurt_time = 0.5f,
                                         .stagger_threshold = 6.5f,
                                         .step_sound = "troll_step"};
  static constexpr TROLL_STATE kIdleState = TROLL_STATE::IDLE, kPaceState = TROLL_STATE::PACE_FORWARD,
                               kAlertedState = TROLL_STATE::ALERTED,
                               kAggroIdleState = TROLL_STATE::AGGRO_IDLE,
                               kJumpForwardState = TROLL_STATE::PREP_JUMP;
  static constexpr float kTerminalVy = -20.f;  // the fastest fall of every troll

  struct AttackWeights {
    float walk = 0, jump = 0, net = 0, club = 0;
  };

  // ---- fields beyond the frame's ----
  Hitbox* _hitbox_club = nullptr;  // the child "HitboxClub"
  Hitbox* _hitbox_feet = nullptr;  // the other hitbox child
  HealthBarHolder _my_health_bar;  // a script-spawned troll's bar, or none
  int hp = 0, max_hp = 0;
  int _misc_counter2 = 0;
  bool _aggroed = false;
  bool _turn_around = false;
  TROLL_STATE _prev_move = TROLL_STATE::KNIGHT_SPAWNING_IN;  // kept from one life to the next
  int _pointless_acts_num = 0;
  bool _can_lose_aggro = false;
  std::optional<std::string> _defeat_script;  // none: no defeat script (the troll then drops loot)
  TROLL_STATE _state = TROLL_STATE::IDLE;

  TrollLogic();

  // ---- set-up ----
  TrollLogic* Initialize_Troll(const std::string& object_code, const std::optional<std::string>& defeated_GIS,
                               const std::string& alerted_GIS, bool face_right,
                               const std::string& instruction);
  // A script spawn: bar number 0 none, else the bar in slot number − 1, red, at the troll's
  // health; then it drops into the fight.
  void AdditionalGISInit(int life_bar_num);

  // ---- outer interfaces ----
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult) override {}
  void InformEvent(int event_id) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // ---- states and senses ----
  void _GoToState(TROLL_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  // Aggroed: the player or a liftable in the box, no line of sight.
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const;
  bool _PlayerInFront(float view_distance) const;
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const {
    return static_cast<RECOMMENDED_COA>(W::Scan(*this, look_right, look_ahead_x));
  }
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_Sentry() { W::SentryLook(*this, 10, true, 12); }
  void _STATE_SentryAlt();
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_JumpPrep();
  void _STATE_JumpUp();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AggroIdle();
  void _STATE_AggroPace();
  void _STATE_JumpAtk1();
  void _STATE_JumpAtk2();
  void _STATE_JumpAtk3();
  void _STATE_ThrowAtk1();
  void _STATE_ClubAtk1();

  void Awake() override;
  void Start() override;

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _CalmEntry();
  void _Landing();
  void _DebrisAttack(bool fling_debris_high);
  void _ThrowNet();
  void _ClubSwing();
  void _SwingDebrisAtk();
};
