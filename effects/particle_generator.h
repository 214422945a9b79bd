#pragma once
// The particle service (QM2::p_g): particle requests of every subsystem, fire and forget. Here:
// registration, the particle and tween budgets, the two recipes of water splashes (extra-small
// colour bits and the animated splash), the impact bursts and spark rays of hits and the clouds,
// blasts, colour bits and lingering sparkles of explosions, carcasses and loot; the other recipes,
// the pooled particle template, the emitters and the line effects are added with the audio-visual
// effects.
#include <optional>
#include <string>

#include "core/direction.h"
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
