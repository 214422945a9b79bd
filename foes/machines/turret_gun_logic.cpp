// The turrets: the shared frame (parts, dispatch, deploy and disable animations, the disabled
// routine, smoke) and the hard turret's sweep, lock-on and volley.
#include "foes/machines/turret_gun_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {

// Builds the parts shared by both turrets and runs the hard turret. _GoToState cancels running
// tweens, clears the counters, does a state's entry work and sets StateFn; several states share a
// routine, so checks elsewhere ask which routine runs rather than read _state. The hard turret
// waits, deploys, sweeps between two angles and, when its beam meets a player or an enemy, locks
// on, fires a volley and returns to patrol. Gun angles are stored relative to the body, and
// _bodys_rotation is added to get a direction in the world. Both kinds end in _STATE_Disabled.
FoeTraits TurretTraits() { return FoeTraits{}; }  // no mover, no gravity

eng::Tweens& Tw() { return eng::engine().tweens(); }

}  // namespace

// Half-transparent red marks the patrol states; LOCK_ON switches the beam to full red as a
// warning.
const eng::Color TurretGunLogic::_patrol_laser_color{1, 0, 0, 0.5f};

TurretGunLogic::TurretGunLogic() : CreatureFoe<TurretGunLogic>(TurretTraits()) {}

void TurretGunLogic::Awake() {
  FoeFrame::Awake();
  // Looks a part up by its path below this object and gives null when the child is absent. The
  // helpers that use these parts test for null, so a turret lacking one still runs.
  auto sprite_at = [this](std::string_view name) -> eng::SpriteRenderer* {
    eng::Transform* t = _transform->Find(name);
    return t ? t->object()->GetComponent<eng::SpriteRenderer>() : nullptr;
  };
  if (eng::Transform* g = _transform->Find("Graphic")) graphic_parent = g;
  base_sprite = sprite_at("Graphic/Base");
  gun_sprite = sprite_at("Graphic/Gun");
  laser_sprite = sprite_at("Graphic/Gun/Laser");
  if (gun_sprite) _gun_anim = gun_sprite->gameObject()->GetComponent<eng::Animator>();
  if (laser_sprite) _laser_transform = &laser_sprite->transform();
}

// Gives a start count from the shared timer, so members of a group stay spaced by slot however
// late they start. With period 240, step 6, slot 3, limit 180, wrap 240 and the timer at 700: 700
// % 240 = 220, plus 18 is 238, which is over 180 and becomes -2. The wrap is taken off once, so a
// very large slot can still give a result above the limit. Without a director the timer counts as
// 0.
int TurretGunLogic::GroupBeat(int period, int step, int slot, int limit, int wrap) {
  const int timer = QM2::director ? QM2::director->global_timer : 0;
  // 32-bit arithmetic that wraps, as the counters always did: a slot from content (a bit bot's
  // offset of 1e9) can push step x slot past the int range.
  const auto wrapping = [](int64_t x) { return static_cast<int>(static_cast<uint32_t>(x)); };
  int v = wrapping(int64_t{timer % period} + int64_t{step} * slot);
  if (v > limit) v = wrapping(int64_t{v} - wrap);
  return v;
}

// The hurtbox defense doubles as the mark of the kind: set-up writes 2 for easy and 5 for hard.
// Changing either number would send hits to the wrong handler and alter the ending. A turret
// without a hurtbox counts as hard.
bool TurretGunLogic::IsEasy() const { return _hurtbox && _hurtbox->defense == 2; }

// ---- set-up ----

void TurretGunLogic::_SetBodyRotation(DIRECTION dir) {
  // The rotation turns the turret's own up axis away from the side named by dir: RIGHT gives 90,
  // which points that axis left, and DOWN leaves it pointing up. An unlisted direction is treated
  // as UP.
  switch (dir) {
    case DIRECTION::LEFT:
      _bodys_rotation = 270;
      break;
    case DIRECTION::RIGHT:
      _bodys_rotation = 90;
      break;
    case DIRECTION::UP:
      _bodys_rotation = 180;
      break;
    case DIRECTION::DOWN:
      _bodys_rotation = 0;
      break;
    default:
      _bodys_rotation = 180;
      break;
  }
  _transform->SetEulerAngles({0, 0, _bodys_rotation});
}

