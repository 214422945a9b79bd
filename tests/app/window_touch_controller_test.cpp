// The desktop window over demo_room_01 with the on-screen controller shown (the TOUCH_CONTROLLER
// setting, the run option --touch-controller): the mouse held on the left half drags the floating
// move stick and the hero walks the way of the drag; a swipe on the right half sprints, and a press
// on a main button slid onto one of its sub-buttons fires that combination.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/window/window.h"
#include "script/director_logic.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "port/virtual_gestures.h"
#include "port/virtual_touches.h"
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

TEST_F(WindowTouchControllerTest, TheSprintSwipeAndTheSlideCombosAnswerMouseDrags) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  std::string err;
  window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
  ASSERT_TRUE(window) << err;
  Run(5);
  VirtualController* vc = QM2::director->control ? QM2::director->control->vc : nullptr;
  ASSERT_NE(vc, nullptr);
  ASSERT_NE(vc->gestureCapture, nullptr);
  ASSERT_NE(vc->slideToTrigger, nullptr);
  // the six combinations, each on one sub-button
  std::vector<int> ids;
  for (const auto& c : vc->slideToTrigger->mainButtonConfigs)
    for (const auto& sub : c.subButtons) ids.push_back(sub.funcId);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const eng::Vec2 k = ControllerCanvasScale();  // reference pixels per screen pixel
  auto screen = [&](eng::Vec2 ref) { return eng::Vec2{ref.x / k.x, ref.y / k.y}; };
  auto sprint = [&] {
    return vc->GetButtonState(KeyRole::SPRINT, ButtonState::Pressed) ||
           vc->GetButtonState(KeyRole::SPRINT, ButtonState::Held);
  };

  // The swipe: from a free spot of the right half (no button, no stick within reach) to the left,
  // staying on the right half.
  eng::Vec2 free{};
  for (float y = 980; y > 100 && free.x == 0; y -= 40)
    for (float x = 1200; x < 1900 && free.x == 0; x += 40)
      if (vc->ButtonsAt({x, y}).empty() && vc->ButtonsAt({x - 300, y}).empty() &&
          (eng::Vec2{x, y} - vc->GetStick(Stick::Right)->position).Length() > 400)
        free = {x, y};
  ASSERT_NE(free.x, 0.f);
  Dev().SetPointer(screen(free));
  Dev().PressPointer();
  Run(1);
  EXPECT_FALSE(sprint());
  Dev().SetPointer(screen(free + eng::Vec2{-150, 0}));
  Run(1);
  EXPECT_TRUE(vc->GetButtonState(KeyRole::SPRINT, ButtonState::Pressed));
  EXPECT_TRUE(vc->gestureCapture->toLeft);
  Run(4);
  EXPECT_TRUE(vc->GetButtonState(KeyRole::SPRINT, ButtonState::Held));
  EXPECT_TRUE(QM2::director->control->SPRINT_HELD);
  Dev().ReleasePointer();
  Run(1);
  EXPECT_TRUE(sprint()) << "the first swipe's lift keeps the sprint";
  Dev().PressPointer();
  Run(1);
  Dev().ReleasePointer();
  Run(1);
  EXPECT_FALSE(sprint()) << "a second touch's lift ends it";

  // The combo: press jump, slide onto attack, back and on again: the jump attack fires once.
  auto attacks = [] {
    int n = 0;
    for (const eng::LogEntry& l : eng::Log::Recent()) n += l.message == "执行跳跃攻击逻辑";
    return n;
  };
  const int before = attacks();
  const eng::Vec2 jump = vc->FindButton("Btn_Jump")->position;
  const eng::Vec2 attack = vc->FindButton("Btn_Attack")->position;
  Dev().SetPointer(screen(jump));
  Dev().PressPointer();
  Run(1);
  EXPECT_EQ(vc->slideToTrigger->currentlyPressedMainButton, vc->GetVirtualButton(KeyRole::JUMP));
  for (eng::Vec2 at : {(jump + attack) * 0.5f, attack, jump, attack}) {
    Dev().SetPointer(screen(at));
    Run(1);
  }
  EXPECT_EQ(attacks() - before, 1);
  {
    // the finger on the attack button, slid there from jump, for a look by eye
    qmtest::WindowShots shot;
    shot.img = window->CaptureFrame();
    shot.Save("window_touch_slide_combo");
  }
  EXPECT_TRUE(vc->slideToTrigger->isLongPressReached);
  Dev().ReleasePointer();
  Run(1);
  EXPECT_EQ(vc->slideToTrigger->currentlyPressedMainButton, nullptr);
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
  VirtualPadSetter& pad = vc->padSetter();
  EXPECT_EQ(pad.curDropOptionsState, VirtualPadSetter::DropOptionsState::Lock);

  // The mouse picks the jump button's unit and drags it up and to the left; the panel unlocks.
  const eng::Vec2 k = ControllerCanvasScale();  // reference pixels per screen pixel
  auto screen = [&](eng::Vec2 ref) { return eng::Vec2{ref.x / k.x, ref.y / k.y}; };
  VirtualPadUnit& jump = *pad.GetVirtualPadUnitData(1);
  const eng::Vec2 home{jump.position.x, jump.position.y};
  const eng::Vec2 to = home + eng::Vec2{-400, 300};
  Dev().SetPointer(screen(home));
  Dev().PressPointer();
  shots.Shoot(E(), 1280, 720, 1);
  for (int i = 1; i <= 8; ++i) {
    Dev().SetPointer(screen(home + (to - home) * (static_cast<float>(i) / 8.f)));
    shots.Shoot(E(), 1280, 720, 1);
  }
  Dev().ReleasePointer();
  shots.Shoot(E(), 1280, 720, 60);  // the drop lands 100 ms later; the panel drops down
  EXPECT_EQ(pad.curSetIndex, 1);
  EXPECT_EQ(pad.dropTitle, "自定义按钮");
  EXPECT_EQ(pad.curDropOptionsState, VirtualPadSetter::DropOptionsState::Open);
  EXPECT_TRUE(pad.sliderGroupInteractable);
  EXPECT_NEAR(jump.position.x, to.x, 2.f);
  EXPECT_NEAR(jump.position.y, to.y, 2.f);
  const VirtualPadSetter::PadConfig* c = pad.Find(pad.setData, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->anchorPosOffsetWithoutAspect.x, -400.f, 2.f);
  EXPECT_NEAR(c->anchorPosOffsetWithoutAspect.y, 300.f, 2.f);
  EXPECT_FALSE(pad.CheckIsSame());
  shots.Save("pad_layout_editor_drag");
  // The picture: the selected unit stands where it was dropped, none where it was.
  auto yellow = [&](eng::Vec2 ref) {
    for (uint32_t rgb : shots.Around(screen(ref), 6))
      // the unit's yellow (about 177, 142, 41), not the room's light dirt (about 169, 135, 107)
      if (((rgb >> 16) & 0xff) > 150 && ((rgb >> 8) & 0xff) > 110 && (rgb & 0xff) < 70) return true;
    return false;
  };
  EXPECT_TRUE(yellow(to));
  EXPECT_FALSE(yellow(home));

  // The scale slider at a quarter and the alpha slider at the half resize and fade the unit.
  auto slide = [&](VirtualController::PadControl control, float value) {
    const eng::Rect r = vc->PadControlRect(control);
    Dev().SetPointer(screen({r.x + r.w * value, r.y + r.h / 2}));
    Dev().PressPointer();
    shots.Shoot(E(), 1280, 720, 1);
    Dev().ReleasePointer();
    shots.Shoot(E(), 1280, 720, 1);
  };
  slide(VirtualController::PadControl::ScaleSlider, 0.25f);
  slide(VirtualController::PadControl::AlphaSlider, 0.5f);
  EXPECT_NEAR(c->scale, 0.25f, 0.01f);
  EXPECT_NEAR(c->alpha, 0.5f, 0.01f);
  EXPECT_NEAR(jump.localScale.x, 0.5f, 0.02f);
  shots.Shoot(E(), 1280, 720, 2);
  shots.Save("pad_layout_editor_panel");

  // The leave control asks to save; YES writes the touch-layout file and moves the real button.
  const eng::Rect leave = vc->PadControlRect(VirtualController::PadControl::Leave);
  Dev().SetPointer(screen({leave.x + leave.w / 2, leave.y + leave.h / 2}));
  Dev().PressPointer();
  shots.Shoot(E(), 1280, 720, 1);
  Dev().ReleasePointer();
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_FALSE(vc->pad_config_editing);
  EXPECT_FALSE(pad.optionsShown);
  QM2::director->_OptionsExecuteCmd("__OPT_SAVE_YES");
  shots.Shoot(E(), 1280, 720, 2);
  const std::string file = E().files().ReadText(VirtualPadSetter::FileName()).value_or("");
  EXPECT_NE(file.find("\n1,0,0,0.5,0.25,"), std::string::npos) << file;
  EXPECT_NEAR(vc->FindButton("Btn_Jump")->position.x, to.x, 2.f);
  shots.window.reset();
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
