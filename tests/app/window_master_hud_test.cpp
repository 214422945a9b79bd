// The master HUD in the main scene: its fader darkens the screen through a room's fade and at once
// with DirectSetScreen, the pause screen's black backdrop dims the room behind the options, a
// master fade takes over from the one before it, the opening's clearness check leaves a fade under
// way alone, and the GM button stays hidden while the pause menu's rows follow the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "port/tv_hud_logic.h"
#include "tests/app/hud_fixture.h"

#if QM_HAVE_WINDOW  // built with the window back end
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#endif

namespace apptest {
namespace {

class MasterHudSceneTest : public HudRoomTest {
 protected:
  TVHudLogic& Hud() { return *QM2::tv_hud; }
};

TEST_F(MasterHudSceneTest, TheFaderImageAndTheGroupFollowTheHud) {
  TVHudLogic& hud = Hud();
  ASSERT_NE(hud._screen_fader_img, nullptr);
  ASSERT_NE(hud._master_canvas_group, nullptr);
  ASSERT_NE(hud.Black_bg(), nullptr);
  EXPECT_EQ(hud._screen_fader_img->rendererAlpha(), 0.f);
  hud.FadeToBlack(nullptr, 1.f, false);
  Seconds(0.5f);
  EXPECT_GT(hud.fader_alpha, 0.3f);
  EXPECT_LT(hud.fader_alpha, 0.8f);
  EXPECT_EQ(hud._screen_fader_img->rendererAlpha(), hud.fader_alpha);
  hud.DirectSetScreen(1.f);
  EXPECT_EQ(hud._screen_fader_img->rendererAlpha(), 1.f);
  hud.DirectSetScreen(0.f);
  // the pause screen raises the HUD canvas over the menus and colours its backdrop
  hud.AppearPauseScreen(true, false, 0.7f);
  EXPECT_EQ(hud.canvas->sortingOrder(), 102);
  EXPECT_FLOAT_EQ(hud.Black_bg()->color().a, 0.7f);
  hud.AppearPauseScreen(false, false, 0.7f);
  EXPECT_EQ(hud.canvas->sortingOrder(), 0);
}

// The item menu's quick close: a fade-in started during the fade-out wins, the HUD ends visible.
TEST_F(MasterHudSceneTest, AMasterFadeTakesOverFromTheOneBeforeIt) {
  TVHudLogic& hud = Hud();
  hud.TvHudMaster_FadeOut(0.5f);
  Seconds(0.1f);
  EXPECT_LT(hud.master_alpha, 1.f);
  hud.TvHudMaster_FadeIn(0.125f);
  Seconds(0.6f);
  EXPECT_EQ(hud.master_alpha, 1.f);
  EXPECT_EQ(hud._master_canvas_group->alpha(), 1.f);
  hud.TvHudMaster_FadeIn(0.125f);
  hud.TvHudMaster_FadeOut(0.125f);
  Seconds(0.3f);
  EXPECT_EQ(hud.master_alpha, 0.f);
  hud.TvHudMaster_FadeIn(0.125f);
  Seconds(0.3f);
}

// The title's clearness check 2.5 s on does not cut short a fade to black that began since (the
// loading of a save fades to black over 2 s and must reach black before its room opens), nor clear
// a screen set black at once since.
TEST_F(MasterHudSceneTest, TheOpeningsClearnessCheckLeavesAFadeUnderWayAlone) {
  TVHudLogic& hud = Hud();
  hud.DirectSetScreen(1.f);
  hud.EnsureClearnessForOpening();
  Seconds(2.6f);
  EXPECT_EQ(hud.fader_alpha, 0.f) << "nothing ran: the screen is cleared";
  int done = 0;
  hud.DirectSetScreen(0.f);
  hud.EnsureClearnessForOpening();
  Seconds(1.f);
  hud.FadeToBlack([&done] { ++done; }, 3.f, false);
  Seconds(1.6f);  // the check comes 2.5 s after it was asked
  EXPECT_GT(hud.fader_alpha, 0.5f);
  Seconds(1.6f);
  EXPECT_EQ(done, 1);
  EXPECT_GE(hud.fader_alpha, 1.f);
  // nor does it lift a screen a foe's ending blacked at once
  hud.DirectSetScreen(0.f);
  hud.EnsureClearnessForOpening();
  Seconds(1.f);
  hud.DirectSetScreen(1.f);
  Seconds(2.f);
  EXPECT_EQ(hud.fader_alpha, 1.f);
  hud.DirectSetScreen(0.f);
}

// The port manager clears the developer switch before the HUD wakes: the GM button stays hidden.
TEST_F(MasterHudSceneTest, TheGmButtonIsHiddenAndThePauseRowsFollowTheMenu) {
  TVHudLogic& hud = Hud();
  ASSERT_FALSE(hud.gmTestButtons.empty());
  EXPECT_FALSE(hud.gmTestButtons[0]->activeSelf());
  // the pause menu's rows: its own and the service buttons, the title options' hidden
  hud.MenuButtons(false);
  ASSERT_FALSE(hud.pauseButtons.empty());
  ASSERT_FALSE(hud.menuButtons.empty());
  EXPECT_TRUE(hud.pauseButtons[0]->activeSelf());
  EXPECT_FALSE(hud.menuButtons[0]->activeSelf());
  EXPECT_EQ(hud.level1MenuBtns.size(), hud.pauseButtons.size() + hud.commonButtons.size());
  hud.WhenMenuDepthChange(false);
  for (eng::Object* b : hud.level1MenuBtns) EXPECT_FALSE(b->activeSelf()) << b->name();
  hud.WhenMenuDepthChange(true);
}

#if QM_HAVE_WINDOW

class WindowMasterHudTest : public MasterHudSceneTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    MasterHudSceneTest::TearDown();
  }
  // The mean brightness (0 .. 255) of a grid of the capture's pixels.
  float Brightness() {
    double sum = 0;
    int n = 0;
    for (float y = 8; y < 720; y += 16)
      for (float x = 8; x < 1280; x += 16, ++n) {
        const uint32_t c = shots.Rgb({x, y});
        sum += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff);
      }
    return static_cast<float>(sum / (3.0 * n));
  }
  // The share of a grid of the capture's pixels that are black.
  float Black() {
    int black = 0, n = 0;
    for (float y = 8; y < 720; y += 16)
      for (float x = 8; x < 1280; x += 16, ++n) black += shots.Rgb({x, y}) == 0;
    return static_cast<float>(black) / static_cast<float>(n);
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowMasterHudTest, TheFaderDarkensTheScreenMidFadeAndBlacksItAtTheEnd) {
  QM_REQUIRE_DISPLAY();
  shots.Shoot(E());
  const float lit = Brightness();
  ASSERT_GT(lit, 10.f);
  TVHudLogic& hud = Hud();
  hud.FadeToBlack(nullptr, 1.f, false);
  for (int i = 0; i < 120 && hud.fader_alpha < 0.45f; ++i) shots.Shoot(E(), 1280, 720, 1);
  const float alpha = hud.fader_alpha;
  ASSERT_GT(alpha, 0.4f);
  ASSERT_LT(alpha, 0.8f);
  shots.Save("window_fader_mid_fade");
  const float mid = Brightness();
  EXPECT_LT(mid, lit * (1.f - alpha) + 8.f);
  EXPECT_GT(mid, lit * (1.f - alpha) * 0.5f - 1.f);
  shots.Shoot(E(), 1280, 720, 60);
  EXPECT_GT(Black(), 0.98f)
      << "the fader covers the room and the HUD (the money counter's canvas stands above it)";
  hud.FadeToClear(0.5f);
  shots.Shoot(E(), 1280, 720, 45);
  EXPECT_EQ(hud.fader_alpha, 0.f);
  EXPECT_NEAR(Brightness(), lit, lit * 0.1f);
  // a foe's ending blacks the screen at once
  hud.DirectSetScreen(1.f);
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_GT(Black(), 0.98f);
  hud.DirectSetScreen(0.f);
}

