// The varmints that turn by rotating their whole object: the aviad and the shield drone.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/varmint_logic.h"

namespace {
using T = VarmintLogic::VARMINT_TYPE;
using A = VarmintLogic::AVIAD_STATE;
using M = Hurtbox::HURTBOX_MATERIAL;
constexpr float kPi = 3.14159265f;

eng::Vec3 Vec(eng::Vec2 v) { return {v.x, v.y, 0}; }
}  // namespace

// ---- aviad ----

void VarmintLogic::InitializeAviad(const std::string& object_code, bool face_right,
                                   const std::string& defeated_GIS, bool start_aggroed,
                                   float spawn_velocity_angle) {
  _BeginSetUp();
  _SetUpLayer(GL::num_layer_ENEMY);
  hp = 12;
  _type = T::AVIAD;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _wait_time = _Random() * 0.25f - 1;
  _SetUpHurtbox(M::TOUGH_HIDE, 0, {0.75f, 0.75f});
  _SetUpHitbox("q1_bug_pierce", false, {0.2f, 0.2f}, {1, 0});
  _HitboxOff();
  _SetSpriteMaterial(false);
  _ResetLooks();
  _SetFlipped(!face_right);  // the art faces right
  _SetSortOrder(GL::M_CreateSortOrder_AnyLayer("fg_tiles"));
  _TakeLoopingAudio("aviad_loop", 0, 1, 1, 35, true);
  StateFn = nullptr;  // a fresh life: nothing of the last one counts as charging
  if (start_aggroed) {
    // Entering DEPLOY clears the clock and the stage, so the three values below must come after
    // it. Stage 1 at 0.5 seconds skips the waking pause and the drop; the aviad glides off at
    // speed 15 along the given angle for the remaining 0.875 seconds.
    _AviadGoToState(A::DEPLOY);
    _wait_time = 0.5f;
    _velocity = Vec(GL::M_AngleToVector2(spawn_velocity_angle, 15));
    _misc_count = 1;
  } else {
    _AviadGoToState(A::IDLE_HANG);
  }
}

// Switches the aviad to a state and clears the clock and both counters, which each state uses in
// its own way. Values meant to survive the switch have to be set afterwards.
void VarmintLogic::_AviadGoToState(AVIAD_STATE state) {
  _wait_time = 0;
  _misc_count = 0;
  _fx_count = 0;
  // Must be tested while StateFn still holds the old state. It ends the open-ended hitbox of a
  // charge however the charge is left.
  if (_InState(&VarmintLogic::_STATE_AviadCharging)) _HitboxOff();
  if (static_cast<int>(state) > 6 || static_cast<int>(state) < 0) return;
  _aviad_state = state;
  LoopingAudioLogic* loop = _my_looping_audio.get();
  switch (state) {
    case A::IDLE_HANG:
      _SetAnim(20);
      _velocity = {};
      StateFn = &VarmintLogic::_STATE_AviadHanging;
      break;
    case A::DEPLOY:
      _SetUpLayer(GL::num_layer_IGNORE);
      _SetAnim(21);
      _Sfx("bat_wake", 1, 0.25f, _Pitch(1.1f, 0.1f));
      _SpriteShake(0.2f, 0.03125f);
      if (loop) loop->AdjustVolumeGradually(1, 0.04f);
      StateFn = &VarmintLogic::_STATE_AviadDeploying;
      break;
    // Both follow a charge and look alike; only the movement differs: recovering drifts backwards,
    // slowing glides on forwards. Recovering is also the reaction to a hit, so it can start from
    // hanging, hence the upright turn.
    case A::PIERCE_RECOVER:
    case A::SLOW_DOWN:
      _AviadTurnUpright();
      if (loop) {
        // Puts back the last value, which the dash raised to 1.5.
        loop->ChangeAudioProperties(1, 1, 1);
        loop->AdjustVolumeGradually(1, 0.04f);
      }
      _SetAnim(24);
      _SpriteShake(0.5f, 0.0625f);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_BCFlashAdvanced(_sprite, false, GL::C_HexToColor("FFA7A7", 255), eng::Color::White(),
                                       1, 6, eng::Ease::Linear, nullptr, true);
      StateFn = state == A::PIERCE_RECOVER ? &VarmintLogic::_STATE_AviadRecovering
                                           : &VarmintLogic::_STATE_AviadSlowing;
      break;
    case A::FLYING_AIMING:
      _SetAnim(22);
      StateFn = &VarmintLogic::_STATE_AviadAiming;
      break;
    case A::FLYING_ATK:
      _SpriteShake(0.25f, 0.0625f);
      // In the flying states _destination is a velocity along the heading, not a point to reach.
      _destination = Vec(GL::M_AngleToVector2(_Rotation(), 10));
      _SetAnim(23);
      _Sfx("bug_b4_leap", 1, 0.25f, _Pitch(1, 0.1f));
      // Counts the swoops finished in this charge.
      _spd = 0;
      StateFn = &VarmintLogic::_STATE_AviadCharging;
      break;
    case A::DESUMMONED:
      _SetAnim(22);
      if (loop) loop->AdjustVolumeGradually(0, 10);
      _HitboxOff();
      StateFn = &VarmintLogic::_STATE_AviadDismissed;
      break;
  }
}

