// Missions: condition cells and progress by lines, visits, items and save booleans.
#include <gtest/gtest.h>

#include "tests/core/sheets_fixture.h"

namespace {

using Cat = ItemGridLogic_MissionConditionCategory;
using qmtest::SheetsTest;

struct Condition {
  Cat category = Cat::line;
  std::vector<std::string> ids;
  std::vector<int> numbers;
  bool is_or = false;
};

Condition Make(std::string_view cell) {
  Condition c;
  DB::missionConditionMaker(cell, c.category, c.ids, c.numbers, c.is_or);
  return c;
}

TEST(MissionConditions, CellsParseByTheirFirstKeyword) {
  Condition line = Make("line,12,34");
  EXPECT_EQ(line.category, Cat::line);
  EXPECT_EQ(line.ids, (std::vector<std::string>{"12", "34"}));
  EXPECT_EQ(line.numbers, (std::vector<int>{1, 1}));
  EXPECT_FALSE(line.is_or);
  EXPECT_TRUE(Make("line,12,34 OR").is_or);
  EXPECT_FALSE(Make("line,12,34 or").is_or);
  EXPECT_EQ(Make("line,l12,x,034").ids, (std::vector<std::string>{"12", "34"}));

  Condition visit = Make("level,\"\"town.xml");
  EXPECT_EQ(visit.category, Cat::visit);
  EXPECT_EQ(visit.ids, (std::vector<std::string>{"town"}));
  EXPECT_EQ(Make("level,caxmlve").ids, (std::vector<std::string>{"cve"}));  // any character + "xml"

  Condition item = Make("item,5,2,7,1");
  EXPECT_EQ(item.category, Cat::item);
  EXPECT_EQ(item.ids, (std::vector<std::string>{"5", "7"}));
  EXPECT_EQ(item.numbers, (std::vector<int>{2, 1}));

  Condition flag = Make("bool,\"DEFEATED_VARIDI\"");
  EXPECT_EQ(flag.category, Cat::flag);
  EXPECT_EQ(flag.ids, (std::vector<std::string>{"DEFEATED_VARIDI"}));

  Condition clear = Make("(Beat the Game)");
  EXPECT_EQ(clear.category, Cat::clear);
  EXPECT_EQ(clear.ids, (std::vector<std::string>{""}));

  Condition none = Make("");
  EXPECT_EQ(none.category, Cat::line);
  EXPECT_TRUE(none.ids.empty());

  EXPECT_THROW(Make("level"), std::out_of_range);
  EXPECT_THROW(Make("bool"), std::out_of_range);
  EXPECT_THROW(Make("item,5"), std::out_of_range);
  EXPECT_THROW(Make("item,5,x"), std::exception);
}

class MissionsTest : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    LoadTables();
  }
};

// Mission 0: appears at once ("" cell), completes with "line,12,34".
TEST_F(MissionsTest, AndLineConditionSetsOneFlagAtATimeThenAll) {
  EXPECT_TRUE(DB::isMissionApeeared(0));
  EXPECT_FALSE(DB::isMissionCleared(0));
  DB::missionCheckByLines(12);
  EXPECT_EQ(S().mission_complete[0], (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(DB::isMissionCleared(0));
  DB::missionCheckByLines(99);
  EXPECT_FALSE(DB::isMissionCleared(0));
  DB::missionCheckByLines(34);
  EXPECT_TRUE(DB::isMissionCleared(0));
}

// Mission 3: appears with "line,3,4 OR", completes by visiting "q1_cave".
TEST_F(MissionsTest, OrConditionsAndVisits) {
  EXPECT_FALSE(DB::isMissionApeeared(3));
  DB::missionCheckByVisit("q1_cave");  // not appeared yet: completion is not examined
  DB::missionCheckByLines(4);
  EXPECT_TRUE(DB::isMissionApeeared(3));
  EXPECT_FALSE(DB::isMissionCleared(3));
  DB::missionCheckByVisit("Q1_CAVE");
  EXPECT_TRUE(DB::isMissionCleared(3));
}

// Mission 1: appears by visiting "town", completes with 2 of item 5 and 1 of item 7 in single slots.
TEST_F(MissionsTest, ItemConditionsNeedOneSlotWithTheCount) {
  DB::missionCheckByVisit("town");
  ASSERT_TRUE(DB::isMissionApeeared(1));
  S().AddItemToolOrStatusIdToInventory(7, 1, true);
  S().AddItemToolOrStatusIdToInventory(5, 1, true);
  EXPECT_FALSE(DB::isMissionCleared(1));
  S()._item_IDs[10] = 5;  // two slots of 1 do not add up
  S()._item_ID_count[10] = 1;
  DB::missionCheckByItem();
  EXPECT_FALSE(DB::isMissionCleared(1));
  S().AddItemToolOrStatusIdToInventory(5, 1, true);
  EXPECT_TRUE(DB::isMissionCleared(1));
}

// Mission 2: appears when "DEFEATED_VARIDI" is marked, completes with "(Beat the Game)".
TEST_F(MissionsTest, FlagAppearanceAndTheEndingMission) {
  EXPECT_FALSE(DB::isMissionApeeared(2));
  S().MarkBool(S().TranslateSaveIndex("PHALANX_3"), true);
  EXPECT_FALSE(DB::isMissionApeeared(2));
  S().MarkBool(S().TranslateSaveIndex("DEFEATED_VARIDI"), false);  // marking false counts too
  EXPECT_TRUE(DB::isMissionApeeared(2));
  DB::missionCheckByLines(5);
  EXPECT_FALSE(DB::isMissionCleared(2));
  S().DEBUG_OverrideBoolValues(2, true);
  EXPECT_FALSE(DB::isMissionCleared(2));  // not retroactive: the next line completes it
  DB::missionCheckByLines(6);
  EXPECT_TRUE(DB::isMissionCleared(2));
  S().MarkBool(0, true);  // an index without a name: the check runs with no name
}

// Mission 4: appears with one apple, completes when "PHALANX_3" is marked.
TEST_F(MissionsTest, FlagCompletionOnlyAfterAppearance) {
  S().MarkBool(S().TranslateSaveIndex("PHALANX_3"), true);
  EXPECT_FALSE(DB::isMissionCleared(4));
  S().AddItemToolOrStatusIdToInventory(3, 1, true);
  EXPECT_TRUE(DB::isMissionApeeared(4));
  EXPECT_FALSE(DB::isMissionCleared(4));
  S().MarkBool(S().TranslateSaveIndex("PHALANX_3"), true);
  EXPECT_TRUE(DB::isMissionCleared(4));
  EXPECT_THROW(DB::isMissionApeeared(154), std::out_of_range);
}

}  // namespace
