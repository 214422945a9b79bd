#pragma once
// One pooled projectile: the player's sling rocks, bolts, javelins and kobold-gun shots; the shots,
// spit, nets, thrown objects and falling rocks of foes, bosses, traps and scripts; the shrapnel of
// explosions. A shot is one chain of calls on a projectile the spawn hub hands out:
//   QM2::item_gen->SummonProjectile(at)->SetProjectileType(kind, nullptr)->SetMovement(...)
//       ->OuterMod_ImmuneTag("...");   // modifiers, optional, always after SetProjectileType
// The kind (one row of the kind table) gives tag, collider, body, graphic, attack record (DB::AT_map),
// team, life, bounces, hitbox delay, light, trail or boss routine; the movement gives the motion,
// the velocity (|x| + |y| measure, signed: facing never flips it), facing, gravity, spin and the
// knock-back angle. The hitbox sits on the same object with the PROJECTILE clean-up and lives 0.1 s
// longer than the shot, so its timer only catches a projectile that nothing ended.
//
// Every fixed step: life countdown, ground check (three steps with the centre inside ground end
// it), end of life, motion, trail or boss routine, spin. Hit results arrive through
// InformAttackResult and go, by kind, to one reaction.
//
// Files: projectile_logic.cpp (kinds, set-up chain, flight, trails, end of life),
// projectile_reactions.cpp (hit reactions, bounces, javelin platforms, water),
// projectile_boss.cpp (the bird-machine boss's steering, feathers, cluster bomb and nest).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/attack_records.h"
#include "core/direction.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "physics_combat/hitbox.h"

namespace eng {
class Rigidbody2D;
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
class Animator;
}  // namespace eng

