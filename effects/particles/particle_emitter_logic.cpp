// The persistent emitters: set-up, commands and the four emission routines.
#include "effects/particles/particle_emitter_logic.h"

#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"

namespace {
// A flow that is not a positive number of seconds (both rates 0) never comes due.
bool Flows(float flow) { return std::isfinite(flow) && flow > 0; }
constexpr float kRunningLimit = 1800.f;  // seconds of enabled steps before an emitter gives up
constexpr int kMostPerStep = 6;          // requests of the box and carrier routines per step
}  // namespace

void ParticleEmitterLogic::Awake() {
  _transform = &transform();
  // Stays idle until Initialize runs without start_paused or a script sends "start".
  SetEnabled(false);
}

void ParticleEmitterLogic::Initialize(EMISSION_TYPE emission_type, const std::string& particle_emitter_name,
                                      const std::string& target_name, const std::string& color_string,
                                      float x_coord, float y_coord, float width, float height,
                                      float particles_per_sec, float particles_per_tile_per_sec,
                                      int start_num_of_particles, bool start_paused) {
  eng::Engine& e = eng::engine();
  _emission_type = emission_type;
  emitter_name = particle_emitter_name;
  particle_cutoff_timer = kRunningLimit;
  _target_name = target_name;
  // The callback reads _target_name when it fires. An earlier look-up left running would resolve
  // the new name too soon and zero _resolve_call while the new call is still pending.
  if (_resolve_call) e.tweens().Cancel(_resolve_call);
  _resolve_call = 0;
  if (!_target_name.empty())
    _resolve_call = e.tweens().DelayedCall(
        0.1f, [this] { _ResolveTargetName(); }, gameObject());
  // A target that is already resolved wins over the coordinates. A name given in this call is not
  // resolved yet, so the coordinates hold until then.
  _transform->SetPosition(_target ? _target->position() : eng::Vec3{x_coord, y_coord, 0});
  // Width and height also feed the per-tile rate below: a 4 by 3 box at 0.5 per tile per second
  // makes 6 particles a second, a wait of about 0.167 s.
  _emit_range_width = width;
  _emit_range_height = height;
  // Both rates 0 give an endless wait: the emitter never emits.
  _particle_flow_rate =
      1.f /
      (particles_per_tile_per_sec == 0.f ? particles_per_sec : width * height * particles_per_tile_per_sec);

  const std::string given_or_white = color_string.empty() ? GL::white_color : color_string;
  // Shared set-up of the four ambient types, which differ in sub-type and colour alone. The
  // position is the box's centre, so the deviation is half of each side: a 10 by 6 box gives {5,
  // 3}.
  auto box = [&](int sub_type, const std::string& color) {
    StateFn = &ParticleEmitterLogic::_STATE_RandomBox;
    _custom_particle = ParticleGenerator_C_PART::LINGERING_PARTICLE;
    _intensity = sub_type;
    _color = color;
    _deviation = {width / 2, height / 2};
    _direction = DIRECTION::NONE;
  };
  switch (emission_type) {
    case EMISSION_TYPE::NONE:
      StateFn = nullptr;
      break;
    case EMISSION_TYPE::FOREST_POLLEN:
      box(4, "fff799");
      break;
    case EMISSION_TYPE::BLUE_WISPS:
      box(4, GL::cyan_color);
      break;
    case EMISSION_TYPE::LIGHT_SNOW:
      box(5, GL::white_color);
      break;
    case EMISSION_TYPE::ORANGE_LEAVES:
      box(9, GL::orange_color);
      break;
    case EMISSION_TYPE::ITEM_CARRIER:
    case EMISSION_TYPE::ITEM_CARRIER_2:
      StateFn = &ParticleEmitterLogic::_STATE_HighlightItemCarrier;
      _color = GL::white_color;
      // Replaces the caller's width as the scatter range. The flow above has already been worked
      // out from the width that was passed in.
      _emit_range_width = emission_type == EMISSION_TYPE::ITEM_CARRIER ? 0.5f : 1.f;
      break;
    case EMISSION_TYPE::DRIPPING_WATER:
      StateFn = &ParticleEmitterLogic::_STATE_SteadyDrip;
      _color = given_or_white;
      break;
    case EMISSION_TYPE::ILLUSORY_RISING:
    case EMISSION_TYPE::OP_PARTICLES:
      StateFn = &ParticleEmitterLogic::_STATE_IllusoryRising;
      _color = given_or_white;
      // Moves the point from the box's centre to its low corner, because the routine adds 0 to
      // width and 0 to height to it. Centre (10, 5) with a 4 by 2 box gives (8, 4).
      _transform->SetPosition({x_coord - width / 2, y_coord - height / 2, 0});
      break;
  }

  // Runs after the switch because it sends the fields chosen there. These requests go out even
  // when start_paused is set.
  if (QM2::p_g)
    for (int i = 0; i < start_num_of_particles; ++i)
      QM2::p_g->GenerateCustomParticles(_custom_particle, _transform->position(), _intensity, _deviation,
                                        _direction, _color, true);
  _wait_time = _particle_flow_rate;  // the first step emits at once
  if (!start_paused) SetEnabled(true);
}

