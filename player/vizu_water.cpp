// The hero in deep water: diving in, floating at the surface, the swim dash and drowning, and the
// water step of the frame (stamina under water, the non-swimmer's drowning, gravity out of water).
#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"

using VS = VizuLogicOne::VIZU_STATE;

namespace {

// Animations with the swim ability / without it.
int SwimAnim(bool can_swim, int with_ability, int without) { return can_swim ? with_ability : without; }

}  // namespace

void VizuLogicOne::_WaterStep() {
  const float dt = eng::time().deltaTime;
  if (!_InWaterState()) {
    if (!_InNonGravityState()) velocity.y += vizu_gravity * dt;
    return;
  }
  VizuStats& stats = QM2::vizu_interacter->stats;
  if (_percent_above_water < 0.2f && stats.stamina > -51.f) {
    _UseUpStamina(12.5f * dt);
    if (DEBUG_CAN_SWIM && !_RoutineIs(&VizuLogicOne::_STATE_Drowning) && stats.stamina <= -50.f) {
      // Out of breath: the swimmer dives again, as a non-swimmer for this entry only.
      DEBUG_CAN_SWIM = false;
      _GoToState(VS::WATER_JUST_DIVED, 0.f);
      DEBUG_CAN_SWIM = true;
    }
  }
  if (DEBUG_CAN_SWIM) return;
  if (_EnoughStamina(false)) {
    stats.stamina -= stats.max_stamina / (swim_time_without_lifesaver * 60.f);
  } else if (!_RoutineIs(&VizuLogicOne::_STATE_Drowning)) {
    // Straight into drowning, without a state entry: the timers of the last entry keep running.
    _PlayAnim(61);
    if (QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(167, 1.f);
    StateFn = &VizuLogicOne::_STATE_Drowning;
  }
}

void VizuLogicOne::_HorizontalMovementInWater() {
  _MovementVx(max_vx_run * 0.75f, acceleration_x, 0.6f, true, true);
  const int floating = SwimAnim(DEBUG_CAN_SWIM, 36, 136);
  if (!_control || _control->IsControlStickDeadZone(0.05f, true)) {
    _PlayAnim(floating);
    return;
  }
  const float axis = _control->LEFT_RIGHT_AXIS;
  if (_anim) _anim->SetSpeed(std::fabs(axis) <= 0.85f ? std::fabs(axis) + 0.1f : 1.f);
  _PlayAnim(floating);
  if (axis != 0.f) vizu_tools::Face(*this, axis > 0.f);
}

void VizuLogicOne::_SurfaceSpring() {
  const float dt = eng::time().deltaTime;
  velocity.y = velocity.y * vizu_tools::Drag(0.9f, dt) +
               dt * 10.f * (_percent_submersed_in_water - _ideal_submersion_lvl);
}

void VizuLogicOne::_STATE_DivedIntoWater() {
  const float dt = eng::time().deltaTime;
  _HorizontalMovementInWater();
  if (velocity.y < 0.f) {
    velocity.y += _water_rise_rate * dt;
    return;
  }
  _PlayAnim(SwimAnim(DEBUG_CAN_SWIM, 37, 137));
  velocity.y = std::min(velocity.y + 20.f * dt, 4.f);
  if (_percent_above_water > 0.2f) {
    velocity.y *= 0.5f;
    _GoToState(VS::WATER_FLOATING, 0.f);
  }
}

void VizuLogicOne::_STATE_FloatOnWater() {
  _HorizontalMovementInWater();
  _SurfaceSpring();
  _IncreaseMiscCount();
  if (_misc_count > 25) {
    _misc_count = 0;
    const eng::Vec3 at = transform().position();
    GL::E_ScareFish({at.x, at.y}, 2.4f, 1.f);
  }
}

void VizuLogicOne::_STATE_WaterDash() {
  const float dt = eng::time().deltaTime;
  _SurfaceSpring();
  // The dash animation's named events set the phase: 1 dashing, 2 slowing down.
  if (_misc_count == 1) {
    _dust_timer += dt;
    if (_dust_timer > 0.1f) {
      _dust_timer = 0.f;
      const eng::Vec3 at = transform().position();
      GL::E_ScareFish({at.x, at.y}, 5.f, 1.f);
      _EmitDustOrWaterParticle(
          0.f, -0.6f, (vizu_tools::FacingSign(*this) > 0.f) ? DIRECTION::LEFT : DIRECTION::RIGHT, 3, 0.f, 1);
    }
  } else {
    velocity.x *= vizu_tools::Drag(0.9f, dt);
  }
  if (_wait_time > 0.975f) _GoToState(VS::WATER_FLOATING, 0.f);
}

void VizuLogicOne::_STATE_Drowning() {
  const float dt = eng::time().deltaTime;
  _wait_time_alt += dt;
  velocity.x *= vizu_tools::Drag(0.95f, dt);
  if (velocity.y < 0.f) {
    velocity.y += _water_rise_rate * dt;
  } else {
    velocity.y = std::min(velocity.y + 20.f * dt, 4.f);
    if (_percent_above_water > 0.3f) {
      velocity.y = 0.f;
      if (_wait_time_alt > 0.2f) {
        // A struggling splash, on alternating sides.
        _wait_time_alt = 0.f;
        const bool right = _misc_count % 2 != 0;
        ++_misc_count;
        _EmitDustOrWaterParticle(0.f, -0.75f, right ? DIRECTION::RIGHT : DIRECTION::LEFT, 4,
                                 right ? -0.2f : 0.2f, 3);
      }
    }
  }
  if (_wait_time <= 3.f) return;
  GL::E_GenerateWaterSplash(transform().position(), 1, true, 141, 1.f, 0.4f, DIRECTION::UP);
  if (QM2::camera_control) QM2::camera_control->ActionStealFocus(&transform(), 0.1f);
  if (QM2::vizu_interacter) QM2::vizu_interacter->ReturnToCheckpoint();
  if (QM2::juicer)
    QM2::juicer->J_BCFlashAdvanced(_sprite, true, GL::C_HexToColor("ff0000", 255), eng::Color::White(), 2.f,
                                   4, eng::Ease::Linear, nullptr, true);
  VizuStats& stats = QM2::vizu_interacter->stats;
  if (stats.stamina < 25.f) stats.stamina = 50.f;
  _GoToState(VS::DEFAULT, 0.f);
  // The penalty: the drowning attack strikes the returned hero through its own hurtbox.
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, true, transform().position(), {0.25f, 0.25f},
                                ItemGenerator::TableAt(DB::AT_map, "drowning"), nullptr,
                                Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
}
