// The hero's ground states: standing and walking, sprinting, skidding, sliding down steep ground,
// crouching and crawling, rolling, the landing lag, the headbutt and walking on the world map; and
// the two scans other states share (a wall ahead, steep ground under the feet).
#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

using VS = VizuLogicOne::VIZU_STATE;
using eng::Vec2;
using eng::Vec3;

namespace {

// Runs the hero's ground movement one state at a time: each call reads the stick, sets velocity
// and picks at most one next state through _GoToState. The order of the checks decides which state
// wins when several apply, so moving one changes behaviour. The timers are shared and change
// meaning with the state: _wait_time_alt measures steep footing, time spent sliding, or time a
// crouching hero has been without ground. _mover2 and _control must be set before these states
// run.
float Dt() { return eng::time().deltaTime; }

// Degrees between a surface normal and straight up.
float DegreesFromUp(Vec2 normal) { return Vec2::Angle(normal, {0.f, 1.f}); }

// The standing body fits at the position (crouching and the end of a roll stand up only then).
bool StandingBodyFits(Vec3 position) {
  return GL::C_PlatboxWillNotCollide(position, {0.5625f, 1.4375f}, {0.f, 0.f}, GL::mask_GROUND_LIFTABLE_ENEMY,
                                     0.02f, GL::overhead_collisions_to_ignore);
}

}  // namespace

// ---- shared small operations of the moving states ----

DIRECTION VizuLogicOne::_Behind() const { return _FacingSign() > 0.f ? DIRECTION::LEFT : DIRECTION::RIGHT; }
void VizuLogicOne::_SetAnimatorSpeed(float speed) {
  if (_anim) _anim->SetSpeed(speed);
}
// The drag is a factor per fiftieth of a second, scaled to the frame time so that slowing does not
// depend on frame rate: 0.9 leaves 0.9 of the speed after 0.02 s and 0.81 after 0.04 s.
void VizuLogicOne::_DragVx(float drag) { velocity.x *= std::pow(drag, 50.f * Dt()); }
bool VizuLogicOne::_WallAhead() { return static_cast<bool>(_WallInGalesWay_Helper(_FacingSign() > 0.f)); }
// Brakes hard at a wall instead of pushing into it, and returns whether there was one so that the
// caller can choose the animation.
bool VizuLogicOne::_RunUnlessWallAhead() {
  const bool wall = _WallAhead();
  if (wall)
    _DragVx(0.5f);
  else
    _MovementVx(max_vx_run, acceleration_x, 0.6f, true, true);
  return wall;
}
bool VizuLogicOne::_IsAirborne() const { return !_mover2->collision_info.below; }
bool VizuLogicOne::_IsHolding() const { return _liftable_mover && _liftable_mover->enabled(); }
VizuStats& VizuLogicOne::_Stats() { return QM2::vizu_interacter->stats; }
VirtualController* VizuLogicOne::_TouchController() const { return _control ? _control->vc : nullptr; }

// ---- scans ----

eng::RaycastHit2D VizuLogicOne::_WallInGalesWay_Helper(bool scan_right) {
  const Mover2::RaycastOrigins& o = _mover2->raycast_origins;
  const Vec2 top = scan_right ? o.top_right : o.top_left;
  const Vec2 bottom = (scan_right ? o.bottom_right : o.bottom_left) + Vec2{0.f, 0.2f};
  const GL::HitSet hits = GL::C_CastMultiRaysAllHits(top, bottom, {scan_right ? 0.2f : -0.2f, 0.f},
                                                     GL::mask_GROUND_LIFTABLE, 4, GL::white_color, false);
  for (const eng::RaycastHit2D& hit : hits)
    if (DegreesFromUp(hit.normal) > 46.f) return hit;
  return {};
}

