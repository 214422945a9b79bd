// Tile layers (drawing, clearing, erasing, sorting) and animated tiles.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/base64.h"
#include "engine/formats/zlib_stream.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/tilemap.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "level/parallax_scroller.h"

// ---- TileLayerManager ----

TileLayerManager::TileLayerManager(eng::Transform* tile_layer_transform, bool top_tile_layer)
    : _tile_layer_transform(tile_layer_transform), _top_tile_layer(top_tile_layer) {}

// The renderer list is a cache keyed on the child count: it is rebuilt when the count differs from
// the last commit, and on each call for the top layer. The sorting values are written on every
// call, so a changed number takes effect even when the cache is kept.
void TileLayerManager::CommitSortLayerAndNumber(const std::shared_ptr<eng::Material>& top_tile_material) {
  if (!_tile_layer_transform) return;
  int children = static_cast<int>(_tile_layer_transform->childCount());
  if (children != _chunk_count || _top_tile_layer) {
    // The check comes before the array is touched, so a throw leaves the earlier renderers and
    // count in place.
    if (children > kMaxChunks)
      throw std::length_error("A tile layer has " + std::to_string(children) + " chunks; at most " +
                              std::to_string(kMaxChunks) + " are drawn");
    _chunk_renderers.fill(nullptr);
    int n = 0;
    for (eng::Transform* child : _tile_layer_transform->children()) {
      eng::MeshRenderer* mr = child->object()->GetComponent<eng::MeshRenderer>();
      // The slot is used up even when the child has no renderer. That keeps the filled slots equal
      // to the child count stored below; null entries are skipped when the sorting is applied.
      _chunk_renderers[static_cast<size_t>(n++)] = mr;
      if (!mr) continue;
      if (_top_tile_layer && top_tile_material) mr->SetSharedMaterial(top_tile_material);
      if (mr->shadowCastingMode() != eng::ShadowCastingMode::Off) {
        mr->SetShadowCastingMode(eng::ShadowCastingMode::Off);
        mr->SetReceiveShadows(false);
        mr->SetLightProbeUsage(eng::LightProbeUsage::Off);
        mr->SetReflectionProbeUsage(eng::ReflectionProbeUsage::Off);
      }
    }
    _chunk_count = children;
  }
  for (int i = 0; i < _chunk_count; ++i) {
    if (eng::MeshRenderer* mr = _chunk_renderers[static_cast<size_t>(i)]) {
      mr->SetSortingLayerID(_sort_layer);
      mr->SetSortingOrder(_sort_number);
    }
  }
}

// ---- the builder's scene parts ----

void LevelBuildLogic::_FindSceneParts() {
  eng::Engine& e = eng::engine();
  // The scene gives the builder its render data (the tile map), "Colliders" and the parallax
  // layers; a builder placed without them makes its own.
  eng::Transform* render_data = transform().Find("AllTiles Render Data");
  if (!render_data) render_data = &e.CreateObject("AllTiles Render Data", &transform())->transform();
  tile_map = render_data->object()->GetComponent<eng::TileMap>();
  if (!tile_map) tile_map = render_data->object()->AddComponent<eng::TileMap>();
  // Tile-map layer k draws through the render group named "Layer " + (5 - k).
  for (int k = 0; k < eng::TileMap::kLayers; ++k)
    if (eng::Transform* g = tile_map->RenderGroup(k)) g->object()->SetName("Layer " + std::to_string(5 - k));
  // Groups are matched by name, so this must follow the renaming above. The digit runs against the
  // slot: "Layer 5" fills slot 0 and "Layer 0" slot 5, the only one made as the top tile layer. A
  // name such as "Layer 10" has eight characters and is passed over.
  for (eng::Transform* child : render_data->children()) {
    const std::string& n = child->object()->name();
    if (n.size() == 7 && n.compare(0, 6, "Layer ") == 0 && n[6] >= '0' && n[6] <= '5') {
      int slot = 5 - (n[6] - '0');
      tile_layers[static_cast<size_t>(slot)] = std::make_unique<TileLayerManager>(child, n[6] == '0');
    }
  }

  _colliders = transform().Find("Colliders");
  if (!_colliders) _colliders = &e.CreateObject("Colliders", &transform())->transform();

  parallax_scrollers.clear();
  for (ParallaxScroller* p : object()->GetComponentsInChildren<ParallaxScroller>(true)) parallax_scrollers.push_back(p);
  // Scrollers already in the scene win: quads are made only when none was found.
  if (parallax_scrollers.empty()) {
    eng::Object* cam = e.Find("MainCam");
    eng::Transform* parent = cam ? &cam->transform() : &transform();
    for (int i = 0; i < kParallaxLayers; ++i) {
      eng::Object* o = e.CreateObject("Parallax " + std::to_string(i), parent);
      o->transform().SetLocalPosition({0, 0, 20.f + static_cast<float>(i)});
      // The quad starts at the size of the scroller's first size profile (0), the view's.
      o->transform().SetLocalScale({50.4f, 28.35f, 1});
      auto* quad = o->AddComponent<eng::MeshRenderer>();
      quad->SetMesh(eng::Mesh::UnitQuad());
      quad->SetEnabled(false);  // hidden until a room's art is loaded into it
      parallax_scrollers.push_back(o->AddComponent<ParallaxScroller>());
    }
  }
}

