// Touch-gesture commands: the six slide gestures of phones, each a shortcut for a move the buttons
// reach through several presses. They act at once in the caller's frame.
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/virtual_controller.h"
#include "ui/thing_wheel_logic.h"

// Turns a named gesture into an immediate state change, doing nothing on the world map or for an
// unknown name. Each gesture checks the routine now running, then what that move needs, such as
// stamina, an ability flag or a steady footing, and hands over through _GoToState. A gesture that
// fails its checks mostly just returns, so callers get no sign of refusal. The attack gesture is
// the widest: its meaning depends on the current state, and its branches are ordered so that
// carrying and tool use win over attacking.
void VizuLogicOne::SendCommand(const std::string& command) {
  if (_vizu_state_on_level_load == VIZU_MODE::MAP_MODE) return;
  if (command == "sprint_jump") {
    _GestureSprintJump();
  } else if (command == "sprint_crouch") {
    _GestureSprintCrouch();
  } else if (command == "inner_strength") {
    _GestureInnerStrength();
  } else if (command == "jump_attack") {
    jumpAttack();
  } else if (command == "jump_skill") {
    jumpSkill();
  } else if (command == "jump_grab") {
    jumpGrab();
  }
}

// Needs a sideways push beyond 0.2, no vertical speed at all and enough stamina; after that the
// current state decides. States not named in the chain below refuse the leap.
void VizuLogicOne::_GestureSprintJump() {
  if (!_control || std::fabs(_control->LEFT_RIGHT_AXIS) <= 0.2f || velocity.y != 0.f || !_EnoughStamina(true))
    return;
  bool allowed;
  if (_RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_Sprinting)) {
    // Without a mover the angles stay zero, which the next test reads as ground that is not steep.
    const eng::Vec2 slopes = _mover2 ? _mover2->VizuScanSlopeAngles() : eng::Vec2{};
    // Steep ground blocks the leap when both feet report an angle and one exceeds 50: 55 and 20
    // block, 55 and 0 do not. A negative _wait_time_alt lifts the block; the slide state sets it
    // to -1 when it times out, so the hero can leap off a slope during that pause.
    allowed = !((slopes.x > 50.f || slopes.y > 50.f) && slopes.x != 0.f && slopes.y != 0.f &&
                _wait_time_alt >= 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_ClimbingLadder)) {
    allowed = true;
  } else if (_RoutineIs(&VizuLogicOne::_STATE_Skidding)) {
    // A held crouch refuses the leap out of a skid.
    allowed = !(_control->UP_DOWN_AXIS <= -0.9f || _control->CROUCH_HELD);
  } else if (_InWaterState() && _percent_above_water > 0.2f) {
    allowed = !_RoutineIs(&VizuLogicOne::_STATE_Drowning) && _EnoughStamina(true);
  } else {
    allowed = _RoutineIs(&VizuLogicOne::_STATE_Sleeping) && _CanExitSleepingState();
  }
  if (!allowed) return;
  // Only the vertical speed is replaced, so the leap starts with the run's horizontal speed.
  velocity.y = jump_velocity;
  _UseUpStamina(10.5f);
  _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::DOWN, 1, 0.f, 1);
  _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::LEFT, -1, 0.f, 1);
  _EmitDustOrWaterParticle(0.f, -0.75f, DIRECTION::RIGHT, -1, 0.f, 1);
  if (QM2::sound_g) {
    QM2::sound_g->PlayGlobalCommonSfx(18, 1.f, GL::M_RandomPitch(1.f, 0.1f), 1);
    QM2::sound_g->PlayCommonSfx(166, transform().position(), 1.f, 0.f, GL::M_RandomPitch(1.f, 0.05f), 0.f);
  }
  _GoToState(VIZU_STATE::IN_AIR_LEAPING_STATE, 0.f);
}

// A roll needs existing motion: crouching snaps speeds below 0.01 to zero, so a hero crouched at
// rest is refused here.
void VizuLogicOne::_GestureSprintCrouch() {
  if (!(_RoutineIs(&VizuLogicOne::_STATE_Sprinting) || _RoutineIs(&VizuLogicOne::_STATE_Ducking))) return;
  if (velocity.x == 0.f || !_EnoughStamina(true)) return;
  _UseUpStamina(10.5f);
  _GoToState(VIZU_STATE::ROLLING, 0.55f);
}

