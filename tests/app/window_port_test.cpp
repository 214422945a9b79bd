// The port shell on the desktop window over demo_room_01: a phone's toast over the pause screen.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowPortTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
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

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
