// The on-screen controller: button states over frames, silencing, one button per role, stick
// values and the stick's re-centring.
#include "port/virtual_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_gestures.h"
#include "tests/support/engine_fixture.h"

namespace {

class VirtualControllerTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
  }
  bool Is(KeyRole r, ButtonState s) { return vc->GetButtonState(r, s); }
  VirtualController* vc = nullptr;
};

TEST_F(VirtualControllerTest, ATouchIsPressedOnceThenHeldUntilItLifts) {
  VirtualButton& jump = *vc->GetVirtualButton(KeyRole::JUMP);
  jump.OnPointerDown();
  EXPECT_FALSE(Is(KeyRole::JUMP, ButtonState::Pressed));  // from the next frame start
  Frames(1);
  EXPECT_TRUE(Is(KeyRole::JUMP, ButtonState::Pressed));
  EXPECT_FALSE(Is(KeyRole::JUMP, ButtonState::Held));
  Frames(1);
  EXPECT_FALSE(Is(KeyRole::JUMP, ButtonState::Pressed));
  EXPECT_TRUE(Is(KeyRole::JUMP, ButtonState::Held));
  Frames(3);
  EXPECT_TRUE(Is(KeyRole::JUMP, ButtonState::Held));
  jump.OnPointerUp();
  EXPECT_TRUE(Is(KeyRole::JUMP, ButtonState::None));

  // Silencing: every role, or only the d-pad and the sticks; the raw value ignores both.
  vc->GetVirtualButton(KeyRole::DPAD_U)->OnPointerDown();
  vc->GetVirtualButton(KeyRole::ATTACK)->OnPointerDown();
  vc->GetStick(Stick::Left)->Touch({0, 0}, {45, 0});  // half the stick's half-size of 90
  Frames(1);
  vc->SilenceDirectionInput = true;
  EXPECT_FALSE(Is(KeyRole::DPAD_U, ButtonState::Pressed));
  EXPECT_TRUE(vc->GetButtonValue(KeyRole::DPAD_U, ButtonState::Pressed));
  EXPECT_TRUE(Is(KeyRole::ATTACK, ButtonState::Pressed));
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0, 0));
  vc->SilenceDirectionInput = false;
  vc->SilenceVirtualButtons = true;
  EXPECT_FALSE(Is(KeyRole::ATTACK, ButtonState::Pressed));
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0.5f, 0));
}

TEST_F(VirtualControllerTest, OneButtonPerRoleAndRolesOutsideTheListThrow) {
  EXPECT_NE(vc->GetVirtualButton(KeyRole::TOOL), nullptr);
  EXPECT_EQ(vc->GetVirtualButton(KeyRole::NONE), nullptr);
  vc->ButtonList(KeyRole::TOOL).buttons.push_back(vc->GetVirtualButton(KeyRole::ALT_TOOL));
  EXPECT_EQ(vc->GetVirtualButton(KeyRole::TOOL), nullptr);  // several: none
  EXPECT_THROW(vc->GetButtonState(static_cast<KeyRole>(31), ButtonState::Held), std::out_of_range);
  EXPECT_THROW(vc->GetStickValue(Stick::NONE), std::out_of_range);
}

TEST_F(VirtualControllerTest, StickValuesClampAndTheLastValueOutlivesTheTouch) {
  VirtualStick& s = *vc->GetStick(Stick::Right);
  int downs = 0, ups = 0, ends = 0;
  vc->SetOnVirtualStickPointerDownCallback(Stick::Right, [&] { ++downs; });
  vc->SetOnVirtualStickPointerUpCallback(Stick::Right, [&] { ++ups; });
  vc->SetOnVirtualStickDragEndCallback(Stick::Right, [&] { ++ends; });
  s.Touch({100, 100}, {350, 60});
  EXPECT_EQ(vc->GetStickValue(Stick::Right), eng::Vec2(1, -0.4f));  // past the icon: 1
  EXPECT_TRUE(s.dragging);
  vc->RelocateStickInitialPosition(Stick::Right);
  EXPECT_EQ(s.initPosition, eng::Vec2(350, 60));
  EXPECT_EQ(vc->GetStickValue(Stick::Right), eng::Vec2(1, -0.4f));  // until the next drag event
  s.OnDrag({360, 60});
  EXPECT_EQ(vc->GetStickValue(Stick::Right), eng::Vec2(0.1f, 0));
  s.Lift();
  EXPECT_EQ(vc->GetStickValue(Stick::Right), eng::Vec2(0, 0));
  EXPECT_EQ(vc->GetLastStickValue(Stick::Right), eng::Vec2(0.1f, 0));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(ends, 1);
  vc->RelocateStickInitialPosition(Stick::Right);  // not dragging: nothing
  EXPECT_EQ(s.initPosition, eng::Vec2(350, 60));
}

