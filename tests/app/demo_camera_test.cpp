// The camera, the covers and palette sprites in the demo rooms through the main scene, and in the
// window's frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "tests/app/player_probe.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/main_scene_stage.h"
#if QM_HAVE_WINDOW
#include "engine/window/window.h"
#include "tests/support/virtual_display.h"
#endif

namespace {

class DemoCameraTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E(), 0));
    player = QM2::vizu_script->GetTransform();
    qmtest::EquipPlayerProbe();  // so the rooms' triggers see the player
    Frames(5);
  }
  void TearDown() override {
#if QM_HAVE_WINDOW
    window.reset();
#endif
    qmtest::ResetHub();
    EngineTest::TearDown();
  }
  void Arrive(const std::string& room) {
    QM2::LoadLevel(room, 9000, {}, false, 0.2f, false, false);
    ASSERT_TRUE(E().RunUntil(
        [&] { return !QM2::level_load_in_progress && LevelBuildLogic::level_name == room; }, 900));
    Frames(60);
    cam = QM2::camera_control;
    // The title's menu sent the camera gliding to the hero: that glide ends (within 2 s) first.
    ASSERT_TRUE(E().RunUntil([&] { return !cam->_resolving_camera_movement; }, 150));
  }
  // Moves the player (its own frame paused) and lets the camera follow.
  void PutPlayer(float x, float y) {
    QM2::vizu_script->GetTransform()->object()->GetComponent<VizuLogicOne>()->SetEnabled(false);
    player->SetPosition({x, y, 0});
    Frames(2);
  }
  // The width of the view the camera shows.
  static float ViewWidth() { return eng::Camera2D::main()->viewSize().x; }

  eng::Transform* player = nullptr;
  CameraLogic* cam = nullptr;
#if QM_HAVE_WINDOW
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage Shoot() {
    std::string err;
    if (!window) window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
    EXPECT_TRUE(window) << err;
    if (!window) return {};
    EXPECT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    return window->CaptureFrame();
  }
  static eng::Color32 Px(const eng::RgbaImage& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
#endif
};

TEST_F(DemoCameraTest, TheFirstRoomHoldsTheViewInsideItsOuterBox) {
  Arrive("demo_room_01");
  EXPECT_EQ(cam->_curr_camera_config, 0);
  EXPECT_EQ(cam->_useable_zoom_configurations, 3);  // 48 x 24 with the height's allowance 2
  EXPECT_EQ(cam->_zoom_config_index, 1);            // a zooming room opens at level 1
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 2.8125f);
  for (float x : {4.f, 44.f, 24.f}) {
    SCOPED_TRACE(x);
    PutPlayer(x, 108.5f);
    const eng::Vec3 c = cam->transform().position();
    EXPECT_GE(c.x - ViewWidth() / 2, cam->_outer_min_x - 1e-3f);
    EXPECT_LE(c.x + ViewWidth() / 2, cam->_outer_max_x + 1e-3f);
    if (x == 24.f) {
      EXPECT_FLOAT_EQ(c.x, 24.f);  // free to follow in the middle
    } else {
      // at either end the view reaches the room's edge
      EXPECT_NEAR(x < 24.f ? c.x - ViewWidth() / 2 : c.x + ViewWidth() / 2,
                  x < 24.f ? cam->_outer_min_x : cam->_outer_max_x, 1e-3f);
    }
  }
  // The zoom button steps through the room's three levels.
  cam->ZoomSimple();
  EXPECT_EQ(cam->_zoom_config_index, 2);
}

TEST_F(DemoCameraTest, TheSecondRoomFollowsOnXOnly) {
  Arrive("demo_room_02");
  EXPECT_EQ(cam->_curr_camera_config, 1);
  EXPECT_FALSE(cam->_follow_vizu_y);
  const float middle_y = (cam->_outer_min_y + cam->_outer_max_y) / 2;
  for (float y : {104.f, 110.f}) {
    PutPlayer(20, y);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 20.f);
    EXPECT_FLOAT_EQ(cam->transform().position().y, middle_y);
  }
}

