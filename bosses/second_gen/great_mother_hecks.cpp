// The final computer's head attacks: the two rampages (the skull out as a spinning saw along a
// rectangle or a zigzag, rocks falling from the ceiling) and the two hecks (a gun out of the mouth
// firing spread bullets or accelerating missiles at the hero).
#include <cmath>
#include <limits>

#include "bosses/second_gen/great_mother_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/projectile_logic.h"

namespace {
using H = GreatMotherLogic::HEAD_ANIM;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using D = DIRECTION;

float Dt() { return eng::time().fixedDeltaTime; }

// The straight path: a rectangle along floor and ceiling, twice, then home.
constexpr GreatMotherLogic::Leg kStraight[] = {
    {3, {5.75f, -2.55f}, 10, 0.25f, D::DOWN, D::UP, 4, -1, false},
    {4, {41, -2.55f}, 13, 0.25f, D::DOWN, D::LEFT, 5, -1, false},
    {5, {41, 2.55f}, 10, 0.25f, D::LEFT, D::UP, 6, -1, false},
    {6, {5.75f, 2.55f}, 13, 0.25f, D::UP, D::LEFT, 7, 3, false},
    {7, {0, 0}, 10, 0.25f, D::UP, D::NONE, 8, -1, true},
};
// The diagonal path: a zigzag between floor and ceiling, out and back, twice, then home.
constexpr GreatMotherLogic::Leg kDiagonal[] = {
    {3, {5.75f, -2.55f}, 10, 0.25f, D::DOWN, D::UP, 4, -1, false},
    {4, {15.75f, 2.55f}, 13, 0.025f, D::UP, D::DOWN, 5, -1, false},
    {5, {25.75f, -2.55f}, 13, 0.025f, D::DOWN, D::UP, 6, -1, false},
    {6, {35.75f, 2.55f}, 13, 0.025f, D::UP, D::DOWN, 8, -1, false},
    {8, {40.75f, 0}, 13, 0.025f, D::LEFT, D::UP, 9, -1, false},
    {9, {35.75f, -2.55f}, 13, 0.025f, D::LEFT, D::DOWN, 10, -1, false},
    {10, {25.75f, 2.55f}, 13, 0.025f, D::UP, D::DOWN, 11, -1, false},
    {11, {15.75f, -2.55f}, 13, 0.025f, D::DOWN, D::UP, 12, -1, false},
    {12, {5.75f, 2.55f}, 13, 0.025f, D::UP, D::DOWN, 14, 13, false},
    {13, {5.75f, -2.55f}, 13, 0.025f, D::DOWN, D::UP, 4, -1, false},
    {14, {0, 0}, 10, 0.25f, D::UP, D::NONE, 15, -1, true},
};
}  // namespace

// ---- rampages ----

void GreatMotherLogic::_STATE_HeadRampage() { _RampageStep(kStraight, std::size(kStraight), 8, 40); }

// The spin-down phase must equal the last leg's next phase, 15 here and 8 for the straight path.
// With any other number the phase after the last leg would match neither a leg nor the spin-down,
// and no branch of _RampageStep would end the attack.
void GreatMotherLogic::_STATE_HeadRampage2() { _RampageStep(kDiagonal, std::size(kDiagonal), 15, 30); }

