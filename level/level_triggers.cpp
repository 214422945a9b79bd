// Triggers: "trigger" (a zone with its own script), "spike" (a zone that hurts the player) and
// "tutorial_trigger" (a zone that shows a tutorial text), all pooled TriggerLogic objects.
#include <string>

#include "core/enum_parse.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "level/trigger_logic.h"
#include "physics_combat/hurtbox.h"

// Takes a trigger from the pool and gives it its shape; the caller still has to call SetTrigger.
// The polygon branch moves the reader off the object's node, so callers must fetch 'type' and any
// other attribute of the object beforehand.
TriggerLogic* LevelBuildLogic::_SpawnTrigger(eng::XmlReader& reader, bool rectangle_only) {
  eng::Object* o = nullptr;
  TriggerLogic* t = nullptr;
  if (rectangle_only || reader.GetAttribute("width")) {
    o = eng::engine().pools().Spawn(trigger_template, _GetTransformPosition(reader, 0.f));
    t = o->GetComponent<TriggerLogic>();
    // Sizes in the level data are divided by the tile length, so a width of two tile lengths gives
    // a collider 2 units wide.
    t->SetTriggerColliderRectangle(eng::ParseFloat(reader.Attribute("width")) / _TILE_LENGTH,
                                   eng::ParseFloat(reader.Attribute("height")) / _TILE_LENGTH);
  } else {
    // x and y belong to the object's node and have to be read before the two reads below, which
    // step to the node that holds 'points'.
    const float x = eng::ParseFloat(reader.Attribute("x")), y = eng::ParseFloat(reader.Attribute("y"));
    reader.Read();
    reader.Read();
    const std::vector<eng::Vec2> points = _PolygonPoints(reader.Attribute("points"), x, y, 0);
    // The object's x and y have already gone into _PolygonPoints, so the trigger itself is placed
    // at the map origin and not at the object's position.
    o = eng::engine().pools().Spawn(trigger_template, {MAP_ORIGIN_X, MAP_ORIGIN_Y, 0.f});
    t = o->GetComponent<TriggerLogic>();
    t->SetTriggerColliderPolygon(points);
  }
  return t;
}

// Reads and checks all settings before spawning, so a bad key, a missing GIS or a failed 'ql'
// never leaves a half-configured trigger taken from the pool.
void LevelBuildLogic::_HandleTrigger(eng::XmlReader& reader) {
  static constexpr std::string_view kKind = "trigger";
  const std::optional<std::string> settings = reader.GetAttribute("type");
  std::string gis, behavior, name;
  bool remove = false, has_gis = false;
  float timeout = 1.f;
  if (settings) {
    for (const qm::Setting& s : qm::SplitSettings(*settings)) {
      const std::string& k = s.key;
      if (k == "GIS") {
        gis = s.Value(kKind);
        has_gis = true;
      } else if (k == "remove")
        remove = true;
      else if (k == "timeout")
        timeout = s.Number(kKind);
      else if (k == "behavior")
        behavior = s.Value(kKind);
      else if (k == "ql") {
        // A condition that isn't met drops the trigger silently. Keys after it are not read, and
        // the GIS check below is skipped as well.
        if (!_QL(s.Value(kKind))) return;
      } else if (k == "name")
        name = s.Value(kKind);
      else
        throw LevelDataError("Unrecognized attribute on 'trigger' object. Offender: " + k);
    }
  }
  if (!has_gis)
    throw LevelDataError(
        "Triggers must have their 'GIS' field supplied. Otherwise, it's a do-nothing trigger");
  TriggerLogic* t = _SpawnTrigger(reader, false);
  t->SetTrigger(gis, remove, timeout, behavior, false);
  // Registration needs the transform, so it has to wait until the trigger has been spawned.
  if (!name.empty()) _RegisterName(name, &t->transform());
}

