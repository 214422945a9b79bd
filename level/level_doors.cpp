// Doors and arrival points: "door" takes a door from the pool and sets it up; "end_door" places the
// player when its id is the arrival id asked for the room.
#include <string>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "effects/camera_logic.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"

// Parses everything before spawning, so an unknown key or a failed `exist_ql` leaves no door in
// the room. An object without a `type` attribute is still a door: it is set up with the defaults
// below, as a TOUCH_TRIGGER with id 0.
void LevelBuildLogic::_HandleDoor(eng::XmlReader& reader) {
  static constexpr std::string_view kKind = "door";
  using P = IFunnelStart::DOOR_PROFILE;
  const eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  const float width = eng::ParseFloat(reader.Attribute("width")) / _TILE_LENGTH;
  const float height = eng::ParseFloat(reader.Attribute("height")) / _TILE_LENGTH;
  P profile = P::TOUCH_TRIGGER;
  std::string open, opened_ql, lock_ql, unlocked_gis, sort, color, summon_text, override_center, name;
  int id = 0;
  float transition_time = 1.f, add_off_y = 0.f;
  eng::Vec3 pan{};
  bool half_pan = false, always_closed = false, skirt_owp = false;
  if (std::optional<std::string> type = reader.GetAttribute("type")) {
    for (const qm::Setting& s : qm::SplitSettings(*type)) {
      const std::string& k = s.key;
      if (k == "open")
        open = s.Value(kKind);
      else if (k == "id")
        id = s.Integer(kKind);
      else if (k == "profile")
        profile = qm::ParseEnumName<P>(s.Value(kKind), IFunnelStart::DOOR_PROFILE_names);
      else if (k == "opened_ql")
        opened_ql = s.Value(kKind);
      else if (k == "ql_to_open_lock")
        lock_ql = s.Value(kKind);
      else if (k == "unlocked_GIS")
        unlocked_gis = s.Value(kKind);
      else if (k == "transition_time")
        transition_time = s.Number(kKind);
      else if (k == "pan")
        pan = QM2::GIS_ParseVec(s.Value(kKind));
      else if (k == "half_pan") {
        // Shares `pan` with the key of that name, so the later of the two sets the vector. The
        // flag stays on either way: `half_pan` followed by `pan` uses the second vector with
        // half_pan true.
        pan = QM2::GIS_ParseVec(s.Value(kKind));
        half_pan = true;
      } else if (k == "add_off_y")
        add_off_y = s.Number(kKind);
      else if (k == "sort")
        sort = s.Value(kKind);
      else if (k == "color")
        color = s.Value(kKind);
      else if (k == "summon_text")
        summon_text = s.Value(kKind);
      else if (k == "override_center_pt")
        override_center = s.Value(kKind);
      else if (k == "always_starts_closed")
        always_closed = true;
      else if (k == "skirt_owp")
        skirt_owp = true;
      else if (k == "exist_ql") {
        // Settings after a failed condition are not read, so mistakes in them show up only when
        // the condition holds.
        if (!_QL(s.Value(kKind))) return;
      } else if (k == "name")
        name = s.Value(kKind);
      else
        throw LevelDataError("Unrecognized property while parsing 'Door' object. Culprit: " + k);
    }
  }
  eng::Object* door = eng::engine().pools().Spawn(door_template, position);
  // A template without this component still gives a placed door that can be registered by name;
  // only the setup is skipped.
  if (IFunnelStart* funnel = door->GetComponent<IFunnelStart>())
    funnel->InitializeFunnelStart(profile, width, height, open, id, opened_ql, lock_ql, unlocked_gis,
                                  transition_time, pan, half_pan, add_off_y, sort, color, summon_text,
                                  override_center, always_closed, skirt_owp);
  if (!name.empty()) _RegisterName(name, &door->transform());
  // For a map node the text must be a translation key, and the translated name is shown at the
  // door's position. Other profiles just pass the text on to the door, with no lookup here.
  if (!summon_text.empty() && profile == P::MAP_NODE) {
    auto it = DB::TRANSLATE_map.find(summon_text);
    // Checked even when no level_name service is present, so a wrong key doesn't depend on the
    // display to be noticed. It raises std::out_of_range and not LevelDataError, and the door is
    // already spawned and named by then.
    if (it == DB::TRANSLATE_map.end())
      throw std::out_of_range("A map node's 'summon_text' is not a translation key. Culprit: " + summon_text);
    if (QM2::services.level_name) QM2::services.level_name->ShowMapName(it->second, position.x, position.y);
  }
}

