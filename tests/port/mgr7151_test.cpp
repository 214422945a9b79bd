// The port manager's atomic save writer, its clock and the panel registry.
#include "port/manager/mgr7151.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/formats/envelope.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

using ::testing::HasSubstr;

// Drives the save writer through whole saves in the fixture's file store and reads the results
// back, so both the content and the leftovers in the folder are checked. The store's fault hook is
// the way into the middle of a save: it is called with step names, and a test either looks at the
// folder there or throws to break the save off. A failed save is judged by its exception, the old
// content and the error log together. The last test takes the manager from activation to its panel
// registry.
class Mgr7151Test : public EngineTest {
 protected:
  eng::Files& F() { return E().files(); }
  std::string Text(const std::string& path) {
    return eng::ReadEnvelope(*F().ReadBytes(path)).value_or("(null)");
  }
  std::vector<std::string> TempFiles(const std::string& dir = "") {
    std::vector<std::string> out;
    // The whole name has to match, 1 + 32 + 4 = 37 characters, so a bare ".tmp" or a name with
    // upper-case digits is not counted.
    static const std::regex tmp(R"(\.[0-9a-f]{32}\.tmp)");
    for (const std::string& n : F().List(dir))
      if (std::regex_match(n, tmp)) out.push_back(n);
    return out;
  }
  bool Logged(const std::string& part) {
    for (const eng::LogEntry& e : eng::Log::Recent())
      if (e.kind == eng::LogKind::Error && e.message.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Mgr7151Test, SavingCreatesTheFolderAndReplacesTheFileLeavingNoTemporaryFile) {
  Mgr7151::SaveFileAtomically("deep/er/slot_save.dat", "first");
  EXPECT_EQ(Text("deep/er/slot_save.dat"), "first");
  Mgr7151::SaveFileAtomically("deep/er/slot_save.dat", "second, with commas,");
  EXPECT_EQ(Text("deep/er/slot_save.dat"), "second, with commas,");
  EXPECT_TRUE(TempFiles("deep/er").empty());
  EXPECT_EQ(F().List("deep/er"), std::vector<std::string>{"slot_save.dat"});

  Mgr7151::SaveBareStringAtomically("errorFile_x_save.dat", "bare");
  // The bare form carries no envelope: the bare reader gives the text back, and the envelope
  // reader refuses the same bytes.
  EXPECT_EQ(eng::ReadBareString(*F().ReadBytes("errorFile_x_save.dat")), "bare");
  EXPECT_THROW(eng::ReadEnvelope(*F().ReadBytes("errorFile_x_save.dat")), eng::EnvelopeError);
}

TEST_F(Mgr7151Test, EachSaveUsesAFreshHiddenTemporaryName) {
  std::set<std::string> seen;
  // At "written" the temporary file is still in the folder, since the rename comes later; after
  // the save returns there would be nothing left to collect.
  F().fault_hook = [&](std::string_view step) {
    if (step == "written")
      for (const std::string& t : TempFiles()) seen.insert(t);
  };
  Mgr7151::SaveFileAtomically("a_save.dat", "1");
  Mgr7151::SaveFileAtomically("a_save.dat", "2");
  // The hook holds a reference to seen, so it is taken off before seen goes out of scope.
  F().fault_hook = nullptr;
  EXPECT_EQ(seen.size(), 2u);  // two names, each "." + 32 lower-case hex digits + ".tmp"
}

// What a run killed between writing and renaming leaves: the writer's own temporary name. The clean-up
// at start takes exactly those, in the folder it is given.
TEST_F(Mgr7151Test, StaleTemporaryFilesOfTheWriterAreRemovedFromOneFolder) {
  std::vector<std::string> names;
  F().fault_hook = [&](std::string_view step) {
    if (step == "written")
      for (const std::string& t : TempFiles("slots")) names.push_back(t);
  };
  Mgr7151::SaveFileAtomically("slots/a_save.dat", "1");
  Mgr7151::SaveFileAtomically("slots/b_save.dat", "2");
  F().fault_hook = nullptr;
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& n : names) {
    EXPECT_TRUE(Mgr7151::IsTempFileName(n)) << n;
    F().WriteBytes("slots/" + n, {1, 2});  // as the killed run left it
  }
  F().WriteBytes(names[0], {3});  // the same name in another folder
  // Too short for the writer's pattern, so it has to outlive the clean-up: of the three dot files
  // in the folder, 2 are removed.
  F().WriteBytes("slots/.tmp", {4});
  EXPECT_EQ(Mgr7151::RemoveStaleTempFiles("slots"), 2);
  EXPECT_TRUE(TempFiles("slots").empty());
  EXPECT_EQ(F().List("slots"), (std::vector<std::string>{".tmp", "a_save.dat", "b_save.dat"}));
  EXPECT_TRUE(F().Exists(names[0]));
  EXPECT_EQ(Mgr7151::RemoveStaleTempFiles("no_such_folder"), 0);
}

TEST_F(Mgr7151Test, AFailureBeforeTheRenameKeepsTheOldFileAndIsRaised) {
  Mgr7151::SaveFileAtomically("file_save.dat", "old");
  // Both steps come before the rename, so the old file is still in place whichever one fails.
  for (const char* step : {"written", "flushed"}) {
    // Cleared for each step, or the log line from "written" would satisfy the check for "flushed".
    eng::Log::ClearRecent();
    F().fault_hook = [step](std::string_view s) {
      if (s == step) throw std::runtime_error(std::string("injected at ") + step);
    };
    try {
      Mgr7151::SaveFileAtomically("file_save.dat", "new");
      ADD_FAILURE() << "a failed save was reported as done";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr("injected at"));  // the same failure, unchanged
    }
    F().fault_hook = nullptr;
    EXPECT_EQ(Text("file_save.dat"), "old") << step;
    EXPECT_TRUE(TempFiles().empty()) << step;
    EXPECT_TRUE(Logged("保存存档失败: std::runtime_error: injected at")) << step;
  }
}

