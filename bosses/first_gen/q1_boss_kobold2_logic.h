#pragma once
// Varidi's second fight: the kobold teleports around a fixed arena (floor corners (34.5, 107.5) and
// (58.5, 107.5), top corners 9 units higher) and fights with sword dashes, gun fire, missiles, dive
// bombs and orders to his ship "k_ride". Twice a hit takes him past a threshold (500 and 300 of 700
// hp) into a harder phase through a cutscene that ends with "mach_next". The room's scripts drive
// the entrance ("fight_prep", "start_fight"); at 0 hp he rises, hangs, falls out of the arena and
// goes back to his pool while the defeat cutscene runs. He writes no object code and no flag.
//
// Facing: the unmirrored scale (_SCALAR on all axes) faces left; the mirrored one faces right. The
// dive-bomb states use the opposite assignment (their art is drawn the other way round).
//
// The frame (set-up, fixed step, state change, move choice, damage, phases, entrance, defeat, warp
// effects, messages, animation events) is in q1_boss_kobold2_logic.cpp; the attacks (kill dash,
// spin-jump fire, dive bomb, corner warps, far snipe, swipe, ship attacks) in q1_boss_kobold2_moves.cpp.
#include <array>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"
#include "core/i_vizu_script.h"

class Q1BossKobold2Logic final : public CreatureFoe<Q1BossKobold2Logic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemyQ1BossKobold2";
  static constexpr const char* kShipName = "k_ride";
  static constexpr const char* kSwipeRecord = "q1_kobold_boss_swipe2";
  static constexpr const char* kDiveRecord = "q1_kobold_boss_dive";
  static constexpr const char* kSlashRecord = "q1_kobold_boss_slash2";
  static constexpr const char* kCrashWindRecord = "q1_wrecker_crash_wind";
  static constexpr const char* kDefeatScript =
      "send_message,k_ride,disarm|send_message_all,EnemyMine,66|cutscene,take_control$true,line$VARIDI2_DEFEATED";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};

  enum class STATE : int {
    ENTRANCE_1,
    ENTRANCE_2,
    ENTRANCE_3,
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
    KILL_DASH_2A,
    DIVE_BOMB_1,
    DIVE_BOMB_3,
    DIVE_BOMB_4,
    DIVE_BOMB_5,
    SHIP_AUTO_BEAM_X,
    SHIP_AUTO_MOLES_X,
    BUSY_WAIT_SWIPE,
    CUTSCENE_MACH_2,
    CUTSCENE_MACH_3,
    CUTSCENE_END,
  };
  static const char* StateName(STATE s);

  static constexpr std::array<STATE, 6> move_list{STATE::SPIN_JUMP_FIRE_1, STATE::KILL_DASH_1,
                                                  STATE::FAR_SNIPE_1,      STATE::DIVE_BOMB_1,
                                                  STATE::SHIP_AUTO_BEAM_X, STATE::SHIP_AUTO_MOLES_X};
  // Lower left, lower right, upper left, upper right.
  static constexpr std::array<eng::Vec3, 4> _corner_locations{
      eng::Vec3{34.5f, 107.5f, 0}, eng::Vec3{58.5f, 107.5f, 0}, eng::Vec3{34.5f, 116.5f, 0},
      eng::Vec3{58.5f, 116.5f, 0}};

  // ---- fields (the frame's: _transform, _anim, _sprite, _hurtbox, _mover2, _platbox, _velocity,
  // _wait_time, _misc_counter, _gravity, _terminal_vy, _object_code, _defeated_GIS) ----
  Hitbox* _swipe_hitbox = nullptr;
  Hitbox* _dive_hitbox = nullptr;
  Hitbox* _dive_slash_hitbox = nullptr;
  float _SCALAR = 1.1f;
  float _WOLF_SPD = 8.f;
  float _WOLF_RECOVERY_LAG = 1.f;
  eng::Vec3 _momentum{};  // decays by 0.9 a step
  int hp = 700, max_hp = 700;
  float _prev_dmg_time = -1000.f;  // game time of the last super-effective hit taken
  float _swipe_timer = 0;
  bool _spinfire_jumped_2x = false;
  float _spin_fire_angle = 0, _spin_fire_offset = 0;
  bool _performing_divebomb = false;
  bool _dive_bomb_connected = false;
  eng::Vec3 _dive_bomb_fx_vec{};
  float _dive_vx = 0;  // the x velocity the dive started with (the landing bounces that way)
  bool _swiped_during_ship_atk = false;
  float _LEFT_BOUNDS = 32.875f, _RIGHT_BOUNDS = 60.25f;
  bool _MACH_2 = false, _MACH_3 = false;
  int _attack_count = 0;
  std::string _ship_message;
  bool _ship_destroyed = false;
  bool _kill_dashed_right = false;
  bool _played_kill_dash_sfx = false;
  bool _shoot_threes = false;
  std::vector<STATE> move_pool;
  STATE _state = STATE::ENTRANCE_1;  // the last state entered (tests, debug view)

  Q1BossKobold2Logic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1BossKobold2Logic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // The object code and the defeat script are kept and not used. `face_right` gives the unmirrored
  // scale, which faces him left.
  void Initialize_Kobold2(const std::string& object_code_, const std::string& defeat_GIS_, bool face_right_);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  void _OnStringEvent(const std::string& message) override;

  // ---- state ----
  void _GoToState(STATE new_state);
  void _ChooseNextMove();
  int _GetMoveClearanceLvl() const { return _MACH_3 ? 6 : (_MACH_2 ? 4 : 3); }
  bool FacingLeft() const { return _transform->localScale().x >= 0; }
  void _FaceLeft(bool left);
  void _FacePlayer();
  bool OnGround() const;
  bool PlayerAlive() const;

  // ---- shared effects ----
  void _ShowWarpEffects(eng::Vec3 old_position, bool using_warp_slash, bool create_after_img, bool change_flip);

  // ---- moves (q1_boss_kobold2_moves.cpp) ----
  // Only KILL_DASH_2 is served; another throws "Unimplemented FUNCTION was requested of
  // 'ChooseNewLocation'! Culprit: " + the state's name.
  bool _ChooseKillDashLocation(STATE function);
  void _WallCheckAndReverse();
  void _ShootBeam(float gun_angle, float bullet_displacement);
  // `top_corners_only` has no effect; a `custom_loc_index` other than -1 picks that corner.
  void _PerformCornerWarp(bool top_corners_only, int custom_loc_index);
  // The corner index the distances pick for the draw r (0 to 1).
  static int _CornerByDistance(eng::Vec3 player, float r);
  void _ShootMach1Missile();
  void _ShootMach2Missiles();
  void _Swipe();

  // ---- routines ----
  void _STATE_Entrance1();
  void _STATE_Entrance2();
  void _STATE_Entrance3();
  void _STATE_Idle();
  void _STATE_Hurt();
  void _STATE_Defeated();
  void _STATE_MachFreeze();
  void _STATE_CutsceneEnd();
  void _STATE_SpinJumpFire1();
  void _STATE_SpinJumpFire2();
  void _STATE_SpinJumpFire3();
  void _STATE_SpinJumpFire4();
  void _STATE_DiveBomb3();
  void _STATE_DiveBomb4();
  void _STATE_DiveBomb5();
  void _STATE_FarSnipe1();
  void _STATE_FarSnipe2();
  void _STATE_KillDash1();
  void _STATE_KillDash2();
  void _STATE_KillDash3();
  void _STATE_KillDashX();
  void _STATE_BusyWaitSwipe();
  void _STATE_ShipAutoAttack();

 private:
  bool _MoverRuns() const override { return StateFn != &Q1BossKobold2Logic::_STATE_Defeated; }
  float _FallCap() const override;
  eng::Vec3 _MoveDisplacement(eng::Vec3 displacement) override;
  void _AfterMove() override;
  // Entries of the attack states (q1_boss_kobold2_moves.cpp); false when the state is not an attack.
  bool _EnterMove(STATE s);
  void _EnterDraw();
  void _EnterDash();
  void _EnterDive();
  void _EnterLanding();
  void _DefeatBlow();
  void _PhaseBurst();
  void _MachNext();
  void _Flash(eng::Color color, float duration, int interval, bool palette = false) const;
  void _PowBursts() const;
  void _Exclamation() const;
  void _HitStop() const;
  void _VizuCommand(VIZU_CMD command, float level) const;
  ProjectileLogic* _Missile(float angle);
};
