// Solid and one-way collisions, terrain pieces and world-map terrain zones.
#include <algorithm>
#include <cmath>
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

// Names a collision object for messages: its group, its id (the map editor numbers every object)
// and its place: "'solid_collisions' object 12 (x 40, y 96)".
std::string DescribeObject(const eng::XmlReader& reader, bool is_world_map_terrain) {
  std::string s = is_world_map_terrain ? "'map_terrain' object" : "'solid_collisions' object";
  if (std::optional<std::string> id = reader.GetAttribute("id")) s += " " + *id;
  if (std::optional<std::string> name = reader.GetAttribute("name"); name && !name->empty())
    s += " '" + *name + "'";
  return s + " (x " + reader.Attribute("x") + ", y " + reader.Attribute("y") + ")";
}

// A pixel attribute of a collision box. Bad text, and numbers whose tile cells do not fit the
// game's integers (such as 1e30), are refused with the attribute and the object named.
float BoxNumber(const eng::XmlReader& reader, std::string_view attribute, bool is_world_map_terrain) {
  std::optional<std::string> text = reader.GetAttribute(attribute);
  auto where = [&] {
    return "; attribute '" + std::string(attribute) + "' of " + DescribeObject(reader, is_world_map_terrain);
  };
  if (!text)
    throw LevelDataError(DescribeObject(reader, is_world_map_terrain) + " needs the attribute '" +
                         std::string(attribute) + "' (a box needs a position and a size)");
  float v = 0;
  try {
    v = eng::ParseFloat(*text);
  } catch (const eng::FormatError& e) {
    throw LevelDataError(e.what() + where());
  }
  constexpr float kLimit = 16.f * 536870912.f;  // 2^29 tiles: sums and differences of cells still fit
  if (!(std::fabs(v) < kLimit))
    throw LevelDataError("Value was either too large or too small for a tile cell: \"" + *text + "\"" +
                         where());
  return v;
}

}  // namespace

void LevelBuildLogic::_CreateLevelCollisions(eng::XmlReader& reader) {
  int index = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    _CreateTerrainObject(reader, false, index++);
  }
}

void LevelBuildLogic::_CreateMapTerrain(eng::XmlReader& reader) {
  int index = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    _CreateTerrainObject(reader, true, index++);
  }
}

void LevelBuildLogic::_CreateTerrainObject(eng::XmlReader& reader, bool is_world_map_terrain,
                                           int index_in_group) {
  // The map editor writes a box of no size as one self-closed element without `width` and
  // `height`: it is one object (with no shape child to read), and a box needs a size.
  if (reader.GetAttribute("width") || reader.IsEmptyElement())
    _CreateRectangleCollider(reader, is_world_map_terrain);
  else
    _Create2DPolygonCollider(reader, is_world_map_terrain, index_in_group);
}

void LevelBuildLogic::_CreateRectangleCollider(eng::XmlReader& reader, bool is_world_map_terrain) {
  float x = BoxNumber(reader, "x", is_world_map_terrain);
  float y = BoxNumber(reader, "y", is_world_map_terrain);
  float width = BoxNumber(reader, "width", is_world_map_terrain);
  float height = BoxNumber(reader, "height", is_world_map_terrain);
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

std::vector<eng::Vec2> LevelBuildLogic::_PolygonPoints(const std::string& points_text, float x, float y,
                                                       size_t min_points, std::string_view shape) {
  std::vector<std::string> numbers = SplitPoints(points_text);
  if (numbers.size() == 1 && numbers[0].empty()) numbers.clear();
  if (numbers.size() % 2 != 0)
    throw LevelDataError("A polygon's 'points' hold an odd number of values. Culprit: " + points_text);
  if (numbers.size() / 2 < min_points)
    throw LevelDataError("A " + std::string(shape) + " needs at least " + std::to_string(min_points) +
                         " points; its 'points' hold " + std::to_string(numbers.size() / 2) +
                         ". Culprit: " + points_text);
  // Each point, with the object's position added, is a place in tile cells that the game's integers
  // hold (as for a collision box).
  constexpr float kLimit = 16.f * 536870912.f;
  auto coordinate = [&](float origin, const std::string& number) {
    const float v = origin + eng::ParseFloat(number);
    if (!(std::fabs(v) < kLimit))
      throw LevelDataError("Value was either too large or too small for a tile cell: \"" + number +
                           "\" in the 'points' of a " + std::string(shape) + ". Culprit: " + points_text);
    return v / _TILE_LENGTH;
  };
  std::vector<eng::Vec2> points;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    points.push_back({coordinate(x, numbers[i]), coordinate(y, numbers[i + 1])});
  return points;
}

void LevelBuildLogic::_Create2DPolygonCollider(eng::XmlReader& reader, bool is_world_map_terrain,
                                               int index_in_group) {
  float x = BoxNumber(reader, "x", is_world_map_terrain);
  float y = BoxNumber(reader, "y", is_world_map_terrain);
  std::optional<std::string> type = reader.GetAttribute("type");
  const std::string object = DescribeObject(reader, is_world_map_terrain);
  reader.Read();
  reader.Read();
  std::string shape(reader.Name());
  if (shape == "point")
    throw LevelDataError(object + " is a point; collision objects are boxes, polygons and polylines");
  // A polygon encloses an area (3 points or more); a polyline is a platform edge (2 or more). A
  // first child of another name (the object's properties) gives the edge no points, as always.
  const size_t min_points = shape == "polygon" ? 3 : shape == "polyline" ? 2 : 0;
  std::vector<eng::Vec2> points;
  try {
    points = _PolygonPoints(reader.GetAttribute("points").value_or(std::string()), x, y, min_points,
                            shape == "polygon" ? "polygon" : "polyline");
  } catch (const LevelDataError& e) {
    throw LevelDataError(std::string(e.what()) + "; " + object);
  } catch (const eng::FormatError& e) {
    throw LevelDataError(std::string(e.what()) + "; 'points' of " + object);
  }

  TerrainLogic* t = eng::engine().pools().Spawn<TerrainLogic>(terrain_template,
                                                              {MAP_ORIGIN_X, MAP_ORIGIN_Y, 0}, _colliders);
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
  // A room without one-way platforms has nothing to turn off: no scan for liftables.
  auto is_set = [](eng::Collider2D* c) { return c != nullptr; };
  if (std::none_of(one_way_colliders.begin(), one_way_colliders.end(), is_set)) return;
  // Every liftable comes from the liftable pool: its live instances are the room's liftables, found
  // without a search of the whole scene.
  for (eng::Object* o : eng::engine().pools().Live(liftable_template))
    if (o && o->activeInHierarchy())
      if (auto* b = o->GetComponent<BoxLogic>()) _ResolveNewOWPCollider(level::LiftableCollider(b));
}

void LevelBuildLogic::_AddJavelinPlatforms() {
  for (int i = 0; i < 2; ++i) {
    eng::Object* javelin = level::NextJavelinPlatform();
    if (!javelin) continue;
    level::DisableJavelinOWP(javelin, false);
    if (auto* edge = javelin->GetComponent<eng::EdgeCollider2D>()) one_way_colliders.push_back(edge);
  }
}
