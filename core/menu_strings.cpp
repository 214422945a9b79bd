// Menu strings: option entries of the pause and options menu, with the current state of the
// settings and accessibility options filled in.
#include <stdexcept>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/vizu_query_status.h"
#include "engine/core/numtext.h"

// Turns option keys into the text the menus show. GetMenuString looks the key up here and, for
// keys with the "__OPT_ACCESS_" prefix, inserts the current state of the setting. The state comes
// from the save model or from a status query to QM2::vizu_script, and its label is in most cases a
// translated text of its own. A key missing from TRANSLATE_map throws, whether it is the requested
// key or a label.
const std::string& DB::_Translate(std::string_view key) {
  auto it = TRANSLATE_map.find(std::string(key));
  if (it == TRANSLATE_map.end())
    throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
  return it->second;
}

std::string DB::GetMenuString(std::string_view key) {
  constexpr std::string_view kPrefix = "__OPT_ACCESS_";
  const std::string& text = _Translate(key);
  // Other keys return here, before the save model is fetched.
  if (key.substr(0, kPrefix.size()) != kPrefix) return text;

  SaveFile& save = _SaveModel();
  auto on_off = [](bool on) -> const std::string& { return _Translate(on ? "__OPT_ACCESS_ON" : "__OPT_ACCESS_OFF"); };
  auto selected = [](bool sel) -> const std::string& {
    return _Translate(sel ? "__OPT_ACCESS_ON2" : "__OPT_ACCESS_OFF2");
  };
  // Without a vizu_script each query reads as off.
  auto query = [](VIZU_QUERY_STATUS q) { return QM2::vizu_script && QM2::vizu_script->QueryStatus(q); };
  auto fill = [](const std::string& tmpl, const std::string& state) { return eng::Format(tmpl, state, "\n"); };
  using G = SaveFile::GFX_SETTING;
  using Q = VIZU_QUERY_STATUS;

  if (key == "__OPT_ACCESS_FLASHING") return fill(text, on_off(save.flashing_disabled));
  if (key == "__OPT_ACCESS_SMOOTHCAM") return fill(text, on_off(save.smoothcam_enabled));
  if (key == "__OPT_ACCESS_hegemony") {
    // Missing save parameters count as off; has_value() must be tested before the access.
    const bool on = save.saveParam().has_value() && save.saveParam()->bHegemony;
    return fill(text, on_off(on));
  }
  // The stored flag means disabled, so it is inverted to show ON while the lights are enabled. The
  // flashing option above is not inverted: its ON means that flashing is disabled.
  if (key == "__OPT_ACCESS_LIGHTING") return fill(text, on_off(!save.GetBoolByName("OPT_LIGHTS_DISABLED")));
  if (key == "__OPT_ACCESS_GFX1") return fill(text, selected(save._curr_gfx_setting == G::VYSNC_ON_FULL));
  if (key == "__OPT_ACCESS_GFX2") return fill(text, selected(save._curr_gfx_setting == G::VSYNC_ON_HALF));
  if (key == "__OPT_ACCESS_GFX3") return fill(text, selected(save._curr_gfx_setting == G::VSYNC_OFF_60));
  if (key == "__OPT_ACCESS_GFX4") return fill(text, selected(save._curr_gfx_setting == G::VSYNC_OFF_UNLOCKED));
  if (key == "__OPT_ACCESS_move") {
    switch (save.moveButtonDisplayType) {
      case 0: return fill(text, _Translate("__OPT_ACCESS_FIXED_STICK"));
      case 1: return fill(text, _Translate("__OPT_ACCESS_STICK"));
      case 2: return fill(text, _Translate("__OPT_ACCESS_HANDLE"));
      // An unknown value returns the template with nothing filled in.
      default: return text;
    }
  }
  struct QueryKey {
    std::string_view key;
    Q query;
  };
  // On/off options whose state is a plain status query. A new one needs a row here and a
  // translation for its key.
  static constexpr QueryKey kQueryKeys[] = {
      {"__OPT_ACCESS_food", Q::ACCESS_INSTANT_EAT},     {"__OPT_ACCESS_atk", Q::ACCESS_ATTACK_STAMINA},
      {"__OPT_ACCESS_energy", Q::ACCESS_ENERGY},        {"__OPT_ACCESS_cook", Q::ACCESS_COOKING_HALF},
      {"__OPT_ACCESS_fish", Q::ACCESS_FISHING_NORM},    {"__OPT_ACCESS_combo", Q::ACCESS_COMBO_GUARD},
      {"__OPT_ACCESS_bubble", Q::ACCESS_BUBBLE_TILT},   {"__OPT_ACCESS_shake", Q::ACCESS_SCREEN_SHAKE},
      {"__OPT_ACCESS_msg", Q::ACCESS_MESSAGE},          {"__OPT_ACCESS_no_dmg_deg", Q::ACCESS_NO_DMG_DEGRADE},
  };
  for (const auto& qk : kQueryKeys)
    if (key == qk.key) return fill(text, on_off(query(qk.query)));
  if (key == "__OPT_ACCESS_typeB") {
    // Prompts are resolved before the state is filled in, so the label itself is not parsed.
    // Without a director the text is used as it is.
    const std::string prompted = QM2::services.director ? QM2::services.director->ParseControlPrompts(text) : text;
    return fill(prompted, on_off(query(Q::ACCESS_TYPE_B_CHARGE)));
  }
  if (key == "__OPT_ACCESS_swapMode") {
    // Here the state is a fixed label placed in front of the text, not a translated one filled
    // into it.
    if (save.longPressInteractionType == 0) return "<#00ff00><长按></color>" + text;
    if (save.longPressInteractionType == 1) return "<#00ff00><切换></color>" + text;
    return text;
  }
  return text;
}