void TurretGunLogic::_SetUpLooks(int base_tile, eng::Vec2 hurt_size, float hurt_offset, int gun_anim) {
  if (_hurtbox) _hurtbox->SetColliderSize(hurt_size, {0, hurt_offset});
  if (base_sprite && QM2::sprite_lib)
    base_sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->q1_tiles, base_tile, "q1_tiles"));
  // Parts start retracted, and the deploy animation later rises from whatever heights it finds.
  _SetHeights(_gun_INACTIVE_POSITION, _base_INACTIVE_POSITION);
  if (_gun_anim) _gun_anim->SetInteger(GL::anim, gun_anim);
  if (gun_sprite) gun_sprite->SetColor(eng::Color::White());
}

void TurretGunLogic::Initialize_Turret(DIRECTION dir, const std::string& object_code,
                                       const std::string& defeated_GIS, const std::string& instruction,
                                       const std::string& initial_behavior) {
  _BeginSetUp();
  // Tweens left from earlier use would go on moving the parts during the new set-up.
  _CancelOwnTweens();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _target = nullptr;
  _SetBodyRotation(dir);
  if (!instruction.empty()) {
    const auto comma = instruction.find(',');
    if (comma == std::string::npos)
      throw std::invalid_argument("Turret sweep needs 'low,high'. Culprit: " + instruction);
    // The instruction gives angles in the world, turned here into angles relative to the body:
    // "160,200" on a body at 90 becomes 70 to 110. The defaults below are already relative and are
    // not shifted.
    _scan_low_range = eng::ParseFloat(instruction.substr(0, comma)) - _bodys_rotation;
    _scan_high_range = eng::ParseFloat(instruction.substr(comma + 1)) - _bodys_rotation;
  } else {
    _scan_low_range = 70;
    _scan_high_range = 110;
  }
  _battery_puzzle_id = -1;
  if (!initial_behavior.empty()) {
    const auto comma = initial_behavior.find(',');
    // Accepts a form such as "battery,3". A lone "battery" passes this test, because substr up to
    // npos takes the whole word, and is caught by the next one.
    if (initial_behavior.substr(0, comma) != "battery") throw std::invalid_argument(kBadBattery);
    if (comma == std::string::npos) throw std::invalid_argument(kBadBattery);
    _battery_puzzle_id = eng::ParseInt(initial_behavior.substr(comma + 1));
    // Registered under the puzzle's id so that its messages can reach Activate.
    LevelBuildLogic::_AddPuzzleElement(this, _battery_puzzle_id);
  }
  _SetUpLooks(63, {1.5f, 1.75f}, 1.53f, 10);
  _scan_is_climbing = true;
  _peaceful_iterations = 0;
  if (laser_sprite) laser_sprite->SetEnabled(true);
  if (_laser_transform) {
    _laser_transform->SetLocalScale({1, 1, 1});
    _laser_transform->SetLocalPosition({0, 0, 0});
  }
  // The ideal angle and the real one start together at the low end, matching _scan_is_climbing, so
  // the first leg runs upward.
  _ideal_gun_angle = _scan_low_range;
  _SetGunAngle(_scan_low_range);
  if (_hurtbox) _hurtbox->defense = 5;
  _hp = _START_HP;
  // An id of 0 or more means the turret needs power, and it then ignores trespassers until
  // FLIP_ON.
  _GoToState(_battery_puzzle_id >= 0 ? STATE::NEED_POWER : STATE::AWAIT_TRESPASSER);
}

// ---- parts ----

void TurretGunLogic::_SetGunAngle(float angle) {
  if (gun_sprite) gun_sprite->transform().SetLocalEulerAngles({0, 0, angle});
}

float TurretGunLogic::GunAngle() const {
  return gun_sprite ? gun_sprite->transform().localEulerAngles().z : 0;
}

void TurretGunLogic::_SetLaserLength(float length) {
  if (_laser_transform) _laser_transform->SetLocalScale({1, length, 1});
}

