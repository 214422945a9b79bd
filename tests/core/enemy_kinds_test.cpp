// The foe set-up table: rows by level type, found again, and a type added twice is our own fault.
#include "core/enemy_kinds.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(EnemyKindsTest, RowsAreFoundByTypeAndATypeAddedTwiceThrows) {
  EnemyKinds kinds;
  kinds.Add("q1_viking", [](eng::Object&, const EnemySettings&) {});
  kinds.AddScriptSetUp("q1_slime", [](eng::Object&, const std::vector<std::string>&) {});
  ASSERT_NE(kinds.Find("q1_viking"), nullptr);
  EXPECT_EQ(kinds.Find("q1_ninja"), nullptr);
  EXPECT_EQ(kinds.FindScriptSetUp("q1_viking"), nullptr);
  EXPECT_NE(kinds.FindScriptSetUp("q1_slime"), nullptr);
  EXPECT_EQ(kinds.Types(), std::vector<std::string>{"q1_viking"});
  try {
    kinds.Add("q1_viking", [](eng::Object&, const EnemySettings&) {});
    FAIL() << "a second row for one type was taken";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Enemy type 'q1_viking' was added to the set-up table twice");
  }
  EXPECT_THROW(kinds.AddScriptSetUp("q1_slime", [](eng::Object&, const std::vector<std::string>&) {}),
               std::logic_error);
}

}  // namespace
