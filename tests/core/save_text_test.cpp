// The save text: writer and reader field by field, the new-game text, older and broken texts, and
// the partial rewrites of the current slot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "tests/core/persistence_fixture.h"

namespace qmtest {
namespace {

using SE = SaveFile::SAVE_ENUMS;

class SaveTextTest : public PersistTest {
 protected:
  // Gives every part of the model a value of its own.
  void FillModel(SaveFile& s) {
    for (int i = 0; i < SaveFile::kGeneralInts; ++i) s._general_ints[i] = 1000 + i;
    s.GeneralInt(SE::SECS_PLAYED) = 4321;
    s.GeneralInt(SE::EQUIPPED_ARMOR) = 2;  // an armour and a bat the hero has
    s.GeneralInt(SE::EQUIPPED_BAT) = 3;
    for (int i = 0; i < SaveFile::kToolSlots; ++i) s._tool_IDs[i] = 30 + i;
    for (int i = 0; i < SaveFile::kItemSlots; ++i) {
      s._item_IDs[i] = i % 2 ? 0 : 3 + i % 3;  // item ids are sheet rows; 3 is the first item
      s._item_ID_count[i] = i % 7;
    }
    for (int i = 0; i < SaveFile::kWheelSlots; ++i) {
      s._wheel_IDs[i] = 200 + i;
      s._wheel_DIs[i] = i % 2 ? -1 : i;
    }
    for (int i = 0; i < SaveFile::kStatusSlots; ++i) s._status_inventory[i] = i * 3;
    for (int i = 0; i < SaveFile::kBadges; ++i) s._badges_earned_cache[i] = i % 3 == 0;
    for (int i = 0; i < SaveFile::kBooleans; ++i) s._booleans[i] = i % 5 == 1;
    s._visited_region = {true, false, true, false, false, true};
    s._visited_minimap.assign(SaveFile::kMinimapCells, false);
    for (int i = 0; i < SaveFile::kMinimapCells; i += 997) s._visited_minimap[i] = true;
    for (int m = 0; m < SaveFile::kMissionSlots; ++m)
      for (size_t k = 0; k < s.mission_appearance[m].size(); ++k) {
        s.mission_appearance[m][k] = (m + k) % 2 == 0;
        s.mission_complete[m][k] = (m * k) % 3 == 1;
      }
    s.guideSeqProgress = 6;
    s.tool_hud_ID = 41;
    s.tool_hud_DI = 3;
    s.SLOTS_MAX = 12;
    SavaParam p;
    p.userTag = "5_u42";
    p.isTriggerGuidePanel_1 = true;
    p.bHegemony = true;
    p.mapPointDataList = {{1, 10, -20}, {7, 300, 40}};
    s.set_saveParam(p);
    scene_.player.hp = 44;
    scene_.player.hover = {12.5f, -3.25f};
    scene_.room.hover_warp = "q1_phoenix_lab_02";
    scene_.guide_choice = true;
  }

