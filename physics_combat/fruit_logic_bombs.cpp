// The fruit body as a weapon: the two cacti bombs (swell, shake, burst into darts), the wrecker
// grenade (seeks the player, pulses or shuts down) and the kobold grenade (seeks, arms, explodes).
#include <cmath>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/fruit_logic_effects.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

using fruit::Particles;
using fruit::Sfx;
using C_PART = ParticleGenerator_C_PART;
using EFFECT = Hitbox_ATK_EFFECT;

namespace {

// Is the player within `range` of the point?
bool PlayerWithin(const void* caller, eng::Vec3 at, float range) {
  // The distance ignores z and the bound is strict. With no player transform the answer is false,
  // so a grenade simply goes on seeking until its own time limit.
  eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(caller);
  if (!vizu) return false;
  const eng::Vec3 p = vizu->position();
  const float dx = p.x - at.x, dy = p.y - at.y;
  return std::sqrt(dx * dx + dy * dy) < range;
}

}  // namespace

// ---- set-ups ----

void FruitLogic::_InitWeapon(FRUIT_TYPE type, bool always_bright, float plat_radius, float dmg_radius,
                             float hurt_radius, Hurtbox_HURTBOX_MATERIAL hurt_material,
                             const char* immune_tag) {
  // The body comes from a pool and may have been another kind, so each setting a weapon relies on
  // is written again here. hp, _wait_time, the hitbox and StateFn are left to the two callers,
  // which must set them after this call.
  _fruit_type = type;
  if (_sprite && QM2::light_eng)
    _sprite->SetSharedMaterial(always_bright ? QM2::light_eng->always_bright_group
                                             : QM2::light_eng->adaptive_light_group);
  gameObject()->SetTag(GL::tag_enemy_wall);
  _rb->SetGravityScale(4.f);
  _allowed_bounces = 10;
  _SetPhysicsAttributes(plat_radius, dmg_radius, hurt_radius, FruitPhysicsType::BOUNCY, 0.f, 0.f);
  _HurtboxProfile(hurt_material, 2, immune_tag, Hitbox_TEAM_ORIENTATION::NEUTRAL);
  _multi_var1 = 0;
}

// The random start value of _wait_time varies the time to the first stage, so bombs spawned
// together need not swell in step.
void FruitLogic::_InitCactiBomb(FRUIT_TYPE type) {
  const bool v2 = type == FRUIT_TYPE::CACTI_BOMB_V2;
  _InitWeapon(type, false, 0.35f, 0.38f, 0.42f, Hurtbox_HURTBOX_MATERIAL::TOUGH_HIDE, "cacti_bomb");
  // Real hit points here, unlike the grenades: hits of 4 and then 6 take it 10, 6, 0, and the
  // second one destroys the bomb.
  hp = 10;
  _SetAnim(v2 ? 7 : 2);
  _ArmHitbox(v2 ? "q1_mutant_bomb" : "q1_cacti_bomb", Hitbox_TEAM_ORIENTATION::NEUTRAL);
  _wait_time = 0.5f * fruit::Rand();
  StateFn = &FruitLogic::_STATE_CactiBombCountingDown;
}

void FruitLogic::_InitGrenade(FRUIT_TYPE type) {
  const bool wrecker = type == FRUIT_TYPE::WRECKER_GRENADE;
  _InitWeapon(type, true, 0.25f, 0.3f, 0.3f, Hurtbox_HURTBOX_MATERIAL::NONE, nullptr);
  hp = 0;  // the step counter
  _SetAnim(wrecker ? 3 : 11);
  // A grenade does no harm by touch. Its damage comes from the pulse hitbox or the explosion made
  // when it goes off.
  _hitbox->Deactivate(0.f);
  _wait_time = 0.f;
  StateFn = wrecker ? &FruitLogic::_STATE_WreckerGrenadeSeeking : &FruitLogic::_STATE_KoboldGrenadeSeeking;
}

// ---- cacti bombs ----