TEST_F(WindowMasterHudTest, ThePauseBackdropDimsTheRoomBehindTheOptions) {
  QM_REQUIRE_DISPLAY();
  shots.Shoot(E());
  const uint32_t corner = shots.Rgb({400, 150});
  const float lit = Brightness();
  // the options menu opens on the pause screen with its backdrop at 0.7
  shots.Shoot(E(), 1280, 720, 60);
  Tap(KeyRole::SELECT);  // the pad's options button
  shots.Shoot(E(), 1280, 720, 20);
  ASSERT_TRUE(Hud().pause_screen_visible);
  ASSERT_NE(Hud().Black_bg(), nullptr);
  EXPECT_FLOAT_EQ(Hud().Black_bg()->color().a, 0.7f);
  shots.Save("window_pause_backdrop");
  // a spot of the room with no text or button over it is at 0.3 of its light
  const uint32_t dimmed = shots.Rgb({400, 150});
  for (int shift : {16, 8, 0}) {
    const float before = static_cast<float>((corner >> shift) & 0xff);
    EXPECT_NEAR(static_cast<float>((dimmed >> shift) & 0xff), before * 0.3f, 3.f) << shift;
  }
  EXPECT_LT(Brightness(), lit * 0.6f);
  Tap(KeyRole::SELECT);
  shots.Shoot(E(), 1280, 720, 20);
  EXPECT_FALSE(Hud().pause_screen_visible);
}

#endif  // QM_HAVE_WINDOW

}  // namespace
}  // namespace apptest
