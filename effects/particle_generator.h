#pragma once
// The particle service (QM2::p_g): particle requests of every subsystem, fire and forget. Here:
// registration, the particle and tween budgets, the two recipes of water splashes (extra-small
// colour bits and the animated splash), the impact bursts and spark rays of hits and the clouds,
// blasts, colour bits and lingering sparkles of explosions, carcasses and loot; the other recipes,
// the pooled particle template, the emitters and the line effects are added with the audio-visual
// effects.
#include <array>
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/placed_object_services.h"
#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

// One spawned particle: it lives its life and then removes itself.
class CustomParticleLogic : public eng::Component {
 public:
  // Live particles of the whole game.
  static inline int PARTICLE_COUNTER = 0;

  ParticleGenerator_C_PART kind = ParticleGenerator_C_PART::COLOR_BITS_XSMALL;
  int graphic_id = 0;     // static sprite or animation number
  bool animated = false;  // graphic_id is an animation of the particle animator
  eng::Color color{};
  std::string sort_layer = "fg_effects";
  int sort_order = 1;
  float life = 0.f;  // seconds
  float age = 0.f;
  eng::Vec2 velocity{};  // drift of particles without a body, units per second
  float alpha_fade_threshold = 0.f;  // seconds of life left below which the particle fades

  // A scripted path: from here by travel_distance over the duration (starting start_time into it),
  // turning by rotate_amt degrees, scaling from min_scale to max_scale and sinking or rising by
  // gravity_displacement over the path (growing with the square of the progress). tween_type 0 is
  // linear progress.
  void SetMotion_CustomTweens(eng::Vec3 travel_distance, float particle_duration, float alpha_fade_threshold,
                              float rotate_amt, eng::Vec3 min_scale, eng::Vec3 max_scale,
                              float start_time_in_simulation, eng::Vec3 gravity_displacement, int tween_type);
  int cline_kind = -1;   // a line effect's ParticleGenerator::CLINE_PART, or -1
  bool graphic_burst = false;  // made by NEWTYPE_GraphicBurst (its kind is not used)

  void Awake() override { ++PARTICLE_COUNTER; }
  void OnDestroy() override { --PARTICLE_COUNTER; }
  void Update() override;

 private:
  bool _on_path = false;
  eng::Vec3 _start_pos{}, _travel{}, _gravity_displacement{}, _min_scale{}, _max_scale{};
  float _rotate_start = 0.f, _rotate_amt = 0.f;
};

class ParticleGenerator : public eng::Component, public IParticleService {
 public:
  using C_PART = ParticleGenerator_C_PART;
  // The line effects drawn between two points.
  enum class CLINE_PART : int { WRECKER_BOLT = 0 };

  // Parent of every spawned particle (this object when not set).
  eng::Transform* particleRoot = nullptr;

  // Registers as QM2::p_g.
  void Awake() override;

  // Nothing while more than 512 particles (400 for low priority) or a running-tween measure above
  // 200 (150) are alive; kinds outside 0..39 do nothing. `color` is a six-digit hex text or none.
  void GenerateCustomParticles(C_PART particle_type, eng::Vec3 position, int intensity, eng::Vec2 deviation,
                               DIRECTION dir, std::optional<std::string> color, bool low_priority) override;
  // One graphic particle (an animation number or a still picture) at the location, on the
  // foreground-effects layer at order 1: colour, scale (scale, scale, 1), z rotation in degrees,
  // life in seconds and the life left below which it fades. No budget check.
  CustomParticleLogic* NEWTYPE_GraphicBurst(bool is_animated, int graphic_id, eng::Vec3 location,
                                            eng::Color color, float scale, float rotation, float duration,
                                            float alpha_disappear_thres);
  // A line effect from pos1 to pos2: one particle at the middle, turned along the line and stretched
  // to its length, in the colour (six-digit hex, white when none), living 0.2 s.
  CustomParticleLogic* GenerateClineParticles(CLINE_PART particle_type, eng::Vec3 pos1, eng::Vec3 pos2,
                                              std::optional<std::string> color);

  // ---- persistent emitters (their emission is added with the ambient particles) ----
  // What one emitter slot was set up with; (x, y) is the emission box's centre in world units.
  struct EmitterSettings {
    ParticleEmitterLogic_EMISSION_TYPE emission_type = ParticleEmitterLogic_EMISSION_TYPE::NONE;
    std::string name, color, target;
    float x = 0, y = 0, width = 0, height = 0, particles_per_sec = 0, particles_per_tile_per_sec = 0;
    int start_num_of_particles = 0;
    bool start_paused = false;
  };
  static constexpr int kEmitterSlots = 5;
  std::array<EmitterSettings, kEmitterSlots> particle_emitters{};
  int _particle_emitter_index = 0;  // the next slot handed out, 0..4
  // Sets up the emitter of the next slot; a sixth emitter reuses the first slot.
  void CreateNewParticleEmitter(ParticleEmitterLogic_EMISSION_TYPE emission_type,
                                const std::string& particle_emitter_name, const std::string& color,
                                const std::string& target, float x_position, float y_position, float width,
                                float height, float particles_per_sec, float particles_per_tile_per_sec,
                                int start_num_of_particles, bool start_paused) {
    particle_emitters[_particle_emitter_index] = {emission_type,     particle_emitter_name, color,
                                                  target,            x_position,            y_position,
                                                  width,             height,                particles_per_sec,
                                                  particles_per_tile_per_sec, start_num_of_particles, start_paused};
    _particle_emitter_index = (_particle_emitter_index + 1) % kEmitterSlots;
  }

 private:
  CustomParticleLogic* _Spawn(eng::Vec3 position);
  void _ColorBits(eng::Vec3 position, int count, eng::Vec2 deviation, const std::string& color_string,
                  C_PART kind = C_PART::COLOR_BITS_XSMALL);
  // One animated burst graphic (impact bursts, spark rays and blasts) at the position within the
  // deviation.
  CustomParticleLogic* _GraphicBurst(C_PART kind, eng::Vec3 position, eng::Vec2 deviation, int graphic_id, float life,
                                     const std::optional<std::string>& color);
  // One picture drifting at a velocity (clouds and lingering sparkles).
  CustomParticleLogic* _Puff(C_PART kind, eng::Vec3 position, int graphic_id, bool animated,
                             const std::string& color_string, float life, eng::Vec2 velocity);
  void _AnimatedWaterSplash(eng::Vec3 position, int intensity, DIRECTION dir,
                            const std::optional<std::string>& color);
};