// Reports steep ground after it has lasted more than 0.1 s, so a brief edge does not start a
// slide. Both feet must report an angle and one must exceed 50: 60 and 20 count, 60 and 0 reset
// the timer. The reset also ends a negative pause left by a previous slide. Call it once per
// frame, since each call adds the frame time.
bool VizuLogicOne::_CheckForSlippage() {
  const Vec2 feet = _mover2->VizuScanSlopeAngles();
  if (feet.x == 0.f || feet.y == 0.f || (feet.x <= 50.f && feet.y <= 50.f)) {
    _wait_time_alt = 0.f;
    return false;
  }
  _wait_time_alt += Dt();
  return _wait_time_alt > 0.1f;
}

// ---- standing, walking and running ----

void VizuLogicOne::_STATE_Default() {
  VirtualController* vc = _TouchController();
  if (vc && vc->IsFlameAttackActiveInGrabButton()) vc->ResetGrabButtonRequest();
  if (_CheckForSlippage()) {
    _GoToState(VS::SLIP_ON_SLOPE, 0.f);
    return;
  }
  const bool wall = _RunUnlessWallAhead();
  const float axis = _control->LEFT_RIGHT_AXIS;
  if (_control->IsControlStickDeadZoneAxis(0.05f, true, true)) {
    // At rest the turn counter drains one step per frame, so stray flicks do not add up to a turn.
    stick_ping_pong_counter = std::max(0, stick_ping_pong_counter - 1);
    _PlayAnim(0);
    _SetAnimatorSpeed(1.f);
  } else {
    _SetAnimatorSpeed(1.f);
    if (wall) {
      _PlayAnim(0);
    } else if (std::fabs(axis) > 0.85f) {
      _PlayAnim(1);
    } else {
      _PlayAnim(59);
      // A light push plays the walk more slowly: an axis of 0.5 gives speed 0.6.
      _SetAnimatorSpeed(std::fabs(axis) + 0.1f);
    }
    // The turn comes on the second counted frame of pushing against the facing, which filters a
    // single noisy reading. The counter rises only while the stick opposes the facing.
    if ((axis > 0.f) != (_FacingSign() > 0.f) && ++stick_ping_pong_counter >= 2) {
      _Face(axis > 0.f);
      stick_ping_pong_counter = 0;
    }
  }
  if (_control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_HELD) {
    _GoToState(VS::GO_TO_DUCK, 0.f);
  } else if (_IsAirborne()) {
    _GoToState(VS::IN_AIR, 0.f);
  } else if (QM2::director && QM2::director->isShowGuideDialog) {
    QM2::director->is_directing = true;
  }
}

// ---- sprinting and skidding ----

void VizuLogicOne::_STATE_Sprinting() {
  const float dt = Dt();
  _dust_timer += dt;
  if (_dust_timer > 0.15f) {
    _dust_timer = 0.f;
    _EmitDustOrWaterParticle(0.f, -0.75f, _Behind(), 3, 0.f, 1);
  }
  _UseUpStamina(25.f * dt, false);
  // Running dry does not end the sprint at once. Dropping the sprint inputs sends this same call
  // into the slowing branch below, and the state ends when the speed falls under max_vx_run. The
  // touch button is switched back to match.
  if (_Stats().stamina <= 5.f) {
    _control->SPRINT_HELD = false;
    _control->bSprintMode = false;
    if (VirtualController* vc = _TouchController()) vc->SwapSprintType(false);
  }
  if (_CheckForSlippage()) {
    _GoToState(VS::SLIP_ON_SLOPE, 0.f);
    return;
  }
  if (_control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_HELD) {
    _UseUpStamina(10.5f, false);
    _GoToState(VS::ROLLING, 0.55f);
    return;
  }
  if (_WallAhead()) {
    _GoToState(VS::DEFAULT, 0.f);
    _control->SPRINT_HELD = false;
    return;
  }
  const float axis = _control->LEFT_RIGHT_AXIS;
  if ((_control->SPRINT_HELD || _control->bSprintMode) && std::fabs(axis) >= 0.2f) {
    _SetAnimatorSpeed(1.f);
    // Speed grows by 2 percent per fiftieth of a second up to the sprint limit. Being a
    // multiplication, it keeps the direction and cannot start motion from zero.
    velocity.x = std::clamp(velocity.x * std::pow(1.02f, 50.f * dt), -max_vx_sprint, max_vx_sprint);
  } else {
    // Letting go of the stick brakes much harder than releasing sprint while still steering.
    _DragVx(std::fabs(axis) < 0.2f ? 0.9f : 0.985f);
    const float share = std::fabs(velocity.x) / max_vx_sprint;
    // Squaring makes the legs slow faster than the body: at half the sprint limit the animation
    // runs at a quarter speed.
    _SetAnimatorSpeed(share * share);
    if (std::fabs(velocity.x) < max_vx_run) {
      _GoToState(VS::DEFAULT, 0.f);
      return;
    }
  }
  if (_IsAirborne()) {
    _GoToState(VS::IN_AIR, 0.f);
    // Written after the state change so that nothing done during the switch can overwrite the
    // speed carried into the air.
    momentum.x = velocity.x;
  } else if (_FacingSign() > 0.f ? axis < -0.75f : axis > 0.75f) {
    _GoToState(VS::SKID_STATE, 0.f);
  }
}

