// Solid and one-way collisions, terrain pieces and world-map terrain zones.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "level/terrain_logic.h"
#include "physics_combat/box_logic.h"

namespace {

// Splits a point list on blanks and commas.
std::vector<std::string> SplitPoints(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == ',') {
      out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

void LevelBuildLogic::_CreateLevelCollisions(eng::XmlReader& reader) {
  int index = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    if (reader.GetAttribute("width"))
      _CreateRectangleCollider(reader, false);
    else
      _Create2DPolygonCollider(reader, false, index);
    ++index;
  }
}

void LevelBuildLogic::_CreateMapTerrain(eng::XmlReader& reader) {
  int index = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    if (reader.GetAttribute("width"))
      _CreateRectangleCollider(reader, true);
    else
      _Create2DPolygonCollider(reader, true, index);
    ++index;
  }
}

void LevelBuildLogic::_CreateRectangleCollider(eng::XmlReader& reader, bool is_world_map_terrain) {
  float x = eng::ParseFloat(reader.Attribute("x"));
  float y = eng::ParseFloat(reader.Attribute("y"));
  float width = eng::ParseFloat(reader.Attribute("width"));
  float height = eng::ParseFloat(reader.Attribute("height"));
  float w = width / _TILE_LENGTH, h = height / _TILE_LENGTH;
  eng::Vec3 pos{x / _TILE_LENGTH + w / 2 + MAP_ORIGIN_X, MAP_ORIGIN_Y - h / 2 - y / _TILE_LENGTH, 0};
  TerrainLogic* t = eng::engine().pools().Spawn<TerrainLogic>(terrain_template, pos, _colliders);
  if (!t) throw LevelDataError("The terrain template '" + terrain_template + "' has no TerrainLogic");
  t->SetRectangularCollider(w, h, static_cast<int>(x / _TILE_LENGTH),
                            static_cast<int>(128.f - (y + height) / _TILE_LENGTH));
  if (is_world_map_terrain)
    t->SetWorldMapTerrainProperties(reader.GetAttribute("type"));
  else
    t->SetExtraProperties(reader.GetAttribute("type"));
}

void LevelBuildLogic::_Create2DPolygonCollider(eng::XmlReader& reader, bool is_world_map_terrain, int index_in_group) {
  float x = eng::ParseFloat(reader.Attribute("x"));
  float y = eng::ParseFloat(reader.Attribute("y"));
  std::optional<std::string> type = reader.GetAttribute("type");
  reader.Read();
  reader.Read();
  std::string shape(reader.Name());
  std::vector<std::string> numbers = SplitPoints(reader.GetAttribute("points").value_or(std::string()));
  if (numbers.size() == 1 && numbers[0].empty()) numbers.clear();
  if (numbers.size() % 2 != 0)
    throw LevelDataError("A polygon's 'points' hold an odd number of values. Culprit: " +
                         reader.Attribute("points"));
  std::vector<eng::Vec2> points;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    points.push_back({(x + eng::ParseFloat(numbers[i])) / _TILE_LENGTH, (y + eng::ParseFloat(numbers[i + 1])) / _TILE_LENGTH});

  TerrainLogic* t =
      eng::engine().pools().Spawn<TerrainLogic>(terrain_template, {MAP_ORIGIN_X, MAP_ORIGIN_Y, 0}, _colliders);
  if (!t) throw LevelDataError("The terrain template '" + terrain_template + "' has no TerrainLogic");
  if (shape == "polygon") {
    t->SetPolygonCollider(points);
  } else {
    t->SetEdgeCollider(points);
    if (t->_edge_collider) one_way_colliders.push_back(t->_edge_collider);
  }
  if (is_world_map_terrain) {
    t->SetWorldMapTerrainProperties(type);
    return;
  }
  // Every polygon piece stands at the map origin: its code is made from its first point and its
  // place in the group, so that each breakable piece is remembered on its own.
  eng::Vec2 first = points.empty() ? eng::Vec2{x / _TILE_LENGTH, y / _TILE_LENGTH} : points.front();
  std::string code = level_name + "destruct" + eng::FormatFloat(MAP_ORIGIN_X + first.x) + "_" +
                     eng::FormatFloat(MAP_ORIGIN_Y - first.y) + "_" + std::to_string(index_in_group);
  t->SetExtraProperties(type, code);
}

void LevelBuildLogic::_ResolveNewOWPCollider(eng::Collider2D* c) {
  if (!c) return;
  for (eng::Collider2D* owp : one_way_colliders)
    if (owp) eng::Physics2D::IgnoreCollision(c, owp, true);
}

void LevelBuildLogic::_TurnOffCollisionsBetweenLiftablesAndOwps() {
  for (BoxLogic* b : eng::engine().FindObjectsOfType<BoxLogic>()) _ResolveNewOWPCollider(level::LiftableCollider(b));
}

void LevelBuildLogic::_AddJavelinPlatforms() {
  for (int i = 0; i < 2; ++i) {
    eng::Object* javelin = level::NextJavelinPlatform();
    if (!javelin) continue;
    level::DisableJavelinOWP(javelin, false);
    if (auto* edge = javelin->GetComponent<eng::EdgeCollider2D>()) one_way_colliders.push_back(edge);
  }
}
