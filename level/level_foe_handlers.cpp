// Foes and bosses placed in a room ("enemy"), the phalanx boss's data points ("P_PLAT", "P_TRAV"), the
// spawn rules on object codes, and the kinds of the foe, character and other placed-object handlers.
#include <string>

#include "core/enum_parse.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "level/level_build_logic.h"
#include "script/director_logic.h"

// Fills the placed-object table with the kinds whose handlers live here and among the other placed
// objects, and builds foes and the phalanx boss's data points. _AddOwnKinds calls it once while
// the table is made; after that _BuildKind finds a handler by the object's name and runs it on the
// reader's current element. A foe goes from settings to spawn rule, template, pool and set-up, and
// may end with a registered name. The data points look up the boss through the director's name
// map, so the boss has to be in that map before its points are read.
void LevelBuildLogic::_AddPlacedObjectKinds(PlacedKindTable& t) {
  using B = LevelBuildLogic;
  using R = eng::XmlReader;
  t.Add("enemy", [](B& b, R& r) { b._HandleEnemy(r); });
  t.Add("P_PLAT", [](B& b, R& r) { b._HandlePhalanxDataPoint(r, true); });
  t.Add("P_TRAV", [](B& b, R& r) { b._HandlePhalanxDataPoint(r, false); });
  t.Add("npc", [](B& b, R& r) { b._HandleNPC(r); });
  t.Add("AONC", [](B& b, R& r) { b._HandleAONC(r); });
  t.Add("L", [](B& b, R& r) { b._HandleLiftableObject(r); });
  t.Add("loot", [](B& b, R& r) { b._HandleLoot(r); });
  t.Add("pipe", [](B& b, R& r) { b._HandlePipe(r); });
  t.Add("ladder", [](B& b, R& r) { b._HandleLadder(r); });
  t.Add("water", [](B& b, R& r) { b._HandleWater(r); });
  t.Add("save_point", [](B& b, R& r) { b._HandleSavePoint(r); });
  t.Add("block_field", [](B& b, R& r) { b._HandleBlockField(r); });
  t.Add("particle_emitter", [](B& b, R& r) { b._HandleParticleEmitter(r); });
  t.Add("AIZ", [](B& b, R& r) { b.__CreateRectangleAIZone(r); });
  t.Add("song_field", [](B& b, R& r) { b._CreateSongField(r); });
}

// The shared way to get a pooled object. The rotation is zeroed after Spawn so that an object used
// before does not keep its last angle; a caller that wants an angle sets it afterwards, as
// _TakeLiftable does.
eng::Object* LevelBuildLogic::_TakeFromPool(const std::string& template_name, eng::Vec3 position) {
  eng::Object* o = eng::engine().pools().Spawn(template_name, position);
  o->transform().SetEulerAngles({0, 0, 0});
  return o;
}