TEST_F(VirtualControllerTest, IconRequestsAreRaisedAndWithdrawnOneByOne) {
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Grab);
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Talk);
  vc->SwapGrabType(true, GrabButtonType::Grate);
  vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
  EXPECT_FALSE(vc->confirmButtonSpriteRequest[static_cast<size_t>(ConfirmButtonType::Grab)]);
  EXPECT_TRUE(vc->confirmButtonSpriteRequest[static_cast<size_t>(ConfirmButtonType::Talk)]);
  EXPECT_TRUE(vc->GrabButtonSpriteRequest[static_cast<size_t>(GrabButtonType::Grate)]);
  vc->SwapGrabType(false, GrabButtonType::Grate);
  EXPECT_FALSE(vc->GrabButtonSpriteRequest[static_cast<size_t>(GrabButtonType::Grate)]);
}

}  // namespace

namespace {

class ControllerPiecesTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
    Frames(1);  // starts the controller: sticks initialised, the editor's units read
  }
  void TearDown() override {
    TestMgr::bHandleMode = false;
    EngineTest::TearDown();
  }
  VirtualController* vc = nullptr;
};

TEST_F(ControllerPiecesTest, TwoButtonsOnOneRoleBothPressItAndToolRequestsRememberTheItem) {
  VirtualButton* jump = vc->GetVirtualButton(KeyRole::JUMP);
  VirtualButton* attack = vc->GetVirtualButton(KeyRole::ATTACK);
  vc->ButtonList(KeyRole::JUMP).buttons.push_back(attack);
  EXPECT_EQ(vc->GetVirtualButton(KeyRole::JUMP), nullptr);
  attack->OnPointerDown();
  Frames(1);
  EXPECT_TRUE(vc->GetButtonState(KeyRole::JUMP, ButtonState::Pressed));
  attack->OnPointerUp();
  jump->OnPointerDown();
  Frames(1);
  EXPECT_TRUE(vc->GetButtonState(KeyRole::JUMP, ButtonState::Pressed));

  VirtualControlleVisualChanger& look = vc->visualChanger;
  vc->SetToolIconRequest(true, 100);  // no tool of its own: Default
  EXPECT_TRUE(look.itemButtonSpriteRequest[0]);
  EXPECT_EQ(look.requestedItemID, 100);
  vc->SetToolIconRequest(true, 37);
  vc->SetToolIconRequest(true, 38);
  Frames(1);
  EXPECT_EQ(look.shownToolType, ToolButtonType::DoubleCrossbow);  // the highest raised wins
  vc->SetToolIconRequest(false, ToolButtonType::DoubleCrossbow, 38);
  Frames(1);
  EXPECT_EQ(look.shownToolType, ToolButtonType::Crossbow);
  EXPECT_EQ(look.requestedItemID, -1);
  EXPECT_FALSE(vc->FindButton("Btn_AltTool")->interactable);
  vc->SetToolIconRequest(true, ToolButtonType::RollBack, 5);  // RollBack keeps the requested item
  EXPECT_EQ(look.requestedItemID, -1);
  vc->ResetToolButtonRequest();
  Frames(1);
  EXPECT_EQ(look.shownToolType, ToolButtonType::Default);
  EXPECT_EQ(vc->FindButton("Btn_Tool")->sprite, "tool_default");
}

TEST_F(ControllerPiecesTest, TheAltToolImageShowsOnlyForItsItems) {
  struct Case {
    int item;
    bool shown;
  };
  for (Case c : {Case{17, true}, Case{32, true}, Case{33, true}, Case{38, true}, Case{44, true}, Case{210, true},
                 Case{37, false}, Case{28, false}, Case{45, false}, Case{-1, false}}) {
    vc->ResetToolButtonRequest();
    vc->visualChanger.requestedItemID = -1;
    if (c.item >= 0) vc->SetToolIconRequest(true, c.item);
    Frames(1);
    EXPECT_EQ(vc->FindButton("Btn_AltTool")->imageEnabled, c.shown) << c.item;
  }
}

