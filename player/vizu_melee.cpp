// The hero's bat: the two alternating ground swings and their combo, the held charge (released,
// or stored for later), the aerial swings and the whirl, with the animation events that arm the
// hitboxes and open the combo window.
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/color_text.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "port/virtual_stick.h"

using VS = VizuLogicOne::VIZU_STATE;
using namespace vizu_tools;

namespace {

// Spent when the charged swing starts, on release or from a combo, whereas the aerial cost is
// spent in that swing's hit event.
constexpr float kChargedSwingCost = 26.25f;
constexpr float kAerialSwingCost = 21.f;

float Dt() { return eng::time().deltaTime; }

// One lingering cyan particle at the point, thrown by the deviation (none: it drifts up).
void LingeringCyan(eng::Vec3 at, eng::Vec2 deviation, DIRECTION dir) {
  Particles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at, 2, deviation, dir, GL::cyan_color);
}

void CloudPuff(eng::Vec3 at, DIRECTION dir) {
  Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, dir, "ffffff");
}

// Eight lingering cyan particles over the 2 x 1.5 area in front of the hero on one side (ahead:
// x from 0.5 behind to 1.5 ahead), thrown at 10-45 degrees toward that side, strength 3.
void ChargedSparkle(eng::Vec3 origin, bool toward_right) {
  eng::Random& r = eng::engine().random();
  const float side = toward_right ? 1.f : -1.f;
  for (int i = 0; i < 8; ++i) {
    eng::Vec3 at = origin + eng::Vec3{side * r.Range(-0.5f, 1.5f), r.Range(-1.f, 0.5f), 0};
    // The left range mirrors the right one: 180 - 45 = 135 and 180 - 10 = 170.
    const float angle = toward_right ? r.Range(10.f, 45.f) : r.Range(135.f, 170.f);
    LingeringCyan(at, GL::M_AngleToVector2(angle, 3.f), DIRECTION::NONE);
  }
}

}  // namespace

// This count also scales storing: the hold state asks for twice as much, 72 normally or 38 with
// the fast setting.
int VizuLogicOne::_ChargeTicks() const { return DEBUG_CAN_SPEED_CHARGE ? 19 : 36; }

// ---------------------------------------------------------------------------------------------
// Ground swings

void VizuLogicOne::_STATE_AttackForward() {
  const float axis = _control ? _control->LEFT_RIGHT_AXIS : 0.f;
  if (std::fabs(axis) > 0.5f) Face(*this, axis > 0.f);
  // An untouched touch stick leaves no walking speed to lunge with.
  if (!TestMgr::bHandleMode && _control && _control->vc) {
    const VirtualStick* stick = _control->vc->GetStick(Stick::Left);
    if (stick && !stick->dragging) velocity.x = 0.f;
  }
  // The speed is set anew each frame, so the lunge does not fade, and its direction comes from the
  // facing, not from the old velocity. A leftover speed of 0.2 becomes a full 6; exactly zero with
  // no push leaves the hero on the spot.
  if (velocity.x != 0.f || std::fabs(axis) > 0.5f) velocity.x = FacingRight(*this) ? 6.f : -6.f;
  // Ends the swing if no animation event has done so by then.
  if (_wait_time > 0.7f) _GoToState(VS::DEFAULT, 0.f);
}