void VizuLogicOne::_STATE_Skidding() {
  _dust_timer += Dt();
  if (_dust_timer > 0.1f) {
    _dust_timer = 0.f;
    _EmitDustOrWaterParticle(velocity.x >= 0.f ? 0.5f : -0.5f, -0.75f,
                             _FacingSign() > 0.f ? DIRECTION::RIGHT : DIRECTION::LEFT, -1, 0.f, 1);
  }
  // Leaves 0.89 of the speed per fiftieth of a second, so a skid from 8 takes about 0.36 s to fall
  // below 1 and end.
  _DragVx(0.89f);
  if (std::fabs(velocity.x) < 1.f)
    _GoToState(VS::DEFAULT, 0.f);
  else if (_IsAirborne())
    _GoToState(VS::IN_AIR, 0.f);
}

// ---- sliding down steep ground ----

void VizuLogicOne::_STATE_SlippingDownSlope() {
  const float dt = Dt();
  _dust_timer += dt;
  _wait_time_alt += dt;
  if (_dust_timer > 0.15f) {
    _dust_timer = 0.f;
    _EmitDustOrWaterParticle(0.f, -0.75f, _Behind(), 3, 0.f, 1);
  }
  // Held at zero so that the way down a slope does not count as a fall.
  _fall_time = 0.f;
  const Vec2 feet = _mover2->VizuScanSlopeAngles();
  const float left = feet.x, right = feet.y;
  if (left > 50.f || right > 50.f) {
    // Restarted on each steep frame, so the exit below needs more than 0.125 of _wait_time since
    // the last steep footing; a short flat step does not break the slide.
    _wait_time = 0.f;
    // The steeper foot sets the direction. A left angle of 60 gives 300 and a right angle of 60
    // gives 240, so the two sides slide opposite ways; equal angles use the right foot.
    const float direction = left > right ? 360.f - left : right + 180.f;
    velocity = GL::M_AngleToVector2(direction, 1.f) * 10.f;
    // A slide is cut off after two seconds even if the ground is still steep, so the hero regains
    // control on a long or blocked slope.
    if (_wait_time_alt > 2.f) {
      _GoToState(VS::DEFAULT, 0.f);
      _wait_time_alt = -1.f;  // the next slide needs 1.1 s of steep ground
    }
  } else if (_wait_time > 0.125f) {
    _GoToState(VS::DEFAULT, 0.f);
  }
}

// ---- crouching and crawling ----

