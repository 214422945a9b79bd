// The ninja: its weights at 4 away (and with "dont_run"), a recent hit and a bomb; a sentry, being
// on a task, ignores allies' alerts while a plain ninja answers them; a hit while it holds a star
// knocks the star loose as a carcass and no star flies; a script-spawned ninja throws on landing;
// with both run weights at 0 it runs left; bad words and events.
#include <gtest/gtest.h>

#include "foes/machines/ninja_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using NS = NinjaLogic::NINJA_STATE;

class NinjaTest : public WarriorRoomTest {
 protected:
  NinjaLogic* OpenWithNinja(const std::string& settings = "", const std::string& solids = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_ninja;face_right" + settings, 20), solids)) << AllErrors();
    Steps(40);
    return Only<NinjaLogic>();
  }
};

TEST_F(NinjaTest, FourAwayItRunsMostUnlessToldNotToAndAHitOrABombAddsMore) {
  NinjaLogic* n = OpenWithNinja();
  ASSERT_NE(n, nullptr);
  PlayerFrom(n, 4);
  NinjaLogic::AttackWeights w = n->_AttackWeights();
  EXPECT_FLOAT_EQ(w.run, 70);
  EXPECT_FLOAT_EQ(w.slash, 40);
  EXPECT_FLOAT_EQ(w.star, 10);
  n->_time_since_last_attack = 1;
  EXPECT_FLOAT_EQ(n->_AttackWeights().run, 110);
  n->_time_since_last_attack = 100;
  PlayerFrom(n, 8);
  EXPECT_FLOAT_EQ(n->_AttackWeights().star, 60);
  NinjaLogic* calm = OpenWithNinja(";instruction=dont_run");
  ASSERT_NE(calm, nullptr);
  EXPECT_FALSE(calm->_performing_task);
  PlayerFrom(calm, 4);
  EXPECT_FLOAT_EQ(calm->_AttackWeights().run, 20);
}

TEST_F(NinjaTest, ASentryIgnoresAlliesAlertsAndAPlainNinjaAnswersThem) {
  NinjaLogic* sentry = OpenWithNinja(";instruction=sentry");
  ASSERT_NE(sentry, nullptr);
  EXPECT_TRUE(sentry->_performing_task);
  sentry->InformEvent(911);
  EXPECT_EQ(sentry->_state, NS::SENTRY);
  sentry->InformStringEvent("jump_in_place");
  EXPECT_EQ(sentry->_state, NS::JUMP_IN_PLACE);
  NinjaLogic* plain = OpenWithNinja();
  ASSERT_NE(plain, nullptr);
  plain->InformStringEvent("jump_in_place");  // not a sentry: ignored
  EXPECT_EQ(plain->_state, NS::IDLE);
  plain->InformEvent(911);
  EXPECT_EQ(plain->_state, NS::ALERTED);
}

TEST_F(NinjaTest, AHitWhileHoldingAStarDropsItAndNoStarFlies) {
  NinjaLogic* n = OpenWithNinja();
  ASSERT_NE(n, nullptr);
  PlayerFrom(n, 6);
  n->_GoToState(NS::AGGRO_THROW, 0);
  n->InformStringEvent("hold_star");
  ASSERT_TRUE(n->_holding_ninja_star);
  const int carcasses = Carcasses();
  const int stars = LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_NINJA_STAR);
  n->ReceiveAttackResult(Hit(4, {3, 1}));
  EXPECT_FALSE(n->_holding_ninja_star);
  EXPECT_EQ(Carcasses(), carcasses + 1);
  EXPECT_EQ(n->_state, NS::HURTING);  // every hit staggers
  Steps(120);
  EXPECT_EQ(LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_NINJA_STAR), stars);
}

TEST_F(NinjaTest, AScriptSpawnedNinjaThrowsOnLanding) {
  ASSERT_TRUE(OpenRoom("")) << AllErrors();
  ParkPlayer({30, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_ninja,vec3(20/120/0)", {0, 0, 0});
  NinjaLogic* n = Only<NinjaLogic>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->_state, NS::GIS_SPAWNED);
  EXPECT_TRUE(n->_performing_task);
  ASSERT_TRUE(StepUntil([&] { return n->_state != NS::GIS_SPAWNED; }, 200));
  EXPECT_EQ(n->_state, NS::AGGRO_THROW);
  const int stars = LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_NINJA_STAR);
  ASSERT_TRUE(StepUntil(
      [&] { return LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_NINJA_STAR) > stars; }, 100));
}

TEST_F(NinjaTest, WithNoRoomOnEitherSideItRunsLeft) {
  // Walls right beside it on both sides, the player close by.
  NinjaLogic* n = OpenWithNinja("", Box(19, 0, 1, 12) + Box(21, 0, 1, 12));
  ASSERT_NE(n, nullptr);
  PlayerFrom(n, 1);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(n->_ShouldRunByGoingRight());
}

TEST_F(NinjaTest, BadWordsAndEvents) {
  NinjaLogic* n = OpenWithNinja();
  ASSERT_NE(n, nullptr);
  try {
    n->Initialize_Ninja("", "", "", true, "nap", std::nullopt, "");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction passed to Ninja!! Culprit: nap");
  }
  try {
    n->InformStringEvent("juggle");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "");
  }
}

}  // namespace
}  // namespace warriortest
