// The input snapshot: the gate, the touch path's stick, buttons and latches, the mapped-action
// path, the menu pulses, silencing and the step counters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/player/control_adapter_fixture.h"
#include "ui/opening_menu_logic.h"

namespace {

using eng::Key;
using qmtest::ControlAdapterTest;

bool MenuOpen() { return true; }

TEST_F(ControlAdapterTest, NothingChangesWhileTheConsoleOrTheModMenuIsOpen) {
  TestMgr::bHandleMode = true;
  for (int gate = 0; gate < 2; ++gate) {
    SCOPED_TRACE(gate == 0 ? "console" : "mod menu");
    Dev().PressKey(Key::Space);
    Dev().PressKey(Key::D);
    Frame();
    ASSERT_TRUE(ca->JUMP_PRESSED);
    ASSERT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
    if (gate == 0)
      ConsoleToggler::consoleEnabled = true;
    else
      ModManagerDetector::modManagerUIType = &MenuOpen;
    Dev().ReleaseKey(Key::Space);
    Dev().ReleaseKey(Key::D);
    Dev().PressKey(Key::J);
    Frames(3);
    EXPECT_TRUE(ca->JUMP_PRESSED);  // a press flag of the last refresh stays up
    EXPECT_TRUE(ca->JUMP_HELD);
    EXPECT_FALSE(ca->ATTACK_PRESSED);
    EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
    ConsoleToggler::consoleEnabled = false;
    ModManagerDetector::modManagerUIType = nullptr;
    Dev().ReleaseKey(Key::J);
    Frame();
    EXPECT_FALSE(ca->JUMP_PRESSED);
    EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);
  }
}

TEST_F(ControlAdapterTest, TouchStickQuantisesTheMoveAxes) {
  struct Case {
    const char* what;
    eng::Vec2 stick;
    bool map_mode, walk;
    float lr, ud;
  };
  const std::vector<Case> cases = {
      {"45 degrees is horizontal", {0.5f, 0.5f}, false, false, 1, 0},
      {"exactly 60 degrees is vertical", {0.5f, 0.866025388f}, false, false, 0, 1},
      {"exactly -120 degrees is vertical", {-0.5f, -0.866025388f}, false, false, 0, -1},
      {"150 degrees is horizontal", {-0.866f, 0.5f}, false, false, -1, 0},
      {"a deflection of 0.2 is nothing", {0.2f, 0}, false, false, 0, 0},
      {"0.21 is a full step", {0.21f, 0}, false, false, 1, 0},
      {"-0.21 is a full step left", {-0.21f, 0}, false, false, -1, 0},
      {"map mode gives the unit vector", {0.3f, 0.4f}, true, false, 0.6f, 0.8f},
      {"map mode keeps zero", {0, 0}, true, false, 0, 0},
      {"walk mode clamps to 0.8", {0.5f, 0}, false, true, 0.8f, 0},
      {"walk mode clamps up and down", {0, -0.5f}, false, true, 0, -0.8f},
  };
  StickOf(Stick::Left).iconSize = {1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ca->isInMapMode = c.map_mode;
    ca->walkMode = c.walk;
    StickOf(Stick::Left).Touch({0, 0}, c.stick);
    Frame();
    EXPECT_NEAR(ca->LEFT_RIGHT_AXIS, c.lr, 1e-6f);
    EXPECT_NEAR(ca->UP_DOWN_AXIS, c.ud, 1e-6f);
    StickOf(Stick::Left).Lift();
    Frame();
    EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);
  }
  EXPECT_FALSE(ca->WalkMode());
}

TEST_F(ControlAdapterTest, TouchButtonsAndTheTouchPathsOwnSources) {
  Button(KeyRole::JUMP).OnPointerDown();
  Button(KeyRole::FLARE).OnPointerDown();
  Button(KeyRole::SKIP).OnPointerDown();
  Dev().PressKey(Key::Return);
  Frame();
  EXPECT_TRUE(ca->JUMP_PRESSED);
  EXPECT_FALSE(ca->JUMP_HELD);
  EXPECT_TRUE(ca->FLARE_PRESSED);
  EXPECT_TRUE(ca->SKIP_PRESSED);
  EXPECT_EQ(Vc().intro_skips, 1);
  EXPECT_TRUE(ca->CONFIRM_PRESSED);  // the Return key on the touch path too
  Frame();
  EXPECT_FALSE(ca->JUMP_PRESSED);
  EXPECT_TRUE(ca->JUMP_HELD);
  EXPECT_FALSE(ca->FLARE_PRESSED);
  EXPECT_FALSE(ca->CONFIRM_PRESSED);
  Button(KeyRole::JUMP).OnPointerUp();
  Frame();
  EXPECT_FALSE(ca->JUMP_HELD);

  // The d-pad overrides the stick; right and down win.
  Button(KeyRole::DPAD_L).OnPointerDown();
  Button(KeyRole::DPAD_R).OnPointerDown();
  Button(KeyRole::DPAD_D).OnPointerDown();
  Frames(2);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
  EXPECT_EQ(ca->UP_DOWN_AXIS, -1.f);
  EXPECT_TRUE(ca->DPAD_HAS_INPUT);
  // Direction input silenced on the controller: the d-pad reads nothing.
  Vc().SilenceDirectionInput = true;
  Frame();
  EXPECT_FALSE(ca->DPAD_HAS_INPUT);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);
}