TEST_F(ControllerPiecesTest, AButtonWithoutTransitionPressesAtOnceOneWithReleasedBeforeItsUpdateNever) {
  ButtonExt& plain = *vc->FindButton("Btn_Attack");
  plain.hasTransition = false;
  plain.OnPointerDown(plain.position);
  EXPECT_EQ(plain.State, ButtonState::Pressed);  // at the pointer-down
  Frames(1);
  EXPECT_EQ(plain.State, ButtonState::Pressed);
  Frames(1);
  EXPECT_EQ(plain.State, ButtonState::Held);
  plain.OnPointerUp(plain.position);
  Frames(10);
  EXPECT_FLOAT_EQ(plain.scale, 1.f);  // the press tween has gone back

  ButtonExt& jump = *vc->FindButton("Btn_Jump");
  bool seen = false;
  jump.OnPointerDown(jump.position);
  seen = seen || jump.State == ButtonState::Pressed;
  jump.OnPointerUp(jump.position);
  Frames(2);
  seen = seen || vc->GetButtonValue(KeyRole::JUMP, ButtonState::Pressed);
  EXPECT_FALSE(seen);
}

TEST_F(ControllerPiecesTest, StickOnlyPadBesideTheKnobGivesFourWays) {
  VirtualStick& s = *vc->GetStick(Stick::Left);
  s.OnPadConfigChanged(1);
  ASSERT_TRUE(s.isStickOnly);
  struct Case {
    float degrees;
    eng::Vec2 want;
  };
  // The borders at 60 and 120 degrees belong to the vertical sectors (a float angle lands on them
  // exactly only by chance: half a degree inside and outside stands for them).
  for (Case c : {Case{90, {0, 1}}, Case{45, {1, 0}}, Case{60.5f, {0, 1}}, Case{-60.5f, {0, -1}}, Case{119.5f, {0, 1}},
                 Case{-119.5f, {0, -1}}, Case{150, {-1, 0}}, Case{59.5f, {1, 0}}, Case{-120.5f, {-1, 0}},
                 Case{-170, {-1, 0}}}) {
    const float a = c.degrees * eng::mathf::Deg2Rad;
    const eng::Vec2 at = s.position + eng::Vec2{std::cos(a), std::sin(a)} * 80.f;
    s.OnPointerDown(at);
    ASSERT_EQ(s.analogState, VirtualStick::AnalogState::Button) << c.degrees;
    s.buttonPos = {std::cos(a) * 80.f, std::sin(a) * 80.f};
    EXPECT_EQ(s.GetNormalizedStickInput(), c.want) << c.degrees;
    s.OnBeginDrag(at);  // began beside the knob: no drag
    EXPECT_FALSE(s.dragging) << c.degrees;
    s.OnPointerUp(at);
  }
  // On the knob: a drag; past the corner each axis stops at 1 and the knob at its range.
  s.OnPointerDown(s.position);
  EXPECT_EQ(s.analogState, VirtualStick::AnalogState::Stick);
  s.OnBeginDrag(s.position);
  EXPECT_TRUE(s.dragging);
  s.OnDrag(s.position + eng::Vec2{300, 300});
  EXPECT_EQ(s.GetNormalizedStickInput(), eng::Vec2(1, 1));
  EXPECT_NEAR(s.knobPos.Length(), s.padMovableRange, 1e-3f);
}

