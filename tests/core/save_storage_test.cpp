// The save store: account-prefixed slot names, the account check and its error copies, files that
// are not valid envelopes, migration of unprefixed slots, deletion, and a save read back by a
// second run of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "tests/core/persistence_fixture.h"

namespace qmtest {
namespace {

using SE = SaveFile::SAVE_ENUMS;
using ::testing::HasSubstr;

class SaveStorageTest : public PersistTest {
 protected:
  // A slot text whose account record carries `tag`.
  std::string TextTaggedFor(const std::string& tag) {
    SavaParam p;
    p.userTag = tag;
    std::vector<std::string> pieces = Pieces(S()._NS_CreateEmptySaveString(false));
    pieces[290] = SaveFile::SavaParamToJson(p) + ",";
    return Join(pieces);
  }
  std::vector<std::string> NamesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : Names())
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }
};

TEST_F(SaveStorageTest, SlotNamesCarryTheCleanedAccountIdAndTagsTheRawOne) {
  account_.channel_type = 3;
  account_.user_id = "a/b=c#d%e";
  EXPECT_EQ(SaveDataHandler::StoredName("file_0"), "3_ahbpcpdpe_file_0");
  EXPECT_EQ(SaveDataHandler::StoredName("settings"), "settings");
  EXPECT_EQ(SaveDataHandler::CurrentAccountTag(), "3_a/b=c#d%e");

  SaveFile::setFileStringData(1, "");
  EXPECT_TRUE(Files().Exists("3_ahbpcpdpe_file_1_save.dat"));
  EXPECT_EQ(S().saveParam()->userTag, "3_a/b=c#d%e");
  std::string loaded;
  ASSERT_TRUE(store_.load(loaded, "file_1"));  // the tag matches the account that wrote it
  EXPECT_EQ(loaded, SaveFile::getFileStringData(1));
}

TEST_F(SaveStorageTest, AccountIdsThatCannotBeFileNamesAreRefused) {
  for (const std::string& uid : {std::string("..\\x"), std::string("a/../b"), std::string("tab\there"),
                                 std::string("a\\b"), std::string("x y"), std::string("..")}) {
    account_.user_id = uid;
    EXPECT_THAT(MessageOf([&] { store_.save("text", "file_0"); }),
                HasSubstr("cannot be used in a save file name"))
        << uid;
    std::string out;
    EXPECT_THROW(store_.load(out, "file_0"), std::invalid_argument) << uid;
  }
  EXPECT_TRUE(Names().empty());  // nothing was written

  account_.user_id = "";  // nobody logged in: the SDK's default id
  store_.save("text", "file_0");
  EXPECT_TRUE(Files().Exists("5__file_0_save.dat"));
  account_.user_id = "Ab1.x-y_z+";
  store_.save("text", "file_0");
  EXPECT_TRUE(Files().Exists("5_Ab1.x-y_z+_file_0_save.dat"));
}

TEST_F(SaveStorageTest, ASlotOfAnotherChannelIsSetAsideAndHoldsANewGame) {
  // Written while logged in on channel 3; read while the same user is on channel 5.
  account_.channel_type = 3;
  const std::string foreign = TextTaggedFor("3_u42");
  account_.channel_type = 5;
  WriteEnvelopeFile(SlotFile(1), foreign);

  const std::string text = S()._NS_LoadData("file_1", false);
  EXPECT_TRUE(SaveErrorShown());
  const std::vector<std::string> copies = NamesStartingWith("errorFile_5_u42_file_1");
  ASSERT_EQ(copies.size(), 1u);
  // the name: the stored name, the Unix seconds, "_save.dat"; the content: the bare text
  const std::string digits = copies[0].substr(std::string("errorFile_5_u42_file_1").size());
  EXPECT_THAT(digits, ::testing::MatchesRegex("[0-9]+_save\\.dat"));
  EXPECT_NEAR(std::stoll(digits), Mgr7151::GetTimeUnix(), 5);
  EXPECT_EQ(eng::ReadBareString(*Files().ReadBytes(copies[0])), foreign);
  EXPECT_THROW(eng::ReadEnvelope(*Files().ReadBytes(copies[0])), eng::EnvelopeError);
  // the slot now holds a new game of this account
  EXPECT_EQ(Pieces(text)[0], "cutscene_intro");
  EXPECT_EQ(EnvelopeText(SlotFile(1)), text);
  EXPECT_EQ(SaveFile::getFileStringData(1), text);
  // the view's close button closes it; showing it again leaves one listener
  ASSERT_NE(SaveErrorCloseButton(), nullptr);
  SaveErrorCloseButton()->onClick.Invoke();
  EXPECT_FALSE(SaveErrorShown());
  Mgr7151::Instance()->ViewMgr->OpenView("SaveError");
  EXPECT_EQ(SaveErrorCloseButton()->onClick.listenerCount(), 1u);

  // the error copy reads back for this account only
  std::string out;
  EXPECT_FALSE(SaveDataHandler::loadErrorSave(out, copies[0], "u42"));  // tagged for channel 3
  account_.channel_type = 3;
  EXPECT_TRUE(SaveDataHandler::loadErrorSave(out, copies[0], "u42"));
  EXPECT_EQ(out, foreign);
  EXPECT_FALSE(SaveDataHandler::loadErrorSave(out, copies[0], "someone_else"));
  EXPECT_FALSE(SaveDataHandler::loadErrorSave(out, "errorFile_missing_save.dat", "u42"));
}

