// The on-screen controller: button states over frames, silencing, one button per role, stick
// values and the stick's re-centring.
#include "port/virtual_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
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
  vc->GetStick(Stick::Left)->Touch({0, 0}, {50, 0});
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
