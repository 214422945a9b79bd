// The bird-machine boss's projectiles: homing shots, spinning feathers that stick, the cluster bomb
// that swells and splits, the bursting nest, and an orbit around the boss that no kind installs.
// Their routines run in the trail slot after the motion; `_state_phase` is their phase number.
#include <algorithm>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using C = ParticleGenerator_C_PART;
using D = DIRECTION;

float Rand() { return eng::engine().random().Value(); }

void Fx(C kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, D dir, const std::string& color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, color, false);
}
void Sfx(const std::string& name, eng::Vec3 at, float pan, float pitch, float deviation) {
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx(name, at, 1.f, pan, GL::M_RandomPitch(pitch, deviation), 0.f);
}
void SetAnim(eng::Animator* anim, int n) {
  if (anim) anim->SetInteger("anim", n);
}
// A straight shot of a kind from the spawn hub, with knock-back and sprite angle along it.
void FireStraight(eng::Vec3 at, PT kind, PM motion, eng::Vec2 velocity, float knock_angle, float sprite_angle,
                  float gravity, float spin) {
  // The kind must be set before the movement: SetProjectileType copies the kind's attack row into
  // the hitbox, and SetMovement then writes the knock-back angle over it. Nothing is fired without
  // the item generator.
  if (!QM2::item_gen) return;
  QM2::item_gen->SummonProjectile(at)
      ->SetProjectileType(kind, nullptr)
      ->SetMovement(motion, velocity, knock_angle, sprite_angle, gravity, true, spin, 0.f);
}
eng::Vec3 PointOnCircle(eng::Vec3 centre, float radius, float angle) {
  const eng::Vec2 p = GL::M_GetPointOnCircle(centre, radius, angle);
  return {p.x, p.y, centre.z};
}

}  // namespace

// ---- homing shots ----

void ProjectileLogic::_ExtraStateFn_PhalanxHoming() {
  _GraphicEffect_AirSplitter2(true);
  // The steering returns the angle towards the player, so a hit pushes along the line to the
  // player even while the shot is still turning.
  _hitbox->attack_stats.knock_back_angle = _SteerTowardVizu(15.f);
}

void ProjectileLogic::_ExtraStateFn_PhalanxHoming2() {
  // The 3 is the life of PHALANX_HOMING_ALT in the kinds table; the two must change together or
  // the phase times below shift.
  const float elapsed = 3.f - _life_duration;
  if (_state_phase == 0) {
    _GraphicEffect_AirSplitter2(false);
    _hitbox->attack_stats.knock_back_angle = _SteerTowardVizu(15.f);
    if (elapsed > 0.65f) {
      _state_phase = 10;
      _rotate_each_frame *= 0.99f;
      // The shot hangs still from 0.65 s to 1.15 s, since this phase has no steering to give it
      // speed again.
      _velocity = {0, 0};
      _hitbox->attack_stats.knock_back_angle = 90.f;
    }
  } else if (_state_phase == 10) {
    if (elapsed > 1.15f) {
      _state_phase = 20;
      float a = _hitbox->attack_stats.knock_back_angle;
      if (const eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this)) {
        const eng::Vec3 d = vizu->position() - _transform->position();
        a = GL::M_Vector2ToAngle({d.x, d.y});
      }
      // The dash is aimed once; the last phase doesn't steer, so the shot keeps this direction.
      _velocity = GL::M_AngleToVector2(a, 28.f);
      _hitbox->attack_stats.knock_back_angle = a;
      Fx(C::SPARK_RAYS, _transform->position(), 0, _velocity, D::UP, GL::green_color);
      SetAnim(_anim, 28);
      _rotate_each_frame = -20.f;
    }
  } else {
    _GraphicEffect_AirSplitter2(false);
  }
}

// ---- feathers ----

void ProjectileLogic::_ExtraStateFn_PhalanxFeather_CCW() {
  // Turns the projectile's own transform, so the box collider turns with the picture;
  // _rotate_each_frame would turn the picture alone. At 4 degrees a fixed step a full turn takes
  // 90 steps.
  const eng::Vec3 e = _transform->localEulerAngles();
  _transform->SetLocalEulerAngles({e.x, e.y, e.z - 4.f});
}

void ProjectileLogic::_ExtraStateFn_PhalanxFeather_CW() {
  const eng::Vec3 e = _transform->localEulerAngles();
  _transform->SetLocalEulerAngles({e.x, e.y, e.z + 4.f});
}