// Reads all settings before deciding anything, so an unrecognized key fails the build even for a
// foe that would not spawn. Keys may come in any order, and a repeated key keeps its last value.
void LevelBuildLogic::_HandleEnemy(eng::XmlReader& reader) {
  constexpr std::string_view kind = "enemy";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  EnemySettings s;
  s.code = _CreateGenericObjectCode("enemy", position);
  std::optional<std::string> ql;
  bool has_type = false;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "type") {
      s.type = e.Value(kind);
      has_type = true;
    } else if (k == "instruction") {
      s.instruction = e.Value(kind);
    } else if (k == "initial_behavior") {
      s.initial_behavior = e.Value(kind);
      s.has_initial_behavior = true;
    } else if (k == "defeated_GIS") {
      s.defeated_GIS = e.Value(kind);
      s.has_defeated_GIS = true;
    } else if (k == "alerted_GIS") {
      s.alerted_GIS = e.Value(kind);
    } else if (k == "face_right") {
      s.face_right = true;
    } else if (k == "dir") {
      s.dir = qm::ParseEnumName<DIRECTION>(e.Value(kind), DIRECTION_names);
    } else if (k == "scale") {
      s.scale = e.Number(kind);
    } else if (k == "sort") {
      s.sort = e.Value(kind);
    } else if (k == "use_all_bright" || k == "all_bright") {
      s.all_bright = true;
    } else if (k == "name") {
      s.name = e.Value(kind);
    } else if (k == "ql") {
      ql = e.Value(kind);
    } else if (k == "ai") {
      if (e.Value(kind).size() != 1)
        throw eng::FormatError("'ai' of 'enemy' must be a single character. Culprit: " + e.Value(kind));
    } else {
      throw LevelDataError("Unrecognized argument while parsing 'enemy' TMX object = '" + k + "'");
    }
  }
  // The spawn rule runs before the type is checked: a foe that is not to appear returns here
  // without loading a template or taking an object from a pool.
  if (!_ShouldSpawn(SPAWN_RULE::CODE_AND_PERSISTENT, s.code, ql.value_or(""))) return;
  auto tpl = TEMPLATE_NAME_MAP.find(s.type);
  // The has_type flag makes a missing 'type' fail on its own account, whatever type the settings
  // start with.
  if (!has_type || tpl == TEMPLATE_NAME_MAP.end())
    throw LevelDataError("The given key '" + s.type +
                         "' was not present in the dictionary (the 'type' of an 'enemy')");
  // Has to come before the next line, which dereferences the result of find without testing it and
  // so relies on the template being in templates_in_memory.
  _LoadTemplate(tpl->second, _GetInitialPoolAmount(tpl->second));
  eng::Object* foe = _TakeFromPool(templates_in_memory.find(tpl->second)->second, position);
  if (s.type == "q1_target") throw LevelDataError("Targets are only spawned via GIS");
  if (s.type == "q1_krill" || s.type == "q1_shield_drone")
    throw LevelDataError("Krill are not summoned through TMX but by GIS (and triggers)");
  // A type without an entry in enemy_kinds is no error: the foe stays as the pool delivered it.
  if (const EnemyKinds::SetUp* set_up = enemy_kinds.Find(s.type)) (*set_up)(*foe, s);
  if (!s.name.empty()) _RegisterName(s.name, &foe->transform());
}

void LevelBuildLogic::_HandlePhalanxDataPoint(eng::XmlReader& reader, bool is_platform) {
  const std::string kind = is_platform ? "P_PLAT" : "P_TRAV";
  // A point object has no size: it stands at its corner.
  const float x = eng::ParseFloat(reader.Attribute("x")), y = eng::ParseFloat(reader.Attribute("y"));
  // Absent width and height count as 0, so the half-size terms below vanish and the position is
  // the point itself.
  const float w = eng::ParseFloat(reader.GetAttribute("width").value_or("0"));
  const float h = eng::ParseFloat(reader.GetAttribute("height").value_or("0"));
  // The centre of the rectangle in world units, with y turned round because file rows grow
  // downwards. With x and width of 3 and 2 tile lengths the result is MAP_ORIGIN_X + 3 + 1; with y
  // and height of 2 and 1 tile lengths it is MAP_ORIGIN_Y - 2 - 0.5.
  const eng::Vec3 position{x / _TILE_LENGTH + w / (2.f * _TILE_LENGTH) + MAP_ORIGIN_X,
                           MAP_ORIGIN_Y - y / _TILE_LENGTH - h / (2.f * _TILE_LENGTH), 0.f};
  eng::Transform* boss = nullptr;
  if (QM2::director) {
    auto it = QM2::director->name_transform_map.find("phalanx");
    if (it != QM2::director->name_transform_map.end()) boss = it->second;
  }
  IPhalanxData* data = boss ? boss->object()->GetComponent<IPhalanxData>() : nullptr;
  // One failure covers three cases: no director, no 'phalanx' in its map, and a 'phalanx' without
  // the data component.
  if (!data)
    throw LevelDataError("The given key 'phalanx' was not present in the dictionary: a '" + kind +
                         "' point needs the phalanx boss, named 'phalanx', earlier in the file");
  if (is_platform)
    data->FeedPlatformData(position);
  else
    data->FeedTravelData(position, eng::ParseInt(reader.Attribute("type")));
}