  // A text that only the reader's checks should see: the new-game text with one field replaced.
  std::string NewGameWith(int field, const std::string& value) {
    std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
    p[field] = value;
    return Join(p);
  }
};

TEST_F(SaveTextTest, WriteThenReadRestoresEveryField) {
  LoadTables();  // item definitions (slot counting) and the mission lists
  FillModel(S());
  const std::string text = S()._NS_CompactSaveDataAsString();

  const std::vector<std::string> p = Pieces(text);
  ASSERT_EQ(p.size(), 291u);
  EXPECT_EQ(p[0], "q1_panselo_village_01");
  EXPECT_EQ(p.back().substr(p.back().size() - 2), "},");
  EXPECT_EQ(p[287], "True");
  EXPECT_EQ(p[288], "");
  EXPECT_EQ(p[289], "0");
  // live values were copied in before writing
  EXPECT_EQ(p[2], "44");
  EXPECT_EQ(p[5], "41");
  EXPECT_EQ(p[13], "12");

  // A second model, as after restarting the game, reads it back.
  SaveFile copy;
  for (int m = 0; m < SaveFile::kMissionSlots; ++m) {
    copy.mission_appearance[m].assign(S().mission_appearance[m].size(), false);
    copy.mission_complete[m].assign(S().mission_complete[m].size(), false);
  }
  QM2::save_file = &copy;
  scene_.room.hover_warp.clear();
  scene_.player.hover = {};
  scene_.guide_choice = false;
  TestMgr::bHegemony = false;
  copy._NS_ProcessSaveDataString(text, false);
  QM2::save_file = &S();

  EXPECT_EQ(copy._general_ints, S()._general_ints);
  EXPECT_EQ(copy._tool_IDs, S()._tool_IDs);
  EXPECT_EQ(copy._item_IDs, S()._item_IDs);
  EXPECT_EQ(copy._item_ID_count, S()._item_ID_count);
  EXPECT_EQ(copy._wheel_IDs, S()._wheel_IDs);
  EXPECT_EQ(copy._wheel_DIs, S()._wheel_DIs);
  EXPECT_EQ(copy._status_inventory, S()._status_inventory);
  EXPECT_EQ(copy._badges_earned_cache, S()._badges_earned_cache);
  EXPECT_EQ(copy._booleans, S()._booleans);
  EXPECT_EQ(copy._visited_region, S()._visited_region);
  EXPECT_EQ(copy._visited_minimap, S()._visited_minimap);
  EXPECT_EQ(copy.mission_appearance, S().mission_appearance);
  EXPECT_EQ(copy.mission_complete, S().mission_complete);
  EXPECT_EQ(copy.guideSeqProgress, 6);
  EXPECT_EQ(copy.tool_hud_ID, 41);
  EXPECT_EQ(copy.tool_hud_DI, 3);
  EXPECT_EQ(copy.SLOTS_MAX, 12);
  ASSERT_TRUE(copy.saveParam());
  EXPECT_EQ(*copy.saveParam(), *S().saveParam());
  EXPECT_TRUE(TestMgr::bHegemony);
  EXPECT_TRUE(scene_.guide_choice);
  EXPECT_EQ(scene_.room.hover_warp, "q1_phoenix_lab_02");
  EXPECT_EQ(scene_.player.hover.x, 12.5f);
  EXPECT_EQ(scene_.player.hover.y, -3.25f);

  // The player and the room: hit points from the text, the maxima from the collectibles.
  EXPECT_EQ(scene_.player.hp, 44);
  EXPECT_EQ(scene_.player.max_hp, 280);       // 4 x 1002 + 60, at most 280
  EXPECT_EQ(scene_.player.max_stamina, 620);  // 15 x 1003 + 125, at most 620
  EXPECT_EQ(scene_.player.stamina, 310);
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"q1_panselo_village_01"});
  EXPECT_EQ(scene_.room.door_end_id, 9000);
  EXPECT_TRUE(scene_.fader.fades_to_black.empty());  // from the menu the fade to black is skipped
}

TEST_F(SaveTextTest, WriterFoldsThePlayClockAndCapsIt) {
  S().GeneralInt(SE::SECS_PLAYED) = 100;
  SaveFile::time_file_was_loaded = static_cast<float>(E().time().realtimeSinceStartup) - 30.f;
  EXPECT_EQ(Pieces(S()._NS_CompactSaveDataAsString())[1], "130");
  // the clock restarted: a second save adds nothing more
  EXPECT_EQ(Pieces(S()._NS_CompactSaveDataAsString())[1], "130");

  S().GeneralInt(SE::SECS_PLAYED) = 3602400;
  EXPECT_EQ(Pieces(S()._NS_CompactSaveDataAsString())[1], "3602342");
}

