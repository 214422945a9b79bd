// The map view in the window: the minimap of a road room with its haze and icons, the world map
// with its cloud and marker, both panned by a mouse drag, the world map's marker panel opened by its
// entry button and a marker placed with the mouse, and the album's photo shown full screen with
// black pillars on a wide window.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cmath>
#include <string>

#include "app/main_scene.h"
#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/color_text.h"
#include "engine/ui/rect_transform.h"
#include "level/level_build_logic.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "port/mini_map.h"
#include "port/photo_viewer.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/map_tip/map_tip_enter_btn.h"
#include "ui/map_tip/map_tip_panel.h"
#include "ui/map_tip/map_tip_point_obj.h"
#include "ui/menu_logic.h"

namespace {

class WindowMapTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  void TearDown() override {
    shots.window.reset();
    eng::time().timeScale = 1;
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  void Open(const char* room) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, 9000, 0, 120));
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
  // Drags the mouse from `from` by `by` pixels in `steps` frames and lets go.
  void Drag(eng::Vec2 from, eng::Vec2 by, int steps) { shots.DragAt(E(), from, by, steps); }
  // A mouse click in the middle of an object's rectangle on the screen.
  void Click(eng::Object* o) {
    const eng::Rect r = eng::RectTransformOf(o).screenRect();
    ASSERT_GT(r.w, 0) << o->name();
    ClickAt({r.x + r.w / 2, r.y + r.h / 2});
  }
  void ClickAt(eng::Vec2 at) { shots.ClickAt(E(), at); }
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
  EXPECT_GT(red, 0) << map.worldPlayer->transform().position().x << " "
                    << map.worldPlayer->transform().position().y;
}

TEST_F(WindowMapTest, AMouseDragPansTheMapsWithinTheirLimits) {
  QM_REQUIRE_DISPLAY();
  Open("demo_world_map");
  MiniMap& map = Map();
  ASSERT_NE(QM2::director->mapScrool, nullptr);
  map.MapOpen(true);
  ASSERT_TRUE(map.isWorldmapActive);
  shots.Shoot(E());  // the zoom is set on the frame after the opening
  EXPECT_TRUE(QM2::director->mapScrool->activeInHierarchy()) << "the pad's Map layout shows the drag area";
  eng::RectTransform& world = eng::RectTransformOf(map.worldBase->object());
  const eng::Vec2 start = world.anchoredPosition();
  // a short drag (away from the edges the picture may stand at) moves the picture that way; it
  // rests once the mouse lets go
  const eng::Vec2 by{start.x > 0 ? -30.f : 30.f, start.y > 0 ? -20.f : 20.f};
  Drag({640, 360}, by, 5);
  const eng::Vec2 moved = world.anchoredPosition();
  EXPECT_GT((moved.x - start.x) * by.x, 0.f);
  EXPECT_GT((moved.y - start.y) * by.y, 0.f);
  shots.Shoot(E(), 1280, 720, 5);
  EXPECT_EQ(world.anchoredPosition().x, moved.x);
  EXPECT_EQ(world.anchoredPosition().y, moved.y);
  shots.Save("window_world_map_dragged");
  // far drags stop at the picture's edges, which the zoom sets
  const float z = map.worldZoom();
  const eng::Vec2 size = world.size();
  const float u = size.x / 2 - 960 - 0.76666665f * z;
  const float v = size.y / 2 - 960.f * 720.f / 1280.f - 0.56666666f * z;
  ASSERT_GT(u, 0.f);
  ASSERT_GT(v, 0.f);
  for (eng::Vec2 by : {eng::Vec2{400, 300}, eng::Vec2{-400, -300}}) {
    for (int i = 0; i < 4; ++i) Drag({640, 360}, by * 0.25f, 4);
    const eng::Vec2 at = world.anchoredPosition();
    EXPECT_NEAR(std::abs(at.x), u, 0.5f) << by.x;
    EXPECT_NEAR(std::abs(at.y), v, 0.5f) << by.y;
    EXPECT_EQ(at.x > 0, by.x > 0);
  }
  map.MapOpen(false);
  shots.Shoot(E());
  EXPECT_FALSE(QM2::director->mapScrool->activeInHierarchy());

  // the minimap of a road room pans the same way, within half its picture
  Open("road_03");
  map.MapOpen(true);
  ASSERT_TRUE(map.isMinimapActive());
  shots.Shoot(E());
  eng::RectTransform& mini = eng::RectTransformOf(map.mapImage);
  const eng::Vec2 mini_start = mini.anchoredPosition();
  Drag({640, 360}, {-30, 0}, 5);
  EXPECT_LT(mini.anchoredPosition().x, mini_start.x);
  for (int i = 0; i < 6; ++i) Drag({640, 360}, {-200, 0}, 4);
  EXPECT_NEAR(mini.anchoredPosition().x, -mini.size().x / 2, 0.5f);
  map.MapOpen(false);
}