class ProjectileLogic : public eng::Component, public IOwnHitbox {
 public:
  enum class PROJECTILE_TYPE : int {
    NONE,
    BLUE_LASER_BEAM,
    VOLT_BALL,
    RED_LASER_BEAM,
    Q1_SLING_ROCK_0,
    Q1_SLING_ROCK,
    Q1_SLING_ROCK_2,
    Q1_JAVELIN,
    Q1_JAVELIN_CHARGED,
    Q1_SHADOW_JAVELIN,
    Q1_WHELP_ROCK,
    Q1_ARBOAR_ROCK,
    Q1_BOAR_ROCK,
    Q1_TROLL_ROCK,
    Q1_BLOW_DART,
    Q1_CACTI_DART,
    Q1_MUTANT_DART,
    Q1_VIZU_ARROW,
    Q1_VIZU_ARROW_2,
    Q1_SHADOW_ARROW,
    Q1_KNIGHT_ARROW,
    Q1_KNIGHT_JAVELIN,
    Q1_PLATE_ARROW,
    Q1_HARPY_FEATHER,
    Q1_HARPY_ROCK,
    Q1_HARPY_WOOD,
    Q1_HARPY_BOMB,
    Q1_SHRAPNEL,
    Q1_BIT_BOT_BULLET,
    Q1_JAV_PARTICLE,
    Q1_TURRET_BULLET,
    Q1_SLIME_BOSS_SPIT_1,
    Q1_SLIME_BOSS_SPIT_2,
    Q1_ACID_SPIT,
    Q1_ACID_SPIT_V2,
    Q1_LAVA_ROCK,
    Q1_CHANDELIER,
    Q1_FIRE_SPIT,
    Q1_DURI_FRUIT_BULLET,
    Q1_NINJA_STAR,
    Q1_BOSS_STAR,
    Q1_FELL_ROCK,
    Q1_FELL_ROCK_2,
    Q1_FELL_ROCK_3,
    Q1_FELL_ROCK_4,
    Q1_BOSS_TOAD_BOULDER,
    Q1_BOSS_TOAD_ROCK,
    Q1_DUG_ROCK,
    Q1_PERRO_POO,
    Q1_TROLL_NET,
    Q1_QUEEN_WEB,
    Q1_QUEEN_WEB_2,
    Q1_ARBOAR_SPORE,
    Q1_ARBOAR_SPLINT,
    Q1_BORG_FIRE,
    Q1_SHADOW_ROCK,
    Q1_KOBOLD_BULLET,
    Q1_KOBOLD_BULLET_END,
    Q1_SCRAPPER_BULLET,
    Q1_SCRAPPER_BULLET_V2,
    Q1_MOTHER_BULLET,
    Q1_VARIDI_BULLET,
    Q1_KOBOLD_MISSILE,
    Q1_KOBOLD_MISSILE2,
    Q1_MOTHER_MISSILE,
    Q1_VIZU_BULLET,
    Q1_VIZU_MISSILE,
    Q1_PLATE_LASER,
    Q1_WRECKER_LASER,
    Q1_STELLANITE_BEAM,
    PHALANX_BOMBARD,
    PHALANX_SHRAPNEL,
    PHALANX_NEST,
    PHALANX_FEATHER_CCW,
    PHALANX_FEATHER_CW,
    PHALANX_HOMING,
    PHALANX_V_SHOT,
    PHALANX_CLUSTER,
    PHALANX_CLUSTER_SHARD,
    PHALANX_HOMING_ALT
  };
  static constexpr std::array<std::string_view, 80> PROJECTILE_TYPE_names{"NONE",
                                                                          "BLUE_LASER_BEAM",
                                                                          "VOLT_BALL",
                                                                          "RED_LASER_BEAM",
                                                                          "Q1_SLING_ROCK_0",
                                                                          "Q1_SLING_ROCK",
                                                                          "Q1_SLING_ROCK_2",
                                                                          "Q1_JAVELIN",
                                                                          "Q1_JAVELIN_CHARGED",
                                                                          "Q1_SHADOW_JAVELIN",
                                                                          "Q1_WHELP_ROCK",
                                                                          "Q1_ARBOAR_ROCK",
                                                                          "Q1_BOAR_ROCK",
                                                                          "Q1_TROLL_ROCK",
                                                                          "Q1_BLOW_DART",
                                                                          "Q1_CACTI_DART",
                                                                          "Q1_MUTANT_DART",
                                                                          "Q1_VIZU_ARROW",
                                                                          "Q1_VIZU_ARROW_2",
                                                                          "Q1_SHADOW_ARROW",
                                                                          "Q1_KNIGHT_ARROW",
                                                                          "Q1_KNIGHT_JAVELIN",
                                                                          "Q1_PLATE_ARROW",
                                                                          "Q1_HARPY_FEATHER",
                                                                          "Q1_HARPY_ROCK",
                                                                          "Q1_HARPY_WOOD",
                                                                          "Q1_HARPY_BOMB",
                                                                          "Q1_SHRAPNEL",
                                                                          "Q1_BIT_BOT_BULLET",
                                                                          "Q1_JAV_PARTICLE",
                                                                          "Q1_TURRET_BULLET",
                                                                          "Q1_SLIME_BOSS_SPIT_1",
                                                                          "Q1_SLIME_BOSS_SPIT_2",
                                                                          "Q1_ACID_SPIT",
                                                                          "Q1_ACID_SPIT_V2",
                                                                          "Q1_LAVA_ROCK",
                                                                          "Q1_CHANDELIER",
                                                                          "Q1_FIRE_SPIT",
                                                                          "Q1_DURI_FRUIT_BULLET",
                                                                          "Q1_NINJA_STAR",
                                                                          "Q1_BOSS_STAR",
                                                                          "Q1_FELL_ROCK",
                                                                          "Q1_FELL_ROCK_2",
                                                                          "Q1_FELL_ROCK_3",
                                                                          "Q1_FELL_ROCK_4",
                                                                          "Q1_BOSS_TOAD_BOULDER",
                                                                          "Q1_BOSS_TOAD_ROCK",
                                                                          "Q1_DUG_ROCK",
                                                                          "Q1_PERRO_POO",
                                                                          "Q1_TROLL_NET",
                                                                          "Q1_QUEEN_WEB",
                                                                          "Q1_QUEEN_WEB_2",
                                                                          "Q1_ARBOAR_SPORE",
                                                                          "Q1_ARBOAR_SPLINT",
                                                                          "Q1_BORG_FIRE",
                                                                          "Q1_SHADOW_ROCK",
                                                                          "Q1_KOBOLD_BULLET",
                                                                          "Q1_KOBOLD_BULLET_END",
                                                                          "Q1_SCRAPPER_BULLET",
                                                                          "Q1_SCRAPPER_BULLET_V2",
                                                                          "Q1_MOTHER_BULLET",
                                                                          "Q1_VARIDI_BULLET",
                                                                          "Q1_KOBOLD_MISSILE",
                                                                          "Q1_KOBOLD_MISSILE2",
                                                                          "Q1_MOTHER_MISSILE",
                                                                          "Q1_VIZU_BULLET",
                                                                          "Q1_VIZU_MISSILE",
                                                                          "Q1_PLATE_LASER",
                                                                          "Q1_WRECKER_LASER",
                                                                          "Q1_STELLANITE_BEAM",
                                                                          "PHALANX_BOMBARD",
                                                                          "PHALANX_SHRAPNEL",
                                                                          "PHALANX_NEST",
                                                                          "PHALANX_FEATHER_CCW",
                                                                          "PHALANX_FEATHER_CW",
                                                                          "PHALANX_HOMING",
                                                                          "PHALANX_V_SHOT",
                                                                          "PHALANX_CLUSTER",
                                                                          "PHALANX_CLUSTER_SHARD",
                                                                          "PHALANX_HOMING_ALT"};
  enum class PROJECTILE_MOVE : int { STRAIGHT = 0, GRAVITY_THROWN = 1, STRAIGHT_BUILDUP = 2 };
  static constexpr std::array<std::string_view, 3> PROJECTILE_MOVE_names{"STRAIGHT", "GRAVITY_THROWN",
                                                                         "STRAIGHT_BUILDUP"};
  enum class PROJ_OUTER_MSG : int { Q1_JAV_EXPLODE = 0 };
  using StepFn = void (ProjectileLogic::*)();

