#pragma once
// The phalanx, the second-generation bird-machine boss: a flying mechanical bird fought in one arena
// of twelve movable platforms ("A" to "L", puzzle ids 1 to 12), which it rearranges into the next of
// four stages each time it performs its gravity well. It waits for the room's "start_battle", boots
// up with an opening dive, then runs its seven-entry cycle (dive drop, bread and butter, beam mill,
// gravity well, beam mill, bread and butter, bullet wings) until its 3500 hp are gone, and ends in a
// long defeat that runs the room's script pack 9 and sets the platforms to their last arrangement.
//
// The level builder feeds it the room's "P_PLAT" points (five configurations of twelve platforms)
// and "P_TRAV" points (travel sets 0 to 3), which stand after the boss, registered as "phalanx", in
// the level file; its projectiles read the live varmints and its mouth barrel through
// ProjectileServices::phalanx while it is in the scene.
//
// It sets its own position (no mover). A positive x scale faces right. Files: phalanx_logic.cpp (set-up,
// arena, state change, boot-up, messages, damage, clean-ups), phalanx_rig.cpp (the template and the
// body, skull, jewel and wing animation), phalanx_moves.cpp (dives, bullet wings, beam mill, gravity
// well, defeat), phalanx_weapons.cpp (bread and butter, the beak cannon and its ammo, shield drones).
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"
#include "core/placed_object_services.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
class Animator;
}  // namespace eng

class PhalanxLogic final : public CreatureFoe<PhalanxLogic, BossFrame>, public IPhalanxData, public IPhalanxBoss {
 public:
  static constexpr const char* kTemplate = "EnemyPhalanx";
  static constexpr const char* kVarmintTemplate = "EnemyVarmint";
  static constexpr FoeTraits kTraits{.uses_mover = false};
  static constexpr int kPlatformSlots = 60;
  static constexpr int kTravelLists = 4;
  static constexpr int kPlatforms = 12;
  static constexpr float _PHALANX_VOL = 0.875f;
  static constexpr float _neck_base_offset = 1.315f;
  static constexpr float _head_base_offset = 1.0f;

  enum class STATE : int {
    BOOTING_UP,
    PREBATTLE_WAIT,
    DEFEAT,
    ATK_BREAD_N_BUTTER,
    ATK_DIVE_DROP,
    ATK_BEAM_MILL_33,
    ATK_BEAM_MILL_100,
    ATK_GRAVITY_WELL,
    ATK_BULLET_WINGS
  };
  enum class MAJOR_ANIM : int {
    NEUTRAL,
    FORCEFUL_FLAP_TO_STEADY,
    WINGS_RAISE_UP_N_HOLD,
    WINGS_RAISE_UP_N_HOLD2,
    WINGS_SET_UP,
    WINGS_SET_DOWN,
    STEADY_FLAPPING,
    PANIC_FLAPPING,
    RED_BULLET_WINGS_START,
    DEFEATED
  };
  enum class SKULL_ANIM : int { NEUTRAL, ROAR, FIRE_ROAR, DEFEAT, DEFEAT_2 };
  enum class JEWEL_ANIM : int { DEFAULT_NOTHING, GREEN, ORANGE, MAGNETA, BLUE, WHITE };
  enum class WING_COLOR : int { DEFAULT, WHITE_PINK, WHITE_RED };
  enum class SMOKE_PARTICLES : int { STRONG_FLAP };
  enum class FOOT_ANIM : int { NEUTRAL, CLUTCH, GRAB_RELEASE, EXPANDED };
  enum class BULLET_DIR : int { LEFT, RIGHT, UP, DOWN, LEFT_N_RIGHT, UP_N_DOWN, ALL_DIRECTIONS };

  // ---- the rig (bound at creation from the template's nodes) ----
  eng::Transform* major_body_transform = nullptr;
  eng::Transform* minor_body_transform = nullptr;
  eng::Transform* feathers_transform = nullptr;
  eng::Transform* jewel_transform = nullptr;
  eng::Transform* jewel_halo_transform = nullptr;
  eng::Transform* beam_mills_transform = nullptr;
  eng::Transform* neck_transform = nullptr;
  eng::Transform* head_transform = nullptr;
  eng::Transform* mouth_barrel_transform = nullptr;
  eng::Transform* foot_front_tranform = nullptr;
  eng::Transform* foot_back_transform = nullptr;
  eng::Transform* tail_transform = nullptr;
  eng::Transform* circle_effect_transform = nullptr;
  eng::Transform* circle_effect_transform2 = nullptr;
  eng::Transform* circle_effect_transform3 = nullptr;
  eng::SpriteRenderer *_sprite_body = nullptr, *_sprite_jewel = nullptr, *_sprite_jewel_halo = nullptr,
                      *_sprite_head = nullptr, *_sprite_feathers = nullptr, *_sprite_foot_front = nullptr,
                      *_sprite_foot_back = nullptr;
  eng::SpriteRenderer *_sprite_grav_circle = nullptr, *_sprite_grav_circle2 = nullptr,
                      *_sprite_grav_circle3 = nullptr, *_sprite_circle_mouth = nullptr;
  std::array<eng::SpriteRenderer*, 4> _sprite_beam_mill{};
  std::array<eng::Animator*, 4> _anim_beam_mill{};
  Hitbox *_beam_mill1_hitbox = nullptr, *_beam_mill2_hitbox = nullptr;
  eng::Animator *_animator_body = nullptr, *_animator_jewel = nullptr, *_animator_feathers = nullptr,
                *_animator_head = nullptr, *_foot_front = nullptr, *_foot_back = nullptr;
  eng::SpriteRenderer *_sprite_haze1 = nullptr, *_sprite_haze2 = nullptr;
  eng::Transform* _transform_haze3 = nullptr;
  eng::SpriteRenderer* _sprite_beam_halo = nullptr;