TEST_F(ControlAdapterTest, SprintLatchFollowsTheLongPressSetting) {
  Button(KeyRole::SPRINT).OnPointerDown();
  Frame();
  EXPECT_FALSE(ca->bSprintMode);  // not the long-press setting: never latched
  EXPECT_EQ(ca->num_frames_since_last_SPRINT_PRESSED, 0);
  Button(KeyRole::SPRINT).OnPointerUp();

  save->longPressInteractionType = 1;
  Frame();
  Button(KeyRole::SPRINT).OnPointerDown();
  Frame();
  EXPECT_TRUE(ca->bSprintMode);
  EXPECT_TRUE(Vc().sprint_icon_on);
  Button(KeyRole::SPRINT).OnPointerUp();
  Frames(3);
  EXPECT_TRUE(ca->bSprintMode);  // a latch
  Button(KeyRole::SPRINT).OnPointerDown();
  Frame();
  EXPECT_FALSE(ca->bSprintMode);
  Button(KeyRole::SPRINT).OnPointerUp();
  Button(KeyRole::SPRINT).OnPointerDown();
  Frame();
  EXPECT_TRUE(ca->bSprintMode);
  // Back to the normal setting: every refresh clears it and the icon.
  save->longPressInteractionType = 0;
  Frame();
  EXPECT_FALSE(ca->bSprintMode);
  EXPECT_FALSE(Vc().sprint_icon_on);
}

TEST_F(ControlAdapterTest, StepCountersCountFixedStepsFromAPress) {
  EXPECT_GE(ca->num_frames_since_last_TOOL_PRESSED, 1000);
  Button(KeyRole::TOOL).OnPointerDown();
  Frame();
  EXPECT_EQ(ca->num_frames_since_last_TOOL_PRESSED, 0);
  Button(KeyRole::TOOL).OnPointerUp();
  Frames(1, 0.1f);  // five fixed steps of 0.02 s
  EXPECT_EQ(ca->num_frames_since_last_TOOL_PRESSED, 5);
}

TEST_F(ControlAdapterTest, SilencingClearsPressesButNotAxesAndHoldsTheTouchAttack) {
  StickOf(Stick::Left).Touch({0, 0}, {80, 0});
  Button(KeyRole::ATTACK).OnPointerDown();
  Button(KeyRole::MAP).OnPointerDown();
  Frames(2);
  ASSERT_TRUE(ca->ATTACK_HELD);
  ca->SilenceAllInputsThisFrame();
  EXPECT_FALSE(ca->ATTACK_HELD);
  EXPECT_TRUE(ca->attackSilencing);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);  // survives
  // What silencing leaves alone.
  ca->RIGHT_STICK_CLICK = ca->PULSE_LEFT = ca->COOK_UP_PRESSED = ca->MAP_PRESSED = ca->FLARE_PRESSED =
      ca->WALK_PRESSED = ca->JUMP_PRESSED = ca->DPAD_HAS_INPUT = true;
  ca->SilenceAllInputsThisFrame();
  EXPECT_TRUE(ca->RIGHT_STICK_CLICK && ca->PULSE_LEFT && ca->COOK_UP_PRESSED && ca->MAP_PRESSED &&
              ca->FLARE_PRESSED && ca->WALK_PRESSED);
  EXPECT_FALSE(ca->JUMP_PRESSED || ca->DPAD_HAS_INPUT);
  ca->RIGHT_STICK_CLICK = false;
  Frame();
  EXPECT_FALSE(ca->ATTACK_HELD);  // still held on the pad, still silenced
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
  Button(KeyRole::ATTACK).OnPointerUp();
  Frame();
  Button(KeyRole::ATTACK).OnPointerDown();
  Frame();
  EXPECT_TRUE(ca->ATTACK_PRESSED);
  EXPECT_FALSE(ca->attackSilencing);
  Frame();
  EXPECT_TRUE(ca->ATTACK_HELD);

  // The reset also lets go of the touch stick and the pulses.
  ca->SilenceAndResetAllInputs();
  EXPECT_FALSE(StickOf(Stick::Left).dragging);
  EXPECT_EQ(ca->_prev_pulse_dir, DIRECTION::NONE);
  Frame();
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);
}

