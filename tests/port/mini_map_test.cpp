// The map view: exploration cells and region flags every frame, the offset table and pictures,
// opening and closing, the world map's clouds, zoom limits, pinch and pan; the drag recorder, the
// drag handler, the menu's scroll surfaces and the touch surface.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "port/dt_touch_panel.h"
#include "port/mini_map.h"
#include "port/scroll_panel.h"
#include "port/virtual_controller.h"
#include "tests/support/hub_fixture.h"

namespace qmtest {
namespace {

// The camera as the map asks it: the room's outer box and the configuration in use.
class RoomCamera : public ICameraLogic {
 public:
  float min_x = 0, max_x = 48, min_y = 111.5f, max_y = 127.5f;
  int config = 0;
  void ActionPanCameraAway(eng::Vec3, float, eng::Ease) override {}
  void ActionPanCameraToVizu(eng::Vec3, float, eng::Ease) override {}
  // The four results go out as both x bounds and then both y bounds, not as two corners.
  void getOuterPosition(float& a, float& b, float& c, float& d) const override {
    a = min_x, b = max_x, c = min_y, d = max_y;
  }
  int CurrentCameraConfig() const override { return config; }
};

// The item grid's pane scroll, as the scroll surfaces call it.
class ScrolledGrid : public IInventoryGrid {
 public:
  std::vector<std::pair<bool, eng::Vec2>> scrolls;
  void UpdateSlotsText() override {}
  void _FindWheelIndexToHighlight() override {}
  void ToolsItemScroll(bool left, eng::Vec2 delta) override { scrolls.push_back({left, delta}); }
};

// Builds the map with a controller and a fresh save for each test. Room changes go through the
// controller's level name and show up in the map a frame later, so tests call Enter and then read
// offsetIndex, the save or the log.
class MiniMapTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Zoom limits and screen edges in the tests are worked out for 1920 by 1080, so half the width
    // is 960.
    E().screen().width = 1920;
    E().screen().height = 1080;
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    QM2::services.camera_control = &camera;
    pad = E().CreateObject("Pad")->AddComponent<VirtualController>();
    map = E().CreateObject("MiniMap")->AddComponent<MiniMap>();
    map->vcvc = pad;
    Frames(1);
  }
  void TearDown() override {
    // MapOpen sets the global time scale to 0, and some tests end with the map open; without this
    // the stopped time could reach the next test.
    eng::time().timeScale = 1;
    HubTest::TearDown();
  }
  void Enter(const std::string& level) {
    pad->SetLevelName(level);
    Frames(1);
  }
  eng::RectTransform& Icon() { return eng::RectTransformOf(map->playerPos); }
  // Walks x in the outer loop, so the cells come out ordered by x and then y; expected lists have
  // to be built in the same order.
  std::vector<std::pair<int, int>> Explored(int map_index) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < 22; ++x)
      for (int y = 0; y < 22; ++y)
        if (save->getVisitedMinimap(map_index, x, y)) cells.push_back({x, y});
    return cells;
  }
  // Counts the entries holding the text and wants exactly that many, so with the default a line
  // logged twice fails just as a missing one does.
  static bool Logged(const std::string& line, int times = 1) {
    int n = 0;
    for (const eng::LogEntry& e : eng::Log::Recent()) n += e.message.find(line) != std::string::npos;
    return n == times;
  }
  std::unique_ptr<SaveFile> save;
  RoomCamera camera;
  VirtualController* pad = nullptr;
  MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, TheIconAtTheCentreExploresSixteenCells) {
  Enter("road_03");
  ASSERT_GE(map->offsetIndex, 0);
  EXPECT_EQ(map->offsets.members[static_cast<size_t>(map->offsetIndex)].mapName, "road_03");
  std::vector<std::pair<int, int>> want;
  // At x = 0 the bounds are (0 - 150 + 1050) / 100 = 9 and (0 + 150 + 1050) / 100 = 12, both
  // included, which gives 4 cells a side.
  for (int x = 9; x <= 12; ++x)
    for (int y = 9; y <= 12; ++y) want.push_back({x, y});
  EXPECT_EQ(Explored(map->offsetIndex), want);
}

