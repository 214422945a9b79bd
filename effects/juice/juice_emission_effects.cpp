// The juice slave's lingering emissions (smoke, particles, the burn), its sequences over the level
// builder's script-controlled animated tiles, delayed script texts and the top tile layer's fade.
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "effects/juice/juice_slave_logic.h"
#include "effects/juice/level_links.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"

namespace {
// Spreads work over time by catching up: the emission and tile steps compare what is due at the
// tween's value with what is done and loop over the difference, so a long frame bunches items
// together but drops none. Lingering emissions and tile sequences count in _wait_frames, while the
// burn keeps the time of its last particle in _tween_end_time. The delayed text uses a plain
// delayed call, and the tile fade blends one material's colour.
const std::string kBurnColor = "ed1c24";
}  // namespace

// ---- lingering emissions ----

void JuiceSlaveLogic::SetLingeringEmission(TWEEN_KIND kind, eng::Vec3 position, float duration,
                                           float emission_diameter, float particles_per_second,
                                           const std::optional<std::string>& color, bool big_smoke) {
  ResetForUse();
  _anim_instruction = color.value_or(GL::black_color);
  // The total number of particles; a fraction is never emitted, so 2.5 gives 2. The count of those
  // already made starts from what ResetForUse leaves in _wait_frames.
  _stretch_amt = duration * particles_per_second;
  _tween_end_time = emission_diameter;
  _anchor = position;
  _tween_kind = kind;
  // The kind is tested first, so big_smoke counts only for smoke.
  StepFn step = kind == TWEEN_KIND::LINGERING_PARTICLES ? &JuiceSlaveLogic::__LingerParticlesTween
                : big_smoke                             ? &JuiceSlaveLogic::__LingerSmokeTween2
                                                        : &JuiceSlaveLogic::__LingerSmokeTween;
  _StartTween(0.f, 1.f, duration, step, eng::Ease::Linear, 0.f, true);
}

void JuiceSlaveLogic::_EmitLingering(eng::Vec2 deviation, bool lingering_particle) {
  eng::Random& r = eng::engine().random();
  const float d = _tween_end_time;
  const float r1 = r.Value(), r2 = r.Value();
  // Picks a point in a square of side d centred on the anchor: with x = 10, d = 4 and r1 = 0.75 it
  // is 10 - 2 + 3 = 11. The anchor's z is replaced by 0.
  const eng::Vec3 at{_anchor.x - d / 2.f + d * r1, _anchor.y - d / 2.f + d * r2, 0};
  if (lingering_particle) {
    const float r3 = r.Value(), r4 = r.Value();
    // Replaces the deviation passed in, so the particle step can pass an empty one.
    deviation = {r3 - 0.5f, r4 + 1.25f};
  }
  if (IParticleService* p = QM2::services.particles)
    p->GenerateCustomParticles(lingering_particle ? ParticleGenerator_C_PART::LINGERING_PARTICLE
                                                  : ParticleGenerator_C_PART::Q1_CLOUD,
                               at, lingering_particle ? 2 : -1, deviation,
                               lingering_particle ? DIRECTION::NONE : DIRECTION::UP, _anim_instruction,
                               false);
}

void JuiceSlaveLogic::__LingerSmokeTween(float time_in_tween) {
  // With a total of 20, a value of 0.33 makes 6 due; if 4 exist, this frame emits 2.
  while (_wait_frames < static_cast<int>(std::trunc(_stretch_amt * time_in_tween))) {
    ++_wait_frames;
    _EmitLingering({0.5f, 0.5f}, false);
  }
}

void JuiceSlaveLogic::__LingerSmokeTween2(float time_in_tween) {
  while (_wait_frames < static_cast<int>(std::trunc(_stretch_amt * time_in_tween))) {
    ++_wait_frames;
    _EmitLingering({1.25f, 1.25f}, false);
  }
}

void JuiceSlaveLogic::__LingerParticlesTween(float time_in_tween) {
  while (_wait_frames < static_cast<int>(std::trunc(_stretch_amt * time_in_tween))) {
    ++_wait_frames;
    _EmitLingering({}, true);
  }
}

void JuiceSlaveLogic::SetBurnEffect(eng::Transform* burn_target, float burn_duration, eng::Vec2 burn_area,
                                    float burn_particles_per_second,
                                    const std::optional<std::string>& color) {
  ResetForUse();
  _target_transform = burn_target;
  _target_handle = burn_target ? burn_target->object() : nullptr;
  _anim_instruction = color.value_or(kBurnColor);
  // Seconds between particles, so the rate must be above 0: the step's loop ends only because this
  // is subtracted each time round.
  _stretch_amt = 1.f / burn_particles_per_second;
  _tween_end_time = 0;
  _anchor = {burn_area.x, burn_area.y, 0};
  _tween_kind = TWEEN_KIND::BURN_EFFECT;
  // The value runs linearly from 0 to the duration within the duration, so the step receives
  // elapsed seconds.
  _StartTween(0.f, burn_duration, burn_duration, &JuiceSlaveLogic::__BurnEffectTween, eng::Ease::Linear, 0.f,
              true);
}

