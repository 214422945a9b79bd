// The play guide in the window with the on-screen controller shown: the bedroom lesson's message
// fades in at the upper middle in its black box, and the blinking left arrow points at the pad.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/ui/rich_text.h"
#include "level/level_build_logic.h"
#include "port/play_guide_manager.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controlle_visual_changer.h"
#include "port/virtual_controller.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

class WindowGuideTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VirtualController::showOnDesktop = true;  // the TOUCH_CONTROLLER setting
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  void TearDown() override {
    shots.window.reset();
    VirtualController::showOnDesktop = false;
    PlayGuideManager::shown_guide_text.clear();
    PlayGuideManager::preventDoorOpen = PlayGuideManager::preventMenuOpen = false;
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  void Open(const char* room) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, 9000, 0, 120));
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    Frames(5);
  }
  static bool Yellow(uint32_t c) { return (c >> 16) > 0xa0 && ((c >> 8) & 0xff) > 0x80 && (c & 0xff) < 0x60; }
  static bool White(uint32_t c) { return (c >> 16) > 0xd0 && ((c >> 8) & 0xff) > 0xd0 && (c & 0xff) > 0xd0; }
  qmtest::WindowShots shots;
};

TEST_F(WindowGuideTest, TheBedroomMessageAndItsArrowAreDrawnOverTheRoom) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  auto* vc = E().FindObjectOfType<VirtualController>(true);
  auto* guide = E().FindObjectOfType<PlayGuideManager>(true);
  ASSERT_NE(vc, nullptr);
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->guideSeqProgress = 0;
  // The bedroom of a new game (its room change names it to the look).
  vc->visualChanger.SetCurrentLevelName("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Frames(60);  // the fade takes a third of a second
  const VirtualControlleVisualChanger& look = vc->visualChanger;
  EXPECT_EQ(PlayGuideManager::shown_guide_text, "TUTORIAL_SEQ_00");
  EXPECT_FLOAT_EQ(look.guideTextAlpha, 1.f);
  ASSERT_TRUE(look.leftGuideArrowShown);
  // Turned a quarter clockwise, the arrow points right.
  eng::Object* arrow_object = E().Find("leftGuideArrow");
  ASSERT_NE(arrow_object, nullptr);
  EXPECT_EQ(arrow_object->transform().GetChild(0)->object()->GetComponent<eng::RichText>()->text(), ">");
  // The arrow blinks: a capture within one blink shows it near full.
  // 1280 x 720 is 2/3 of the layout's 1920 x 1080; the arrow stands at (220, -243.2) from the middle.
  const eng::Vec2 arrow{640 + 220 * 2.f / 3.f, 360 - 243.2f * 2.f / 3.f};
  int yellow = 0;
  for (int tries = 0; tries < 40 && yellow < 20; ++tries) {
    shots.Shoot(E(), 1280, 720, 3);
    yellow = 0;
    for (uint32_t c : shots.Around(arrow, 20)) yellow += Yellow(c);
  }
  shots.Save("window_guide_message");
  EXPECT_GE(yellow, 20);
  // The message: white text in its black box at the upper middle (300 layout units over the middle).
  int white = 0, black = 0;
  for (float y = 540; y <= 580; y += 2)
    for (float x = 340; x < 940; x += 2) {
      const uint32_t c = shots.Rgb({x, y});
      white += White(c);
      black += c == 0x000000;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 200);
  // Faded out, the box and text leave the room behind them.
  guide->StopGuideSequence();
  vc->visualChanger.ForceQuit();
  shots.Shoot(E(), 1280, 720, 3);
  int black_after = 0;
  for (float y = 540; y <= 580; y += 2)
    for (float x = 340; x < 940; x += 2) black_after += shots.Rgb({x, y}) == 0x000000;
  EXPECT_LT(black_after, black);
}

}  // namespace

#endif  // QM_HAVE_WINDOW
