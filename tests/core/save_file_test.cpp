// The save model: named booleans, general integers, badges, regeneration, the speed-run badge and
// the object-code sets.
#include "core/save_file.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::SheetsTest;
using E = SaveFile::SAVE_ENUMS;

// Drives the save model directly through S() and reads back its flags, integers and code sets
// after each change. Flags are addressed by row number or by a name that the model maps to a row,
// and several tests first set the neighbours of a range to show that a clear stops at its ends.
// Time rules are tested by writing the played seconds instead of waiting. LogHas finds a message
// only if the whole text is equal, which is how the badge test sees what was reported.
bool LogHas(const std::string& text) {
  for (const auto& e : eng::Log::Recent())
    if (e.message == text) return true;
  return false;
}

TEST_F(SheetsTest, ConstructionReadsTheBooleanNamesAtTheirRows) {
  EXPECT_EQ(S().SLOTS_MAX, 22);
  // An unused wheel entry is marked with -1, since 0 would be a valid index.
  EXPECT_EQ(S()._wheel_DIs[0], -1);
  EXPECT_EQ(S()._visited_minimap.size(), 414788u);
  EXPECT_EQ(S()._bool_id_map.at("GAME_CLR"), 2);
  EXPECT_EQ(S()._bool_id_map.at("ACTIVATED_ACCESS"), 988);
  EXPECT_EQ(S()._bool_id_map.at("ACCESS_MSG_SKIP"), 989);
  EXPECT_EQ(S()._bool_id_map.at("ACCESS_COOKING"), 993);
  EXPECT_EQ(S()._bool_id_map.at("ACCESS_TYPE_B"), 1000);
  // This map runs the other way, from row to name, and holds only the fortune teller's flags:
  // MOON_FINAL is in it, REGEN_FIRST is not.
  EXPECT_EQ(S()._fortune_map.at(400), "HEART_PANSELO_1");
  EXPECT_EQ(S()._fortune_map.count(S()._bool_id_map.at("MOON_FINAL")), 1u);
  EXPECT_EQ(S()._fortune_map.count(S()._bool_id_map.at("REGEN_FIRST")), 0u);
  for (const char* n : {"IN_EDEN", "IN_NOWHERE", "REGEN_FIRST", "REGEN_LAST", "SPD_RUN_GET", "ZERO_RUN_CLR",
                        "VARIDI2_CLR", "OPT_LIGHTS_DISABLED", "DEFEATED_VARIDI", "PHALANX_3", "USING_CHEAT_MODS"})
    EXPECT_EQ(S()._bool_id_map.count(n), 1u) << n;
  // A row without a name gives a null pointer, so callers must check before they dereference it.
  EXPECT_EQ(S().BoolNameOf(0), nullptr);
  EXPECT_EQ(*S().BoolNameOf(10), "SPD_RUN_GET");
}

TEST_F(SheetsTest, TranslateSaveIndexParsesDigitsAndLooksUpNames) {
  EXPECT_EQ(S().TranslateSaveIndex("42"), 42);
  EXPECT_EQ(S().TranslateSaveIndex("SPD_RUN_GET"), 10);
  EXPECT_THROW(S().TranslateSaveIndex("42a"), std::out_of_range);  // looked up as a name
  // Empty text has no character that would make it a name, so it fails as a number and not as a
  // missing key.
  EXPECT_THROW(S().TranslateSaveIndex(""), eng::FormatError);
  EXPECT_THROW(S().GetBool(1040), std::out_of_range);
  EXPECT_THROW(S().GetBoolByName("NO_SUCH_FLAG"), std::out_of_range);
}

TEST_F(SheetsTest, LocationFlagClearsTheRangeThenSetsOne) {
  const int eden = S().TranslateSaveIndex("IN_EDEN"), nowhere = S().TranslateSaveIndex("IN_NOWHERE");
  // The loop also sets one flag on either side of the location range, so a clear that runs too far
  // is noticed.
  for (int i = eden - 1; i <= nowhere + 1; ++i) S().DEBUG_OverrideBoolValues(i, true);
  S().SetLocFlag("IN_CAVES");
  EXPECT_TRUE(S().GetBool(eden - 1));
  EXPECT_TRUE(S().GetBool(nowhere + 1));
  int set = 0;
  for (int i = eden; i <= nowhere; ++i) set += S().GetBool(i);
  // The location flags exclude each other: out of the whole range just one stays set, and the next
  // check shows which.
  EXPECT_EQ(set, 1);
  EXPECT_TRUE(S().GetBoolByName("IN_CAVES"));
}

TEST_F(SheetsTest, GeneralIntegersAndTheirLimit) {
  S().SetGeneralInts(E::MONEY, 9995);
  S().IncreaseGeneralInts(E::MONEY, 10, 9999);
  // The sum 9995 + 10 = 10005 is cut to the limit of 9999.
  EXPECT_EQ(S().GetInt(10), 9999);
  S().SetGeneralInts(E::MONEY, 10000);
  // The limit applies to the result even when nothing is added, so an amount already above it is
  // pulled down.
  S().IncreaseGeneralInts(E::MONEY, 0, 9999);
  EXPECT_EQ(S().GetInt(10), 9999);
  S().IncreaseGeneralInts(E::MONEY, -20, 9999);
  EXPECT_EQ(S().GetInt(10), 9979);
  S().AddToInt(63, 5);
  EXPECT_EQ(S().GetInt(63), 5);
  EXPECT_THROW(S().GetInt(64), std::out_of_range);
}