TEST_F(SaveStorageTest, RecordsThatDoNotReadAreNeverTakenForTheAccount) {
  // Not JSON, an empty tag, and (in a release build) even while logged in: all set aside.
  std::vector<std::string> p = Pieces(TextTaggedFor("5_u42"));
  p[290] = "{\"userTag\":5_u42},";
  const std::string broken = Join(p);
  const std::vector<std::string> texts = {broken, TextTaggedFor("")};
  for (size_t i = 0; i < texts.size(); ++i) {
    WriteEnvelopeFile(SlotFile(2), texts[i]);
    std::string out;
    EXPECT_FALSE(store_.load(out, "file_2")) << i;
    EXPECT_EQ(NamesStartingWith("errorFile_5_u42_file_2").size(), 1u) << i;
    for (const std::string& n : NamesStartingWith("errorFile_")) Files().Delete(n);
  }
  // an error copy with a broken record is not returned either, logged in or not
  Mgr7151::SaveBareStringAtomically("errorFile_5_u42_file_31_save.dat", broken);
  std::string out;
  EXPECT_FALSE(SaveDataHandler::loadErrorSave(out, "errorFile_5_u42_file_31_save.dat", "u42"));
}

TEST_F(SaveStorageTest, OlderTextsWithoutARecordAndSettingsPassTheCheck) {
  std::vector<std::string> p = Pieces(TextTaggedFor("someone"));
  p.resize(280);
  WriteEnvelopeFile(SlotFile(0), Join(p));
  std::string out;
  ASSERT_TRUE(store_.load(out, "file_0"));
  EXPECT_EQ(out, Join(p));

  WriteEnvelopeFile("settings_save.dat", "BGM:0.500;");
  ASSERT_TRUE(store_.load(out, "settings"));
  EXPECT_EQ(out, "BGM:0.500;");
  EXPECT_TRUE(NamesStartingWith("errorFile_").empty());
}

// An older text of 290 fields that ends with the writer's final comma splits into 291 pieces, the
// last one empty: that is no account record, and the slot loads. A record that is there but does not
// read still sets the slot aside.
TEST_F(SaveStorageTest, An290FieldTextEndingInACommaHasNoRecordAndLoads) {
  std::vector<std::string> p = Pieces(TextTaggedFor("5_u42"));
  p[11] = "4321";  // MONEY
  p.resize(290);
  const std::string older = Join(p) + ",";
  WriteEnvelopeFile(SlotFile(0), older);
  EXPECT_EQ(S()._NS_LoadData("file_0", false), older);
  EXPECT_EQ(EnvelopeText(SlotFile(0)), older);  // not rewritten
  EXPECT_FALSE(SaveErrorShown());

  const std::string with_broken_record = older + "{\"userTag\":5_u42},";
  WriteEnvelopeFile(SlotFile(1), with_broken_record);
  const std::string text = S()._NS_LoadData("file_1", false);
  EXPECT_EQ(Pieces(text)[0], "cutscene_intro");
  EXPECT_TRUE(SaveErrorShown());
  const std::vector<std::string> copies = NamesStartingWith("errorFile_5_u42_file_1");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(eng::ReadBareString(*Files().ReadBytes(copies[0])), with_broken_record);
  EXPECT_TRUE(NamesStartingWith("errorFile_5_u42_file_0").empty());

  // an error copy without a record is no account's
  Mgr7151::SaveBareStringAtomically("errorFile_5_u42_file_21_save.dat", older);
  std::string out;
  EXPECT_FALSE(SaveDataHandler::loadErrorSave(out, "errorFile_5_u42_file_21_save.dat", "u42"));
}