void ProjectileLogic::_HandlePhalanxFeather(Hurtbox_AttackResult attack_result) {
  if (!attack_result.damaged_party ||
      attack_result.damaged_party->team_orientation != Hitbox_TEAM_ORIENTATION::FRIENDLY)
    return;  // flies on
  const eng::Vec3 p = _transform->position();
  Sfx("phalanx_feather", p, 0.4f, 1.f, 0.1f);
  _velocity = {0, 0};
  // The short life gives the exit routine its running time; when it is used up, the fixed step
  // ends the feather through the default case of _ProjLifeTimeExpired.
  _life_duration = 0.25f;
  SetAnim(_anim, 31);
  GraphicEffectFn = &ProjectileLogic::_ExtraStateFn_PhalanxFeather_Exit;
  for (int i = 0; i < 8; ++i)
    Fx(C::LINGERING_PARTICLE, p + eng::Vec3{2.f * Rand() - 1.f, 2.f * Rand() - 1.f, 0.f}, 0, {1, 1}, D::UP,
       "a863db");
}

void ProjectileLogic::_ExtraStateFn_PhalanxFeather_Exit() {
  // Runs from 0 to 1 while the life falls from 0.25 s to 0. The alpha holds at 1 for the first
  // half and then fades without a jump: at 0.125 s left, 0.125 x 8 is still 1, at 0.0625 s it is
  // 0.5.
  const float t = (0.25f - _life_duration) * 4.f;
  eng::Color c = eng::Color::White();
  c.a = t < 0.5f ? 1.f : _life_duration * 8.f;
  _sprite->SetColor(c);
  const float r = Rand();
  _sprite_transform->SetLocalPosition(r < 0.2f   ? eng::Vec3{0, 0.125f, 0}
                                      : r < 0.4f ? eng::Vec3{0, -0.125f, 0}
                                      : r < 0.6f ? eng::Vec3{0.125f, 0, 0}
                                      : r < 0.8f ? eng::Vec3{-0.125f, 0, 0}
                                                 : eng::Vec3{0, 0, 0});
  const eng::Vec3 from{0.75f, 0.75f, 1.f}, to{1.5f, 1.5f, 1.f};
  _sprite_transform->SetLocalScale(from + (to - from) * t);
}

// ---- the cluster bomb ----

void ProjectileLogic::_ExtraStateFn_PhalanxCluster() {
  // The counter is the clock of the phase, in fixed steps, and goes back to 0 at each change of
  // phase; the phases run 0, 5, 10, 15.
  ++_misc_graphic_counter;
  const eng::Vec3 p = _transform->position();
  auto cloud = [&](eng::Vec2 deviation, D dir) { Fx(C::Q1_CLOUD, p, -1, deviation, dir, GL::cyan_color); };
  // Both swelling phases last 26 steps, so the picture grows by 1.005 to the power 52, about 1.3
  // times, while the collider keeps its radius.
  auto swell = [&] {
    const eng::Vec3 s = _sprite_transform->localScale();
    _sprite_transform->SetLocalScale({s.x * 1.005f, s.y * 1.005f, 1.f});
  };
  switch (_state_phase) {
    case 0:
      // The speed handed to the steering shrinks by 0.4 percent a step; over 176 steps 15 becomes
      // about 7.4.
      _alt_top_spd *= 0.996f;
      if (_misc_graphic_counter >= 176) {
        if (_anim) _anim->SetSpeed(0.75f);
        _misc_graphic_counter = 0;
        _state_phase = 5;
        cloud({1, 1}, D::NONE);
      } else if (_misc_graphic_counter % 3 == 0) {
        cloud({1, 1}, D::NONE);
      }
      break;
    case 5:
      // The extra factor brakes hard: over the 51 steps of this phase the speed drops to under 1
      // percent of what it was.
      _alt_top_spd *= 0.996f * 0.9f;
      _rotate_each_frame *= 0.98f;
      if (_misc_graphic_counter > 50) {
        _misc_graphic_counter = 0;
        _state_phase = 10;
        if (QM2::juicer)
          QM2::juicer->J_ShakeZero(_sprite_transform, 1.f, 0.0625f, eng::Ease::Linear, nullptr);
        Sfx("megalith_prefire", p, 0.4f, 0.7f, 0.f);
        _transform->SetLocalEulerAngles({0, 0, 0});
        _sprite_transform->SetLocalEulerAngles({0, 0, 0});
        _rotate_each_frame = 0.f;
      }
      if (_misc_graphic_counter % 6 == 0) cloud({1, 1}, D::NONE);
      break;
    case 10: {
      swell();
      _alt_top_spd *= 0.995f;
      if (_misc_graphic_counter > 25) {
        _misc_graphic_counter = 0;
        _state_phase = 15;
        // With a speed of 0 the steering call at the end leaves the bomb standing for the last
        // phase.
        _alt_top_spd = 0.f;
        SetAnim(_anim, 27);
      }
      constexpr D kDirs[] = {D::UP, D::DOWN, D::LEFT, D::RIGHT};
      cloud({0.65f, 0.65f}, kDirs[_misc_graphic_counter % 4]);
      break;
    }
    case 15:
      swell();
      if (_misc_graphic_counter > 25) {
        // The bomb bursts through the same handler as a bomb whose life ran out. It has been
        // cleaned up by then, so the steering below must be skipped.
        _HandlePhalanxCluster(_lifetime_expired_result);
        return;
      }
      break;
    default:
      break;
  }
  _SteerTowardVizu(_alt_top_spd);
}