TEST_F(SheetsTest, BadgeZeroIsReportedAsAchievement33) {
  S().SetBadgeStatus(0, true);
  EXPECT_TRUE(S().GetBadgeStatus(0));
  EXPECT_TRUE(LogHas("客户端上报解锁第33成就"));
  // The log is emptied so that the next check sees only what clearing badge 5 writes, which must
  // be nothing.
  eng::Log::ClearRecent();
  S().SetBadgeStatus(5, false);
  EXPECT_TRUE(eng::Log::Recent().empty());
  S().SetBadgeStatus(5, true);
  EXPECT_TRUE(LogHas("客户端上报解锁第5成就"));
}

TEST_F(SheetsTest, RegenerationClearsItsRangeOncePerPeriod) {
  const int first = S().TranslateSaveIndex("REGEN_FIRST"), last = S().TranslateSaveIndex("REGEN_LAST");
  auto mark_all = [&] {
    for (int i = first - 1; i <= last + 1; ++i) S().DEBUG_OverrideBoolValues(i, true);
  };
  mark_all();
  // A period lasts 1800 seconds of play: 1799 / 1800 is 0 and 1800 / 1800 is 1. Integer 13 keeps
  // the last period handled, and the flags are cleared only when the current period differs from
  // it.
  S().SetGeneralInts(E::SECS_PLAYED, 1799);
  S().TriggerRegen();
  EXPECT_EQ(S().GetInt(13), 0);
  EXPECT_TRUE(S().GetBool(first));
  S().SetGeneralInts(E::SECS_PLAYED, 1800);
  S().TriggerRegen();
  EXPECT_EQ(S().GetInt(13), 1);
  for (int i = first; i <= last; ++i) EXPECT_FALSE(S().GetBool(i)) << i;
  EXPECT_TRUE(S().GetBool(first - 1));
  EXPECT_TRUE(S().GetBool(last + 1));
  // The flags are set again while the period is still 1, so a second clear would show.
  mark_all();
  S().TriggerRegen();  // same period: nothing
  EXPECT_TRUE(S().GetBool(first));
}

TEST_F(SheetsTest, UnsavedRealTimeCountsTowardPlayTime) {
  S().SetGeneralInts(E::SECS_PLAYED, 100);
  // Pretends the file was loaded four seconds ago, which gives 100 + 4 without waiting.
  SaveFile::time_file_was_loaded = static_cast<float>(E().time().realtimeSinceStartup) - 4.f;
  EXPECT_EQ(S().PlayTimeSeconds(), 104);
  SaveFile::time_file_was_loaded = static_cast<float>(E().time().realtimeSinceStartup) + 50.f;
  EXPECT_EQ(S().PlayTimeSeconds(), 100);  // negative counts as 0
}

TEST_F(SheetsTest, SpeedRunBadgeHoldsUpTo14460Seconds) {
  // The time that is too long comes first, because a badge already earned would hide a wrong
  // award. The limit itself, 14460, still counts.
  S().SetGeneralInts(E::SECS_PLAYED, 14461);
  S().GetSpeedRunBadge();
  EXPECT_FALSE(S().GetBoolByName("SPD_RUN_GET"));
  S().SetGeneralInts(E::SECS_PLAYED, 14460);
  S().GetSpeedRunBadge();
  EXPECT_TRUE(S().GetBoolByName("SPD_RUN_GET"));
}

TEST_F(SheetsTest, ObjectCodeSetsAndTheirClearingRules) {
  // Deletion matches the text anywhere in a code and respects case: q1_cave_drake12_4 goes with
  // drake, while Drake stays.
  S().OC_Write("drake");
  S().OC_Write("q1_cave_drake12_4");
  S().OC_Write("Drake");
  S().OC_Write("bat");
  S().SelectiveDeleteObjectCodes("drake");
  EXPECT_FALSE(S().OC_Exists("drake"));
  EXPECT_FALSE(S().OC_Exists("q1_cave_drake12_4"));
  EXPECT_TRUE(S().OC_Exists("Drake"));
  EXPECT_TRUE(S().OC_Exists("bat"));
  EXPECT_EQ(S()._selective_delete_help_var, "drake");

  S().POC_Write("fruit");
  S().XOC_Write("extra");
  // A shallow clear empties only the first set and a deep one also the POC set. The XOC set goes
  // only through its own XOC_Clear.
  S().ClearObjectCodes(false);
  EXPECT_FALSE(S().OC_Exists("bat"));
  EXPECT_TRUE(S().POC_Exists("fruit"));
  S().ClearObjectCodes(true);
  EXPECT_FALSE(S().POC_Exists("fruit"));
  EXPECT_TRUE(S().XOC_Exists("extra"));  // a deep clear keeps the extra set
  S().XOC_Clear();
  EXPECT_FALSE(S().XOC_Exists("extra"));
}

TEST_F(SheetsTest, SpawnDecisionUsesTheConditionAloneWhenThereIsOne) {
  // Without a condition, a recorded code prevents the spawn. With one, the record is ignored: the
  // recorded foe spawns on ALWAYS_TRUE, and the unrecorded one stays away because its condition is
  // false.
  S().OC_Write("room_foe_3_4");
  EXPECT_FALSE(S().OC_ShouldISpawn("room_foe_3_4", ""));
  EXPECT_TRUE(S().OC_ShouldISpawn("room_foe_9_9", ""));
  EXPECT_TRUE(S().OC_ShouldISpawn("room_foe_3_4", "ALWAYS_TRUE"));
  EXPECT_FALSE(S().OC_ShouldISpawn("room_foe_9_9", "OC_EXISTS,room_foe_3_4&ALWAYS_FALSE"));
  // The code is recorded even when the command text is empty.
  S().OC_WriteAndDoGisCmd("room_box_1_1", "", {});
  EXPECT_TRUE(S().OC_Exists("room_box_1_1"));
}

}  // namespace