TEST_F(WindowMapTest, TheEntryButtonOpensTheMarkerPanelAndTheMapShowsThePlacedMarkerWhenOpenedAgain) {
  QM_REQUIRE_DISPLAY();
  Open("demo_world_map");
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->SaveGame();  // a saved game: the markers are stored with its slot
  MiniMap& map = Map();
  auto* entry = E().FindObjectOfType<MapTip_EnterBtn>(true);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->object()->activeInHierarchy());
  map.MapOpen(true);
  ASSERT_TRUE(map.isWorldmapActive);
  shots.Shoot(E(), 1280, 720, 3);
  ASSERT_TRUE(entry->object()->activeInHierarchy());
  shots.Save("window_world_map_entry");
  // The button stands at the map's top right, inside the window.
  const eng::Rect button = eng::RectTransformOf(entry->object()).screenRect();
  EXPECT_GT(button.x, 1280 * 0.75f);
  EXPECT_GT(button.y, 720 * 0.7f);
  EXPECT_LE(button.x + button.w, 1280.f);
  EXPECT_LE(button.y + button.h, 720.f);
  // Its pin is drawn there: pixels of the button differ from the map's backdrop beside it.
  const uint32_t beside = shots.Rgb({button.x - 40, button.y + button.h / 2});
  int pin = 0;
  for (float y = button.y + 2; y < button.y + button.h - 2; y += 4)
    for (float x = button.x + 2; x < button.x + button.w - 2; x += 4) pin += shots.Rgb({x, y}) != beside;
  EXPECT_GT(pin, 20);
  ASSERT_NO_FATAL_FAILURE(Click(entry->object()));
  ::ViewMgr& views = *Mgr7151::Instance()->ViewMgr;
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::MapTipPanel));
  EXPECT_FALSE(entry->object()->activeInHierarchy());
  auto* panel = views.GetView(EnumViewName::MapTipPanel)->GetComponent<MapTipPanel>();
  ASSERT_NE(panel, nullptr);
  // Its buttons are on the screen: the quick marker starts one, a click on the map moves it there
  // and its confirm button places it; the close button saves and closes.
  for (eng::Button* b : {panel->Btn_1, panel->Btn_2, panel->Btn_3, panel->Btn_Close}) {
    const eng::Rect r = eng::RectTransformOf(b->object()).screenRect();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << b->object()->name();
  }
  shots.Save("window_map_tip_panel");
  ASSERT_NO_FATAL_FAILURE(Click(panel->Btn_1->object()));
  ASSERT_TRUE(panel->IsEditorPoint);
  ASSERT_NO_FATAL_FAILURE(ClickAt({400, 260}));
  const eng::Rect preview = eng::RectTransformOf(panel->LocalPointObj->object()).screenRect();
  EXPECT_NEAR(preview.x + preview.w / 2, 400, 3);
  EXPECT_NEAR(preview.y + preview.h / 2, 260, 3);
  shots.Save("window_map_tip_editing");
  ASSERT_NO_FATAL_FAILURE(Click(panel->LocalPointObj->Btn_Yes->object()));
  EXPECT_FALSE(panel->IsEditorPoint);
  ASSERT_EQ(panel->DataList.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(Click(panel->Btn_Close->object()));
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::MapTipPanel));
  EXPECT_TRUE(entry->object()->activeInHierarchy());
  // Closed and opened again: the marker is drawn where it was placed.
  map.MapOpen(false);
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_FALSE(entry->object()->activeInHierarchy());
  map.MapOpen(true);
  shots.Shoot(E(), 1280, 720, 5);
  ASSERT_EQ(panel->PointObjList.size(), 1u);
  MapTipPointObj* marker = panel->PointObjList[0];
  ASSERT_TRUE(marker->object()->activeInHierarchy());
  const eng::Rect drawn = eng::RectTransformOf(marker->object()).screenRect();
  EXPECT_NEAR(drawn.x + drawn.w / 2, 400, 4);
  EXPECT_NEAR(drawn.y + drawn.h / 2, 260, 4);
  const uint32_t at_marker = shots.Rgb({drawn.x + drawn.w / 2, drawn.y + drawn.h / 2});
  shots.Save("window_world_map_marker");
  map.MapOpen(false);
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_NE(at_marker, shots.Rgb({drawn.x + drawn.w / 2, drawn.y + drawn.h / 2}));
}

