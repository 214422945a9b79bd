// Talking characters ("npc") and attackable non-character objects ("AONC").
#include <string>

#include "core/enum_parse.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "level/level_build_logic.h"

namespace {

// Where the player stands while talking, by the `spacing` word.
int SpacingCode(const std::string& word) {
  // Any word outside this list, an empty or misspelt one included, gives 3 instead of an error. An
  // NPC without a `spacing` setting doesn't come through here and keeps code 0, the same as
  // "auto".
  if (word == "auto") return 0;
  if (word == "left") return 1;
  if (word == "right") return 2;
  if (word == "face_right") return 8;
  if (word == "face_left") return 9;
  return 3;
}

}  // namespace

// Gathers the settings in locals and takes the pooled object only after the loop, so a bad setting
// or a failed `ql` leaves no half-made NPC in the room. A repeated key simply overwrites the
// earlier value, except for the spoken lines and a non-empty name, where the second one throws.
void LevelBuildLogic::_HandleNPC(eng::XmlReader& reader) {
  constexpr std::string_view kind = "npc";
  // Turns the editor's size into tiles: with a tile length of 16, a width of 24 becomes 1.5.
  const float box_width = eng::ParseFloat(reader.Attribute("width")) / _TILE_LENGTH;
  const float box_height = eng::ParseFloat(reader.Attribute("height")) / _TILE_LENGTH;
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  std::string profile = "panselo_woman", lines, behavior, voice_class, sort, name;
  std::string idle_override, talk_override, pace_override, action_override;
  bool using_speech = true, lines_given = false, face_right = false, remove = false;
  bool shiny = false, floating = false, long_talker = false, all_bright = false;
  int spacing_code = 0;
  float extra_distance = 0.5f, speed = 3.f, pitch = 1.f, talk_range = 1.5f, timeout = 0.f;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "speech" || k == "GIS") {
      // Tests a flag and not `lines` itself, so that a first setting with an empty value still
      // blocks a second one. Two `speech` settings are refused just like `speech` next to `GIS`.
      if (lines_given)
        throw LevelDataError(
            "NPCs can only have one of 'speech' or 'GIS' arguments specified. No multiples allowed!");
      lines = e.Value(kind);
      using_speech = k == "speech";
      lines_given = true;
    } else if (k == "name") {
      if (!name.empty())
        throw LevelDataError("NPC has been given two names! Culprits: '" + name + "' AND '" + e.Value(kind) +
                             "'!!");
      name = e.Value(kind);
    } else if (k == "ql") {
      // Leaves in the middle of the loop: settings after a failed `ql` are not read, so an unknown
      // key there goes unreported, while one placed before it still throws.
      if (!_QL(e.Value(kind))) return;
    } else if (k == "profile") {
      profile = e.Value(kind);
    } else if (k == "behavior") {
      behavior = e.Value(kind);
    } else if (k == "face_right") {
      face_right = true;
    } else if (k == "spacing") {
      qm::SettingList p(e, kind);
      // The second item is optional: "left" alone gives code 1 and keeps the distance of 0.5,
      // while "left" followed by 2 gives code 1 and distance 2. `voice` treats its pitch the same
      // way.
      spacing_code = SpacingCode(p.Text(0));
      if (p.size() > 1) extra_distance = p.Number(1);
    } else if (k == "voice") {
      qm::SettingList p(e, kind);
      voice_class = p.Text(0);
      if (p.size() > 1) pitch = p.Number(1);
    } else if (k == "spd") {
      speed = e.Number(kind);
    } else if (k == "talk_range") {
      talk_range = e.Number(kind);
    } else if (k == "timeout") {
      timeout = e.Number(kind);
    } else if (k == "remove") {
      // As with the other flags, the presence of the key is what counts; a value written after it
      // isn't read and can't switch the flag off.
      remove = true;
    } else if (k == "sort") {
      sort = e.Value(kind);
    } else if (k == "override_idle") {
      idle_override = e.Value(kind);
    } else if (k == "override_talk") {
      talk_override = e.Value(kind);
    } else if (k == "override_pace" || k == "override_walk") {
      pace_override = e.Value(kind);
    } else if (k == "override_action") {
      action_override = e.Value(kind);
    } else if (k == "shiny") {
      shiny = true;
    } else if (k == "floating") {
      floating = true;
    } else if (k == "long_talker") {
      long_talker = true;
    } else if (k == "use_all_bright" || k == "all_bright") {
      all_bright = true;
    } else if (k == "controller") {
      // accepted and ignored
    } else {
      throw LevelDataError("'NPC' encountered an unrecognized argument! Culprit: " + k);
    }
  }
  eng::Object* npc = _TakeFromPool(npc_template, position);
  _Part<ITalkingCharacter>(npc).InitializeNpc(
      profile, lines, using_speech, behavior, face_right, spacing_code, extra_distance, speed, voice_class,
      pitch, box_width, box_height, talk_range, timeout, remove, sort, idle_override, talk_override,
      pace_override, action_override, shiny, floating, long_talker, all_bright);
  if (!name.empty()) _RegisterName(name, &npc->transform());
}