TEST_F(SaveTextTest, NewGameTextReadsBackAsANewGame) {
  GiveMissionLists(2);
  const std::string text = S()._NS_CreateEmptySaveString(false);
  const std::vector<std::string> p = Pieces(text);
  ASSERT_EQ(p.size(), 291u);
  EXPECT_EQ(p[241], "10");
  EXPECT_EQ(p[233], "1");
  EXPECT_EQ(p[258], "1");
  EXPECT_EQ(p[281], std::string(154 * 2, '0'));
  EXPECT_EQ(p[280].size(), 414788u);
  EXPECT_EQ(SaveFile::SavaParamFromJson(SaveFile::_SavaParamPiece(p[290]))->userTag, "5_u42");
  EXPECT_TRUE(S()._NS_CreateEmptySaveString(true).empty());

  S()._NS_ProcessSaveDataString(text, false);
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"cutscene_intro"});
  EXPECT_EQ(scene_.player.hp, 30);
  EXPECT_EQ(scene_.player.max_hp, 60);
  EXPECT_EQ(scene_.player.max_stamina, 125);
  EXPECT_EQ(S().SLOTS_MAX, 8);
  EXPECT_EQ(S()._status_inventory[12], 10);
}

TEST_F(SaveTextTest, RegionFieldEmptyKeepsMissingClears) {
  S()._visited_region = {true, true, false, false, false, true};
  S()._NS_ProcessSaveDataString(NewGameWith(279, ""), false);
  EXPECT_EQ(S()._visited_region, (std::vector<bool>{true, true, false, false, false, true}));

  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p.resize(279);  // ends after field 278
  S()._NS_ProcessSaveDataString(Join(p), false);
  EXPECT_EQ(S()._visited_region, std::vector<bool>(6, false));
}

TEST_F(SaveTextTest, OlderTextsWithoutTheAccountRecordLoad) {
  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p[11] = "777";  // MONEY
  p.resize(285);  // no guide choice, no reserved fields, no account record
  SavaParam kept;
  kept.userTag = "kept";
  S().set_saveParam(kept);
  scene_.guide_choice = true;

  S()._NS_ProcessSaveDataString(Join(p), false);
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 777);
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"cutscene_intro"});
  EXPECT_EQ(S().saveParam()->userTag, "kept");  // a text without field 290 leaves the record
  EXPECT_TRUE(scene_.guide_choice);             // and without field 287 the choice flag
}

// An older text of 290 fields ends with the writer's final comma, so its last piece is empty: it has
// no account record, loads, and gets a record for the account logged in.
TEST_F(SaveTextTest, An290FieldTextEndingInACommaLoadsAndIsRetagged) {
  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p[11] = "777";  // MONEY
  p.resize(290);
  const std::string older = Join(p) + ",";
  ASSERT_EQ(Pieces(older).size(), 291u);
  ASSERT_EQ(Pieces(older).back(), "");
  SavaParam other;
  other.userTag = "9_someone";
  other.bHegemony = true;
  S().set_saveParam(other);

  S()._NS_ProcessSaveDataString(older, false);
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 777);
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"cutscene_intro"});
  ASSERT_TRUE(S().saveParam().has_value());
  EXPECT_EQ(S().saveParam()->userTag, "5_u42");
  EXPECT_FALSE(TestMgr::bHegemony);
  EXPECT_FALSE(SaveErrorShown());
  // the next save writes the record, and that text passes the account check
  SaveFile::save_file_index = 1;
  S().SaveGame();
  std::string loaded;
  ASSERT_TRUE(store_.load(loaded, "file_1"));
  EXPECT_THAT(Pieces(loaded).back(), ::testing::HasSubstr("\"userTag\":\"5_u42\""));
}

TEST_F(SaveTextTest, GuideChoiceParsesAnyCase) {
  for (auto [value, expected] : {std::pair{"true", true}, {"TRUE", true}, {"False", false}, {"yes", false}}) {
    scene_.guide_choice = !expected;
    QM2::level_load_in_progress = false;
    S()._NS_ProcessSaveDataString(NewGameWith(287, value), false);
    EXPECT_EQ(scene_.guide_choice, expected) << value;
  }
}

