// The zoom key (C, the "Camera" action) in the desktop window: a refused or a taken press moves
// the zoom icon's picture about the icon's own place in the HUD's corner, and the picture is back
// there once the shake or wobble is over; nothing is left at the screen's middle.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cmath>

#include "effects/cam_hud_logic.h"
#include "effects/camera_logic.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "port/manager/test_mgr.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowCamHudTest : public HudRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    TestMgr::bHandleMode = false;
    HudRoomTest::TearDown();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowCamHudTest, TheZoomKeyMovesTheIconsPictureOnlyAboutItsCorner) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);
  TestMgr::bHandleMode = true;
  Seconds(1.5f);
  ASSERT_TRUE(CamHudLogic::_is_on_screen);
  ASSERT_NE(CamHudLogic::_transform, nullptr);
  ASSERT_NE(CamHudLogic::_sprite, nullptr);
  eng::Transform& icon = *CamHudLogic::_transform;
  const eng::Vec3 place = icon.localPosition();
  const eng::Vec3 picture_at = CamHudLogic::_sprite->transform().position();
  CameraLogic& camera = *QM2::camera_control;
  for (const bool refused : {true, false, true}) {
    SCOPED_TRACE(refused ? "refused (the icon shakes)" : "taken (the icon wobbles)");
    // a room with a fixed zoom refuses the key, one with two levels takes it
    camera._no_zoom = refused ? 0 : -1;
    camera._useable_zoom_configurations = 2;
    const size_t denied = Plays(20).size();
    Press(eng::Key::C);
    EXPECT_EQ(Plays(20).size(), denied + (refused ? 1 : 0)) << "the key reached the camera";
    for (int f = 0; f < 30; ++f) {
      Frames(1);
      const eng::Vec3 p = CamHudLogic::_sprite->transform().position();
      EXPECT_LT(std::hypot(p.x - picture_at.x, p.y - picture_at.y), 1.f)
          << "the picture strays from its place";
    }
    Seconds(1.f);
    EXPECT_EQ(icon.localPosition().x, place.x);
    EXPECT_EQ(icon.localPosition().y, place.y);
    const eng::Vec3 p = CamHudLogic::_sprite->transform().position();
    EXPECT_NEAR(p.x, picture_at.x, 1e-3f);
    EXPECT_NEAR(p.y, picture_at.y, 1e-3f);
  }
  // its picture stands in the HUD's lower left quarter, away from the screen's middle
  shots.Shoot(E());
  shots.Save("cam_hud_after_zoom_key");
  const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint(picture_at);
  EXPECT_LT(s.x, 1280 / 4.f);
  EXPECT_LT(s.y, 720 / 4.f);
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
