// The hero's air states: jumping and falling, the sprint leap, the rocket hover and the short freeze
// before a bounce launch; the jump cut and the landing lag that grows with the time spent falling.
#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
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

float Dt() { return eng::time().deltaTime; }

// The tutorial room's question when the hero first lands there.
constexpr const char* kGuideQuestion =
    "你是否需要进行新手教程?\n跳过教程仍在设置中查看操作说明。||需要，进行教程||不需要，跳过教程";

}  // namespace

// ---- shared rules ----

void VizuLogicOne::__NormalJumpConditions() {
  // Cuts a jump short when the button is released while rising. The exponent makes the loss depend
  // on time, not on frames: a 0.02 second frame keeps 85 percent of the speed, a 0.04 second frame
  // about 72 percent. Falling is not touched.
  if (velocity.y > 0.f && !_control->JUMP_HELD) velocity.y *= std::pow(0.85f, 50.f * Dt());
}

// Falls of up to half a second cost nothing. Beyond that the lag starts at SHORTEST_LAG and
// reaches LONGEST_LAG at 1.5 seconds, so a fall of one second gives the midpoint. After an aerial
// attack the lag shrinks from LONGEST_LAG as the animation share grows, and an animation of zero
// length gives the full lag.
float VizuLogicOne::_GetLandingLagAmt(bool from_aerial_atk, float time_spent_falling) {
  if (from_aerial_atk) {
    const eng::AnimatorStateInfo info = _anim ? _anim->currentStateInfo() : eng::AnimatorStateInfo{};
    const float share = info.length > 0.f ? info.normalizedTime / info.length : 0.f;
    return LONGEST_LAG - share * (LONGEST_LAG - SHORTEST_LAG);
  }
  if (time_spent_falling <= 0.5f) return 0.f;
  return SHORTEST_LAG + std::min(time_spent_falling - 0.5f, 1.f) * (LONGEST_LAG - SHORTEST_LAG);
}

// Changes the state itself and reports whether it did. Callers may go to another state only on
// false, or they would overwrite the landing lag.
bool VizuLogicOne::_LandWithLag() {
  const float lag = _GetLandingLagAmt(false, _fall_time);
  if (lag <= 0.f) return false;
  // A longer lag enters with a smaller starting value: a lag of 0.3 enters with 0.7.
  _GoToState(VS::LANDING_LAG, 1.f - lag);
  return true;
}

void VizuLogicOne::__SharpSpikeCheck() {
  const float y = transform().position().y;
  // The count rises only on frames whose height exactly equals the previous one, and the sixth
  // such frame sends the hero to DEFAULT.
  if (y == y_last_frame && ++same_y_in_air_frames > 5) _GoToState(VS::DEFAULT, 0.f);
  y_last_frame = y;
}

void VizuLogicOne::_ShowFlameAttackButton() {
  if (!DEBUG_CAN_HOVER) return;
  if (VirtualController* vc = _TouchController()) vc->SwapGrabType(true, GrabButtonType::FlameAttack);
}

// ---- jumping and falling ----

void VizuLogicOne::_STATE_InAir() {
  _ShowFlameAttackButton();
  __NormalJumpConditions();
  if (velocity.y < 0.f) _PlayAnim(3);
  if (velocity.x != 0.f) {
    const Vec3 s = transform().localScale();
    transform().SetLocalScale({velocity.x > 0.f ? 1.f : -1.f, s.y, s.z});
  }
  _MovementVx(max_vx_run, acceleration_x, 0.6f, true, true);
  if (_WallInGalesWay_Helper(velocity.x > 0.f)) velocity.x = 0.f;
  // The first 0.05 seconds are exempt, so the ground left at takeoff is not taken for a landing.
  // _LandWithLag stands last because it changes the state; when it succeeds, the steps below,
  // including the guide question, are skipped.
  if (_wait_time >= 0.05f && !_IsAirborne() && !_LandWithLag()) {
    _GoToState(VS::DEFAULT, 0.f);
    if (QM2::director) QM2::director->ShowGuideChoiceDialog(kGuideQuestion);
    openRocket = false;
  }
}

// ---- the sprint leap ----

void VizuLogicOne::_STATE_Leap() {
  if (velocity.y < 0.f) _PlayAnim(130);
  bool stuck = false;
  // A vertical speed of exactly zero suggests the hero hangs on something. After more than 0.25
  // seconds of such frames the leap ends even without ground contact.
  if (velocity.y == 0.f) {
    _wait_time_alt += Dt();
    stuck = _wait_time_alt > 0.25f;
  }
  // Steering in the leap has a tenth of the normal acceleration, and a centered stick skips it.
  if (_control->LEFT_RIGHT_AXIS != 0.f) _MovementVx(max_vx_sprint, acceleration_x * 0.1f, 0.6f, true, false);
  if ((stuck || (_wait_time > 0.05f && !_IsAirborne())) && !_LandWithLag()) _GoToState(VS::DEFAULT, 0.f);
}

