#pragma once
// ParticleEmitterLogic: a persistent emitter of ambient particles for as long as its room is shown:
// pollen, wisps, snow and leaves at random points of a box, sparkles around an item carrier it
// follows, dripping water and slowly rising motes. The particle service owns five of them and hands
// them out in turn; scripts start and stop them by name. An emitter runs its routine on every
// fixed physics step while it is enabled and gives up after 1800 s of running.
#include <string>

#include "core/direction.h"
#include "core/placed_object_services.h"
#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ParticleEmitterLogic : public eng::Component {
 public:
  using EMISSION_TYPE = ParticleEmitterLogic_EMISSION_TYPE;

  // ---- fields ----
  void (ParticleEmitterLogic::*StateFn)() = nullptr;  // the routine of each fixed step (none: idle)
  std::string emitter_name;                           // scripts address the emitter by it; may be shared
  EMISSION_TYPE _emission_type = EMISSION_TYPE::NONE;
  eng::Transform* _transform = nullptr;  // its position is the emission point
  std::string _target_name;              // the object to follow ("" for none)
  eng::Transform* _target = nullptr;     // the followed object once resolved
  float _emit_range_width = 0;           // box size in world units (tiles)
  float _emit_range_height = 0;
  float _wait_time = 0;           // seconds gathered towards the next particle
  float _particle_flow_rate = 0;  // seconds between particles
  ParticleGenerator_C_PART _custom_particle = ParticleGenerator_C_PART::LINGERING_PARTICLE;
  int _intensity = 0;
  eng::Vec2 _deviation{};
  DIRECTION _direction = DIRECTION::NONE;
  std::string _color;
  float particle_cutoff_timer = 0;  // seconds of running left; 1800 at set-up

  void Awake() override;        // caches the transform; starts disabled
  void FixedUpdate() override;  // while enabled and not cut off: the routine

  // Sets the emitter up (called through ParticleGenerator::CreateNewParticleEmitter): (x_coord,
  // y_coord) is the box centre in world units; the flow is 1 / (the per-tile rate when it is not 0,
  // times width x height, else the per-second rate); a target name is resolved 0.1 s later through
  // the director's name map (an unknown name disables the emitter). start_paused leaves the enabled
  // state as it was.
  void Initialize(EMISSION_TYPE emission_type, const std::string& particle_emitter_name,
                  const std::string& target_name, const std::string& color_string, float x_coord,
                  float y_coord, float width, float height, float particles_per_sec,
                  float particles_per_tile_per_sec, int start_num_of_particles, bool start_paused);
  // "start" enables the emitter, "stop" disables it; any other text is ignored.
  void ProcessCommand(const std::string& command);
  // Disables the emitter and forgets the target name and the target.
  void Clear();

  // ---- routines (StateFn) ----
  void _STATE_RandomBox();
  void _STATE_HighlightItemCarrier();
  void _STATE_SteadyDrip();
  void _STATE_IllusoryRising();  // types 8 and 9

  // Resolves the target name through the director's name map (run 0.1 s after set-up).
  void _ResolveTargetName();

 private:
  // The box and carrier routines' timing: at most six requests per step, then the backlog is
  // dropped. `emit` makes one request.
  template <class Emit>
  void _EmitDue(Emit emit);
  uint64_t _resolve_call = 0;  // the pending target look-up (a delayed call id)
};