  // ---- what the set-up received ----
  int set_up_count = 0;
  bool face_right = false;
  std::string instruction;  // not used
  std::string _master_defeated_GIS;  // only stored: the defeat runs the room's script pack 9

  // ---- the arena: platform table (five configurations of twelve) and the four travel lists ----
  std::array<eng::Vec3, kPlatformSlots> platform_data{};
  int platform_index = 0;  // the next free platform slot
  std::array<std::vector<eng::Vec3>, kTravelLists> travel_data;
  int _curr_travel_list = 0;  // index into travel_data
  int _curr_travel_index = 0;
  int _CURR_STAGE_CONFIG = 0;

  // ---- the fight ----
  STATE _state = STATE::PREBATTLE_WAIT;  // the last state entered (tests, debug view)
  int _hp = 3500, _max_hp = 3500;
  int _state_phase = 0;
  int _particle_count = 0;
  float _travel_spd = 0;
  eng::Transform* _gales_transform = nullptr;
  bool _beam_33_ON = false;
  static constexpr std::array<STATE, 7> _ATTACK_ORDER_LIST{
      STATE::ATK_DIVE_DROP,    STATE::ATK_BREAD_N_BUTTER, STATE::ATK_BEAM_MILL_100, STATE::ATK_GRAVITY_WELL,
      STATE::ATK_BEAM_MILL_33, STATE::ATK_BREAD_N_BUTTER, STATE::ATK_BULLET_WINGS};
  int _ATK_ORDER_INDEX = 0;
  float _BULLET_WING_SPD = 8;
  int _bullet_spawn_vert_dist = 0, _bullet_spawn_hort_dist = 0;
  eng::Vec3 _bullet_spawn_point_TL{}, _bullet_spawn_point_BL{}, _bullet_spawn_point_TR{}, _bullet_spawn_point_BR{};
  eng::Vec3 _haze3_position_end{47.5f, 86, 0}, _haze3_position_start{47.5f, 76, 0};
  int _bullet_wings_difficulty_level = -1;
  int _bullet_dir_counter = 0;
  bool _bullets_all_go_right = false;
  bool _USE_NEST = false;
  std::vector<int> _bombard_randomize_array;
  int _PREV_BEAM_MILL_STAGE = -100;
  float _beam_mill_timer = 0;
  eng::Vec3 _destination{};
  int _CURR_MAX_BREAD_ATKS = 16, _bread_attacks_left = 0, _CURR_MAX_AMMO = 0, _leftover_ammo = 0;
  std::vector<int> _ammo_type_list;
  int _curr_beak_proj_type = 0;
  int _num_V_shots = 0;
  float _V_shot_start_angle = 0;
  eng::Vec2 _V_start_pos{};
  int _shields_to_summon = 0;
  float _ball_fx_anim_timer = 0;
  float __tween_wing_color_count = 0, __feathers_spd = 2;
  eng::Color __color1{1, 1, 1, 0.5f}, __color2{0, 1, 1, 0.5f};
  int _prev_jewel_anim_ID = 0;
  eng::Color _jewel_shine_color1{}, _jewel_shine_color2{};
  float _minor_anim_timer = 0;
  bool _animate_minor_movements = false;
  float _pain_screech_timer = 0;
  bool _hurtable = false;  // what the last Hurtbox::Activate allowed (tests, debug view)
  bool _bar_shown = false;  // whether the boss bar exists

  PhalanxLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "PhalanxLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  void OnDestroy() override;
  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeated_GIS);

  // ---- IPhalanxData ----
  void FeedPlatformData(eng::Vec3 position) override {
    if (platform_index >= kPlatformSlots)
      throw std::out_of_range("The phalanx's platform table holds 60 points; the room gives a 61st 'P_PLAT'");
    platform_data[platform_index++] = position;
  }
  void FeedTravelData(eng::Vec3 position, int travel_set) override {
    travel_data[travel_set >= 0 && travel_set < 3 ? travel_set : 3].push_back(position);
  }

  // ---- IPhalanxBoss ----
  // Live objects of the small foes' pool that are shield drones, or that are not (0 without the pool).
  int NumVarmints(bool for_shield_drones) override;
  eng::Transform* MouthBarrelTransform() override { return mouth_barrel_transform; }

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override { (void)event_id; }

  // ---- state and arena (phalanx_logic.cpp) ----
  void _StateGoTo(STATE new_state);
  void _ChooseNextAttack();
  eng::Vec3 _GetNextTravelLocation();
  void _GoToNextStageConfig();
  void _MovePlatformsToNewConfig(int new_stage_config, bool force_open);
  void _ALT_MoveTowards(eng::Vec3 destination);
  void _DesummonGrunts(bool desummon_shield_too);
  void _DefeatCleanUpBeamMill();
  void _DefeatCleanUpBeamMillTween(float time_in_tween);
  void _DefeatCleanUpGravityWellTween(float time_in_tween);
  void _FacePlayer();
  void _SetHurtable(bool allow);
  void _ShowBar();
  bool _Arrived(float within) const;

  // ---- animation (phalanx_rig.cpp) ----
  void _AnimateMajorBird(MAJOR_ANIM major_anim);
  void _AnimateSkull(SKULL_ANIM skull_anim);
  void _AnimateJewel(JEWEL_ANIM jewel_anim);
  void _GlowJewelTween(float time_in_tween);
  void _SetWingColors(WING_COLOR wing_color);
  void _WingSmokeParticles(SMOKE_PARTICLES particles_type, bool create_wind_hitbox);
  void _HandleWingAnimations();
  void __AnimateMinorMovements();
  void _AnimateFeet(FOOT_ANIM foot_anim);

  // ---- dives, bullet wings, beam mill, gravity well, defeat (phalanx_moves.cpp) ----
  void _ExecutePhalanxDiveAnim();
  void __PhalanxDiveAnimFollowup1();
  void __PhalanxDiveAnimFollowup2();
  void __PhalanxDiveAnimFollowup3();
  void __PhalanxDiveAnimFollowup4();
  void _DropShrapnelBomb(float x_pos);
  void _DropNest();
  void _SetBulletWingsDifficultyLevel();
  void _ShootFireFeather(int difficult_level);
  bool _MoveTowards2(float scale, bool face_player);
  void _ActiveBeamFx();
  void _BeamsScorchGroundFx();
  void _ShakeBeamMill();
  void _GravParticles(eng::Vec3 effect_position, bool grav_inwards, float spawn_radius, float travel_distance,
                      bool white_dot);
  void _CreateBrokeWingParticle(eng::Vec3 position);
  void _EmitDeathSmoke();
  void _DefeatFallAnim();

  // ---- bread and butter (phalanx_weapons.cpp) ----
  void _UpdateSpeedAndDirection(float max_spd, bool face_the_player, float scale);
  void _BeakCannonFire();
  void _ShootHomingBullet(float angle_offset);
  void _ShootHomingBulletAlt(float angle_offset);
  void _ShootClusterBombs(float angle_offset);
  void _ShootVBullet(float shot_angle);
  void _ShootVFollowup();
  void _SummonShieldDrone();
  void _DepleteAmmo(bool recursed_call);
  void _ReplenishBreadNButterAmmo();
  static void _AddToList(std::vector<int>& list, std::initializer_list<int> numbers);
  static void _RandomizeList(std::vector<int>& list);
  void _UpdateJewel4Ammo();

  // ---- routines ----
  void _STATE_BootingUp();
  void _STATE_PrebattleWait() {}
  void _STATE_Defeat();
  void _STATE_AttackBreadButter();
  void _STATE_AttackNestDrop();
  void _STATE_AttackBombardment();
  void _STATE_AttackBeamMill();
  void _STATE_AttackGravityWell();
  void _STATE_AttackBulletWings();

  // ---- small effects ----
  void _Snd(const std::string& name, float volume, float pitch, float delay = 0) const;
  static void _GlobalSnd(const std::string& name);
  static void _CameraRoll(float duration, float degrees, int iterations, bool clockwise);
  static void _Haze(const std::string& color, float alpha, float transition, float hold);
  static void _SetColor(eng::SpriteRenderer* s, eng::Color c);
  static eng::Color _ColorOf(eng::SpriteRenderer* s);
  static eng::SpriteRenderer* _SpriteOf(eng::Transform* t);
  static eng::SpriteRenderer* _NamedSprite(const std::string& name);
  void _Shake(eng::Transform* t, float duration, float intensity) const;
  void _WobbleNode(eng::Transform* t, eng::Vec3 base, float duration, float stretch, int iterations,
                   int xy_x_y) const;
  void _LingeringRed() const;
  bool _FacingLeft() const;

 private:
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& message) override;
};

namespace eng {
class Engine;
}
// Registers the bare template "EnemyPhalanx": the root (the boss, its hurtbox) and the rig its
// set-up binds by node name (phalanx_rig.cpp).
void RegisterPhalanxTemplate(eng::Engine& e);
