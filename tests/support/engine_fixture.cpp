/*
 * Points each test at the data folder and a private save folder; SetUp makes the engine on them,
 * and TearDown resets it before deleting the save folder.
 */
#include "tests/support/engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace qmtest {

std::string DataDir() {
  const char* env = std::getenv("QM_DATA_DIR");
  if (env && *env) return env;
  return std::string(QM_SOURCE_DIR) + "/data";
}

std::string MakeTempDir(const std::string& tag) {
  namespace fs = std::filesystem;
  // Seeded once per process, so later calls draw new numbers and folder names.
  static std::mt19937_64 rng{std::random_device{}()};
  fs::path p = fs::temp_directory_path() / (tag + "-" + std::to_string(rng()));
  fs::create_directories(p);
  return p.string();
}

void EngineTest::SetUp() {
  persistent_dir_ = MakeTempDir("qm-save");
  eng::EngineSettings s;
  s.data_dir = DataDir();
  s.persistent_dir = persistent_dir_;
  s.log_echo = false;
  engine_ = &eng::Engine::Reset(s);
  eng::Log::ClearRecent();
}

void EngineTest::TearDown() {
  eng::Engine::Reset(eng::EngineSettings{DataDir(), persistent_dir_, 0.02f, 12345, false});
  // With an error code, a failed removal does not throw.
  std::error_code ec;
  std::filesystem::remove_all(persistent_dir_, ec);
}

}  // namespace qmtest
