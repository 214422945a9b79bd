// The hero's answers to foes, doors, menus and scripts, and its abilities read back from a save.
#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/save_file.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "tests/player/hero_fixture.h"

namespace qmtest {
namespace {

using Q = VIZU_QUERY_STATUS;

// Passes only when the call throws std::runtime_error with exactly this text. ADD_FAILURE records
// a failure without throwing, so a query that returns normally fails the test and the checks after
// it still run.
void ExpectUnimplemented(const std::function<void()>& ask) {
  try {
    ask();
    ADD_FAILURE() << "the query was answered";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unimplemented Vizu Query for VizuLogicOne!");
  }
}

TEST_F(HeroTest, SleepingCountsOnlyInTheTwoQuietStages) {
  hero->_GoToState(VS::SLEEPING, 0.f);
  for (int stage : {0, 1, 2, 3, 4}) {
    // The stage is written straight into the counter and asked about with no frame stepped in
    // between, so the state's own update cannot move it on.
    hero->_misc_count = stage;
    EXPECT_EQ(hero->QueryStatus(Q::IS_SLEEPING), stage == 0 || stage == 2) << "stage " << stage;
  }
}

TEST_F(HeroTest, InteractionSignsShowOnTheMapButNotFromACrate) {
  Mover2* mover = hero->_mover2;
  ASSERT_NE(mover, nullptr);
  hero->_GoToState(VS::DEFAULT, 0.f);
  mover->collision_info.standing_on_liftable = true;
  EXPECT_FALSE(hero->QueryStatus(Q::CAN_SHOW_INTERACT_SIGNS));
  mover->collision_info.standing_on_liftable = false;
  EXPECT_TRUE(hero->QueryStatus(Q::CAN_SHOW_INTERACT_SIGNS));
  hero->_GoToState(VS::MAP_MODE, 0.f);
  // The same flag that turned the answer to false in DEFAULT is set again, so the true answer
  // below can come only from the state.
  mover->collision_info.standing_on_liftable = true;
  EXPECT_TRUE(hero->QueryStatus(Q::CAN_SHOW_INTERACT_SIGNS));
  EXPECT_TRUE(hero->QueryStatus(Q::IN_MAP_MODE));
}

TEST_F(HeroTest, StaminaQueriesIncludeTheirLimits) {
  Stats().stamina = 30.f;
  EXPECT_TRUE(hero->QueryStatus(Q::NEARLY_OUT_OF_STAMINA));
  EXPECT_FALSE(hero->QueryStatus(Q::OUT_OF_STAMINA));
  Stats().stamina = 0.f;
  EXPECT_TRUE(hero->QueryStatus(Q::OUT_OF_STAMINA));
  // Just above the limit: 30 still counts as nearly out, 30.5 no longer does.
  Stats().stamina = 30.5f;
  EXPECT_FALSE(hero->QueryStatus(Q::NEARLY_OUT_OF_STAMINA));
}

TEST_F(HeroTest, TheLastNoteIsTheSongsLastLetterUntilItExpires) {
  hero->playingFlute = false;
  hero->_curr_song = "URN";
  hero->_time_of_last_note = eng::time().time;
  // Asking trims the song from "URN" to "N" but does not use the note up, so the second call gets
  // the same letter.
  EXPECT_EQ(hero->GetLastZozezozozNote(0.1f), 'N');
  EXPECT_EQ(hero->_curr_song, "N");
  EXPECT_EQ(hero->GetLastZozezozozNote(0.1f), 'N');
  Step(10);  // 1/6 s
  EXPECT_EQ(hero->GetLastZozezozozNote(0.1f), ' ');

  // A fresh time stamp, so the blank that follows comes from the empty song and not from the
  // note's age.
  hero->_time_of_last_note = eng::time().time;
  hero->_curr_song.clear();
  EXPECT_EQ(hero->GetLastZozezozozNote(0.1f), ' ');
  hero->_curr_song = "UD";
  // While the flute plays the answer is blank even for a fresh note, and the song is left whole
  // instead of being cut to "D".
  hero->playingFlute = true;
  EXPECT_EQ(hero->GetLastZozezozozNote(0.1f), ' ');
  EXPECT_EQ(hero->_curr_song, "UD");
}

TEST_F(HeroTest, NumbersAnswerTheStandingHeightAndVelocityOnly) {
  EXPECT_FLOAT_EQ(hero->QueryFloat(VIZU_QUERY_FLOAT::STANDING_HEIGHT), 1.4375f);
  hero->velocity = {2.5f, -4.f};
  EXPECT_FLOAT_EQ(hero->QueryFloat(VIZU_QUERY_FLOAT::VX), 2.5f);
  EXPECT_FLOAT_EQ(hero->QueryFloat(VIZU_QUERY_FLOAT::VY), -4.f);
  // A named value is refused just like the raw numbers cast below; none of them falls back to a
  // default answer.
  ExpectUnimplemented([&] { hero->QueryFloat(VIZU_QUERY_FLOAT::SMALL_STANDING_HEIGHT); });
  ExpectUnimplemented([&] { hero->QueryFloat(static_cast<VIZU_QUERY_FLOAT>(9)); });
  ExpectUnimplemented([&] { hero->QueryStatus(static_cast<VIZU_QUERY_STATUS>(32)); });
}

TEST_F(HeroTest, JavelinRequestsAlternateAndOtherHandlesAreTheHerosParts) {
  eng::Object* first = hero->GetVizuObject(VIZU_OBJ_REQ::Q1_JAVELIN_TOOL);
  eng::Object* second = hero->GetVizuObject(VIZU_OBJ_REQ::Q1_JAVELIN_TOOL);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The third request gives the first object again, so asking changes what the next request gets.
  EXPECT_EQ(hero->GetVizuObject(VIZU_OBJ_REQ::Q1_JAVELIN_TOOL), first);
  EXPECT_EQ(hero->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ), hero->object());
  EXPECT_EQ(hero->GetTransform(), &hero->transform());
}

TEST_F(HeroTest, AbilitiesFollowTheirStatusSlotsAndALoadedSaveResetsTheLuck) {
  // The braces zero all 40 slots, so an ability counts as owned only through the entries written
  // below. Both slot and id matter: 15 in slot 6 gives the head-butt, while 99 in slot 35 gives
  // nothing.
  std::array<int, 40> inv{};
  inv[6] = 15;   // head-butt
  inv[32] = 34;  // hover
  inv[34] = 26;  // luck
  inv[35] = 99;  // not the blood ring's id
  hero->EnableAbilitiesBasedOnInv(inv);
  EXPECT_TRUE(hero->DEBUG_CAN_HEADBUTT);
  EXPECT_TRUE(hero->DEBUG_CAN_HOVER);
  EXPECT_FALSE(hero->DEBUG_CAN_SWIM);
  EXPECT_FALSE(hero->DEBUG_HAS_BLOOD_RING);
  EXPECT_FLOAT_EQ(ItemGenerator::luck_multiplier, 0.825f);
  TestMgr::bHegemony = true;  // travels with the account record, never with the abilities
  hero->EnableAbilitiesBasedOnInv(inv);
  EXPECT_TRUE(TestMgr::bHegemony);
  // The flag is static and would carry over into later tests.
  TestMgr::bHegemony = false;

  SaveFile* sf = QM2::save_file;
  ASSERT_NE(sf, nullptr);
  ASSERT_EQ(QM2::services.persist_player, hero);  // the hero is the save text's player
  // Set to true in the old save first, so the false read at the end shows that loading replaced
  // it.
  sf->MarkBool(sf->TranslateSaveIndex("ACCESS_SHAKE"), true);
  // Loading an empty save must undo what the array switched on: luck goes from 0.825 back to 1 and
  // the head-butt is lost.
  sf->_NS_ProcessSaveDataString(sf->_NS_CreateEmptySaveString(false), false);
  EXPECT_FLOAT_EQ(ItemGenerator::luck_multiplier, 1.f);
  EXPECT_FALSE(hero->DEBUG_CAN_HEADBUTT);
  EXPECT_FALSE(hero->ACCESS_SCREEN_SHAKE);  // the new save's boolean
}

}  // namespace
}  // namespace qmtest
