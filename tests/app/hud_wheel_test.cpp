// The tool wheel and the tool HUD in the HUD demo room: opening and closing, putting things on
// slots, count digits, the cooking swap, the tool stick's sectors and the HUD's placement.
#include <gtest/gtest.h>

#include "core/db.h"
#include "core/sprite_lib.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "port/aspect_adjuster.h"
#include "port/test_mgr.h"
#include "port/virtual_stick.h"
#include "port/wheel_sprite_logic.h"
#include "engine/physics/box_collider3d.h"
#include "tests/app/hud_fixture.h"
#include "ui/menu_logic.h"
#include "ui/thing_wheel_logic.h"

namespace apptest {
namespace {

class WheelTest : public HudRoomTest {
 protected:
  ThingWheelLogic& Wheel() { return *QM2::thing_wheel; }
  std::span<int> Counts() { return Save().FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true); }
  // The digit a count sprite shows (-1 hidden).
  static int Digit(const eng::SpriteRenderer* r) {
    if (!r->enabled()) return -1;
    const auto& hud = QM2::sprite_lib->hud_sprites;
    for (int d = 0; d <= 9; ++d)
      if (r->sprite() == hud[5 + d]) return d;
    return -2;
  }
};

TEST_F(WheelTest, TheWheelButtonShowsTheWheelAndActionsShrinkIt) {
  EXPECT_FALSE(Wheel().IsVisible());
  Tap(KeyRole::WHEEL);
  EXPECT_TRUE(Wheel().IsVisible());
  EXPECT_FLOAT_EQ(Wheel()._active_time, 10.5f);
  EXPECT_FLOAT_EQ(Wheel().transform().localScale().x, Wheel().GAMEPLAY_SCALE);
  Seconds(10.4f);  // in its last 0.2 s it shrinks linearly
  EXPECT_TRUE(Wheel().IsVisible());
  EXPECT_NEAR(Wheel().transform().localScale().x, Wheel()._active_time / 0.2f * Wheel().GAMEPLAY_SCALE,
              1e-4f);
  EXPECT_LT(Wheel().transform().localScale().x, Wheel().GAMEPLAY_SCALE);
  Seconds(0.15f);
  EXPECT_FALSE(Wheel().IsVisible());

  // a second press, or a jump, closes it within 0.2 s
  for (KeyRole closer : {KeyRole::WHEEL, KeyRole::JUMP}) {
    Tap(KeyRole::WHEEL);
    Frames(2);
    ASSERT_TRUE(Wheel().IsVisible());
    Tap(closer);
    Seconds(0.1f);
    EXPECT_TRUE(Wheel().IsVisible());
    Seconds(0.15f);
    EXPECT_FALSE(Wheel().IsVisible()) << static_cast<int>(closer);
    Seconds(1.f);
  }
  // not while pausing is locked
  QM2::director->player_can_pause = false;
  Tap(KeyRole::WHEEL);
  EXPECT_FALSE(Wheel().IsVisible());
}

TEST_F(WheelTest, AThingPutOnASlotLeavesItsOldSlot) {
  const int from = SlotOf(kEgg);
  ASSERT_GE(from, 0);
  const int di = Save()._wheel_DIs[from];
  Wheel().HandleEquipOnWheelEvent(kEgg, di, false, 5, -1);
  EXPECT_EQ(Save()._wheel_IDs[5], kEgg);
  EXPECT_EQ(Save()._wheel_DIs[5], di);
  EXPECT_EQ(Save()._wheel_IDs[from], 0);
  EXPECT_EQ(Save()._wheel_DIs[from], -1);
  EXPECT_EQ(Wheel()._wheel_sprites[from]->sprite(), QM2::sprite_lib->all_item_sprites[0]);
  EXPECT_EQ(Wheel()._wheel_sprites[5]->sprite(),
            QM2::sprite_lib->all_item_sprites[DB::ITEM_DEFS[kEgg].graphic_id]);
  EXPECT_EQ(Plays(128).size(), 1u);
  // with no slot selected nothing is put anywhere (the old slot is still emptied)
  Wheel()._right_stick_index = -1;
  Wheel().HandleEquipOnWheelEvent(kStew, Save()._wheel_DIs[SlotOf(kStew)], true, -1, -1);
  EXPECT_EQ(SlotOf(kStew), -1);
}

TEST_F(WheelTest, StacksShowTheirCountUpToNine) {
  const int slot = SlotOf(kEgg), di = Save()._wheel_DIs[slot];
  EXPECT_EQ(Digit(Wheel()._num_sprites[slot]), 7);  // the room's seven eggs
  EXPECT_EQ(Digit(Wheel().tool_hud_number_graphic), 7);
  const struct { int count, digit; } cases[] = {{12, 9}, {2, 2}, {1, -1}};
  for (const auto& c : cases) {
    Counts()[di] = c.count;
    Wheel().UpdateWheelGraphics();
    Wheel().UpdateToolHudGraphics(false, false, true);
    EXPECT_EQ(Digit(Wheel()._num_sprites[slot]), c.digit) << c.count;
    EXPECT_EQ(Digit(Wheel().tool_hud_number_graphic), c.digit) << c.count;
  }
  // a tool has no count
  Wheel().HandleEquipOnToolHudEvent(false, 30, 0, true, -1);
  EXPECT_EQ(Digit(Wheel().tool_hud_number_graphic), -1);
}

TEST_F(WheelTest, CookingSwapsTheSelectedSlotAndClearsTheRawItemElsewhere) {
  const int slot = SlotOf(kEgg), di = Save()._wheel_DIs[slot];
  Save()._wheel_IDs[6] = kEgg;  // the raw item on a second slot too
  Save()._wheel_DIs[6] = di;
  Wheel().HandleEquipOnToolHudEvent(false, kEgg, di, true, slot);
  ASSERT_EQ(Wheel()._right_stick_index, slot);
  Wheel().CookingEquipOnWheel(kEgg, 218, di);
  EXPECT_EQ(Save()._wheel_IDs[slot], 218);
  EXPECT_EQ(Save()._wheel_DIs[slot], di);
  EXPECT_EQ(Save()._wheel_IDs[6], 0);
  EXPECT_EQ(Wheel()._wheel_sprites[slot]->sprite(),
            QM2::sprite_lib->all_item_sprites[DB::ITEM_DEFS[218].graphic_id]);
  EXPECT_TRUE(Plays(128).empty());  // silently
  // a selection elsewhere: the raw item only goes
  Save()._wheel_IDs[1] = 218;
  Save()._wheel_DIs[1] = 9;
  Wheel()._right_stick_index = 3;
  Wheel().CookingEquipOnWheel(218, kEgg, di);
  EXPECT_EQ(Save()._wheel_IDs[slot], 0);
  EXPECT_EQ(Save()._wheel_IDs[3], 0);
}

TEST_F(WheelTest, ToolStickSectors) {
  const struct {
    float lr, ud;
    int slot;
  } cases[] = {{-1, 0, 0}, {-0.7f, -0.7f, 1}, {0, -1, 2},     {1, 0, 4},
               {0, 1, 6},  {-0.9f, 0.3f, 0},  {0.7f, 0.7f, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(ThingWheelLogic::StickSector(c.lr, c.ud), c.slot) << c.lr << "," << c.ud;
}

TEST_F(WheelTest, UpSelectsTheTopSlot) {
  const int di = Save()._wheel_DIs[SlotOf(kStew)];
  Wheel().HandleEquipOnWheelEvent(kStew, di, true, 2, -1);  // the stew on the top slot
  // in the pause menu the on-screen tool stick pushed up aims the cursor at the top slot
  QM2::menu->TurnOn(false);
  VirtualStick& stick = *Control().vc->GetStick(Stick::Right);
  stick.Touch({500, 500}, {500, 560});
  Frames(1);
  EXPECT_LT(Control().TOOL_AXIS_UD, -0.4f);  // the on-screen stick's up reads downward-growing
  Wheel().MoveDiamondFromMenu(true, true);
  EXPECT_EQ(Wheel()._right_stick_index, 2);
  // the grid's right-stick click then puts the thing under its cursor there
  Wheel().HandleEquipOnWheelEvent(kEgg, Save()._wheel_DIs[SlotOf(kEgg)], false, -1, -1);
  EXPECT_EQ(Save()._wheel_IDs[2], kEgg);
  EXPECT_EQ(SlotOf(kStew), -1);
  stick.Lift();
  QM2::menu->Dismiss();
}

TEST_F(WheelTest, TheNextToolCommandShowsTheRingForOneSecond) {
  Wheel().ShowRingForNextPrevCommand(SlotOf(kStew));
  EXPECT_EQ(Wheel().ring_shown_for, SlotOf(kStew));
  Frames(1);
  EXPECT_TRUE(Wheel().IsVisible());
  Seconds(1.1f);
  EXPECT_FALSE(Wheel().IsVisible());
}

TEST_F(WheelTest, TheToolHudStandsAtTheHudCameraCorner) {
  AspectAdjuster* aspect = AspectAdjuster::Instance();
  ASSERT_NE(aspect, nullptr);
  eng::Vec3 corner = QM2::gui_camera->ViewportToWorldPoint({0, 1, 0});
  corner.z = 0;
  eng::Transform& hud = *Wheel().toolHud;
  const struct {
    AspectAdjuster::FixType fit;
    bool menu_open, on_screen;
    eng::Vec3 offset;
  } cases[] = {
      {AspectAdjuster::FixType::NoNeedFix, false, true, {6.5f, -1.1000004f, 10}},
      {AspectAdjuster::FixType::PillarFix, true, true, {9.299999f, -1.1000004f, 10}},
      {AspectAdjuster::FixType::LetterFix, true, true, {9.299999f, -2.7f, 10}},
      {AspectAdjuster::FixType::LetterFix, false, true, {9.299999f, -1.1000004f, 10}},
      {AspectAdjuster::FixType::LetterFix, true, false, {9.299999f, 8.f, 10}},
  };
  for (const auto& c : cases) {
    aspect->fixType = c.fit;
    for (auto* bars : {&aspect->pillarBox, &aspect->letterBox})  // the bars of a fit are shown
      for (eng::RectTransform* bar : *bars) bar->object()->SetActive(true);
    QM2::menu->is_active = c.menu_open;
    Wheel().ToolHudOnScreen(c.on_screen);
    const eng::Vec3 want = corner + c.offset;
    EXPECT_NEAR(hud.position().x, want.x, 1e-3f) << static_cast<int>(c.fit) << c.menu_open;
    EXPECT_NEAR(hud.position().y, want.y, 1e-3f) << static_cast<int>(c.fit) << c.menu_open;
  }
  QM2::menu->is_active = false;
}

// A tap on a shown slot equips that slot's thing and starts closing the wheel; a tap beside
// every slot equips nothing. The slot's catcher is off again afterwards.
TEST_F(WheelTest, ATapOnAWheelSlotEquipsIt) {
  Save()._wheel_IDs[3] = kStew;
  Save()._wheel_DIs[3] = 0;
  Tap(KeyRole::WHEEL);
  Frames(2);
  ASSERT_TRUE(Wheel().IsVisible());
  ASSERT_EQ(Wheel().wheelSpriteLogics.size(), 8u);
  WheelSpriteLogic* slot = Wheel().wheelSpriteLogics[3];
  ASSERT_NE(QM2::gui_camera, nullptr);
  const eng::Vec3 at = QM2::gui_camera->WorldToScreenPoint(slot->box->transform().position());
  WheelSpriteLogic* other = Wheel().wheelSpriteLogics[0];
  other->TestPoint({at.x, at.y});  // slot 0's catcher is not there
  EXPECT_EQ(Save().tool_hud_ID, kEgg);
  EXPECT_FALSE(Wheel().bClosingState);
  slot->TestPoint({at.x, at.y});
  EXPECT_EQ(Save().tool_hud_ID, kStew);
  EXPECT_EQ(Wheel()._right_stick_index, 3);
  EXPECT_TRUE(Wheel().bClosingState);
  EXPECT_FLOAT_EQ(Wheel()._active_time, 0.5f);
  EXPECT_FALSE(slot->box->enabled());
}

}  // namespace
}  // namespace apptest
