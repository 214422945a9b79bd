// Every room of the sample world opened as `--room NAME` opens it (headless, the whole game behind
// it) and run for 300 frames prints no warning and no error: a room that lacks a sound, a picture
// state or a shape it uses says so here. A room added to data/Levels/ is checked by being there.
#include "tests/support/sample_rooms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/app/room_play.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(DataLevels, SampleRoom, ::testing::ValuesIn(qmtest::SampleRooms()),
                         qmtest::RoomTestName);

}  // namespace
