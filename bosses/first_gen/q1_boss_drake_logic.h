#pragma once
// The burrowing drake, a first-generation boss. It is fought alone beside the bird "vurav" (which
// comments on each attack, tosses food and throws axes) or as a pair of drakes ("drake1" and the
// other) that keep their phases in step through a hand-shake in the room-visit object codes. It
// waits underground for food, surfaces, and then repeats one cycle: roll, burrow and quake, chomp,
// (dizziness when it swallowed something that is not food,) lava breath, tail whip.
//
// Facing: the drake faces left at a positive x scale. With the solid body off it has no gravity.
// The attack phases are in q1_boss_drake_attacks.cpp.
#include <array>
#include <optional>
#include <string>

#include "bosses/frame/boss_frame.h"

class Q1BossDrakeLogic final : public CreatureFoe<Q1BossDrakeLogic, BossFrame> {
 public:
  static constexpr const char* kTemplate = "EnemyQ1BossDrake";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};
  static constexpr int kHoldSlots = 5;

  enum class BOSS_DRAKE_STATE : int {
    NOTHING,
    ENTRANCE_A1,
    ENTRANCE_A2,
    ENTRANCE_B1,
    ENTRANCE_B2,
    ENTRANCE_B3,
    ENTRANCE_B4,
    ROLL_STRAIGHT_1,
    ROLL_STRAIGHT_2,
    ROLL_STRAIGHT_3,
    ROLL_BOUNCE_1,
    ROLL_BOUNCE_2,
    BURROW_TO_QUAKE_ATK,
    QUAKE,
    WAIT_B4_CHOMP,
    CHOMP_DUO,
    CHOMP_1,
    CHOMP_2,
    CHOMP_3,
    RISE_FOR_LAVA_BREATH,
    LAVA_BREATH,
    TAIL_WHIP_1,
    TAIL_WHIP_2,
    DIZZY_1,
    DIZZY_2,
    DEFEAT_A,
    DEFEAT_B,
  };
  static const char* StateName(BOSS_DRAKE_STATE s);

  enum class COLLISION_SHAPE : int { UNDERGROUND, DEFAULT, ROLLING, DIZZY, ROARING, DIVING_1, DIVING_2, DIVING_3 };

  // ---- fields (the frame's: _transform, _anim, _sprite, _mover2, _platbox, _velocity, _wait_time,
  // _misc_counter, _gravity, _terminal_vy, _my_looping_audio) ----
  Hurtbox* _hurtbox_front = nullptr;
  Hurtbox* _hurtbox_back = nullptr;
  Hurtbox* _hurtbox_circ = nullptr;
  Hitbox* _hitbox_circ = nullptr;
  Hitbox* _hitbox_tail = nullptr;
  eng::Vec3 _field_left{}, _field_right{};
  int hp = 300, max_hp = 300;
  int _misc_counter2 = 0;
  float _misc_float = 0;
  int _num_rocks_to_drop = 0;
  bool _shook_ground = false;
  bool _hit_by_axe = false;
  std::string _dust_color = "d5b75e";
  float _scalar = 1.f;
  float _roll_attack_duration = 10.f;
  bool _is_duo_variant = false;
  bool _is_drake1 = false;
  std::array<eng::Transform*, kHoldSlots> _ensnared_objects{};
  int _num_chomp_attacks = 0;
  bool _swallowed_bomb = false;
  BOSS_DRAKE_STATE _next_sync_state = BOSS_DRAKE_STATE::NOTHING;
  BOSS_DRAKE_STATE _state = BOSS_DRAKE_STATE::NOTHING;  // the last state entered (tests, debug view)
  COLLISION_SHAPE _shape = COLLISION_SHAPE::UNDERGROUND;  // the last shape set

  Q1BossDrakeLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1BossDrakeLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // The object code and the defeat script are accepted and not used. `move_range_instructions`:
  // two map vectors separated by "," (the arena floor's left and right ends). `initial_behavior`
  // given (any text) makes a duo drake, "drake1" the first of the pair.
  void Initialize_BossDrake(const std::string& object_code_, const std::string& defeat_GIS_, float scale_,
                            bool face_right_, const std::string& move_range_,
                            const std::optional<std::string>& initial_behavior_);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;

  // ---- state ----
  void _GoToState(BOSS_DRAKE_STATE new_state);
  void _Sync_GoToState(BOSS_DRAKE_STATE target);
  bool FacingLeft() const { return _transform->localScale().x > 0; }
  std::string OwnPrefix() const { return _is_drake1 ? "drake1_" : "drake2_"; }
  std::string OtherPrefix() const { return _is_drake1 ? "drake2_" : "drake1_"; }
  int VolleySize() const;

  // ---- frame routines ----
  void _STATE_SyncWaiting();
  void _STATE_EntranceA1();
  void _STATE_EntranceA2();
  void _STATE_EntranceB2();
  void _STATE_EntranceB3();
  void _STATE_EntranceB4();
  void _STATE_Dizzy1();
  void _STATE_Dizzy2();
  void _STATE_Defeated();
  // ---- attack routines (q1_boss_drake_attacks.cpp) ----
  void _STATE_RollStraight_1();
  void _STATE_RollStraight_2();
  void _STATE_RollStraight_3();
  void _STATE_RollBounce1();
  void _STATE_RollBounce2();
  void _STATE_BurrowToQuakeAtk();
  void _STATE_Quake();
  void _STATE_ChompDuo();
  void _STATE_Chomp1();
  void _STATE_Chomp2();
  void _STATE_Chomp3();
  void _STATE_RiseForLavaBreathAtk();
  void _STATE_LavaBreath();
  void _STATE_TailWhip1();
  void _STATE_TailWhip2();

  // ---- body, light, facing, cohort ----
  void _AdjustCollisionBoxes(COLLISION_SHAPE shape);
  void _AdjustDrakeFollowLight(bool turn_on) const;
  void _FacePlayer(bool face_away);
  void _FaceLeft(bool left);
  void _SendVuravMessage(const std::string& message) const;

  // ---- attack helpers (q1_boss_drake_attacks.cpp) ----
  void _WallCheckAndReverse();
  void _KickUpGroundDust();
  void _ImpactDustFX(DIRECTION dir);
  void _QuakeAttackSummonRocks(int num_rocks_to_drop, bool really_shake_screen);
  void _DropRock();
  void _EnsnareTargets();
  void _AddNewEnsnaredObjectToArray(eng::Transform* t);
  void _ReleaseEnsnared();
  void _MoveThingsIntoGullet();
  void _SwallowOrBiteTargets();
  void _ChompDebrisAtk();
  void _ShootLavaBullet(int bullet_num);
  void _TailWhip();
  void _GreatWind();
  eng::Vec3 _MouthPoint() const;
  std::vector<eng::Collider2D*> _LootInField() const;
  float _RandomFieldX() const;

 private:
  void _BeforeMove() override;
  void _OnStringEvent(const std::string& event_msg) override;
  void _OnStateClockReset() override;
  void _KeepTimerGoTo(BOSS_DRAKE_STATE s);
  void _Bits(int n) const;
  void _Rumble(float pitch);
  void _StopRumble();
  void _BeginDefeat(BOSS_DRAKE_STATE s);
};