TEST_F(SaveTextTest, RefusedTextsLeaveTheModelAsItWas) {
  const std::string good = S()._NS_CreateEmptySaveString(false);
  std::vector<std::string> short_text = Pieces(good);
  short_text.resize(200);
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += "x,";

  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"too few fields", Join(short_text), "at least 279 fields"},
      {"room with a path", NewGameWith(0, "../../etc/passwd"), "not a plain level name"},
      {"empty room", NewGameWith(0, ""), "not a plain level name"},
      {"room with a blank", NewGameWith(0, "q1 room"), "Culprit: q1 room"},
      {"non-numeric integer", NewGameWith(11, "12abc"), "Field 11 of the save text is not a whole number"},
      {"integer too large", NewGameWith(20, "99999999999"), "Field 20"},
      {"hover level with a path", NewGameWith(284, "a/b"), "hover-warp room"},
      {"hover position", NewGameWith(285, "x"), "hover-warp position"},
      {"5,000 fields of garbage", garbage, "Field 1 of the save text is not a whole number"},
      {"armour past the last", NewGameWith(7, "4"), "Field 7 of the save text names an armour"},
      {"armour below none", NewGameWith(7, "-1"),
       "the hero does not have (0 to 3). The save was not loaded. Culprit: -1"},
      {"bat past the last", NewGameWith(8, "5"),
       "names a bat the hero does not have (0 to 4). The save was not loaded. Culprit: 5"},
      {"bat below none", NewGameWith(8, "-3"), "Field 8 of the save text names a bat"},
  };
  for (const Case& c : cases) {
    S().GeneralInt(SE::MONEY) = 4242;
    S()._booleans[7] = true;
    scene_.room.opened.clear();
    EXPECT_THAT(MessageOf([&] { S()._NS_ProcessSaveDataString(c.text, false); }),
                ::testing::HasSubstr(c.message))
        << c.what;
    EXPECT_EQ(S().GeneralInt(SE::MONEY), 4242) << c.what;
    EXPECT_TRUE(S()._booleans[7]) << c.what;
    EXPECT_TRUE(scene_.room.opened.empty()) << c.what;
  }
  // the last armour and the last bat are the hero's
  for (const auto& [field, value] : {std::pair{7, "3"}, std::pair{8, "4"}}) {
    EXPECT_NO_THROW(S()._NS_ProcessSaveDataString(NewGameWith(field, value), false)) << field;
  }
}

TEST_F(SaveTextTest, UnreadableAccountRecordIsSetAsideNotRetagged) {
  const std::string good = S()._NS_CreateEmptySaveString(false);
  std::string many;  // 5,000 numeric fields: the last piece holds no record
  for (int i = 0; i < 5000; ++i) many += "0,";
  std::vector<std::string> p = Pieces(good);
  p[290] = "not json at all,";
  const std::string broken = Join(p);
  p.resize(290);
  const std::string older_broken = Join(p) + ",{\"userTag\":,";  // 290 fields, then a record that fails

  for (const std::string& text : {broken, many, older_broken}) {
    SaveFile::save_file_index = 2;
    S().GeneralInt(SE::MONEY) = 4242;
    SaveFile::file_2_string_data = text;
    EXPECT_THAT(MessageOf([&] { S()._NS_ProcessSaveDataString(text, false); }),
                ::testing::HasSubstr("account record cannot be read"));
    EXPECT_EQ(S().GeneralInt(SE::MONEY), 4242);
    EXPECT_TRUE(SaveErrorShown());
    // the text survives in its error copy; the slot holds a new game
    bool copied = false;
    for (const std::string& name : Names())
      if (name.rfind("errorFile_5_u42_file_2", 0) == 0)
        copied = copied || eng::ReadBareString(*Files().ReadBytes(name)) == text;
    EXPECT_TRUE(copied);
    EXPECT_EQ(Pieces(EnvelopeText(SlotFile(2)))[0], "cutscene_intro");
    EXPECT_EQ(Pieces(SaveFile::getFileStringData(2))[0], "cutscene_intro");
  }
}

