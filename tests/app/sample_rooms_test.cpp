// Every room of the sample world opened as `--room NAME` opens it (headless, the whole game behind
// it) and run for 300 frames prints no warning and no error: a room that lacks a sound, a picture
// state or a shape it uses says so here. A room added to data/Levels/ is checked by being there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SampleRooms() {
  std::vector<std::string> rooms;
  for (const auto& f : fs::directory_iterator(fs::path(qmtest::DataDir()) / "Levels"))
    if (f.path().extension() == ".xml") rooms.push_back(f.path().stem().string());
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

class SampleRoom : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleRoom, Runs300FramesWithoutAWarningOrAnError) {
  std::vector<std::string> lines;
  const int listener = eng::Log::AddListener([&lines](const eng::LogEntry& e) {
    if (e.kind != eng::LogKind::Log)
      lines.push_back(std::string(eng::LogKindName(e.kind)) + ": " + e.message);
  });
  {
    apptest::RoomPlay play("qm-sample-room");
    play.OpenRoom(GetParam());
    for (int i = 0; i < 300; ++i) eng::engine().Step(1.0f / 60.0f);
    EXPECT_TRUE(play.watch().failure.empty()) << play.watch().failure;
  }
  eng::Log::RemoveListener(listener);
  for (const std::string& l : lines) ADD_FAILURE() << GetParam() << " logged " << l;
}

INSTANTIATE_TEST_SUITE_P(DataLevels, SampleRoom, ::testing::ValuesIn(SampleRooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
