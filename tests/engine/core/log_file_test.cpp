// The log file: every entry a line while it is open, moved aside to NAME.1 at its size limit.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string Read(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(LogFile, WritesEveryEntryAndMovesTheFileAsideAtItsLimit) {
  const std::string dir = qmtest::MakeTempDir("qm-logfile");
  const std::string path = dir + "/game.log";
  eng::Log::SetEcho(false);
  {
    eng::LogFile file;
    std::string error;
    ASSERT_TRUE(file.Open(path, &error, 100)) << error;
    eng::Log::Info("first line", "here");
    eng::Log::Warning("second");
    // The file is read while still open, so each entry must reach it at once. These two lines take
    // 41 bytes, below the limit of 100.
    EXPECT_EQ(Read(path), "[log] first line @ here\n[warning] second\n");
    eng::Log::Error("a line that takes the file past its hundred bytes ............................");
  }
  // The long error line would pass the limit, so the two earlier lines move to game.log.1 and the
  // error starts a new game.log.
  EXPECT_EQ(Read(path + ".1"), "[log] first line @ here\n[warning] second\n");
  EXPECT_EQ(Read(path).rfind("[error] a line that takes", 0), 0u);
  // Leaving the block destroyed the LogFile, so entries logged from here on must no longer reach
  // it.
  eng::Log::Info("after closing");
  EXPECT_EQ(Read(path).find("after closing"), std::string::npos);

  eng::LogFile refused;
  std::string error;
  // Open does not create missing folders; it returns false and gives the system's reason.
  EXPECT_FALSE(refused.Open(dir + "/no/such/folder/game.log", &error));
  EXPECT_EQ(error, "No such file or directory");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
