// Every room in the data folder's Levels/ builds through the level builder and runs 300 frames
// without an error in the log and without skipping a kind that is not built yet (so that a room
// never silently loses an object). A room added to data/Levels/ is checked by being there.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/level/level_test_support.h"
#include "tests/level/placed_world_support.h"

namespace leveltest {
namespace {

std::vector<std::string> RoomsInData() {
  std::vector<std::string> rooms;
  for (const auto& f : fs::directory_iterator(fs::path(qmtest::DataDir()) / "Levels"))
    if (f.path().extension() == ".xml") rooms.push_back(f.path().stem().string());
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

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

INSTANTIATE_TEST_SUITE_P(DataLevels, EveryRoomTest, ::testing::ValuesIn(RoomsInData()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace leveltest
