// The table store: start-up load, language reload, line expressions, credits and the row rules of
// every sheet.
#include "core/db.h"

#include <gtest/gtest.h>

#include "core/csv_reader.h"
#include "engine/core/numtext.h"
#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::MessageOf;
using qmtest::SheetsTest;

TEST_F(SheetsTest, StartUpLoadFillsEveryTableByRowNumber) {
  LoadTables();
  const size_t line_rows = CSVReader::Read("Data/CHN_lines").size();
  // The header is row 1 of the sheet, so data row k is stored at index k + 2 and the first two
  // entries stay empty. "intro" stands in the first data row, hence its id 2 below.
  ASSERT_EQ(DB::lines.size(), line_rows + 2);
  EXPECT_FALSE(DB::lines[0].has_value());
  EXPECT_FALSE(DB::lines[1].has_value());
  EXPECT_EQ(DB::line_id_map.at("intro"), 2);

  const size_t item_rows = CSVReader::Read("Data/CHN_items").size();
  ASSERT_EQ(DB::ITEM_DEFS.size(), item_rows + 2);
  EXPECT_EQ(DB::ITEM_DEFS[0].classification, ItemGridLogic_ITEM_CLASS::TOOL);
  EXPECT_FALSE(DB::ITEM_DEFS[2].item_name.has_value());  // row 2 is never an item
  EXPECT_EQ(DB::ITEM_DEFS[3].item_name, "苹果");           // item id = row number
  EXPECT_EQ(DB::ITEM_DEFS[3].hold_limit, 3);
  EXPECT_EQ(DB::ITEM_DEFS[3].price, 5);
  EXPECT_EQ(DB::ITEM_DEFS[22].classification, ItemGridLogic_ITEM_CLASS::STATUS);
  // Item 172 holds empty texts, unlike item 2, whose name has no value at all.
  EXPECT_EQ(DB::ITEM_DEFS[172].item_name, "");
  EXPECT_EQ(DB::ITEM_DEFS[172].flavor_text, "");
  EXPECT_EQ(DB::ITEM_DEFS[25].price, 0);  // an empty "$" cell

  ASSERT_EQ(DB::BADGE_DEFS.size(), 33u);
  EXPECT_EQ(DB::BADGE_DEFS[0].badge_name, "徽章0");  // data row 1 (the first is not read)
  EXPECT_EQ(DB::BADGE_DEFS[0].graphic_id, 100);
  EXPECT_EQ(DB::BADGE_DEFS[32].badge_name, "徽章32");

  const size_t mission_rows = CSVReader::Read("Data/CHN_missions").size();
  ASSERT_EQ(DB::MISSION_DEFS.size(), mission_rows - 1);  // the last row is not read
  EXPECT_EQ(DB::MISSION_DEFS[0].mission_id, "MAIN1");
  EXPECT_EQ(DB::MISSION_DEFS[7].mission_time, 12);  // "12分钟": the digits only
  EXPECT_TRUE(DB::MISSION_DEFS[0].mission_main);
  EXPECT_FALSE(DB::MISSION_DEFS[50].mission_main);

  EXPECT_EQ(DB::TRANSLATE_map.at("__OPT_ACCESS_ON"), "开");
}

// Each condition id owns two flags, so the two ids 12 and 34 of "line,12,34" give four. The flags
// are kept apart from MISSION_DEFS, whose texts a reload replaces, and must come through it
// unchanged.
TEST_F(SheetsTest, MissionProgressHoldsTwoFlagsPerConditionIdAndSurvivesALanguageReload) {
  LoadTables();
  for (size_t i = 0; i < DB::MISSION_DEFS.size(); ++i) {
    EXPECT_EQ(S().mission_appearance[i].size(), 2 * DB::MISSION_DEFS[i].appearanceId.size()) << i;
    EXPECT_EQ(S().mission_complete[i].size(), 2 * DB::MISSION_DEFS[i].completeId.size()) << i;
  }
  ASSERT_EQ(S().mission_complete[0].size(), 4u);  // "line,12,34"
  // One flag is set before the copies are taken, so that a reload which built fresh, unset flags
  // would show up as a difference.
  S().mission_complete[0][0] = true;
  auto appearance = S().mission_appearance;
  auto complete = S().mission_complete;
  // The languages go there and back, and the last one is English, on which the mission name
  // checked after the loop depends.
  for (const char* lang : {"ENGLISH", "CHINESE", "ENGLISH"}) {
    DB::GAME_LANGUAGE = lang;
    DB::ReloadGameData();
    EXPECT_EQ(S().mission_appearance, appearance) << lang;
    EXPECT_EQ(S().mission_complete, complete) << lang;
  }
  EXPECT_EQ(DB::MISSION_DEFS[0].mission_name, "Mission 0");
}

