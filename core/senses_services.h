#pragma once
// What the environment senses and the box helpers of GL (gl_senses.cpp, gl_casts.cpp) call on the
// services and components of higher layers.
//
// The two effect services implement an interface each, store themselves in their QM2 field and in
// QM2::services (the block marked "environment senses" in core/services.h) through
// QM2::Register(this). A null pointer means the service is not in the scene: sounds and particles
// are then skipped. The component interfaces are found on the objects that queries return.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/direction.h"
#include "engine/core/math.h"

namespace eng {
class Collider2D;
}  // namespace eng

// The particle kinds of ParticleGenerator (named ParticleGenerator::C_PART in game code).
enum class ParticleGenerator_C_PART : int {
  LIQUID_SMALL = 0,
  LIQUID_BIG = 1,
  DANDY_PUFF = 2,
  POW_BURST = 3,
  SPLAT_BURST = 4,
  SHARP_BURST = 5,
  POW_RAYS = 6,
  POW_BLASTS = 7,
  ROBO_SCRAP = 8,
  COLOR_BITS = 9,
  COLOR_BITS_XSMALL = 10,
  DUST_CLOUD = 11,
  DEATH_DUST = 12,
  SPARK_RAYS = 13,
  SINGLE_SPARK_RAY = 14,
  SPARK_DROPS = 15,
  ANIM_DUST_KICKUP = 16,
  ANIM_WATER_SPLASH = 17,
  LINGERING_PARTICLE = 18,
  AFTER_IMAGE = 19,
  BOMB_BLAST = 20,
  ON_FIRE = 21,
  CLOUD = 22,
  Q1_CLOUD = 23,
  Q1_DEBRIS_SNAKE_STATUE = 24,
  Q1_DEBRIS_RUBBLE_BIG = 25,
  Q1_DEBRIS_RUBBLE_SMALL = 26,
  Q1_DEBRIS_WOOD_PLANKS = 27,
  Q1_DEBRIS_WOOD_CHIPS = 28,
  Q1_DEBRIS_ANURI_SKULL = 29,
  Q1_DEBRIS_ANURI_BONE = 30,
  Q1_DEBRIS_CERAM_CHIPS_OW = 31,
  Q1_DEBRIS_CERAM_CHIPS_BR = 32,
  Q1_DEBRIS_CERAM_CHIPS_R = 33,
  Q1_DEBRIS_CERAM_CHIPS_BL = 34,
  Q1_DEBRIS_CERAM_CHIPS_GO = 35,
  Q1_DEBRIS_CRYSTAL_CHIP = 36,
  Q1_DEBRIS_METAL_PLANKS = 37,
  Q1_DEBRIS_METAL_CHIPS = 38,
  Q1_DEBRIS_SPHERE_BOX = 39,
};
inline constexpr std::array<std::string_view, 40> ParticleGenerator_C_PART_names{"LIQUID_SMALL",
                                                                                 "LIQUID_BIG",
                                                                                 "DANDY_PUFF",
                                                                                 "POW_BURST",
                                                                                 "SPLAT_BURST",
                                                                                 "SHARP_BURST",
                                                                                 "POW_RAYS",
                                                                                 "POW_BLASTS",
                                                                                 "ROBO_SCRAP",
                                                                                 "COLOR_BITS",
                                                                                 "COLOR_BITS_XSMALL",
                                                                                 "DUST_CLOUD",
                                                                                 "DEATH_DUST",
                                                                                 "SPARK_RAYS",
                                                                                 "SINGLE_SPARK_RAY",
                                                                                 "SPARK_DROPS",
                                                                                 "ANIM_DUST_KICKUP",
                                                                                 "ANIM_WATER_SPLASH",
                                                                                 "LINGERING_PARTICLE",
                                                                                 "AFTER_IMAGE",
                                                                                 "BOMB_BLAST",
                                                                                 "ON_FIRE",
                                                                                 "CLOUD",
                                                                                 "Q1_CLOUD",
                                                                                 "Q1_DEBRIS_SNAKE_STATUE",
                                                                                 "Q1_DEBRIS_RUBBLE_BIG",
                                                                                 "Q1_DEBRIS_RUBBLE_SMALL",
                                                                                 "Q1_DEBRIS_WOOD_PLANKS",
                                                                                 "Q1_DEBRIS_WOOD_CHIPS",
                                                                                 "Q1_DEBRIS_ANURI_SKULL",
                                                                                 "Q1_DEBRIS_ANURI_BONE",
                                                                                 "Q1_DEBRIS_CERAM_CHIPS_OW",
                                                                                 "Q1_DEBRIS_CERAM_CHIPS_BR",
                                                                                 "Q1_DEBRIS_CERAM_CHIPS_R",
                                                                                 "Q1_DEBRIS_CERAM_CHIPS_BL",
                                                                                 "Q1_DEBRIS_CERAM_CHIPS_GO",
                                                                                 "Q1_DEBRIS_CRYSTAL_CHIP",
                                                                                 "Q1_DEBRIS_METAL_PLANKS",
                                                                                 "Q1_DEBRIS_METAL_CHIPS",
                                                                                 "Q1_DEBRIS_SPHERE_BOX"};