void VizuLogicOne::_STATE_Ducking() {
  const float dt = Dt();
  const eng::Bounds2D body = _platbox->bounds();
  // Looks 0.25 above the head for liftable objects only and times how long one stays there; the
  // timer restarts when the space clears.
  if (GL::C_CastMultiRays({body.min.x, body.max.y}, body.max, {0.f, 0.25f}, GL::mask_LIFTABLE, 3))
    _stuck_under_liftable_secs += dt;
  else
    _stuck_under_liftable_secs = 0.f;
  _DragVx(0.9f);
  // An exact zero matters because the crouch gesture refuses to roll only when velocity.x equals
  // zero.
  if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
  isDucking = true;
  // Standing up needs room for the full body. The exception is ten seconds under a liftable
  // object, which keeps the hero from being trapped in a crouch by it.
  if (_control->UP_DOWN_AXIS > -0.9f && !_control->CROUCH_HELD &&
      (StandingBodyFits(transform().position()) || _stuck_under_liftable_secs > 10.f)) {
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  if (_IsAirborne()) _wait_time_alt += dt;
  // Tolerates a very short loss of ground: at 60 frames a second one airborne frame adds 0.017 and
  // stays crouched, a second makes 0.033 and falls. Ground contact does not reset the sum here.
  if (_wait_time_alt > 0.02f) {
    _GoToState(VS::IN_AIR, 0.f);
    return;
  }
  const float axis = _control->LEFT_RIGHT_AXIS;
  if (std::fabs(axis) > 0.09f) _Face(axis > 0.f);
  // Crawling waits for this timer, but the hero can already turn around before it.
  if (_wait_time <= 0.5f) return;
  if (std::fabs(axis) > 0.25f) {
    _MovementVx(max_vx_run * 0.35f, acceleration_x, 0.1f, true, true);
    _SetHitboxConfiguration(2);
    _SetAnimatorSpeed(std::fabs(axis) > 0.85f ? 1.f : std::fabs(axis) + 0.1f);
    _PlayAnim(64);
  } else {
    _MovementVx(0.f, acceleration_x, 0.f, false, true);
    _SetAnimatorSpeed(0.f);
  }
}

// ---- rolling ----

void VizuLogicOne::_STATE_Rolling() {
  _dust_timer += Dt();
  if (_dust_timer > 0.1f) {
    _dust_timer = 0.f;
    _EmitDustOrWaterParticle(0.f, -0.6f, _Behind(), 3, 0.f, 1);
    if (_percent_submersed_in_water > 0.f && QM2::sound_g)
      QM2::sound_g->PlayCommonSfx(144, transform().position(), 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  }
  // One touch of a wall is forgiven: the bump comes when the count reaches 2, and a frame without
  // a wall sets it back to zero.
  if (_WallAhead()) {
    _IncreaseMiscCount();
    if (_misc_count >= 2) {
      _RollBump();
      return;
    }
  } else {
    _misc_count = 0;
  }
  if (_IsAirborne()) {
    _GoToState(VS::IN_AIR, 0.f);
    momentum.x = velocity.x;
    return;
  }
  if (_wait_time <= 1.f) return;
  const bool crouch = _control->CROUCH_HELD || _control->UP_DOWN_AXIS < -0.8f;
  // The roll ends in one of three ways. Without a recent sprint press it goes to the landing lag,
  // which needs no headroom check because it leads into a crouch. A press within the last 13
  // frames stands up at once if the body fits. A held crouch or a low ceiling leads to crawling
  // height.
  if (!crouch && _control->num_frames_since_last_SPRINT_PRESSED > 13) {
    _GoToState(VS::LANDING_LAG, 0.65f);
  } else if (!crouch && StandingBodyFits(transform().position())) {
    _EntrySfx(179, 1.f, 0.1f, 0);
    _SpriteWobble(0.25f, 0.1f, 2);
    _GroundImpactDust();
    _GoToState(VS::DEFAULT, 0.f);
  } else {
    _GoToState(VS::GO_TO_DUCK, 0.f);
    _SetHitboxConfiguration(2);
    _PlayAnim(64);
  }
}

// A roll that ran into a wall: a bump that strikes what is in front, then a short lag.
void VizuLogicOne::_RollBump() {
  const float facing = _FacingSign();
  _EmitDustOrWaterParticle(0.f, -0.75f, _Behind(), -1, 0.f, 1);
  _EmitDustOrWaterParticle(0.3f * facing, -0.5f, DIRECTION::UP, 0, 0.f, 1);
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.25f, 0.03125f, 2, 0, true);
  _EntrySfx(28, 1.f, 0.f, 2);
  velocity.x = 0.f;
  if (QM2::item_gen) {
    Hitbox_AttackStat stat = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_roll_atk");
    // The stat is a local copy, so turning the knock-back to the facing side leaves the shared
    // table entry unchanged.
    stat.knock_back_angle = facing > 0.f ? 45.f : 135.f;
    const Vec3 at = transform().position() + Vec3{0.5f * facing, _platbox->offset().y, 0.f};
    QM2::item_gen->BorrowHitbox(0.1f, true, at, _platbox->size(), stat, &transform(),
                                Hitbox_TEAM_ORIENTATION::FRIENDLY, 0.f);
  }
  // Puts the count past the 13 frame limit that a roll's end tests, so a press made before the
  // bump no longer counts as recent.
  _control->num_frames_since_last_SPRINT_PRESSED = 100;
  _GoToState(VS::LANDING_LAG, 0.65f);
}

// ---- the landing lag and the headbutt ----

void VizuLogicOne::_STATE_LagRecovery() {
  _DragVx(0.85f);
  if (_IsAirborne()) {
    _GoToState(_IsHolding() ? VS::IN_AIR_CARRY : VS::IN_AIR, 0.f);
  } else if (_wait_time > 1.f) {
    _GoToState(_IsHolding() ? VS::CARRY_STATE_1 : VS::DUCK_STATE, 0.f);
  }
}

void VizuLogicOne::_STATE_Headbutt() {
  if (_wait_time <= 0.5f) return;
  _SpriteWobble(0.25f, 0.1f, 2);
  _GoToState(VS::SPRINT_STATE, 0.f);
}

// ---- walking on the world map ----

void VizuLogicOne::_STATE_MapWalking() {
  const float dt = Dt();
  _fall_time = 0.f;
  // Standing still returns before the encounter timer, so foes are summoned by time spent walking,
  // not by waiting.
  if (_control->IsControlStickDeadZone(0.2f, true)) {
    velocity = {0.f, 0.f};
    _is_sprinting = false;
    // The animator is switched off shortly after stopping, which freezes the current pose; the
    // moving path below must enable it again.
    if (_wait_time >= 0.1f && _anim) {
      _anim->SetSpeed(1.f);
      _anim->SetEnabled(false);
    }
    return;
  }
  _secs_until_foe_spawn += dt;
  if (_secs_until_foe_spawn > 1.5f) {
    // Past 1.5 s of walking, a foe appears with a chance of 0.8. A miss takes back 0.1 s, so the
    // next draw follows about a tenth of a second later instead of on the next frame, and
    // encounters keep an uneven rhythm.
    if (eng::engine().random().Value() < 0.8f) {
      _secs_until_foe_spawn = 0.f;
      if (QM2::item_gen) QM2::item_gen->SummonWorldMapFoe();
    } else {
      _secs_until_foe_spawn -= 0.1f;
    }
  }
  const bool sprint_held = _control->SPRINT_HELD || _control->bSprintMode;
  if (!sprint_held) _is_sprinting = false;
  if (_is_sprinting) {
    _UseUpStamina(62.5f * dt, false);
    if (_Stats().stamina <= 5.f) _is_sprinting = false;
  } else if (sprint_held && _Stats().stamina >= STAMINA_ACTION_LIMIT && _EnoughStamina(true)) {
    _EntrySfx(179, 1.f, 0.1f, 0);
    _is_sprinting = true;
    _FX_SprintGlowing();
  }
  const float x = _control->LEFT_RIGHT_AXIS, y = _control->UP_DOWN_AXIS;
  _SetAnimatorSpeed(_is_sprinting ? 2.f : 1.f);
  velocity = Vec2{x, y} * (_ladder_speed * (_is_sprinting ? 1.5f : 1.f));
  if (_anim) _anim->SetEnabled(true);
  // The larger axis picks the animation and a tie goes sideways. Vertical walking resets the
  // facing to the right, so those animations are never mirrored by an earlier step to the left.
  if (std::fabs(x) >= std::fabs(y)) {
    _Face(x > 0.f);
    _PlayAnim(30);
  } else {
    _Face(true);
    _PlayAnim(y > 0.f ? 31 : 29);
  }
}