int LevelBuildLogic::TileMapHeight() const { return tile_map ? tile_map->height() : eng::TileMap::kHeight; }
int LevelBuildLogic::TileMapWidth() const { return tile_map ? tile_map->width() : eng::TileMap::kMaxWidth; }

// ---- tile layers ----

void LevelBuildLogic::_DrawTileLayer(std::string_view zlib_64_data, int layer_index, int sort_layer_id,
                                     int sort_number) {
  // The text is Base64 over a zlib stream of 32-bit little-endian cell values, top row first. Rows
  // are inflated one after another into the map, so the level size must be set before the call.
  // Only the sorting is deferred: it is stored in the layer's manager and reaches the renderers in
  // _CommitTileLayers.
  std::vector<uint8_t> compressed = eng::Base64Decode(zlib_64_data);
  eng::InflateStream stream(compressed);
  const int H = TileMapHeight();
  eng::TileMap* map = tile_map;
  const size_t width = static_cast<size_t>(std::max(curr_level_width, 0));
  for (int i = 0; i < curr_level_height; ++i) {
    // The data counts rows downward and the map upward: with H = 100, row 0 lands on y 99 and row
    // 1 on y 98.
    const int y = H - 1 - i;
    int x = 0;
    stream.ReadUInt32LE(width, [&](uint32_t g) {
      // The column advances before the early return; otherwise an empty cell would shift the rest
      // of its row left.
      const int j = x++;
      if (g == 0 || !map) return;
      // The top three bits are flags, the rest a tile number that starts at 1 because 0 means
      // empty. For 0x80000005 the flag index is 4 and the tile is 5 - 1 = 4.
      int tile = static_cast<int>(((g & 0x1FFFFFFFu) - 1u) & 0xFFFFFFu);
      if (tile > eng::TileMap::kMaxTile) tile = eng::TileMap::kMaxTile;
      map->PutTile(j, y, layer_index, tile, TILE_FLAGS_MAP[g >> 29]);
    });
  }
  if (auto& m = tile_layers[static_cast<size_t>(layer_index)]) m->SetSortLayerAndNumber(sort_layer_id, sort_number);
}

// A room hangs from the top of the map and fills rows H - curr_level_height to H - 1; with H = 100
// and a height of 30 that is 70 to 99. The rectangle comes from the current size fields, so this
// has to run before they take the next room's size.
void LevelBuildLogic::_CleanUpTileLayers() {
  if (!tile_map) return;
  const int H = TileMapHeight();
  if (curr_level_width <= 0 || curr_level_height <= 0) return;
  for (int layer = 0; layer < eng::TileMap::kLayers; ++layer)
    tile_map->ClearRect(0, H - curr_level_height, curr_level_width - 1, H - 1, layer);
}

