/*
 * Gives a terrain piece its shape, reads its settings text and breaks it when an attack with a
 * matching effect lands. Awake caches the transform and colliders, a shape setter then picks one
 * collider, and SetExtraProperties comes last because it may need the position for the object code
 * and the shape for the erase area. That object code links a break to later loads:
 * DealDmgToTerrain hands it to the save model, and SetExtraProperties asks the save model with it
 * whether the piece should exist. Both paths erase tiles through _EraseTiles, while only a fresh
 * break plays _BreakFx.
 */
#include "level/terrain_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/tilemap.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"

namespace {

// An enumeration setting of a piece of terrain: a value name, or its number (as every level setting
// may give it); anything else names the kind, the key and the value.
template <class E, size_t N>
E TerrainEnum(const qm::Setting& s, const std::array<std::string_view, N>& names) {
  // Read outside the try, so an error about the value itself is not reworded as a bad name.
  const std::string& value = s.Value("terrain");
  try {
    return qm::ParseEnumName<E>(value, names);
  } catch (const std::invalid_argument&) {
    throw LevelDataError("'" + s.key + "' of 'terrain' names no value of its list (" + std::string(names[0]) +
                         ", ... or a number from 0 to " + std::to_string(N - 1) + "). Culprit: " + value);
  }
}

// What one profile name stands for: the terrain type to store, the hit material, the local z and
// whether javelins stick.
struct Profile {
  TerrainLogic::TERRAIN_TYPE type;
  Hurtbox_HURTBOX_MATERIAL hurt;
  float z;
  bool stickable;
};

// The stored type can differ from the profile asked for: SAND_ROCK is stored as SAND but takes
// hits as ROCK, and HARD_WOOD is stored as WOOD with z 14 instead of 5.
Profile ProfileOf(TerrainLogic::TERRAIN_TYPE p) {
  using T = TerrainLogic::TERRAIN_TYPE;
  using H = Hurtbox_HURTBOX_MATERIAL;
  switch (p) {
    case T::TILES: return {T::TILES, H::ROCK, 0, true};
    case T::WEAK_ROCK: return {T::TILES, H::WEAK_ROCK, 0, false};
    case T::GRASS: return {T::GRASS, H::DIRT, 1, true};
    case T::HARD_GRASS: return {T::HARD_GRASS, H::ROCK, 8, true};
    case T::DIRT: return {T::DIRT, H::DIRT, 2, true};
    case T::GRAVEL: return {T::GRAVEL, H::ROCK, 3, true};
    case T::SAND: return {T::SAND, H::DIRT, 4, true};
    case T::SAND_ROCK: return {T::SAND, H::ROCK, 4, true};
    case T::WET_ROCK: return {T::WET_ROCK, H::ROCK, 7, true};
    case T::WOOD: return {T::WOOD, H::WOOD, 5, true};
    case T::HARD_WOOD: return {T::WOOD, H::WOOD, 14, true};
    case T::METAL: return {T::METAL, H::LIFT_METAL_W, 6, false};
    case T::STICKY_WEB: return {T::STICKY_WEB, H::DIRT, 9, true};
    case T::HARD_CRYSTAL: return {T::HARD_CRYSTAL, H::CRYSTAL, 11, false};
    case T::RUG: return {T::RUG, H::WOOD, 12, true};
    case T::RUG_ROCK: return {T::RUG_ROCK, H::ROCK, 12, true};
    case T::CAVE: return {T::CAVE, H::ROCK, 13, true};
    case T::WEAK_GLASS: return {T::WEAK_GLASS, H::LIFT_CERAMIC_L, 11, false};
    case T::SILENT_GROUND: return {T::TILES, H::ROCK, 59, true};
  }
  // Each enumerator returns above; a number outside the list gets the same values as TILES.
  return {T::TILES, H::ROCK, 0, true};
}

constexpr double kMaxCells = 536870912.0;  // 2^29: far beyond any map; sums of cells still fit an int

// A cell count from world units, truncated toward zero and saturated at 2^29.
int Cells(float v) {
  // std::clamp would let NaN through, and converting NaN to int is undefined.
  if (!(v == v)) return 0;  // NaN
  return static_cast<int>(std::clamp(static_cast<double>(v), -kMaxCells, kMaxCells));
}

// A run of cells [first, first + count) as content gives it (tiles_to_erase=tmx(0/0),tmx(100000/100000),
// or 1e30), cut to +-2^29 cells: what lies off the map is left out later, and no sum overflows.
void CellRun(double first, double count, int& out_first, int& out_count) {
  out_first = out_count = 0;
  if (!(first == first) || !(count == count)) return;  // NaN
  const double lo = std::max(first, -kMaxCells), hi = std::min(first + count, kMaxCells);
  // first 5 and count 3 give lo 5 and hi 8, so 3 cells from 5. The widest run, from -2^29 to 2^29,
  // counts 2^30 cells and still fits an int.
  if (lo < hi) {
    out_first = static_cast<int>(lo);
    out_count = static_cast<int>(hi - lo);
  } else {
    // Nothing is left of the run: the count stays 0 and only the start is clamped. A first of
    // 600000000 with count 10 ends as 536870912 and 0.
    out_first = static_cast<int>(std::clamp(first, -kMaxCells, kMaxCells));
  }
}

}  // namespace

