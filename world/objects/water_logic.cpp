// WaterLogic: the set-up of a body of water (surface tiles, fill, width check), its splash rings
// and the acid's damage check.
#include "world/water_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "world/objects/room_object_effects.h"
#include "world/objects/water_circle_logic.h"

namespace {

using WT = WaterLogic::WATER_TYPE;

struct TypeRow {
  bool rings, acid;
  int back_anim, front_anim;
};
// Indexed by the numeric value of WATER_TYPE, so the rows must stay in the order of that enum.
constexpr TypeRow kTypes[] = {
    {true, false, 1, 3}, {false, false, 1, 2}, {true, false, 10, 11}, {true, true, 1, 3}};

// A sort text "layer,order"; empty keeps the default.
void ReadSort(const std::string& text, std::string& layer, int& order) {
  // Empty text leaves both outputs as they are, so callers fill in defaults first. A text such as
  // "bg_tiles,5" gives the layer "bg_tiles" and the order 5.
  if (text.empty()) return;
  const size_t comma = text.find(',');
  if (comma == std::string::npos)
    throw std::invalid_argument(
        "A water sort needs a sorting layer and an order separated by ','. Culprit: " + text);
  layer = text.substr(0, comma);
  order = eng::ParseInt(text.substr(comma + 1));
}

}  // namespace

void WaterLogic::Awake() {
  _transform = &transform();
  _box = object()->GetComponent<eng::BoxCollider2D>();
}

// Sets up the body in dependent steps: the sorts come before the fill and tiles that use them, and
// the surface height comes before any tile is placed. An unknown type, a malformed sort or a width
// that does not fit the tiles throws.
void WaterLogic::SetWater(const std::string& water_type_enum, float width_, float height_,
                          float water_anim_spd_, float scale_x_, const std::string& surface_color_string_,
                          const std::string& splash_color_string, const std::string& fill_color_string_,
                          const std::string& fill_name_, float fill_alpha_,
                          const std::string& surface_sort_fg_, const std::string& surface_sort_bg_,
                          bool water_moves, int corner_type_, bool gfx_only_, bool fill_all_bright_) {
  _type = qm::ParseEnumValueName<WATER_TYPE>(water_type_enum, WATER_TYPE_names);
  width = width_;
  height = height_;
  water_anim_spd = water_anim_spd_;
  scale_x = scale_x_;
  surface_color_string = surface_color_string_;
  fill_color_string = fill_color_string_;
  fill_name = fill_name_;
  fill_alpha = fill_alpha_;
  surface_sort_fg = surface_sort_fg_;
  surface_sort_bg = surface_sort_bg_;
  corner_type = corner_type_;
  gfx_only = gfx_only_;
  fill_all_bright = fill_all_bright_;
  _acid_wait_time = 0;

  // 2. the box and the layer
  if (_box) _box->SetSize({width, height});
  _water_moves = water_moves;
  // Water that is only for show goes on the ignored layer instead of the water layer.
  object()->SetLayer(gfx_only ? GL::num_layer_IGNORE : GL::num_layer_WATER);
  // 3.-4. the sorts and the shared splash sort
  _fg_sort_layer_name = "fg_tiles";
  _fg_sort_number = 100;
  ReadSort(surface_sort_fg, _fg_sort_layer_name, _fg_sort_number);
  std::string bg_layer = "bg_tiles";
  int bg_order = 1;
  ReadSort(surface_sort_bg, bg_layer, bg_order);
  WaterLogic_RaiseEffectsWaterSort(_fg_sort_layer_name, _fg_sort_number);
  // 5. by type
  const TypeRow& row = kTypes[static_cast<int>(_type)];
  _create_water_circles = row.rings;
  _acid = row.acid;
  // The width of one surface tile: 4 units at scale 1.
  const float e = 4.f * scale_x;
  const eng::Vec3 at = _transform->position();
  // 6. the fill
  if (fill_alpha > 0.f && QM2::level_builder) {
    AnimatedTileLogic* fill = QM2::level_builder->GetAnimatedTile(at);
    // Registers the fill under its name so that other code can look up its transform.
    if (!fill_name.empty() && QM2::services.director_names)
      (*QM2::services.director_names)[fill_name] = &fill->transform();
    // One order below the front surface, so the surface tiles are drawn over the fill.
    fill->Set(0, -1, -1, _fg_sort_layer_name, _fg_sort_number - 1, GL::C_HexToColor(fill_color_string, 255),
              fill_alpha, 0.f, width, height, fill_all_bright, 1.f);
    fill->transform().SetParent(_transform, false);
    fill->transform().SetLocalPosition({0, -0.01f, 0});
  }
  // 7. colours
  const eng::Color surface = GL::C_HexToColor(surface_color_string, 255);
  _water_splash_color_string = splash_color_string;
  _water_splash_color = GL::C_HexToColor(splash_color_string, 255);
  // 8. the width check
  float r = std::fmod(width, e);
  if (corner_type != 0) r -= 2.f;
  if (std::fabs(r) > 0.01f)
    throw std::invalid_argument("WATER TYPE '" + water_type_enum +
                                "' can not be used with the requested width of " + eng::FormatFloat(width) +
                                " and scale_x of " + eng::FormatFloat(scale_x) +
                                " / Remainder: " + eng::FormatFloat(r));
  // 9.-10. the surface
  _surface_y_pos = at.y + height / 2.f;
  // The centre of the first tile. For a width of 14 with corners, centred on 0 at scale 1, x0 is
  // -4 and n is 3. The tiles stand at -4, 0 and 4 and cover -6 to 6, leaving 1 unit free at each
  // end.
  const float x0 = at.x - width / 2.f + e / 2.f + (corner_type != 0 ? 1.f : 0.f);
  const int n = static_cast<int>(width / e);
  for (int i = 0; i < n; ++i) {
    const float x = x0 + e * static_cast<float>(i);
    _SurfaceTile(x, row.back_anim, bg_layer, bg_order, surface, scale_x);
    if (!gfx_only) _SurfaceTile(x, row.front_anim, _fg_sort_layer_name, _fg_sort_number, surface, scale_x);
  }
  // 11. the corners (the front ones also for graphics-only water)
  if (corner_type != 0) {
    // Centres each corner in the free unit at its end: in the example above, at -6.5 and 6.5.
    const float left = x0 - 0.5f - e / 2.f;
    const float right = x0 + 0.5f + e * (static_cast<float>(n) - 0.5f);
    const int front = corner_type == 1 ? 8 : -8;
    // The left corners use the right ones' animation, mirrored by the negative scale.
    _SurfaceTile(left, 9, bg_layer, bg_order, surface, -1.f);
    _SurfaceTile(right, 9, bg_layer, bg_order, surface, 1.f);
    _SurfaceTile(left, front, _fg_sort_layer_name, _fg_sort_number, surface, -1.f);
    _SurfaceTile(right, front, _fg_sort_layer_name, _fg_sort_number, surface, 1.f);
  }
}