TEST_F(SheetsTest, LanguageReloadKeepsOldTranslationsAndLeavesAttacksAndLootAlone) {
  LoadTables();
  EXPECT_EQ(DB::TRANSLATE_map.at("CHN_ONLY_KEY"), "只有中文");
  // These two entries stand in no sheet: a reload that cleared and refilled the attack or loot
  // table would lose them. Translations are merged instead, so a key missing from the new sheet
  // keeps its text in the old language.
  DB::AT_map["marker"] = Hitbox_AttackStat{};
  DB::DROP_map["marker"] = "1#NOTHING";
  DB::GAME_LANGUAGE = "ENGLISH";
  DB::ReloadGameData();
  EXPECT_EQ(DB::TRANSLATE_map.at("__OPT_ACCESS_ON"), "ON");
  EXPECT_EQ(DB::TRANSLATE_map.at("CHN_ONLY_KEY"), "只有中文");  // the English sheet lacks it
  EXPECT_EQ(DB::AT_map.count("marker"), 1u);
  EXPECT_EQ(DB::DROP_map.count("marker"), 1u);
  EXPECT_EQ(DB::ITEM_DEFS[3].item_name, "Apple");
  EXPECT_EQ(DB::GetLine("intro"), 2);
}

TEST_F(SheetsTest, LanguagePrefixesFallBackToEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"ENGLISH", "ENG"}, {"CHINESE", "CHN"}, {"JAPANESE", "JPN"}, {"KOREAN", "KOR"},    {"RUSSIAN", "RUS"},
      {"FRENCH", "FRE"},  {"GERMAN", "GER"},  {"PORTUGUESE", "POR"}, {"SPANISH", "SPA"}, {"chinese", "ENG"},
      {"KLINGON", "ENG"}, {"", "ENG"}};
  // The names are compared with their case, so "chinese" is as unknown as "KLINGON" and both end
  // at ENG.
  for (auto [lang, prefix] : cases) EXPECT_EQ(DB::LanguagePrefix(lang), prefix) << lang;
  DB::GAME_LANGUAGE = "english";
  EXPECT_EQ(DB::LangSheet("_items"), "Data/ENG_items");
  DB::ReloadGameData();
  EXPECT_EQ(DB::ITEM_DEFS[3].item_name, "Apple");
}

TEST_F(SheetsTest, LineExpressions) {
  LoadTables();
  EXPECT_EQ(DB::GetLine("125"), 125);
  EXPECT_EQ(DB::GetLine("intro"), 2);
  // The text is cut at the plus signs: the id gives 2, the second piece adds 2, and the result is
  // 4.
  EXPECT_EQ(DB::GetLine("intro+2"), 4);
  EXPECT_EQ(DB::GetLine("intro+2+9"), 4);  // later pieces are ignored
  EXPECT_EQ(DB::GetLine("SAVE_GAME_TEXT"), DB::line_id_map.at("SAVE_GAME_TEXT"));
  // The message names the id alone, without the offset that followed it.
  EXPECT_EQ(MessageOf([] { DB::GetLine("nosuch+1"); }), "Could not find DB line : nosuch");
  EXPECT_THROW(DB::GetLine("nosuch"), std::out_of_range);
  // An empty text is parsed as a number and not looked up as an id, so it fails with a format
  // error. The next number does not fit a 32-bit int and is refused in the same way instead of
  // wrapping round.
  EXPECT_THROW(DB::GetLine(""), eng::FormatError);
  EXPECT_THROW(DB::GetLine("99999999999"), eng::FormatError);
  EXPECT_THROW(DB::GetLine("intro+x"), eng::FormatError);
}

