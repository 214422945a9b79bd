#pragma once
// The particle service (QM2::p_g): every part of the game asks it for particle effects, fire and
// forget. It owns a pool of pooled particles (CustomParticleLogic), the two physics materials of
// particle bodies and five persistent emitters (ParticleEmitterLogic), and answers:
// - GenerateCustomParticles: one of the 40 particle kinds (C_PART), each a recipe that spawns and
//   configures one or more particles, guarded by a particle budget and a tween budget;
// - GenerateClineParticles: a line effect between two points (CLINE_PART);
// - the three NEWTYPE_ operations: a cone of physics bits and a single graphic burst with or
//   without travel (the latter two return the particle for the caller's own effects);
// - CleanAllParticles: the room load's reset; the emitter slots and their commands.
// Everything is cosmetic: nothing reads a particle back and no request reports failure. Recipes:
// particles/particle_recipes.cpp (drops, puffs, bursts, rays, sparks, dust clouds, splashes),
// particles/particle_recipes_q1.cpp (clouds, lingering particles, after-images, debris) and
// particles/line_effects.cpp.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/placed_object_services.h"
#include "core/senses_services.h"
#include "effects/particles/custom_particle_logic.h"
#include "effects/particles/particle_emitter_logic.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
struct PhysicsMaterial2D;
}

class ParticleGenerator : public eng::Component, public IParticleService {
 public:
  using C_PART = ParticleGenerator_C_PART;
  // The line effects drawn between two points.
  enum class CLINE_PART : int {
    LIGHTNING = 0,
    WRECKER_BOLT = 1,
    Q1_WARP_EFFECT = 2,
    Q1_WARP_EFFECT_2 = 3,
    FADING_LINE = 4
  };
  static constexpr std::array<std::string_view, 5> CLINE_PART_names{
      "LIGHTNING", "WRECKER_BOLT", "Q1_WARP_EFFECT", "Q1_WARP_EFFECT_2", "FADING_LINE"};
  static constexpr int kEmitterSlots = 5;
  static constexpr int kPooledParticles = 512;

  // ---- fields ----
  eng::Transform* particleRoot = nullptr;  // parent of every particle (this object when not set)
  eng::Transform* particleEmitterObjectsRoot =
      nullptr;  // parent of the five emitters (this object when not set)
  std::string custom_particle_template = CustomParticleLogic::kTemplateName;  // the pooled template
  std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_frictionless;   // "Materials/Particle_Frictionless"
  std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_wood_splinter;  // "Materials/Particle_WoodSplinter"
  std::array<ParticleEmitterLogic*, kEmitterSlots> particle_emitters{};
  int _particle_emitter_index = 0;  // the next slot handed out, 0..4

  // Registers as QM2::p_g; pools 512 particles up front (registering the particle template when the
  // scene has none), loads the two materials, makes the five emitters "ParticleEmitterObj" and
  // switches its own per-frame processing off.
  void Awake() override;

  // ---- requests ----
  // Nothing while more than 512 particles are live or the running-tween measure is above 200 (400
  // and 150 for a low-priority request: only the emitters ask so); the budget is tested once, before
  // anything spawns. Kinds outside 0..39 do nothing. `color` is a six-digit hex text, or none for
  // the kind's own colour (COLOR_BITS, COLOR_BITS_XSMALL and ON_FIRE have none and throw the colour
  // parser's error). Unsupported sub-types throw their messages (SPARK_RAYS, SINGLE_SPARK_RAY, CLOUD,
  // Q1_CLOUD, LINGERING_PARTICLE, AFTER_IMAGE).
  void GenerateCustomParticles(C_PART particle_type, eng::Vec3 position, int intensity, eng::Vec2 deviation,
                               DIRECTION dir, std::optional<std::string> color, bool low_priority) override;
  // num_particles physics bits of sprite graphic_id thrown in a cone (degrees) around direction_angle
  // at ejection_magnitude ± ejection_variance / 2. No budget check; color_string is required.
  void NEWTYPE_BitsConicalBlast(int graphic_id, float direction_angle, float funnel_width, int num_particles,
                                eng::Vec3 from_location, const std::string& color_string,
                                float ejection_magnitude, float ejection_variance, bool x_small);
  // One graphic particle (an animation number or a sprite slot) that stays at the location, on the
  // foreground-effects layer at order 1, always bright: scale (scale, scale, 1), z rotation in
  // degrees, life in seconds, fade threshold. No budget check.
  CustomParticleLogic* NEWTYPE_GraphicBurst(bool is_animated, int graphic_id, eng::Vec3 location,
                                            eng::Color color, float scale, float rotation, float duration,
                                            float alpha_disappear_thres);
  // As NEWTYPE_GraphicBurst, travelling by `direction` over its life, turning a random half turn
  // either way and drifting up by one unit. No budget check.
  CustomParticleLogic* NEWTYPE_GraphicBurstMotion(bool is_animated, int graphic_id, eng::Vec3 location,
                                                  eng::Vec3 direction, eng::Color color, float scale,
                                                  float rotation, float duration,
                                                  float alpha_disappear_thres);
  // A line effect from pos1 to pos2 (kinds outside 0..4 do nothing). No budget check.
  void GenerateClineParticles(CLINE_PART particle_type, eng::Vec3 pos1, eng::Vec3 pos2,
                              std::optional<std::string> color);