// Both rampages share this sequence: phase 0 wind-up, 1 and 2 spin-up, 3 onward the legs of the
// given path, then spin_down_phase and the settling phase after it. Each phase change restarts
// _wait_time, so the times below count from the start of their own phase.
void GreatMotherLogic::_RampageStep(const Leg* legs, int count, int spin_down_phase, float spin_factor) {
  if (!skull_pivot) return;
  auto turn = [this](float degrees) {
    const eng::Vec3 e = skull_pivot->localEulerAngles();
    skull_pivot->SetLocalEulerAngles({0, 0, e.z - degrees});
  };
  auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  if (_state_phase == 0) {  // the wind-up: roar and open mouth
    // The boss can be hurt only during these two seconds: ReceiveAttackResult refuses hits in a
    // rampage once the phase has left 0.
    if (_wait_time < 2) return;
    if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[0]);
    next(1);
    _AnimateMajorSkull(H::NEUTRAL);
    _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    if (QM2::juicer && shield_graphic)
      QM2::juicer->J_ColorLerp(shield_graphic, false, shield_graphic->color(), GL::C_HexToColor("ff00ff", 191),
                               0.25f, 0, eng::Ease::Linear, nullptr, false, 0);
  }
  if (_state_phase == 1) {  // spin-up
    // The turn per step climbs from 0 to 20 degrees over one second, so half a second in it is 10.
    // Phase 2 carries on from 20 to 40, the rate _RampageTravel then holds, so the spin never
    // jumps on the way up.
    turn(20 * std::min(_wait_time, 1.f));
    if (_wait_time > 1) {
      next(2);
      return;
    }
  }
  if (_state_phase == 2) {
    _blade_looping_audio.AdjustVolumeGradually(1, 0.01f);
    // The check on the active flag makes this happen once instead of on each step. The saw is
    // switched off by the leg marked saw_off, and by _GoToState whenever a rampage is left.
    if (skull_saw_hitbox && !skull_saw_hitbox->gameObject()->activeSelf())
      skull_saw_hitbox->Activate(std::numeric_limits<float>::max(), 0);
    turn(20 + 20 * std::min(_wait_time, 1.f));
    if (_wait_time > 1) next(3);
  }
  // This stands before the travel call because that call returns early on each step of the path;
  // placed below it, the rocks would stop for the whole flight.
  if (_CountStep() >= 9) {  // rocks from the end of the wind-up to the end of the attack
    _misc_counter = 0;
    _DropRock();
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.14f, 0.0625f, 2, 0, false);
  }
  // True means the phase belongs to the path and the step is done. The spin-down therefore begins
  // on the step after the last leg arrives.
  if (_RampageTravel(legs, count, Dt())) return;
  if (_state_phase == spin_down_phase) {
    _blade_looping_audio.AdjustVolumeGradually(0, 0.005f);
    // The factor falls from 1 to 0 over two seconds, so a spin_factor of 40 gives 40 degrees a
    // step at first and 20 after one second. Past two seconds it would go negative and turn the
    // blade backwards, hence the limit.
    if (_wait_time <= 2) turn((1 - 0.5f * _wait_time) * spin_factor);
    if (_wait_time > 2) next(spin_down_phase + 1);
  }
  if (_state_phase == spin_down_phase + 1) {  // settle
    const eng::Vec3 e = skull_pivot->localEulerAngles();
    // Each step removes a tenth of the angle still left, about 35 percent remaining after ten
    // steps. It never quite reaches zero, which is why the rotation is set to zero outright before
    // the next attack.
    skull_pivot->SetLocalEulerAngles({0, 0, eng::mathf::LerpAngle(e.z, 0, 0.1f)});
    if (_wait_time > 1) {
      if (QM2::juicer && shield_graphic)
        QM2::juicer->J_ColorLerp(shield_graphic, false, shield_graphic->color(), _default_shield_color, 0.25f, 0,
                                 eng::Ease::Linear, nullptr, false, 0);
      skull_pivot->SetLocalEulerAngles({0, 0, 0});
      _ChooseNextAttack();
    }
  }
}

