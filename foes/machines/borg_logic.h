#pragma once
// BorgLogic: the sword-armed robot ("EnemyBorg", level type "q1_borg", script "SPAWN_borg", the
// spawner's "Q1_BORG"). Calm it idles and paces or keeps watch; once it sees the player it alerts
// the foes around and alternates half-second pauses with five attacks chosen by weighted chance: a
// lunging horizontal slash, a run-up vertical slice (with a gust behind it), a hover blast with
// eye-laser volleys, a lobbed grenade and a three-shot fire artillery. It gives up after eight
// choices in a row with the player more than 8 away (never when spawned at run time). Heavy hits
// (knock-back 7 or more) stagger it. Defeated it leaves a whole carcass or breaks apart (a blow at
// exactly 45 or 135 degrees takes only its head). Facing: x scale +1 faces right.
//
// Instruction words: none or "pacing", "sentry", "sentry_alt", "real_time_spawn", "cutscene";
// another word throws kUnknownInstruction + it once the rest of the set-up is done.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class BorgLogic final : public CreatureFoe<BorgLogic>, public IOwnHitbox {
  friend struct Warrior<BorgLogic>;
  using W = Warrior<BorgLogic>;

 public:
  enum class BORG_STATE : int {
    CUTSCENE = 0,
    SPAWNING_IN = 1,
    IDLE = 2,
    PACE_FORWARD = 3,
    JUMP_1 = 4,
    JUMP_2 = 5,
    JUMP_LAND_IDLE = 6,
    SENTRY = 7,
    SENTRY_ALT = 8,
    HURTING = 9,
    ALERTED = 10,
    AGGRO_IDLE = 11,
    ATK_HORT_SLASH_1 = 12,
    ATK_HORT_SLASH_2 = 13,
    ATK_HORT_SLASH_X = 14,
    ATK_VERT_SLICE_1 = 15,
    ATK_VERT_SLICE_X = 16,
    ATK_HOVER_BLAST_1 = 17,
    ATK_HOVER_BLAST_2 = 18,
    ATK_HOVER_BLAST_3 = 19,
    ATK_HOVER_FALL = 20,
    GRENADE_SHOT_X = 21,
    ARTILLERY_SHOT_X = 22,
  };
  enum class RECOMMENDED_COA : int { MOVE_FORWARD = 0, TURN_BACK_WALL = 1, TURN_BACK_CHASM = 2, JUMP = 3 };

  static constexpr const char* kTemplate = "EnemyBorg";
  static constexpr const char* kUnknownInstruction = "Unrecognized instruction passed to Borg!! Culprit: ";
  static constexpr const char* kUnknownEvent = "Unrecognized animation event requested for Borg. Culprit: ";
  static constexpr WarriorValues kValues{.hp = 52,
                                         .sight_height = 2,
                                         .probe_high = 0.5f,
                                         .probe_middle = 0.75f,
                                         .probe_low = 1.375f,
                                         .probe_deep = 2.75f,
                                         .pace_speed = 2.5f,
                                         .pace_look_ahead = 0.5f,
                                         .pace_time = 2,
                                         .idle_spot_period = 11,
                                         .view = 12,
                                         .idle_time = 2,
                                         .hurt_time = 0.1f,
                                         .stagger_threshold = 7,
                                         .step_sound = "borg_step"};
  static constexpr BORG_STATE kIdleState = BORG_STATE::IDLE, kPaceState = BORG_STATE::PACE_FORWARD,
                              kAlertedState = BORG_STATE::ALERTED, kAggroIdleState = BORG_STATE::AGGRO_IDLE,
                              kJumpForwardState = BORG_STATE::JUMP_1;

  // The five attacks' weights, in the order of the choice.
  struct AttackWeights {
    float vert_slice = 10, hort_slash = 10, hover = 10, grenade = 10, artillery = 10;
  };

  // ---- fields beyond the frame's ----
  Hitbox* _hitbox2 = nullptr;  // the horizontal slash (the frame's _hitbox, the child "Hitbox", slices)
  int hp = 0;
  int _misc_counter2 = 0;
  bool _aggroed = false;
  int _pointless_action_count = 0;
  bool _turn_around = false;
  BORG_STATE _prev_attack = BORG_STATE::IDLE;
  bool _can_lose_aggro = true;
  bool _is_mob_type = false;
  bool all_bright = false;  // the sprite's material at the last set-up
  // Spreads the hover places of several borgs: advanced (mod 4) before each set-up uses it.
  static inline int _AIR_ROTATION_OFFSET = 0;
  float _follow_vizu_offset_x = 0, _follow_vizu_offset_y = 0;
  BORG_STATE _state = BORG_STATE::IDLE;  // the state last entered (tests, the overlay)

  BorgLogic();

  BorgLogic* Initialize_Borg(const std::string& object_code, const std::string& defeated_GIS,
                             const std::string& alerted_GIS, bool face_right, const std::string& instruction,
                             const std::optional<std::string>& special_instruction,
                             const std::string& sort_order, bool use_all_bright);
  // A mob borg (30 hit points, no loot); after the set-up.
  void MakeMobType();
  // The borg's head, or head and parts, thrown as carcasses from the position.
  static void Borg_BreakIntoPieces(eng::Vec3 position, bool head_only, eng::Vec2 killing_knockback);

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;

  void _GoToState(BORG_STATE new_state, float new_wait_time);
  bool FacesRight() const { return !_IsFlipped(); }
  // With at_player: right exactly when the player's x is greater; else right exactly when asked.
  void _SetFacing(bool at_player, bool just_face_right);
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }
  RECOMMENDED_COA _ScanEnvironment(bool look_right, float look_ahead_x) const {
    return static_cast<RECOMMENDED_COA>(W::Scan(*this, look_right, look_ahead_x));
  }
  AttackWeights _AttackWeights() const;
  void _ChooseNextAttack();

  void _STATE_Idle() { W::STATE_Idle(*this); }
  void _STATE_Pace() { W::STATE_Pace(*this); }
  void _STATE_Jump1();
  void _STATE_Jump2();
  void _STATE_Sentry() { W::SentryLook(*this, 9, false, kValues.view); }
  void _STATE_SentryAlt();
  void _STATE_AggroIdle();
  void _STATE_Hurt() { W::STATE_Hurt(*this); }
  void _STATE_AtkHortSlash1();
  void _STATE_AtkHortSlash2();
  void _STATE_AtkHortSlash3();
  void _STATE_RunUpToSlash();
  void _STATE_StandingAttack();
  void _STATE_HoverBlast1();
  void _STATE_HoverBlast2();
  void _STATE_HoverBlast3();

  // ---- attacks (public for the tests) ----
  void _UpdateSpeedAndDirection(float max_spd);
  void _ShootEyeLaser();
  void _ShootGrenade();
  void _ShootArtillery(int shot_seq);

  void Awake() override;
  void Start() override;
  // An "off_map" zone: the looping source back, frozen, into the pool; nothing recorded.
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 protected:
  bool _AddsGravity() const override { return StateFn != &BorgLogic::_STATE_HoverBlast3; }
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  // The idle entry (a murmur, calm, standing) into a calm routine.
  void _IdleEntry(StateRoutine routine);
  void _VertSliceStrike();
  void _SwordParticles();
  void _LeaveTheRoom();
  eng::Vec3 _ShotOrigin() const;
};
