#pragma once
// The scene lighting service (QM2::light_eng): the room's lighting mode, sun and ambient colour,
// the lit and unlit materials of tiles and sprites, the fadable top tile layer and the pool of
// light units that rooms and effects request.
#include <memory>
#include <string>

#include "core/persistence_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Light2D;
class Material;
}  // namespace eng

class LightEngine : public eng::Component, public IPersistLights {
 public:
  enum class LIGHTING : int { UNLIT = 0, DIFFUSE = 1 };

  // Template of the pooled light units (an engine light with a LightUnitLogic).
  static inline const std::string light_unit_template = "LightUnit";

  // Materials from the renderer's material table.
  std::shared_ptr<eng::Material> tile_material;         // "tile_atlas_material"
  std::shared_ptr<eng::Material> top_tile_layer;        // "top_tile_layer"
  std::shared_ptr<eng::Material> adaptive_light_group;  // lit sprites
  std::shared_ptr<eng::Material> always_bright_group;   // sprites that ignore lighting
  std::shared_ptr<eng::Material> palette_material;      // "palette_swap_adaptive_group"
  // "palette_swap_always_bright": the palette material that ignores lighting (the hero while its
  // lamp is lit); its shader never changes with the room's lighting.
  std::shared_ptr<eng::Material> palette_swap_always_bright;
  eng::Light2D* sun = nullptr;  // the directional sun light (child "Sun")

  // The room's saved lighting.
  eng::Color _saved_ambient = eng::Color::Black();
  eng::Color _saved_sun_color = eng::Color::White();
  LIGHTING _saved_mode = LIGHTING::UNLIT;
  float _saved_intensity = 0;
  // The mode applied last.
  LIGHTING current_mode = LIGHTING::UNLIT;

  // Registers as QM2::light_eng, finds the materials, makes the sun and the light-unit template.
  void Awake() override;

  // With `save` remembers all four as the room's lighting; UNLIT gives the tile, top-tile-layer,
  // lit-sprite and palette materials their unlit shaders and switches the sun off; DIFFUSE gives
  // them their lit shaders and switches the sun on with the intensity (off at 0); then sets the sun
  // colour and the ambient light.
  void SetLighting(eng::Color ambient_light, eng::Color sun_color, LIGHTING mode, float sun_intensity,
                   bool save);
  // True: unlit rendering with the saved colours and intensity (the saved mode is kept); false:
  // re-applies the saved mode, colours and intensity.
  void DisableLightingEffects(bool disable);
  void RecycleAllLights();
  // A pooled light unit with no follow target as a point / spot light.
  eng::Light2D* RequestBulbLight(eng::Color light_color, float range, float intensity);
  eng::Light2D* RequestSpotLight(eng::Color light_color, float range, float spot_angle, float intensity);
  // Sets the top tile layer material's alpha at once, or fades it over the duration.
  void SetTopTileLayerAlpha(float new_alpha_value, float duration, bool set_immediately) override;

 private:
  void _Apply(eng::Color ambient, eng::Color sun_color, LIGHTING mode, float intensity);
  eng::Light2D* _Request(eng::Color light_color, float range, float intensity);
  eng::TweenId _top_alpha_tween = 0;
};
