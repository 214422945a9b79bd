// The money counter in the HUD demo room (42 coins picked up on arrival): counting and its sounds,
// the pick-up text, four digits, and how long it stays on screen.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "tests/app/hud_fixture.h"
#include "ui/menu_logic.h"
#include "ui/money_screen_hud_logic.h"

namespace apptest {
namespace {

class MoneyTest : public HudRoomTest {
 protected:
  MoneyScreenHudLogic& Money() { return *QM2::hud_screenMoney; }
  void PickUp(int amount) { Save().ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, amount); }
  std::string Shown() { return Money()._text->text(); }
};

TEST_F(MoneyTest, ThePickUpOnArrivalCountsToFourDigits) {
  Seconds(1.5f);  // 42 units at 40 a second
  EXPECT_EQ(Shown(), "0042");
  EXPECT_TRUE(Money()._is_onscreen);
  Save().GeneralInt(SaveFile::SAVE_ENUMS::MONEY) = 9999;
  Money().UpdateGraphic(PickupLogic_PICKUP_CLASS::Q1_RAI, 42, false, false);
  EXPECT_EQ(Shown(), "9999");
}

TEST_F(MoneyTest, CountingStepsOneUnitPerFortiethWithTicksAndAFinalSound) {
  Seconds(1.5f);
  qmtest::ClearSfxPlays();
  PickUp(-10);  // a loss counts down
  Seconds(0.1f);
  const int midway = std::stoi(Shown());
  EXPECT_LT(midway, 42);
  EXPECT_GT(midway, 32);
  Seconds(0.3f);
  EXPECT_EQ(Shown(), "0032");
  EXPECT_EQ(Plays(137).size(), 9u);
  EXPECT_EQ(Plays(138).size(), 1u);
  const auto all = qmtest::SfxPlays();
  EXPECT_EQ(all.back().slot, 138);  // the last step
}

TEST_F(MoneyTest, PickUpsCloseTogetherAddUpInThePickUpText) {
  Seconds(4.f);
  PickUp(5);
  Seconds(1.f);
  PickUp(3);
  EXPECT_EQ(Money()._new_get_text->text(), "+8");
  Seconds(4.f);
  PickUp(6);
  EXPECT_EQ(Money()._new_get_text->text(), "+6");
  EXPECT_FLOAT_EQ(Money()._new_get_text->alpha(), 1.f);
  // after its hold time the text fades into the number
  Seconds(2.5f);
  EXPECT_LT(Money()._new_get_text->alpha(), 0.6f);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(Money()._new_get_text->alpha(), 0.f);
}

TEST_F(MoneyTest, TheCounterLeavesFourSecondsAfterTheLastChange) {
  // the arrival's 42 coins finish counting about 0.9 s from here
  Seconds(1.f);
  EXPECT_TRUE(Money()._is_onscreen);
  Seconds(3.5f);
  EXPECT_TRUE(Money()._is_onscreen);  // less than 4 s after the last counting step
  Seconds(0.6f);
  EXPECT_FALSE(Money()._is_onscreen);
  Seconds(0.4f);
  EXPECT_EQ(Money().root->anchoredPosition(), Money().offscreenPos);
}

TEST_F(MoneyTest, TheOpenMenuHoldsItAndClosingLetsItGoWithinTwoSeconds) {
  Seconds(6.f);
  ASSERT_FALSE(Money()._is_onscreen);
  QM2::menu->TurnOn(false);
  Seconds(0.4f);
  EXPECT_TRUE(Money()._is_onscreen);
  EXPECT_EQ(Money().root->anchoredPosition(), Money().onMenuScreenPos);
  Seconds(8.f);
  EXPECT_TRUE(Money()._is_onscreen);
  QM2::menu->Dismiss();
  Seconds(1.8f);
  EXPECT_TRUE(Money()._is_onscreen);
  Seconds(0.25f);
  EXPECT_FALSE(Money()._is_onscreen);
}

TEST_F(MoneyTest, AScriptsDialogueKeepsItUntilTheScriptHidesIt) {
  Seconds(6.f);
  QM2::director->is_directing = true;
  Money().GIS_ShowHud(PickupLogic_PICKUP_CLASS::Q1_RAI);
  Seconds(8.f);
  EXPECT_TRUE(Money()._is_onscreen);
  Money().GIS_ForceHudHide();
  EXPECT_FALSE(Money()._is_onscreen);
  // shown again in the dialogue, it times out once nothing is directed
  Money().GIS_ShowHud(PickupLogic_PICKUP_CLASS::Q1_RAI);
  QM2::director->is_directing = false;
  Seconds(4.1f);
  EXPECT_FALSE(Money()._is_onscreen);
}

TEST_F(MoneyTest, ForceSilentStopsCountingAndPutsItAway) {
  Frames(3);
  ASSERT_NE(Shown(), "0042");
  Money().ForceSilent();
  EXPECT_EQ(Shown(), "0042");
  EXPECT_FALSE(Money()._is_onscreen);
  EXPECT_EQ(Money().root->anchoredPosition(), Money().offscreenPos);
  qmtest::ClearSfxPlays();
  Seconds(0.5f);
  EXPECT_TRUE(Plays(137).empty());
}

}  // namespace
}  // namespace apptest
