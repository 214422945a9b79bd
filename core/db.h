#pragma once
// DB: the static store of every spreadsheet table. It is never instantiated; the tables live for the
// whole run. Only DB writes them (the four LANG_ fields are set per language by the director); the rest
// of the game reads them directly.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/attack_records.h"
#include "core/item_grid_defs.h"

class SaveFile;

class DB {
 public:
  DB() = delete;

  // ---- tables, in declaration order ----
  // Generation flag with which the attack statistics and the loot table were last loaded.
  static inline bool _qm2_stats_in_memory = false;
  // Dialogue and cutscene lines by line number (row number); entries 0 and 1 are null.
  static inline std::vector<std::optional<std::string>> lines;
  static inline std::unordered_map<std::string, int> line_id_map;
  // Read by the level builder's lazy-object handler; no loader fills it.
  static inline std::vector<std::string> LAZY_OBJs;
  static inline std::unordered_map<std::string, Hitbox_AttackStat> AT_map;
  // A scratch attack record for one hit built on the spot (a copy of a table attack with its angle
  // changed, handed to a borrowed hitbox, which copies it in).
  static inline Hitbox_AttackStat t_temp_attack_stat;
  static inline std::unordered_map<std::string, std::string> TRANSLATE_map;
  static inline std::unordered_map<std::string, std::string> DROP_map;
  static inline std::vector<ItemGridLogic_ItemOrToolDef> ITEM_DEFS;  // by item id (row number)
  static inline std::vector<ItemGridLogic_BadgeDef> BADGE_DEFS;      // 33 badges
  static inline std::vector<ItemGridLogic_MissionDef> MISSION_DEFS;  // by mission index
  // Current language; "CHINESE" by default. Nothing reloads by itself when it changes.
  static inline std::string GAME_LANGUAGE = "CHINESE";
  static inline std::string LANG_item_name_prefix = "<b><size=15><#ffffff>";
  static inline std::string LANG_item_name_suffix =
      "</color></size></b>\n<#d7d7d7><size=+4><sprite=15></size>";
  static inline std::string LANG_subcommand_prefix = "";
  static inline bool LANG_use_asia_binding_boxes = false;

  static constexpr int mainMissionNum = 44;
  static constexpr int sideMissionNum = 111;

  // Shared sheets.
  static constexpr const char* kSharedPrefix = "Data/Quillmere 2 - Spread Sheets - ";

  // ---- loading ----
  // Makes sure the store exists (the tables hold their defaults from the start).
  static void InitializeDB();
  // Start-up load: settings, fonts, album, then every table and the common sounds.
  static void LoadGameData(bool load_qm2_data);
  // After a language change: lines, items, translations, badges, missions.
  static void ReloadGameData();
  // LAZY_OBJs from the lazy-object sheet ("lazy_objects" beside the shared sheets): one entry
  // "condition/=/kind/=/settings" per row, numbered from 0 (LoadGameData runs it).
  static void LoadLazyObjects();
  // Three-letter prefix of the per-language sheets for a language text ("ENG" for any other text).
  static std::string_view LanguagePrefix(std::string_view game_language);
  // "Data/" + prefix + suffix for the current language ("_lines", "_items" …).
  static std::string LangSheet(std::string_view suffix);

  // ---- dialogue lines ----
  // Line number of "125", "intro" or "intro+2". Faults throw (see the loader's messages).
  static int GetLine(std::string_view line_id_expression);
  // Rich text of the title-screen credits.
  static std::string _LoadCreditsFile();

  // ---- missions ----
  static void missionConditionMaker(std::string_view cell, ItemGridLogic_MissionConditionCategory& category,
                                    std::vector<std::string>& ids, std::vector<int>& numbers, bool& is_or);
  static bool isMissionApeeared(int mission_index);
  static bool isMissionCleared(int mission_index);
  static void missionCheckByLines(int line_number);
  static void missionCheckByVisit(std::string_view level_name);
  static void missionCheckByItem();
  // `bool_id` null (nullptr) when the marked boolean has no ID.
  static void missionCheckByFlag(const std::string* bool_id);

  // ---- menu strings ----
  static std::string GetMenuString(std::string_view options_text);
  // The translation of a key; a missing key throws the dictionary's lookup error naming it.
  static const std::string& _Translate(std::string_view key);

 private:
  static void _LoadDialogueAndCutsceneLines();
  static void _LoadItemDefinitions();
  static void _LoadAttackStats(bool load_qm2_data);
  static void _LoadBadgeDefinitions();
  // `extend_progress`: append one progress flag per condition id to the save model's lists.
  static void _LoadMissionDefinitions(bool extend_progress);
  static void _LoadTranslateMap();
  static void _LoadDropData(bool load_qm2_data);

  static void _CheckMissionAppearance(const ItemGridLogic_MissionDef& m, int index, int line_number,
                                      std::string_view level_name);
  static void _CheckMissionComplete(const ItemGridLogic_MissionDef& m, int index, int line_number,
                                    std::string_view level_name);
  static SaveFile& _SaveModel();
};
