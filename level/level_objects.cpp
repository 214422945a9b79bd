// Placed objects: the object groups and the dispatch of object kinds to their handlers.
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/xml_escape.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "script/director_logic.h"

// Builds placed objects: a table maps each object name to a handler, and the group readers walk
// the file's object groups and send each object through it. The table is made on first use and
// shared by all builders, so handlers receive the builder and reader as arguments. _BuildKind does
// the lookup, and each group reader decides what a missing kind means. All of them advance one
// shared reader, so where a handler or condition check leaves it is where the group continues. A
// lazy object is turned into a small document of its own and sent through the same path.
PlacedKindTable& LevelBuildLogic::ObjectKinds() {
  static PlacedKindTable table = [] {
    PlacedKindTable t;
    _AddOwnKinds(t);
    return t;
  }();
  return table;
}

// Kinds that differ only in flags share a handler, such as the three lights. Plain "memory" is not
// in the table: the meta layer handles it directly, and in an ordinary group it counts as unknown.
void LevelBuildLogic::_AddOwnKinds(PlacedKindTable& t) {
  t.Add("bulb", [](LevelBuildLogic& b, eng::XmlReader& r) { b._CreateLightObject(r, true, false); });
  t.Add("bulb2", [](LevelBuildLogic& b, eng::XmlReader& r) { b._CreateLightObject(r, false, true); });
  t.Add("spotlight", [](LevelBuildLogic& b, eng::XmlReader& r) { b._CreateLightObject(r, false, false); });
  t.Add("lighting", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleLighting(r); });
  t.Add("AT", [](LevelBuildLogic& b, eng::XmlReader& r) { b.__CreateAnimatedTile(r, false); });
  // Lets numbered or labelled names in, so "AT_1" builds the same way as "AT".
  t.AddPrefix("AT_", [](LevelBuildLogic& b, eng::XmlReader& r) { b.__CreateAnimatedTile(r, false); });
  t.Add("door", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleDoor(r); });
  t.Add("end_door", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleEndDoor(r); });
  t.Add("puzzle", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandlePuzzleObject(r); });
  t.Add("puzzle_rerouter", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandlePuzzleRerouter(r); });
  t.Add("puzzle_initial_state",
        [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandlePuzzleInitialState(r); });
  t.Add("trigger", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleTrigger(r); });
  t.Add("spike", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleSpike(r); });
  t.Add("tutorial_trigger", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleTutorialTrigger(r); });
  t.Add("LZ", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleLazyObject(r); });
  t.Add("memory_add", [](LevelBuildLogic& b, eng::XmlReader& r) { b._HandleMemory(r, true); });
  _AddPlacedObjectKinds(t);
}

// Returns false without moving the reader when the kind is unknown. Ordinary groups then warn and
// stop, while the map group throws.
bool LevelBuildLogic::_BuildKind(eng::XmlReader& reader, std::string_view kind) {
  if (const PlacedKindTable::Handler* handler = ObjectKinds().Find(kind)) {
    (*handler)(*this, reader);
    return true;
  }
  return false;
}

// Reads to the group's end tag, or to the end of the input for the one-object document of a lazy
// object. An object without a name is passed over and not counted, so a group holding only such
// objects fails as empty.
void LevelBuildLogic::_CreateLevelObjects(eng::XmlReader& reader, std::string_view /*group_name*/) {
  int count = 0;
  while (true) {
    if (!reader.Read()) return;
    if (reader.Name() == _PROPERTIES) {
      // On a failed condition the reader already stands on the group's end tag, so returning here
      // skips the whole group without the empty-group error.
      if (!_ReadGroupQL(reader, "Encountered unrecognized top-level 'object_ground' property. Culprit: "))
        return;
      continue;
    }
    if (reader.Name() == _OBJECTGROUP) {
      if (count > 0) return;
      throw LevelDataError(
          "An 'Objects' layer contained no objects! This puts the parser in a bad state and messes up the "
          "level "
          "loading!");
    }
    std::optional<std::string> kind = reader.GetAttribute(_NAME);
    if (!kind || !reader.IsElement(_OBJECT)) continue;
    ++count;
    if (!_DispatchLevelObject(reader, *kind)) return;
  }
}