TEST_F(MiniMapTest, BoundsRoundHalvesToEvenAndClampToTheGrid) {
  Enter("road_03");
  struct Case {
    float x;
    int first, last;
  } cases[] = {
      {150, 10, 14},     // (150 - 150 + 1050) / 100 = 10.5 -> 10; 13.5 -> 14
      {250, 12, 14},     // 11.5 -> 12; 14.5 -> 14
      {-2000, 0, 0},     // far left: clamped
      {2000, 21, 21},    // far right
      {3e38f, 21, 21},   // far past any int: still the edge cell
      {-3e38f, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    // Cells explored in the previous case stay set, so they have to be wiped or first and last
    // would span both cases.
    save->_visited_minimap.assign(SaveFile::kMinimapCells, false);
    Icon().SetAnchoredPosition({c.x, 0});
    map->ApplyExploration();
    int first = 99, last = -1;
    for (auto [x, y] : Explored(map->offsetIndex)) first = std::min(first, x), last = std::max(last, x);
    EXPECT_EQ(first, c.first) << c.x;
    EXPECT_EQ(last, c.last) << c.x;
  }
}

TEST_F(MiniMapTest, ARegionEntryRoomSetsItsRegionOnEveryEntry) {
  map->offsets.members.resize(800);
  map->offsets.members[758].mapName = "q1_region_five_gate";
  eng::Log::ClearRecent();
  Enter("Q1_Region_Five_Gate");  // the table is matched ignoring case
  EXPECT_EQ(map->offsetIndex, 758);
  // Region flags count from 0 while the log line counts from 1, so region five is flag 4.
  EXPECT_TRUE(save->getVisitedRegion(4));
  EXPECT_TRUE(Logged("エリア５オープン"));
  Enter("road_03");
  Enter("q1_region_five_gate");
  // The second entry logs again although the flag is already set: the total is 2 because the log
  // was cleared before the first entry.
  EXPECT_TRUE(Logged("エリア５オープン", 2));
  EXPECT_FALSE(save->getVisitedRegion(3));
}

TEST_F(MiniMapTest, ARoomMissingFromTheTableRecordsNothing) {
  eng::Log::ClearRecent();
  Enter("q1_nowhere_01");
  EXPECT_EQ(map->offsetIndex, -1);
  EXPECT_TRUE(Logged("対応オフセットが見つかりません"));
  // With offsetIndex at -1 the exploration done every frame has no map to record under; five
  // frames show that it is skipped and not merely late.
  Frames(5);  // nothing asks the save model for map -1
  EXPECT_EQ(RecentErrors(), "");
  EXPECT_TRUE(std::none_of(save->_visited_minimap.begin(), save->_visited_minimap.end(), [](bool b) { return b; }));
}

TEST_F(MiniMapTest, OpeningStopsTimeInTheMapLayoutWithHazeOverUnexploredCells) {
  Enter("road_03");
  pad->SetControllerLayout(ControllerLayout::InGame_B);
  map->MapOpen();
  EXPECT_TRUE(map->isMinimapActive());
  EXPECT_FALSE(map->isWorldmapActive);
  EXPECT_EQ(eng::time().timeScale, 0.f);
  EXPECT_EQ(pad->controller_layout, ControllerLayout::Map);
  EXPECT_EQ(eng::RectTransformOf(map->mapImage).sizeDelta(), (eng::Vec2{768, 256}));  // the room's picture
  int shown = 0;
  // Each haze adds 1 when shown. The icon stands at the centre, where 16 cells are explored, so
  // exactly 16 are missing from the haze.
  for (eng::Image* haze : map->hazes) shown += haze->object()->activeSelf();
  EXPECT_EQ(shown, MiniMap::kHazeCells - 16);
  // Without an argument MapOpen toggles, so this second call closes the map and has to give back
  // the time scale and the layout in force before.
  map->MapOpen();
  EXPECT_FALSE(map->isMinimapActive());
  EXPECT_EQ(eng::time().timeScale, 1.f);
  EXPECT_EQ(pad->controller_layout, ControllerLayout::InGame_B);
  for (eng::Image* haze : map->hazes) EXPECT_FALSE(haze->object()->activeSelf());
}

TEST_F(MiniMapTest, ThePictureUsesTheOffsetOfItsCameraConfiguration) {
  Enter("road_03");
  const int i = map->offsetIndex;
  map->offsets.members[static_cast<size_t>(i)].x = 7;
  map->offsets.members[static_cast<size_t>(i)].y = -3;
  map->MapOpen(true);
  EXPECT_EQ(map->offsetX, 7.f);
  EXPECT_EQ(map->offsetY, -3.f);
  EXPECT_FALSE(map->multiCamera);
  map->MapOpen(false);
  camera.config = 2;
  map->MapOpen(true);
  EXPECT_TRUE(map->multiCamera);
  // The list has 3 entries, 0 to 2, so that configuration 2 has one of its own; its offset is 0,
  // and the 7 set above in the plain offset is not used.
  EXPECT_EQ(map->offsets.members[static_cast<size_t>(i)].multiCameraOffset.size(), 3u);
  EXPECT_EQ(map->offsetX, 0.f);
}

TEST_F(MiniMapTest, ARoomWithoutAPictureKeepsThePreviousOne) {
  Enter("road_03");
  map->MapOpen(true);
  map->MapOpen(false);
  eng::Log::ClearRecent();
  Enter("battle_grass");  // battle rooms have no minimap picture
  map->MapOpen(true);
  EXPECT_TRUE(Logged("画像が見つかりません : battle_grass"));
  EXPECT_EQ(eng::RectTransformOf(map->mapImage).sizeDelta(), (eng::Vec2{768, 256}));
}

TEST_F(MiniMapTest, TheCloudOfTheFurthestRegionReachedIsShown) {
  struct Case {
    std::array<bool, 6> reached;
    int cloud;
  } cases[] = {{{false, true, false, true, false, false}, 3},
               {{true, false, false, false, false, false}, 0},
               {{}, 0},
               {{false, false, false, false, false, true}, 5}};
  // The highest region reached wins even with gaps below it: with 1 and 3 set the cloud is 3. With
  // none set it falls back to cloud 0.
  for (const Case& c : cases) EXPECT_EQ(MiniMap::CloudForRegions(c.reached), c.cloud);
  save->setVisitedRegion(1, true);
  save->setVisitedRegion(3, true);
  Enter("demo_world_map");
  map->MapOpen(true);
  ASSERT_TRUE(map->isWorldmapActive);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(map->clouds[static_cast<size_t>(k)]->object()->activeSelf(), k == 3) << k;
}

TEST_F(MiniMapTest, TheWorldMapOpensAtSevenTenthsOfItsZoomLimit) {
  EXPECT_NEAR(MiniMap::ComputeWorldMapMaxSize(2100, 900), -300.f, 0.01f);  // 21:9
  Enter("demo_world_map");
  map->MapOpen(true);
  // The limit is negative, and a lower value is nearer. The opening zoom is 0.7 of it: 0.7 *
  // -466.7 = -326.7, applied in the frame that follows the opening.
  EXPECT_NEAR(map->WorldMapMaxSize, -466.7f, 0.1f);
  Frames(1);
  EXPECT_NEAR(map->worldZoom(), -326.7f, 0.1f);
  EXPECT_FALSE(map->WillInitSize);
  // The first view shows the marker (the zoom magnifies the picture's place and the marker's
  // together about the screen's middle): on a world picture far wider than the screen the picture
  // is moved across to it (the window test sees the marker of the sample room).
  auto across_on_screen = [this] {
    // The marker's place is relative to the picture, so both positions are added before the lens
    // scale magnifies them; 960 is half the screen width.
    const float marker = map->worldPlayer->anchoredPosition().x;
    const float base = eng::RectTransformOf(map->worldBase->object()).anchoredPosition().x;
    return std::abs((base + marker) * map->worldLens->localScale().x) < 960.f;
  };
  map->MapOpen(false);
  eng::RectTransformOf(map->worldBase->object()).SetSizeDelta({4608, 288});
  map->MapOpen(true);
  Frames(1);
  // Keeps the next check meaningful: with the picture left at 0 the marker would be beyond the
  // screen's edge.
  EXPECT_GT(std::abs(map->worldPlayer->anchoredPosition().x * map->worldLens->localScale().x), 960.f);
  EXPECT_TRUE(across_on_screen());
}

TEST_F(MiniMapTest, TheViewCornersAreThoseOfTheMapCameraOnTheWorldPicture) {
  ASSERT_NE(map->MapRenderCamera, nullptr);
  EXPECT_NE(eng::Camera2D::main(), map->MapRenderCamera);  // it never stands in for the game camera
  Enter("demo_world_map");
  eng::RectTransformOf(map->worldBase->object()).SetSizeDelta({4608, 2304});  // room to pan
  struct Case {
    int width, height;
    float half_height;  // of the view in canvas units (the canvas matches the width: 1920 across)
  } cases[] = {{1920, 1080, 540.f}, {2100, 900, 900.f * 1920.f / 2100.f / 2.f}};
  // For the second screen the half height is 900 * 1920 / 2100 / 2 = 411.4, while the half width
  // stays 960 for both.
  for (const Case& c : cases) {
    E().screen().width = c.width;
    E().screen().height = c.height;
    map->MapOpen(true);
    for (int frame = 0; frame < 2; ++frame) {  // as opened, then nearer at the opening zoom
      const float s = map->worldLens->localScale().x;
      const eng::Vec2 at = eng::RectTransformOf(map->worldBase->object()).anchoredPosition();
      const eng::Vec3 ld = map->GetViewBottomLeftPosition(), rt = map->GetViewTopRightPosition();
      // Going from the screen to the picture undoes the scale first and then the picture's offset.
      // With s = 2 and the picture at x = 100 the left edge is -960 / 2 - 100 = -580.
      EXPECT_NEAR(ld.x, -960.f / s - at.x, 0.05f) << c.width << " frame " << frame;
      EXPECT_NEAR(ld.y, -c.half_height / s - at.y, 0.05f) << c.width << " frame " << frame;
      EXPECT_NEAR(rt.x, 960.f / s - at.x, 0.05f) << c.width << " frame " << frame;
      EXPECT_NEAR(rt.y, c.half_height / s - at.y, 0.05f) << c.width << " frame " << frame;
      Frames(1);
    }
    EXPECT_GT(map->worldLens->localScale().x, 1.2f);  // the opening zoom shows less of the picture
    map->MapOpen(false);
  }
}

TEST_F(MiniMapTest, PinchComesNearerAndPanningWaitsUntilEveryFingerLifts) {
  Enter("demo_world_map");
  eng::RectTransformOf(map->worldBase->object()).SetSizeDelta({4608, 2304});  // room to pan
  map->MapOpen(true);
  Frames(1);
  const float z0 = map->worldZoom();
  Dev().TouchBegin(0, {800, 500});
  Dev().TouchBegin(1, {1000, 500});
  Frames(1);
  EXPECT_TRUE(map->IsSetScale);
  // both fingers apart by 20 px more than at the start, moving together each frame
  for (int f = 1; f <= 3; ++f) {
    // In the first frame the fingers are at 791 and 1011, so 220 apart against 200 at the start,
    // and they stay 220 apart while both drift right. The zoom still drops by 3 each frame, to z0
    // - 9 after the third: a held spread keeps zooming, and the common drift has no effect.
    Dev().TouchMove(0, {790.f + f, 500});
    Dev().TouchMove(1, {1010.f + f, 500});
    Frames(1);
    EXPECT_NEAR(map->worldZoom(), z0 - 3.f * static_cast<float>(f), 0.01f) << f;
  }
  // panning is off while a finger stays after the pinch
  auto* recorder = E().CreateObject("MapTouch")->AddComponent<MapScrool>();
  // The step is written straight into the recorder, as a drag would leave it; as long as it is not
  // zero the map has a reason to pan in every frame.
  recorder->changePosition = {2, 0};
  Dev().TouchEnd(1);
  Frames(2);
  const float x = eng::RectTransformOf(map->worldBase->object()).anchoredPosition().x;
  Frames(1);
  EXPECT_EQ(eng::RectTransformOf(map->worldBase->object()).anchoredPosition().x, x);
  Dev().TouchEnd(0);
  Frames(3);  // the lifted finger shows as ended for a frame
  EXPECT_FALSE(map->IsSetScale);
  EXPECT_NE(eng::RectTransformOf(map->worldBase->object()).anchoredPosition().x, x);
}

TEST_F(MiniMapTest, TheOffsetTableIsFilledFromTheRoomFiles) {
  eng::Log::ClearRecent();
  MiniMapOffset table;
  table.GetMapXml();
  const std::vector<std::string> files = E().resources().List("Levels");
  ASSERT_EQ(table.members.size(), files.size());
  EXPECT_EQ(table.members.front().mapName, files.front().substr(0, files.front().size() - 4));
  EXPECT_TRUE(Logged(std::to_string(files.size()) + "個のXMLファイルを取得しました"));
  // the shipped table names the same rooms in the same order
  ASSERT_EQ(map->offsets.members.size(), table.members.size());
  for (size_t i = 0; i < table.members.size(); ++i) EXPECT_EQ(map->offsets.members[i].mapName, table.members[i].mapName);
  // The single entry has a position but no name; the message has to say which field is missing.
  EXPECT_NE(MessageOf([] { MiniMapOffset::Parse("{\"members\": [{\"x\": 1}]}", "test"); }).find("mapName"),
            std::string::npos);
}

TEST_F(MiniMapTest, AnOffsetTablePositionNoIntHoldsIsDamageNamingItsCulprit) {
  struct Case { const char* member; const char* message; };
  // Each value is outside the 32-bit int range of -2147483648 to 2147483647. The culprit is
  // printed in a form of its own: 1e30 becomes 1E+30, while -3e9 is written out in full.
  for (Case c : {Case{R"("x": 1e30)", "The minimap offset table test entry 0 \"x\" is out of range. Culprit: 1E+30"},
                 Case{R"("worldY": -3e9)", "The minimap offset table test entry 0 \"worldY\" is out of range. Culprit: -3000000000"},
                 Case{R"("multiCameraOffset": [[1, 2], [5e20, 0]])",
                      "The minimap offset table test entry 0 camera offset is out of range. Culprit: 5E+20"}}) {
    SCOPED_TRACE(c.member);
    const std::string text = std::string(R"({"members": [{"mapName": "road_03", )") + c.member + "}]}";
    EXPECT_EQ(MessageOf([&] { MiniMapOffset::Parse(text, "test"); }), c.message);
  }
  // Both ends of the range still fit: without its fraction -2147483648.5 is the lowest int, and
  // 2147483647 is the highest.
  const MiniMapOffset fits =
      MiniMapOffset::Parse(R"({"members": [{"mapName": "a", "x": -2147483648.5, "y": 2147483647}]})", "test");
  EXPECT_FLOAT_EQ(fits.members[0].x, -2147483648.f);
}

TEST_F(MiniMapTest, DragsRecordTheirLastStepAndTheHandlerStaysInBounds) {
  auto* recorder = E().CreateObject("MapTouch")->AddComponent<MapScrool>();
  recorder->BeginDrag({100, 100});
  recorder->Drag({130, 90});
  // The step is the last point minus the one before: (130 - 100, 90 - 100) = (30, -10).
  EXPECT_EQ(recorder->GetChangePosition(), (eng::Vec2{30, -10}));
  Frames(3);
  EXPECT_EQ(recorder->GetChangePosition(), (eng::Vec2{30, -10}));  // a resting finger keeps the step
  recorder->EndDrag({130, 90});
  EXPECT_EQ(recorder->GetChangePosition(), (eng::Vec2{0, 0}));

  eng::Object* bounds = E().CreateObject("Bounds");
  eng::RectTransformOf(bounds).SetSizeDelta({400, 300});
  eng::Object* knob = E().CreateObject("Knob", &bounds->transform());
  eng::RectTransformOf(knob).SetSizeDelta({100, 50});
  auto* drag = knob->AddComponent<Dt_DragHandler>();
  drag->dragBounds = &eng::RectTransformOf(bounds);
  Frames(1);
  drag->Drag({1000, -1000});
  // The knob's edges stop at the bounds: 400 / 2 - 100 / 2 = 150 across and -(300 / 2 - 50 / 2) =
  // -125 down, however far the drag goes.
  EXPECT_EQ(eng::RectTransformOf(knob).anchoredPosition(), (eng::Vec2{150, -125}));
}

TEST_F(MiniMapTest, ScrollSurfacesScrollTheirPaneOnly) {
  ScrolledGrid grid;
  QM2::services.inventory_grid = &grid;
  for (auto type : {ScrollPanel::MenuType::ItemsLeft, ScrollPanel::MenuType::ItemsRight,
                    ScrollPanel::MenuType::Status, ScrollPanel::MenuType::Missions}) {
    auto* panel = E().CreateObject("Pane")->AddComponent<ScrollPanel>();
    panel->workTarget = type;
    panel->Drag({0, 4});
  }
  // The status and missions surfaces leave the grid alone, so four drags give 2 calls, in the
  // order left (true) and right (false).
  ASSERT_EQ(grid.scrolls.size(), 2u);
  EXPECT_TRUE(grid.scrolls[0].first);
  EXPECT_FALSE(grid.scrolls[1].first);
  EXPECT_EQ(grid.scrolls[1].second, (eng::Vec2{0, 4}));

  auto* touch = E().CreateObject("Touch")->AddComponent<Dt_TouchPanel>();
  touch->PointerDown({1, 1});  // no handler: nothing
  int a = 0, b = 0;
  const int first = touch->AddPointerDownListener([&](eng::Vec2) { ++a; });
  touch->AddPointerDownListener([&](eng::Vec2) { ++b; });
  touch->PointerDown({1, 1});
  touch->RemovePointerDownListener(first);
  touch->PointerDown({1, 1});
  EXPECT_EQ(a, 1);
  // b heard both presses made since its listener was added, a just the one before its removal.
  EXPECT_EQ(b, 2);
  touch->ClearEvents();
  touch->PointerDown({1, 1});
  EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace qmtest
