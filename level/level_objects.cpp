// Placed objects: the object groups and the dispatch of object kinds to their handlers.
#include <string>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"
#include "script/director_logic.h"

namespace {

// Every kind of the objects groups' table.
bool IsKnownKind(std::string_view kind) {
  static const char* const kKinds[] = {
      "door", "end_door", "L", "npc", "loot", "pipe", "bulb", "bulb2", "spotlight", "trigger", "LZ", "ladder",
      "water", "enemy", "puzzle", "AONC", "spike", "save_point", "tutorial_trigger", "block_field",
      "puzzle_rerouter", "puzzle_initial_state", "particle_emitter", "AIZ", "song_field", "lighting", "AT",
      "P_PLAT", "P_TRAV", "memory_add"};
  for (const char* k : kKinds)
    if (kind == k) return true;
  return kind.rfind("AT_", 0) == 0;
}

}  // namespace

void LevelBuildLogic::_CreateLevelObjects(eng::XmlReader& reader, std::string_view /*group_name*/) {
  int count = 0;
  while (true) {
    if (!reader.Read()) return;
    if (reader.Name() == _PROPERTIES) {
      if (!_ReadGroupQL(reader, "Encountered unrecognized top-level 'object_ground' property. Culprit: ")) return;
      continue;
    }
    if (reader.Name() == _OBJECTGROUP) {
      if (count > 0) return;
      throw LevelDataError(
          "An 'Objects' layer contained no objects! This puts the parser in a bad state and messes up the level "
          "loading!");
    }
    std::optional<std::string> kind = reader.GetAttribute(_NAME);
    if (!kind || !reader.IsElement(_OBJECT)) continue;
    ++count;
    if (!_DispatchLevelObject(reader, *kind)) return;
  }
}

bool LevelBuildLogic::_DispatchLevelObject(eng::XmlReader& reader, std::string_view kind) {
  if (!IsKnownKind(kind)) return false;
  if (kind == "bulb")
    _CreateLightObject(reader, true, false);
  else if (kind == "bulb2")
    _CreateLightObject(reader, false, true);
  else if (kind == "spotlight")
    _CreateLightObject(reader, false, false);
  else if (kind == "lighting")
    _HandleLighting(reader);
  else if (kind == "AT" || kind.rfind("AT_", 0) == 0)
    __CreateAnimatedTile(reader, false);
  else if (kind == "memory_add")
    _HandleMemory(reader, true);
  else
    _SkipUnbuiltKind(kind, "objects");
  return true;
}

void LevelBuildLogic::_CreateMapObjects(eng::XmlReader& reader) {
  if (QM2::vizu_script) {
    QM2::vizu_script->SetVizuModeOnLevelLoad(VIZU_MODE::MAP_MODE);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::PREVENT_DOOR_UP_SPAM, eng::time().time);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::RESET, 0.f);
  }
  if (QM2::save_file) QM2::save_file->ClearObjectCodes(false);
  if (QM2::director) QM2::director->var_int_map.clear();
  while (true) {
    if (!reader.Read()) return;
    if (reader.Name() == _PROPERTIES) {
      if (!_ReadGroupQL(reader, "Encountered unrecognized top-level 'object_ground' property. Culprit: ")) return;
      continue;
    }
    if (reader.Name() == _OBJECTGROUP) return;
    if (!reader.IsElement(_OBJECT)) continue;
    std::string kind = reader.Attribute(_NAME);
    if (kind == "door" || kind == "end_door" || kind == "npc" || kind == "trigger")
      _SkipUnbuiltKind(kind, "map_objects");
    else
      throw LevelDataError("WARNING: Found an weird object definition in 'map_objects' layer. Could not create object: " +
                           kind);
  }
}

void LevelBuildLogic::_CreateZones(eng::XmlReader& reader) {
  int count = 0;
  while (reader.Read()) {
    if (reader.Name() == _OBJECTGROUP) break;
    if (reader.IsElement(_OBJECT) && reader.Attribute(_NAME) == "AIZ") {
      _SkipUnbuiltKind("AIZ", "zones");
      ++count;
    }
  }
  if (count == 0) throw LevelDataError("'zones' object layer is empty! That will cause parsing issues!");
}

void LevelBuildLogic::_HandleLazyObject(eng::XmlReader& /*reader*/) { _SkipUnbuiltKind("LZ", "objects"); }
