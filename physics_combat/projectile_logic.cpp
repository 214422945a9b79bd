// Projectiles: the kinds as data, the set-up chain, the motions and the end of life.
#include "physics_combat/projectile_logic.h"

#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/item_generator.h"

namespace {

using K = ProjectileLogic::Kind::Shape;
using T = Hitbox_TEAM_ORIENTATION;

// By value of PROJECTILE_TYPE.
// clang-format off
constexpr ProjectileLogic::Kind kKinds[80] = {
    {false, K::KEEP, {0.f, 0.f}, {0.f, 0.f}, "none", T::FRIENDLY, 0.1f, 0.f, 0, 0.f},  // NONE
    {false, K::BOX, {1.f, 0.1875f}, {0.f, 0.f}, "vizu_jolt_bullet", T::FRIENDLY, 4.f, 0.f, 3, 0.f},  // BLUE_LASER_BEAM
    {false, K::CIRCLE, {0.35f, 0.f}, {0.f, 0.f}, "flysentry_volt_ball", T::ENEMY, 3.f, 0.f, 1, 0.f},  // VOLT_BALL
    {false, K::BOX, {1.f, 0.1875f}, {0.f, 0.f}, "keeper_red_laser_beam", T::ENEMY, 3.f, 0.f, 2, 0.f},  // RED_LASER_BEAM
    {true, K::CIRCLE, {0.15f, 0.f}, {0.f, 0.f}, "alex_sling_rock", T::FRIENDLY, 1.5f, 0.f, 0, 0.f},  // Q1_SLING_ROCK_0
    {true, K::CIRCLE, {0.15f, 0.f}, {0.f, 0.f}, "vizu_sling_rock", T::FRIENDLY, 4.f, 0.f, 3, 0.f},  // Q1_SLING_ROCK
    {true, K::CIRCLE, {0.15f, 0.f}, {0.f, 0.f}, "vizu_sling_rock2", T::FRIENDLY, 4.f, 0.f, 3, 0.f},  // Q1_SLING_ROCK_2
    {false, K::BOX, {0.5f, 0.125f}, {0.75f, 0.f}, "q1_javelin_normal", T::FRIENDLY, 3.f, 0.f, 0, 0.f},  // Q1_JAVELIN
    {false, K::BOX, {0.5f, 0.125f}, {0.75f, 0.f}, "q1_javelin_charged", T::FRIENDLY, 3.f, 0.f, 0, 0.f},  // Q1_JAVELIN_CHARGED
    {false, K::BOX, {1.5f, 0.125f}, {0.2f, 0.f}, "q1_shadow_javelin", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_SHADOW_JAVELIN
    {false, K::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, "q1_sand_drake_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},  // Q1_WHELP_ROCK
    {false, K::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, "q1_arboar_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},  // Q1_ARBOAR_ROCK
    {false, K::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, "q1_boar_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},  // Q1_BOAR_ROCK
    {false, K::CIRCLE, {0.25f, 0.f}, {0.f, 0.f}, "q1_troll_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},  // Q1_TROLL_ROCK
    {true, K::BOX, {0.4375f, 0.1875f}, {0.f, 0.f}, "q1_blow_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.05f},  // Q1_BLOW_DART
    {true, K::BOX, {0.4375f, 0.1875f}, {0.f, 0.f}, "q1_cacti_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.025f},  // Q1_CACTI_DART
    {true, K::BOX, {0.4375f, 0.1875f}, {0.f, 0.f}, "q1_mutant_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.025f},  // Q1_MUTANT_DART
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "vizu_arrow", T::FRIENDLY, 1.f, 0.f, 0, 0.f},  // Q1_VIZU_ARROW
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "vizu_arrow2", T::FRIENDLY, 1.f, 0.f, 0, 0.f},  // Q1_VIZU_ARROW_2
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "q1_shadow_arrow", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_SHADOW_ARROW
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "q1_bowknight_arrow", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_KNIGHT_ARROW
    {false, K::BOX, {1.5f, 0.15f}, {0.375f, 0.f}, "q1_spearknight_javelin", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_KNIGHT_JAVELIN
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "q1_plate_arrow", T::NEUTRAL, 3.f, 0.f, 0, 0.f},  // Q1_PLATE_ARROW
    {true, K::BOX, {0.8125f, 0.1875f}, {0.f, 0.f}, "q1_harpy_feather", T::ENEMY, 1.5f, 0.f, 0, 0.f},  // Q1_HARPY_FEATHER
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_harpy_rock", T::ENEMY, 10.f, 0.f, 0, 0.f},  // Q1_HARPY_ROCK
    {false, K::BOX, {1.f, 1.f}, {0.f, 0.f}, "q1_harpy_wood", T::ENEMY, 10.f, 0.f, 0, 0.f},  // Q1_HARPY_WOOD
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_harpy_bomb", T::ENEMY, 10.f, 0.f, 0, 0.f},  // Q1_HARPY_BOMB
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_shrapnel", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_SHRAPNEL
    {true, K::BOX, {0.625f, 0.3125f}, {0.f, 0.f}, "q1_bit_bot_bullet", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_BIT_BOT_BULLET
    {true, K::BOX, {0.625f, 0.3125f}, {0.f, 0.f}, "q1_javelin_particle", T::FRIENDLY, 0.25f, 0.f, 0, 0.f},  // Q1_JAV_PARTICLE
    {true, K::BOX, {0.625f, 0.3125f}, {0.f, 0.f}, "q1_turret_bullet", T::NEUTRAL, 1.5f, 0.f, 0, 0.f},  // Q1_TURRET_BULLET
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_slime_boss_spit1", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_SLIME_BOSS_SPIT_1
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_slime_boss_spit2", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_SLIME_BOSS_SPIT_2
    {false, K::CIRCLE, {0.3f, 0.f}, {0.f, 0.f}, "q1_acid_air", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_ACID_SPIT
    {false, K::CIRCLE, {0.3f, 0.f}, {0.f, 0.f}, "q1_acid_air", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_ACID_SPIT_V2
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_lava_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_LAVA_ROCK
    {false, K::CIRCLE, {0.925f, 0.f}, {0.f, 0.f}, "q1_chandelier", T::FRIENDLY, 2.f, 0.f, 0, 0.f},  // Q1_CHANDELIER
    {false, K::CIRCLE, {0.1875f, 0.f}, {0.f, 0.f}, "q1_firefish_spit", T::ENEMY, 0.75f, 0.5f, 0, 0.f},  // Q1_FIRE_SPIT
    {false, K::CIRCLE, {0.4f, 0.f}, {0.f, 0.f}, "q1_boss_duri_bullet", T::NEUTRAL, 5.f, 0.f, 0, 0.f},  // Q1_DURI_FRUIT_BULLET
    {false, K::CIRCLE, {0.3125f, 0.f}, {0.f, 0.f}, "q1_ninja_star", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_NINJA_STAR
    {false, K::CIRCLE, {0.3125f, 0.f}, {0.f, 0.f}, "q1_boss_drake_star", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_BOSS_STAR
    {true, K::CIRCLE, {0.46875f, 0.f}, {0.f, 0.f}, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_FELL_ROCK
    {true, K::CIRCLE, {0.46875f, 0.f}, {0.f, 0.f}, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_FELL_ROCK_2
    {true, K::CIRCLE, {0.46875f, 0.f}, {0.f, 0.f}, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_FELL_ROCK_3
    {true, K::CIRCLE, {0.46875f, 0.f}, {0.f, 0.f}, "q1_mother_rock", T::ENEMY, 10.f, 0.f, 0, 0.f},  // Q1_FELL_ROCK_4
    {false, K::CIRCLE, {1.f, 0.f}, {0.f, 0.f}, "q1_boss_toad_boulder", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_BOSS_TOAD_BOULDER
    {false, K::CIRCLE, {0.625f, 0.f}, {0.f, 0.f}, "q1_boss_toad_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_BOSS_TOAD_ROCK
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_dug_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},  // Q1_DUG_ROCK
    {false, K::BOX, {0.125f, 0.1875f}, {0.f, 0.f}, "q1_perro_poo", T::ENEMY, 10.f, 0.f, 0, 0.f},  // Q1_PERRO_POO
    {false, K::CIRCLE, {1.5f, 0.f}, {0.f, 0.f}, "q1_troll_rope", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_TROLL_NET
    {false, K::CIRCLE, {0.4f, 0.f}, {0.f, 0.f}, "q1_bug_queen_web", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_QUEEN_WEB
    {false, K::CIRCLE, {0.4f, 0.f}, {0.f, 0.f}, "q1_bug_queen_web", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_QUEEN_WEB_2
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_arboar_fire", T::ENEMY, 6.f, 0.f, 0, 0.f},  // Q1_ARBOAR_SPORE
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_arboar_splint", T::ENEMY, 6.f, 0.f, 0, 0.f},  // Q1_ARBOAR_SPLINT
    {true, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_borg_fire", T::ENEMY, 6.f, 0.f, 3, 0.f},  // Q1_BORG_FIRE
    {true, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_shadow_rock", T::ENEMY, 6.f, 0.f, 3, 0.f},  // Q1_SHADOW_ROCK
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_kobold_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_KOBOLD_BULLET
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_kobold_bullet_end", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_KOBOLD_BULLET_END
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_scrapper_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_SCRAPPER_BULLET
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_scrapper_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_SCRAPPER_BULLET_V2
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_mother_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_MOTHER_BULLET
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_varidi_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_VARIDI_BULLET
    {false, K::BOX, {0.75f, 0.75f}, {0.f, 0.f}, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_KOBOLD_MISSILE
    {false, K::BOX, {0.75f, 0.75f}, {0.f, 0.f}, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_KOBOLD_MISSILE2
    {false, K::BOX, {0.75f, 0.75f}, {0.f, 0.f}, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},  // Q1_MOTHER_MISSILE
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_vizu_bullet", T::FRIENDLY, 0.6f, 0.f, 0, 0.f},  // Q1_VIZU_BULLET
    {false, K::BOX, {0.75f, 0.75f}, {0.f, 0.f}, "q1_vizu_missile", T::FRIENDLY, 1.1f, 0.f, 0, 0.f},  // Q1_VIZU_MISSILE
    {false, K::BOX, {1.f, 0.1875f}, {0.f, 0.f}, "q1_plate_laser", T::NEUTRAL, 3.f, 0.f, 0, 0.f},  // Q1_PLATE_LASER
    {false, K::BOX, {1.f, 0.1875f}, {0.f, 0.f}, "q1_wrecker_laser", T::ENEMY, 3.f, 0.f, 0, 0.f},  // Q1_WRECKER_LASER
    {false, K::BOX, {1.f, 0.1875f}, {0.f, 0.f}, "vizu_sling_rock", T::FRIENDLY, 1.f, 0.f, 0, 0.f},  // Q1_STELLANITE_BEAM
    {false, K::BOX, {0.625f, 0.75f}, {0.f, 0.f}, "q1_phalanx_bomb", T::ENEMY, 1.4f, 0.25f, 0, 0.f},  // PHALANX_BOMBARD
    {false, K::CIRCLE, {0.21875f, 0.f}, {0.f, 0.f}, "q1_phalanx_shrap", T::ENEMY, 3.f, 0.f, 0, 0.f},  // PHALANX_SHRAPNEL
    {false, K::CIRCLE, {3.f, 0.f}, {0.f, 0.f}, "q1_phalanx_nest", T::ENEMY, 10.f, 0.f, 0, 0.f},  // PHALANX_NEST
    {true, K::BOX, {2.75f, 0.625f}, {0.f, 0.f}, "q1_phalanx_feather", T::ENEMY, 10.1f, 0.f, 0, 0.f},  // PHALANX_FEATHER_CCW
    {true, K::BOX, {2.75f, 0.625f}, {0.f, 0.f}, "q1_phalanx_feather", T::ENEMY, 10.1f, 0.f, 0, 0.f},  // PHALANX_FEATHER_CW
    {true, K::CIRCLE, {0.375f, 0.f}, {0.f, 0.f}, "q1_phalanx_homing", T::ENEMY, 5.f, 0.f, 0, 0.f},  // PHALANX_HOMING
    {true, K::BOX, {0.75f, 0.4375f}, {0.f, 0.f}, "q1_phalanx_v_shot", T::ENEMY, 3.f, 0.f, 0, 0.f},  // PHALANX_V_SHOT
    {false, K::CIRCLE, {0.5f, 0.f}, {0.f, 0.f}, "q1_phalanx_cluster", T::ENEMY, 8.f, 0.f, 0, 0.f},  // PHALANX_CLUSTER
    {true, K::BOX, {0.75f, 0.4375f}, {0.f, 0.f}, "q1_phalanx_clust_shard", T::ENEMY, 2.f, 0.f, 0, 0.f},  // PHALANX_CLUSTER_SHARD
    {true, K::CIRCLE, {0.375f, 0.f}, {0.f, 0.f}, "q1_phalanx_homing_alt", T::ENEMY, 3.f, 0.f, 0, 0.f},  // PHALANX_HOMING_ALT
};
// clang-format on

}  // namespace

const ProjectileLogic::Kind& ProjectileLogic::KindOf(PROJECTILE_TYPE type) {
  return kKinds[static_cast<size_t>(type)];
}

void ProjectileLogic::Awake() {
  _transform = &transform();
  _rb = GetComponent<eng::Rigidbody2D>();
  _bc = GetComponent<eng::BoxCollider2D>();
  _cc = GetComponent<eng::CircleCollider2D>();
  _hitbox = GetComponent<Hitbox>();
  MovementFn = &ProjectileLogic::_MoveFn_Straight;
  if (_hitbox) _hitbox->SetCleanupMethod(Hitbox::CLEANUP_METHOD::PROJECTILE);
}

ProjectileLogic* ProjectileLogic::SetProjectileType(PROJECTILE_TYPE p_type,
                                                    eng::Transform* proj_logic_owner) {
  _cleaned_up = false;
  projectile_type = p_type;
  _hitbox->attack_stats.atk_class = Hitbox_ATK_CLASS::PROJECTILE;
  gameObject()->SetTag(GL::tag_untagged);
  _transform->SetLocalEulerAngles({0, 0, 0});
  _hitbox->logic_holder = proj_logic_owner;
  const int value = static_cast<int>(p_type);
  if (value < 0 || value > 79)
    throw std::invalid_argument("SetProjectileType doesn't recognize requested enum PROJECTILE_TYPE");
  const Kind& k = KindOf(p_type);
  if (k.tag_ignore) gameObject()->SetTag(GL::tag_ignore);
  if (k.shape == Kind::Shape::BOX) {
    _cc->SetEnabled(false);
    _bc->SetSize(k.size);
    _bc->SetOffset(k.offset);
    _bc->SetEnabled(true);
  } else if (k.shape == Kind::Shape::CIRCLE) {
    _bc->SetEnabled(false);
    _cc->SetRadius(k.size.x);
    _cc->SetOffset(k.offset);
    _cc->SetEnabled(true);
  }
  if (p_type != PROJECTILE_TYPE::NONE && p_type != PROJECTILE_TYPE::VOLT_BALL) _rb->SetIsKinematic(true);
  const float life = k.life + (k.life_random != 0.f ? k.life_random * eng::engine().random().Value() : 0.f);
  SetAttackerAttrs(k.team, ItemGenerator::TableAt(DB::AT_map, k.attack_key), life, k.bounces, k.delay);
  if (p_type == PROJECTILE_TYPE::Q1_SLING_ROCK_0) projectile_type = PROJECTILE_TYPE::Q1_SLING_ROCK;
  if (p_type == PROJECTILE_TYPE::Q1_ACID_SPIT_V2) projectile_type = PROJECTILE_TYPE::Q1_ACID_SPIT;
  return this;
}

ProjectileLogic* ProjectileLogic::SetAttackerAttrs(Hitbox_TEAM_ORIENTATION team_orientation,
                                                   const Hitbox_AttackStat& attack_stat,
                                                   float duration_of_projectile, int allowed_num_bounces,
                                                   float initial_delay) {
  _hitbox->team_orientation = team_orientation;
  _hitbox->attack_stats = attack_stat;
  _state_phase = allowed_num_bounces;
  _life_duration = duration_of_projectile;
  _hitbox->Activate(duration_of_projectile + 0.1f, initial_delay);
  return this;
}

ProjectileLogic* ProjectileLogic::SetMovement(PROJECTILE_MOVE movement_type, eng::Vec2 velocity,
                                              float knock_angle, float proj_euler_angle, float gravity,
                                              bool face_right, float rotate_each_frame,
                                              float knock_angle_variance) {
  _hitbox->attack_stats.knock_back_angle = knock_angle;
  _hitbox->attack_stats.knock_back_angle_variance = knock_angle_variance;
  _gravity = gravity;
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  _rotate_each_frame = rotate_each_frame;
  switch (movement_type) {
    case PROJECTILE_MOVE::STRAIGHT_BUILDUP:
      MovementFn = &ProjectileLogic::_MoveFn_StraightBuildup;
      _goal_velocity = velocity;
      velocity = velocity * 0.01f;
      break;
    case PROJECTILE_MOVE::GRAVITY_THROWN:
      MovementFn = &ProjectileLogic::_MoveFn_Parabolic;
      break;
    case PROJECTILE_MOVE::STRAIGHT:
      MovementFn = &ProjectileLogic::_MoveFn_Straight;
      break;
    default:
      throw std::invalid_argument(
          "Unsupported PROJECTILE_MOVEMENT requested! Make sure you're using the right projectile "
          "SetMovement "
          "function!");
  }
  _velocity = velocity;
  _transform->SetLocalEulerAngles({0, 0, proj_euler_angle});
  return this;
}

void ProjectileLogic::FixedUpdate() {
  if (_cleaned_up) return;
  _life_duration -= eng::time().deltaTime;
  if (_life_duration <= 0.f) {
    _CleanUp();
    return;
  }
  (this->*MovementFn)();
  if (_rotate_each_frame != 0.f) {
    eng::Vec3 e = _transform->localEulerAngles();
    _transform->SetLocalEulerAngles({e.x, e.y, e.z + _rotate_each_frame});
  }
}

void ProjectileLogic::_MoveFn_Straight() {
  _transform->SetPosition(_transform->position() +
                          eng::Vec3{_velocity.x, _velocity.y, 0} * eng::time().deltaTime);
}

void ProjectileLogic::_MoveFn_Parabolic() {
  _velocity.y += _gravity * eng::time().deltaTime;
  _MoveFn_Straight();
}

void ProjectileLogic::_MoveFn_StraightBuildup() {
  _velocity = _velocity + (_goal_velocity - _velocity) * 0.1f;
  _MoveFn_Straight();
}

void ProjectileLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (_cleaned_up) return;
  if (attack_result.atk_status == Hitbox_ATK_STATUS::PROJ_END) _CleanUp();
}

void ProjectileLogic::_CleanUp() {
  _cleaned_up = true;
  if (!eng::engine().pools().IsRecycled(gameObject())) eng::engine().pools().Recycle(gameObject());
}
