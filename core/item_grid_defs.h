#pragma once
// The records of the item, badge and mission spreadsheets, as the table store holds them.
//
// They belong to the pause-menu item grid and are named through it in game code
// (`ItemGridLogic::ItemOrToolDef`, `ItemGridLogic::ITEM_CLASS` …, see ui/item_grid_logic.h); they
// are defined here at namespace scope so that the table store and the save model can hold them
// without the menus.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ItemGridLogic_ITEM_CLASS : int { ITEM = 0, TOOL = 1, STATUS = 2 };
inline constexpr std::array<std::string_view, 3> ItemGridLogic_ITEM_CLASS_names{"ITEM", "TOOL", "STATUS"};

enum class ItemGridLogic_MissionConditionCategory : int { line = 0, visit = 1, item = 2, flag = 3, clear = 4 };

// The debug line of an item or badge definition.
inline std::string PrettyPrintDef(int graphic_id, const std::optional<std::string>& name,
                                  const std::optional<std::string>& desc) {
  if (!name) return "EMPTY ENTRY";
  return "GRAPHIC: " + std::to_string(graphic_id) + " / NAME: " + *name + " / DESC: " + desc.value_or("");
}

// One item, tool or status definition (`DB::ITEM_DEFS`, indexed by item id). Texts are null
// (std::nullopt) where the sheet gave nothing.
struct ItemGridLogic_ItemOrToolDef {
  int graphic_id = 0;
  std::optional<std::string> item_name;
  std::optional<std::string> flavor_text;
  ItemGridLogic_ITEM_CLASS classification = ItemGridLogic_ITEM_CLASS::ITEM;
  std::optional<std::string> commands;  // the item command string
  int hold_limit = 0;
  int price = 0;

  // The effects text: the first ";"-piece of `commands` that contains "EFFECT", from its eighth
  // character on; null when there is none.
  std::optional<std::string> Get_EFFECTs() const {
    if (!commands) return std::nullopt;
    std::string_view s = *commands;
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(';', start);
      if (end == std::string_view::npos) end = s.size();
      std::string_view piece = s.substr(start, end - start);
      if (piece.find("EFFECT") != std::string_view::npos)
        return std::string(piece.size() > 7 ? piece.substr(7) : std::string_view{});
      start = end + 1;
    }
    return std::nullopt;
  }
  // A one-line debug text: "EMPTY ENTRY" without a name, else "GRAPHIC: g / NAME: n / DESC: d".
  std::string GetPrettyPrint() const { return PrettyPrintDef(graphic_id, item_name, flavor_text); }
  // Whether the item can be cooked: a ";"-piece of `commands` starts with "COOK" (a "COOK" or
  // "COOK_R" recipe).
  bool HasCookingRecipe() const {
    if (!commands) return false;
    std::string_view s = *commands;
    for (size_t start = 0; start <= s.size();) {
      size_t end = s.find(';', start);
      if (end == std::string_view::npos) end = s.size();
      if (s.substr(start, end - start).starts_with("COOK")) return true;
      start = end + 1;
    }
    return false;
  }
  // Whether the command string holds `flag` anywhere (false without a command string).
  bool CommandsContain(std::string_view flag) const {
    return commands && commands->find(flag) != std::string::npos;
  }
};

// One badge definition (`DB::BADGE_DEFS`, 33 entries).
struct ItemGridLogic_BadgeDef {
  int graphic_id = 0;
  std::optional<std::string> badge_name;
  std::optional<std::string> desc;
  std::optional<std::string> commands;
  std::optional<std::string> QL_condition;
  // A one-line debug text, as for items.
  std::string GetPrettyPrint() const { return PrettyPrintDef(graphic_id, badge_name, desc); }
};

// One mission definition (`DB::MISSION_DEFS`).
struct ItemGridLogic_MissionDef {
  std::string mission_id;
  int mission_time = 0;
  std::string mission_name;
  std::string mission_desc;
  bool mission_main = false;
  ItemGridLogic_MissionConditionCategory appearanceCategory = ItemGridLogic_MissionConditionCategory::line;
  std::vector<std::string> appearanceId;
  std::vector<int> appearanceNumber;
  bool appearanceIsOr = false;
  ItemGridLogic_MissionConditionCategory completeCategory = ItemGridLogic_MissionConditionCategory::line;
  std::vector<std::string> completeId;
  std::vector<int> completeNumber;
  bool completeIsOr = false;
};