// Has to run after the layers are drawn, since _DrawTileLayer only stores the sorting. Each
// layer's values go both to its chunk renderers and to the tile map itself.
void LevelBuildLogic::_CommitTileLayers() {
  std::shared_ptr<eng::Material> top = level::TopTileLayerMaterial();
  for (int k = 0; k < kTileLayers; ++k) {
    auto& m = tile_layers[static_cast<size_t>(k)];
    if (!m) continue;
    m->CommitSortLayerAndNumber(top);
    if (tile_map) tile_map->SetLayerSorting(k, m->sort_layer(), m->sort_number());
  }
}

// Clears a padded rectangle on each layer listed in num_string: "1,3" empties the same cells on
// layers 1 and 3. The start row is used as a map row as it stands, without the flip of
// _DrawTileLayer. "fx_only" erases nothing.
void LevelBuildLogic::EraseTiles(std::string_view num_string, int tmx_start_x, int tmx_start_y, int width,
                                 int height, int padding) {
  if (num_string == "fx_only" || !tile_map) return;
  // A breakable piece may name any area and margin (shave_extra=2000000000): only the cells on the
  // map are visited, counted wide enough that no sum overflows.
  const int64_t x0 = std::max<int64_t>(int64_t{tmx_start_x} - padding, 0);
  // Both ends are inclusive, hence the - 1: start 3, width 2 and padding 1 give cells 2 to 5. When
  // the area lies off the map, the end falls below the start and the loops do nothing.
  const int64_t x1 = std::min<int64_t>(int64_t{tmx_start_x} + width + padding - 1, TileMapWidth() - 1);
  const int64_t y0 = std::max<int64_t>(int64_t{tmx_start_y} - padding, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{tmx_start_y} + height + padding - 1, TileMapHeight() - 1);
  for (const std::string& piece : qm::SplitText(num_string, ',')) {
    int layer = eng::ParseInt(piece);
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t y = y0; y <= y1; ++y) tile_map->ClearTile(static_cast<int>(x), static_cast<int>(y), layer);
  }
}

// ---- animated tiles ----

AnimatedTileLogic* LevelBuildLogic::GetAnimatedTile(eng::Vec3 tile_location) {
  return eng::engine().pools().Spawn<AnimatedTileLogic>(animated_tile_template, tile_location);
}

eng::Animator* LevelBuildLogic::GetControlledAnimTile(int index) {
  if (index < 0 || index >= kAnimTileControls)
    throw std::out_of_range("An animated tile's control number is 0 to " + std::to_string(kAnimTileControls - 1) +
                            ". Culprit: " + std::to_string(index));
  return _AT_control_array[static_cast<size_t>(index)];
}

// Reads objects until a node named _OBJECTGROUP ends the layer. A false result from _ReadGroupQL
// leaves at once, before the empty-layer check.
void LevelBuildLogic::_CreateAnimatedTiles(eng::XmlReader& reader) {
  int count = 0;
  while (reader.Read()) {
    if (reader.IsElement(_PROPERTIES)) {
      if (!_ReadGroupQL(reader, "Encountered unrecognized top-level 'animated' property. Culprit: ")) return;
      continue;
    }
    if (reader.Name() == _OBJECTGROUP) break;
    if (!reader.IsElement(_OBJECT)) continue;
    std::string kind = reader.Attribute(_NAME);
    if (kind != "AT" && kind.rfind("AT_", 0) != 0)
      throw LevelDataError("Unrecognized object found in 'animated' layer: " + kind);
    // An object whose ql condition fails yields no tile but still counts, so such a layer is not
    // taken for an empty one.
    __CreateAnimatedTile(reader, false);
    ++count;
  }
  if (count == 0)
    throw LevelDataError(
        "Animated Objects layer contains no objects! This puts the parser in a bad state and messes up the level "
        "loading!");
}