  // ---- room changes and emitters ----
  // Stops the emitters, sets the live counter to 0 and recycles every particle at once.
  void CleanAllParticles();
  // Clears the five emitters and hands out slot 0 next.
  void ClearAllEmitters();
  // Sets up the emitter of the next slot (a sixth emitter in one room reuses the first slot).
  // Empty color or target texts mean none.
  void CreateNewParticleEmitter(ParticleEmitterLogic_EMISSION_TYPE emission_type,
                                const std::string& particle_emitter_name, const std::string& color,
                                const std::string& target, float x_position, float y_position, float width,
                                float height, float particles_per_sec, float particles_per_tile_per_sec,
                                int start_num_of_particles, bool start_paused);
  // "start" or "stop" for every emitter of that name.
  void SendParticleEmitterNewCmd(const std::string& particle_emitter_name, const std::string& cmd);

  // A particle from the pool under the particle root at the position (relative to the root),
  // marked with the request being served. Its set-up calls come next.
  CustomParticleLogic* _Spawn(eng::Vec3 position);

 private:
  C_PART _serving = static_cast<C_PART>(-1);  // the kind whose recipe runs, for the particles' `kind`
  uint64_t _requests = 0;                     // requests served so far (numbers the particles' `request`)
  uint64_t _spawns = 0;                       // particles spawned so far (numbers their `spawn`)
  int _serving_line = -1;                     // the line effect being drawn, for its `cline_kind`

  // A graphic burst's particle: graphic (scale (scale, scale, 1)) and render properties.
  CustomParticleLogic* _BurstGraphic(bool is_animated, int graphic_id, eng::Vec3 location, eng::Color color,
                                     float scale, float rotation);

  // ---- recipes (particles/particle_recipes.cpp) ----
  void _LiquidParticlesHelper(int sprite_index, int num_particles, eng::Vec3 location, eng::Vec2 deviation,
                              const std::optional<std::string>& color_string);
  void _FluffyParticles(int graphic_index, int num_particles, eng::Vec3 location, eng::Vec2 deviation,
                        const std::optional<std::string>& color);
  void _CreatePowBursts(eng::Vec3 location, const std::optional<std::string>& color, int intensity,
                        int burst_type);
  void _CreatePowRays(eng::Vec3 location, int intensity, const std::optional<std::string>& color_string,
                      eng::Vec2 deviation, int sort_layer);
  void _CreatePowBlasts(eng::Vec3 location, const std::optional<std::string>& color, int intensity);
  void _GeneralPurposeParticles(int graphic_index, int size_profile, int num_particles, eng::Vec3 location,
                                eng::Vec2 deviation, float vx, float vy);
  void _ColorBits(int sprite_index, int num_particles, eng::Vec3 location, eng::Vec2 deviation,
                  const std::optional<std::string>& color_string, bool x_small);
  void _DustCloudHelper(eng::Vec3 location, int num_particles, int main_sort_layer, float max_travel_distance,
                        float min_duration, float max_duration, float min_rotation, float add_on_rotation,
                        eng::Vec3 gravity_displacement, const std::string& string_color, float color_variance,
                        int move_pattern, int start_sort_layer_num,
                        const std::optional<std::string>& lerp_end_color);
  void _SparkRayParticles(int intensity, eng::Vec3 location, eng::Vec2 direction,
                          const std::optional<std::string>& color);
  void _SingleSparkRay(int intensity, eng::Vec3 location, eng::Vec2 direction,
                       const std::optional<std::string>& color);
  void _FallingSparklets(int num_particles, eng::Vec3 location, const std::optional<std::string>& color);
  void _RisingSparklets(int num_particles, eng::Vec3 location, const std::optional<std::string>& color);
  void _AnimatedDustKickup(eng::Vec3 location, int intensity, DIRECTION dir);
  void _AnimatedWaterSplash(eng::Vec3 location, int intensity, DIRECTION dir,
                            const std::optional<std::string>& splash_color_string);
  // The sparklets of both recipes: falling, or rising and wobbling sideways.
  void _Sparklets(int num_particles, eng::Vec3 location, const std::optional<std::string>& color,
                  bool rising);
  // One spark ray (both spark recipes): angle in degrees, length base and spread.
  void _SparkRay(eng::Vec3 location, float angle, float length_base, float length_spread, eng::Color color);

  // ---- clouds, lingering particles, after-images and debris (particles/particle_recipes_q1.cpp) ----
  void _Qm1_DustCloudHelper(bool use_qm2_graphics, eng::Vec3 location, int type, eng::Vec2 deviation,
                            const std::optional<std::string>& string_color, DIRECTION dir);
  void _CreateLingeringParticles(eng::Vec3 position, int linger_particle_type, eng::Vec2 deviation,
                                 DIRECTION dir, const std::optional<std::string>& color_string);
  void _CreateAfterImage(eng::Vec3 position, int after_img_type, DIRECTION after_img_facing,
                         const std::optional<std::string>& color_string);
  void _GenerateQ1Debris(C_PART particle_type, eng::Vec3 spawn_position, int num_particles,
                         eng::Vec2 knockback_direction, const std::optional<std::string>& color);

  // ---- line effects (particles/line_effects.cpp) ----
  void _DrawClineLine(bool is_animated, int graphic_id, float graphic_length_in_tiles, eng::Vec3 pos1,
                      eng::Vec3 pos2, const std::optional<std::string>& color_string, float particle_duration,
                      float alpha_thres, bool sugu_set_alpha);

  // The juice engine's wobble of a particle's sprite child and flash of its renderer (skipped when
  // the scene has no juice engine).
  void _Wobble(CustomParticleLogic* p, float duration, float stretch_add, int num_iterations, int xy_x_y);
  void _Flash(CustomParticleLogic* p, eng::Color flash_color, eng::Color restore_color, float duration,
              int interval_frames);
};