float VarmintLogic::_Rotation() const { return _transform->eulerAngles().z; }

void VarmintLogic::_SetRotation(float degrees) { _transform->SetEulerAngles({0, 0, degrees}); }

// Trades left-facing by mirrored scale for left-facing by rotation, which aiming needs. Turning
// the object 180 degrees would show the art upside down, so the sprite is flipped vertically. Once
// the scale is positive, further calls do nothing.
void VarmintLogic::_AviadTurnUpright() {
  if (_transform->localScale().x >= 0) return;
  _transform->SetLocalScale({1, 1, 1});
  _SetRotation(180);
  if (_sprite) _sprite->transform().SetLocalScale(GL::flipped_y);
}

// Turns towards the player by at most max_degrees per call: from 10 with the player at 50 and a
// limit of 4, it ends at 14. A limit of 0 keeps the heading and only refreshes the sprite's flip.
void VarmintLogic::_AviadPointAtPlayer(float max_degrees) {
  const eng::Vec3 to_player = _PlayerPosition() - _Position();
  const float goal = GL::M_Vector2ToAngle({to_player.x, to_player.y});
  const float rotation = eng::mathf::MoveTowardsAngle(_Rotation(), goal, max_degrees);
  _SetRotation(rotation);
  // True when the heading is less than 90 degrees from straight left: 170 is flipped, 80 is not.
  const bool left_half = std::fabs(eng::mathf::DeltaAngle(rotation, 180)) < 90;
  if (_sprite) _sprite->transform().SetLocalScale(left_half ? GL::flipped_y : eng::Vec3{1, 1, 1});
}

void VarmintLogic::_STATE_AviadHanging() {
  if (_wait_time < 0.25f) return;
  // Restarting the clock limits the distance check to one every quarter second.
  _wait_time = 0;
  if (_DistanceToPlayer() < 8) _AviadGoToState(A::DEPLOY);
}

void VarmintLogic::_STATE_AviadDeploying() {
  // Stage 0 is the waking pause, ended by two puffs and a drop; stage 1 is the glide. The clock
  // runs on across both, so the 1.375 seconds below count from the start of the state.
  if (_misc_count == 0) {
    if (_wait_time <= 0.5f) return;
    _misc_count = 1;
    const eng::Vec3 at = _Position();
    _Puff(at + eng::Vec3{-0.5f, -0.625f, 0}, DIRECTION::LEFT);
    _Puff(at + eng::Vec3{0.5f, -0.625f, 0}, DIRECTION::RIGHT);
    _velocity = {0, -3, 0};
    return;
  }
  _MoveBy(_velocity);
  // Braking is per step, not per second, so it depends on the fixed step length. From speed 3, 14
  // steps leave about 1.5.
  _velocity = _velocity * 0.95f;
  if (_wait_time > 1.375f) {
    _AviadTurnUpright();
    _AviadGoToState(A::FLYING_AIMING);
  }
}

