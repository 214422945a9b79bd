// The cooking game in play: presses by stick and d-pad, the middle of the bar, the time limits, the
// item's change and the prize notice.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/db.h"
#include "core/game_enums.h"
#include "core/save_file.h"
#include "level/level_build_logic.h"
#include "port/virtual_controller.h"
#include "port/virtual_stick.h"
#include "tests/town/town_fixture.h"
#include "town/cooking_interface_logic.h"

namespace qmtest {
namespace {

// Item ids, used as indexes into DB::ITEM_DEFS. Recipes name them by number: "COOK_R,1,2" gives
// item 1 (kCooked) on success and names item 2 (kBurnt) for failure.
constexpr int kRaw = 0, kCooked = 1, kBurnt = 2;

// Stages the cooking game on a table of three items, with two raw fish in tool slot 2. A test puts
// its recipe on the raw item before initiating the game, then drives it by fixed steps.
class CookingGameTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    // These tables are static and outlive the test, so copies are kept for TearDown to put back.
    saved_items_ = DB::ITEM_DEFS;
    saved_texts_ = DB::TRANSLATE_map;
    DB::ITEM_DEFS.assign(3, {});
    DB::ITEM_DEFS[kRaw].item_name = "Raw Fish";
    DB::ITEM_DEFS[kCooked].item_name = "Grilled Fish";
    DB::ITEM_DEFS[kCooked].commands = "SIZE=1.5";
    DB::ITEM_DEFS[kBurnt].item_name = "Charcoal";
    DB::TRANSLATE_map["NEUTRAL_ITEM_GET"] = "Got {0}.";
    DB::TRANSLATE_map["COOKING_NO_EFFECT"] = "{0} had no effect.";
    QM2::save_file = &save_;
    save_.tool_hud_ID = kRaw;
    save_.tool_hud_DI = 2;
    // The item id and its count share the index held in tool_hud_DI, so a result shows up at entry
    // 2 of both lists.
    save_.FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true)[2] = kRaw;
    save_.FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true)[2] = 2;
    // A success records this name in its flag, "cooked_in_demo_fishing".
    LevelBuildLogic::level_name = "demo_fishing";
    vc_ = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
    control_.vc = vc_;
    // The game hides itself on the next frame once this status is gone.
    angler_->on.insert(VIZU_QUERY_STATUS::IS_COOKING);
    cook_ = E().CreateObject("CookingInterface")->AddComponent<CookingInterfaceLogic>();
  }
  void TearDown() override {
    DB::ITEM_DEFS = saved_items_;
    DB::TRANSLATE_map = saved_texts_;
    // save_ is a member of the fixture, so the hub's pointer must not outlive it.
    QM2::save_file = nullptr;
    TownTest::TearDown();
  }
  void Recipe(const std::string& commands) { DB::ITEM_DEFS[kRaw].commands = commands; }
  void Stick(eng::Vec2 v) { vc_->GetStick(Stick::Left)->stickInput = v * 100.f; }
  // One frame of one fixed step; the press flags hold for that frame only.
  void Frame() {
    E().Step(0.02f);
    control_.DPAD_U_PRESSED = control_.DPAD_D_PRESSED = control_.DPAD_L_PRESSED = control_.DPAD_R_PRESSED =
        false;
  }
  // Lets the button swing to x = 3.5 sin(pi t).
  void SwingTo(float t) { cook_->_button_time = t - 0.02f; }
  std::vector<ItemGridLogic_ItemOrToolDef> saved_items_;
  std::unordered_map<std::string, std::string> saved_texts_;
  SaveFile save_;
  VirtualController* vc_ = nullptr;
  CookingInterfaceLogic* cook_ = nullptr;
};

// The letter due is U, which the stick alone would give. With the d-pad's right in the same frame
// the press is recorded as Q, counts as wrong and leaves the sequence at its start.
TEST_F(CookingGameTest, TheStickHeldUpWhileTappingTheDpadIsAWrongPress) {
  Recipe("COOK_R,1,2,set_seq,UUR");
  cook_->InitiateCookingMinigame(false);
  Stick({0, 1});
  control_.DPAD_R_PRESSED = true;
  Frame();
  EXPECT_EQ(cook_->pressed, "Q");
  EXPECT_EQ(cook_->wrong_presses, 1);
  EXPECT_EQ(cook_->_sequence_index, 0);
  EXPECT_FLOAT_EQ(cook_->_bad_fx_time, 0.25f);
  EXPECT_EQ(angler_->Count(VIZU_CMD::TWEEN_SWEAT_DROPS), 1);
}