// Takes its height from _surface_y_pos, so SetWater must have computed that first. Without a level
// builder no tile is made.
void WaterLogic::_SurfaceTile(float x, int anim, const std::string& layer, int order, eng::Color color,
                              float tile_scale_x) {
  if (!QM2::level_builder) return;
  AnimatedTileLogic* tile = QM2::level_builder->GetAnimatedTile({x, _surface_y_pos, 0});
  tile->Set(anim, -1, -1, layer, order, color, 1.f, 0.f, tile_scale_x, 1.f, true, water_anim_spd);
  tile->transform().SetParent(_transform, true);
}

// ---- rings ----

void WaterLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!_create_water_circles || !other) return;
  eng::Pools& pools = eng::engine().pools();
  // Past the limit on live rings a collider simply gets none. Leaving before the count is raised
  // keeps the map in step with the rings.
  if (pools.HasPool(kRingTemplate) && pools.CountLive(kRingTemplate) >= kMaxLiveRings) return;
  auto it = colliders_with_circles.find(other);
  // A collider may have two rings at a time but not a third. The map is shared by all bodies of
  // water, so rings on other surfaces count as well.
  if (it != colliders_with_circles.end() && it->second > 1) return;
  // WaterCircleLogic::_Exit takes this count back when the ring starts to leave.
  ++colliders_with_circles[other];
  WaterCircleLogic* ring =
      pools.Spawn<WaterCircleLogic>(kRingTemplate, {other->bounds().center().x, _surface_y_pos, 0});
  // One order above the front surface, so the ring is drawn over it.
  if (ring)
    ring->Assign(other, _box, _water_splash_color, _fg_sort_layer_name, _fg_sort_number + 1, _water_moves);
}

// ---- acid ----

void WaterLogic::FixedUpdate() {
  if (!_acid) return;
  // Adds up physics time so that the overlap test runs only once per kAcidCheckSeconds.
  _acid_wait_time += eng::engine().time().fixedDeltaTime;
  if (_acid_wait_time < kAcidCheckSeconds) return;
  // Restarts the wait whether or not the player is found, so a player who enters between two
  // checks is hit at the next one.
  _acid_wait_time = 0;
  const eng::Vec3 at = _transform->position();
  // The top left and bottom right corners of the water, worked out from the current position so
  // that the area follows water that moves.
  const eng::Vec2 a{at.x - width / 2.f, at.y + height / 2.f};
  const eng::Vec2 b{at.x + width / 2.f, at.y - height / 2.f};
  if (!eng::Physics2D::OverlapArea(a, b, GL::mask_PLAYER)) return;
  room_objects::RunScript("HIT,name(vizu),q1_acid_pool,kb_angle$90,size$vec3(0.25/0.25/1)", {0, 0, 0});
}