void VarmintLogic::_STATE_AviadAiming() {
  _AviadPointAtPlayer(4);
  if (_wait_time > 1.5f) _AviadGoToState(A::FLYING_ATK);
}

// Runs the charge in stages kept in _misc_count: 0 backs away for a second, 1 holds still for a
// quarter second, 2 dashes straight for a second, 3 swoops after the player for a second. Stages 2
// and 3 run twice, then the aviad slows down.
void VarmintLogic::_STATE_AviadCharging() {
  const float dt = _Dt();
  switch (_misc_count) {
    case 0:
      _AviadPointAtPlayer(0);
      // A tenth of the speed-10 vector, reversed: 1 unit per second backwards.
      _transform->Translate(_destination * (-0.1f * dt));
      if (_wait_time > 1) {
        _misc_count = 1;
        _wait_time = 0;
        _SpriteShake(0.25f, 0.0625f);
        _Sfx("bug_b4_leap", 1, 0.25f, _Pitch(1.2f, 0.1f));
      }
      return;
    case 1:
      _AviadPointAtPlayer(0);
      if (_wait_time > 0.25f) {
        _misc_count = 2;
        _wait_time = 0;
        _destination = Vec(GL::M_AngleToVector2(_Rotation(), 10));
        // Has to be on before stage 2 begins, because the check below takes an inactive hitbox for
        // a strike. It gets no practical time limit, so running out cannot be mistaken for one.
        _HitboxOn(std::numeric_limits<float>::max());
        _Sfx("bee_die", 1, 0.25f, _Pitch(1.2f, 0.1f));
        if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->ChangeAudioProperties(1, 1, 1.5f);
      }
      return;
    default:
      break;
  }
  // The dash and the swoop end at once when a strike switched the hitbox off.
  if (!_hitbox || !_hitbox->gameObject()->activeSelf()) {
    _AviadGoToState(A::PIERCE_RECOVER);
    return;
  }
  if (_misc_count == 2) {
    // The vector is about 10 long, so the dash covers 30 units per second. The second dash reuses
    // the last swoop vector, which is back at about 10 by then.
    _transform->Translate(_destination * (3 * dt));
    if (_wait_time <= 1) return;
    // There is no return after this, so the first swoop step runs in the same call with the clock
    // at 0.
    _wait_time = 0;
    _misc_count = 3;
    _fx_count = 0;
    _Sfx("crow_swoop", 1, 0.25f, _Pitch(1.2f, 0.1f));
  }
  if (++_fx_count % 7 == 0) _Puff(_Position(), DIRECTION::NONE);
  // The turn limit grows from 4 degrees per step at the start of the swoop to 8 at its end.
  _AviadPointAtPlayer((_wait_time + 1) * 4);
  // A cosine-like dip over one second: 10 at the start, 2 at half a second (0.5 / 2.5 of 10), 10
  // again at the end. With the factor 3 below, that is 30, 6 and 30 units per second.
  const float speed = 10 * (std::sin(kPi * (2 * _wait_time + 0.5f)) + 1.5f) / 2.5f;
  _destination = Vec(GL::M_AngleToVector2(_Rotation(), speed));
  _transform->Translate(_destination * (3 * dt));
  if (_wait_time <= 1) return;
  _spd += 1;
  // _spd is a float counting 1, 2; the limit between them ends the charge after the second swoop.
  if (_spd > 1.9f) {
    _Sfx("crow_swoop", 1, 0.25f, _Pitch(0.8f, 0.1f));
    _AviadGoToState(A::SLOW_DOWN);
  } else {
    _wait_time = 0;
    _misc_count = 2;
  }
}

void VarmintLogic::_STATE_AviadRecovering() {
  _AviadPointAtPlayer(4);
  _destination = Vec(GL::M_AngleToVector2(_Rotation(), 15));
  // Backs away while still turning to the player, from 15 units per second down to 0 at 1.375
  // seconds.
  _transform->Translate(_destination * (-(1 - _wait_time / 1.375f) * _Dt()));
  if (_wait_time > 1.375f) _AviadGoToState(A::FLYING_AIMING);
}