namespace {

// The keys of a spike; `name` only where the spike allows it. Returns false for another key.
struct SpikeSettings {
  // The two flags record that a key was present, which lets _BuildSpike demand both without
  // judging their text.
  std::string attack, kb_angle, name;
  bool has_attack = false, has_angle = false;
};
// With no settings at all, `out` keeps its defaults and the missing flags make _BuildSpike throw.
// A `name` that isn't allowed ends in the same error as an unknown key.
void ReadSpike(const std::optional<std::string>& settings, bool allow_name, SpikeSettings& out) {
  static constexpr std::string_view kKind = "spike";
  if (!settings) return;
  for (const qm::Setting& s : qm::SplitSettings(*settings)) {
    const std::string& k = s.key;
    if (k == "attack") {
      out.attack = s.Value(kKind);
      out.has_attack = true;
    } else if (k == "kb_angle") {
      out.kb_angle = s.Value(kKind);
      out.has_angle = true;
    } else if (k == "hurt") {
      (void)qm::ParseEnumName<Hurtbox_HURTBOX_MATERIAL>(s.Value(kKind), Hurtbox_HURTBOX_MATERIAL_names);
    } else if (k == "name" && allow_name) {
      out.name = s.Value(kKind);
    } else {
      throw LevelDataError("Unrecognized attribute on 'spike' object. Offender: " + k);
    }
  }
}

}  // namespace

// The width attribute decides the shape here, and _SpawnTrigger makes the same test again, so both
// agree on rectangle or polygon.
void LevelBuildLogic::_HandleSpike(eng::XmlReader& reader) {
  if (!reader.GetAttribute("width")) return _HandlePolygonalSpike(reader);
  _BuildSpike(reader, true);
}

void LevelBuildLogic::_HandlePolygonalSpike(eng::XmlReader& reader) { _BuildSpike(reader, false); }

void LevelBuildLogic::_BuildSpike(eng::XmlReader& reader, bool rectangle) {
  SpikeSettings s;
  // `rectangle` doubles as allow_name: a polygonal spike with a name is rejected. This must come
  // before _SpawnTrigger, which may move the reader on.
  ReadSpike(reader.GetAttribute("type"), rectangle, s);
  if (!s.has_attack || !s.has_angle)
    throw LevelDataError("'spike' object must have 'attack' and 'kb_angle' fields completed!");
  TriggerLogic* t = _SpawnTrigger(reader, false);
  // A spike is an ordinary trigger with a generated script. An attack of A and a kb_angle of 45
  // give "HIT,name(vizu),A,kb_angle$45". The remove argument is false and the timeout 0.6, where a
  // plain trigger defaults to 1.
  t->SetTrigger("HIT,name(vizu)," + s.attack + ",kb_angle$" + s.kb_angle, false, 0.6f, "SPIKE", false);
  if (!s.name.empty()) _RegisterName(s.name, &t->transform());
}

// Only the rectangle shape is used, so the object needs both width and height. Each setting is
// optional: texts left out stay empty and the location stays zero.
void LevelBuildLogic::_HandleTutorialTrigger(eng::XmlReader& reader) {
  static constexpr std::string_view kKind = "tutorial_trigger";
  std::string msg, appear, exit, name;
  eng::Vec3 location{};
  if (std::optional<std::string> settings = reader.GetAttribute("type")) {
    for (const qm::Setting& s : qm::SplitSettings(*settings)) {
      const std::string& k = s.key;
      if (k == "tut_msg")
        msg = s.Value(kKind);
      else if (k == "tut_location")
        location = QM2::GIS_ParseVec(s.Value(kKind));
      else if (k == "appear_ql")
        appear = s.Value(kKind);
      else if (k == "exit_ql")
        exit = s.Value(kKind);
      else if (k == "exist_ql") {
        // Unlike appear_ql and exit_ql, which are handed to the trigger as text, this condition is
        // evaluated now and decides whether the trigger is spawned at all.
        if (!_QL(s.Value(kKind))) return;
      } else if (k == "name")
        name = s.Value(kKind);
      else
        throw LevelDataError("Unrecognized attribute on 'tutorial_trigger' object. Offender: " + k);
    }
  }
  TriggerLogic* t = _SpawnTrigger(reader, true);
  // The script is empty because the behaviour comes from "TUTORIAL" and the variables set next;
  // the poll constant takes the place of the timeout.
  t->SetTrigger("", false, TriggerLogic::kTutorialPoll, "TUTORIAL", false);
  t->SetTutorialVariables(msg, location, appear, exit);
  if (!name.empty()) _RegisterName(name, &t->transform());
}
