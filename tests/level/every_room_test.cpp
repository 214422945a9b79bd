// Every room in the data folder's Levels/ builds through the level builder and runs 300 frames
// without an error in the log and without skipping a kind that is not built yet (so that a room
// never silently loses an object). A room added to data/Levels/ is checked by being there.
#include <memory>
#include <string>
#include <vector>

#include "tests/level/level_test_support.h"
#include "tests/level/placed_world_support.h"
#include "tests/support/sample_rooms.h"

namespace leveltest {
namespace {

// With the services and templates the rooms' placed objects need.
class EveryRoomTest : public LevelTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    services_ = std::make_unique<PlacedObjectServices>(E());
    RegisterStandInsForUpperFolders(E());
  }
  void TearDown() override {
    services_.reset();
    LevelTest::TearDown();
  }
  std::unique_ptr<PlacedObjectServices> services_;
};

TEST_P(EveryRoomTest, BuildsAndRuns300FramesWithoutAnError) {
  const std::string room = GetParam();
  std::vector<std::string> errors;
  const int listener = eng::Log::AddListener([&errors](const eng::LogEntry& e) {
    if (e.kind == eng::LogKind::Error || e.kind == eng::LogKind::Exception ||
        e.message.find("not built yet; skipped") != std::string::npos)
      errors.push_back(std::string(eng::LogKindName(e.kind)) + " (" + e.where + "): " + e.message);
  });
  const bool opened = Open(room);
  Frames(299);
  eng::Log::RemoveListener(listener);
  EXPECT_TRUE(opened) << "room '" << room << "': the load did not complete";
  EXPECT_EQ(LevelBuildLogic::level_name, room);
  for (const std::string& e : errors) ADD_FAILURE() << "room '" << room << "' logged " << e;
}

INSTANTIATE_TEST_SUITE_P(DataLevels, EveryRoomTest, ::testing::ValuesIn(qmtest::SampleRooms()),
                         qmtest::RoomTestName);

}  // namespace
}  // namespace leveltest
