#pragma once
// Rooms built in the whole main scene (foes, bosses, characters and world objects registered as the
// game registers them), from level files the tests write into a copy of the data folder's Levels/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/main_scene_stage.h"
#include "tests/level/level_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace apptest {

using leveltest::Live;
using leveltest::Only;

class PlacedSceneTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    namespace fs = std::filesystem;
    scratch_ = qmtest::MakeTempDir("qm-placed");
    const std::string data = qmtest::DataDir();
    for (const auto& f : fs::directory_iterator(data))
      if (f.path().filename() != "Levels")
        fs::create_directory_symlink(f.path(), fs::path(scratch_) / f.path().filename());
    fs::copy(fs::path(data) / "Levels", fs::path(scratch_) / "Levels");
    E().resources().SetDataDir(scratch_);
    ASSERT_TRUE(qmtest::StartMainScene(E()));  // the title room loads when the builder starts
    builder = QM2::level_builder;
  }
  void TearDown() override {
    qmtest::ResetHub();
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
  void Write(const std::string& room, const std::string& text) {
    std::ofstream(std::filesystem::path(scratch_) / "Levels" / (room + ".xml"), std::ios::binary) << text;
  }
  // Writes a room of one objects group and opens it; true when the load completed.
  bool OpenObjects(const std::string& room, const std::string& objects) {
    Write(room, leveltest::MapXml(40, 8, leveltest::Objects("objects", objects)));
    return Open(room);
  }
  bool Open(const std::string& room) {
    eng::Log::ClearRecent();
    return qmtest::OpenRoomAtDoor(E(), room, std::nullopt, 1, 1);
  }
  std::string AllErrors() const { return qmtest::RecentErrors(); }

  std::string scratch_;
  LevelBuildLogic* builder = nullptr;
};

// An "enemy" object of 16 by 16 pixels at pixel (x, y) with the settings text.
inline std::string Enemy(const std::string& settings, int x = 32, int y = 16) {
  return leveltest::Obj("name=\"enemy\" type=\"" + settings + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                        std::to_string(y) + "\" width=\"16\" height=\"16\"");
}

// A 40 by 8 room with a flat floor along row 6 and the town character described by
// `npc_settings` (e.g. "name=bob") standing on it at column 8.
inline std::string CharacterStageXml(const std::string& npc_settings) {
  const std::string floor =
      leveltest::Objects("solid_collisions", leveltest::Obj("x=\"0\" y=\"96\" width=\"640\" height=\"32\""));
  const std::string npc = leveltest::Objects(
      "objects_main", leveltest::Obj("name=\"npc\" type=\"" + npc_settings +
                                     "\" x=\"128\" y=\"64\" width=\"16\" height=\"32\""));
  return leveltest::MapXml(40, 8, floor + npc);
}

}  // namespace apptest