float TurretGunLogic::LaserLength() const { return _laser_transform ? _laser_transform->localScale().y : 0; }

void TurretGunLogic::_SetHurtbox(bool on) {
  if (_hurtbox) _hurtbox->Activate(on, 0, 0);
}

// Also sets x and z of both parts to 0, so sideways offsets do not survive.
void TurretGunLogic::_SetHeights(float gun, float base) {
  if (gun_sprite) gun_sprite->transform().SetLocalPosition({0, gun, 0});
  if (base_sprite) base_sprite->transform().SetLocalPosition({0, base, 0});
}

eng::Vec3 TurretGunLogic::_GunPosition() const {
  return gun_sprite ? gun_sprite->transform().position() : _Position();
}

bool TurretGunLogic::_Trespasser(float radius, int mask) const {
  return eng::Physics2D::OverlapCircle(_Position().xy(), radius, mask) != nullptr;
}

void TurretGunLogic::_ShakeParent(float duration, float intensity) {
  if (QM2::juicer && graphic_parent)
    QM2::juicer->J_ShakeZero(graphic_parent, duration, intensity, eng::Ease::Linear, nullptr);
}

void TurretGunLogic::_CancelOwnTweens() { Tw().CancelAll(gameObject()); }

// ---- the puzzle bus and hits ----

void TurretGunLogic::Activate(PUZZLE_MSG new_message) {
  // Turrets without a battery id ignore puzzle messages, and a disabled one cannot be powered up
  // again.
  if (_battery_puzzle_id < 0 || _InState(&TurretGunLogic::_STATE_Disabled)) return;
  if (new_message == PUZZLE_MSG::FLIP_OFF) {
    // Power loss interrupts whatever a powered turret is doing, even a volley. One already waiting
    // for power is left alone, so a repeated message does not replay the docking.
    if (!_InState(&TurretGunLogic::_STATE_NeedPower)) _GoToState(STATE::FORCE_DOCK);
  } else if (new_message == PUZZLE_MSG::FLIP_ON) {
    if (_InState(&TurretGunLogic::_STATE_NeedPower)) _GoToState(STATE::DEPLOY);
  }
}

bool TurretGunLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  return IsEasy() ? _EasyTurret_AttackResult(attack_result) : _HardTurret_AttackResult(attack_result);
}

bool TurretGunLogic::_HardTurret_AttackResult(const Hurtbox_AttackResult& r) {
  // A second lethal hit would otherwise restart the shutdown from its first step.
  if (_InState(&TurretGunLogic::_STATE_Disabled)) return false;
  _ShowDamage(r.final_damage_transferred);
  _hp -= r.final_damage_transferred;
  _EmitSmoke();
  if (_hp > 0) {
    if (_hp < 50) _EmitSmoke();
    // The hit that does not kill can set off the wild sweep, but the state stays as it is when the
    // turret is deploying, locked on or firing.
    _CounterAttackScan();
    return false;
  }
  _EmitSmoke();
  _EmitSmoke();
  _Sfx("q1_zombot_shutoff", 1, 0.2f, 0.75f);
  _GoToState(STATE::DISABLED);
  return true;
}

void TurretGunLogic::_CounterAttackScan() {
  if (_InState(&TurretGunLogic::_STATE_PatrolIdle) || _InState(&TurretGunLogic::_STATE_PatrolSweep))
    _GoToState(STATE::WILD_SWEEP);
}

// ---- the hard turret's state change ----

