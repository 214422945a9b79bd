// The pause-menu grid's information text: the name line, the description with its live number and
// the effects bar.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/db.h"
#include "core/i_control_adapter.h"
#include "engine/core/numtext.h"
#include "engine/ui/rich_text.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/thing_wheel_logic.h"

namespace {

using MT = MenuLogic_MENU_TYPE;

// Turns a page and an entry id into the grid's information text and its effects bar. The id
// indexes the definition table of that page, and an id outside the table throws. Fetching the
// description also sets or hides the effects bar, so the two stay in step for the entry shown. The
// bar is built from the item's semicolon-separated command string, and the name and description
// are then joined into a single text.
template <class Table>
const auto& Entry(const Table& table, int id, const char* what) {
  if (id < 0 || static_cast<size_t>(id) >= table.size())
    throw std::out_of_range(std::string("The grid asked for a ") + what +
                            " that is not defined. Culprit: " + std::to_string(id));
  return table[static_cast<size_t>(id)];
}

using grid::LineBreaks;

std::string OneDecimal(float v) { return eng::Format("{0:0.0}", v); }

}  // namespace

// Maps mission ids to one run of numbers: MAIN3 gives 2, SUB1 gives 43, and an id without a prefix
// is treated like a SUB one, so 5 gives 47.
int ItemGridLogic::GetNumberFromMissionID(std::string_view mission_id) {
  if (mission_id.starts_with("MAIN")) return gis::ParseInt(mission_id.substr(4)) - 1;
  if (mission_id.starts_with("SUB")) mission_id.remove_prefix(3);
  return gis::ParseInt(mission_id) + 42;
}

std::string ItemGridLogic::_FetchNameFromDef(MenuLogic_MENU_TYPE page, int id) const {
  switch (page) {
    case MT::Q1_ALBUM:
      return {};
    case MT::Q1_MISSIONS:
      return Entry(DB::MISSION_DEFS, id, "mission").mission_name;
    case MT::Q1_BADGES:
      return Entry(DB::BADGE_DEFS, id, "badge").badge_name.value_or("");
    default:
      return Entry(DB::ITEM_DEFS, id, "thing").item_name.value_or("");
  }
}

// Not a plain lookup: the branches also update the effects bar, so that a bar from the previously
// shown item does not linger on a mission, badge or album page.
std::string ItemGridLogic::_FetchDescriptionFromDef(MenuLogic_MENU_TYPE page, int id, int amt_held) {
  switch (page) {
    case MT::Q1_ALBUM:
      _TurnOffItemEffectsBar();
      return {};
    case MT::Q1_MISSIONS:
      _TurnOffItemEffectsBar();
      return Entry(DB::MISSION_DEFS, id, "mission").mission_desc;
    case MT::Q1_BADGES: {
      const ItemGridLogic_BadgeDef& badge = Entry(DB::BADGE_DEFS, id, "badge");
      _TurnOffItemEffectsBar();
      return ThingWheelLogic::TIDAL_ApplyFormatsToText(LineBreaks(badge.desc.value_or("")),
                                                       badge.commands.value_or(""));
    }
    default: {
      const ItemGridLogic_ItemOrToolDef& def = Entry(DB::ITEM_DEFS, id, "thing");
      _SetItemEffectsBar(def.commands, amt_held, def.hold_limit);
      std::string flavor = def.flavor_text.value_or("");
      if (!flavor.empty()) flavor = LineBreaks(flavor);
      return ThingWheelLogic::TIDAL_ApplyFormatsToText(flavor, def.commands.value_or(""));
    }
  }
}

