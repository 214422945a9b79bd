// The log file in a run of the game: the main scene holds its component, an error of the run
// reaches the file with the trace of where it was logged, and the end of the run (the quit notice)
// unhooks it, so later errors no longer reach the file.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/logcat_file.h"
#include "tests/app/room_play.h"

namespace {

int FileLines(eng::Engine& e) {
  const std::string text = e.files().ReadText("LogcatFile_log.txt").value_or("");
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(LogFileRun, TheMainSceneHoldsItAndTheEndOfTheRunUnhooksIt) {
  apptest::RoomPlay play("log_file_run");
  eng::Engine& e = play.StartEngine();
  LogcatFile::Reset();
  LogcatFile::Init();
  bool held = false;
  int lines_in_run = 0;
  const int hook = e.AddHook(eng::Phase::AfterFrame, [&] {
    if (held || e.time().frameCount < 5) return;
    eng::Object* o = e.Find("LogcatFile");
    held = o && o->GetComponent<LogcatFile>();
    const int before = FileLines(e);
    eng::Log::Error("a fault met in the run");
    lines_in_run = FileLines(e) - before;
  });
  qm::Options o;
  o.headless = true;
  o.room = "road_01";
  o.frames = 10;
  EXPECT_EQ(qm::RunConfiguredGame(e, o), 0);
  e.RemoveHook(hook);
  EXPECT_TRUE(held);
  EXPECT_EQ(lines_in_run, 1);  // enciphered: the trace rides in the one line
  const std::string text = e.files().ReadText("LogcatFile_log.txt").value_or("");
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  const std::string line = LogcatFile::DecryptString(last.substr(0, last.size() - 1));
  EXPECT_NE(line.find("[ERROR]a fault met in the run\n  at "), std::string::npos) << line;
  // After the quit notice the hook is gone.
  const int after_run = FileLines(e);
  eng::Log::Error("after the run");
  EXPECT_EQ(FileLines(e), after_run);
  LogcatFile::Reset();
}

}  // namespace
