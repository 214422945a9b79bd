// Tool selection input: gear-ring keys, next/previous item steps, the wheel's closing test and
// the right stick's release and hold timer.
#include <gtest/gtest.h>

#include "tests/player/control_adapter_fixture.h"
#include "tests/support/sfx_record.h"

namespace {

using eng::Key;
using qmtest::ControlAdapterTest;

class ToolSelectTest : public ControlAdapterTest {
 protected:
  void SetUp() override {
    ControlAdapterTest::SetUp();
    TestMgr::bHandleMode = true;
    director->player_can_pause = true;
    Frames(30);  // half a second of game time: key press times are above 0.1
  }
  void Wheel(std::initializer_list<std::pair<int, int>> slot_id) {
    save->_wheel_IDs.fill(0);
    save->_wheel_DIs.fill(-1);
    for (auto [slot, id] : slot_id) {
      save->_wheel_IDs[slot] = id;
      save->_wheel_DIs[slot] = slot + 10;
    }
  }
};

TEST_F(ToolSelectTest, GearRingKeysCommitOnRelease) {
  // 3, then 5 with 3 held, both released in one frame: 5 commits.
  Dev().PressKey(Key::Alpha3);
  Frame();
  EXPECT_TRUE(ca->_INTENT_SET_TOOL_BY_NUM);
  EXPECT_EQ(ca->TOOL_AXIS_LR, 1.f);
  EXPECT_EQ(ca->TOOL_AXIS_UD, 0.f);
  Dev().PressKey(Key::Alpha5);
  Frame();
  EXPECT_EQ(ca->_TOOL_SET_BY_NUMS_lead_entry, 5);
  EXPECT_FALSE(ca->RIGHT_STICK_CLICK);
  Dev().ReleaseKey(Key::Alpha3);
  Dev().ReleaseKey(Key::Alpha5);
  Frame();
  EXPECT_TRUE(ca->RIGHT_STICK_CLICK);
  EXPECT_FALSE(ca->_INTENT_SET_TOOL_BY_NUM);
  EXPECT_EQ(ca->_TOOL_SET_BY_NUMS_lead_entry, 5);
  EXPECT_EQ(ca->TOOL_AXIS_LR, 0.f);
  EXPECT_EQ(ca->TOOL_AXIS_UD, 1.f);
  Frame();
  EXPECT_FALSE(ca->RIGHT_STICK_CLICK);  // one refresh

  // 3, then 5, 5 released first: the selection stays open on 3.
  Dev().PressKey(Key::Alpha3);
  Frames(5);
  Dev().PressKey(Key::Alpha5);
  Frame();
  Dev().ReleaseKey(Key::Alpha5);
  Frame();
  EXPECT_TRUE(ca->_INTENT_SET_TOOL_BY_NUM);
  EXPECT_FALSE(ca->RIGHT_STICK_CLICK);
  EXPECT_EQ(ca->_TOOL_SET_BY_NUMS_lead_entry, 3);
  Frame();  // the axes follow the lead from the next refresh
  EXPECT_TRUE(ca->_INTENT_SET_TOOL_BY_NUM);
  EXPECT_EQ(ca->TOOL_AXIS_LR, 1.f);
  EXPECT_EQ(ca->TOOL_AXIS_UD, 0.f);
  Dev().ReleaseKey(Key::Alpha3);
  Frame();
  EXPECT_TRUE(ca->RIGHT_STICK_CLICK);
  EXPECT_EQ(ca->_TOOL_SET_BY_NUMS_lead_entry, 3);

  // Pressed and released within one frame: commits in that refresh.
  Frame();
  Dev().PressKey(Key::Alpha8);
  Dev().ReleaseKey(Key::Alpha8);
  Frame();
  EXPECT_TRUE(ca->RIGHT_STICK_CLICK);
  EXPECT_EQ(ca->TOOL_AXIS_LR, -1.f);
  EXPECT_EQ(ca->TOOL_AXIS_UD, -1.f);
}

TEST_F(ToolSelectTest, NextItemStepsToTheNextOccupiedSlot) {
  Wheel({{1, 40}, {3, 41}, {6, 42}});
  save->tool_hud_ID = 41;
  save->tool_hud_DI = 13;
  Tap(Key::R);  // next
  EXPECT_EQ(save->tool_hud_ID, 42);
  EXPECT_EQ(save->tool_hud_DI, 16);
  EXPECT_EQ(wheel->ring_shown_for, 6);
  EXPECT_EQ(wheel->_right_stick_index, 6);

  // A second press 0.05 s later does nothing; after 0.1 s it steps again (wrapping).
  Frames(2);
  Tap(Key::R);
  EXPECT_EQ(save->tool_hud_ID, 42);
  Frames(6);
  Tap(Key::R);
  EXPECT_EQ(save->tool_hud_ID, 40);
  Frames(6);
  Tap(Key::Q);  // previous, wrapping backwards
  EXPECT_EQ(save->tool_hud_ID, 42);
}

TEST_F(ToolSelectTest, AToolOffTheWheelSearchesFromSlotThree) {
  Wheel({{1, 40}, {3, 41}});
  save->tool_hud_ID = 99;
  Tap(Key::R);
  EXPECT_EQ(save->tool_hud_ID, 41);  // clockwise from slot 2: slot 3 first
  save->tool_hud_ID = 99;
  Frames(6);
  Tap(Key::Q);
  EXPECT_EQ(save->tool_hud_ID, 40);  // counter-clockwise from slot 2: slot 1 first
}

TEST_F(ToolSelectTest, EmptyWheelPlaysTheRefusalAndGuardsHold) {
  Wheel({});
  save->tool_hud_ID = 7;
  Tap(Key::R);
  ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
  const auto& s = qmtest::SfxPlays()[0];
  EXPECT_TRUE(s.common && s.global);
  EXPECT_EQ(s.slot, 97);
  EXPECT_EQ(s.volume, 1.f);
  EXPECT_EQ(s.pitch, 1.f);
  EXPECT_EQ(s.src_index, 2);
  EXPECT_EQ(save->tool_hud_ID, 7);

  // Directing, paused or pausing not allowed: no step at all.
  for (int guard = 0; guard < 3; ++guard) {
    director->is_directing = guard == 0;
    QM2::game_paused = guard == 1;
    director->player_can_pause = guard != 2;
    Frames(7);
    Tap(Key::R);
  }
  EXPECT_EQ(qmtest::SfxPlays().size(), 1u);
}

TEST_F(ToolSelectTest, WheelClosesWhenThePlayerActs) {
  Frame();
  EXPECT_FALSE(ca->ShouldCloseWheel());
  Dev().PressKey(Key::F);  // grab
  Frame();
  EXPECT_TRUE(ca->ShouldCloseWheel());
}

TEST_F(ToolSelectTest, RightStickReleaseWhileTheMenuIsOpenClicksForOneRefresh) {
  TestMgr::bHandleMode = false;  // the touch path
  menu->is_active = true;
  VirtualStick& right = StickOf(Stick::Right);
  right.Touch({500, 500}, {525, 485});  // the right stick's half-size is 50
  EXPECT_TRUE(ca->showUpGearRing);
  EXPECT_FALSE(ca->gear_ring_timer_running());
  Frame();
  EXPECT_FLOAT_EQ(ca->TOOL_AXIS_LR, 0.5f);
  EXPECT_FLOAT_EQ(ca->TOOL_AXIS_UD, 0.3f);
  right.Lift();
  Frame();
  EXPECT_TRUE(ca->RIGHT_STICK_CLICK);
  EXPECT_FLOAT_EQ(ca->TOOL_AXIS_LR, 0.5f);  // the last value before release
  EXPECT_FLOAT_EQ(ca->TOOL_AXIS_UD, 0.3f);
  Frame();
  EXPECT_FALSE(ca->RIGHT_STICK_CLICK);
  EXPECT_FALSE(ca->showUpGearRing);
  Frame();
  EXPECT_EQ(ca->TOOL_AXIS_LR, 0.f);
}

TEST_F(ToolSelectTest, HeldRightStickRecentresAfter32Frames) {
  TestMgr::bHandleMode = false;
  VirtualStick& right = StickOf(Stick::Right);
  right.Touch({500, 500}, {540, 500});
  EXPECT_TRUE(ca->gear_ring_timer_running());
  Frames(30);
  EXPECT_EQ(right.initPosition.x, 500.f);
  Frames(3);
  EXPECT_FALSE(ca->gear_ring_timer_running());
  EXPECT_EQ(right.initPosition.x, 540.f);  // the origin moved to the finger
  right.Lift();
  EXPECT_FALSE(ca->RIGHT_STICK_CLICK);  // the gear ring was never asked for

  // A lift before the 32 frames stops the timer.
  right.Touch({500, 500}, {540, 500});
  Frames(5);
  right.Lift();
  EXPECT_FALSE(ca->gear_ring_timer_running());
  Frames(40);
  EXPECT_EQ(right.initPosition.x, 500.f);

  // With the wheel on screen the routine re-centres at once and ends (before the drag begins, so
  // the origin stays).
  wheel->transform().SetLocalScale({2, 2, 2});  // the wheel is on screen
  right.Touch({500, 500}, {520, 500});
  EXPECT_FALSE(ca->gear_ring_timer_running());
  EXPECT_EQ(right.initPosition.x, 500.f);
}

}  // namespace