void FruitLogic::_STATE_CactiBombCountingDown() {
  // The clock is not reset between stages, so 4, 4.6 and 5.2 are all measured from the set-up. A
  // bomb that started at 0.3 swells after about 3.7 s and bursts 1.2 s later. _multi_var1 makes
  // the swelling and the shaking start only once each.
  _wait_time += eng::time().fixedDeltaTime;
  if (_wait_time <= 4.f) return;
  const eng::Vec3 at = _transform->position();
  if (_multi_var1 == 0) {
    // 1. it swells and reddens
    _multi_var1 = 1;
    Sfx("q1_cacti_bomb_inflate", at, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.05f));
    if (_sprite) {
      eng::SpriteRenderer* sprite = _sprite;
      eng::Tweens& tw = eng::engine().tweens();
      // The tween lengths match the thresholds: the scaling ends after 0.6 s, when the shake
      // begins, and the reddening after 1.2 s, at the burst.
      tw.Scale(sprite->gameObject(), {1.35f, 1.35f, 1.f}, 0.6f);
      tw.ColorTo(
          sprite->gameObject(), [sprite] { return sprite->color(); },
          [sprite](eng::Color c) { sprite->SetColor(c); }, GL::C_HexToColor("ff6d6d", 255), 1.2f);
    }
    return;
  }
  if (_multi_var1 == 1 && _wait_time > 4.6f) {
    // 2. it shakes
    _multi_var1 = 2;
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), _sprite->transform().localPosition(), 0.6f, 0.0625f,
                                   0, false, eng::Ease::Linear, nullptr, 0.f, true);
    return;
  }
  if (_wait_time <= 5.2f) return;
  // 3. the burst
  Sfx("q1_duri_smash", at, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.05f));
  Sfx("q1_blow_dart", at, 1.f, 0.4f, GL::M_RandomPitch(1.4f, 0.1f));
  Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, "db4d25");
  Particles(C_PART::COLOR_BITS_XSMALL, at + eng::Vec3{0.4f, -0.5f, 0}, 5, {0, 0}, DIRECTION::UP, "699729");
  Particles(C_PART::POW_BURST, at, 1, {0, 0}, DIRECTION::NONE, std::nullopt);
  // The ray starts at the bomb's centre and is 1 unit long. With a body radius of 0.35, a bomb up
  // to about 0.65 above the ground still counts as grounded and fires five darts instead of eight.
  const bool on_ground =
      static_cast<bool>(eng::Physics2D::Raycast({at.x, at.y}, {0, -1}, 1.f, GL::mask_GROUND));
  const auto dart = _fruit_type == FRUIT_TYPE::CACTI_BOMB_V2
                        ? ProjectileLogic::PROJECTILE_TYPE::Q1_MUTANT_DART
                        : ProjectileLogic::PROJECTILE_TYPE::Q1_CACTI_DART;
  for (int i = 0; i < 8; ++i) {
    if (on_ground && i >= 5) continue;  // 225°, 270° and 315° would go into the ground
    const float angle = 45.f * static_cast<float>(i);
    if (!QM2::item_gen) break;
    // Each dart starts half a unit out from the centre, already on its own line of flight.
    const eng::Vec2 p = GL::M_GetPointOnCircle(at, 0.5f, angle);
    // The speed is |x| + |y| = 20, so a diagonal dart covers less ground than a straight one.
    QM2::item_gen->SummonProjectile({p.x, p.y, 0})
        ->SetProjectileType(dart, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, GL::M_AngleToVector2(angle, 1.f) * 20.f,
                      angle, angle, 0.f, true, 0.f, 0.f);
  }
  _Recycle();
}

// Shooting the bomb down ends it without darts; those come only from the countdown running out. A
// hit it survives replaces its velocity and leaves the countdown alone.
bool FruitLogic::_CactiBombAtkResult(const Hurtbox_AttackResult& r) {
  hp -= r.final_damage_transferred;
  _ShowDamage(r.final_damage_transferred, false);
  if (hp > 0) {
    _rb->SetVelocity(r.knock_back * 2.5f);
    _Spin();
    return false;
  }
  // A further hit that lands after the bomb has gone back to the pool stops here, so the effects
  // and the recycling do not run twice.
  if (_IsPooled()) return false;
  const eng::Vec3 at = _transform->position();
  Sfx("q1_duri_crack", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.05f));
  Particles(C_PART::LIQUID_BIG, at, 4, {0.5f, 0.5f}, DIRECTION::NONE, "f9ad81");
  Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  _Recycle();
  return true;
}