TEST_F(SaveTextTest, SaveGameWritesTheSlotAndPlaysTheSavePoint) {
  SaveFile::save_file_index = 1;
  S().SaveGame();
  EXPECT_EQ(scene_.save_point.events, std::vector<std::string>{"save_anim"});
  EXPECT_EQ(scene_.director.pause_locks, std::vector<float>{3.f});
  EXPECT_EQ(EnvelopeText(SlotFile(1)), SaveFile::getFileStringData(1));
  EXPECT_EQ(Pieces(SaveFile::getFileStringData(1))[0], "q1_panselo_village_01");
}

TEST_F(SaveTextTest, SaveUserParamChangesOnlyTheRecord) {
  GiveMissionLists(1);
  SaveFile::save_file_index = 3;
  const std::string before = S()._NS_CompactSaveDataAsString();
  SaveFile::file_3_string_data = before;
  S().saveParam()->mapPointDataList.push_back({9, 1, 2});
  S().saveParam()->bHegemony = true;
  S().SaveUserParam();

  const std::string after = SaveFile::getFileStringData(3);
  const std::vector<std::string> a = Pieces(after), b = Pieces(before);
  ASSERT_EQ(a.size(), 291u);
  for (size_t i = 0; i < 290; ++i) ASSERT_EQ(a[i], b[i]) << "field " << i;
  EXPECT_EQ(a[290], SaveFile::SavaParamToJson(*S().saveParam()) + ",");
  EXPECT_EQ(after.back(), ',');
  EXPECT_EQ(EnvelopeText(SlotFile(3)), after);

  SaveFile::save_file_index = 4;
  S().SaveUserParam();
  EXPECT_THAT(eng::Log::Recent().back().message, ::testing::HasSubstr("保存失败,保存文件名为空"));
}

TEST_F(SaveTextTest, EndGameSaveMarksTheClearAndCapsHigherThanTheWriter) {
  SaveFile::save_file_index = 0;
  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p[1] = "3602400";
  SaveFile::file_0_string_data = Join(p);
  SaveFile::time_file_was_loaded = static_cast<float>(E().time().realtimeSinceStartup) - 100.f;
  S().OC_Write("prevailed_varidi2");  // hearts and gems are 0: a zero run
  S().EndGameSave();

  const std::vector<std::string> a = Pieces(SaveFile::getFileStringData(0));
  EXPECT_EQ(a[1], "3602439");
  EXPECT_EQ(a[278].substr(0, 6), "001110");
  EXPECT_EQ(Pieces(EnvelopeText(SlotFile(0)))[1], "3602439");
}

TEST_F(SaveTextTest, AccessibilitySaveWritesItsPositionsButNot992) {
  SaveFile::save_file_index = 7;  // treated as slot 3
  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p[278] = std::string(992, '0') + "1";  // short; 992 already set
  SaveFile::file_3_string_data = Join(p);
  for (int q = 0; q < 32; ++q) scene_.player.queries[static_cast<VIZU_QUERY_STATUS>(q)] = true;
  scene_.player.queries[VIZU_QUERY_STATUS::ACCESS_BUBBLE_TILT] = false;
  S().AccessibilitySave();

  const std::string bools = Pieces(SaveFile::getFileStringData(3))[278];
  ASSERT_EQ(bools.size(), 1040u);
  EXPECT_EQ(bools.substr(988, 13), "1110111111111");  // 991 off, 992 untouched ('1')
  EXPECT_TRUE(S().GetBoolByName("ACTIVATED_ACCESS"));
  EXPECT_EQ(bools[1001], '0');
}