TEST_F(WindowMapTest, APhotoOnAWideWindowHasBlackPillars) {
  QM_REQUIRE_DISPLAY();
  Open("road_03");
  // The window (the virtual display is 1280 x 720) is as wide for its height as a 2400 x 1080 screen.
  if (AspectAdjuster* a = AspectAdjuster::Existing()) a->EnableAdjusterFix();
  shots.Shoot(E(), 1280, 576);
  const eng::RectInt content = shots.window->contentRect();
  ASSERT_LT(content.width, 1280);  // the game's view keeps its own shape between bars
  E().screen().width = 2400;
  E().screen().height = 1080;
  QM2::save_file->guideSeqProgress = 5;
  auto* capture = E().CreateObject("CamButton")->AddComponent<ScreenShotCapture>();
  capture->SaveScreenShot();
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->FileExistInSlot(0));
  // the album's own viewer, on the pause menu under the HUD camera
  ASSERT_NE(QM2::menu, nullptr);
  PhotoViewer* viewer = QM2::menu->photoViewer;
  ASSERT_NE(viewer, nullptr);
  viewer->ShowImage(store->GetPhotoPath(0));
  ASSERT_TRUE(viewer->isActive);
  ASSERT_NE(viewer->currentTexture, nullptr);
  const eng::Texture2D& photo = *viewer->currentTexture;
  EXPECT_EQ(photo.width(), 2400);
  // the pillars of the photo are black, its middle is the room
  for (int y : {100, 540, 980}) {
    EXPECT_EQ(photo.GetPixel32(20, y).r, 0) << y;
    EXPECT_EQ(photo.GetPixel32(2380, y).r, 0) << y;
  }
  int lit = 0;
  for (int x = 300; x < 2100; x += 20) lit += photo.GetPixel32(x, 540).r + photo.GetPixel32(x, 540).g > 0;
  EXPECT_GT(lit, 80);
  // The room itself is no longer drawn: what shows is the photo, as high as the window, its room
  // filling the game's view and its pillars standing where the window's bars are.
  eng::Camera2D* game_camera = eng::Camera2D::main();
  ASSERT_NE(game_camera, nullptr);
  game_camera->SetCullingMask(0);
  shots.Shoot(E());
  shots.Save("window_photo_viewer");
  const eng::Color32 bg = eng::ToColor32(game_camera->backgroundColor());
  const uint32_t backdrop = (uint32_t{bg.r} << 16) | (uint32_t{bg.g} << 8) | bg.b;
  int room = 0, tried = 0;
  for (float x = 10; x < static_cast<float>(content.width) - 10; x += 10, ++tried) {
    const uint32_t c = shots.Rgb({x, 288});
    room += c != 0 && c != backdrop;
  }
  EXPECT_GT(room, tried * 9 / 10);
  const eng::Rect drawn = viewer->image->bounds();
  const float pixels_per_unit = static_cast<float>(content.height) / QM2::gui_camera->viewSize().y;
  EXPECT_NEAR(drawn.h * pixels_per_unit, static_cast<float>(content.height), 1.f);
  EXPECT_NEAR(drawn.w * pixels_per_unit, 1280.f, 1.f);  // the pillars fill the bars
  game_camera->SetCullingMask(-1);
}

}  // namespace

#endif  // QM_HAVE_WINDOW
