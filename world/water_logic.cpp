// WaterLogic: set-up of a pooled body of water.
#include "world/water_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"

// The box is looked up once and may be null; SetWater tests it before sizing.
void WaterLogic::Awake() { _box = object()->GetComponent<eng::BoxCollider2D>(); }

// Runs after each spawn, once the object stands at its final place, since the surface height is
// read from the transform. The fields, box size and layer are already changed when the width check
// throws.
void WaterLogic::SetWater(const std::string& water_type_enum, float width_, float height_,
                          float water_anim_spd_, float scale_x_, const std::string& surface_color_string_,
                          const std::string& splash_color_string, const std::string& fill_color_string_,
                          const std::string& fill_name_, float fill_alpha_,
                          const std::string& surface_sort_fg_, const std::string& surface_sort_bg_,
                          bool water_moves, int corner_type_, bool gfx_only_, bool fill_all_bright_) {
  // Parsed first, so an unknown name throws before any field has changed.
  _type = qm::ParseEnumValueName<WATER_TYPE>(water_type_enum, WATER_TYPE_names);
  width = width_;
  height = height_;
  water_anim_spd = water_anim_spd_;
  scale_x = scale_x_;
  surface_color_string = surface_color_string_;
  _water_splash_color_string = splash_color_string;
  fill_color_string = fill_color_string_;
  fill_name = fill_name_;
  fill_alpha = fill_alpha_;
  surface_sort_fg = surface_sort_fg_;
  surface_sort_bg = surface_sort_bg_;
  _water_moves = water_moves;
  corner_type = corner_type_;
  gfx_only = gfx_only_;
  fill_all_bright = fill_all_bright_;
  ++set_up_count;
  if (_box) _box->SetSize({width, height});
  // Graphics-only water leaves the water layer, so a raycast on that layer does not find it.
  object()->SetLayer(gfx_only ? GL::num_layer_IGNORE : GL::num_layer_WATER);
  const float tile_width = 4.f * scale_x;
  float remainder = std::fmod(width, tile_width);
  // Corners use up 2 units of width. With scale_x 1 a tile is 4 wide: width 10 leaves 2 and passes
  // only with corners, width 12 leaves 0 and passes only without.
  if (corner_type != 0) remainder -= 2.f;
  if (std::fabs(remainder) > 0.01f)
    throw std::invalid_argument("WATER TYPE '" + water_type_enum +
                                "' can not be used with the requested width of " + eng::FormatFloat(width) +
                                " and scale_x of " + eng::FormatFloat(scale_x) +
                                " / Remainder: " + eng::FormatFloat(remainder));
  // The position is the box centre, so y 3 with height 4 puts the surface at 5.
  _surface_y_pos = transform().position().y + height / 2.f;
}
