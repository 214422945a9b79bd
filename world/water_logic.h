#pragma once
// WaterLogic: a pooled body of water or acid (its surface tiles, fill, splash rings and acid damage are
// added with the world objects). Here: the set-up the level builder hands each "water" object, with
// its box, its colours and the width check.
#include <array>
#include <string>
#include <string_view>

#include "core/placed_object_services.h"
#include "core/senses_services.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
}

class WaterLogic : public eng::Component, public IWaterBody, public IWaterSetUp {
 public:
  enum class WATER_TYPE : int { Q1_CLEAR_WATER, Q1_WAVY_WATER, Q1_STILL_WATER, Q1_ACID_WATER };
  static constexpr std::array<std::string_view, 4> WATER_TYPE_names{"Q1_CLEAR_WATER", "Q1_WAVY_WATER",
                                                                    "Q1_STILL_WATER", "Q1_ACID_WATER"};
  static inline const std::string& default_water_surface_color = WaterLogic_default_water_surface_color;
  static inline const std::string& default_water_splash_color = WaterLogic_default_water_splash_color;
  static inline std::string& effects_water_sort_layer = WaterLogic_effects_water_sort_layer;
  static inline int& effects_water_sort_num = WaterLogic_effects_water_sort_num;

  // ---- fields ----
  WATER_TYPE _type = WATER_TYPE::Q1_CLEAR_WATER;
  eng::BoxCollider2D* _box = nullptr;  // the trigger box, sized by SetWater
  float _surface_y_pos = 0;            // world y of the surface
  std::string _water_splash_color_string = WaterLogic_default_water_splash_color;
  bool _water_moves = false;
  // What the set-up received besides the fields above.
  float width = 0, height = 0, water_anim_spd = 0, scale_x = 1, fill_alpha = 0;
  std::string surface_color_string, fill_color_string, fill_name, surface_sort_fg, surface_sort_bg;
  int corner_type = 0;
  bool gfx_only = false, fill_all_bright = false;
  int set_up_count = 0;

  void Awake() override;
  // ---- IWaterBody ----
  const std::string& WaterSplashColorString() const override { return _water_splash_color_string; }
  // Parses the type by name (an unknown name throws the parser's error), sizes the box and checks
  // that the width is a whole number of surface tiles of 4 × scale_x (each corner takes one unit):
  // otherwise throws "WATER TYPE '...' can not be used with the requested width of ...".
  void SetWater(const std::string& water_type_enum, float width, float height, float water_anim_spd,
                float scale_x, const std::string& surface_color_string,
                const std::string& splash_color_string, const std::string& fill_color_string,
                const std::string& fill_name, float fill_alpha, const std::string& surface_sort_fg,
                const std::string& surface_sort_bg, bool water_moves, int corner_type, bool gfx_only,
                bool fill_all_bright) override;
};