// Reads commands such as "EFFECT:hp,20,st,5;TIME:30", where one character of any kind separates
// the word from its values. That example shows 20 HP, 5 ST and 30.0 S. Values that stay zero are
// left off the bar.
void ItemGridLogic::_SetItemEffectsBar(const std::optional<std::string>& commands, int amt_held,
                                       int hold_limit) {
  if (!commands || commands->empty()) {
    _TurnOffItemEffectsBar();
    return;
  }
  bool has_effects = false, cook = false, use_in_menu = false, free = false, random_hp = false,
       treasure = false;
  std::optional<std::string> raw;
  int hp = 0, st = 0;
  float st_regen = 0.f, atk_buff = 0.f, duration = 0.f;
  for (std::string_view piece : gis::SplitChar(*commands, ';')) {
    if (piece.starts_with("EFFECT")) {
      has_effects = true;
      // Skips the six letters of the word and its separator; a bare EFFECT yields no usable keys
      // but still counts as having effects.
      const std::vector<std::string_view> f = gis::SplitChar(piece.size() > 7 ? piece.substr(7) : "", ',');
      for (size_t i = 0; i < f.size(); ++i) {
        const std::string_view key = f[i];
        const bool paired = key == "hp" || key == "st" || key == "random_hp" || key == "raw_string" ||
                            key == "st_regen" || key == "atk_buff";
        // Flag keys take one slot and the other keys two. A new key that carries a value must join
        // the paired list, or its value would be read as the next key.
        if (!paired) {
          if (key == "treasure") treasure = true;
          continue;
        }
        if (key == "random_hp") {
          random_hp = true;
          ++i;  // its value is not used
          continue;
        }
        // A paired key at the end of the list throws here instead of reading past it; random_hp
        // was handled above and needs no value.
        if (i + 1 >= f.size())
          throw std::invalid_argument("An item's EFFECT key has no value. Culprit: " + std::string(piece));
        const std::string_view value = f[++i];
        if (key == "hp")
          hp = gis::ParseInt(value);
        else if (key == "st")
          st = gis::ParseInt(value);
        else if (key == "raw_string")
          raw = std::string(value);
        else if (key == "st_regen")
          st_regen = gis::ParseFloat(value);
        else
          atk_buff = gis::ParseFloat(value);
      }
    } else if (piece.starts_with("TIME")) {
      duration = gis::ParseFloat(piece.size() > 5 ? piece.substr(5) : "");
    } else if (piece.starts_with("COOK")) {
      cook = true;
    } else if (piece.starts_with("USE_IN_MENU")) {
      use_in_menu = true;
    } else if (piece.starts_with("FREE")) {
      free = true;
    }
  }
  // TIME, USE_IN_MENU or FREE alone do not bring up the bar; it takes a COOK or an EFFECT piece.
  if (!cook && !has_effects) {
    _TurnOffItemEffectsBar();
    return;
  }
  std::string bar;
  // A raw string replaces the whole bar, including the held count.
  if (raw) {
    bar = *raw;
  } else {
    if (use_in_menu) bar += "  <sprite=17>";
    if (cook) bar += "  <sprite=32>";
    if (st_regen != 0.f) bar += "  <sprite=33>" + OneDecimal(st_regen) + "<size=6>S</size>";
    if (atk_buff != 0.f) bar += "  <sprite=34>" + OneDecimal(atk_buff) + "<size=6>S</size>";
    // Random health wins over a fixed amount. The backslash keeps the two question marks and the
    // bracket from forming a trigraph, which older language modes turn into a brace.
    if (random_hp)
      bar += "  <sprite=7>?\?<size=6>HP</size>";
    else if (hp != 0)
      bar += "  <sprite=7>" + std::to_string(hp) + "<size=6>HP</size>";
    if (st != 0) bar += "  <sprite=8>" + std::to_string(st) + "<size=6>ST</size>";
    if (duration != 0.f) bar += "  <sprite=9>" + OneDecimal(duration) + "<size=6>S</size>";
    if (treasure) bar += "  <sprite=31>";
    // Held amount over the limit, such as 3/10; left out for none held and for items marked FREE.
    if (amt_held != 0 && !free)
      bar += "  <sprite=6>" + std::to_string(amt_held) + "/" + std::to_string(hold_limit);
  }
  // The bar's state is recorded even when there is no text object to display it.
  effects_bar_text = bar;
  effects_bar_shown = true;
  if (item_effects_text) {
    item_effects_text->object()->SetActive(true);
    item_effects_text->SetText(bar);
  }
}

void ItemGridLogic::_TurnOffItemEffectsBar() {
  effects_bar_shown = false;
  effects_bar_text.clear();
  if (item_effects_text) item_effects_text->object()->SetActive(false);
}

void ItemGridLogic::_ShowInformationText(MenuLogic_MENU_TYPE page, int id, int amt_held) {
  const std::string name = _FetchNameFromDef(page, id);
  std::string desc = _FetchDescriptionFromDef(page, id, amt_held);
  // Control prompts are sprite tags, so text without one skips the replacement; with no control
  // adapter the tags stay as written. The effects bar does not pass through here.
  if (desc.find("<sprite=") != std::string::npos && QM2::director && QM2::director->control)
    desc = QM2::director->control->ReplaceControlPromptsFromSwitch(desc);
  if (text) text->SetText(DB::LANG_item_name_prefix + name + DB::LANG_item_name_suffix + desc);
}