void TurretGunLogic::_GoToState(STATE new_state) {
  _wait_time = 0;
  _misc_counter = 0;
  // Must come before the switch, which starts new tweens. It stops an old sweep leg from finishing
  // later and an old deploy or dock from pulling the parts the other way.
  _CancelOwnTweens();
  _state = new_state;
  switch (new_state) {
    case STATE::AWAIT_TRESPASSER:
      _SetHurtbox(false);
      StateFn = &TurretGunLogic::_STATE_AwaitTrespasser;
      break;
    case STATE::DEPLOY:
      _SetHurtbox(true);
      _AnimateTurretDeployment(0);
      StateFn = &TurretGunLogic::_STATE_Deploy;
      break;
    case STATE::PATROL_IDLE:
      if (laser_sprite) laser_sprite->SetColor(_patrol_laser_color);
      StateFn = &TurretGunLogic::_STATE_PatrolIdle;
      break;
    case STATE::PATROL_SWEEP:
      if (laser_sprite) laser_sprite->SetColor(_patrol_laser_color);
      StateFn = &TurretGunLogic::_STATE_PatrolSweep;
      // Started after the cancel above, or the new leg would be cancelled with the old one.
      _StartSweepLeg();
      break;
    case STATE::WILD_SWEEP:
      if (laser_sprite) laser_sprite->SetColor(_patrol_laser_color);
      StateFn = &TurretGunLogic::_STATE_WildSweep;
      break;
    case STATE::LOCK_ON:
      // _misc_counter is cleared for each state, but this second counter has to be reset here.
      _off_target_counter = 0;
      _Sfx("security_cam_alert", 0.5f, 0.6f, 1);
      if (laser_sprite) laser_sprite->SetColor({1, 0, 0, 1});
      StateFn = &TurretGunLogic::_STATE_LockedOn;
      break;
    case STATE::FIRING:
      _Sfx("turret_windup", 1, 0.5f, _Pitch(1, 0.05f));
      StateFn = &TurretGunLogic::_STATE_Firing;
      break;
    case STATE::DOCK:
      _SetHurtbox(false);
      _peaceful_iterations = 0;
      _AnimateTurretDeployment(1);
      // Docking reuses the waiting routine, which does nothing while _wait_time is below 0. This
      // keeps the turret down for a while, well past the docking tween of 0.4 s delay and 0.6 s
      // travel.
      _wait_time = -4;
      StateFn = &TurretGunLogic::_STATE_AwaitTrespasser;
      break;
    case STATE::FORCE_DOCK:
      _SetHurtbox(false);
      _AnimateTurretDeployment(1);
      // Already listening for power while it sinks: a FLIP_ON halfway cancels the docking, and
      // deployment rises from the present heights.
      StateFn = &TurretGunLogic::_STATE_NeedPower;
      break;
    case STATE::NEED_POWER:
      _SetHurtbox(false);
      StateFn = &TurretGunLogic::_STATE_NeedPower;
      break;
    case STATE::DISABLED:
      _SetHurtbox(false);
      _FlashDisabled();
      // Done here because _AnimateTurretDeployment shortens the beam for docking (1) and not for
      // the disabled case (2).
      if (_laser_transform) Tw().Scale(_laser_transform->object(), {1, 1, 1}, 0.1f);
      StateFn = &TurretGunLogic::_STATE_Disabled;
      break;
  }
}

void TurretGunLogic::_FlashDisabled() {
  if (!QM2::juicer) return;
  const eng::Color red{1, 0, 0, 1};
  if (gun_sprite)
    QM2::juicer->J_BCFlashAdvanced(gun_sprite, false, red, eng::Color::White(), 0.5f, 3, eng::Ease::Linear,
                                   nullptr, true);
  if (base_sprite)
    QM2::juicer->J_BCFlashAdvanced(base_sprite, false, red, eng::Color::White(), 0.6f, 5, eng::Ease::Linear,
                                   nullptr, true);
}

// ---- deploy, dock and disable ----

