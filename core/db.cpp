/*
 * Loads the game's tables from spreadsheet sheets and resolves line expressions to line numbers.
 * Text sheets are picked by GAME_LANGUAGE; shared sheets have a path that does not depend on it.
 * LoadGameData is the full load and needs the save model, while ReloadGameData repeats only the
 * language sheets and leaves the save model alone. The line, item, badge and mission loaders fill
 * a local table and move it into place at the end, so a bad row throws before the old table is
 * replaced. GetLine depends on the ID map that the dialogue load fills.
 */
#include "core/db.h"

#include <limits>
#include <stdexcept>

#include "core/csv_reader.h"
#include "core/enum_parse.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"

namespace {

// The resource path of a shared sheet.
std::string SharedSheet(const char* name) {
  std::string path = DB::kSharedPrefix;
  path += name;
  return path;
}

const std::string& Cell(const CSVRow& row, std::string_view key) { return CSVReader::Cell(row, key); }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Keeps an empty cell distinct from text in the optional fields of an attack record.
std::optional<std::string> TextOrNull(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Languages and sheets

std::string_view DB::LanguagePrefix(std::string_view lang) {
  if (lang == "ENGLISH") return "ENG";
  if (lang == "CHINESE") return "CHN";
  if (lang == "JAPANESE") return "JPN";
  if (lang == "KOREAN") return "KOR";
  if (lang == "RUSSIAN") return "RUS";
  if (lang == "FRENCH") return "FRE";
  if (lang == "GERMAN") return "GER";
  if (lang == "PORTUGUESE") return "POR";
  if (lang == "SPANISH") return "SPA";
  // An unknown language name falls back to the English sheets instead of failing.
  return "ENG";
}

// With GAME_LANGUAGE "JAPANESE" and suffix "_items" this gives "Data/JPN_items". The language is
// read on each call, so it must be set before a loader runs.
std::string DB::LangSheet(std::string_view suffix) {
  std::string s = "Data/";
  s += LanguagePrefix(GAME_LANGUAGE);
  s += suffix;
  return s;
}

SaveFile& DB::_SaveModel() {
  if (!QM2::save_file)
    throw std::runtime_error("DB: the save model does not exist yet (QM2::save_file is null)");
  return *QM2::save_file;
}

// ---------------------------------------------------------------------------------------------
// Loading

void DB::InitializeDB() {}

void DB::LoadGameData(bool load_qm2_data) {
  // Fetched first, so a missing save model throws before any table is touched.
  SaveFile& save = _SaveModel();
  save.UnpackSettings();  // sets GAME_LANGUAGE among the other settings
  if (QM2::services.director) QM2::services.director->SwapAllFonts();
  save.UnpackAlbumSave();
  _LoadDialogueAndCutsceneLines();
  _LoadItemDefinitions();
  _LoadAttackStats(load_qm2_data);
  _LoadBadgeDefinitions();
  _LoadMissionDefinitions(true);
  _LoadTranslateMap();
  _LoadDropData(load_qm2_data);
  LoadLazyObjects();
  // The second mission load: after start-up every mission holds two progress flags per condition id,
  // which is the length the save text stores.
  _LoadMissionDefinitions(true);
  if (QM2::services.sound) QM2::services.sound->LoadAllCommonSfx(load_qm2_data);
  // Set last, because the attack and drop loaders compare the new request with the flag of the
  // previous load to decide whether their tables can stay.
  _qm2_stats_in_memory = load_qm2_data;
}

// Suits a change of language: each loader called here reads a sheet chosen by GAME_LANGUAGE.
// Attack stats, drops and lazy objects come from shared sheets and stay as they are.
void DB::ReloadGameData() {
  _LoadDialogueAndCutsceneLines();
  _LoadItemDefinitions();
  _LoadTranslateMap();
  _LoadBadgeDefinitions();
  // The progress lists keep their start-up length and flags: the save text stores them back to back.
  _LoadMissionDefinitions(false);
}

void DB::_LoadDialogueAndCutsceneLines() {
  line_id_map.clear();
  std::vector<CSVRow> rows = CSVReader::Read(LangSheet("_lines"));
  // Data row i is stored at index i + 2, which is its line number in a sheet that counts from 1
  // and starts with a header. Entries 0 and 1 stay null.
  std::vector<std::optional<std::string>> new_lines(rows.size() + 2);

  // For Japanese and Chinese the speaker's name is set without the italic tags; the rest of the
  // markup is the same.
  const bool asian = GAME_LANGUAGE == "JAPANESE" || GAME_LANGUAGE == "CHINESE";
  const std::string name_prefix =
      asian ? "<size=-10><color=#898989><*name_op>- " : "<i><size=-10><color=#898989><*name_op>- ";
  const std::string colored_prefix =
      asian ? "<size=-10><color=#{0}><*name_op>- " : "<i><size=-10><color=#{0}><*name_op>- ";
  const std::string name_suffix =
      asian ? " - <*name_ed></color></size><*stop=0.15>\n" : " - <*name_ed></color></size></i><*stop=0.15>\n";
  const size_t colour_at = colored_prefix.find("{0}");

  for (size_t i = 0; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    const int n = static_cast<int>(i) + 2;
    std::string code = Cell(row, "CODE");
    if (code.find('*') != std::string::npos) {
      std::string joined;
      size_t start = 0, piece = 0;
      while (true) {
        size_t star = code.find('*', start);
        std::string_view part = std::string_view(code).substr(
            start, star == std::string::npos ? std::string::npos : star - start);
        if (piece % 2 == 1) {
          joined += eng::FormatInt(static_cast<int64_t>(n) + eng::ParseInt(part));
        } else {
          joined += part;
        }
        ++piece;
        if (star == std::string::npos) break;
        start = star + 1;
      }
      code = std::move(joined);
    }
    const std::string& name = Cell(row, "NAME");
    const std::string& line = Cell(row, "LINE");
    // Four bars separate the code from the displayed text in the stored entry.
    std::string entry = code + "||||";
    if (name.empty()) {
      entry += line;
    } else if (name.find(',') == std::string::npos) {
      entry += name_prefix + name + name_suffix + line;
    } else {
      // The part before the first comma is the colour and the next part the speaker: "ff0000,Bob"
      // shows Bob in ff0000. A name without a comma takes the fixed grey prefix above.
      size_t comma = name.find(',');
      std::string_view colour = std::string_view(name).substr(0, comma);
      std::string_view rest = std::string_view(name).substr(comma + 1);
      std::string_view who = rest.substr(0, rest.find(','));  // further pieces are ignored
      std::string prefix = colored_prefix;
      // Replaces the three characters of the {0} placeholder. The work is done on a copy, as the
      // template serves the other rows too.
      prefix.replace(colour_at, 3, colour);
      entry += prefix;
      entry += who;
      entry += name_suffix + line;
    }
    new_lines[n] = std::move(entry);
    const std::string& id = Cell(row, "ID");
    // The ID maps to the same number n that indexes the line table, so a result of GetLine can be
    // used as an index there. A repeated ID stops the load, since it would make lookups ambiguous.
    if (!id.empty()) {
      if (!line_id_map.emplace(id, n).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
    }
  }
  lines = std::move(new_lines);
}

void DB::_LoadItemDefinitions() {
  std::vector<CSVRow> rows = CSVReader::Read(LangSheet("_items"));
  std::vector<ItemGridLogic_ItemOrToolDef> defs(rows.size() + 2);
  // Data row 0 is skipped and row i defines item id i + 2, so row 170 becomes id 172. Ids 0 to 2
  // get nothing from the sheet and keep their defaults, apart from the class given to id 0 below.
  for (size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    ItemGridLogic_ItemOrToolDef& d = defs[i + 2];
    d.item_name = Cell(row, "NAME");
    d.graphic_id = eng::ParseInt(Cell(row, "GRAPHIC"));
    d.flavor_text = Cell(row, "DESC");
    d.classification =
        qm::ParseEnumName<ItemGridLogic_ITEM_CLASS>(Cell(row, "CLASS"), ItemGridLogic_ITEM_CLASS_names);
    d.commands = Cell(row, "COMMANDS");
    d.hold_limit = eng::ParseInt(Cell(row, "LIMIT"));
    const std::string& price = Cell(row, "$");
    d.price = price.empty() ? 0 : eng::ParseInt(price);
  }
  // Must precede the writes to entry 172 below. The table has two entries more than the sheet has
  // data rows, so at least 171 rows are needed.
  if (defs.size() <= 172)
    throw std::out_of_range("The items sheet is too short to hold item id 172 (" +
                            std::to_string(rows.size()) + " data rows)");
  defs[0].classification = ItemGridLogic_ITEM_CLASS::TOOL;
  // Id 172 has its name and description blanked whatever the sheet says; its other fields keep the
  // sheet's values.
  defs[172].item_name = "";
  defs[172].flavor_text = "";
  ITEM_DEFS = std::move(defs);
}

void DB::_LoadBadgeDefinitions() {
  std::vector<CSVRow> rows = CSVReader::Read(LangSheet("_badges"));
  // Row 0 is skipped and rows 1 to 33 fill badges 0 to 32, hence 34 rows. Further rows are
  // ignored.
  if (rows.size() < 34)
    throw std::out_of_range("The badges sheet needs 34 data rows, it has " + std::to_string(rows.size()));
  std::vector<ItemGridLogic_BadgeDef> defs(33);
  for (int k = 0; k < 33; ++k) {
    const CSVRow& row = rows[k + 1];
    ItemGridLogic_BadgeDef& b = defs[k];
    b.badge_name = Cell(row, "NAME");
    b.graphic_id = eng::ParseInt(Cell(row, "GRAPHIC"));
    b.desc = Cell(row, "DESC");
    b.commands = Cell(row, "COMMANDS");
    b.QL_condition = Cell(row, "CONDITION");
  }
  BADGE_DEFS = std::move(defs);
}

void DB::_LoadMissionDefinitions(bool extend_progress) {
  std::vector<CSVRow> rows = CSVReader::Read(LangSheet("_missions"));
  if (rows.empty()) throw std::out_of_range("The missions sheet has no data rows");
  const size_t count = rows.size() - 1;  // the last data row is not read
  // The mission index also selects a slot in the save model's progress lists, so the count may not
  // exceed the number of slots.
  if (count > static_cast<size_t>(SaveFile::kMissionSlots))
    throw std::out_of_range("The missions sheet holds more than " +
                            std::to_string(SaveFile::kMissionSlots + 1) +
                            " data rows: " + std::to_string(rows.size()));
  // Stays null when progress is not extended, so that path works without touching the save model.
  SaveFile* save = extend_progress ? &_SaveModel() : nullptr;
  std::vector<ItemGridLogic_MissionDef> defs(count);
  for (size_t i = 0; i < count; ++i) {
    const CSVRow& row = rows[i];
    ItemGridLogic_MissionDef& m = defs[i];
    m.mission_name = Cell(row, "TITLE");
    m.mission_id = Cell(row, "ID");
    std::string digits;
    // Only the digits count, so "1:30" becomes "130" and is stored as 130, not as a converted
    // duration. No digits, or digits that fail to parse, give 0.
    for (char c : Cell(row, "TIME"))
      if (c >= '0' && c <= '9') digits += c;
    m.mission_time = digits.empty() ? 0 : eng::TryParseInt(digits).value_or(0);
    m.mission_main = Cell(row, "MAIN") == "MAIN";
    m.mission_desc = Cell(row, "DESCRIPTION");
    missionConditionMaker(Cell(row, "APPEARANCE"), m.appearanceCategory, m.appearanceId, m.appearanceNumber,
                          m.appearanceIsOr);
    missionConditionMaker(Cell(row, "COMPLETE"), m.completeCategory, m.completeId, m.completeNumber,
                          m.completeIsOr);
    // Flags are appended, never reset, so each extending call lengthens the lists by one false
    // flag per condition id. For a mission with 3 ids whose list starts empty, two calls leave 6
    // flags. An extra call would shift what the save text stores.
    if (save) {
      save->mission_appearance[i].insert(save->mission_appearance[i].end(), m.appearanceId.size(), false);
      save->mission_complete[i].insert(save->mission_complete[i].end(), m.completeId.size(), false);
    }
  }
  MISSION_DEFS = std::move(defs);
}

void DB::_LoadTranslateMap() {
  std::vector<CSVRow> rows = CSVReader::Read(LangSheet("_misc"));
  // Entries are merged into the map: a BASE that is already there takes the new translation, and a
  // repeated one in the sheet takes the last.
  for (const CSVRow& row : rows) TRANSLATE_map[Cell(row, "BASE")] = Cell(row, "TRANSLATE_PC");
}

void DB::_LoadAttackStats(bool load_qm2_data) {
  // Keeps the table when it was loaded for the same setting. An empty map is always loaded,
  // whatever the flag says.
  if (!AT_map.empty() && _qm2_stats_in_memory == load_qm2_data) return;
  AT_map.clear();
  std::vector<CSVRow> rows = CSVReader::Read(SharedSheet("AttackStats"));
  // The last argument supplies both the enumeration type and the result for an empty cell, its
  // value 0, such as NONE or DEFAULT. A cell with text goes through the name parser. ATK_CLASS
  // does not use this helper, so its cell gets no such default.
  auto enum_or_zero = [](const std::string& cell, const auto& names, auto zero) {
    using E = decltype(zero);
    return cell.empty() ? zero : qm::ParseEnumName<E>(cell, names);
  };
  // Data row 0 is skipped, and so are rows without a name, before their other cells are parsed.
  for (size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    const std::string& name = Cell(row, "NAME");
    if (name.empty()) continue;
    Hitbox_AttackStat a;
    a.atk_class = qm::ParseEnumName<Hitbox_ATK_CLASS>(Cell(row, "ATK_CLASS"), Hitbox_ATK_CLASS_names);
    a.damage_amount = eng::ParseInt(Cell(row, "DMG"));
    a.knock_back_force = eng::ParseFloat(Cell(row, "KB_FORCE"));
    a.hitbox_material =
        enum_or_zero(Cell(row, "HIT_MATERIAL"), Hitbox_HITBOX_MATERIAL_names, Hitbox_HITBOX_MATERIAL{});
    a.atk_effect1 = enum_or_zero(Cell(row, "EFFECT_01"), Hitbox_ATK_EFFECT_names, Hitbox_ATK_EFFECT{});
    a.atk_effect2 = enum_or_zero(Cell(row, "EFFECT_02"), Hitbox_ATK_EFFECT_names, Hitbox_ATK_EFFECT{});
    a.side_effects = TextOrNull(Cell(row, "SIDE_EFFECTS"));
    a.proj_rxn_to_ground = enum_or_zero(Cell(row, "PROJ_RXN_TO_GND"), Hitbox_PROJ_RXN_TO_GROUND_names,
                                        Hitbox_PROJ_RXN_TO_GROUND{});
    const std::string& max_dmg = Cell(row, "MAX_DMG");
    a.max_damage_limit = max_dmg.empty() ? 9999 : eng::ParseInt(max_dmg);
    const std::string& kb_angle = Cell(row, "KB_ANGLE");
    a.knock_back_angle = kb_angle.empty() ? 0.f : eng::ParseFloat(kb_angle);
    a.multi_directional_knock = Cell(row, "MULTIDIR_KB") == "Y";
    const std::string& kb_var = Cell(row, "KB_ANGLE_VAR");
    a.knock_back_angle_variance = kb_var.empty() ? 0.f : eng::ParseFloat(kb_var);
    a.atk_immune_tag = TextOrNull(Cell(row, "IMMUNE_TAG"));
    a.collide_calc_mode = enum_or_zero(Cell(row, "COLLIDE_PT"), Hitbox_COLLIDE_PT_CALC_MODE_names,
                                       Hitbox_COLLIDE_PT_CALC_MODE{});
    a.reflectable = Cell(row, "REFLECTABLE") == "Y";
    a.absorbable = Cell(row, "ABSORBABLE") == "Y";
    const std::string& prio = Cell(row, "X_PRIORITY");
    a.extra_priority = prio.empty() ? 0.f : eng::ParseFloat(prio);
    a.color = TextOrNull(Cell(row, "COLOR"));
    a.atk_status = Hitbox_ATK_STATUS::NONE;
    a.activation_ID = 0;
    // If a name occurs twice, the later row replaces the earlier one.
    AT_map[name] = std::move(a);
  }
}

void DB::LoadLazyObjects() {
  // Cleared first because entries are appended; a second load would otherwise double the list.
  LAZY_OBJs.clear();
  for (const CSVRow& row : CSVReader::Read(SharedSheet("lazy_objects")))
    LAZY_OBJs.push_back(Cell(row, "LAZY_OBJ"));
}

void DB::_LoadDropData(bool load_qm2_data) {
  // The same reuse rule as for attack stats, but here the setting also decides which rows are
  // taken, so a change of setting needs a fresh load.
  if (!DROP_map.empty() && _qm2_stats_in_memory == load_qm2_data) return;
  DROP_map.clear();
  std::vector<CSVRow> rows = CSVReader::Read(SharedSheet("drop_sheet"));
  for (size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    const std::string& game = Cell(row, "GAME");
    // Game "1" rows are used only without the QM2 data and game "2" rows only with it; a row with
    // another value is used in both cases. For a GROUP listed under both games, this filter
    // decides which drop data is stored.
    if ((game == "1" && load_qm2_data) || (game == "2" && !load_qm2_data)) continue;
    DROP_map[Cell(row, "GROUP")] = Cell(row, "DROP_DATA");
  }
}

// ---------------------------------------------------------------------------------------------
// Line expressions and credits

int DB::GetLine(std::string_view expr) {
  // An expression of digits is already a line number: "120" gives 120 without a lookup, so an ID
  // made only of digits can't be reached here.
  if (AllDigits(expr)) return eng::ParseInt(expr);
  size_t plus = expr.find('+');
  // Without a plus sign the whole expression must be a known ID; an unknown one throws
  // std::out_of_range, while the form with an offset below throws std::runtime_error.
  if (plus == std::string_view::npos) {
    auto it = line_id_map.find(std::string(expr));
    if (it == line_id_map.end())
      throw std::out_of_range("The given key '" + std::string(expr) + "' was not present in the dictionary.");
    return it->second;
  }
  std::string first(expr.substr(0, plus));
  std::string_view rest = expr.substr(plus + 1);
  std::string_view second = rest.substr(0, rest.find('+'));  // further pieces are ignored
  auto it = line_id_map.find(first);
  if (it == line_id_map.end()) throw std::runtime_error("Could not find DB line : " + first);
  return it->second + eng::ParseInt(second);
}

std::string DB::_LoadCreditsFile() {
  std::vector<CSVRow> rows = CSVReader::Read(SharedSheet("Intro Credits File"));
  std::string out;
  for (const CSVRow& row : rows) {
    const std::string& category = Cell(row, "Category");
    // A category makes the row a heading, and its Name and Reason cells are not read.
    if (!category.empty()) {
      out += "<i><#7bb4c8>" + category + "</color></i>\n";
      continue;
    }
    const std::string& name = Cell(row, "Name");
    // A row with neither category nor name becomes a blank line, which spaces the credits; a
    // reason on such a row is not shown.
    if (name.empty()) {
      out += "\n";
      continue;
    }
    const std::string& reason = Cell(row, "Reason");
    // The reason goes on its own smaller line above the name; without one, only the name line is
    // written.
    if (!reason.empty()) out += "<size=-1.5><#253058>" + reason + "</color></size>\n";
    out += "<size=+1.25>" + name + "</size>\n";
  }
  return out;
}