void VarmintLogic::_STATE_AviadSlowing() {
  ++_misc_count;
  if (_wait_time < 0.5f && _misc_count % 8 == 0) _Puff(_Position(), DIRECTION::NONE);
  _AviadPointAtPlayer(0);
  // Glides on along the locked heading, fading from 10 units per second to 0; half-way, at 0.6875
  // seconds, it is 5.
  _destination = Vec(GL::M_AngleToVector2(_Rotation(), (1 - _wait_time / 1.375f) * 10));
  _MoveBy(_destination);
  if (_wait_time > 1.375f) _AviadGoToState(A::FLYING_AIMING);
}

void VarmintLogic::_STATE_AviadDismissed() {
  if (_wait_time <= 0.2f) return;
  _ReleaseLoopingAudio();
  _LeaveCarcass(-91, {0, 1}, true, _transform->localScale().x < 0, std::nullopt);
  _Recycle();
}

bool VarmintLogic::_AviadHit(const Hurtbox_AttackResult& r) {
  if (IsRecycled() || IsDefeated()) return false;
  const bool flame = r.HasAttackEffect(Hitbox::ATK_EFFECT::FLAME);
  // Fire counts double: 3 damage takes 6 hp, and the popup shows 6.
  const int damage = flame ? 2 * r.final_damage_transferred : r.final_damage_transferred;
  _ShowDamage(damage, flame ? STYLE::NUM_POPUP_FALL_FLASH_RED : STYLE::NUM_POPUP_N_FALL);
  hp -= damage;
  _Particles(C_PART::LIQUID_SMALL, _Position(), 2, {1, 1}, DIRECTION::NONE, "4dd260");
  // Asked before the state can change below, since only an aviad struck while hanging rouses its
  // neighbours.
  if (_InState(&VarmintLogic::_STATE_AviadHanging)) _AlertAllies({10, 8});
  if (hp <= 0) {
    _DefeatGuard();
    _ReleaseLoopingAudio();
    _RecordDefeat();
    _Sfx("bug_death", 1, 0.25f, _Pitch(1, 0.1f));
    _LeaveCarcass(-82, r.knock_back * 1.4f, true, r.knock_back.x < 0, "Q1_BUG_AVIAD");
    _Recycle();
    return true;
  }
  _Sfx(_Random() < 0.5f ? "bug_pain" : "bug_pain2", 1, 0.25f, _Pitch(1, 0.1f));
  // A survivor is knocked into recovery from whatever it was doing, so a hit also breaks off a
  // charge and wakes a hanging aviad.
  _AviadGoToState(A::PIERCE_RECOVER);
  return false;
}

// ---- shield drone ----

void VarmintLogic::InitializeShieldDrone(bool face_right) {
  _BeginSetUp();
  _SetUpLayer(GL::num_layer_IGNORE);
  _type = T::SHIELD_DRONE;
  _object_code.clear();
  _defeated_GIS.clear();
  hp = 20;
  _SetAnim(30);
  _wait_time = 0;
  _SetUpHurtbox(M::LIFT_METAL_W, 0, {0.4375f, 0.4375f});
  _SetUpHitbox("q1_phalanx_shield", false, {0.4375f, 0.4375f});
  _HitboxOn(3600);
  _SetSpriteMaterial(false);
  _ResetLooks();
  _SetSortOrder("fg_tiles,30");
  _SetFlipped(face_right);
  // Serves as both the extra orbit speed and the countdown of the spin-up: it loses 1 per second,
  // so the spin-up takes four seconds.
  _spd = 4;
  _misc_count = 0;
  StateFn = &VarmintLogic::_STATE_DroneSpinningUp;
}