void TurretGunLogic::_AnimateTurretDeployment(int deploy_dock_disabled) {
  // Present heights are the start points, so an animation that replaces an unfinished one does not
  // jump.
  _base_START_POSITION = base_sprite ? base_sprite->transform().localPosition().y : 0;
  _gun_START_POSITION = gun_sprite ? gun_sprite->transform().localPosition().y : 0;
  _played_FX = false;
  if (deploy_dock_disabled == 0) {
    if (laser_sprite) laser_sprite->SetEnabled(true);
    Tw().Value(0.f, 1.f, 0.5f,
               [this](float t) {
                 if (!_played_FX) {
                   _played_FX = true;
                   // Turrets that deploy within the first second of a level do so silently.
                   if (GL::SecsSinceLevelLoaded() > 1) _Sfx("turret_on", 1, 0.45f, _Pitch(1, 0.05f));
                 }
                 _SetHeights(eng::mathf::LerpUnclamped(_gun_START_POSITION, _gun_ACTIVE_POSITION, t),
                             eng::mathf::LerpUnclamped(_base_START_POSITION, _base_ACTIVE_POSITION, t));
               })
        .SetEase(eng::Ease::InQuad)
        .SetDelay(0.5f * _Random())
        .SetHolder(gameObject());
    return;
  }
  _Sfx("turret_off", 1, 0.45f, _Pitch(1, 0.05f));
  _ShakeParent(0.125f, 0.03125f);
  if (deploy_dock_disabled == 1 && _laser_transform) Tw().Scale(_laser_transform->object(), {1, 1, 1}, 0.1f);
  const bool dock = deploy_dock_disabled == 1;
  Tw().Value(0.f, 1.f, 0.6f,
             [this, dock](float t) {
               // Heights are set before the early return below, so the parts still travel the last
               // stretch once the landing effects have played.
               _SetHeights(eng::mathf::LerpUnclamped(_gun_START_POSITION, _gun_INACTIVE_POSITION, t),
                           eng::mathf::LerpUnclamped(_base_START_POSITION, _base_INACTIVE_POSITION, t));
               if (_played_FX) return;
               if (dock && t >= 0.98f) {
                 _played_FX = true;
                 _ShakeParent(0.125f, 0.03125f);
               } else if (!dock && t >= 0.99f) {
                 _played_FX = true;
                 _ShakeParent(0.125f, 0.03125f);
                 _Sfx("q1_fall_rock", 1, 0.45f, _Pitch(1, 0.1f));
                 // An easy turret leaves the game when its wreck has sunk; a hard one stays in
                 // place.
                 if (IsEasy()) _Recycle();
               }
             })
      .SetEase(eng::Ease::InQuad)
      .SetDelay(0.4f)
      .SetHolder(gameObject());
}

// ---- the hard turret's routines ----

void TurretGunLogic::_STATE_AwaitTrespasser() {
  if (_wait_time < 0) return;
  if (++_misc_counter < 12) return;
  _misc_counter = 0;
  // Enemies wake this turret as well as the player, in keeping with a beam that targets both.
  if (_Trespasser(10, GL::mask_PLAYER_ENEMY)) _GoToState(STATE::DEPLOY);
}

void TurretGunLogic::_STATE_Deploy() {
  if (_wait_time <= 1) return;
  // The state change below cancels the deploy tween, so the final heights are set outright in case
  // it has not quite ended.
  _SetHeights(_gun_ACTIVE_POSITION, _base_ACTIVE_POSITION);
  _ShakeParent(0.125f, 0.03125f);
  _GoToState(STATE::PATROL_SWEEP);
}

float TurretGunLogic::_GetRotationDuration() const {
  // About 50 degrees a second, by the shorter way round: from 70 to 110 takes 40 / 50 = 0.8 s. The
  // floor of 0.25 s keeps very short legs from snapping.
  return std::max(std::fabs(eng::mathf::DeltaAngle(GunAngle(), _tween_angle_end)) / 50.f, 0.25f);
}

void TurretGunLogic::_StartSweepLeg() {
  // _STATE_PatrolSweep applies _ideal_gun_angle even during the 0.3 s delay, so it must first
  // match the gun's real angle, or the gun would jump back after a wild sweep or a lock-on.
  _tween_angle_start = _ideal_gun_angle = GunAngle();
  // Has to be set before the tween is built, because _GetRotationDuration reads it.
  _tween_angle_end = _scan_is_climbing ? _scan_high_range : _scan_low_range;
  Tw().Value(0.f, 1.f, _GetRotationDuration(),
             [this](float t) {
               _ideal_gun_angle = eng::mathf::LerpAngle(_tween_angle_start, _tween_angle_end, t);
             })
      .SetEase(eng::Ease::InOutQuad)
      .SetDelay(0.3f)
      .OnComplete([this] { _GunAngleTweenComplete(); })
      .SetHolder(gameObject());
}