// ---- grenades ----

void FruitLogic::_STATE_WreckerGrenadeSeeking() {
  _wait_time += eng::time().fixedDeltaTime;
  // The distance is tested on every sixth physics step: hp climbs from 1 to 6, passes 5 and starts
  // again from 0.
  if (++hp > 5) {
    hp = 0;
    if (PlayerWithin(this, _transform->position(), 3.f)) {
      _SetAnim(4);
      // The armed routine counts its 0.6 s fuse on this same clock, so the seeking time must be
      // cleared first or the grenade would go off too early.
      _wait_time = 0.f;
      Sfx("wrecker_bomb_alarm", _transform->position(), 1.f, 0.35f, 1.f);
      StateFn = &FruitLogic::_STATE_WreckerGrenadeArmed;
      return;
    }
  }
  // This comes after the distance test, so a player found near on the last step still sets the
  // grenade off instead of letting it shut down.
  if (_wait_time > 10.f) {
    _WreckerGrenadeDisabled();
    return;
  }
  // The stage flag lets the animation change once, at 4 s, and not on each later step.
  if (_wait_time > 4.f && _multi_var1 == 0) {
    _multi_var1 = 1;
    _SetAnim(5);
  }
}

void FruitLogic::_STATE_WreckerGrenadeArmed() {
  _wait_time += eng::time().fixedDeltaTime;
  if (_wait_time <= 0.6f) return;
  const eng::Vec3 at = _transform->position();
  Sfx("wrecker_emp_burst", at, 1.f, 0.3f, 1.f);
  _multi_var1 = -1;
  _Tween_ElectricBurstOverTime(at, 0);
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.5f, false, at, {3.7f, 3.7f},
                                ItemGenerator::TableAt(DB::AT_map, "q1_wrecker_emp"), _transform,
                                Hitbox_TEAM_ORIENTATION::NEUTRAL, 0.f);
  _Recycle();
}

void FruitLogic::_Tween_ElectricBurstOverTime(eng::Vec3 burst_at, int n) {
  // Eight beats run, n from 0 to 7, the last about 0.49 s after the first. The call with n = 8
  // ends the chain.
  if (n > 7) return;
  ParticleGenerator* pg = QM2::p_g;
  const eng::Color cyan = GL::C_HexToColor("00ffff", 255), white = eng::Color::White();
  auto burst = [&](eng::Color c) {
    if (pg) pg->NEWTYPE_GraphicBurst(false, 27, burst_at, c, 0.8f, 0.f, 0.3f, 1.f);
  };
  auto sparkle = [&] {
    Particles(C_PART::LINGERING_PARTICLE, GL::M_GetLocationWithDevi(burst_at, {3.5f, 3.5f}), 2, {0, 1},
              DIRECTION::UP, "00ffff");
  };
  if (n <= 3) {
    burst(n % 2 == 1 ? cyan : white);
    sparkle();
    if (pg) {
      // Each bolt spans the full circle through its centre. Beats 0 to 3 turn it to 0°, 45°, 90°
      // and 135°, which together make an eight-pointed star.
      const float a = 45.f * static_cast<float>(n);
      const eng::Vec2 p1 = GL::M_GetPointOnCircle(burst_at, 3.5f, a),
                      p2 = GL::M_GetPointOnCircle(burst_at, 3.5f, a + 180.f);
      pg->GenerateClineParticles(ParticleGenerator::CLINE_PART::WRECKER_BOLT, {p1.x, p1.y, 0},
                                 {p2.x, p2.y, 0}, std::nullopt);
    }
  } else {
    if (n == 4) burst(white);
    for (int i = 0; i < 3; ++i) sparkle();
  }
  // Captured by value because the call runs after this function has returned.
  eng::engine().tweens().DelayedCall(0.07f, [burst_at, n] { _Tween_ElectricBurstOverTime(burst_at, n + 1); });
}