// Flies the skull along the leg of the current phase and returns false when no leg has that phase.
// The caller must have checked skull_pivot, which is used here without a test.
bool GreatMotherLogic::_RampageTravel(const Leg* legs, int count, float dt) {
  const Leg* leg = nullptr;
  // Legs are found by their phase and not by position in the table: the phases start at 3, and the
  // diagonal path has no 7.
  for (int i = 0; i < count; ++i)
    if (legs[i].phase == _state_phase) leg = &legs[i];
  if (!leg) return false;
  const eng::Vec3 e = skull_pivot->localEulerAngles();
  skull_pivot->SetLocalEulerAngles({0, 0, e.z - 40});
  bool touched = _SawSparkFx(leg->first);
  // The second direction is tried only if the first touched nothing, so a step gives at most one
  // burst of sparks even in a corner.
  if (!touched && leg->second != D::NONE) touched = _SawSparkFx(leg->second);
  _blade_looping_audio.ChangeAudioProperties(1, 0.4f, touched ? 1 : 1.3f);
  // The pause comes after the spin and the sparks, so the blade keeps grinding while it waits at a
  // corner.
  if (_wait_time < leg->pause) return true;
  const eng::Vec3 p = skull_pivot->localPosition();
  const eng::Vec2 to{leg->target.x - p.x, leg->target.y - p.y};
  const float dist = std::sqrt(to.x * to.x + to.y * to.y);
  const float step = leg->speed * dt;
  // Within one step of the target the skull lands exactly on it, so it cannot overshoot and swing
  // back and forth, and a distance of zero is never divided by. At speed 10 and a step of 0.02 s
  // it covers 0.2 units at a time.
  const eng::Vec3 moved = dist <= step ? eng::Vec3{leg->target.x, leg->target.y, p.z}
                                       : eng::Vec3{p.x + to.x / dist * step, p.y + to.y / dist * step, p.z};
  skull_pivot->SetLocalPosition(moved);
  // Arrival allows 0.1 on each axis. The small error does not add up, because each leg aims at a
  // fixed point and not at an offset from the last one.
  if (std::abs(moved.x - leg->target.x) < 0.1f && std::abs(moved.y - leg->target.y) < 0.1f) {
    int next = leg->next;
    // The lap flag allows exactly one repeat and relies on _rampage_iterations being 0 when the
    // attack begins. The straight path runs 3, 4, 5, 6, then 3, 4, 5, 6 again, then 7 home and 8.
    // The diagonal one goes from 12 through 13 back to 4, and the second time from 12 to 14.
    if (leg->first_lap_next >= 0 && _rampage_iterations == 0) {
      _rampage_iterations = 1;
      next = leg->first_lap_next;
    }
    // Acts on arrival, so the saw still cuts all the way home.
    if (leg->saw_off && skull_saw_hitbox) skull_saw_hitbox->Deactivate(0);
    _state_phase = next;
    _wait_time = 0;
    _SawRumbleFx();
  }
  return true;
}

void GreatMotherLogic::_DropRock() {
  // The place is fixed in the world, not relative to the boss: a random value from 0 to 1 spreads
  // the rocks over x from 37 to 76 at height 100.
  const eng::Vec3 at{37 + 39 * _Random(), 100, 0};
  _Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, std::string("783d73"));
  if (ProjectileLogic* rock = _Projectile(PT::Q1_FELL_ROCK_4, at, PM::GRAVITY_THROWN, {0, -1}, 270, -20, -15,
                                          true, 5))
    rock->OuterMod_SpriteAngle(360 * _Random());
}

bool GreatMotherLogic::_SawSparkFx(DIRECTION dir) {
  eng::Vec2 ray{};
  switch (dir) {
    case D::LEFT: ray = {-3, 0}; break;
    case D::RIGHT: ray = {3, 0}; break;
    case D::UP: ray = {0, 3}; break;
    case D::DOWN: ray = {0, -3}; break;
    default: return false;
  }
  // The legs move the pivot in local coordinates, but the ray needs its world position. Dividing
  // the vector by 3 leaves a direction of length one, and the reach of 3 is passed separately.
  const eng::Vec3 from = skull_pivot->position();
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({from.x, from.y}, {ray.x / 3, ray.y / 3}, 3, GL::mask_GROUND);
  if (!hit) return false;
  const bool vertical = dir == D::UP || dir == D::DOWN;
  // The sparks scatter along the surface that was hit: wide in x on floor and ceiling, wide in y
  // on a wall.
  const eng::Vec3 at =
      GL::M_GetLocationWithDevi({hit.point.x, hit.point.y, 0}, vertical ? eng::Vec2{1, 0.25f} : eng::Vec2{0.25f, 1});
  _Particles(C_PART::SPARK_RAYS, at, 0, {0, 0}, DIRECTION::UP, GL::red_color);
  return true;
}