void VizuLogicOne::_GestureInnerStrength() {
  // _misc_count is the charge counter only in the hold charge; elsewhere it counts other ticks
  // (hurt, paralysis, javelin, rod), which must not store a charge.
  if (!DEBUG_CAN_STORE_CHARGE || !_RoutineIs(&VizuLogicOne::_STATE_HoldAttackCharge)) return;
  // The charge must have run for twice _ChargeTicks(); if that were 5, a count of 9 would be
  // refused and 10 stored.
  if (_misc_count < 2 * _ChargeTicks()) return;
  _StoreChargeAtk();
}

namespace {

// Hovering happens with and without a load, so the state alone is not enough; the enabled mover
// tells the two apart. An empty-handed hover falls through to the aerial attack in jumpAttack.
bool Carrying(const VizuLogicOne& v) {
  return v._liftable_mover && v._liftable_mover->enabled() &&
         (v._RoutineIs(&VizuLogicOne::_STATE_Carrying) || v._RoutineIs(&VizuLogicOne::_STATE_InAirCarry) ||
          v._RoutineIs(&VizuLogicOne::_STATE_Hovering));
}

}  // namespace

void VizuLogicOne::jumpAttack() {
  // Cleared before any branch is chosen, so it takes effect even when no attack follows.
  isDucking = false;
  if (Carrying(*this)) {
    // The touch buttons drop their grab prompts before the throw; with no touch controller the
    // throw still happens.
    if (VirtualController* vc = VizuInteracter::_Controller()) {
      vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
      vc->SwapGrabType(false, GrabButtonType::Grate);
    }
    _GoToState(VIZU_STATE::THROWING, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_SlingshotAiming)) {
    _ShootSlingRock();
    _GoToState(VIZU_STATE::SLINGSHOT_JUST_FIRED, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_LampCranking)) {
    _GoToState(VIZU_STATE::LAMP_PUTAWAY, 0.f);
  } else if (_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink)) {
    // The press ends the meal and is used up by that; an attack needs another one.
    _MoveCancelations(true, true);
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
  } else if (DEBUG_CAN_ATTACK) {
    // ACCESS_ATK_STAMINA waives the stamina check altogether.
    auto stamina_allows = [this] { return ACCESS_ATK_STAMINA || _EnoughStamina(true); };
    if (_RoutineIs(&VizuLogicOne::_STATE_AttackForward)) {
      // A press before the combo window opens is remembered in _queued_up_next_atk_early instead
      // of being lost.
      if (_can_now_do_next_atk)
        _GoToState(VIZU_STATE::ATK_HOLD_CHARGE, 0.f);
      else
        _queued_up_next_atk_early = true;
    } else if (_RoutineIs(&VizuLogicOne::_STATE_Leap)) {
      if (stamina_allows())
        _GoToState(_stored_charge_atk && DEBUG_CAN_HARPY_WHIRL ? VIZU_STATE::ATK_HARPY_WHIRL
                                                               : VIZU_STATE::ATK_LEAP_FAIR,
                   0.f);
    } else if (_RoutineIs(&VizuLogicOne::_STATE_InAir) || _RoutineIs(&VizuLogicOne::_STATE_Hovering)) {
      if (stamina_allows()) {
        // Both rocket flags are cleared once the attack is certain; with too little stamina the
        // hover request stays as it was.
        _discrete_rocket_press = false;
        openRocket = false;
        _GoToState(
            _stored_charge_atk && DEBUG_CAN_HARPY_WHIRL ? VIZU_STATE::ATK_HARPY_WHIRL : VIZU_STATE::ATK_FAIR,
            0.f);
      }
    } else if (_RoutineIs(&VizuLogicOne::_STATE_Sprinting)) {
      if (stamina_allows()) {
        if (DEBUG_CAN_HEADBUTT) {
          _UseUpStamina(21.f);
          _GoToState(VIZU_STATE::ATK_HEADBUTT, 0.f);
        } else {
          _UseUpStamina(17.5f, ACCESS_ATK_STAMINA);
          _GoToState(VIZU_STATE::ATK_ONE, 0.55f);
        }
      }
    }
  }
}

void VizuLogicOne::jumpSkill() { _ToolPress(); }  // as the frame's tool press

void VizuLogicOne::jumpGrab() {
  // Cleared first so that a refused flight leaves no press behind. With hovering disabled,
  // _AttemptFlyOutOfAir is not even called.
  _discrete_rocket_press = false;
  if (!DEBUG_CAN_HOVER || !_AttemptFlyOutOfAir()) return;
  _discrete_rocket_press = true;
  openRocket = true;
  _rocket_buffer_time = 0.f;
}
