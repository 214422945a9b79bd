// The cooking minigame's recipe reading and its "almost finished" answer.
#include <gtest/gtest.h>

#include "core/db.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "town/cooking_interface_logic.h"

namespace qmtest {
namespace {

class CookingInterfaceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();  // no save model: the tool slot holds item 0
    saved_ = DB::ITEM_DEFS;
    DB::ITEM_DEFS.assign(1, {});
    cook_ = E().CreateObject("CookingInterface")->AddComponent<CookingInterfaceLogic>();
  }
  void TearDown() override {
    DB::ITEM_DEFS = saved_;
    EngineTest::TearDown();
  }
  void Recipe(const std::string& commands) { DB::ITEM_DEFS[0].commands = commands; }
  std::vector<ItemGridLogic_ItemOrToolDef> saved_;
  CookingInterfaceLogic* cook_ = nullptr;
};

TEST_F(CookingInterfaceTest, ReadsTheRecipesInTheirOrder) {
  Recipe("SIZE=3;COOK_R,5,6,set_seq,UDLR,spd,2,multiply_result,3");
  cook_->InitiateCookingMinigame(false);
  EXPECT_TRUE(cook_->enabled());
  EXPECT_EQ(cook_->_created_item_ID_on_success, 5);
  EXPECT_EQ(cook_->_created_item_ID_on_failure, 6);
  EXPECT_EQ(cook_->_button_sequence, "UDLR");
  EXPECT_FLOAT_EQ(cook_->_time_limit, (4 + 2.125f) / 2);
  EXPECT_EQ(cook_->_multiplier, 3);
  EXPECT_FLOAT_EQ(cook_->_item_being_cookeds_radius, 1.5f);
  EXPECT_FALSE(cook_->AlmostFinished());
  cook_->_curr_time = 1.6f;  // 1.4625 s left
  EXPECT_TRUE(cook_->AlmostFinished());

  // A fixed game with upgraded cookware: time × 1.5; an eighth field makes the mediocre sound.
  Recipe("COOK,7,8,UD,4,1.5,2,meh");
  cook_->InitiateCookingMinigame(true);
  EXPECT_EQ(cook_->_button_sequence, "UD");
  EXPECT_FLOAT_EQ(cook_->_time_limit, 6);
  EXPECT_TRUE(cook_->_play_mediocre_sfx);
  EXPECT_FLOAT_EQ(cook_->_item_being_cookeds_radius, 0.5f);
  cook_->_sequence_index = 1;  // one letter left
  EXPECT_TRUE(cook_->AlmostFinished());

  // A random sequence of the asked length; upgraded cookware adds 3 swings.
  Recipe("COOK_R,5,6,seq_length,7");
  cook_->InitiateCookingMinigame(true);
  EXPECT_EQ(cook_->_button_sequence.size(), 7u);
  EXPECT_EQ(cook_->_button_sequence.find_first_not_of("UDLR"), std::string::npos);
  EXPECT_FLOAT_EQ(cook_->_time_limit, 7 + 2.125f + 3);

  cook_->ForceQuit();
  EXPECT_FALSE(cook_->enabled());
}

TEST_F(CookingInterfaceTest, TwoSequencesInOneRecipeFail) {
  Recipe("COOK_R,5,6,seq_length,4,set_seq,UD");
  EXPECT_EQ(MessageOf([&] { cook_->InitiateCookingMinigame(false); }),
            "'COOK_R' command for item has two sequences specified!");
}

// A huge random length fails at once, naming the item and the value; the longest allowed is made.
TEST_F(CookingInterfaceTest, ASequenceLongerThanTheLimitFailsNamingTheItem) {
  DB::ITEM_DEFS[0].item_name = "ITEM_STEW";
  Recipe("COOK_R,5,9,seq_length,2000000000");
  EXPECT_EQ(MessageOf([&] { cook_->InitiateCookingMinigame(false); }),
            "'COOK_R' command of item 0 (ITEM_STEW) asks for a longer sequence than 100 buttons. "
            "Culprit: seq_length,2000000000");
  Recipe("COOK_R,5,9,seq_length,100");
  cook_->InitiateCookingMinigame(false);
  EXPECT_EQ(cook_->_button_sequence.size(), 100u);
}

}  // namespace
}  // namespace qmtest