  // One row of the kind table (projectile_logic.cpp), applied by SetProjectileType in this order:
  // tag, collider, body; graphic and record (the javelins: record, then graphic); light, tween,
  // stored colour, direction, routine and extra field values; last the graphic again.
  struct Kind {
    enum class Shape { KEEP, CIRCLE, BOX };
    // A still picture (index into SpriteLib::projectile_sprites), an animation number, or nothing.
    enum class Picture { KEEP, SPRITE, ANIM };
    // What the kind does to its sprite besides the picture.
    enum class SpriteFx { NONE, ROTATE_WOBBLE, SCALE_WOBBLE, SPIT_GROWTH, TILT_45 };
    bool tag_ignore = false;
    Shape shape = Shape::KEEP;
    eng::Vec2 size{};  // box size; a circle's radius in x
    eng::Vec2 offset{};
    Picture picture = Picture::KEEP;
    int graphic = 0;                     // sprite index or animation number
    int first_graphic = -1;              // -1, or an animation shown (and replaced) before `graphic`
    const char* color = nullptr;         // sprite tint (six-digit hex), null for white
    const char* render_order = nullptr;  // "layer,order", null for the game-objects layer at 56
    bool lit = false;                    // adaptive-light material instead of the always-bright one
    const char* attack_key = "none";
    Hitbox_TEAM_ORIENTATION team = Hitbox_TEAM_ORIENTATION::ENEMY;
    float life = 0.f, life_random = 0.f;  // seconds: life + life_random × random, drawn at set-up
    int bounces = 0;
    float delay = 0.f;            // seconds before the hitbox's collider switches on
    const char* light = nullptr;  // bulb light colour (six-digit hex), or null
    SpriteFx sprite_fx = SpriteFx::NONE;
    float fx_time = 0.f, fx_amount = 0.f;  // seconds; degrees (rotation) or added scale
    int fx_swings = 0;
    StepFn trail = nullptr;                          // GraphicEffectFn, or null
    const char* fx_color = nullptr;                  // stored trail colour, null to leave it
    std::optional<DIRECTION> fx_dir = std::nullopt;  // stored trail direction, none to leave it
    int state_phase = -1;                            // -1, or the phase the kind starts in (over the bounces)
    float alt_top_spd = -1.f;                        // < 0: left as it was
    int misc_graphic_counter = -1;                   // -1: left as it was
    bool record_first = false;                       // the javelins: record and team before the graphic
    bool touch_body = true;                          // makes the body kinematic (all but NONE and VOLT_BALL)
    float body_gravity_scale = -1.f;                 // < 0: left as it was
    std::optional<PROJECTILE_TYPE> stored_as = std::nullopt;  // the kind the reactions see afterwards
  };
  // The row of a kind; values outside 0..79 throw "SetProjectileType doesn't recognize requested
  // enum PROJECTILE_TYPE".
  static const Kind& KindOf(PROJECTILE_TYPE type);

