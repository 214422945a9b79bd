#pragma once
// One pooled projectile: the player's shots, the shots, spit and falling rocks of foes and traps, the
// shrapnel of explosions. A shot is one chain of calls on a projectile the spawn hub hands out:
//   QM2::item_gen->SummonProjectile(at)->SetProjectileType(kind, nullptr)->SetMovement(...);
// The kind gives the collider, the attack record (from DB::AT_map), the team, the life and the
// hitbox delay; the movement gives the motion. The projectile's hitbox sits on the same object with
// the PROJECTILE clean-up, so when its active time runs out the whole projectile goes back to its
// pool. Here: the set-up chain, the three motions and the end of life; pictures, trails, lights and
// the per-kind hit reactions come with the projectiles' own behaviour.
#include <array>
#include <string_view>

#include "core/attack_records.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/hitbox.h"

namespace eng {
class Rigidbody2D;
class BoxCollider2D;
class CircleCollider2D;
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
  using StepFn = void (ProjectileLogic::*)();

  // One kind: tag "ignore", collider (KEEP leaves the collider as it is), attack key, team, life
  // (base + extra × random, seconds), bounces and hitbox delay (seconds).
  struct Kind {
    enum class Shape { KEEP, CIRCLE, BOX };
    bool tag_ignore;
    Shape shape;
    eng::Vec2 size;  // box size; a circle's radius in x
    eng::Vec2 offset;
    const char* attack_key;
    Hitbox_TEAM_ORIENTATION team;
    float life, life_random;
    int bounces;
    float delay;
  };
  static const Kind& KindOf(PROJECTILE_TYPE type);

  // ---- fields ----
  PROJECTILE_TYPE projectile_type = PROJECTILE_TYPE::NONE;
  StepFn MovementFn = &ProjectileLogic::_MoveFn_Straight;
  Hitbox* _hitbox = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  eng::BoxCollider2D* _bc = nullptr;
  eng::CircleCollider2D* _cc = nullptr;
  bool _cleaned_up = false;        // ended; hit results are ignored
  float _rotate_each_frame = 0.f;  // degrees per fixed step
  float _life_duration = 0.f;      // seconds left
  eng::Vec2 _velocity{};
  eng::Vec2 _goal_velocity{};
  float _gravity = 0.f;
  int _state_phase = 99;  // bounces left

  // Caches its parts; the hitbox's clean-up becomes PROJECTILE.
  void Awake() override;
  // Counts the life down, then moves.
  void FixedUpdate() override;

  // Resets the pooled projectile and configures the kind with the owner (may be null); a kind above
  // 79 throws "SetProjectileType doesn't recognize requested enum PROJECTILE_TYPE"; a kind whose
  // attack key the table lacks throws the table's missing-key error.
  ProjectileLogic* SetProjectileType(PROJECTILE_TYPE p_type, eng::Transform* proj_logic_owner);
  // Team, a copy of the record, the life, the bounces; the hitbox is active for the life + 0.1 s.
  ProjectileLogic* SetAttackerAttrs(Hitbox_TEAM_ORIENTATION team_orientation,
                                    const Hitbox_AttackStat& attack_stat, float duration_of_projectile,
                                    int allowed_num_bounces, float initial_delay);
  // Another movement throws "Unsupported PROJECTILE_MOVEMENT requested! Make sure you're using the right
  // projectile SetMovement function!".
  ProjectileLogic* SetMovement(PROJECTILE_MOVE movement_type, eng::Vec2 velocity, float knock_angle,
                               float proj_euler_angle, float gravity, bool face_right,
                               float rotate_each_frame, float knock_angle_variance);

  // ---- IOwnHitbox: a projectile told PROJ_END ends ----
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;

  // ---- motions ----
  void _MoveFn_Straight();
  void _MoveFn_Parabolic();
  void _MoveFn_StraightBuildup();

  // Ends the projectile: back to its pool.
  void _CleanUp();
};