TEST_F(Mgr7151Test, ATargetThatCannotBeReplacedKeepsItsContent) {
  // The inner folder also keeps the target from being empty, so the failure comes from the file
  // system itself and not from an injected exception.
  F().CreateDirectory("busy_save.dat/inner");  // a folder where the file should go
  EXPECT_THROW(Mgr7151::SaveFileAtomically("busy_save.dat", "new"), std::runtime_error);
  EXPECT_TRUE(F().DirectoryExists("busy_save.dat/inner"));
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_TRUE(Logged("保存存档失败: "));
}

TEST_F(Mgr7151Test, PathsOutsideThePersistentFolderAreRefusedUnlogged) {
  EXPECT_THROW(Mgr7151::SaveFileAtomically("../escape_save.dat", "x"), std::runtime_error);
  EXPECT_THROW(Mgr7151::SaveFileAtomically("/tmp/escape_save.dat", "x"), std::runtime_error);
  EXPECT_FALSE(Logged("保存存档失败"));
}

TEST_F(Mgr7151Test, UnixTimeIsWholeSecondsOfUtc) {
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  const int64_t t = Mgr7151::GetTimeUnix();
  EXPECT_GE(t, before);
  // std::time reads the coarse clock, which can lag the precise one by a tick across a second's edge.
  EXPECT_LE(t, static_cast<int64_t>(std::time(nullptr)) + 1);
}

TEST_F(Mgr7151Test, TheManagerMakesItsRegistryAndOpensPanelsByName) {
  int made = 0;
  E().templates().Register("ErrorPanelTpl", [&made](eng::Engine& e) {
    ++made;
    return e.CreateObject("ErrorPanel");
  });
  eng::Object* obj = E().CreateObject("Mgr7151");
  obj->SetActive(false);
  Mgr7151* mgr = obj->AddComponent<Mgr7151>();
  // The list is filled while the object is inactive, so the entry is in place before activation,
  // after which the instance and its ViewMgr are expected to exist.
  mgr->ViewTemplates = {{"SaveError", "ErrorPanelTpl"}};
  obj->SetActive(true);
  ASSERT_EQ(Mgr7151::Instance(), mgr);
  ASSERT_TRUE(mgr->ViewMgr);
  EXPECT_TRUE(TestMgr::AccountCheckOn());

  ViewMgr& views = *mgr->ViewMgr;
  EXPECT_FALSE(views.IsViewOpen("SaveError"));
  EXPECT_EQ(views.GetView("SaveError"), nullptr);
  views.OpenView("SaveError");
  // The second call finds the panel open already and must not run the template again, hence made
  // stays 1.
  views.OpenView("SaveError");
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(views.IsViewOpen("SaveError"));
  views.CloseView("SaveError");
  EXPECT_FALSE(views.IsViewOpen("SaveError"));
  views.OpenView("SaveError");
  // Closing keeps the panel that was built, so opening it again reuses the same one.
  EXPECT_EQ(made, 1);

  views.OpenView("NoSuchPanel");
  EXPECT_TRUE(Logged("无法打开界面NoSuchPanel"));
  EXPECT_THROW(views.InitViews({{"A", "x"}, {"A", "y"}}), std::invalid_argument);
}

}  // namespace
}  // namespace qmtest
