#pragma once
// A pooled terrain piece: a box, polygon or one-way edge of a room's solid ground with its ground
// material, its hit material and an optional breakable part (bombs, boss moves) that erases the
// tiles drawn over it and stays broken through the save model's object codes. The same pieces serve
// as world-map zones naming the battle rooms of their area.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "core/attack_records.h"
#include "core/projectile_services.h"
#include "physics_combat/hitbox.h"

namespace eng {
class BoxCollider2D;
class PolygonCollider2D;
class EdgeCollider2D;
class Collider2D;
}  // namespace eng

class TerrainLogic : public eng::Component, public IHittableTerrain, public IJavelinTerrain {
 public:
  enum class COLLISION_TYPE : int { NONE = 0, BOX = 1, CIRCLE = 2, POLYGON = 3, LINE = 4 };
  enum class TERRAIN_TYPE : int {
    TILES, WEAK_ROCK, GRASS, HARD_GRASS, DIRT, GRAVEL, SAND, SAND_ROCK, WET_ROCK, WOOD, HARD_WOOD, METAL,
    STICKY_WEB, HARD_CRYSTAL, RUG, RUG_ROCK, CAVE, WEAK_GLASS, SILENT_GROUND,
  };
  static constexpr std::array<std::string_view, 19> TERRAIN_TYPE_names{
      "TILES", "WEAK_ROCK", "GRASS",     "HARD_GRASS",   "DIRT", "GRAVEL",   "SAND", "SAND_ROCK",  "WET_ROCK",
      "WOOD",  "HARD_WOOD", "METAL",     "STICKY_WEB",   "HARD_CRYSTAL", "RUG",  "RUG_ROCK", "CAVE", "WEAK_GLASS",
      "SILENT_GROUND"};
  enum class DESTROYED_FX : int { COMMON_EXPLOSION = 0, NONE = 1, NATURAL_QUAKE = 2 };
  static constexpr std::array<std::string_view, 3> DESTROYED_FX_names{"COMMON_EXPLOSION", "NONE", "NATURAL_QUAKE"};

  static constexpr eng::Vec3 POLY_VECTOR_SCALE{1, -1, 1};

  // ---- fields, in declaration order ----
  COLLISION_TYPE _collision_type = COLLISION_TYPE::NONE;
  eng::BoxCollider2D* _box_collider = nullptr;
  eng::PolygonCollider2D* _polygon_collider = nullptr;
  eng::EdgeCollider2D* _edge_collider = nullptr;
  eng::Transform* _transform = nullptr;
  TERRAIN_TYPE terrain_type = TERRAIN_TYPE::TILES;
  Hurtbox_HURTBOX_MATERIAL _hurt_material = Hurtbox_HURTBOX_MATERIAL::ROCK;
  bool _stickable = true;
  bool _vulnerable_to_bombs = false;
  bool _vulnerable_to_bosses = false;
  std::string _layers_to_erase = "-1";
  int _tmx_start_x = 0;
  int _tmx_start_y = 0;
  int _shave_extra = 0;
  std::string _object_code;
  std::string _destroyed_GIS;
  DESTROYED_FX _destroyed_FX = DESTROYED_FX::NONE;
  std::string _particle_color = "ffffff";
  std::string _tiles_to_erase;
  int map_priority = 0;
  std::string maps_to_load;
  // Size of a box piece in whole cells (its erase area).
  int _box_cells_w = 0;
  int _box_cells_h = 0;

  void Awake() override;

  // Box shape (world units) on the ground layer; its first cell is (tmx_start_x, tmx_start_y).
  void SetRectangularCollider(float width, float height, int tmx_start_x, int tmx_start_y);
  // Polygon on the ground layer / polyline on the one-way platform layer (file coordinates / 16).
  void SetPolygonCollider(const std::vector<eng::Vec2>& points);
  void SetEdgeCollider(const std::vector<eng::Vec2>& points);
  // Attributes of level terrain. A missing or empty text is plain TILES ground. `object_code`
  // replaces the code made from the piece's position (polygon and polyline pieces bring their own).
  // Recycles the piece (after erasing its tiles again) when it was broken before.
  void SetExtraProperties(const std::optional<std::string>& settings,
                          const std::optional<std::string>& object_code = std::nullopt);
  void SetWorldMapTerrainProperties(const std::optional<std::string>& settings);
  void SetProperties(COLLISION_TYPE type);
  // A hit by an attack: breaks the piece when it is vulnerable to the attack's effect.
  // (IHittableTerrain, the hitbox's ground contact)
  void DealDmgToTerrain(const Hitbox_AttackStat& attack) override;
  Hurtbox_HURTBOX_MATERIAL TerrainHurtMaterial() const override { return _hurt_material; }
  // ---- IJavelinTerrain ----
  bool JavelinStickable() const override { return _stickable; }
  bool IsWeakRock() const override { return terrain_type == TERRAIN_TYPE::WEAK_ROCK; }

  bool breakable() const { return _vulnerable_to_bombs || _vulnerable_to_bosses; }
  // The enabled collider (box, polygon or edge).
  eng::Collider2D* activeCollider() const;

 private:
  void _SetTerrainCommonAttributes(bool presets, TERRAIN_TYPE profile, TERRAIN_TYPE footstep,
                                   Hurtbox_HURTBOX_MATERIAL hurt, bool unstickable);
  void _EraseTiles();
  void _BreakFx();
  // The erase area: first cell (x = column, y = 127 - row), width and height in cells, as content
  // gives it (not clamped to the map); false when there is none. `fx_origin`: the centre of its
  // first cell for the break effect.
  bool _EraseArea(int& x, int& y, int& w, int& h, eng::Vec2* fx_origin = nullptr) const;
};