// Stopping keeps the running timer and the gathered wait, so a later "start" goes on with what is
// left of the 1800 s. Initialize is what refills the timer.
void ParticleEmitterLogic::ProcessCommand(const std::string& command) {
  if (command == "start")
    SetEnabled(true);
  else if (command == "stop")
    SetEnabled(false);
}

// The name, routine and flow stay as they were; what ends is the running, the following and any
// pending look-up.
void ParticleEmitterLogic::Clear() {
  SetEnabled(false);
  _target_name.clear();
  _target = nullptr;
  if (_resolve_call) eng::engine().tweens().Cancel(_resolve_call);
  _resolve_call = 0;
}

void ParticleEmitterLogic::_ResolveTargetName() {
  // The delayed call has fired, so its id is dropped before Clear or Initialize could try to
  // cancel it.
  _resolve_call = 0;
  if (_target_name.empty()) return;
  if (const auto* names = QM2::services.director_names) {
    auto it = names->find(_target_name);
    if (it != names->end() && it->second) {
      _target = it->second;
      return;
    }
  }
  // Reached when there is no name map, the name is not in it or its entry is null.
  SetEnabled(false);
}

void ParticleEmitterLogic::FixedUpdate() {
  // Past the limit the component stays enabled but each step ends here. The timer also runs down
  // when there is no routine.
  if (particle_cutoff_timer <= 0) return;
  particle_cutoff_timer -= eng::time().deltaTime;
  if (StateFn) (this->*StateFn)();
}

// ---- routines ----

template <class Emit>
void ParticleEmitterLogic::_EmitDue(Emit emit) {
  // Also stops the endless wait that a per-tile rate gives for a box of zero area.
  if (!Flows(_particle_flow_rate)) return;
  _wait_time += eng::time().deltaTime;
  if (_wait_time < _particle_flow_rate) return;
  // Done once per due step, before the requests, so all of them start from the target's current
  // position.
  if (_target) _transform->SetPosition(_target->position());
  int made = 0;
  // The remainder is carried over, which keeps the average rate true: with a flow of 0.05 s and
  // steps of 0.02 s, a wait of 0.06 emits once and leaves 0.01.
  while (_wait_time >= _particle_flow_rate) {
    _wait_time -= _particle_flow_rate;
    emit();
    if (++made == kMostPerStep) {
      // Without this reset, a flow shorter than a sixth of a step would pile up a growing backlog.
      // At 0.002 s and steps of 0.02 s about ten come due, six are made and the rest are
      // forgotten.
      _wait_time = 0;
      break;
    }
  }
}

void ParticleEmitterLogic::_STATE_RandomBox() {
  _EmitDue([this] {
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(_custom_particle, _transform->position(), _intensity, _deviation,
                                        _direction, _color, true);
  });
}

void ParticleEmitterLogic::_STATE_HighlightItemCarrier() {
  _EmitDue([this] {
    // The same width serves both axes, so the scatter is square and the height plays no part. The
    // point is scattered here, which is why the request itself carries a zero deviation.
    const float w = _emit_range_width;
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::LINGERING_PARTICLE,
                                        GL::M_GetLocationWithDevi(_transform->position(), {w, w}), 0, {0, 0},
                                        DIRECTION::RIGHT, _color, false);
  });
}

void ParticleEmitterLogic::_STATE_SteadyDrip() {
  if (!Flows(_particle_flow_rate)) return;
  _wait_time += eng::time().deltaTime;
  if (_wait_time < _particle_flow_rate) return;
  // Unlike _EmitDue this drops the overshoot and makes at most one blast per step: a flow of 0.05
  // s with steps of 0.02 s drips every 0.06 s.
  _wait_time = 0;
  if (QM2::p_g) QM2::p_g->NEWTYPE_BitsConicalBlast(9, 180, 5, 1, _transform->position(), _color, 0, 2, true);
}

void ParticleEmitterLogic::_STATE_IllusoryRising() {
  if (!Flows(_particle_flow_rate)) return;
  _wait_time += eng::time().deltaTime;
  if (_wait_time < _particle_flow_rate) return;
  _wait_time = 0;
  if (!QM2::p_g) return;
  eng::Random& r = eng::engine().random();
  const eng::Vec3 corner = _transform->position();
  const float px = corner.x + _emit_range_width * r.Value();
  const float py = corner.y + _emit_range_height * r.Value();
  // Sideways and vertical travel are each between -1 and 1. The upward drift passed below grows
  // with time and reaches about 2 after a 2 s life, so even a mote with ty = -1 ends higher than
  // it began.
  const float tx = 2 * r.Value() - 1;
  const float ty = 2 * r.Value() - 1;
  const float life = 2 + 0.8f * r.Value();
  const float s =
      _emission_type == EMISSION_TYPE::ILLUSORY_RISING ? 0.7f + 0.6f * r.Value() : 0.4f + 0.4f * r.Value();
  const eng::Color c{1, 1, 1, 0.3f + 0.2f * r.Value()};
  const float rotation = 360 * r.Value();
  CustomParticleLogic* p = QM2::p_g->NEWTYPE_GraphicBurst(false, 9, {px, py, 0}, c, s, rotation, life, 0.3f);
  // Equal smallest and largest scales keep the mote's size constant along the path.
  p->SetMotion_CustomTweens({tx, ty, 0}, life, 0.3f, 30, {s, s, s}, {s, s, s}, 0, {0, 1, 0}, 0);
}