  // ---- fields, in order ----
  PROJECTILE_TYPE projectile_type = PROJECTILE_TYPE::NONE;  // the kind the reactions see
  StepFn MovementFn = &ProjectileLogic::_MoveFn_Straight;   // motion, every fixed step
  StepFn GraphicEffectFn = nullptr;                         // trail or boss routine after the motion
  eng::SpriteRenderer* _sprite = nullptr;                   // first sprite renderer among the children
  eng::Transform* _sprite_transform = nullptr;              // spun, scaled, tilted on its own
  eng::Animator* _anim = nullptr;                           // first animator; integer "anim"
  Hitbox* _hitbox = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  eng::BoxCollider2D* _bc = nullptr;     // kinds with a box
  eng::CircleCollider2D* _cc = nullptr;  // the others
  eng::Light2D* proj_light = nullptr;    // lent by the light service, parented to the projectile
  bool _cleaned_up = false;              // ended; hit results are ignored until the next set-up
  float _rotate_each_frame = 0.f;        // degrees added to the sprite's z rotation per fixed step
  float _life_duration = 0.f;            // seconds left
  eng::Vec2 _velocity{};                 // units per second
  eng::Vec2 _goal_velocity{};            // goal of the build-up motion
  // Parabolic motion: units per second² added to the vertical velocity; build-up motion: the
  // speed factor per step.
  float _gravity = 0.f;
  eng::Vec3 _previous_position{};  // position at the end of the last fixed step
  int _misc_graphic_counter = 0;   // fixed steps of the trails and the boss routines' timers
  int _frames_clipping_thru_ground = 0;
  int _state_phase = 99;             // bounces left; the boss routines' phase number
  float _alt_top_spd = 0.f;          // current homing speed of the cluster bomb
  std::string _fx_color = "ffffff";  // trail colour, six-digit hex
  DIRECTION _fx_dir = DIRECTION::NONE;
  int _debug_anim_id = 0;  // graphic set last: animation number or sprite index

  // ---- shared by all projectiles ----
  // Status PROJ_END, nothing hit: what the reactions get when a life runs out.
  static inline Hurtbox_AttackResult _lifetime_expired_result{};
  static inline float _prev_javelin_repelled_time = 0.f;  // game time of the last javelin repel
  static inline float _TIME_PREV_G_BULLET_HIT = 0.f;      // game time of the last kobold-gun hit
  static inline int _G_BULLET_SUCC_HIT = 0;               // current kobold-gun streak

  // ---- creation ----
  // Caches transform, body, colliders, hitbox, the first child sprite, its transform and the first
  // child animator; motion straight; the hitbox's clean-up PROJECTILE; rebuilds the expiry result.
  void Awake() override;

  // ---- set-up chain ----
  // Resets the pooled projectile and configures the kind with the owner (may be null: the hitbox
  // then only relies on the team). A kind above 79 ends the projectile, then throws
  // "SetProjectileType doesn't recognize requested enum PROJECTILE_TYPE"; a kind whose attack key
  // the table lacks throws the table's missing-key error. Velocity, goal, gravity, spin, motion,
  // trail counter, homing speed and (for kinds without a trail) trail colour and direction stay
  // from the previous use: SetMovement must follow.
  ProjectileLogic* SetProjectileType(PROJECTILE_TYPE p_type, eng::Transform* proj_logic_owner);
  // Team, a copy of the record, the life (seconds) and the bounces; the hitbox is armed for the
  // life + 0.1 s after the delay (seconds).
  ProjectileLogic* SetAttackerAttrs(Hitbox_TEAM_ORIENTATION team_orientation,
                                    const Hitbox_AttackStat& attack_stat, float duration_of_projectile,
                                    int allowed_num_bounces, float initial_delay);
  // Knock-back angle and variance (degrees), gravity, facing (mirrors the picture and the collider
  // offset, not the velocity), spin (degrees per step), motion, velocity and the body's z angle.
  // Another movement ends the projectile, then throws "Unsupported PROJECTILE_MOVEMENT requested!
  // Make sure you're using the right projectile SetMovement function!".
  ProjectileLogic* SetMovement(PROJECTILE_MOVE movement_type, eng::Vec2 velocity, float knock_angle,
                               float proj_euler_angle, float gravity, bool face_right,
                               float rotate_each_frame, float knock_angle_variance);