// Has to run before any setter: they check the collider pointers for null but use _transform
// unchecked.
void TerrainLogic::Awake() {
  _transform = &transform();
  _box_collider = GetComponent<eng::BoxCollider2D>();
  _polygon_collider = GetComponent<eng::PolygonCollider2D>();
  _edge_collider = GetComponent<eng::EdgeCollider2D>();
}

// Null until a shape has been set, and also when the piece lacks the matching component, so
// callers must check.
eng::Collider2D* TerrainLogic::activeCollider() const {
  switch (_collision_type) {
    case COLLISION_TYPE::BOX: return _box_collider;
    case COLLISION_TYPE::LINE: return _edge_collider;
    case COLLISION_TYPE::POLYGON: return _polygon_collider;
    default: return nullptr;
  }
}

// Sets the state of all three colliders, not just the wanted one, because a pooled piece may still
// have the collider of its previous shape switched on.
void TerrainLogic::SetProperties(COLLISION_TYPE type) {
  _collision_type = type;
  if (_box_collider) _box_collider->SetEnabled(type == COLLISION_TYPE::BOX);
  if (_edge_collider) _edge_collider->SetEnabled(type == COLLISION_TYPE::LINE);
  if (_polygon_collider)
    _polygon_collider->SetEnabled(type != COLLISION_TYPE::BOX && type != COLLISION_TYPE::LINE);
}

void TerrainLogic::SetRectangularCollider(float width, float height, int tmx_start_x, int tmx_start_y) {
  SetProperties(COLLISION_TYPE::BOX);
  // Undoes the y flip that a polygon or edge shape leaves on a reused piece.
  _transform->SetLocalScale({1, 1, 1});
  object()->SetLayer(GL::num_layer_GROUND);
  object()->SetTag(GL::tag_untagged);
  if (_box_collider) _box_collider->SetSize({width, height});
  _tmx_start_x = tmx_start_x;
  _tmx_start_y = tmx_start_y;
  // Whole cells only: a box 4.5 wide and 2 high has an erase area of 4 by 2 cells.
  _box_cells_w = Cells(width);
  _box_cells_h = Cells(height);
}

void TerrainLogic::SetPolygonCollider(const std::vector<eng::Vec2>& points) {
  SetProperties(COLLISION_TYPE::POLYGON);
  // The points have y growing downward; the -1 in the scale turns them over, so a point (2, 3)
  // lies at (2, -3) from the piece.
  _transform->SetLocalScale(POLY_VECTOR_SCALE);
  object()->SetLayer(GL::num_layer_GROUND);
  object()->SetTag(GL::tag_untagged);
  if (_polygon_collider) _polygon_collider->SetPoints(points);
}

void TerrainLogic::SetEdgeCollider(const std::vector<eng::Vec2>& points) {
  SetProperties(COLLISION_TYPE::LINE);
  _transform->SetLocalScale(POLY_VECTOR_SCALE);
  object()->SetLayer(GL::num_layer_ONEWAYPLATFORM);
  object()->SetTag(GL::tag_untagged);
  if (_edge_collider) _edge_collider->SetPoints(points);
}

