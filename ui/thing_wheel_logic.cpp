// The tool wheel's action pass over the TIDAL commands of the thing on the tool display.
#include "ui/thing_wheel_logic.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/i_vizu_script.h"
#include "engine/core/numtext.h"
#include "script/values/gis_values.h"

void ThingWheelLogic::TIDAL_ParseAndPerformCommand(bool is_y_button) {
  SaveFile* s = QM2::save_file;
  if (!s || !QM2::vizu_script) return;
  // The negative test comes first because the cast to size_t would turn a negative id into a huge
  // number.
  if (s->tool_hud_ID < 0 || static_cast<size_t>(s->tool_hud_ID) >= DB::ITEM_DEFS.size())
    throw std::out_of_range("The thing on the tool display is not an item id. Culprit: " +
                            std::to_string(s->tool_hud_ID));
  const ItemGridLogic_ItemOrToolDef& def = DB::ITEM_DEFS[s->tool_hud_ID];
  if (!def.commands || def.commands->empty()) return;

  std::string action = "CANCEL", properties, effects;
  int level = 1;
  float time = 0.f;
  for (std::string_view command : gis::SplitChar(*def.commands, ';')) {
    const std::vector<std::string_view> fields = gis::SplitChar(command, ',');
    // Reading through this helper turns a short command into an exception naming it, where a plain
    // subscript would read past the end. "TIME" without a value ends up here.
    auto field = [&](size_t i) -> std::string_view {
      if (i >= fields.size())
        throw std::invalid_argument("A TIDAL command lacks a field. Culprit: " + std::string(command));
      return fields[i];
    };
    const std::string_view keyword = fields[0];
    if (keyword == "PALETTE") {
      const std::string_view row = field(1);
      if (row.empty())
        throw std::invalid_argument("A TIDAL palette row is not named. Culprit: " + std::string(command));
      QM2::vizu_script->ChangeColorsOnly(
          qm::ParseEnumValueName<VIZU_PALETTLE_INDEX>(row, VIZU_PALETTLE_INDEX_names), std::string(field(2)));
    } else if (keyword == "TIME") {
      time = gis::ParseFloat(field(1));
    } else if (keyword == "ACT1" || keyword == "ACT2") {
      // The comparison holds for ACT1 with the tool button and for ACT2 without it, so one test
      // serves both. The level is read outside it: with "ACT1,EAT;ACT2,DRINK,3" the tool button
      // performs EAT at level 3.
      if ((keyword == "ACT1") == is_y_button) action = std::string(field(1));
      if (fields.size() > 2) level = gis::ParseInt(fields[2]);
    } else if (keyword == "TRANSFORMS") {
      // Fields after the keyword are read as name and value pairs, and a trailing name without a
      // value is skipped. The parsed numbers are discarded, but a malformed one still raises an
      // error.
      for (size_t i = 1; i + 1 < fields.size(); i += 2)
        if (fields[i] == "angle" || fields[i] == "offset_x" || fields[i] == "offset_y")
          gis::ParseFloat(fields[i + 1]);
    } else if (keyword == "PROPERTIES") {
      properties = std::string(field(1));
    } else if (keyword == "EFFECTS") {
      effects = std::string(field(1));
    }
  }
  // The action is sent once, after the whole text is read, so the order of TIME, PROPERTIES and
  // EFFECTS relative to the ACT commands does not matter.
  QM2::vizu_script->TIDAL_PerformAction(s->tool_hud_ID, s->tool_hud_DI, action, level, def.graphic_id, time,
                                        properties, effects);
}

std::string ThingWheelLogic::TIDAL_ApplyFormatsToText(const std::string& potential_string_to_format,
                                                      const std::string& TIDAL_commands) {
  if (potential_string_to_format.empty()) return {};
  // This return precedes the replacement, so a text without a placeholder keeps its "***" marks.
  if (potential_string_to_format.find('{') == std::string::npos) return potential_string_to_format;
  std::string text = eng::ReplaceAll(potential_string_to_format, "***", "\n");

  std::string_view format_command;
  bool found = false;
  for (std::string_view command : gis::SplitChar(TIDAL_commands, ';'))
    if (command.starts_with("FORMAT")) {
      // The view points into TIDAL_commands and copies nothing, which holds because the caller's
      // string outlives this call.
      format_command = command;
      found = true;
      break;
    }
  if (!found) throw std::invalid_argument("Item Definition that requests a format, but has no FORMAT command!");
  const std::vector<std::string_view> fields = gis::SplitChar(format_command, ',');
  auto field = [&](size_t i) -> std::string_view {
    if (i >= fields.size())
      throw std::invalid_argument("A TIDAL format command lacks a field. Culprit: " + std::string(format_command));
    return fields[i];
  };
  const SaveFile* s = QM2::save_file;
  if (!s) throw std::logic_error("A TIDAL format needs the save model");
  int value = 0;
  // The search above matched only the beginning of the word, so the exact keyword is told apart
  // here.
  if (fields[0] == "FORMAT") {
    value = s->GetInt(gis::ParseInt(field(1)));
  } else if (fields[0] == "FORMAT_SUM") {
    // The result is dropped on purpose: the call throws when no name follows the keyword, where
    // the loop alone would quietly give 0.
    field(1);
    // Each named boolean that is set adds one, so three names with two of them set give 2.
    for (size_t i = 1; i < fields.size(); ++i)
      if (s->GetBool(s->TranslateSaveIndex(fields[i]))) ++value;
  } else if (fields[0] == "FORMAT_GET") {
    const std::string_view what = field(1);
    value = what == "SLOTS_MAX" || what == "PLACE_HOLDER" ? s->SLOTS_MAX : 0;
  } else {
    return text;
  }
  return eng::Format(text, value);
}