TEST_F(ControllerPiecesTest, TheFloatingStickFollowsOneFingerOnTheLeftHalfAndGoesHome) {
  E().screen().platform = eng::RuntimePlatform::Android;
  VirtualStick& s = *vc->GetStick(Stick::Left);
  ASSERT_TRUE(s.IsMoveStick);  // display type 0 with a knob
  const eng::Vec2 home = s.position;
  Dev().TouchBegin(1, {1500, 500});  // right half: nothing
  Frames(1);
  EXPECT_FALSE(s.dragging);
  Dev().TouchEnd(1);
  Frames(1);
  Dev().TouchBegin(2, {500, 500});
  Frames(1);
  EXPECT_TRUE(s.dragging);
  EXPECT_EQ(s.position, eng::Vec2(500, 500));
  Dev().TouchBegin(3, {300, 300});  // a second finger is ignored
  Frames(1);
  EXPECT_EQ(vc->fullScreen->fingerId, 2);
  Dev().TouchMove(2, {545, 590});
  Frames(1);
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0.5f, 1));
  // A layout change lets the stick go under the finger, which drives it no more.
  vc->GetStick(Stick::Left)->OnEndDrag();  // as the input snapshot's reset sends it
  EXPECT_FALSE(s.dragging);
  EXPECT_EQ(s.position, home);
  Dev().TouchMove(2, {600, 600});
  Frames(1);
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0, 0));
  EXPECT_EQ(vc->fullScreen->fingerId, -2);
  Dev().TouchEnd(2);
  Frames(1);
  Dev().TouchBegin(2, {500, 500});
  Frames(1);
  Dev().TouchMove(2, {545, 590});
  Frames(1);
  Dev().TouchEnd(3);
  Dev().TouchEnd(2);
  Frames(1);
  EXPECT_FALSE(s.dragging);
  EXPECT_EQ(s.position, home);
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0, 0));
  EXPECT_EQ(vc->GetLastStickValue(Stick::Left), eng::Vec2(0.5f, 1));
  EXPECT_NEAR(vc->GetStickAngle(), std::atan2(90.f, 45.f) * 57.29578f, 1e-3f);
}

TEST_F(ControllerPiecesTest, ADpadArrowLeftNearTheStickHandsTheFingerOver) {
  E().screen().platform = eng::RuntimePlatform::Android;
  VirtualStick& s = *vc->GetStick(Stick::Left);
  s.OnPadConfigChanged(2);  // a fixed stick
  TestMgr::bHandleMode = false;  // the touch layout
  ButtonExt& right = *vc->FindButton("Dpad_R");
  ASSERT_TRUE(right.isDpad);
  ASSERT_EQ(right.stick, &s);
  vc->SetControllerLayout(ControllerLayout::Menu);  // the 4-way area is shown
  Dev().TouchBegin(4, right.position);
  Frames(2);
  EXPECT_TRUE(vc->GetButtonState(KeyRole::DPAD_R, ButtonState::Held));
  Dev().TouchMove(4, s.position + eng::Vec2{100, -100});  // off the arrows, within 150 of the stick
  Frames(2);
  EXPECT_EQ(right.State, ButtonState::None);
  EXPECT_TRUE(right.stickMode);
  EXPECT_TRUE(s.dragging);
  Dev().TouchEnd(4);
  Frames(2);
  EXPECT_FALSE(s.dragging);
  EXPECT_FALSE(right.stickMode);

  ButtonExt& up = *vc->FindButton("Dpad_U");
  Dev().TouchBegin(5, up.position);
  Frames(1);
  Dev().TouchMove(5, {900, 900});  // far from the stick: just released
  Frames(1);
  EXPECT_EQ(up.State, ButtonState::None);
  EXPECT_FALSE(up.stickMode);
  Dev().TouchEnd(5);
  Frames(1);
}

TEST_F(ControllerPiecesTest, TheSprintSwipeAndTheSlideComboFireAsTheirTouchesSay) {
  VirtualButton sprint;
  auto* swipe = E().CreateObject("SprintSwipe")->AddComponent<SprintGestureCapture>();
  swipe->virtualButton = &sprint;
  swipe->dragRangeThreshold = 20;
  swipe->OnPointerDown({100, 100});
  swipe->OnDrag({110, 100});
  EXPECT_EQ(sprint.State(), ButtonState::None);
  swipe->OnDrag({70, 100});
  EXPECT_EQ(sprint.State(), ButtonState::Pressed);
  EXPECT_TRUE(swipe->toLeft);
  Frames(2);
  EXPECT_EQ(sprint.State(), ButtonState::Pressed);  // up to two updates
  Frames(1);
  EXPECT_EQ(sprint.State(), ButtonState::Held);
  swipe->OnPointerUp({70, 100});  // the first touch's lift keeps it
  EXPECT_EQ(sprint.State(), ButtonState::Held);
  swipe->OnPointerDown({70, 100});
  swipe->OnPointerUp({70, 100});  // the second clears it, and every later one
  EXPECT_EQ(sprint.State(), ButtonState::None);
  EXPECT_TRUE(swipe->tapToStartSprint);
  EXPECT_TRUE(swipe->terminateSprint);

  VirtualButton main, sub;
  auto* combo = E().CreateObject("SlideCombo")->AddComponent<SlideToTriggerManager>();
  combo->mainButtonConfigs.push_back({&main, {{&sub, 7}}});
  combo->raycast = [&](eng::Vec2 p) {
    return p.x < 100 ? std::vector<VirtualButton*>{&main} : std::vector<VirtualButton*>{&sub};
  };
  int fired = 0;
  Frames(1);
  combo->_dicFunc[7] = [&] { ++fired; };
  combo->OnTouchBegan({50, 0});
  for (float x : {150.f, 50.f, 150.f, 50.f, 150.f}) combo->OnTouchMoved({x, 0});
  EXPECT_EQ(fired, 1);
  combo->OnTouchEnded();
  combo->OnTouchBegan({50, 0});
  combo->OnTouchMoved({150, 0});
  EXPECT_EQ(fired, 2);
}

}  // namespace