void TerrainLogic::SetWorldMapTerrainProperties(const std::optional<std::string>& settings) {
  object()->SetLayer(GL::num_layer_AIZone);
  // Flags left from an earlier use as breakable ground would let DealDmgToTerrain break the zone.
  _vulnerable_to_bombs = _vulnerable_to_bosses = false;
  // A zone without "priority" or "maps" starts from none rather than from the pooled piece's last use.
  map_priority = 0;
  maps_to_load.clear();
  if (!settings) return;
  // Other keys are passed over here, whereas SetExtraProperties throws on them. A key given twice
  // keeps its last value.
  for (const qm::Setting& s : qm::SplitSettings(*settings)) {
    if (s.key == "priority")
      map_priority = s.Integer("map_terrain");
    else if (s.key == "maps")
      maps_to_load = s.Value("map_terrain");
  }
}

void TerrainLogic::SetExtraProperties(const std::optional<std::string>& settings,
                                      const std::optional<std::string>& object_code) {
  // Everything a settings text can leave behind is reset first, since the piece is pooled and the
  // text names only what it changes. Otherwise a reused piece could run another piece's script or
  // carry its object code.
  _vulnerable_to_bombs = _vulnerable_to_bosses = false;
  _object_code.clear();
  _shave_extra = 0;
  _destroyed_GIS.clear();
  _destroyed_FX = DESTROYED_FX::NONE;
  _layers_to_erase = "-1";
  _particle_color = "ffffff";
  _tiles_to_erase.clear();
  // Plain ground leaves before an object code is made and before the save model is asked, so it is
  // neither breakable nor recycled here.
  if (!settings || settings->empty()) {
    _SetTerrainCommonAttributes(true, TERRAIN_TYPE::TILES, TERRAIN_TYPE::TILES, Hurtbox_HURTBOX_MATERIAL::NONE, false);
    return;
  }
  if (object_code) {
    _object_code = *object_code;
  } else {  // built in place: one string per piece of terrain
    // The code is the level name, "destruct", x, "_" and y, taken from the world position. The
    // piece must already stand in its final place, and moving it in the level or renaming the
    // level gives a new code that no longer matches what was saved under the old one. The 9
    // reserved characters are "destruct" and "_".
    const eng::Vec3 p = _transform->position();
    const std::string x = eng::FormatFloat(p.x), y = eng::FormatFloat(p.y);
    _object_code.reserve(LevelBuildLogic::level_name.size() + 9 + x.size() + y.size());
    _object_code.append(LevelBuildLogic::level_name).append("destruct").append(x).append("_").append(y);
  }

  // The last of these keys decides: "profile=GRASS;footstep=WOOD" ends with presets false, so
  // GRASS is ignored and the hit material stays NONE, while the reverse order uses the GRASS
  // preset and ignores WOOD.
  bool presets = true, unstickable = false;
  TERRAIN_TYPE profile = TERRAIN_TYPE::TILES, footstep = TERRAIN_TYPE::TILES;
  Hurtbox_HURTBOX_MATERIAL hurt = Hurtbox_HURTBOX_MATERIAL::NONE;
  std::string ql, name;
  constexpr std::string_view kKind = "terrain";
  for (const qm::Setting& s : qm::SplitSettings(*settings)) {
    const std::string& k = s.key;
    if (k == "profile") {
      profile = TerrainEnum<TERRAIN_TYPE>(s, TERRAIN_TYPE_names);
      presets = true;
    } else if (k == "footstep") {
      footstep = TerrainEnum<TERRAIN_TYPE>(s, TERRAIN_TYPE_names);
      presets = false;
    } else if (k == "hurt") {
      hurt = TerrainEnum<Hurtbox_HURTBOX_MATERIAL>(s, Hurtbox_HURTBOX_MATERIAL_names);
      presets = false;
    } else if (k == "unstickable") {
      unstickable = true;
      presets = false;
    } else if (k == "destroyed_by_bomb" || k == "destroyed_by_bombs") {
      _vulnerable_to_bombs = true;
    } else if (k == "destroyed_by_boss" || k == "destroyed_by_bosses") {
      _vulnerable_to_bosses = true;
    } else if (k == "destroyed_FX") {
      _destroyed_FX = TerrainEnum<DESTROYED_FX>(s, DESTROYED_FX_names);
    } else if (k == "destroyed_GIS") {
      _destroyed_GIS = s.Value(kKind);
    } else if (k == "tiles_to_erase") {
      _tiles_to_erase = s.Value(kKind);
    } else if (k == "layers_to_erase") {
      _layers_to_erase = s.Value(kKind);
    } else if (k == "particle_color") {
      _particle_color = s.Value(kKind);
    } else if (k == "shave_extra") {
      _shave_extra = s.Integer(kKind);
    } else if (k == "ql") {
      ql = s.Value(kKind);
    } else if (k == "name") {
      name = s.Value(kKind);
    } else {
      throw LevelDataError("'terrain' object encountered an unknown parameter: " + k);
    }
  }
  _SetTerrainCommonAttributes(presets, profile, footstep, hurt, unstickable);

  // Without a save model every piece exists.
  bool exists = QM2::save_file ? QM2::save_file->OC_ShouldISpawn(_object_code, ql) : true;
  if (exists) {
    // Only a piece that stays is registered, so the name never leads to one recycled here.
    if (!name.empty()) level::RegisterDirectorName(name, _transform);
  } else {
    // The tiles go without sound or particles, as the break is not happening now. Erasing comes
    // before recycling because it reads the piece's own area fields.
    _EraseTiles();
    eng::engine().pools().Recycle(object());
  }
}

