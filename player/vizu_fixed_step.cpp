// The hero's fixed step: world-map walking through the rigid body, invulnerability, the blood ring,
// the lamp, the body box's growth, the return of the hero's tag after a hit, freeing the body from
// walls, falling out of the room and the sparkles of a stored charge and the buffs. After every
// frame update the lamp light is put in front of the scene.
#include <algorithm>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "ui/heart_hud_logic.h"
#include "ui/menu_logic.h"

namespace {

void Sparkle(eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir, const std::string& color) {
  if (QM2::p_g)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE, at, intensity, deviation,
                                      dir, color, false);
}

}  // namespace

void VizuLogicOne::FixedUpdate() {
  if ((QM2::menu && QM2::menu->is_active) || QM2::game_paused) return;
  const float dt = eng::time().deltaTime;
  VizuStats& stats = QM2::vizu_interacter->stats;
  eng::Random& random = eng::engine().random();
  const bool map_walking = _RoutineIs(&VizuLogicOne::_STATE_MapWalking);

  if (map_walking && _rb) {
    eng::Vec2 v = velocity + momentum;
    v.x = std::clamp(v.x, -max_vx_sprint, max_vx_sprint);
    v.y = std::clamp(v.y, terminal_velocity_y, -terminal_velocity_y);
    _rb->MovePosition(_rb->position() + v * dt);
  }
  if (i_frames > 0) --i_frames;
  if (DEBUG_HAS_BLOOD_RING) {
    _blood_ring_timer += dt;
    if (_blood_ring_timer > 2.f) {
      _blood_ring_timer = 0.f;
      if (stats.hp < stats.max_hp) {
        ++stats.hp;
        if (QM2::hud_heart) QM2::hud_heart->J_UpdateHealth(stats.hp, stats.max_hp, false, false);
        const eng::Vec3 p = transform().position();
        const float r1 = random.Value(), r2 = random.Value();
        Sparkle({p.x - 0.25f + 0.5f * r1, p.y + r2, 0.f}, 2, {0, 0}, DIRECTION::UP, "92278f");
      }
    }
  }
  _LampDepletionPerFrame();
  if (_need_to_change_hitbox) {
    if (_PlatboxHasGoal())
      _need_to_change_hitbox = false;
    else
      _GrowPlatboxToGoal();
  }
  if (_restore_tag_from_injury) __RestoreTagFromInjury();
  if (!_RoutineIs(&VizuLogicOne::_STATE_ComboedDevoured) && !map_walking &&
      !_RoutineIs(&VizuLogicOne::_STATE_RC_MovementNoGravity) && _platbox)
    GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  if (transform().position().y < -2.f) {
    // Fallen out of the room: back to the last checkpoint on this very step.
    if (QM2::camera_control) QM2::camera_control->ActionStealFocus(&transform(), 0.1f);
    QM2::vizu_interacter->ReturnToCheckpoint();
    if (QM2::juicer) QM2::juicer->J_BlinkFlash(_sprite, true, 2.f, eng::Ease::Linear, nullptr);
  }
  if (map_walking || _RoutineIs(&VizuLogicOne::_STATE_RC_MovementNoGravity)) return;

  ++_particle_effects_counter;
  const eng::Vec3 p = transform().position();
  const eng::Vec3 around{p.x - 0.75f + 1.5f * random.Value(), p.y - 1.f + 2.f * random.Value(), 0.f};
  if (_particle_effects_counter == 5 && _stored_charge_atk)
    Sparkle(around, 2, {0, 0}, DIRECTION::UP, GL::cyan_color);
  else if (_particle_effects_counter == 10 && stats.stamina_buff > 0.f)
    Sparkle(around, 6, {0.f, 0.3f}, DIRECTION::NONE, GL::green_color);
  else if (_particle_effects_counter == 15 && stats.attack_buff > 0.f)
    Sparkle(around, 7, {0.f, 0.5f}, DIRECTION::NONE, GL::red_color);
  if (_particle_effects_counter > 14) _particle_effects_counter = 0;
}

void VizuLogicOne::__RestoreTagFromInjury() {
  _injury_timer += eng::time().deltaTime;
  if (_injury_timer < 0.2f || !_platbox) return;
  const eng::Vec2 lo = GL::C_GetBoxCorner(_platbox, false, false, 0.f, 0.f);
  const eng::Vec2 hi = GL::C_GetBoxCorner(_platbox, true, true, 0.f, 0.f);
  if (eng::Physics2D::OverlapArea(lo, hi, GL::mask_ENEMY)) {
    _restore_tag_counter = 0;
    return;
  }
  // Three clear steps in a row give the tag back.
  if (++_restore_tag_counter > 2) {
    object()->SetTag(GL::tag_player);
    _restore_tag_from_injury = false;
  }
}

void VizuLogicOne::LateUpdate() {
  if (!_lamp_parent_transform) return;
  const eng::Vec3 p = transform().position();
  _lamp_parent_transform->SetPosition({p.x, p.y, -3.f});
}
