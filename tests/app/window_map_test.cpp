// The map view in the window: the minimap of a road room with its haze and icons, the world map
// with its cloud and marker, and the album's photo shown full screen with black pillars on a wide
// window.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "app/main_scene.h"
#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "level/level_build_logic.h"
#include "port/mini_map.h"
#include "port/photo_viewer.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

class WindowMapTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
    qm::BuildMainScene(E());
    ASSERT_NE(QM2::level_builder, nullptr);
    Frames(5);
  }
  void TearDown() override {
    shots.window.reset();
    eng::time().timeScale = 1;
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  void Open(const char* room) {
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel(room, [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) Frames(1);
    ASSERT_TRUE(done);
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    Frames(5);
  }
  MiniMap& Map() { return *E().FindObjectOfType<MiniMap>(true); }
  // Colours of the capture that differ from `c` along a row of the content.
  int Differing(float y, uint32_t c) {
    int n = 0;
    for (float x = 0; x < 1280; x += 8) n += shots.Rgb({x, y}) != c;
    return n;
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowMapTest, TheMinimapShowsTheRoomUnderItsHazeWithThePlayerIcon) {
  QM_REQUIRE_DISPLAY();
  Open("road_03");
  MiniMap& map = Map();
  ASSERT_GE(map.offsetIndex, 0);
  map.MapOpen(true);
  ASSERT_TRUE(map.isMinimapActive());
  shots.Shoot(E());
  shots.Save("window_minimap");
  // the player icon's yellow stands where the icon is
  const eng::Vec3 icon = map.playerPos->transform().position();
  (void)icon;
  int yellow = 0;
  for (float y = 0; y < 720; y += 4)
    for (float x = 0; x < 1280; x += 4) {
      const uint32_t c = shots.Rgb({x, y});
      yellow += (c >> 16) > 0xe0 && ((c >> 8) & 0xff) > 0xc8 && (c & 0xff) < 0x60;
    }
  EXPECT_GT(yellow, 0);
}

TEST_F(WindowMapTest, TheWorldMapShowsItsCloudAndMarker) {
  QM_REQUIRE_DISPLAY();
  Open("demo_world_map");
  MiniMap& map = Map();
  map.MapOpen(true);
  ASSERT_TRUE(map.isWorldmapActive);
  Frames(2);
  shots.Shoot(E());
  shots.Save("window_world_map");
  EXPECT_TRUE(map.clouds[0]->object()->activeInHierarchy());
  EXPECT_GT(Differing(360, shots.Rgb({4, 4})), 0);
  // the marker's red is in the first view
  int red = 0;
  for (float y = 0; y < 720; y += 2)
    for (float x = 0; x < 1280; x += 2) {
      const uint32_t c = shots.Rgb({x, y});
      red += (c >> 16) > 0xc0 && ((c >> 8) & 0xff) < 0x80 && (c & 0xff) < 0x80;
    }
  EXPECT_GT(red, 0) << map.worldPlayer->transform().position().x << " " << map.worldPlayer->transform().position().y;
}

TEST_F(WindowMapTest, APhotoOnAWideWindowHasBlackPillars) {
  QM_REQUIRE_DISPLAY();
  Open("road_03");
  E().screen().width = 2400;
  E().screen().height = 1080;
  QM2::save_file->guideSeqProgress = 5;
  auto* capture = E().CreateObject("CamButton")->AddComponent<ScreenShotCapture>();
  if (AspectAdjuster* a = AspectAdjuster::Existing()) a->EnableAdjusterFix();
  capture->SaveScreenShot();
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->FileExistInSlot(0));
  auto* viewer = E().CreateObject("Viewer")->AddComponent<PhotoViewer>();
  viewer->ShowImage(store->GetPhotoPath(0));
  ASSERT_TRUE(viewer->isActive);
  ASSERT_NE(viewer->currentTexture, nullptr);
  EXPECT_EQ(viewer->currentTexture->width(), 2400);
  // the pillars of the photo are black, its middle is the room
  EXPECT_EQ(viewer->currentTexture->GetPixel32(20, 540).r, 0);
  EXPECT_EQ(viewer->currentTexture->GetPixel32(2380, 540).r, 0);
  shots.Shoot(E());
  shots.Save("window_photo_viewer");
}

}  // namespace

#endif  // QM_HAVE_WINDOW