void TerrainLogic::_SetTerrainCommonAttributes(bool presets, TERRAIN_TYPE profile, TERRAIN_TYPE footstep,
                                               Hurtbox_HURTBOX_MATERIAL hurt, bool unstickable) {
  eng::Vec3 p = _transform->localPosition();
  // Either the preset supplies all four values or the separate settings do; they are not mixed.
  // Without presets z is 0, and x and y are kept in both cases.
  if (presets) {
    Profile pr = ProfileOf(profile);
    terrain_type = pr.type;
    _hurt_material = pr.hurt;
    _stickable = pr.stickable;
    p.z = pr.z;
  } else {
    terrain_type = footstep;
    _hurt_material = hurt;
    _stickable = !unstickable;
    p.z = 0;
  }
  _transform->SetLocalPosition(p);
}

void TerrainLogic::DealDmgToTerrain(const Hitbox_AttackStat& attack) {
  bool hit = (_vulnerable_to_bombs && attack.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) ||
             (_vulnerable_to_bosses && attack.HasAttackEffect(Hitbox_ATK_EFFECT::BOSS_MOVE));
  // A piece hit again after it has been recycled stops here, so its script and effects run once
  // per break.
  if (!hit || eng::engine().pools().IsRecycled(object())) return;
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _destroyed_GIS, _transform->position());
  // "-1" means neither erasing nor effects, "fx_only" means effects over tiles that stay, and any
  // other text means both. The piece is recycled in all three cases.
  if (_layers_to_erase != "-1") {
    if (_layers_to_erase != "fx_only") _EraseTiles();
    _BreakFx();
  }
  eng::engine().pools().Recycle(object());
}

bool TerrainLogic::_EraseArea(int& x, int& y, int& w, int& h, eng::Vec2* fx_origin) const {
  // Corners named in the settings take precedence over the area of a box.
  if (!_tiles_to_erase.empty()) {
    size_t comma = _tiles_to_erase.find(',');
    eng::Vec3 a = QM2::GIS_ParseVec(_tiles_to_erase.substr(0, comma));
    eng::Vec3 b = QM2::GIS_ParseVec(comma == std::string::npos ? std::string() : _tiles_to_erase.substr(comma + 1));
    // Equal corners pass and give a single cell, since both corners belong to the area.
    if (a.x > b.x || a.y < b.y)
      throw LevelDataError(
          "'erase_tiles' expects TMX coordinates to be aligned starting with 'upper-left' followed by 'bottom-right'");
    // Counted in doubles: content may give any number.
    const double cw = std::trunc(double{b.x} - a.x) + 1, ch = std::trunc(double{a.y} - b.y) + 1;
    // y grows upward, so the run starts at the bottom row: corners (10, 20) and (12, 18) give cw =
    // 3 and ch = 3, hence first_x = 10 and first_y = 20 + 1 - 3 = 18.
    const double first_x = std::trunc(double{a.x}), first_y = std::trunc(a.y + 1 - ch);
    CellRun(first_x, cw, x, w);
    CellRun(first_y, ch, y, h);
    // The effect's first cell is (x1, y2), moved by what the cut took off.
    if (fx_origin)
      *fx_origin = {static_cast<float>(a.x + (x - first_x)), static_cast<float>(b.y + (y - first_y))};
    return true;
  }
  // Only a box has an area of its own; polygon and polyline pieces erase only what they name.
  if (_collision_type != COLLISION_TYPE::BOX) return false;
  x = _tmx_start_x;
  y = _tmx_start_y;
  w = _box_cells_w;
  h = _box_cells_h;
  // Half the size leads from the box's centre to its lower-left corner, and 0.5 more to the middle
  // of that cell: a 4 by 2 box at (10, 5) gives (8.5, 4.5).
  if (fx_origin) {
    eng::Vec3 pos = _transform->position();
    eng::Vec2 size = _box_collider ? _box_collider->size() : eng::Vec2{};
    *fx_origin = {pos.x - size.x / 2 + 0.5f, pos.y - size.y / 2 + 0.5f};
  }
  return true;
}