void TurretGunLogic::_GunAngleTweenComplete() {
  _scan_is_climbing = !_scan_is_climbing;
  _tween_angle_start = GunAngle();
  _tween_angle_end = _scan_is_climbing ? _scan_high_range : _scan_low_range;
  if (!_InState(&TurretGunLogic::_STATE_PatrolSweep)) return;
  // Quiet rounds are counted at the low end, within 1 degree, and a battery turret does not dock
  // from boredom. With the default range a round is two legs of 0.8 s plus 0.3 s pause, so six
  // quiet rounds take about 13 s.
  if (_battery_puzzle_id < 0 && std::fabs(eng::mathf::DeltaAngle(GunAngle(), _scan_low_range)) <= 1) {
    if (_Trespasser(10, GL::mask_PLAYER_ENEMY)) {
      _peaceful_iterations = 0;
    } else if (++_peaceful_iterations >= 6) {
      _GoToState(STATE::DOCK);
      return;
    }
  }
  _StartSweepLeg();
}

void TurretGunLogic::_STATE_PatrolSweep() {
  _SetGunAngle(_ideal_gun_angle);
  _ScanForTargets();
}

void TurretGunLogic::_ScanForTargets() {
  const float a = GunAngle() + _bodys_rotation;
  // The ray starts 1 out from the gun's centre, and that 1 is added back to the beam's length: a
  // hit at distance 4 draws a beam of 5.
  const eng::Vec2 from = GL::M_GetPointOnCircle(_GunPosition(), 1, a);
  const eng::Vec2 dir = GL::C_GetVector2FromAngle(a, 1);
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast(from, dir, _LASER_LENGTH, GL::mask_GROUND_LIFTABLE_PLAYER_ENEMY);
  if (!hit) {
    _SetLaserLength(_LASER_LENGTH);
    return;
  }
  _SetLaserLength(hit.distance + 1);
  const int layer = hit.gameObject()->layer();
  // Ground and liftables cut the beam short without becoming a target, so they give cover.
  if (layer == GL::num_layer_ENEMY || layer == GL::num_layer_PLAYER) {
    _target = hit.transform();
    _GoToState(STATE::LOCK_ON);
  }
}

void TurretGunLogic::_STATE_WildSweep() {
  // The spin builds up over the first third of a second: 3 degrees a step at 0.1 s, then 10 a step
  // from there on.
  const float turn = _wait_time <= 0.333f ? _wait_time * 3 * 10 : 10;
  _SetGunAngle(GunAngle() + turn);
  _ScanForTargets();
  // The scan may just have locked on, and that state must not be replaced by the idle one.
  if (_InState(&TurretGunLogic::_STATE_WildSweep) && _wait_time > 1) _GoToState(STATE::PATROL_IDLE);
}

void TurretGunLogic::_STATE_PatrolIdle() {
  if (_wait_time > 1) {
    _GoToState(STATE::PATROL_SWEEP);
    // Without this return the old state would go on scanning after the sweep has begun.
    return;
  }
  _ScanForTargets();
}

eng::RaycastHit2D TurretGunLogic::_AimAtTarget() {
  const eng::Vec3 gun = _GunPosition();
  // _target must not be null here; both callers test it first.
  const eng::Vec3 to = _target->position();
  _SetGunAngle(GL::M_Vector2ToAngle((to - gun).xy()) - _bodys_rotation);
  const eng::RaycastHit2D hit =
      eng::Physics2D::Linecast(gun.xy(), to.xy(), GL::mask_GROUND_LIFTABLE_PLAYER_ENEMY);
  // The line starts at the gun's centre, so nothing is added to the distance, unlike in
  // _ScanForTargets.
  _SetLaserLength(hit ? hit.distance : eng::Vec2::Distance(gun.xy(), to.xy()));
  return hit;
}

void TurretGunLogic::_STATE_LockedOn() {
  if (!_target || !_target->object()->activeInHierarchy()) {
    _GoToState(STATE::PATROL_IDLE);
    return;
  }
  const eng::RaycastHit2D hit = _AimAtTarget();
  // A line that meets nothing changes neither counter.
  if (!hit) return;
  if (hit.gameObject() == _target->object()) {
    _off_target_counter = 0;
    // Steps on target add up even with interruptions, while 61 steps in which something else is
    // hit, with no sight of the target between them, end the lock.
    if (++_misc_counter >= 61) _GoToState(STATE::FIRING);
  } else if (++_off_target_counter >= 61) {
    _GoToState(STATE::PATROL_IDLE);
  }
}