namespace {

// At the desk: the controller shows only when asked; the mouse stands for one finger; a key press
// hands play to the mapped actions until the next click.
class DeskControllerTest : public qmtest::EngineTest {
 protected:
  void Make(bool shown) {
    VirtualController::showOnDesktop = shown;
    vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
    Frames(1);
  }
  void TearDown() override {
    VirtualController::showOnDesktop = false;
    TestMgr::bHandleMode = false;
    EngineTest::TearDown();
  }
  bool Drawn() const { return vc->visualChanger.object()->GetComponent<eng::Canvas>() != nullptr; }
  VirtualController* vc = nullptr;
};

TEST_F(DeskControllerTest, WithTheOptionOffNothingIsDrawnOrRouted) {
  Make(false);
  EXPECT_FALSE(Drawn());
  Dev().SetPointer({500, 500});
  Dev().PressPointer();
  Frames(1);
  Dev().SetPointer({560, 500});
  Frames(1);
  EXPECT_FALSE(vc->GetStick(Stick::Left)->dragging);
  Dev().ReleasePointer();
  Frames(1);
}

// The play guide speaks to a desk player too: with the controller hidden its message and the arrow
// it shows are drawn on a canvas of their own, and no part of the pad is.
TEST_F(DeskControllerTest, WithTheControllerHiddenTheGuideMessageAndItsArrowAreStillDrawn) {
  Make(false);
  VirtualControlleVisualChanger& look = vc->visualChanger;
  look.FadeInNameWithScale("Walk east.", {1, 1, 1});
  look.ShowGuideArrow(true, {220, -243.2f, 0}, {0, 0, -90}, true);
  Frames(30);
  eng::UISystem& ui = E().Service<eng::UISystem>();
  std::vector<const eng::Object*> drawn;
  for (const eng::Canvas* c : ui.Canvases())
    for (const eng::Graphic* g : ui.GraphicsOf(*c)) drawn.push_back(g->object());
  auto is_drawn = [&](const char* path) {
    const eng::Transform* t = look.transform().Find(path);
    return t && std::find(drawn.begin(), drawn.end(), t->object()) != drawn.end();
  };
  EXPECT_TRUE(is_drawn("GuideMessage/guideText"));
  EXPECT_TRUE(is_drawn("GuideMessage/guideBack"));
  EXPECT_TRUE(is_drawn("GuideMessage/leftGuideArrow"));
  EXPECT_FALSE(is_drawn("GuideMessage/guideArrow"));  // the other arrow is not shown
  EXPECT_EQ(look.transform().Find("GuideMessage/guideText")->object()->GetComponent<eng::RichText>()->text(),
            "Walk east.");
  EXPECT_FALSE(Drawn());  // the pad's own canvas is never made
}

// At the desk the keys the bindings map to a role answer for it, as pressed in their first frame
// and held after, while the keys drive play; silencing the pad does not hold them back.
TEST_F(DeskControllerTest, TheKeysOfARoleAnswerForItWhileTheKeysDrivePlay) {
  Make(false);
  vc->SilenceVirtualButtons = vc->SilenceDirectionInput = true;
  const struct {
    eng::Key key;
    KeyRole role;
  } cases[] = {{eng::Key::P, KeyRole::SELECT},         {eng::Key::Tab, KeyRole::START},
               {eng::Key::E, KeyRole::CONFIRM},        {eng::Key::Return, KeyRole::CONFIRM},
               {eng::Key::Backspace, KeyRole::CANCEL}, {eng::Key::Q, KeyRole::PREV_ITEM},
               {eng::Key::R, KeyRole::NEXT_ITEM},      {eng::Key::DownArrow, KeyRole::DPAD_D},
               {eng::Key::UpArrow, KeyRole::DPAD_U}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    TestMgr::bHandleMode = true;
    Dev().PressKey(c.key);
    Frames(1);
    EXPECT_TRUE(vc->GetRoleValue(c.role, ButtonState::Pressed));
    EXPECT_FALSE(vc->GetRoleValue(c.role, ButtonState::Held));
    EXPECT_FALSE(vc->GetButtonValue(c.role, ButtonState::Pressed));  // no button of the pad is down
    EXPECT_FALSE(vc->GetRoleValue(KeyRole::JUMP, ButtonState::Pressed));
    Frames(1);
    EXPECT_FALSE(vc->GetRoleValue(c.role, ButtonState::Pressed));
    EXPECT_TRUE(vc->GetRoleValue(c.role, ButtonState::Held));
    TestMgr::bHandleMode = false;  // touches drive play: the keys are not the pad's
    EXPECT_FALSE(vc->GetRoleValue(c.role, ButtonState::Held));
    Dev().ReleaseKey(c.key);
    Frames(1);
  }
}

TEST_F(DeskControllerTest, AMouseDragMovesTheFloatingStickAndAKeyHandsPlayToThePad) {
  Make(true);
  EXPECT_TRUE(Drawn());
  VirtualStick& s = *vc->GetStick(Stick::Left);
  ASSERT_TRUE(s.IsMoveStick);
  Dev().SetPointer({500, 500});
  Dev().PressPointer();
  Frames(1);
  Dev().SetPointer({554, 500});
  Frames(1);
  EXPECT_TRUE(s.dragging);
  EXPECT_EQ(vc->GetStickValue(Stick::Left), eng::Vec2(0.6f, 0));
  Dev().ReleasePointer();
  Frames(1);
  EXPECT_FALSE(s.dragging);

  vc->SetControllerLayout(ControllerLayout::InGame_B);
  ASSERT_TRUE(vc->FindPart("LeftPad")->activeSelf());
  Dev().PressKey(eng::Key::Space);
  Frames(1);
  Dev().ReleaseKey(eng::Key::Space);
  EXPECT_TRUE(vc->desktopHandleActive);
  EXPECT_TRUE(TestMgr::bHandleMode);
  EXPECT_FALSE(vc->FindPart("LeftPad")->activeSelf());  // the handle set
  // A move control chosen by keys (the options' 移动方式) leaves the keys in charge.
  for (int type : {1, 0}) {
    vc->InformPadConfigChanged(type);
    Frames(1);
    EXPECT_TRUE(TestMgr::bHandleMode) << type;
    EXPECT_TRUE(vc->desktopHandleActive) << type;
  }
  Dev().PressPointer();
  Frames(1);
  Dev().ReleasePointer();
  Frames(1);
  EXPECT_FALSE(vc->desktopHandleActive);
  EXPECT_FALSE(TestMgr::bHandleMode);  // the saved type (0) again
  EXPECT_TRUE(vc->FindPart("LeftPad")->activeSelf());
}


// The guide message's box takes the text's preferred size 10 frames into the fade-in, not at once;
// a second fade-in while the first waits sizes it again when its own 10 frames have passed.
TEST_F(DeskControllerTest, TheGuideBoxIsSizedTenFramesIntoTheFadeIn) {
  Make(true);
  VirtualControlleVisualChanger& look = vc->visualChanger;
  eng::Transform* text_at = look.transform().Find("GuideMessage/guideText");
  eng::Transform* box_at = look.transform().Find("GuideMessage/guideBack");
  ASSERT_TRUE(text_at && box_at);
  eng::Object* text = text_at->object();
  auto wants = [&] {
    const eng::Vec2 pref = text->GetComponent<eng::RichText>()->GetPreferredValues();
    return eng::Vec2{(pref.x + 1) * 1.1f, (pref.y + 1) * 1.4f};
  };
  look.FadeInNameWithScale("Jump!", {1, 1, 1});
  Frames(7);
  EXPECT_EQ(look.guideBackSize, eng::Vec2(0, 0));
  look.FadeInNameWithScale("Hold the jump button to jump higher", {1, 1, 1});
  Frames(5);
  // The first fade-in's frames have passed: it measures the text shown now, the second one.
  EXPECT_GT(look.guideBackSize.x, 0.f);
  EXPECT_EQ(look.guideBackSize, wants());
  look.guideBackSize = {};
  Frames(7);  // and the second's
  EXPECT_EQ(look.guideBackSize, wants());
  Frames(1);
  EXPECT_EQ(eng::RectTransformOf(box_at->object()).sizeDelta(), look.guideBackSize);
}


// The controller stands on a 1920 x 1080 canvas stretched over the window: on a smaller window a
// click on a drawn button presses it, and the floating stick's left half is the window's.
TEST_F(DeskControllerTest, OnASmallerWindowAClickPressesTheButtonDrawnUnderIt) {
  E().screen().SetSize(1280, 720);
  Make(true);
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  Frames(1);
  const eng::Vec2 jump = vc->FindButton("Btn_Jump")->position;
  Dev().SetPointer({jump.x / 1.5f, jump.y / 1.5f});
  Dev().PressPointer();
  Frames(2);
  EXPECT_TRUE(vc->GetButtonValue(KeyRole::JUMP, ButtonState::Held));
  Dev().ReleasePointer();
  Frames(1);
  EXPECT_FALSE(vc->GetButtonValue(KeyRole::JUMP, ButtonState::Held));
  Dev().SetPointer({600, 300});  // left of the window's middle (640)
  Dev().PressPointer();
  Frames(1);
  EXPECT_TRUE(vc->GetStick(Stick::Left)->dragging);
  Dev().ReleasePointer();
  Frames(1);
}


// With the option off the editor still shows while it is open, and the mouse reaches its units;
// leaving hides the controller's art again.
TEST_F(DeskControllerTest, WithTheOptionOffTheEditorStillShowsWhileOpen) {
  Make(false);
  vc->visualChanger.SetPadConfig(true);
  Frames(1);
  ASSERT_TRUE(Drawn());
  EXPECT_TRUE(vc->visualChanger.object()->GetComponent<eng::Canvas>()->enabled());
  const eng::Vec3 unit = vc->padSetter().GetVirtualPadUnitData(3)->position;
  Dev().SetPointer({unit.x, unit.y});
  Dev().PressPointer();
  Frames(1);
  Dev().ReleasePointer();
  Frames(1);
  EXPECT_EQ(vc->padSetter().curSetIndex, 3);
  vc->visualChanger.SetPadConfig(false);
  Frames(1);
  EXPECT_FALSE(vc->visualChanger.object()->GetComponent<eng::Canvas>()->enabled());
}

}  // namespace