// Goes through for the object whose id equals door_end_id and returns early for the others.
// Nothing is moved until all settings are read, so a non-matching object leaves the player, camera
// and checkpoint alone.
void LevelBuildLogic::_HandleEndDoor(eng::XmlReader& reader) {
  static constexpr std::string_view kKind = "end_door";
  static constexpr const char* kNeedsId = "'end_door' objects need to have their id property set!";
  eng::Vec3 position = _GetTransformPosition(reader, 0.f);
  std::optional<std::string> type = reader.GetAttribute("type");
  if (!type) throw LevelDataError(kNeedsId);
  std::string facing;
  int config = 0, start_zoom = -1;
  VIZU_MODE mode = VIZU_MODE::DEFAULT;
  bool has_id = false, map_battle_exit = false;
  for (const qm::Setting& s : qm::SplitSettings(*type)) {
    const std::string& k = s.key;
    if (k == "id") {
      has_id = true;
      // With door_end_id 2, an object with id 1 stops here. Settings written before `id` have been
      // parsed by then and can still throw; those after it are not looked at.
      if (s.Integer(kKind) != door_end_id) return;  // not the asked arrival point
    } else if (k == "facing")
      facing = s.Value(kKind);
    else if (k == "config")
      config = s.Integer(kKind);
    else if (k == "start_zoom_lvl")
      start_zoom = s.Integer(kKind);
    else if (k == "mode")
      mode = qm::ParseEnumName<VIZU_MODE>(s.Value(kKind), VIZU_MODE_names);
    else if (k == "map_battle_exit")
      map_battle_exit = true;
    else
      throw LevelDataError("'end_door' met unrecognized attribute. Culprit: " + k);
  }
  // Catches a `type` that has settings but no `id`; without this check such an object would count
  // as the arrival point of every visit.
  if (!has_id) throw LevelDataError(kNeedsId);
  // Must come before the position is used, because both the player's transform and the recorded
  // checkpoint take it from here.
  if (map_battle_exit) position = {X_WHERE_BATTLE_OCCURRED, Y_WHERE_BATTLE_OCCURRED, 0.f};
  eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this);
  if (vizu) vizu->SetPosition(position);
  // The facing is judged even when there is no transform to turn, so wrong level data fails in
  // both cases.
  if (facing == "right") {
    if (vizu) vizu->SetLocalScale({1, 1, 1});
  } else if (facing == "left") {
    if (vizu) vizu->SetLocalScale(GL::flipped_x);
  } else if (facing == "rand") {
    // A draw of 0.7 faces right; exactly 0.5 faces left.
    const bool right = eng::engine().random().Value() > 0.5f;
    if (vizu) vizu->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
  } else if (facing != "keep") {
    // "keep" leaves the scale as it is. A missing `facing` is an empty string and lands here too,
    // so the matching arrival point has to name one. The player has already been moved when this
    // throws.
    throw LevelDataError("EndDoor 'facing' has an undefined value!");
  }
  if (QM2::vizu_script) QM2::vizu_script->SetVizuModeOnLevelLoad(mode);
  if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(config, 0, true, start_zoom);
  // Stores the facing as the word from the settings: for "rand" the checkpoint gets "rand", not
  // the side that was drawn.
  if (QM2::services.interact_probe)
    QM2::services.interact_probe->RecordCheckpoint(position, config, facing, true);
}
