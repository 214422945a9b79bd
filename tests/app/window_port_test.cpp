// The port shell on the desktop window: a phone's toast over the pause screen of demo_room_01, and
// at the desk the lab's hover-warp refusal drawn over the options it is raised from.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowPortTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    shots.window.reset();
    NoticesRoomTest::TearDown();
  }
  static bool Black(uint32_t rgb) { return rgb == 0x000000; }
  qmtest::WindowShots shots;
};

TEST_F(WindowPortTest, APhonesToastShowsOverThePauseScreen) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  // The window keeps a 16:9 content area, so the bars of a wider screen are checked headless.
  shots.Shoot(E());
  E().screen().platform = eng::RuntimePlatform::Android;  // a run that plays the phone
  QM2::tv_hud->AppearPauseScreen(true, false, 0.7f);
  ToastUtils::showToast("请先完成新手教程");
  E().RunFrames(1, 1.f / 60.f);  // the toast is made on the UI thread after the frame
  shots.Shoot(E());
  shots.Save("port_toast_pause");
  ASSERT_NE(ToastOverlay::Instance(), nullptr);
  EXPECT_EQ(ToastOverlay::Instance()->current(), "请先完成新手教程");
  // The toast's box at the bottom middle: its dark grey, with lighter text inside.
  const uint32_t box = shots.Rgb({640 - 360, 130});
  EXPECT_FALSE(Black(box));
  int text = 0;
  for (float x = 440; x < 840; x += 2) text += shots.Rgb({x, 162}) != box;
  EXPECT_GT(text, 5);
}

// In the lab the options' hover warp asks first; confirmed with no hover-warp room known, it says so
// in a toast, drawn at the bottom over the options, which stay open under it.
TEST_F(WindowPortTest, AToastRaisedFromTheOptionsIsDrawnOverThem) {
  QM_REQUIRE_DISPLAY();
  Open("q1_phoenix_lab_01");
  ASSERT_FALSE(E().screen().IsMobile());
  Save().guideSeqProgress = 4;
  QM2::director->player_can_pause = true;
  TestMgr::bHandleMode = true;  // the keyboard drives play, as in the game's window
  DirectorLogic* director = QM2::director;
  Seconds(1.1f);
  ASSERT_TRUE(E().RunUntil([director] { return !director->is_directing; }, 600));
  Press(eng::Key::P);
  Frames(20);
  ASSERT_TRUE(QM2::game_paused && director->_is_SELECT_PAUSE)
      << "directing " << director->is_directing << ", progress " << Save().guideSeqProgress;
  shots.Shoot(E());
  const uint32_t backdrop = shots.Rgb({640 - 360, 130});
  director->_OptionsExecuteCmd("__OPT_HOVER_WARP");
  Frames(2);
  Mgr7151* mgr = Mgr7151::Instance();
  ASSERT_TRUE(mgr && mgr->ViewMgr && mgr->ViewMgr->IsViewOpen(EnumViewName::TipPanel));
  eng::Object* view = mgr->ViewMgr->GetView(EnumViewName::TipPanel);
  ASSERT_NE(view, nullptr);
  view->GetComponent<TipPanel>()->Confirm();
  Frames(2);
  ASSERT_NE(ToastOverlay::Instance(), nullptr);
  EXPECT_EQ(ToastOverlay::Instance()->current(), "你还未解锁传送装置");
  EXPECT_TRUE(QM2::game_paused && director->_is_SELECT_PAUSE);
  shots.Shoot(E());
  shots.Save("port_toast_options");
  // The toast's box at the bottom middle, lighter than the options' backdrop, with its text inside.
  const uint32_t box = shots.Rgb({640 - 360, 130});
  EXPECT_NE(box, backdrop);
  int text = 0;
  for (float x = 440; x < 840; x += 2) text += shots.Rgb({x, 162}) != box;
  EXPECT_GT(text, 5);
  // After the short toast time it is gone and the options are as they were.
  Seconds(2.5f);
  EXPECT_EQ(ToastOverlay::Instance()->current(), "");
  shots.Shoot(E());
  EXPECT_EQ(shots.Rgb({640 - 360, 130}), backdrop);
  EXPECT_TRUE(QM2::game_paused && director->_is_SELECT_PAUSE);
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