  // ---- modifiers (after SetProjectileType, which would overwrite them) ----
  ProjectileLogic* OuterMod_TeamOrientation(Hitbox_TEAM_ORIENTATION new_team_orientation);
  ProjectileLogic* OuterMod_ImmuneTag(const std::string& new_immune_tag);
  // Effect slot 1 when mod_slot_1, else slot 2.
  ProjectileLogic* OuterMod_AttackEffect(Hitbox_ATK_EFFECT new_atk_effect, bool mod_slot_1);
  // The sprite's z rotation in degrees (body and velocity stay).
  ProjectileLogic* OuterMod_SpriteAngle(float angle);

  // ---- pictures and light ----
  // Borrows a bulb light (range, intensity) from the light service, parented at (0, 0, z_val).
  ProjectileLogic* GetLight(eng::Color color, float range, float intensity, float z_val,
                            eng::LightType light_type);
  // Hands a held light back to its pool; proj_light becomes null.
  void _CleanLight();
  void _UseSquareCollider(bool use_square);
  // Tint (hex or none: white), the animation number or sprite index, the render order ("layer,order"
  // or none: game objects at 56) and the material (always bright or adaptive light).
  void _SetGraphic(bool is_animated, int anim_sprite_id, const std::optional<std::string>& string_color,
                   const std::optional<std::string>& sprite_render_order, bool use_all_bright);
  // Shows _debug_anim_id again (as animation while the animator is on, else as sprite).
  void _SetGraphicAgain();

  // ---- messages ----
  // Q1_JAV_EXPLODE: a charged javelin explodes one unit ahead and ends; a plain one ends as at the
  // end of its life; other kinds ignore it.
  void SendOuterMessage(PROJ_OUTER_MSG projectile_outer_msg);
  // Hands the light back, marks the projectile ended and recycles it (nothing when already pooled);
  // what this life started on the sprite ends with it (_EndLifeEffects).
  void _CleanUp();
  // Ends the sprite's growth tween (bound to the projectile) and the juice wobbles on the sprite,
  // at the end of a life and again at the next set-up (a room load recycles without _CleanUp).
  void _EndLifeEffects();

  // ---- flight (projectile_logic.cpp) ----
  // Life, ground check, end of life, motion, trail or routine, spin, previous position.
  void FixedUpdate() override;
  void _MoveFn_Straight();
  void _MoveFn_Parabolic();
  void _MoveFn_StraightBuildup();
  // Straight, with the x part of the step shortened to a ground or hurtbox hit ahead.
  void _MoveFn_StraightScan();
  // Trails: each emits on its counts of _misc_graphic_counter, then restarts the count.
  void _GraphicEffect_Smoke();
  void _GraphicEffect_AirSplitter();
  void _GraphicEffect_AirSplitter2(bool use_smoke);
  void _GraphicEffect_Sparks();
  void _GraphicEffect_Sparks2();
  void _GraphicEffect_Dot();
  // The end-of-life reaction of the stored kind.
  void _ProjLifeTimeExpired();
  // Hands the projectile a PROJ_END result with nothing hit.
  void _ForceProjectileToEnd();
  // Advances at once: a straight motion moves by velocity × n fixed steps (n = float_num_updates
  // when use_float_value); another motion runs num_updates times (nothing for 0 or less).
  void SimulateForward(int num_updates, bool use_float_value, float float_num_updates);
  // The homing step shared by the boss routines: turns the velocity 5 % toward the player and
  // rescales it to |x| + |y| = speed. Returns the angle to the player (degrees); without a player
  // the velocity is only rescaled and the angle is that of the velocity.
  float _SteerTowardVizu(float speed);