// A record is the code, four bars, then the text with its speaker header. A number between stars
// is an offset from the row's own index: position 10 is stored at 12, so *3* becomes 15, and at
// position 11 (index 13) *-1* becomes 12. A name cell may start with a colour, as in
// "ff0000,Mara"; a name alone gets 898989, and an empty name gives no header.
TEST_F(SheetsTest, DialogueLineRecordsResolveStarsAndSpeakerHeaders) {
  std::string sheet = "CODE,NAME,LINE,ID\n";
  for (int pos = 0; pos < 12; ++pos) {
    if (pos == 10)
      sheet += "a*3*b,\"ff0000,Mara,extra\",Hello there.,ten\n";
    else if (pos == 11)
      sheet += "\"GO,*-1*\",,,eleven\n";
    else if (pos == 3)
      sheet += ",Elder,Welcome,\n";
    else
      sheet += ",,plain " + std::to_string(pos) + ",\n";
  }
  // The last row has no line end, because that would add a row without an ID column and the load
  // would throw.
  sheet += "x,,last,intro";
  E().resources().SetDataDir(DataDirWithSheet("ENG_lines", sheet));
  DB::GAME_LANGUAGE = "ENGLISH";
  DB::ReloadGameData();
  ASSERT_EQ(DB::lines.size(), 13u + 2u);
  EXPECT_EQ(DB::lines[12], "a15b||||<i><size=-10><color=#ff0000><*name_op>- Mara - <*name_ed></color></size></i>"
                           "<*stop=0.15>\nHello there.");
  EXPECT_EQ(DB::lines[2], "||||plain 0");
  EXPECT_EQ(DB::lines[13], "GO,12||||");
  EXPECT_EQ(DB::lines[5], "||||<i><size=-10><color=#898989><*name_op>- Elder - <*name_ed></color></size></i>"
                          "<*stop=0.15>\nWelcome");
  EXPECT_EQ(DB::line_id_map.at("ten"), 12);
  EXPECT_EQ(DB::GetLine("intro"), 14);

  // The Chinese and Japanese headers leave the italics out.
  DB::GAME_LANGUAGE = "CHINESE";
  DB::ReloadGameData();
  const std::string& intro_2 = *DB::lines[3];  // "ff0000,Mara" in the bundled sheet
  // The comparison stops at the first line break, so the header is checked and the spoken text
  // after it may change freely.
  EXPECT_EQ(intro_2.substr(0, intro_2.find('\n') + 1),
            "GO,4||||<size=-10><color=#ff0000><*name_op>- Mara - <*name_ed></color></size><*stop=0.15>\n");
}

TEST_F(SheetsTest, BadSheetsFailTheLoad) {
  DB::GAME_LANGUAGE = "ENGLISH";
  // Empty ids may repeat, as they do in the sheet of the test above, but a filled one must be
  // unique.
  E().resources().SetDataDir(DataDirWithSheet("ENG_lines", "CODE,NAME,LINE,ID\n,,a,dup\n,,b,dup"));
  EXPECT_THROW(DB::ReloadGameData(), std::invalid_argument);
  E().resources().SetDataDir(DataDirWithSheet("ENG_lines", "CODE,NAME,LINE,ID\na*x*b,,a,"));
  EXPECT_THROW(DB::ReloadGameData(), eng::FormatError);
  E().resources().SetDataDir(DataDirWithSheet("ENG_lines", "CODE,NAME,LINE\n,,a"));
  EXPECT_THROW(DB::ReloadGameData(), std::out_of_range);  // the row lacks ID
  std::string items = "NAME,GRAPHIC,DESC,CLASS,COMMANDS,LIMIT,$\n";
  // The 200 good rows reach past item 172, so the two loads below fail because of the bad last row
  // and not because the sheet is too short.
  for (int k = 0; k < 200; ++k) items += "n," + std::to_string(k) + ",d,ITEM,,1,\n";
  E().resources().SetDataDir(DataDirWithSheet("ENG_items", items + "n,1,d,WEAPON,,1,"));
  EXPECT_THROW(DB::ReloadGameData(), std::invalid_argument);
  // A price must be a plain number or empty. Mission times are read more loosely, taking the
  // digits out of the cell.
  E().resources().SetDataDir(DataDirWithSheet("ENG_items", items + "n,1,d,ITEM,,1,5$"));
  EXPECT_THROW(DB::ReloadGameData(), eng::FormatError);
  // A single row fills the table up to index 2, far from the entry 172 that the load needs.
  E().resources().SetDataDir(DataDirWithSheet("ENG_items", "NAME,GRAPHIC,DESC,CLASS,COMMANDS,LIMIT,$\nn,1,d,ITEM,,1,"));
  EXPECT_THROW(DB::ReloadGameData(), std::out_of_range);  // too short for item 172
  std::string missions = "TITLE,ID,TIME,MAIN,DESCRIPTION,APPEARANCE,COMPLETE\n";
  // With the final row added there are 157; the last one is not read, which still leaves 156
  // missions.
  for (int k = 0; k < 156; ++k) missions += "t,SUB1,,SUB,d,,\n";
  E().resources().SetDataDir(DataDirWithSheet("ENG_missions", missions + "t,SUB1,,SUB,d,,"));
  EXPECT_THROW(DB::ReloadGameData(), std::out_of_range);  // more than 155 data rows
}