// ---- shared water settings ----
// Four settings shared by every water body of a room and by the water-splash particle (named
// WaterLogic::default_water_surface_color, default_water_splash_color, effects_water_sort_layer and
// effects_water_sort_num in game code). They exist before any water body does: the room load resets
// the sorting pair to "bg_tiles", -100 before the room's water is built, and each water body raises
// it to its own front surface while it is set up, so that splashes (drawn at the order + 2) appear in
// front of the room's frontmost water.
// Surface colour of a water body whose level object gives none.
inline const std::string WaterLogic_default_water_surface_color = "649ea8";
// Splash and ring colour of a water body whose level object gives none; also the colour of a
// water splash requested without one.
inline const std::string WaterLogic_default_water_splash_color = "91dfe0";
// Name of the sorting layer water splashes are drawn on.
inline std::string WaterLogic_effects_water_sort_layer = "fg_tiles";
// Sorting order of the frontmost water surface.
inline int WaterLogic_effects_water_sort_num = 100;
// The room load's reset: "bg_tiles", -100.
inline void WaterLogic_ResetEffectsWaterSort() {
  WaterLogic_effects_water_sort_layer = "bg_tiles";
  WaterLogic_effects_water_sort_num = -100;
}
// A water body's raise while it is set up: its front order replaces a smaller one, and a front layer
// of "fg_tiles" makes the layer "fg_tiles" (nothing lowers either).
inline void WaterLogic_RaiseEffectsWaterSort(std::string_view front_layer, int front_order) {
  if (front_order > WaterLogic_effects_water_sort_num) WaterLogic_effects_water_sort_num = front_order;
  if (front_layer == "fg_tiles") WaterLogic_effects_water_sort_layer = "fg_tiles";
}
// Splash rings: how many rings each wading collider has now (WaterLogic::colliders_with_circles);
// the room load clears it together with the rings.
inline std::unordered_map<const eng::Collider2D*, int> WaterLogic_colliders_with_circles;

// SoundGenerator (effects/sound_generator.h): one-shots of the common sound table.
class ISfxService {
 public:
  virtual ~ISfxService() = default;
  // Plays the slot on the next positional source at the position; returns the source's index.
  virtual int PlayCommonSfx(int audio_clip_index, eng::Vec3 transform_position, float max_vol,
                            float pan_level, float pitch_level, float initial_delay) = 0;
  // Plays the slot unpositioned on global source src_index (0 to 4).
  virtual void PlayGlobalCommonSfx(int audio_clip_index, float volume, float pitch, int src_index) = 0;
};

// ParticleGenerator (effects/particle_generator.h): the general particle request. `color` is a
// six-digit hex text, or none for the kind's own colour.
class IParticleService {
 public:
  virtual ~IParticleService() = default;
  virtual void GenerateCustomParticles(ParticleGenerator_C_PART particle_type, eng::Vec3 position,
                                       int intensity, eng::Vec2 deviation, DIRECTION dir,
                                       std::optional<std::string> color, bool low_priority) = 0;
};

// A body moved by the raycast mover (Mover2, physics_combat/mover2.h): area pushes go through it.
class IOutsideForceMove {
 public:
  virtual ~IOutsideForceMove() = default;
  // Pushes the body by the displacement (sideways collisions only); returns what was applied.
  virtual eng::Vec3 OutsideForceMove(eng::Vec3 velocity) = 0;
};

// A body of water (WaterLogic, on colliders of the Water layer): its splash colour text.
class IWaterBody {
 public:
  virtual ~IWaterBody() = default;
  virtual const std::string& WaterSplashColorString() const = 0;
};

// A fish that nearby commotion scares off (FishLogic).
class IFishScare {
 public:
  virtual ~IFishScare() = default;
  virtual void Scare(eng::Vec2 scare_location) = 0;
};