namespace {

// A data folder whose controller template is `text` (nullopt: no template at all), the rest the
// bundled data's.
class TemplateTest : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    for (const std::string& d : made_) std::filesystem::remove_all(d, ec);
  }
  void UseTemplate(const std::optional<std::string>& text) {
    namespace fs = std::filesystem;
    const std::string dir = qmtest::MakeTempDir("qm-template");
    made_.push_back(dir);
    for (const auto& entry : fs::directory_iterator(qmtest::DataDir()))
      if (entry.path().filename() != "engine")
        fs::create_directory_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    fs::create_directories(dir + "/engine");
    for (const auto& entry : fs::directory_iterator(fs::path(qmtest::DataDir()) / "engine"))
      if (entry.path().filename() != "virtual_controller.json")
        fs::create_symlink(entry.path(), fs::path(dir) / "engine" / entry.path().filename());
    if (text) std::ofstream(dir + "/engine/virtual_controller.json", std::ios::binary) << *text;
    E().resources().SetDataDir(dir);
  }
  static std::string Shipped() {
    std::ifstream in(qmtest::DataDir() + "/engine/virtual_controller.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> made_;
};

// A template that does not read leaves nothing behind: no canvas, no look, no exception in the
// frames after. The numbers it turns into whole numbers are checked against the int range first.
TEST_F(TemplateTest, ARefusedTemplateLeavesNoObjectBehind) {
  const std::string shipped = Shipped();
  auto changed = [&shipped](const std::string& from, const std::string& to) {
    std::string t = shipped;
    const size_t at = t.find(from);
    if (at == std::string::npos)
      ADD_FAILURE() << "the shipped template has no " << from;
    else
      t.replace(at, from.size(), to);
    return t;
  };
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "the template is no JSON object"},
      {"[1, 2]", "the template is no JSON object"},
      {changed("[\"Btn_Jump\", 1]", "[\"Btn_Jump\", 1e10]"),
       "slide combo 'Btn_Sprint' function id must be a whole number in the int range. Culprit: "
       "10000000000.0"},
      {changed("[\"Btn_Jump\", 1]", "[\"Btn_Jump\", 1.5]"), "function id must be a whole number"},
      {changed("\"backgrounds\": [0, 1, 2]", "\"backgrounds\": [0, 2147483648, 2]"),
       "'backgrounds' entry must be a whole number in the int range. Culprit: 2147483648"},
      {changed("\"backgrounds\": [0, 1, 2]", "\"backgrounds\": [0, 1]"),
       "stick 'Lstick' 'backgrounds' needs 3 entries, one for each pad display type"},
      {changed("{\"id\": 1,", "{\"id\": 4294967297,"),
       "a unit's 'id' must be a whole number in the int range. Culprit: 4294967297"},
      {changed("\"pos\": [1650, 130]", "\"pos\": [1e39, 130]"), "'pos' must be a number in the float range"},
      {changed("\"role\": \"ATTACK\"", "\"role\": 5"),
       "button 'Btn_Attack' 'role' must be a text. Culprit: 5"},
      {changed("\"groups\":", "\"grups\":"), "the template needs 'groups'"},
      {changed("\"target\": \"Btn_Jump\"", "\"target\": \"Btn_Fly\""),
       "unit 1 names an unknown target 'Btn_Fly'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    UseTemplate(c.text);
    const size_t objects = E().ObjectCount();
    eng::Object* holder = E().CreateObject("VirtualController");
    const std::string error = qmtest::MessageOf([&] { holder->AddComponent<VirtualController>(); });
    EXPECT_EQ(error.rfind(std::string(VirtualController::kTemplatePath) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(qmtest::MessageOf([&] { VirtualController::CheckTemplate(c.text); }), error);
    EXPECT_EQ(E().FindIncludingInactive("VirtualControllerCanvas"), nullptr);
    EXPECT_EQ(E().FindObjectOfType<VirtualControlleVisualChanger>(true), nullptr);
    EXPECT_EQ(E().ObjectCount(), objects + 1);  // the holder alone
    eng::Log::ClearRecent();
    Frames(3);
    EXPECT_EQ(qmtest::RecentErrors(), "");
    E().Destroy(holder);
    Frames(1);
  }
  EXPECT_EQ(qmtest::MessageOf([&] { VirtualController::CheckTemplate(shipped); }), "(no error)");
  // A whole number written with a point counts as that number.
  EXPECT_EQ(
      qmtest::MessageOf([&] { VirtualController::CheckTemplate(changed("{\"id\": 1,", "{\"id\": 1.0,")); }),
      "(no error)");
}

// Without a template the controller says so once and destroys its own object and canvas as it
// wakes: nothing finds it, and the frames after log nothing more.
TEST_F(TemplateTest, WithoutATemplateTheControllerDestroysItsOwnObject) {
  UseTemplate(std::nullopt);
  eng::Log::ClearRecent();
  const size_t objects = E().ObjectCount();
  eng::Object* holder = E().CreateObject("VirtualController");
  holder->AddComponent<VirtualController>();
  EXPECT_TRUE(holder->destroyed());
  EXPECT_EQ(E().FindObjectOfType<VirtualController>(true), nullptr);
  EXPECT_EQ(E().FindObjectOfType<VirtualControlleVisualChanger>(true), nullptr);
  EXPECT_EQ(E().FindIncludingInactive("VirtualControllerCanvas"), nullptr);
  Frames(3);
  EXPECT_EQ(E().ObjectCount(), objects);
  EXPECT_EQ(qmtest::RecentErrors(), "JUV_VirtualInput : No input source.\n");
}

}  // namespace
