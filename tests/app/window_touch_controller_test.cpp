// The desktop window over demo_room_01 with the on-screen controller shown (the TOUCH_CONTROLLER
// setting, the run option --touch-controller): the mouse held on the left half drags the floating
// move stick and the hero walks the way of the drag.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>

#include "core/qm2.h"
#include "engine/input/input.h"
#include "engine/window/window.h"
#include "script/director_logic.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowTouchControllerTest : public NoticesRoomTest {
 protected:
  void SetUp() override {
    NoticesRoomTest::SetUp();
    VirtualController::showOnDesktop = true;  // as the game sets it up for the option
    TestMgr::bHandleMode = true;              // the window plays in handle mode
  }
  void TearDown() override {
    window.reset();
    VirtualController::showOnDesktop = false;
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
  void Run(int frames) {
    std::string err;
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = frames, .screenshot = {}}, &err)) << err;
  }
  float HeroX() const {
    return dynamic_cast<VizuLogicOne*>(QM2::vizu_script)->object()->transform().position().x;
  }
  // Holds the mouse at `from` on the left half, drags it by `dx` pixels and keeps it there.
  float DragHeroBy(eng::Vec2 from, float dx) {
    const float x0 = HeroX();
    Dev().SetPointer(from);
    Dev().PressPointer();
    Run(1);
    Dev().SetPointer({from.x + dx, from.y});
    Run(40);
    const float moved = HeroX() - x0;
    Dev().ReleasePointer();
    Run(20);
    return moved;
  }
  std::unique_ptr<eng::Window> window;
};

TEST_F(WindowTouchControllerTest, AMouseDragOnTheMoveStickWalksTheHero) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  std::string err;
  window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
  ASSERT_TRUE(window) << err;
  Run(5);
  ASSERT_NE(dynamic_cast<VizuLogicOne*>(QM2::vizu_script), nullptr);
  const eng::Vec2 start{300, 400};
  EXPECT_GT(DragHeroBy(start, 80), 0.3f);   // to the right
  EXPECT_LT(DragHeroBy(start, -80), -0.3f);  // and back to the left
}

// The pause key opens the menu though it also hands play to the pad; the options' pad page then
// opens the layout editor over the controller.
TEST_F(WindowTouchControllerTest, TheOptionsOpenTheLayoutEditor) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  qmtest::WindowShots shots;
  shots.Shoot(E());
  Frames(60);
  Dev().PressKey(eng::Key::P);
  shots.Shoot(E(), 1280, 720, 1);
  Dev().ReleaseKey(eng::Key::P);
  shots.Shoot(E(), 1280, 720, 20);
  shots.Save("pad_options_menu");
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_TRUE(QM2::director->_is_SELECT_PAUSE);
  QM2::director->_OptionsExecuteCmd("__OPT_ACCESS_SETPAD");
  shots.Shoot(E(), 1280, 720, 20);
  shots.Save("pad_layout_editor");
  VirtualController* vc = QM2::director->control ? QM2::director->control->vc : nullptr;
  ASSERT_NE(vc, nullptr);
  EXPECT_TRUE(vc->pad_config_editing);
  shots.window.reset();
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