// Finds the boss by name on each call and throws when it is absent. A caller that passes
// mouth_barrel gets the barrel's position, or the boss's own when there is no barrel.
eng::Vec3 VarmintLogic::_PhalanxPosition(eng::Vec3* mouth_barrel) const {
  auto* names = QM2::services.director_names;
  eng::Transform* boss = nullptr;
  if (names) {
    auto it = names->find("phalanx");
    if (it != names->end()) boss = it->second;
  }
  if (!boss) throw std::out_of_range("The shield drone finds no 'phalanx' in the director's name map");
  if (mouth_barrel) {
    IPhalanxBoss* phalanx = boss->object()->GetComponent<IPhalanxBoss>();
    eng::Transform* barrel = phalanx ? phalanx->MouthBarrelTransform() : nullptr;
    *mouth_barrel = barrel ? barrel->position() : boss->position();
  }
  return boss->position();
}

void VarmintLogic::_DroneSparkle() const {
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_GraphicBurst(true, 15, _Position(), eng::Color::White(), 1, _Random() * 360, 0.2f,
                                   0.1f);
}

namespace {
void TurnSprite(eng::SpriteRenderer* sprite, float degrees) {
  if (!sprite) return;
  eng::Vec3 e = sprite->transform().localEulerAngles();
  e.z += degrees;
  sprite->transform().SetLocalEulerAngles(e);
}
}  // namespace

void VarmintLogic::_STATE_DroneSpinningUp() {
  eng::Vec3 barrel;
  const eng::Vec3 boss = _PhalanxPosition(&barrel);
  // As _wait_time goes from 0 to 4, the centre slides from the barrel to the boss and the radius
  // grows from 0 to 4. At 2 the drone circles the half-way point at radius 2 and angle 280.
  const float f = std::min(_wait_time * 0.25f, 1.f);
  const eng::Vec3 centre = barrel + (boss - barrel) * f;
  if (_spd > 0) {
    _wait_time += _spd * _Dt();
    _spd -= _Dt();
    TurnSprite(_sprite, 9);
  } else {
    TurnSprite(_sprite, 3);
  }
  _transform->SetPosition(Vec(GL::M_GetPointOnCircle(centre, std::min(4.f, _wait_time), _wait_time * 140)));
  if (++_misc_count % 12 == 0) _DroneSparkle();
  if (_spd <= 0) {
    _spd = 0;
    // The boost alone has added about 8 to _wait_time by now, so centre and radius have settled at
    // the values the orbit uses and the handover shows no jump.
    StateFn = &VarmintLogic::_STATE_DroneOrbiting;
  }
}

void VarmintLogic::_STATE_DroneOrbiting() {
  const eng::Vec3 boss = _PhalanxPosition(nullptr);
  TurnSprite(_sprite, 3);
  // The angle comes from the _wait_time carried over from the spin-up; resetting it here would
  // make the drone jump along its circle.
  _transform->SetPosition(Vec(GL::M_GetPointOnCircle(boss, 4, _wait_time * 140)));
  if (++_misc_count % 24 == 0) _DroneSparkle();
}

void VarmintLogic::_STATE_DroneSwitchingOff() {
  if (_sprite && _wait_time <= 1) {
    const float g = 1 - 0.5f * _wait_time;  // white to gray (0.5) over the first second
    _sprite->SetColor({g, g, g, _sprite->color().a});
  }
  TurnSprite(_sprite, 9);
  // _spd is now a falling speed, which the "desummon" message starts at -0.35; a second later it
  // is about -15.35.
  _spd -= 15 * _Dt();
  _transform->Translate({0, _spd * _Dt(), 0});
  // A height in the world, not a distance fallen.
  if (_Position().y < 60) _Recycle();
}

bool VarmintLogic::_DroneHit(const Hurtbox_AttackResult& r) {
  hp -= r.final_damage_transferred;
  // The guard is consulted only once hp is used up, so earlier hits do not touch it.
  if (hp > 0 || !_DefeatGuard()) return false;
  _RecordDefeat("", "");
  _LeaveCarcass(-90, r.knock_back * 1.1f, false, false, std::nullopt);
  _Recycle();
  return true;
}