void GreatMotherLogic::_SawRumbleFx() {
  _CameraRotate(0.25f, 3.5f);
  if (QM2::sound_g && skull_pivot)
    QM2::sound_g->PlayUncommonSfx("q1_boss_drake_crash", skull_pivot->position(), 1, 0, _Pitch(1, 0.1f), 0);
}

// ---- hecks ----

void GreatMotherLogic::_STATE_BulletHeck() {
  auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  // A fallback for a phase that never finishes. The longest phase lasts 9 seconds and each change
  // but one restarts the clock, so the normal sequence does not reach 11.
  if (_wait_time > 11) {
    _ChooseNextAttack();
    return;
  }
  // Null exactly when gun_graphic is null, so testing either one covers both.
  eng::Transform* gun = gun_graphic ? &gun_graphic->transform() : nullptr;
  auto ease_gun_home = [gun](float t) {
    if (!gun) return;
    gun->SetLocalPosition(eng::Vec3::Lerp(gun->localPosition(), {0, 0, 0}, t));
    gun->SetLocalEulerAngles(eng::Vec3::Lerp(gun->localEulerAngles(), {0, 0, 0}, t));
  };
  if (_state_phase == -2) {
    if (_wait_time >= 1) {
      if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[0]);
      next(-1);
    }
    return;
  }
  if (_state_phase == -1) {
    if (_wait_time < 1) return;
    if (QM2::juicer && skull_pivot)
      QM2::juicer->J_RotateTween(skull_pivot, -360, {0, 0, 0}, 1.4f, eng::Ease::InOutQuad, nullptr, true);
    _Say("great_mother_servo", 1);
    // There is no return after this block, so the gun is shown and starts easing home within the
    // same step.
    next(0);
    if (gun_graphic) {
      gun_graphic->SetColor(eng::Color::White());
      gun->SetLocalPosition({-0.5f, 0.5f, 0});
      gun->SetLocalEulerAngles({0, 0, -12.5f});
    }
    _ShakeSkull(0.75f, 0.03125f);
    _Say("wrecker_servo", 0.8f);
    _AnimateMajorSkull(H::NEUTRAL);
  }
  if (_state_phase == 0) {
    ease_gun_home(0.1f);
    if (_wait_time >= 0.5f) {
      if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[1]);
      _state_phase = 1;  // the clock runs on
    }
  }
  if (_state_phase == 1) {
    ease_gun_home(0.1f);
    // Counted from the start of phase 0, whose clock was not restarted, so this phase itself lasts
    // about 1.1 seconds.
    if (_wait_time > 1.6f) {
      if (gun) {
        gun->SetLocalPosition({0, 0, 0});
        gun->SetLocalEulerAngles({0, 0, 0});
      }
      next(2);
    }
    return;
  }
  if (_state_phase == 2) {
    const int n = _CountStep();
    // _rampage_iterations serves here as the choice of weapon: 0 fires a bullet each sixth step,
    // anything else a missile each thirtieth.
    const bool bullets = _rampage_iterations == 0;
    if (bullets && n % 6 == 0) _ShootHeckBullet();
    if (!bullets && n % 30 == 0) _ShootMissile();
    // Takes up the recoil of 0.5 that each shot sets. Halving it leaves under 0.01 after the six
    // steps between bullets; a tenth a step leaves about 0.02 after the thirty between missiles.
    // Either way the gun is practically home before the next kick.
    if (gun) gun->SetLocalPosition(eng::Vec3::Lerp(gun->localPosition(), {0, 0, 0}, bullets ? 0.5f : 0.1f));
    const eng::Vec3 me = _Position(), hero = _PlayerPosition();
    const float a = GL::M_Vector2ToAngle({me.x - hero.x, me.y - hero.y});
    // Only the goal angle is moved, by at most half a degree a step, so the head trails a fast
    // hero. The head's own easing follows later in the same step.
    _head._goal_head_rotation = eng::mathf::MoveTowardsAngle(_head._goal_head_rotation, 20 - a, 0.5f);
    if (_wait_time > 9) {
      _Say("wrecker_servo", 1.2f);
      next(3);
    }
  }
  if (_state_phase == 3) {
    if (gun) {
      gun->SetLocalPosition(eng::Vec3::Lerp(gun->localPosition(), {-0.5f, 0.5f, 0}, 0.1f));
      gun->SetLocalEulerAngles({0, 0, eng::mathf::LerpAngle(gun->localEulerAngles().z, 0, 0.1f)});
    }
    if (_wait_time > 0.5f) {
      if (skull_graphic) skull_graphic->SetSpriteByName(boss_sprites[0]);
      _ShakeSkull(0.75f, 0.03125f);
      next(4);
    }
    return;
  }
  if (_state_phase == 4 && _wait_time > 1) _ChooseNextAttack();
}