// The type text is parsed into locals first and the tile is spawned afterwards, so an object
// dropped by its ql condition, or stopped by a bad setting, takes nothing from the pool. Settings
// apply in text order, so a later one overrides an earlier one, except for the graphic.
AnimatedTileLogic* LevelBuildLogic::__CreateAnimatedTile(eng::XmlReader& reader, bool /*creating_AONC*/) {
  eng::Vec3 pos = _GetTransformPosition(reader, 0.f);
  std::optional<std::string> type = reader.GetAttribute("type");
  if (!type) return nullptr;
  int anim = -1, sprite = -1, item = -1, order = 10;
  std::optional<int> control_id;
  std::string sort_name = "bg_tiles", effect, name;
  eng::Color color = eng::Color::White();
  float alpha = 1, angle = 0, spd = 1;
  eng::Vec2 scale{1, 1};
  bool use_all_bright = false, effect_starts_off = false, have_effect = false, graphic_set = false;
  constexpr std::string_view kKind = "AT";
  // anim, sprite and item share one flag: a second graphic throws, even one of the same kind. The
  // two fields left unset stay at -1.
  auto set_graphic = [&](int& field, const qm::Setting& s) {
    if (graphic_set)
      throw LevelDataError("'AT' (Animated Tile) object can only have its graphics type set once!");
    graphic_set = true;
    field = s.Integer(kKind);
  };
  for (const qm::Setting& s : qm::SplitSettings(*type)) {
    const std::string& k = s.key;
    if (k == "anim") {
      set_graphic(anim, s);
    } else if (k == "sprite") {
      set_graphic(sprite, s);
    } else if (k == "item" || k == "loot") {
      set_graphic(item, s);
    } else if (k == "sort") {
      qm::SettingList parts(s, kKind);
      parts.Need(2);
      sort_name = parts.Text(0);
      order = parts.Integer(1);
    } else if (k == "sort_name") {
      sort_name = s.Value(kKind);
    } else if (k == "order") {
      order = s.Integer(kKind);
    } else if (k == "color") {
      color = GL::C_HexToColor(s.Value(kKind), 255);
    } else if (k == "alpha") {
      alpha = s.Number(kKind);
    } else if (k == "angle") {
      angle = s.Number(kKind);
    } else if (k == "scale") {
      if (s.Value(kKind) == "adapt") {
        // Stretches the tile to the placed object: one that is two tile lengths wide and one high
        // gets scale (2, 1).
        scale = {eng::ParseFloat(reader.Attribute("width")) / _TILE_LENGTH,
                 eng::ParseFloat(reader.Attribute("height")) / _TILE_LENGTH};
      } else {
        eng::Vec3 v = QM2::GIS_ParseVec(s.Value(kKind));
        scale = {v.x, v.y};
      }
    } else if (k == "spd") {
      spd = s.Number(kKind);
    } else if (k == "use_all_bright") {
      use_all_bright = true;
    } else if (k == "effect") {
      effect = s.Value(kKind);
      have_effect = true;
    } else if (k == "effect_starts_off") {
      effect_starts_off = true;
    } else if (k == "control_id") {
      control_id = s.Integer(kKind);
      // Checked here because the number later indexes _AT_control_array directly.
      if (*control_id < 0 || *control_id >= kAnimTileControls)
        throw std::out_of_range("'control_id' of 'AT' must be 0 to " + std::to_string(kAnimTileControls - 1) +
                                ". Culprit: " + s.Value(kKind));
    } else if (k == "name") {
      name = s.Value(kKind);
    } else if (k == "ql") {
      if (!_QL(s.Value(kKind))) return nullptr;
    } else {
      throw LevelDataError("Unrecognized property requested of AT (Animated Tile). Culprit: " + k);
    }
  }
  AnimatedTileLogic* tile = GetAnimatedTile(pos);
  // A later tile with the same control number replaces the earlier one.
  if (control_id) _AT_control_array[static_cast<size_t>(*control_id)] = tile ? tile->animator() : nullptr;
  if (!graphic_set) throw LevelDataError("AT (Animated Tile) needs to have a graphic or animation specified!");
  if (!tile) return nullptr;
  tile->Set(anim, sprite, item, sort_name, order, color, alpha, angle, scale.x, scale.y, use_all_bright, spd);
  if (have_effect) {
    tile->ApplyAdditionalEffects(effect);
    // effect_starts_off counts only together with an effect; on its own it changes nothing.
    if (effect_starts_off) tile->SetEnabled(false);
  }
  if (!name.empty()) _RegisterName(name, &tile->transform());
  return tile;
}