TEST_F(SaveTextTest, AnItemTheTablesDoNotKnowFailsTheLoadAndRestoresTheModel) {
  LoadTables();
  S().GeneralInt(SE::MONEY) = 4242;
  S()._item_IDs[0] = 3;
  scene_.room.hover_warp = "q1_phoenix_lab_02";
  scene_.player.hover = {12.5f, -3.25f};
  scene_.player.hp = 7;
  scene_.player.max_hp = 64;
  std::vector<std::string> p = Pieces(S()._NS_CreateEmptySaveString(false));
  p[2] = "30";  // HP
  p[11] = "1";
  p[85] = "999999";  // item slot 0
  p[284] = "q1_refused_room";
  p[285] = "77";
  p[286] = "88";
  EXPECT_THROW(S()._NS_ProcessSaveDataString(Join(p), false), std::exception);
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 4242);
  EXPECT_EQ(S()._item_IDs[0], 3);
  EXPECT_TRUE(scene_.room.opened.empty());
  // the refusal comes before the player and the displays change
  EXPECT_EQ(scene_.player.hp, 7);
  EXPECT_EQ(scene_.player.max_hp, 64);
  EXPECT_TRUE(scene_.huds.hearts.empty());
  // the hover warp is put back too, so the next save does not write the refused text's
  EXPECT_EQ(scene_.room.hover_warp, "q1_phoenix_lab_02");
  EXPECT_EQ(scene_.player.hover, (eng::Vec2{12.5f, -3.25f}));
  const std::vector<std::string> next = Pieces(S()._NS_CompactSaveDataAsString());
  EXPECT_EQ(next[284], "q1_phoenix_lab_02");
  EXPECT_EQ(next[285], "12.5");
}

// A save that fails on the disk leaves every slot cache as the disk has it: SaveGame, the new-game
// text and the partial rewrites alike.
TEST_F(SaveTextTest, AFailedSaveLeavesTheSlotCacheAsOnDisk) {
  SaveFile::save_file_index = 2;
  S().SaveGame();
  const std::string on_disk = EnvelopeText(SlotFile(2));
  ASSERT_EQ(SaveFile::getFileStringData(2), on_disk);

  S().GeneralInt(SE::MONEY) = 999;
  SaveFile::setFileStringData(3, "");
  const std::string slot3 = EnvelopeText(SlotFile(3));
  Files().fault_hook = [](std::string_view step) {
    if (step == "written") throw std::runtime_error("No space left on device");
  };
  const std::vector<std::pair<const char*, std::function<void()>>> saves = {
      {"SaveGame", [&] { S().SaveGame(); }},
      {"EndGameSave", [&] { S().EndGameSave(); }},
      {"SaveUserParam", [&] { S().SaveUserParam(); }},
      {"new game in slot 3", [&] { SaveFile::setFileStringData(3, ""); }},
  };
  for (const auto& [what, save] : saves) {
    EXPECT_THAT(MessageOf(save), ::testing::HasSubstr("No space left on device")) << what;
    EXPECT_EQ(SaveFile::getFileStringData(2), on_disk) << what;
    EXPECT_EQ(SaveFile::getFileStringData(3), slot3) << what;
  }
  Files().fault_hook = nullptr;
  EXPECT_EQ(EnvelopeText(SlotFile(2)), on_disk);
  // reloading the last save (game over) starts from the disk's text
  S()._NS_ProcessSaveDataString(SaveFile::getFileStringData(2), true);
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 0);
}