void JuiceSlaveLogic::__BurnEffectTween(float time_in_tween) {
  float elapsed = time_in_tween - _tween_end_time;
  while (elapsed >= _stretch_amt) {
    // Moves on by one interval, not to the current time, so the remainder carries over: with 0.25
    // and a value of 0.6, two particles are due and 0.1 is left. Time also advances when the
    // target is gone.
    _tween_end_time += _stretch_amt;
    // No alive check: the fire follows the target whatever its state (it must still exist).
    if (_target_transform && _target_handle.get())
      if (IParticleService* p = QM2::services.particles)
        p->GenerateCustomParticles(ParticleGenerator_C_PART::ON_FIRE, _target_transform->position(), 0,
                                   {_anchor.x, _anchor.y}, DIRECTION::UP, _anim_instruction, false);
    elapsed -= _stretch_amt;
  }
}

// ---- animated-tile sequences ----

void JuiceSlaveLogic::Set_GIS_AnimateTileInOrderOperation(const std::string& gis_int_list_string,
                                                          int anim_id_to_play, float time_for_animation,
                                                          int type_of_operation, eng::Ease tween_type) {
  const std::vector<int> ids = QM2::GIS_ParseIntList(gis_int_list_string);  // its error before anything
  ResetForUse();
  _anim_instruction = gis_int_list_string;
  _wait_frames = 0;
  _dir = anim_id_to_play;
  // The index of the last tile. Converting before subtracting gives -1 for an empty list instead
  // of wrapping round, and the step then finds nothing due.
  _stretch_amt = static_cast<float>(ids.size()) - 1.f;
  _StartTween(0.f, 1.f, time_for_animation, &JuiceSlaveLogic::__AnimatedTile_InOrderOpTween, tween_type, 0.f,
              true);
  _tween_kind = type_of_operation == 0   ? TWEEN_KIND::AT_play_in_order
                : type_of_operation == 1 ? TWEEN_KIND::AT_resume
                                         : TWEEN_KIND::AT_stop;
  // The step begins with index 1, so the first tile is handled here. _HandleTile chooses by
  // _tween_kind, which must be set by now.
  if (!ids.empty()) _HandleTile(ids, 0);
}

void JuiceSlaveLogic::_HandleTile(const std::vector<int>& ids, int index) {
  // index must lie within ids; an id without an animator is skipped.
  eng::Animator* a = effects::ControlledAnimTile(ids[static_cast<size_t>(index)]);
  if (!a) return;
  switch (_tween_kind) {
    case TWEEN_KIND::AT_play_in_order:
      a->SetEnabled(true);
      a->SetInteger(GL::anim, _dir);
      break;
    case TWEEN_KIND::AT_resume:
      a->SetEnabled(true);
      break;
    default:
      a->SetEnabled(false);
      break;
  }
}

void JuiceSlaveLogic::__AnimatedTile_InOrderOpTween(float time_in_tween) {
  // With 5 tiles, 0.5 gives 2 and only 1 gives 4, the last index. An ease that overshoots 1 could
  // run past the list.
  const int due = static_cast<int>(std::trunc(_stretch_amt * time_in_tween));
  if (_wait_frames >= due) return;
  // Only the text is stored, so it is parsed again, but only when a tile is due.
  const std::vector<int> ids = QM2::GIS_ParseIntList(_anim_instruction);
  while (_wait_frames < due) {
    ++_wait_frames;
    _HandleTile(ids, _wait_frames);
  }
}

// ---- delayed script texts ----

void JuiceSlaveLogic::SetDelayedGisCommands(float time_until_execute, const std::string& GIS_instruction) {
  ResetForUse();
  _anim_instruction = GIS_instruction;
  _tween_kind = TWEEN_KIND::GIS_DELAY;
  _time_dependent = true;
  LT_id = static_cast<int64_t>(
      eng::engine()
          .tweens()
          .DelayedCall(
              time_until_execute, [this] { __Delayed_GIS_CmdCallback(); }, effects::LevelBuilderObject())
          .id());
}

void JuiceSlaveLogic::__Delayed_GIS_CmdCallback() {
  // Cleared before the text runs, so the slave no longer counts as waiting during it.
  _tween_kind = TWEEN_KIND::NONE;
  if (!_anim_instruction.empty()) {
    if (!QM2::services.gis_process_instructions)
      throw std::runtime_error("A delayed script text found no script run. Culprit: " + _anim_instruction);
    QM2::services.gis_process_instructions(_anim_instruction, eng::Vec3{0, 0, 0});
  }
  // Reached for an empty text too, but not when the missing script run throws above.
  _Cleanup();
}

// ---- the top tile layer's fade (the light engine's) ----

void JuiceSlaveLogic::SetAlphaTilesTween(eng::Color new_alpha_color, float duration) {
  ResetForUse();
  _tween_kind = TWEEN_KIND::ALPHA_TILE_TWEEN;
  // The conditional yields a temporary shared_ptr that the reference keeps alive, so m is valid
  // without a light engine as well.
  const std::shared_ptr<eng::Material>& m = QM2::light_eng ? QM2::light_eng->top_tile_layer : nullptr;
  // Starting from the current colour avoids a jump when a fade replaces an unfinished one.
  _flash_color = m ? m->color() : eng::Color::White();
  _misc_color = new_alpha_color;
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__ChangeTileAlphaTween, eng::Ease::Linear, 0.f, true);
}

void JuiceSlaveLogic::__ChangeTileAlphaTween(float time_in_tween) {
  // The layer is looked up at each step, so the fade does nothing while there is none.
  if (QM2::light_eng && QM2::light_eng->top_tile_layer)
    QM2::light_eng->top_tile_layer->SetColor(eng::Color::Lerp(_flash_color, _misc_color, time_in_tween));
}