TEST_F(DemoCameraTest, TheBarsTriggerSlidesTheBlackBarsIn) {
  Arrive("demo_room_01");
  auto& names = QM2::director->name_transform_map;
  ASSERT_TRUE(names.count("demo_bars_trigger"));
  EXPECT_FLOAT_EQ(QM2::screen_covers->CoverageRatio(), 0.f);
  PutPlayer(names["demo_bars_trigger"]->position().x, names["demo_bars_trigger"]->position().y);
  Frames(70);
  EXPECT_FLOAT_EQ(QM2::screen_covers->CoverageRatio(), 0.2f);
#if QM_HAVE_WINDOW
  QM_REQUIRE_DISPLAY();
  const eng::RgbaImage img = Shoot();
  ASSERT_GT(img.width, 0);
  // Bars of 2.4 of the HUD view's 24 units, black at alpha 216: the top and bottom tenths of the
  // frame are all but black, the middle is not.
  auto dark = [](eng::Color32 c) { return c.r < 40 && c.g < 40 && c.b < 40; };
  for (int y : {2, img.height / 20, img.height - 3}) EXPECT_TRUE(dark(Px(img, img.width / 2, y))) << y;
  EXPECT_FALSE(dark(Px(img, img.width / 4, img.height / 2)));
#endif
}

#if QM_HAVE_WINDOW
TEST_F(DemoCameraTest, APaletteSpriteShowsTheColoursOfItsSelectedColumn) {
  QM_REQUIRE_DISPLAY();
  Arrive("demo_room_01");
  PutPlayer(24, 108.5f);
  // A palette sprite beside the hero: four slots, column 0 warm, column 1 cool.
  auto pal = std::make_shared<eng::Texture2D>(2, 4);
  const eng::Color32 cols[2][4] = {
      {{200, 30, 30, 255}, {240, 140, 20, 255}, {250, 220, 40, 255}, {90, 10, 10, 255}},
      {{20, 60, 200, 255}, {30, 180, 220, 255}, {120, 230, 160, 255}, {10, 20, 80, 255}}};
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 4; ++y) pal->SetPixel32(x, y, cols[x][y]);
  pal->Apply();
  eng::Object* o = E().CreateObject("Palette sprite");
  o->transform().SetPosition({24, 116, 0});
  o->transform().SetLocalScale({4, 4, 1});
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->SetSprite(eng::Sprite::Create(nullptr, {0, 0, 16, 16}, {0.5f, 0.5f}));
  // In front of the room's drifting motes, which would otherwise cross the sampled pixels.
  r->SetSortingLayerName("front_parallax");
  r->SetSharedMaterial(QM2::light_eng->palette_swap_always_bright);
  auto* p = o->AddComponent<DPSpritePalette>();
  p->SetPalette(pal, true);
  Frames(1);
  for (int column : {0, 1}) {
    SCOPED_TRACE(column);
    p->SetPaletteIndex(column);
    const eng::RgbaImage img = Shoot();
    ASSERT_GT(img.width, 0);
    auto at = [&](float dx, float dy) {
      const eng::Vec3 v = eng::Camera2D::main()->WorldToViewportPoint({24 + dx, 116 + dy, 0});
      const eng::RectInt c = window->contentRect();
      const int x = c.x + static_cast<int>(v.x * static_cast<float>(c.width));
      const int y = c.y + static_cast<int>(v.y * static_cast<float>(c.height));
      return Px(img, x, img.height - 1 - y);
    };
    EXPECT_EQ(at(-1.7f, 1.f), cols[column][1]);   // upper half: slot 1
    EXPECT_EQ(at(-1.7f, -1.f), cols[column][2]);  // lower half: slot 2
    EXPECT_EQ(at(-1.9f, 0.f), cols[column][0]);   // rim: slot 0
  }
}
#endif

}  // namespace
