#pragma once
// Runs the game executable (built next to the test programs) and collects its exit code and what
// it printed; and makes data folders to run it on.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/engine_fixture.h"

namespace apptest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

// The game executable: build/<config>/app/quillmere beside build/<config>/tests/.
inline fs::path GameExecutable() {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  return fs::path(self).parent_path().parent_path() / "app" / "quillmere";
}

struct GameRun {
  int code = -1;       // the exit code; -1 when it did not exit by itself
  std::string output;  // stdout and stderr
};

// Runs the game with `args` (shell words, already quoted where needed) in a private folder that
// also holds its save folder.
inline GameRun RunGame(const std::string& args, const std::string& env = {}) {
  const std::string dir = qmtest::MakeTempDir("qm-run");
  const std::string out = dir + "/out.txt";
  // The system's GL driver keeps a little memory at exit: leak reports would be about it only.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + env + " timeout 120 '" +
                          GameExecutable().string() + "' --save-dir '" + dir + "/save' " + args + " > '" +
                          out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  GameRun r;
  if (status != -1 && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  r.output = ReadText(out);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

// A copy of the bundled data folder to damage.
inline std::string CopyOfData() {
  const std::string dir = qmtest::MakeTempDir("qm-data") + "/data";
  fs::copy(qmtest::DataDir(), dir, fs::copy_options::recursive);
  return dir;
}

}  // namespace apptest

#define QM_REQUIRE_GAME()                                                                       \
  do {                                                                                          \
    if (!std::filesystem::exists(apptest::GameExecutable()))                                    \
      GTEST_SKIP() << "the game is not built next to the tests: " << apptest::GameExecutable(); \
  } while (0)