// After a false result the file pass reads on from here; the remaining objects match none of its
// element names and are passed over.
bool LevelBuildLogic::_DispatchLevelObject(eng::XmlReader& reader, std::string_view kind) {
  if (_BuildKind(reader, kind)) return true;
  // An unknown kind ends its group; a misspelt kind says so instead of dropping the rest silently.
  eng::Log::Warning("Level '" + level_name + "': unknown object kind '" + std::string(kind) +
                        "'; the rest of its object group is not built",
                    "LevelBuildLogic");
  return false;
}

// Builds the map room. The resets come before the first object is read, since running them later
// would also wipe whatever the handlers had stored.
void LevelBuildLogic::_CreateMapObjects(eng::XmlReader& reader) {
  if (QM2::vizu_script) {
    QM2::vizu_script->SetVizuModeOnLevelLoad(VIZU_MODE::MAP_MODE);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::PREVENT_DOOR_UP_SPAM, eng::time().time);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::RESET, 0.f);
  }
  if (QM2::save_file) QM2::save_file->ClearObjectCodes(false);
  if (QM2::director) QM2::director->ClearVariableIntegerMap();
  level::CleanUpProjectilesAndPickups();
  while (true) {
    if (!reader.Read()) return;
    if (reader.Name() == _PROPERTIES) {
      if (!_ReadGroupQL(reader, "Encountered unrecognized top-level 'object_ground' property. Culprit: "))
        return;
      continue;
    }
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    std::string kind = reader.Attribute(_NAME);
    // The map accepts four kinds only. A "ladder" throws here although the table has a handler for
    // it.
    const bool map_kind = kind == "door" || kind == "end_door" || kind == "npc" || kind == "trigger";
    if (!map_kind || !_BuildKind(reader, kind))
      throw LevelDataError(
          "WARNING: Found an weird object definition in 'map_objects' layer. Could not create object: " +
          kind);
  }
}

// Objects with any other name are passed over without a warning, but a group without a single
// "AIZ" fails.
void LevelBuildLogic::_CreateZones(eng::XmlReader& reader) {
  int count = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) break;
    if (reader.IsElement(_OBJECT) && reader.Attribute(_NAME) == "AIZ") {
      _BuildKind(reader, "AIZ");
      ++count;
    }
  }
  if (count == 0) throw LevelDataError("'zones' object layer is empty! That will cause parsing issues!");
}

void LevelBuildLogic::_HandleLazyObject(eng::XmlReader& reader) {
  const std::string index_text = reader.Attribute("type");
  const int index = eng::ParseInt(index_text);
  // A negative index has to be caught before the cast, which would make it a large positive
  // number.
  if (index < 0 || static_cast<size_t>(index) >= DB::LAZY_OBJs.size())
    throw std::out_of_range("A lazy object's index is outside the lazy-object table (" +
                            std::to_string(DB::LAZY_OBJs.size()) + " entries). Culprit: " + index_text);
  const std::string& entry = DB::LAZY_OBJs[static_cast<size_t>(index)];
  const size_t first = entry.find(LAZY_OBJ_SEPARATOR);
  // The search for the second separator starts behind the first, which is three characters long.
  // When there is no first one the search is skipped, because adding 3 to npos would wrap round to
  // the start of the text.
  const size_t second = first == std::string::npos ? first : entry.find(LAZY_OBJ_SEPARATOR, first + 3);
  if (second == std::string::npos)
    throw std::out_of_range(
        "A lazy-object entry needs a condition, a kind and settings joined by '/=/'. Culprit: " + entry);
  const std::string condition = entry.substr(0, first);
  // For the entry "a/=/bulb/=/s" first is 1 and second is 8, so the kind is the 4 characters from
  // position 4, "bulb", and the settings start at 11.
  const std::string kind = entry.substr(first + 3, second - first - 3);
  const std::string settings = entry.substr(second + 3);
  if (!condition.empty() && !_QL(condition)) return;
  // Both texts become attribute values, so they are escaped; a quote in the settings would
  // otherwise end the attribute early.
  std::string document = "<object name=\"" + eng::XmlAttributeEscaped(kind) + "\" type=\"" + eng::XmlAttributeEscaped(settings) + "\"";
  // Only attributes that are present are copied, so a point object still has no width. Child
  // elements are not carried over.
  for (const char* a : {"x", "y", "width", "height"})
    if (std::optional<std::string> v = reader.GetAttribute(a))
      document += std::string(" ") + a + "=\"" + eng::XmlAttributeEscaped(*v) + "\"";
  document += "/>";
  eng::XmlReader lazy(std::move(document));
  _CreateLevelObjects(lazy, "lazy");
}
