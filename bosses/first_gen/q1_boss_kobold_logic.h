#pragma once
// Varidi, the kobold boss of the first fight: a swordsman with a gun who fights in one fixed arena
// beside his flying ship ("k_ride"). He waits in his entrance pose until the room's script sends
// "start_fight", laughs, raises a red bar and then plays moves drawn from a shuffled pool: a spinning
// jump spraying bullets, a far snipe from a warp corner with aimed missiles, and a kill dash in which
// he warps beside the player and slashes straight through. At 65 % health or below the pool also
// holds two moves in which he programs his ship (the first is always the ceiling crash) and stays
// busy until it has done its work. A kill dash that strikes the player lets him steal something to
// eat: good food heals him, bad food hurts him, a second bad meal poisons him for the rest of the
// fight. At 0 hp he flashes, leaps out of the arena, a line plays, the fanfare sounds and the room's
// script pack 7 runs; the fight marks "DEFEATED_VARIDI" and writes no battle flags.
//
// Facing: the art faces left at a positive x scale (_SCALAR x (1, 1, 1)); facing right is the
// mirrored scale. The theft, the meal and the ship orders are in q1_boss_kobold_theft.cpp.
#include <array>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"

class Q1BossKoboldLogic final : public CreatureFoe<Q1BossKoboldLogic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemyQ1BossKobold";
  static constexpr const char* kDefeatedFlag = "DEFEATED_VARIDI";
  static constexpr const char* kShipName = "k_ride";
  static constexpr const char* kStolenItemName = "stolen_item";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};

  enum class STATE : int {
    ENTRANCE_1,
    ENTRANCE_2,
    IDLE,
    HURT,
    DEFEATED,
    SPIN_JUMP_FIRE_1,
    SPIN_JUMP_FIRE_2,
    SPIN_JUMP_FIRE_3,
    SPIN_JUMP_FIRE_4,
    FAR_SNIPE_1,
    FAR_SNIPE_2,
    KILL_DASH_1,
    KILL_DASH_2,
    KILL_DASH_3,
    KILL_DASH_X,
    STEAL_EAT_1,
    STEAL_EAT_2,
    STEAL_EAT_3,
    SHIP_BEAM_X,
    SHIP_DROP_X,
    SHIP_CRASH_X,
    BUSY_WAIT_IDLE,
    BUSY_WAIT_SWIPE,
  };
  static const char* StateName(STATE s);

  // The warp corners: lower left, lower right, upper left, upper right.
  static constexpr std::array<eng::Vec3, 4> _corner_locations{
      eng::Vec3{51.5f, 61.4f, 0}, eng::Vec3{75.5f, 61.4f, 0}, eng::Vec3{51.5f, 69.4f, 0},
      eng::Vec3{75.5f, 69.4f, 0}};
  static constexpr std::array<STATE, 5> move_list{STATE::SPIN_JUMP_FIRE_1, STATE::KILL_DASH_1,
                                                  STATE::FAR_SNIPE_1, STATE::SHIP_BEAM_X, STATE::SHIP_DROP_X};

  // ---- fields (the frame's: _transform, _anim, _sprite, _hitbox (the swipe), _hurtbox, _mover2,
  // _platbox, _velocity, _wait_time, _misc_counter, _gravity, _terminal_vy, _object_code,
  // _defeated_GIS) ----
  STATE _ship_state = STATE::IDLE;  // the ship move under way; any other value: none
  float _SCALAR = 1.1f;
  float _WOLF_SPD = 8.f;
  eng::Vec3 _momentum{};  // push from light hits; decays by 0.9 a step
  int hp = 400, max_hp = 400;
  float _prev_BIG_dmg_time = -1000.f;  // game time of the last super-effective hit taken
  float _ship_move_timer = 0;
  int _stolen_item_id = 0;
  int _bad_food_counter = 0;  // bad meals eaten; while poisoned, the poison tick's step counter
  bool _is_poisoned = false;
  float _spin_fire_angle = 0, _spin_fire_offset = 0;
  int _attack_count = 0;
  bool _kill_dashed_right = false;
  bool _played_kill_dash_sfx = false;
  bool _crashed_cieling = false;
  std::vector<STATE> move_pool;
  STATE _state = STATE::ENTRANCE_1;  // the last state entered (tests, debug view)
  eng::Vec3 _player_at_change{}, _boss_at_change{};  // P and M of the last state change

  Q1BossKoboldLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1BossKoboldLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // The object code and the defeat script are stored and not used. `face_right` gives the positive
  // scale, which faces him left.
  void Initialize_Kobold(const std::string& object_code, const std::string& defeated_GIS, bool face_right);

  // ---- outer interfaces ----
  // True only for the hit that defeats him.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // His own sword hits; a kill-dash slash that met a hurtbox starts the theft.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void _OnStringEvent(const std::string& message) override;

  // ---- state ----
  void _GoToState(STATE new_state);
  void _GoToNextMove();
  int _GetMoveListAccessLevel() const;
  bool FacingLeft() const { return _transform->localScale().x >= 0; }
  void _FaceLeft(bool left);
  void _TurnToPlayer(eng::Vec3 player);
  bool OnGround() const;

  // ---- moves ----
  void _PerformCornerWarp(bool top_corners_only);
  // Only KILL_DASH_2 is served; another throws "Unimplemented FUNCTION was requested of
  // 'ChooseNewLocation'! Culprit: " + the state's name.
  bool _ChooseKillDashLocation(STATE function);
  void _ShowWarpEffects(eng::Vec3 old_position, bool using_warp_slash);
  void _WallCheckAndReverse();
  void _ShootBeam(float gun_angle, float bullet_displacement);
  void _ShootMissile();
  void _Defeat();

  // ---- theft and ship orders (q1_boss_kobold_theft.cpp) ----
  bool _StealFood();
  // "steal_success", "good_food" or "bad_food"; another throws "Unrecognized 'Speak' action request!
  // Culprit : " + it.
  void _Speak(const std::string& action);
  // The health value of the stolen item: the integer after "hp" in its effects (at most 10), 1
  // without one, 20 for item 110.
  int _MealValue() const;
  void _EatMeal();
  void _OrderShip();
  void _PlaceStolenItem(const std::string& frame);

  // ---- routines ----
  void _STATE_Entrance1();
  void _STATE_Entrance2();
  void _STATE_Idle();
  void _STATE_Hurt();
  void _STATE_Defeated();
  void _STATE_SpinJumpFire1();
  void _STATE_SpinJumpFire2();
  void _STATE_SpinJumpFire3();
  void _STATE_SpinJumpFire4();
  void _STATE_FarSnipe1();
  void _STATE_FarSnipe2();
  void _STATE_KillDash1();
  void _STATE_KillDash2();
  void _STATE_KillDash3();
  void _STATE_StealEat1();
  void _STATE_StealEat2();
  void _STATE_StealEat3();
  void _STATE_ProgramShip();
  void _STATE_BusyWaitIdle();
  void _STATE_BusyWaitSwipe();

 private:
  eng::Vec3 _MoveDisplacement(eng::Vec3 displacement) override;
  void _AfterMove() override;
  void _EnterTheftState(STATE s);
  void _Flash(eng::Color color, float duration, int interval) const;
  void _CameraShake(float duration, float intensity) const;
  eng::Transform* _StolenItem() const;
  void _VizuKnockOut(float seconds) const;
};