void LevelBuildLogic::_HandleAONC(eng::XmlReader& reader) {
  using TYPE = AONCLogic_AONC_TYPE;
  constexpr std::string_view kind = "AONC";
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  // This one string both asks whether the object should spawn and becomes the object's own code
  // below. The two uses have to stay equal, or the spawn check would ask about a different object
  // than the one set up.
  const std::string code = _CreateGenericObjectCode("aonc", position);
  TYPE type = TYPE::NONE;
  int hp = -1;
  std::string GIS, sort, custom_size, at_effects, name;
  std::optional<std::string> ql;
  bool face_right = false, restores_self = false, all_bright = false;
  float angle = 0.f;
  for (const qm::Setting& e : _ReadSettings(reader)) {
    const std::string& k = e.key;
    if (k == "type") {
      type = qm::ParseEnumName<TYPE>(e.Value(kind), AONCLogic_AONC_TYPE_names);
    } else if (k == "hp") {
      hp = e.Integer(kind);
    } else if (k == "GIS") {
      GIS = e.Value(kind);
    } else if (k == "face_right") {
      face_right = true;
    } else if (k == "angle") {
      angle = e.Number(kind);
    } else if (k == "sort") {
      sort = e.Value(kind);
    } else if (k == "custom_size") {
      custom_size = e.Value(kind);
    } else if (k == "at_effects") {
      at_effects = e.Value(kind);
    } else if (k == "restores_self") {
      restores_self = true;
    } else if (k == "use_all_bright" || k == "all_bright") {
      all_bright = true;
    } else if (k == "ql") {
      // Only stored here, unlike the NPC's `ql`: the check waits for the end of the loop, so a bad
      // setting throws even when the object would not spawn.
      ql = e.Value(kind);
    } else if (k == "name") {
      name = e.Value(kind);
    } else {
      throw LevelDataError(
          "Unrecognized property requested of 'AONC' object (Not AONC_Custom, but 'AONC'). Culprit: " + k);
    }
  }
  // Stands before the spawn check, so a forgotten type is reported even when the object would be
  // left out of the room.
  if (type == TYPE::NONE) throw LevelDataError("AONC must have a 'type' field specified!");
  // An absent `ql` and an empty one look the same to the check. Returning here takes nothing from
  // the pool and registers no name.
  if (!_ShouldSpawn(SPAWN_RULE::CODE, code, ql.value_or(""))) return;
  eng::Object* o = _TakeFromPool(AONC_template, position);
  IAttackableObject& aonc = _Part<IAttackableObject>(o);
  aonc.SetAONC(type, face_right, angle, code, GIS, sort, hp, all_bright, restores_self, custom_size,
               at_effects);
  if (!name.empty()) _RegisterName(name, &o->transform());
  // Runs after SetAONC, so the fire is lit on an object that already has its type and code.
  // Burning kindling is lit every time; plain kindling only if the save holds the level's key, for
  // example "cave_fire_lit" in level "cave". The key has no position in it, so it counts for every
  // plain kindling of that level.
  if (type == TYPE::KINDLING_ALREADY_BURNING ||
      (type == TYPE::KINDLING && QM2::save_file->OC_Exists(level_name + "_fire_lit")))
    aonc.TriggerCampFire();
}