void FruitLogic::_WreckerGrenadeDisabled() {
  const eng::Vec3 at = _transform->position();
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(-25, at, _rb->velocity(), false, false, std::nullopt, std::nullopt);
  Particles(C_PART::SPARK_RAYS, at, 0, {0, 0}, DIRECTION::UP, "00ffff");
  Particles(C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, DIRECTION::UP, GL::black_color);
  Sfx("wrecker_grenade_off", at, 1.f, 0.25f, GL::M_RandomPitch(1.f, 0.1f));
  _Recycle();
}

// Unlike the wrecker grenade, this one never shuts down: after 6 s without a player near it arms
// anyway. The early return above that check keeps it from arming twice in one step.
void FruitLogic::_STATE_KoboldGrenadeSeeking() {
  _wait_time += eng::time().fixedDeltaTime;
  if (++hp > 5) {
    hp = 0;
    if (PlayerWithin(this, _transform->position(), 3.f)) {
      _ArmKoboldGrenade();
      return;
    }
  }
  if (_wait_time > 6.f) _ArmKoboldGrenade();
}

void FruitLogic::_ArmKoboldGrenade() {
  _SetAnim(12);
  _wait_time = 0.f;
  // Without gravity the slowing in the armed routine brings the grenade to a near hover.
  // _InitWeapon restores the value of 4 at the next spawn as a weapon.
  _rb->SetGravityScale(0.f);
  Sfx("kobold_grenade_armed", _transform->position(), 1.f, 0.35f, 1.f);
  StateFn = &FruitLogic::_STATE_KoboldGrenadeArmed;
}

void FruitLogic::_STATE_KoboldGrenadeArmed() {
  // A quarter of the speed is lost on each physics step, so after five steps about 24% is left.
  _rb->SetVelocity(_rb->velocity() * 0.75f);
  _wait_time += eng::time().fixedDeltaTime;
  if (_wait_time <= 0.6f) return;
  if (QM2::item_gen)
    QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_KOBOLD_MISSILE, _transform->position(),
                                   false);
  _Recycle();
}

// The damage is not taken from hp, which is the step counter for grenades. Setting the clock to 1
// puts it past the 0.6 s fuse of either armed routine.
bool FruitLogic::_GrenadeBlastArms(const Hurtbox_AttackResult& r, void (FruitLogic::*armed_state)()) {
  Sfx("wrecker_grenade_ping", _transform->position(), 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.05f));
  if (!r.HasAttackEffect(EFFECT::BOMB) && !r.HasAttackEffect(EFFECT::FLAME)) return false;
  StateFn = armed_state;
  _wait_time = 1.f;  // it goes off on the next physics step
  return true;
}

// An ordinary hit only knocks this grenade about; it neither arms it nor changes its clock.
bool FruitLogic::_WreckerGrenadeAtkResult(const Hurtbox_AttackResult& r) {
  if (_GrenadeBlastArms(r, &FruitLogic::_STATE_WreckerGrenadeArmed)) return true;
  _rb->SetVelocity(r.knock_back * 2.5f);
  _Spin();
  return false;
}

bool FruitLogic::_KoboldGrenadeAtkResult(const Hurtbox_AttackResult& r) {
  if (_GrenadeBlastArms(r, &FruitLogic::_STATE_KoboldGrenadeArmed)) return true;
  _rb->SetVelocity(r.knock_back * 4.f);
  _Spin();
  // Only a seeking grenade is armed by an ordinary hit. Without the test, repeated hits would
  // restart the fuse each time and put off the explosion.
  if (StateFn == &FruitLogic::_STATE_KoboldGrenadeSeeking) _ArmKoboldGrenade();
  return false;
}

void FruitLogic::_RecordWreckerShock() {
  if (record_wrecker_shock) record_wrecker_shock(eng::time().time);
}
