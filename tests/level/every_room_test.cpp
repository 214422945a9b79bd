// Every room in the data folder's Levels/ builds through the level builder and runs 300 frames
// without an error in the log and without skipping a kind that is not built yet (so that a room
// never silently loses an object), and every cell the camera can show holds a tile in some layer
// (an empty cell shows as a flat grey hole). A room added to data/Levels/ is checked by being there.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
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

// The boxes the camera keeps to once the room is open, in map cells (column and row from the top,
// right and bottom ends excluded): each configuration the room set, or the whole map if it set none.
struct CellBox {
  int left, top, right, bottom;
};

std::vector<CellBox> CameraBoxes(const CameraLogic& camera, const LevelBuildLogic& builder) {
  std::vector<CellBox> boxes;
  for (int id = 0; id < CameraLogic::kNumCameraConfigs; ++id) {
    if (!(camera.ConfigValue(id, 1) > 0.f && camera.ConfigValue(id, 2) > 0.f)) continue;
    // The limits are in world units, where a cell's centre stands on its column and on row 127
    // counted from the bottom; a cell the box touches at all can be seen.
    const float min_x = camera.ConfigValue(id, 4), max_x = camera.ConfigValue(id, 5);
    const float min_y = camera.ConfigValue(id, 6), max_y = camera.ConfigValue(id, 7);
    constexpr float kEdge = 0.01f;
    boxes.push_back({static_cast<int>(std::floor(min_x + 0.5f + kEdge)),
                     127 - static_cast<int>(std::ceil(max_y - 0.5f - kEdge)),
                     static_cast<int>(std::ceil(max_x + 0.5f - kEdge)),
                     128 - static_cast<int>(std::floor(min_y + 0.5f + kEdge))});
  }
  if (boxes.empty()) boxes.push_back({0, 0, builder.curr_level_width, builder.curr_level_height});
  return boxes;
}

// Rooms left out, each on purpose: the black room between two rooms; the opening scene's lake
// shore, whose open back layer lets the sky backdrop show; and the map editor's own file that the
// level reader's tests read, which no door leads to.
const std::set<std::string>& RoomsNotTiledEverywhere() {
  static const std::set<std::string> rooms{"limbo", "cutscene_intro", "editor_sample"};
  return rooms;
}

TEST_P(EveryRoomTest, EveryCellTheCameraCanShowHoldsATile) {
  const std::string room = GetParam();
  if (RoomsNotTiledEverywhere().count(room)) GTEST_SKIP() << "'" << room << "' leaves cells open on purpose";
  ASSERT_TRUE(Open(room)) << AllErrors();
  std::set<std::pair<int, int>> holes;  // (row, column), so that a row's holes read together
  for (const CellBox& b : CameraBoxes(*camera, *builder))
    for (int row = std::max(b.top, 0); row < std::min(b.bottom, builder->curr_level_height); ++row)
      for (int column = std::max(b.left, 0); column < std::min(b.right, builder->curr_level_width);
           ++column) {
        bool tiled = false;
        for (int layer = 0; layer < eng::TileMap::kLayers && !tiled; ++layer)
          tiled = Tile(column, row, layer) >= 0;
        if (!tiled) holes.insert({row, column});
      }
  std::string rows;  // the rows with holes, and each row's first hole
  for (int last = -1; const auto& [row, column] : holes)
    if (row != last)
      rows += " " + std::to_string(last = row) + " (from column " + std::to_string(column) + ")";
  EXPECT_TRUE(holes.empty()) << "room '" << room << "': " << holes.size()
                             << " cells the camera can show hold no tile; rows with holes:" << rows;
}

INSTANTIATE_TEST_SUITE_P(DataLevels, EveryRoomTest, ::testing::ValuesIn(qmtest::SampleRooms()),
                         qmtest::RoomTestName);

}  // namespace
}  // namespace leveltest