TEST_F(SaveStorageTest, FilesThatAreNotEnvelopesAreKeptBeforeTheSlotIsRewritten) {
  std::vector<uint8_t> truncated = eng::WriteEnvelope(TextTaggedFor("5_u42"));
  truncated.resize(truncated.size() / 2);
  const std::vector<std::vector<uint8_t>> bad = {
      truncated, {'g', 'a', 'r', 'b', 'a', 'g', 'e', '!', 0, 1, 2}, {}};
  for (size_t i = 0; i < bad.size(); ++i) {
    Files().WriteBytes(SlotFile(3), bad[i]);
    const std::string text = S()._NS_LoadData("file_3", false);
    EXPECT_EQ(Pieces(text)[0], "cutscene_intro") << i;  // the slot starts afresh …
    const std::vector<std::string> kept = NamesStartingWith("unreadable_5_u42_file_3_");
    ASSERT_EQ(kept.size(), 1u) << i;  // … after the old bytes were kept
    EXPECT_EQ(*Files().ReadBytes(kept[0]), bad[i]) << i;
    // the fresh text written in its place leaves the slot saying so, for the file select
    ASSERT_EQ(SaveDataHandler::kept_unreadable_slots.count(3), 1u) << i;
    EXPECT_EQ(SaveDataHandler::kept_unreadable_slots.at(3), kept[0]) << i;
    Files().Delete(kept[0]);
  }
  // a game saved in the slot ends the notice
  store_.save(S()._NS_CreateEmptySaveString(false), "file_3");
  EXPECT_EQ(SaveDataHandler::kept_unreadable_slots.count(3), 0u);
  bool logged = false;
  for (const eng::LogEntry& e : eng::Log::Recent())
    logged = logged ||
             (e.kind == eng::LogKind::Error && e.message.find("is not a valid save") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(SaveStorageTest, LoadDataGivesNewGamesForMissingAndEmptySlots) {
  const std::string fresh = S()._NS_LoadData("file_2", false);
  EXPECT_EQ(Pieces(fresh)[0], "cutscene_intro");
  EXPECT_EQ(EnvelopeText(SlotFile(2)), fresh);  // a missing slot is written

  WriteEnvelopeFile(SlotFile(0), "");
  EXPECT_EQ(Pieces(S()._NS_LoadData("file_0", false))[0], "cutscene_intro");
  EXPECT_EQ(EnvelopeText(SlotFile(0)), "");  // an empty one is not

  EXPECT_EQ(S()._NS_LoadData("settings", true), "");
  EXPECT_EQ(EnvelopeText("settings_save.dat"), "");
}

TEST_F(SaveStorageTest, MigrationMovesEverySlotThatExists) {
  // Only slots 2 and 3 of the unprefixed naming are left (no "file_0").
  WriteEnvelopeFile("file_2_save.dat", "two");
  WriteEnvelopeFile("file_3_save.dat", "three");
  store_.CopyExistFile();
  EXPECT_FALSE(Files().Exists("file_2_save.dat"));
  EXPECT_FALSE(Files().Exists("file_3_save.dat"));
  EXPECT_EQ(EnvelopeText(SlotFile(2)), "two");
  EXPECT_EQ(EnvelopeText(SlotFile(3)), "three");
  EXPECT_EQ(SaveFile::getFileStringData(3), "three");

  store_.CopyExistFile();  // nothing left to do
  EXPECT_EQ(EnvelopeText(SlotFile(2)), "two");
}

TEST_F(SaveStorageTest, DeleteAllUserFileRemovesOnlyThisAccountsSlots) {
  store_.DeleteAllUserFile();  // nothing there: only the caches are cleared
  for (int i = 0; i < 4; ++i) SaveFile::setFileStringData(i, "");
  store_.save("s", "settings");
  account_.user_id = "other";
  store_.save("x", "file_0");
  account_.user_id = "u42";

  store_.DeleteAllUserFile();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Files().Exists(SlotFile(i)));
    EXPECT_FALSE(SaveFile::_FileCacheRef(i).has_value());
  }
  EXPECT_TRUE(Files().Exists("settings_save.dat"));
  EXPECT_TRUE(Files().Exists("5_other_file_0_save.dat"));
}