void GreatMotherLogic::_ShootHeckBullet() {
  // The kick comes before the muzzle is read. _gun_tip is a child of the gun, so the shot leaves
  // from the barrel in its drawn-back place.
  if (gun_graphic) gun_graphic->transform().SetLocalPosition({-0.5f, 0, 0});
  const eng::Vec3 muzzle = _gun_tip ? _gun_tip->position() : _Position();
  const eng::Vec3 hero = _PlayerPosition();
  float a = GL::M_Vector2ToAngle({hero.x - muzzle.x, hero.y - muzzle.y});
  const float r = _Random();
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("bit_bot_shot", _Position(), 1, 0.4f, _Pitch(1, 0.1f), 0);
  // Spreads the shot up to 20 degrees to either side of the hero: a random 0.5 is dead on, 0.75 is
  // 10 degrees off. The particles, the stored angle and the bullet all use the spread angle.
  a += 40 * r - 20;
  const eng::Vec2 d = GL::M_AngleToVector2(a, 1);
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, d, DIRECTION::UP, std::string("f7941d"));
  last_shot_angle = a;
  _Projectile(PT::Q1_MOTHER_BULLET, muzzle, PM::STRAIGHT, {13 * d.x, 13 * d.y}, a, a, 0, true, 10);
}

void GreatMotherLogic::_ShootMissile() {
  if (gun_graphic) gun_graphic->transform().SetLocalPosition({-0.5f, 0, 0});
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx("mother_missile", _Position(), 1, 0.2f, _Pitch(1.15f, 0.1f), 0);
  const eng::Vec3 muzzle = _gun_tip ? _gun_tip->position() : _Position();
  const eng::Vec3 hero = _PlayerPosition();
  // Unlike the bullets, the missile is aimed at the hero without any spread.
  const float a = GL::M_Vector2ToAngle({hero.x - muzzle.x, hero.y - muzzle.y});
  const eng::Vec2 d = GL::M_AngleToVector2(a, 1);
  last_shot_angle = a;
  if (ProjectileLogic* m = _Projectile(PT::Q1_MOTHER_MISSILE, muzzle, PM::STRAIGHT_BUILDUP, {20 * d.x, 20 * d.y}, a,
                                       0, 1.25f, d.x > 0, -15))
    _Particles(C_PART::SPARK_RAYS, m->transform().position(), 0, d, DIRECTION::UP, GL::red_color);
}