void TurretGunLogic::_STATE_Firing() {
  if (_target) _AimAtTarget();
  const int n = ++_misc_counter;
  if (n <= 49) {
    // The beam blinks as a warning, switching on even counts from 2 to 48, and goes dark at 50
    // before the first shot.
    if (n % 2 == 0 && laser_sprite) laser_sprite->SetEnabled(!laser_sprite->enabled());
  } else if (n == 50) {
    if (laser_sprite) laser_sprite->SetEnabled(false);
  } else if (n == 65 || n == 87 || n == 109) {
    _ShootBullet(true);
  } else if (n == 76 || n == 98 || n == 120) {
    _ShootBullet(false);
  } else if (n >= 143) {
    // The beam was switched off at 50 and patrol does not enable it again, so it must come back on
    // here.
    if (laser_sprite) laser_sprite->SetEnabled(true);
    _GoToState(STATE::PATROL_IDLE);
  }
}

void TurretGunLogic::_ShootBullet(bool show_smoke) {
  // A shot is skipped when the target is gone or more than 40 away, but the volley's count runs
  // on.
  if (!_target || eng::Vec3::Distance(_Position(), _target->position()) > 40) return;
  const float a = GunAngle() + _bodys_rotation;
  const eng::Vec2 u = GL::M_AngleToVector2(a, 1);
  _Sfx("turret_shot", 1, 0.5f, _Pitch(1, 0.15f));
  const eng::Vec3 muzzle = GL::M_Vec2ToVec3(GL::M_GetPointOnCircle(_GunPosition(), 1.25f, a));
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, u, DIRECTION::UP, "f7941d");
  if (show_smoke) _Particles(C_PART::Q1_CLOUD, muzzle, 0, {1, 1}, DIRECTION::UP, "555555");
  if (!QM2::item_gen) return;
  ProjectileLogic* p =
      QM2::item_gen->SummonProjectile(muzzle)
          ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_TURRET_BULLET, _transform)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, u * 30.f, a, a, 0, true, 0, 0);
  if (Hitbox* h = p->gameObject()->GetComponent<Hitbox>()) h->DoNotHarmLayer(GL::num_layer_HITBOX);
}

// ---- both kinds' end ----

void TurretGunLogic::_STATE_Disabled() {
  // The count is read before it is raised, so the first burst comes at 0, followed by 12, 24 and
  // 36.
  const int c = _misc_counter;
  if (c <= 40 && c % 12 == 0 && QM2::p_g) {
    const eng::Vec2 devi = IsEasy() ? eng::Vec2{0.5f, 0.5f} : eng::Vec2{1, 1};
    QM2::p_g->NEWTYPE_GraphicBurst(true, 15, GL::M_GetLocationWithDevi(_GunPosition(), devi),
                                   eng::Color::White(), 1, 360 * _Random(), 0.2f, 0.1f);
  }
  // Equality starts the sinking once; a repeat would restart it from the present heights.
  if (c == 60) _AnimateTurretDeployment(2);
  if (_wait_time < 11 && c % 30 == 0) _EmitSmoke();
  ++_misc_counter;
}

void TurretGunLogic::_EmitSmoke() {
  const eng::Vec3 at = _Position();
  // Spreads the puff up to 1 from the turret's position on both axes.
  const eng::Vec3 p{at.x + 2 * _Random() - 1, at.y + 2 * _Random() - 1, at.z};
  _Particles(C_PART::Q1_CLOUD, p, -1, {0.5f, 0.5f}, DIRECTION::UP, GL::black_color);
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetTurretOffset() {
  // Makes slot numbering repeatable: after a reset the next easy turret gets slot 1 again.
  TurretGunLogic::_shooter_offset = 0;
}
// The hook is registered as a side effect of initialising this constant, whose value is not read.
[[maybe_unused]] const bool kTurretOffsetForgotten = eng::AddForgetHook(&ForgetTurretOffset);
}  // namespace