  // ---- hit reactions (projectile_reactions.cpp) ----
  // IOwnHitbox: every hit result of the projectile's hitbox, and the results it hands itself.
  // Ignored once ended; a kind without a reaction throws "Unimplemented RXN function for projectile!".
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // Water contact: splash by the collider's bounds, scared fish, end.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // One bounce off the result's layer (|x| + |y| kept); no bounce left: a PROJ_END result.
  void _ReflectProjectile(Hurtbox_AttackResult attack_result);
  // A 1.5-unit ray along the velocity on ground and hurtboxes, seeing through effects-only hurtboxes.
  eng::RaycastHit2D _SpecialJavelinScan(eng::Vec2 javelin_scan_start);
  // Sparks, sounds and a falling javelin (at most once per 0.1 s), then the end.
  void _JavelinRepelledRxn(eng::Vec2 collision_pt);
  // A pooled hitbox over the projectile's box for 0.1 s with its record and the team.
  void _LeaveBorrowedHitbox(Hitbox_TEAM_ORIENTATION team);
  void _HandleBlueLaserRxn(Hurtbox_AttackResult attack_result);
  void _HandleVoltBallRxn(Hurtbox_AttackResult attack_result, bool is_red_laser);
  void _HandleSlingRockRxn(Hurtbox_AttackResult attack_result);
  void _HandleJavelinRxn(Hurtbox_AttackResult attack_result);
  void _HandleShadowJavelinRxn(Hurtbox_AttackResult attack_result);
  void _HandleEnemyRockRxn(Hurtbox_AttackResult attack_result);
  void _HandleDartRxn(Hurtbox_AttackResult attack_result);
  void _HandleVizuArrowRxn(Hurtbox_AttackResult attack_result);
  void _HandleKnightJavelinRxn(Hurtbox_AttackResult attack_result);
  // drop_kind: 0 wood, 1 rock, 2 bomb.
  void _HandleHarpyDropRxn(Hurtbox_AttackResult attack_result, int drop_kind);
  void _HandleShrapnelRxn(Hurtbox_AttackResult attack_result, bool from_mole_mine);
  void _HandleBitBotBulletRxn(Hurtbox_AttackResult attack_result, bool is_vizus);
  void _HandleSlimeBossSpitRxn(Hurtbox_AttackResult attack_result, bool is_poison);
  void _HandleAcidSpitRxn(Hurtbox_AttackResult attack_result);
  void _HandleLavaRockRxn(Hurtbox_AttackResult attack_result);
  void _HandleChandelierRxn(Hurtbox_AttackResult attack_result);
  void _HandleFireSpitRxn(Hurtbox_AttackResult attack_result);
  void _HandleDuriFruitRxn(Hurtbox_AttackResult attack_result);
  void _HandleNinjaStarRxn(Hurtbox_AttackResult attack_result);
  // cloud_color: the cloud's tint, or none.
  void _HandleFellRockRxn(Hurtbox_AttackResult attack_result, std::optional<std::string> cloud_color);
  void _HandleDugRockRxn(Hurtbox_AttackResult attack_result);
  void _HandleToadRockRxn(Hurtbox_AttackResult attack_result, bool is_boulder);
  void _HandlePerroPooRxn(Hurtbox_AttackResult attack_result);
  void _HandleNetRxn(Hurtbox_AttackResult attack_result);
  void _HandleSporeRxn(Hurtbox_AttackResult attack_result, bool is_spore);
  void _HandleBorgFireRxn(Hurtbox_AttackResult attack_result);
  void _HandleKoboldBulletRxn(Hurtbox_AttackResult attack_result);
  void _HandleQ1VizuBullet(Hurtbox_AttackResult attack_result);
  void _HandleMissileRxn(Hurtbox_AttackResult attack_result, bool is_vizus);
  void _HandleMotherMissileRxn(Hurtbox_AttackResult attack_result);
  void _HandlePhalanxBombardRxn(Hurtbox_AttackResult attack_result);
  void _HandlePhalanxHomingRxn(Hurtbox_AttackResult attack_result, bool is_alt);

  // ---- boss routines (projectile_boss.cpp) ----
  void _ExtraStateFn_PhalanxHoming();
  void _ExtraStateFn_PhalanxHoming2();
  void _ExtraStateFn_PhalanxFeather_CCW();
  void _ExtraStateFn_PhalanxFeather_CW();
  void _ExtraStateFn_PhalanxFeather_Exit();
  void _ExtraStateFn_PhalanxCluster();
  // Orbits the boss's mouth barrel; no kind installs it.
  void _ExtraStateFn_PhalanxShield();
  void _HandlePhalanxFeather(Hurtbox_AttackResult attack_result);
  // Eight shards, the cluster explosion, the end.
  void _HandlePhalanxCluster(Hurtbox_AttackResult attack_result);
  void _HandleQ1PhalanxNest(Hurtbox_AttackResult attack_result);
};