// The stored form of the flags: a text written before the flag conversion changed
// (save_text_fixture.txt) reads back into the model it was written from, and today's writer gives
// that text byte for byte. The minimap holds long runs, lone cells and cells on every side of a
// 64-cell boundary; the mission lists are uneven in length.
// QM_RECORD_SAVE_TEXT=1 writes the fixture afresh instead of comparing.
TEST_F(SaveTextTest, AKeptTextReadsBackEqualAndTheWriterReproducesIt) {
  const std::string path = std::string(QM_SOURCE_DIR) + "/tests/core/save_text_fixture.txt";
  LoadTables();
  FillModel(S());
  for (int i = 0; i < SaveFile::kMinimapCells; ++i) {
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    S()._visited_minimap[i] = (i / 4096) % 3 == 1 || (h >> 27) == 5 || i % 64 == 63 || i % 64 == 0 ||
                              i >= SaveFile::kMinimapCells - 3;
  }
  for (int m = 0; m < SaveFile::kMissionSlots; ++m)
    for (size_t k = 0; k < S().mission_appearance[m].size(); ++k)
      S().mission_complete[m][k] = (m * 7 + k * 3) % 5 < 2;
  const std::string text = S()._NS_CompactSaveDataAsString();
  const char* record = std::getenv("QM_RECORD_SAVE_TEXT");
  if (record && *record) {
    std::ofstream(path, std::ios::binary) << text;
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream kept;
  kept << in.rdbuf();
  ASSERT_EQ(text.size(), kept.str().size());
  EXPECT_TRUE(text == kept.str()) << "first difference at byte "
                                  << std::mismatch(text.begin(), text.end(), kept.str().begin()).first -
                                         text.begin();

  SaveFile copy;
  for (int m = 0; m < SaveFile::kMissionSlots; ++m) {
    copy.mission_appearance[m].assign(S().mission_appearance[m].size(), true);
    copy.mission_complete[m].assign(S().mission_complete[m].size(), true);
  }
  copy._visited_minimap.assign(SaveFile::kMinimapCells, true);
  QM2::save_file = &copy;
  copy._NS_ProcessSaveDataString(kept.str(), false);
  QM2::save_file = &S();
  EXPECT_EQ(copy._general_ints, S()._general_ints);
  EXPECT_EQ(copy._status_inventory, S()._status_inventory);
  EXPECT_EQ(copy._badges_earned_cache, S()._badges_earned_cache);
  EXPECT_EQ(copy._booleans, S()._booleans);
  EXPECT_EQ(copy._visited_region, S()._visited_region);
  EXPECT_TRUE(copy._visited_minimap == S()._visited_minimap);
  EXPECT_EQ(copy.mission_appearance, S().mission_appearance);
  EXPECT_EQ(copy.mission_complete, S().mission_complete);
  // And the copy writes the same text again.
  QM2::save_file = &copy;
  EXPECT_TRUE(copy._NS_CompactSaveDataAsString() == kept.str());
  QM2::save_file = &S();
}

// A minimap field shorter than the map sets the cells it holds and leaves the rest; a longer one
// is read up to the map's end.
TEST_F(SaveTextTest, AMinimapFieldOfAnotherLengthSetsTheCellsItHolds) {
  LoadTables();
  for (size_t len : {size_t{0}, size_t{63}, size_t{64}, size_t{130}, size_t{SaveFile::kMinimapCells} + 70}) {
    std::string cells(len, '1');
    for (size_t i = 0; i < len; i += 5) cells[i] = '0';
    for (size_t i = 3; i < len; i += 11) cells[i] = 'x';  // anything but '1' is an unvisited cell
    S()._visited_minimap.assign(SaveFile::kMinimapCells, true);
    S()._NS_ProcessSaveDataString(NewGameWith(280, cells), false);
    ASSERT_EQ(S()._visited_minimap.size(), static_cast<size_t>(SaveFile::kMinimapCells));
    for (size_t i = 0; i < static_cast<size_t>(SaveFile::kMinimapCells); ++i) {
      const bool want = i < len ? cells[i] == '1' : true;
      ASSERT_EQ(S()._visited_minimap[i], want) << "length " << len << ", cell " << i;
    }
  }
}

}  // namespace
}  // namespace qmtest
