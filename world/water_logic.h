#pragma once
// WaterLogic: a pooled body of water or acid. A trigger box on the water layer whose surface is a
// row of animated tiles (back and front, optional corner pieces), with an optional coloured fill,
// splash rings around whatever wades in (WaterCircleLogic, world/objects/water_circle_logic.h) and,
// for acid, a hit on the player at most every 0.33 s. The level builder spawns one per "water"
// object and calls SetWater; other code finds it by raycasting the water layer and reads its splash
// colour. The shared water settings (the four statics) are read by the water-splash particle.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/placed_object_services.h"
#include "core/senses_services.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng

class WaterLogic : public eng::Component, public IWaterBody, public IWaterSetUp {
 public:
  enum class WATER_TYPE : int { Q1_CLEAR_WATER, Q1_WAVY_WATER, Q1_STILL_WATER, Q1_ACID_WATER };
  static constexpr std::array<std::string_view, 4> WATER_TYPE_names{"Q1_CLEAR_WATER", "Q1_WAVY_WATER",
                                                                    "Q1_STILL_WATER", "Q1_ACID_WATER"};
  static constexpr int kMaxLiveRings = 20;
  static constexpr float kAcidCheckSeconds = 0.33f;
  static constexpr const char* kRingTemplate = "WaterCircle";

  // ---- the shared water settings and the ring count (statics) ----
  static inline const std::string& default_water_surface_color = WaterLogic_default_water_surface_color;
  static inline const std::string& default_water_splash_color = WaterLogic_default_water_splash_color;
  static inline std::string& effects_water_sort_layer = WaterLogic_effects_water_sort_layer;
  static inline int& effects_water_sort_num = WaterLogic_effects_water_sort_num;
  // How many rings each wading collider has now (at most 2); the room load clears it.
  static inline std::unordered_map<const eng::Collider2D*, int>& colliders_with_circles =
      WaterLogic_colliders_with_circles;

  // ---- fields, in order ----
  WATER_TYPE _type = WATER_TYPE::Q1_CLEAR_WATER;
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _box = nullptr;  // the trigger box, sized by SetWater
  float _surface_y_pos = 0;            // world y of the surface
  eng::Color _water_splash_color{};
  std::string _water_splash_color_string = WaterLogic_default_water_splash_color;
  std::string _fg_sort_layer_name = "fg_tiles";
  int _fg_sort_number = 100;
  bool _water_moves = false;  // scripts may move the body: rings re-read its bounds
  bool _create_water_circles = false;
  float _acid_wait_time = 0;  // seconds since the last acid check
  // What the set-up received besides the fields above.
  float width = 0, height = 0, water_anim_spd = 0, scale_x = 1, fill_alpha = 0;
  std::string surface_color_string, fill_color_string, fill_name, surface_sort_fg, surface_sort_bg;
  int corner_type = 0;
  bool gfx_only = false, fill_all_bright = false;
  bool _acid = false;  // the fixed-step acid check runs

  void Awake() override;
  // Acid only: every 0.33 s a player collider in the box gets the GIS hit "q1_acid_pool".
  void FixedUpdate() override;
  // A collider entering the box gets a splash ring (none for wavy water, none beyond 20 live rings
  // or 2 for that collider).
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // ---- IWaterBody ----
  const std::string& WaterSplashColorString() const override { return _water_splash_color_string; }
  // Set-up after each spawn; the position is the box centre. Parses the type by name (an unknown
  // name throws the parser's error), sizes the box, reads the sorts ("layer,order", default
  // "fg_tiles",100 and "bg_tiles",1), raises the shared sort, builds the fill (fill_alpha > 0) and
  // checks the width against the tile width 4 x scale_x (each corner takes one unit): a remainder
  // beyond 0.01 throws "WATER TYPE '...' can not be used with the requested width of ..." before
  // any surface tile is made. Then the back and front surface tiles and the corner pieces.
  void SetWater(const std::string& water_type_enum, float width, float height, float water_anim_spd,
                float scale_x, const std::string& surface_color_string,
                const std::string& splash_color_string, const std::string& fill_color_string,
                const std::string& fill_name, float fill_alpha, const std::string& surface_sort_fg,
                const std::string& surface_sort_bg, bool water_moves, int corner_type, bool gfx_only,
                bool fill_all_bright) override;

 private:
  // One surface or corner tile parented to the water.
  void _SurfaceTile(float x, int anim, const std::string& layer, int order, eng::Color color, float scale_x);
};
