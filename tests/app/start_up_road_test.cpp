// The start of the game as a person meets it: a save folder that cannot be written stops the start
// naming the folder and the system's reason; a first room that does not build ends the run with
// code 3 also without --frames; the terminal shows warnings and errors while every log line goes to
// the game's own log file in the save folder (and to the terminal with --verbose).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/game_run.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the game on the save folder `save` (kept, so the test can read what the game wrote there).
apptest::GameRun RunOn(const std::string& save, const std::string& args) {
  const std::string out = qmtest::MakeTempDir("qm-out") + "/out.txt";
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 timeout 120 '" + apptest::GameExecutable().string() +
                          "' --save-dir '" + save + "' " + args + " > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  apptest::GameRun r;
  if (status != -1 && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  r.output = apptest::ReadText(out);
  std::error_code ec;
  fs::remove_all(fs::path(out).parent_path(), ec);
  return r;
}

class StartUpRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    QM_REQUIRE_GAME();
    dir_ = qmtest::MakeTempDir("qm-start");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_ + "/save", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(StartUpRoad, ASaveFolderThatCannotBeWrittenStopsTheStartNamingTheFolder) {
  // A folder the system refuses to write into, whoever runs the test.
  std::string save = "/proc/self";
  if (::geteuid() != 0) {
    save = dir_ + "/save";
    fs::create_directories(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const apptest::GameRun r = RunOn(save, "--headless --frames 30");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_EQ(r.output.rfind("quillmere: the save folder '" + save + "' cannot be written: ", 0), 0u) << r.output;
  EXPECT_EQ(r.output.find("OP_MENU"), std::string::npos) << r.output;  // stopped before the title
}

TEST_F(StartUpRoad, AFirstRoomThatDoesNotBuildEndsTheRunAlsoWithoutFrames) {
  const std::string data = apptest::CopyOfData();
  const fs::path levels = fs::path(data) / "Levels";
  const std::string room = apptest::ReadText(levels / "demo_room_01.xml");
  apptest::WriteText(levels / "cut_short.xml", room.substr(0, room.size() / 2));
  const apptest::GameRun r = RunOn(dir_ + "/save", "--data '" + data + "' --headless --room cut_short");
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("quillmere: the room 'cut_short' failed to build"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ran 600 frames"), std::string::npos) << r.output;  // it ended at once
  std::error_code ec;
  fs::remove_all(fs::path(data).parent_path(), ec);
}

TEST_F(StartUpRoad, InfoLinesGoToTheLogFileAndToTheTerminalOnlyWhenVerbose) {
  const std::string save = dir_ + "/save";
  // The boot scene's splash takes 3.5 s (211 frames) before the title room is built.
  apptest::GameRun r = RunOn(save, "--headless --frames 250");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("[log]"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("<map"), std::string::npos);  // the level builder's whole-file line
  const std::string log = apptest::ReadText(fs::path(save) / "quillmere.log");
  EXPECT_NE(log.find("[log] 前往场景game_start @ LevelBuildLogic"), std::string::npos) << log.substr(0, 400);
  EXPECT_EQ(log.find("<map"), std::string::npos);  // a room load names its room, not its file

  r = RunOn(save, "--headless --frames 250 --verbose");
  EXPECT_NE(r.output.find("[log] 前往场景game_start"), std::string::npos) << r.output.substr(0, 400);
  // The second run added to the same file.
  const std::string longer = apptest::ReadText(fs::path(save) / "quillmere.log");
  EXPECT_GT(longer.size(), log.size());
}

}  // namespace