TEST_F(SheetsTest, AttackStatsRowsAndDefaults) {
  LoadTables();
  const size_t rows = CSVReader::Read("Data/Quillmere 2 - Spread Sheets - AttackStats").size();
  // The sizes can match only if no attack name occurs twice, since repeated names would share one
  // map entry.
  EXPECT_EQ(DB::AT_map.size(), rows - 2);  // the first row and the row without a name are not read
  const Hitbox_AttackStat& none = DB::AT_map.at("none");
  EXPECT_EQ(none.damage_amount, 0);
  EXPECT_EQ(none.hitbox_material, Hitbox_HITBOX_MATERIAL::NONE);
  EXPECT_EQ(none.max_damage_limit, 40);
  const Hitbox_AttackStat& small = DB::AT_map.at("q1_liftable_small");
  // A filled cell is kept as it stands, like the 40 of "none" above; 9999 stands in for an empty
  // one.
  EXPECT_EQ(small.max_damage_limit, 9999);  // empty MAX_DMG
  EXPECT_FALSE(small.side_effects.has_value());
  EXPECT_EQ(small.atk_status, Hitbox_ATK_STATUS::NONE);
  const Hitbox_AttackStat& bomb = DB::AT_map.at("q1_bomb");
  EXPECT_TRUE(bomb.multi_directional_knock);
  EXPECT_EQ(bomb.atk_effect1, Hitbox_ATK_EFFECT::BOMB);
  EXPECT_EQ(bomb.atk_effect2, Hitbox_ATK_EFFECT::BOX_DESTROYER);
  EXPECT_EQ(bomb.color, "f7941d");
  EXPECT_EQ(bomb.atk_immune_tag, "q1_bomb");
  EXPECT_FALSE(DB::AT_map.at("q1_tumble_weed").multi_directional_knock);  // "y" in lower case
  EXPECT_EQ(DB::AT_map.at("q1_vizu_bullet").atk_class, Hitbox_ATK_CLASS::PROJECTILE);
  EXPECT_FLOAT_EQ(DB::AT_map.at("q1_vizu_bullet").knock_back_angle_variance, 10.5f);
  for (const char* name : {"q1_wrecker_emp", "q1_flint", "q1_cacti_bomb", "q1_duri_fruit_boss", "q1_harpy_whirl"})
    EXPECT_EQ(DB::AT_map.count(name), 1u) << name;
}

TEST_F(SheetsTest, LootRowsOfTheOtherGenerationAreSkipped) {
  LoadTables();
  EXPECT_EQ(DB::DROP_map.count("Q2_BOX_KEEPER_S"), 0u);  // GAME "2"
  EXPECT_EQ(DB::DROP_map.count("Q1_BOX_L"), 1u);         // GAME "1"
  EXPECT_EQ(DB::DROP_map.count("Q1_BOX_S"), 1u);         // GAME empty
  // The first ten characters are one whole loot entry with its closing semicolon, so the entries
  // after it are left open.
  EXPECT_EQ(DB::DROP_map.at("Q1_BOX_S").substr(0, 10), "1#NOTHING;");
  EXPECT_EQ(DB::DROP_map.count("GROUP (row not read)"), 0u);
}

TEST_F(SheetsTest, TitleCreditsText) {
  const std::string text = DB::_LoadCreditsFile();
  const std::string start = "<i><#7bb4c8>制作</color></i>\n<size=+1.25>甲某</size>\n\n<i><#7bb4c8>程序";
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test. The expected text runs into the second heading to pin down the blank line between two
  // groups.
  EXPECT_EQ(text.rfind(start, 0), 0u) << text;
  EXPECT_NE(text.find("<size=-1.5><#253058>引擎与工具</color></size>\n<size=+1.25>乙某</size>\n"),
            std::string::npos);
}

}  // namespace