TEST_F(SaveStorageTest, AFailedWriteLeavesTheSlotAndItsCacheAndIsReported) {
  store_.save("old text", "file_0");
  Files().fault_hook = [](std::string_view step) {
    if (step == "flushed") throw std::runtime_error("disk pulled");
  };
  EXPECT_THAT(MessageOf([&] { store_.save("new text", "file_0"); }), HasSubstr("disk pulled"));
  Files().fault_hook = nullptr;
  EXPECT_EQ(EnvelopeText(SlotFile(0)), "old text");
  EXPECT_EQ(SaveFile::getFileStringData(0), "old text");
  for (const std::string& n : Names()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

// A run killed mid-save leaves the writer's hidden temporary file; the store removes such files at
// start, and nothing else.
TEST_F(SaveStorageTest, StaleTemporaryFilesGoAtStart) {
  const std::string stale = "." + std::string(32, 'a') + ".tmp";
  const std::string stale2 = ".0123456789abcdef0123456789abcdef.tmp";
  const std::vector<std::string> kept = {
      ".0123456789ABCDEF0123456789abcdef.tmp",  // upper case: not the writer's name
      ".0123456789abcdef0123456789abcde.tmp",   // 31 digits
      "0123456789abcdef0123456789abcdef0.tmp",  // not hidden
      ".0123456789abcdef0123456789abcdef.tmp.bak", "notes.tmp",
  };
  store_.save("slot", "file_0");
  Files().WriteBytes(stale, {1, 2, 3});
  Files().WriteBytes(stale2, {});
  for (const std::string& n : kept) Files().WriteBytes(n, {9});
  Files().WriteBytes("photos/" + stale, {4});  // another folder: not the store's

  store_.RemoveStaleTempFiles();
  EXPECT_FALSE(Files().Exists(stale));
  EXPECT_FALSE(Files().Exists(stale2));
  for (const std::string& n : kept) EXPECT_TRUE(Files().Exists(n)) << n;
  EXPECT_TRUE(Files().Exists("photos/" + stale));
  EXPECT_EQ(EnvelopeText(SlotFile(0)), "slot");

  // start-up of the hub creates the store, which cleans up at once
  Files().WriteBytes(stale, {1});
  QM2::Initialize();
  EXPECT_FALSE(Files().Exists(stale));
  EXPECT_NE(QM2::save_data_handler, &store_);
  QM2::save_file = &S();
  QM2::save_data_handler = &store_;
}

TEST_F(SaveStorageTest, OnlyTheDeveloperBuildCanSwitchTheAccountCheckOff) {
  WriteEnvelopeFile(SlotFile(1), TextTaggedFor("9_someone"));
  TestMgr::bCheckAccount = false;
  std::string out;
  EXPECT_EQ(store_.load(out, "file_1"), TestMgr::DeveloperBuild());
  EXPECT_EQ(TestMgr::AccountCheckOn(), !TestMgr::DeveloperBuild());
  // Set after the load: the substitute id names another account, whose slots lie elsewhere.
  TestMgr::FakeUid = "dev9";
  EXPECT_EQ(TestMgr::SubstituteUid(), TestMgr::DeveloperBuild() ? "dev9" : "");
  TestMgr::bCheckAccount = true;
  TestMgr::FakeUid.clear();
  EXPECT_FALSE(store_.load(out, "file_1"));
}

// A save written in one run of the game is read back, field for field, by the next.
TEST_F(SaveStorageTest, ASaveIsReadBackByTheNextRun) {
  SaveFile::save_file_index = 2;
  S().GeneralInt(SE::MONEY) = 1234;
  S()._booleans[500] = true;
  S()._tool_IDs[3] = 28;
  S()._visited_minimap[414000] = true;
  scene_.room.level_name = "q1_daea_tunnel_02";
  scene_.player.hp = 57;
  S().SaveGame();
  const std::string written = SaveFile::getFileStringData(2);

  // The next run: a fresh engine on the same persistent folder, a new model and store, no caches.
  QM2::save_data_handler = nullptr;
  QM2::save_file = nullptr;
  save_.reset();
  for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
  eng::EngineSettings settings;
  settings.data_dir = DataDir();
  settings.persistent_dir = persistent_dir_;
  settings.log_echo = false;
  engine_ = &eng::Engine::Reset(settings);
  scene_.Install();  // the next run's scene lends its parts to the hub again
  save_ = std::make_unique<SaveFile>();
  QM2::save_file = save_.get();
  SaveDataHandler next_store;
  QM2::save_data_handler = &next_store;
  scene_.player.hp = 0;

  const std::string read = S()._NS_LoadData("file_2", false);
  EXPECT_EQ(read, written);
  SaveFile::save_file_index = 2;
  S()._NS_ProcessSaveDataString(read, false);
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 1234);
  EXPECT_TRUE(S()._booleans[500]);
  EXPECT_EQ(S()._tool_IDs[3], 28);
  EXPECT_TRUE(S()._visited_minimap[414000]);
  EXPECT_EQ(scene_.player.hp, 57);
  EXPECT_EQ(scene_.room.opened.back(), "q1_daea_tunnel_02");
  QM2::save_data_handler = &store_;
}

}  // namespace
}  // namespace qmtest