// Picks the follow-up swing for both _EventComboWindow and _EventSwingOver. Stamina is tested
// first, then a stored charge takes precedence over the alternating swings.
void VizuLogicOne::_DoSuccessiveAtk() {
  if (!ACCESS_ATK_STAMINA && !_EnoughStamina(true)) {
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  // The stored flag is not cleared here but when the swing's hit event arrives, so a swing broken
  // off before that keeps the charge.
  if (_stored_charge_atk) {
    _UseUpStamina(kChargedSwingCost);
    _GoToState(VS::ATK_CHARGED, 0.f);
    return;
  }
  // The swings alternate one, two, one, and a charged swing is followed by one. Other states
  // return before any stamina is spent.
  VS next;
  if (_curr_state_enum == VS::ATK_ONE)
    next = VS::ATK_TWO;
  else if (_curr_state_enum == VS::ATK_TWO || _curr_state_enum == VS::ATK_CHARGED)
    next = VS::ATK_ONE;
  else
    return;
  _UseUpStamina(STAMINA_ATTACK_COST, ACCESS_ATK_STAMINA);
  _GoToState(next, 0.f);
}

// Type 2 returns to the air and type 0 to the ground; other values change nothing.
void VizuLogicOne::_EventAttackFinished(int attack_type) {
  if (attack_type == 2)
    _GoToState(VS::IN_AIR, 0.f);
  else if (attack_type == 0)
    _GoToState(VS::DEFAULT, 0.f);
}

void VizuLogicOne::_EventGroundSwingHit() {
  if (!_hitbox_front) return;
  _hitbox_front->attack_stats.knock_back_angle = FacingRight(*this) ? 45.f : 135.f;
  // A pause of more than 1.5 s since the last swing restores full damage. With a base of 5, a buff
  // of 1 and a drop-off of 2, a quick swing does 4 and a rested one 6.
  if (Now() - _last_swing_time > 1.5f) _dmg_dropoff = 0;
  _hitbox_front->attack_stats.damage_amount = _base_bat_power + _atk_buff_power - _dmg_dropoff;
  // The angle and damage must be set before this call, or the hitbox would go live with the
  // previous swing's values.
  _hitbox_front->Activate(0.1f, 0.f);
  _last_swing_time = Now();
}

void VizuLogicOne::_EventComboWindow() {
  // A swing's event can still arrive after the hero has been knocked down; without this check it
  // would pull him out of the floor state.
  if (_RoutineIs(&VizuLogicOne::_STATE_KnockedOutOnFloor)) return;
  _can_now_do_next_atk = true;
  // With no early press, the open window is all that is needed. With one, the next move starts at
  // once: a charge if the button is still held, otherwise the next swing.
  if (!_queued_up_next_atk_early) return;
  if (_control && _control->ATTACK_HELD)
    _GoToState(VS::ATK_HOLD_CHARGE, 0.f);
  else
    _DoSuccessiveAtk();
}

void VizuLogicOne::_EventSwingOver() {
  if (_RoutineIs(&VizuLogicOne::_STATE_KnockedOutOnFloor)) return;
  const bool held = _control && _control->ATTACK_HELD;
  // In type B a held button needs a queued press to start a charge; in the other mode holding is
  // enough. With the button held and nothing queued, type B goes to DEFAULT and the other mode
  // starts charging.
  if (ACCESS_TYPE_B_CHARGE) {
    if (!_queued_up_next_atk_early)
      _GoToState(VS::DEFAULT, 0.f);
    else if (held)
      _GoToState(VS::ATK_HOLD_CHARGE, 0.f);
    else
      _DoSuccessiveAtk();
    return;
  }
  if (held)
    _GoToState(VS::ATK_HOLD_CHARGE, 0.f);
  else if (_queued_up_next_atk_early)
    _DoSuccessiveAtk();
  else
    _GoToState(VS::DEFAULT, 0.f);
}

// ---------------------------------------------------------------------------------------------
// The held charge

void VizuLogicOne::_StoreChargeAtk() {
  _GoToState(VS::GO_TO_DUCK, 0.f);
  SfxAt(29, transform().position(), 1.6f);
  _FlashSprite(*eng::ParseHexColor(GL::cyan_color));
  // The flag outlives this state. _DoSuccessiveAtk and the release of a later hold turn it into a
  // charged swing, and the charged hit or the first half of the whirl clears it.
  _stored_charge_atk = true;
}

// Counts the hold up to n and decides on release which swing follows. The steps depend on their
// order: the stamina check may take the count back before `charged` is read from it.
void VizuLogicOne::_STATE_HoldAttackCharge() {
  const int n = _ChargeTicks();
  const float axis = _control ? _control->LEFT_RIGHT_AXIS : 0.f;
  // 1. facing by a firm push
  if (axis >= 0.8f)
    Face(*this, true);
  else if (axis <= -0.8f)
    Face(*this, false);
  // 2. the tick
  _IncreaseMiscCount();
  eng::Random& r = eng::engine().random();
  const eng::Vec3 pos = transform().position();
  const float behind = FacingRight(*this) ? -1.f : 1.f;
  // 3. slow particles while charging (the flag is `_is_sprinting` in this state)
  _dust_timer += Dt();
  if (!_is_sprinting && _dust_timer > 0.18f && _misc_count <= n) {
    _dust_timer -= 0.18f;
    LingeringCyan(pos + eng::Vec3{behind * (0.09375f + 0.3125f * r.Value()), 0.8125f, 0}, {0, 0},
                  DIRECTION::UP);
  }
  // _EventAerialSwingOver and _EventWhirlHalf read this same flag as sprinting, so its meaning
  // depends on the state.
  if (_misc_count >= n) _is_sprinting = true;
  // 4. the charge is ready, once there is the stamina for it
  if (!_played_charge_fx && _misc_count == n) {
    if (QM2::vizu_interacter && QM2::vizu_interacter->stats.stamina >= STAMINA_ACTION_LIMIT) {
      _played_charge_fx = true;
      _PlayAnim(20);
      if (QM2::juicer)
        QM2::juicer->J_ShakeZero(_sprite_transform, 0.2f, 0.03125f, eng::Ease::Linear, nullptr);
      Gsfx(29, 1.f, 2);
    } else {
      // Without enough stamina the count steps back from 36 to 35, so the charge stays just short
      // of ready and the check is made again when the count returns to n.
      --_misc_count;
    }
  }
  // 5. standing drag
  if (_mover2 && _mover2->collision_info.below) {
    velocity.x *= Drag(ACCESS_TYPE_B_CHARGE ? 0.875f : 0.85f, Dt());
    // Clearing the tiny remainder matters for the swing that follows, because _STATE_AttackForward
    // takes any nonzero speed as a reason to lunge.
    if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
  }
  // 6. the pose and the shuffle
  const bool charged = _misc_count >= n;
  // The pose waits 0.24 s. From then on a push over 0.5 is enough to turn the hero, where step 1
  // asks for 0.8, and he shuffles at 24% of running speed.
  if (_wait_time > 0.24f) {
    _PlayAnim(charged ? 20 : 28);
    if (std::fabs(axis) > 0.5f) {
      Face(*this, axis > 0.f);
      _MovementVx(max_vx_run * 0.24f, acceleration_x, 0.1f, true, true);
      _PlayAnim(charged ? 134 : 135);
    }
  }
  // 7. the release
  if (_control && !_control->ATTACK_HELD) {
    // The outcomes are tried in order. With enough stamina, n = 36, no stored charge and type B
    // off, letting go at 40 gives the charged swing, at 25 an ordinary one and at 10 none.
    if (!ACCESS_ATK_STAMINA && !_EnoughStamina(true)) {
      _GoToState(VS::DEFAULT, 0.f);
    } else if (charged || _stored_charge_atk) {
      _UseUpStamina(kChargedSwingCost);
      _GoToState(VS::ATK_CHARGED, 0.f);
    } else if (ACCESS_TYPE_B_CHARGE || _misc_count > 18) {
      _UseUpStamina(STAMINA_ATTACK_COST, ACCESS_ATK_STAMINA);
      _GoToState(VS::ATK_ONE, 0.f);
    } else {
      _GoToState(VS::DEFAULT, 0.f);
    }
  }
  // 8. fast particles once charged (a release above reset the counter)
  if (_misc_count > n && _dust_timer > 0.14f) {
    _dust_timer -= 0.14f;
    LingeringCyan(pos + eng::Vec3{behind * (0.09375f + 0.3125f * r.Value()), r.Range(0.f, 0.8125f), 0},
                  {0, 0}, DIRECTION::UP);
  }
  // 9. storing the charge
  if (DEBUG_CAN_STORE_CHARGE && _misc_count >= 2 * n && _control &&
      (_control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_PRESSED))
    _StoreChargeAtk();
}

void VizuLogicOne::_EventChargedSwingHit() {
  const bool right = FacingRight(*this);
  if (_hitbox_charged) {
    _hitbox_charged->attack_stats.knock_back_angle = right ? 45.f : 135.f;
    // With a base of 5 and a buff of 1 this gives 13, against 6 for a fresh ground swing; the
    // drop-off is not applied.
    _hitbox_charged->attack_stats.damage_amount = 2 * _base_bat_power + _atk_buff_power + 2;
    _hitbox_charged->Activate(0.1f, 0.f);
  }
  // Cleared even when there is no hitbox, since the swing has used up the charge either way.
  _stored_charge_atk = false;
  const float ahead = right ? 1.f : -1.f;
  const eng::Vec3 feet = transform().position() + eng::Vec3{0, -0.625f, 0};
  const DIRECTION forward = right ? DIRECTION::RIGHT : DIRECTION::LEFT;
  const DIRECTION backward = right ? DIRECTION::LEFT : DIRECTION::RIGHT;
  CloudPuff(feet + eng::Vec3{-0.35f * ahead, 0, 0}, backward);
  CloudPuff(feet + eng::Vec3{1.35f * ahead, 0, 0}, forward);
  CloudPuff(feet + eng::Vec3{2.35f * ahead, 0, 0}, forward);
  ChargedSparkle(transform().position(), right);
}

// ---------------------------------------------------------------------------------------------
// Aerial swings and the whirl

void VizuLogicOne::_STATE_AerialAttack() {
  __NormalJumpConditions();
  // Steering in the air uses a quarter of the usual acceleration. The leap routine called next
  // adds no steering and supplies the shared ending.
  _MovementVx(max_vx_run, acceleration_x * 0.25f, 0.6f, true, false);
  _STATE_LeapAerialAttack();
}

void VizuLogicOne::_STATE_LeapAerialAttack() {
  // The first 0.05 s ignore the ground, so contact left over from the take-off does not end the
  // swing at once. After 10 s without landing, the hero returns to the plain air state.
  if (_wait_time > 0.05f && _mover2 && _mover2->collision_info.below)
    _GoToState(VS::DEFAULT, 0.f);
  else if (_wait_time > 10.f)
    _GoToState(VS::IN_AIR, 0.f);
}

void VizuLogicOne::_EventAerialSwingHit() {
  if (_hitbox_air) _hitbox_air->attack_stats.knock_back_angle = FacingRight(*this) ? 45.f : 135.f;
  Gsfx(4, Pitch(1.3f, 0.1f), 1);
  _UseUpStamina(kAerialSwingCost, ACCESS_ATK_STAMINA);
  if (_hitbox_air) {
    // The bonus is 4 in the leap routine and 2 otherwise: a base of 5 and a buff of 1 give 10 or
    // 8.
    const int extra = _RoutineIs(&VizuLogicOne::_STATE_LeapAerialAttack) ? 4 : 2;
    _hitbox_air->attack_stats.damage_amount = _base_bat_power + _atk_buff_power + extra;
    _hitbox_air->Activate(0.1f, 0.f);
  }
  _discrete_rocket_press = false;
  openRocket = false;
}

void VizuLogicOne::_EventAerialSwingOver() {
  if (_RoutineIs(&VizuLogicOne::_STATE_KnockedOutOnFloor)) return;
  // A swing begun from a sprinting leap returns to the leap, so the flag must survive the swing.
  _GoToState(_is_sprinting ? VS::IN_AIR_LEAPING_STATE : VS::IN_AIR, 0.f);
}

// Called once for each half of the whirl, with a separate hitbox for each. The sound and the
// resets belong to the first half, while the puffs and sparkle appear in both, even without a
// hitbox.
void VizuLogicOne::_EventWhirlHalf(bool first_half) {
  const bool right = FacingRight(*this);
  Hitbox* hitbox = first_half ? _hitbox_whirl1 : _hitbox_whirl2;
  if (hitbox) {
    // The first half strikes ahead, the second behind.
    const bool strikes_right = first_half == right;
    hitbox->attack_stats.knock_back_angle = strikes_right ? 40.f : 140.f;
    // With a base of 5 and a buff of 1, each half does 9, or 10 when sprinting.
    hitbox->attack_stats.damage_amount = 2 * _base_bat_power + _atk_buff_power + (_is_sprinting ? 1 : 0) - 2;
    hitbox->Activate(0.1f, 0.f);
  }
  if (first_half) {
    Gsfx(200, 1.f, 2);
    _stored_charge_atk = false;
    _discrete_rocket_press = false;
    openRocket = false;
  }
  // Equal values mean right: the first half facing right, or the second half facing left.
  const bool toward_right = first_half == right;
  const float side = toward_right ? 1.f : -1.f;
  const eng::Vec3 pos = transform().position();
  CloudPuff(pos + eng::Vec3{side, 1.5f, 0}, DIRECTION::UP);
  CloudPuff(pos + eng::Vec3{2.f * side, 0, 0}, toward_right ? DIRECTION::RIGHT : DIRECTION::LEFT);
  CloudPuff(pos + eng::Vec3{side, -1.5f, 0}, DIRECTION::DOWN);
  ChargedSparkle(pos, toward_right);
}