// Times (since the first of the frames) of the right or left pulses over that many frames.
std::vector<float> PulseTimes(eng::Engine& e, ControlAdapter& ca, int frames, bool right) {
  std::vector<float> at;
  for (int f = 0; f < frames; ++f) {
    e.RunFrames(1, 1.0f / 60.0f);
    if (right ? ca.PULSE_RIGHT : ca.PULSE_LEFT) at.push_back(static_cast<float>(f) / 60.f);
    EXPECT_EQ(ca.PULSE_HAS_INPUT, ca.PULSE_RIGHT || ca.PULSE_LEFT || ca.PULSE_UP || ca.PULSE_DOWN);
  }
  return at;
}

TEST_F(ControlAdapterTest, HeldDirectionPulsesOnUnscaledTime) {
  TestMgr::bHandleMode = true;
  E().time().timeScale = 0;
  Dev().PressKey(Key::D);
  const std::vector<float> at = PulseTimes(E(), *ca, 61, true);
  const std::vector<float> want = {0.05f, 0.30f, 0.55f, 0.80f, 0.90f, 1.00f};
  ASSERT_EQ(at.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(at[i], want[i], 1.5f / 60.f) << i;

  // A change of direction restarts the sequence (no pulse on its first frame).
  Dev().ReleaseKey(Key::D);
  Dev().PressKey(Key::A);
  const std::vector<float> left = PulseTimes(E(), *ca, 20, false);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_NEAR(left[0], 0.05f, 1.5f / 60.f);
  EXPECT_NEAR(left[1], 0.30f, 1.5f / 60.f);

  // Inside the 0.75 dead zone the sequence resets.
  Dev().ReleaseKey(Key::A);
  Frame();
  EXPECT_EQ(ca->_prev_pulse_dir, DIRECTION::NONE);
  EXPECT_EQ(ca->_consecutive_pulses, 0);
  // A held d-pad forces the axis after the pulses: it does not pulse.
  Dev().PressKey(Key::RightArrow);
  EXPECT_TRUE(PulseTimes(E(), *ca, 30, true).empty());
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
}

// A move key let go before its first pulse counts once, in the frame it is let go, at any frame
// rate: tapped between two frames, seen by one frame, or by two slow frames (0.045 s, under the
// first pulse's 0.05 s). A press long enough to pulse gives no tap, nor one a menu consumed (it
// reset the pulses), nor the touch path.
TEST_F(ControlAdapterTest, AShortTapOfAMoveKeyCountsOnceAsItIsLetGo) {
  TestMgr::bHandleMode = true;
  E().time().timeScale = 0;  // the options menu's pause: taps and pulses run on unscaled time
  struct Case {
    const char* what;
    Key key;
    int frames_held;  // frames that start while the key is down
    float dt;
    bool tap;
  };
  const Case cases[] = {
      {"between two frames", Key::S, 0, 1.f / 20, true},
      {"one frame", Key::W, 1, 1.f / 60, true},
      {"two slow frames", Key::A, 2, 0.045f, true},
      {"long enough to pulse", Key::D, 6, 1.f / 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dev().PressKey(c.key);
    for (int f = 0; f < c.frames_held; ++f) {
      E().Step(c.dt);
      EXPECT_FALSE(ca->TAP_UP || ca->TAP_DOWN || ca->TAP_LEFT || ca->TAP_RIGHT);
    }
    Dev().ReleaseKey(c.key);
    int taps = 0;
    bool right_one = false;
    for (int f = 0; f < 3; ++f) {
      E().Step(c.dt);
      taps += ca->TAP_UP + ca->TAP_DOWN + ca->TAP_LEFT + ca->TAP_RIGHT;
      right_one |= (c.key == Key::S && ca->TAP_DOWN) || (c.key == Key::W && ca->TAP_UP) ||
                   (c.key == Key::A && ca->TAP_LEFT) || (c.key == Key::D && ca->TAP_RIGHT);
    }
    EXPECT_EQ(taps, c.tap ? 1 : 0);
    EXPECT_EQ(right_one, c.tap);
  }
  // A menu that stepped on the pulse resets the pulses: holding on and letting go is no tap.
  Dev().PressKey(Key::S);
  for (int f = 0; f < 5 && !ca->PULSE_DOWN; ++f) Frame();
  ASSERT_TRUE(ca->PULSE_DOWN);
  ca->SilenceAndResetAllInputs();
  Frame();
  Dev().ReleaseKey(Key::S);
  Frame();
  EXPECT_FALSE(ca->TAP_DOWN);
  // On the touch path a short push of the stick is no tap.
  TestMgr::bHandleMode = false;
  StickOf(Stick::Left).iconSize = {1, 1};
  StickOf(Stick::Left).Touch({0, 0}, {0, -1});
  Frame();
  ASSERT_EQ(ca->UP_DOWN_AXIS, -1.f);
  StickOf(Stick::Left).Lift();
  Frame();
  EXPECT_FALSE(ca->TAP_DOWN);
}

TEST_F(ControlAdapterTest, MappedPathReadsTheActions) {
  // Touch-only flags raised on the touch path stay as they were on the mapped path.
  Button(KeyRole::FLARE).OnPointerDown();
  Button(KeyRole::WALK).OnPointerDown();
  Dev().PressPointer();
  Frame();
  ASSERT_TRUE(ca->FLARE_PRESSED && ca->WALK_PRESSED && ca->MOUSE_CLICK);
  TestMgr::bHandleMode = true;
  Button(KeyRole::FLARE).OnPointerUp();
  Button(KeyRole::WALK).OnPointerUp();
  Dev().ReleasePointer();
  Dev().PressKey(Key::LeftArrow);
  Dev().PressKey(Key::RightArrow);
  Dev().PressKey(Key::Space);
  Button(KeyRole::SKIP).OnPointerDown();  // the skip and map buttons count on both paths
  Button(KeyRole::MAP).OnPointerDown();
  Frame();
  EXPECT_TRUE(ca->FLARE_PRESSED && ca->WALK_PRESSED && ca->MOUSE_CLICK);
  EXPECT_TRUE(ca->MAP_PRESSED);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);
  EXPECT_TRUE(ca->DPAD_L_PRESSED && ca->DPAD_R_PRESSED);
  EXPECT_TRUE(ca->COOK_LEFT_PRESSED && ca->COOK_RIGHT_PRESSED);
  EXPECT_TRUE(ca->JUMP_PRESSED && ca->JUMP_HELD);
  EXPECT_TRUE(ca->SKIP_PRESSED);
  EXPECT_FALSE(ca->OneTimeButtonCheck(3));
  EXPECT_TRUE(ca->OneTimeButtonCheck(4));
  Dev().PressKey(Key::Escape);
  Dev().PressKey(Key::Return);
  Frame();
  EXPECT_TRUE(ca->CANCEL_PRESSED);
  EXPECT_TRUE(ca->CONFIRM_PRESSED);
  EXPECT_TRUE(ca->OneTimeButtonCheck(0));
  EXPECT_TRUE(ca->OneTimeButtonCheck(1));
  EXPECT_FALSE(ca->OneTimeButtonCheck(3));
  EXPECT_TRUE(ca->InputGetKey(Key::Escape));

  // The title menu always reads the touch controller.
  OpeningMenuLogic title;
  director->current_opening_menu = &title;
  Frame();
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);
  director->current_opening_menu = nullptr;
}