TEST_F(CookingGameTest, AHeldStickGivesOnePressAndTheNextNeedsTheStickToLeave) {
  Recipe("COOK_R,1,2,set_seq,UUR");
  cook_->InitiateCookingMinigame(false);
  Stick({0, 1});
  // Five frames with the stick up must add a single U; a repeat would make the second letter right
  // as well and move the index to 2.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(cook_->pressed, "U");
  EXPECT_EQ(cook_->_sequence_index, 1);
  // One frame at rest is what lets the next push count as a new press.
  Stick({0, 0});
  Frame();
  SwingTo(1.f);  // the middle again
  Stick({0, 1});
  Frame();
  EXPECT_EQ(cook_->pressed, "UU");
  EXPECT_EQ(cook_->wrong_presses, 0);
}

TEST_F(CookingGameTest, ARightLetterCountsOnlyWithinTheMiddleOfTheBar) {
  Recipe("COOK_R,1,2,set_seq,RR");
  cook_->InitiateCookingMinigame(false);
  // At x = 3.5 sin(pi t): t = 0.125 gives 1.34, beyond 1.3.
  SwingTo(0.125f);
  control_.DPAD_R_PRESSED = true;
  Frame();
  EXPECT_GT(std::fabs(cook_->_button_transform->localPosition().x), 1.3f);
  EXPECT_EQ(cook_->wrong_presses, 1);
  // The bound of 60 frames (1.2 s) makes a timer that never runs down fail the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 60 && cook_->_bad_fx_time > 0; ++i) Frame();  // the freeze, then the ignored input
  ASSERT_LE(cook_->_bad_fx_time, 0);
  // This side of the bar is negative, so the press also shows that the zone reaches both ways from
  // the middle.
  SwingTo(1.11f);  // x = -1.2
  control_.DPAD_R_PRESSED = true;
  Frame();
  EXPECT_EQ(cook_->wrong_presses, 1);
  EXPECT_EQ(cook_->_sequence_index, 1);
  // The cyan glow is narrower than the accepted zone.
  EXPECT_LT(CookingInterfaceLogic::_BUTTON_GLOW_LIMIT, CookingInterfaceLogic::_TRUE_PRESS_LIMIT);
}

// A random recipe (COOK_R) gets 7.125 s for its five letters, 3 s more when upgraded, and 7.125 /
// 0.66667 = 10.69 s at half speed. A fixed recipe (COOK) carries its own limit, here 4 s, which
// the upgrade raises to 6 s and half speed leaves alone.
TEST_F(CookingGameTest, TimeLimitsOfTheTwoRecipeKinds) {
  struct Case {
    const char* recipe;
    bool upgraded, half_speed;
    float limit;
  };
  for (const Case& c :
       {Case{"COOK_R,1,2", false, false, 7.125f}, Case{"COOK_R,1,2", true, false, 10.125f},
        Case{"COOK_R,1,2", false, true, 7.125f / 0.66667f}, Case{"COOK,1,2,UDLR,4,1.5,1", true, false, 6.f},
        Case{"COOK,1,2,UDLR,4,1.5,1", true, true, 6.f}, Case{"COOK,1,2,UDLR,4,1.5,1", false, true, 4.f}}) {
    // The angler and the interface are shared by all cases, so each pass sets the recipe and sets
    // or clears the half-speed status before initiating again.
    Recipe(c.recipe);
    if (c.half_speed)
      angler_->on.insert(VIZU_QUERY_STATUS::ACCESS_COOKING_HALF);
    else
      angler_->on.erase(VIZU_QUERY_STATUS::ACCESS_COOKING_HALF);
    cook_->InitiateCookingMinigame(c.upgraded);
    EXPECT_NEAR(cook_->_time_limit, c.limit, 1e-3) << c.recipe << " " << c.upgraded << c.half_speed;
    if (std::string(c.recipe) == "COOK_R,1,2") {
      EXPECT_EQ(cook_->_button_sequence.size(), 5u);
    }
  }
  // Reads what the last case left behind, a fixed recipe with speed 1.5 run at half speed, so that
  // case has to stay last.
  EXPECT_NEAR(cook_->_button_speed, 1.5f, 1e-6);  // a fixed game's speed is never slowed
}