void ProjectileLogic::_HandlePhalanxCluster(Hurtbox_AttackResult) {
  // The shards fly at the knock-back force of their own attack row, so a change of that row
  // changes both their push and their speed.
  const float speed = ItemGenerator::TableAt(DB::AT_map, "q1_phalanx_clust_shard").knock_back_force;
  const eng::Vec3 p = _transform->position();
  for (int i = 0; i < 8; ++i) {
    // Eight shards at 0, 45 and so on up to 315 degrees, each starting 0.5 out from the centre and
    // flying straight away from it.
    const float angle = 45.f * static_cast<float>(i);
    FireStraight(PointOnCircle(p, 0.5f, angle), PT::PHALANX_CLUSTER_SHARD, PM::STRAIGHT,
                 GL::M_AngleToVector2(angle, speed), angle, angle, 0.f, 0.f);
  }
  if (QM2::item_gen)
    QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::PHALANX_CLUSTER_BOMB, p, false);
  _CleanUp();
}

// ---- the nest ----

void ProjectileLogic::_HandleQ1PhalanxNest(Hurtbox_AttackResult attack_result) {
  // Life running out doesn't come here: the nest isn't listed in _ProjLifeTimeExpired and is only
  // cleaned up there.
  if (attack_result.atk_status != Hitbox_ATK_STATUS::PROJ_END) return;  // flies on
  const eng::Vec3 p = _transform->position();
  if (ProjectileServices::explode_nest_particles)
    ProjectileServices::explode_nest_particles(p, true, _sprite_transform->localEulerAngles().z);
  Sfx("q1_boss_stomp", p, 0.2f, 0.65f, 0.f);
  Sfx("q1_gut_explosion", p, 0.f, 1.f, 0.1f);
  if (QM2::camera_control) {
    QM2::camera_control->ActionRotate(0.4f, 8.5f, 2.f, false);
    QM2::camera_control->ActionShake(1.2f, 0.12f, 2, 0, false);
  }
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::SHOCK_WAVE_STUN, 0.f);
  // Aviads until four small foes (shield drones not counted) are out.
  const int n = ProjectileServices::phalanx ? ProjectileServices::phalanx->NumVarmints(false) : 0;
  // The loop starts at the number already out: with 2 it makes i = 2 and 3, at 225 and 315
  // degrees; with 4 or more it makes none. Without the boss service the number counts as 0 and
  // four are made.
  for (int i = n; i <= 3; ++i) {
    const float angle = 90.f * static_cast<float>(i) + 45.f;
    eng::Object* o = QM2::services.level_builder
                         ? QM2::services.level_builder->CreateObjectAtRuntime(
                               LevelBuildLogic_RUNTIME_OBJ::Q1_AVIAD, PointOnCircle(p, 2.f, angle))
                         : nullptr;
    if (auto* aviad = o ? o->GetComponent<IAviadSetUp>() : nullptr)
      aviad->InitializeAviad("", i % 2 == 0, "", true, angle);
  }
  for (int i = 0; i < 8; ++i)
    FireStraight(PointOnCircle(p, 1.5f, 45.f * static_cast<float>(i)), PT::Q1_QUEEN_WEB_2, PM::GRAVITY_THROWN,
                 {16.f * Rand() - 8.f, 10.f * Rand() + 10.f}, 90.f, 0.f, -15.f, 10.f);
  _CleanUp();
}

// ---- the shield orbit (no kind installs it) ----

void ProjectileLogic::_ExtraStateFn_PhalanxShield() {
  // Twice the seconds flown, for a life that starts at 60 s.
  const float t = (60.f - _life_duration) * 2.f;
  if (!QM2::director) return;
  auto it = QM2::director->name_transform_map.find("phalanx");
  if (it == QM2::director->name_transform_map.end() || !it->second) return;
  auto* boss = it->second->object()->GetComponent<IPhalanxBoss>();
  const eng::Transform* barrel = boss ? boss->MouthBarrelTransform() : nullptr;
  if (!barrel) return;
  const eng::Vec3 from = barrel->position();
  // The centre slides from the barrel to the boss while the radius grows; both finish at t = 4,
  // after 2 s. At 140 degrees per unit of t the shot circles at 280 degrees a second.
  const eng::Vec3 centre = from + (it->second->position() - from) * std::min(0.25f * t, 1.f);
  _transform->SetPosition(PointOnCircle(centre, std::min(4.f, t), 140.f * t));
}