TEST_F(ControlAdapterTest, KeyboardIsPrimaryFollowsTheLastDeviceUsed) {
  EXPECT_FALSE(ca->KeyboardIsPrimaryController());  // nothing used yet
  EXPECT_FALSE(director->KeyboardIsPrimaryController());
  Tap(Key::J);
  EXPECT_TRUE(ca->KeyboardIsPrimaryController());
  ConnectPad();
  Dev().PadButton(0, eng::GamepadButton::South, true);
  Frame();
  EXPECT_FALSE(ca->KeyboardIsPrimaryController());
  EXPECT_FALSE(director->KeyboardIsPrimaryController());
  Tap(Key::K);
  EXPECT_TRUE(director->KeyboardIsPrimaryController());
}

TEST_F(ControlAdapterTest, PadJoinsPlayerZeroWhenItConnects) {
  ConnectPad();
  ASSERT_EQ(ca->player->joysticks().size(), 1u);
  TestMgr::bHandleMode = true;
  Dev().PadAxis(0, eng::GamepadAxis::LeftX, -0.95f);
  Dev().PadButton(0, eng::GamepadButton::South, true);
  Frame();
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, -1.f);  // snapped at 0.9
  EXPECT_TRUE(ca->JUMP_PRESSED);
}

}  // namespace