// ---- the rocket hover ----

void VizuLogicOne::_STATE_Hovering() {
  const float dt = Dt();
  const float axis = _control->LEFT_RIGHT_AXIS;
  if (axis >= 0.8f)
    _Face(true);
  else if (axis <= -0.8f)
    _Face(false);
  _ShowFlameAttackButton();
  if (_IsHolding() && _HeldObjectGone()) _PlayAnim(66);
  if (velocity.y != 0.f) {
    // Damps rising and sinking alike by 13 percent per 0.02 seconds. The cutoff below is needed
    // because multiplying alone only approaches zero.
    velocity.y *= std::pow(0.87f, 50.f * dt);
    if (std::fabs(velocity.y) < 0.1f) velocity.y = 0.f;
  }
  _MovementVx(max_vx_run, acceleration_x, 0.6f, true, true);
  // Hovering works off the fall. Three seconds of falling are first capped to 1, and a quarter
  // second of hovering brings that to 0.5, where landing costs no lag, provided nothing else adds
  // to the value.
  _fall_time = std::max(0.f, std::min(_fall_time, 1.f) - 2.f * dt);
  // A landing does not end the frame's work: the stick and the fuel below still count.
  if (_wait_time > 0.05f && !_IsAirborne() && !_LandWithLag())
    _GoToState(_IsHolding() ? VS::CARRY_STATE_2 : VS::DEFAULT, 0.f);
  // Only a stick fully down ends the hover by hand, and it does so before any stamina is spent
  // this frame.
  if (_control->UP_DOWN_AXIS == -1.f) {
    _GoToState(_IsHolding() ? VS::IN_AIR_CARRY : VS::IN_AIR, 0.f);
    openRocket = false;
    return;
  }
  // At or below the limit the drain slows from 37.5 to 25 per second, but the hero sinks at a
  // speed of at least 1. An empty bar ends the hover.
  if (_Stats().stamina <= STAMINA_ACTION_LIMIT) {
    _UseUpStamina(25.f * dt, false);
    velocity.y = std::min(velocity.y, -1.f);
    if (_Stats().stamina <= 0.f) {
      _GoToState(_IsHolding() ? VS::IN_AIR_CARRY : VS::IN_AIR, 0.f);
      return;
    }
  } else {
    _UseUpStamina(37.5f * dt, false);
  }
  _dust_timer += dt;
  if (_dust_timer > 0.075f) {
    _dust_timer -= 0.075f;
    ++_misc_count;
    // The two jets take turns; the one behind the hero sits lower.
    const float side = _misc_count % 2 == 0 ? 1.f : -1.f;
    // Facing right, the jet with side -1 is the one behind and starts at -1.0125 instead of
    // -0.825.
    const bool behind = (side > 0.f) != (_FacingSign() > 0.f);
    const Vec3 at = transform().position() + Vec3{0.225f * side, behind ? -1.0125f : -0.825f, 0.f};
    // Spreads the particles between 260 and 280 degrees, ten to either side of straight down.
    const float angle = 260.f + 20.f * eng::engine().random().Value();
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::LINGERING_PARTICLE, at, 2,
                                        GL::M_AngleToVector2(angle, 3.f), DIRECTION::NONE, "fbd815", false);
  }
  _wait_time_alt += dt;
  if (_wait_time_alt > 0.25f) {
    _wait_time_alt = 0.f;
    if (QM2::juicer)
      QM2::juicer->J_BurstLight2(GL::C_HexToColor("fff568", 255),
                                 transform().position() + Vec3{0.f, -2.f, 0.f}, 0.75f, 0.f, 4.f, -2.f, 4.f,
                                 eng::Ease::OutQuad, nullptr, true);
  }
}

// ---- the freeze before a bounce launch ----

void VizuLogicOne::_STATE_FreezeB4BounceFree() {
  // Zeroed on each call so that nothing moves the hero during the freeze. The launch speed is set
  // further down, after this, or it would be wiped out.
  momentum = {0.f, 0.f};
  velocity = {0.f, 0.f};
  if (_wait_time <= 0.05f) return;
  velocity.y = jump_velocity;
  if (_IsHolding()) {
    _EntrySfx(18, 1.4f, 0.05f, 1);
    _GoToState(VS::IN_AIR_CARRY, 0.f);
    // Follows the state change, so this number is the last one the launch sets.
    _PlayAnim(24);
  } else {
    _GoToState(VS::IN_AIR, 0.f);
    _PlayAnim(2);
  }
}
