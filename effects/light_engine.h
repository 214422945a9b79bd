#pragma once
// The scene lighting service (QM2::light_eng). It switches the whole scene between two looks:
// UNLIT (tiles and sprites at their own colours, the sun off) and DIFFUSE (the four switchable
// materials on lit shaders, a directional sun with a colour and an intensity, an ambient colour
// for the rest). It keeps the room's lighting setting so that the player's option to switch
// lighting effects off can be applied and undone within a room, tweens the sun for scripts, sets
// or fades the alpha of the top tile layer, and owns the pool of light units that room lights,
// objects and juice light effects borrow.
//
// Sprites that scene lights may light take adaptive_light_group (palette-swap sprites
// palette_swap_adaptive_group); all-bright ones take always_bright_group or
// palette_swap_always_bright, which never change with the mode.
#include <memory>
#include <string>

#include "core/persistence_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Light2D;
class Material;
struct Shader;
}  // namespace eng

class LightEngine : public eng::Component, public IPersistLights {
 public:
  enum class LIGHTING : int { UNLIT = 0, DIFFUSE = 1 };

  // Template of the pooled light units (an object with a Light2D and a LightUnitLogic).
  static inline const std::string light_unit_template = "LightUnit";

  // ---- materials of the renderer's material table ----
  std::shared_ptr<eng::Material> tile_atlas_material;   // the tile layers' atlas (switched)
  std::shared_ptr<eng::Material> adaptive_light_group;  // lit sprites (switched)
  std::shared_ptr<eng::Material> always_bright_group;   // sprites that ignore lighting
  std::shared_ptr<eng::Material>
      top_tile_layer;  // the top tile layer; its colour carries its alpha (switched)
  std::shared_ptr<eng::Material> palette_swap_adaptive_group;  // lit palette-swap sprites (switched)
  std::shared_ptr<eng::Material> palette_swap_always_bright;   // palette-swap sprites that ignore lighting

  // ---- shaders, found by name when initialised ----
  std::shared_ptr<eng::Shader> _shader_tile_unlit, _shader_tile_diffuse;  // "sprite_unlit", "sprite_lit"
  std::shared_ptr<eng::Shader> _shader_unlit, _shader_diffuse;            // the same two
  std::shared_ptr<eng::Shader> _shader_palette_unlit,
      _shader_palette_diffuse;  // "DP Shaders/Sprite Palette (Lighting)"

  bool initialized = false;
  eng::Object* sun = nullptr;         // the "Sun" object (45 degrees about x)
  eng::Light2D* sun_light = nullptr;  // its directional light, shining on "LitObject" only

  // ---- the room's saved setting ----
  eng::Color _saved_ambient_light_val = eng::Color::Black();
  eng::Color _saved_light_color = eng::Color::White();
  LIGHTING _saved_desired_light = LIGHTING::UNLIT;
  float _saved_sun_intensity = 0;
  // The mode whose shaders were switched in last.
  LIGHTING current_mode = LIGHTING::UNLIT;

  // ---- ends of the running sun tweens ----
  eng::Color _from_sun_color = eng::Color::White(), _to_sun_color = eng::Color::White();
  float _from_sun_val = 0, _to_sun_val = 0;

  // _Initialize, then switches its own per-frame processing off.
  void Awake() override;
  // One-time set-up (nothing once initialized): registers as QM2::light_eng, finds the materials
  // and shaders, makes the sun and the light-unit pool.
  void _Initialize();

  // With save_setting remembers all four as the room's setting; initialises if needed. UNLIT puts
  // the four switchable materials on their unlit shaders and switches the sun off; DIFFUSE puts them
  // on their lit shaders and switches the sun on with the intensity (off at 0); any other mode
  // switches nothing. Always sets the sun colour and the ambient light.
  void SetLighting(eng::Color ambient_light_val, eng::Color light_color, LIGHTING desired_light,
                   float sun_intensity, bool save_setting);
  // Re-applies the saved setting, forced to UNLIT when `enabled` (the player switched lighting
  // effects off); the saved setting stays as it is.
  void DisableLightingEffects(bool enabled);
  // The top tile layer's colour becomes (1, 1, 1, new_alpha_value) at once, or fades there over the
  // duration of game time on a juice slave.
  void SetTopTileLayerAlpha(float new_alpha_value, float duration, bool set_immediately) override;
  // Tween the sun's colour or intensity from its current value (bound to the level builder's object,
  // scaled time); neither switches the sun on or off. A later tween's ends drive an earlier one too.
  void TweenSunColor(eng::Color new_color, float duration, eng::Ease easing);
  void TweenSunIntensity(float desired_intensity, float duration, eng::Ease easing);
  void __SunColorTween(float t);
  void __SunIntensityTween(float t);

  // A light unit from the pool with its follow target cleared (nothing else of the unit is reset)
  // as a point / spot light; the caller places its object.
  eng::Light2D* RequestBulbLight(eng::Color light_color, float range, float intensity);
  eng::Light2D* RequestSpotLight(eng::Color light_color, float range, float spot_angle, float intensity);
  // Every borrowed light unit back to the pool, in whatever state.
  void RecycleAllLights();

 private:
  eng::Light2D* _Request(eng::Color light_color, float range, float intensity);
};