void TerrainLogic::_EraseTiles() {
  LevelBuildLogic* b = QM2::level_builder;
  if (!b) return;
  int x = 0, y = 0, w = 0, h = 0;
  if (!_EraseArea(x, y, w, h)) return;
  b->EraseTiles(_layers_to_erase, x, y, w, h, _shave_extra);
  // Runs after the erase so that the map is built from the tiles that remain.
  if (b->tile_map) b->tile_map->Build();
}

void TerrainLogic::_BreakFx() {
  // Sound and camera come before the area is looked up, so a polygon or edge that names no tiles
  // still gets them, only without particles.
  eng::Vec3 pos = _transform->position();
  level::PlayCommonSfx(171, pos, 1.f, 0.3f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  level::CameraRotate(0.4f, 1.f, 2.f, false);
  level::CameraShake(0.5f, 0.0625f, 2, 0, false);

  // The puffs and debris cover the erase area's cells that lie on the tile map.
  int x = 0, y = 0, w = 0, h = 0;
  eng::Vec2 origin;
  if (!_EraseArea(x, y, w, h, &origin)) return;
  LevelBuildLogic* b = QM2::level_builder;
  const int64_t map_w = b ? b->TileMapWidth() : eng::TileMap::kMaxWidth;
  const int64_t map_h = b ? b->TileMapHeight() : eng::TileMap::kHeight;
  // Keeps only cells on the map: x = -3, w = 10 and a map 100 wide give i from 3 to 9, which are
  // columns 0 to 6. Without this cut a huge area from the settings would loop over up to 2^30
  // cells each way.
  const int64_t i0 = std::max<int64_t>(0, -int64_t{x}), i1 = std::min<int64_t>(w, map_w - x);
  const int64_t j0 = std::max<int64_t>(0, -int64_t{y}), j1 = std::min<int64_t>(h, map_h - y);
  int n = 0;
  for (int64_t i = i0; i < i1; ++i) {
    for (int64_t j = j0; j < j1; ++j) {
      eng::Vec3 cell{origin.x + static_cast<float>(i), origin.y + static_cast<float>(j), 0};
      level::GenerateCustomParticles(level::Particle::Q1_CLOUD, cell, -2, {1, 1}, level::ParticleDir::LEFT_N_RIGHT, {});
      eng::Random& r = eng::engine().random();
      // Besides its cloud each cell gets one kind of debris in turn. The count runs on across
      // columns: in an area 2 cells high the first column gets big and small rubble, the second
      // colour bits and big rubble.
      switch (n++ % 3) {
        case 0: {
          // Draws between 0 and 1 give a sideways part from -6 to 6 and an upward part from 6 to
          // 12.
          float r1 = r.Value(), r2 = r.Value();
          level::GenerateCustomParticles(level::Particle::Q1_DEBRIS_RUBBLE_BIG, cell, 1, {12 * r1 - 6, 6 * r2 + 6},
                                         level::ParticleDir::NONE, _particle_color);
          break;
        }
        case 1:
          level::GenerateCustomParticles(level::Particle::Q1_DEBRIS_RUBBLE_SMALL, cell, 1, GL::M_GetRandomVec2(20, false),
                                         level::ParticleDir::NONE, _particle_color);
          break;
        default:
          level::GenerateCustomParticles(level::Particle::COLOR_BITS, cell, 1, {0, 0}, level::ParticleDir::UP,
                                         _particle_color);
          break;
      }
    }
  }
}