// A one-letter sequence ends on its first right press, so a single frame covers the whole success
// path: item, count, statistics, flag and message.
TEST_F(CookingGameTest, AFinishedSequenceCooksTheItemAndAnnouncesItLater) {
  Recipe("COOK_R,1,2,set_seq,U,multiply_result,3");
  cook_->InitiateCookingMinigame(false);
  control_.DPAD_U_PRESSED = true;
  Frame();
  EXPECT_FALSE(cook_->enabled());
  EXPECT_TRUE(cook_->_cooking_was_successful);
  EXPECT_EQ(save_.tool_hud_ID, kCooked);
  EXPECT_EQ(save_.FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true)[2], kCooked);
  // The two raw fish times the recipe's multiplier of 3.
  EXPECT_EQ(save_.FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true)[2], 6);
  EXPECT_EQ(save_.GeneralInt(SaveFile::SAVE_ENUMS::TIMES_COOKED), 1);
  EXPECT_TRUE(save_.OC_Exists("cooked_in_demo_fishing"));
  EXPECT_EQ(angler_->Count(VIZU_CMD::COOKING_SUCCESS), 1);
  // Half of the SIZE=1.5 in the cooked item's commands.
  EXPECT_FLOAT_EQ(cook_->successful_cooked_item_size, 0.75f);
  EXPECT_EQ(cook_->_get_message, "Got Grilled Fish.");
}

// The recipe's fields after the letters are the time limit (0.5 s), the button speed and the
// multiplier (4). With the multiplier applied, the count would be 8 instead of 2.
TEST_F(CookingGameTest, RunningOutOfTimeGivesTheFailureItemWithoutTheMultiplier) {
  Recipe("COOK,2,0,UD,0.5,1,4");
  cook_->InitiateCookingMinigame(false);
  // The limit of 0.5 s is 25 steps of 0.02 s; 30 leaves some slack and still ends the loop if the
  // game never closes.
  for (int i = 0; i < 30 && cook_->enabled(); ++i) Frame();
  EXPECT_FALSE(cook_->enabled());
  EXPECT_FALSE(cook_->_cooking_was_successful);
  EXPECT_EQ(angler_->Count(VIZU_CMD::COOKING_FAIL), 1);
  EXPECT_EQ(save_.tool_hud_ID, kRaw);  // the failure item is the raw item itself
  EXPECT_EQ(save_.FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true)[2], 2);
  // The result is the item that went in, so the "no effect" text is used rather than the "got"
  // one.
  EXPECT_EQ(cook_->_get_message, "Raw Fish had no effect.");
  EXPECT_EQ(save_.GeneralInt(SaveFile::SAVE_ENUMS::TIMES_COOKED), 0);
}

TEST_F(CookingGameTest, TheClockTicksFasterTowardTheEnd) {
  Recipe("COOK,1,2,UD,10,1,1");
  cook_->InitiateCookingMinigame(false);
  cook_->tick_tock_sfx_counter = 15;
  cook_->_curr_time = 8.f;  // p = 0.8: the counter restarts at 5
  // Called directly so that exactly one step runs on the values set above, 8 s into a limit of 10
  // s.
  cook_->FixedUpdate();
  EXPECT_EQ(cook_->tick_tock_sfx_counter, 5);
  EXPECT_FALSE(cook_->_play_tick);
}

TEST_F(CookingGameTest, LeavingTheCookingStateHidesTheBarWithoutAResult) {
  Recipe("COOK,1,2,UD,10,1,1");
  cook_->InitiateCookingMinigame(false);
  angler_->on.erase(VIZU_QUERY_STATUS::IS_COOKING);
  Frame();
  EXPECT_FALSE(cook_->enabled());
  EXPECT_EQ(save_.tool_hud_ID, kRaw);
  // Neither outcome may be sent to the angler; counts cannot be negative, so a sum of 0 rules out
  // both.
  EXPECT_EQ(angler_->Count(VIZU_CMD::COOKING_FAIL) + angler_->Count(VIZU_CMD::COOKING_SUCCESS), 0);
}

}  // namespace
}  // namespace qmtest
