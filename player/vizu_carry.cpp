// The hero and liftable objects: the reach test and the grab, pushing and pulling, the lift and the
// set-down, carrying on the ground and in the air, and the throw. The object itself is moved by the
// hero's carried-object mover, which reports each finished phase as a LIFT_ command.
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "port/virtual_controller.h"

using VS = VizuLogicOne::VIZU_STATE;
using MB = LiftableMover::MOVE_BEHAVIOR;
using eng::Vec2;
using eng::Vec3;

namespace {

float Dt() { return eng::time().deltaTime; }

}  // namespace

// ---- reach and grab ----

eng::RaycastHit2D VizuLogicOne::_CastForGrabObject() const {
  const Vec2 from = transform().position().xy();
  const float dx = _FacingSign() > 0.f ? 1.1f : -1.1f;
  eng::RaycastHit2D hit = eng::Physics2D::Linecast(from, from + Vec2{dx, -0.6f}, GL::mask_LIFTABLE);
  if (!hit) hit = eng::Physics2D::Linecast(from, from + Vec2{dx, 0.25f}, GL::mask_LIFTABLE);
  return hit;
}

bool VizuLogicOne::IsExistGrabObjectInReach() { return static_cast<bool>(_CastForGrabObject()); }

bool VizuLogicOne::_PerformGrab() {
  const eng::RaycastHit2D hit = _CastForGrabObject();
  // The mover carries liftables only: anything else on their layer is an empty grab.
  eng::Object* object = hit ? hit.gameObject() : nullptr;
  if (object && object->GetComponent<BoxLogic>()) {
    _liftable_mover->SnapObject(object, &transform());
    _liftable_mover->SetBehavior(MB::FOLLOW_VIZU);
    return true;
  }
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_ScaleSineWobbleAdvanced(_sprite_transform, {1, 1, 1}, 0.1f, 0.05f, 1, 0, true,
                                           eng::Ease::Linear, nullptr, 0.f, 0.f);
  return false;
}

bool VizuLogicOne::_HeldObjectGone() const {
  const eng::Transform* held = _liftable_mover ? _liftable_mover->_liftable_transform : nullptr;
  return !held || !held->object()->activeInHierarchy();
}

void VizuLogicOne::_DropCarryButtonRequests() {
  VirtualController* vc = _TouchController();
  if (!vc) return;
  vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
  vc->SwapGrabType(false, GrabButtonType::Grate);
}

// ---- holding, pushing and pulling ----

void VizuLogicOne::_STATE_Grab() {
  if (_control->UP_DOWN_AXIS >= 0.95f) {
    if (VirtualController* vc = _TouchController()) vc->SwapGrabType(true, GrabButtonType::Grate);
    _GoToState(VS::LIFTING, 0.f);
    return;
  }
  const bool on_ground = !_IsAirborne() || _mover2->DistanceToGround(0.5f) <= 0.5f;
  if (!_HeldObjectGone() && _control->GRAB_HELD && on_ground) {
    const int side = _MovementVx(3.5f, acceleration_x, 0.6f, true, true);
    const int toward = _FacingSign() > 0.f ? side : -side;
    _PlayAnim(toward > 0 ? 44 : toward < 0 ? 45 : 46);
  } else {
    _GoToState(VS::DEFAULT, 0.f);
  }
}

// ---- the object rising over the head or going down ----

void VizuLogicOne::_STATE_MovingLiftable() {
  velocity.x = 0.f;
  if (_HeldObjectGone() || _IsAirborne() || _wait_time > 1.5f) {
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  const MB b = _liftable_mover->curr_move_behavior;
  if (b != MB::RISE_ABOVE_VIZU && b != MB::GET_AWAY_FROM_VIZU && b != MB::DROPPED_BY_VIZU) return;
  _dust_timer += Dt();
  if (_dust_timer > 0.24f) {
    _dust_timer = 0.f;
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::SPARK_DROPS,
                                        VizuPositionHelper::GetVizuTransform(this)->position(), 0, {0.f, 0.f},
                                        DIRECTION::UP, "00ffff", false);
  }
}

// ---- carrying ----

void VizuLogicOne::_STATE_Carrying() {
  if (_wait_time < 0.f) {  // just after a quick lift
    _DragVx(0.5f);
    return;
  }
  if (_CheckForSlippage()) {
    _DropCarryButtonRequests();
    _GoToState(VS::SLIP_ON_SLOPE, 0.f);
    return;
  }
  if (_HeldObjectGone()) {
    if (VirtualController* vc = _TouchController()) vc->SetControllerLayout(ControllerLayout::InGame_B);
    _DropCarryButtonRequests();
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  if (_control->GRAB_PRESSED) {
    _GoToState(VS::SET_LIFTABLE_DOWN_pt1, 0.f);
    _DropCarryButtonRequests();
    return;
  }
  const bool wall = _RunUnlessWallAhead();
  const float axis = _control->LEFT_RIGHT_AXIS;
  if (_control->IsControlStickDeadZoneAxis(0.05f, true, true)) {
    _SetAnimatorSpeed(1.f);
    _PlayAnim(23);
  } else {
    _SetAnimatorSpeed(std::min(std::fabs(axis) + 0.1f, 1.f));
    _PlayAnim(wall ? 23 : 22);
    _Face(axis > 0.f);
  }
  if (_IsAirborne()) _GoToState(VS::IN_AIR_CARRY, 0.f);
}

void VizuLogicOne::_STATE_InAirCarry() {
  if (_HeldObjectGone()) {
    _DropCarryButtonRequests();
    _GoToState(VS::IN_AIR, 0.f);
    return;
  }
  if (velocity.y < 0.f) _PlayAnim(25);
  if (!_is_sprinting) {  // a carry jump from a leap keeps its speed
    __NormalJumpConditions();
    _MovementVx(max_vx_run, acceleration_x, 0.6f, true, true);
  }
  if (_wait_time > 0.05f && !_IsAirborne() && !_LandWithLag()) {
    if (VirtualController* vc = _TouchController())
      vc->SetConfirmButtonRequest(true, ConfirmButtonType::Default);
    _GoToState(VS::CARRY_STATE_2, 0.f);
  }
}

// ---- throwing ----

void VizuLogicOne::_STATE_Throwing() {
  if (!_IsAirborne()) {
    velocity.x *= 0.85f;  // per frame, not scaled by the frame time
    if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
  } else if (!_is_sprinting) {
    __NormalJumpConditions();
    _MovementVx(max_vx_run, acceleration_x, 0.6f, true, true);
  }
  if (_wait_time <= 0.5f) return;
  _ThrowHeldObject();
  InformEvent(0);
}

// The throw: the sound and the held object flying off (a mover holding nothing ignores it).
void VizuLogicOne::_ThrowHeldObject() {
  _EntrySfx(228, 1.f, 0.1f, 0);
  _liftable_mover->BreakConnection({14.f * _FacingSign(), 6.f}, true);
}
