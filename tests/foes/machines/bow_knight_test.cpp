// The crossbow knight: the shooting weight by distance; volleys alternate their side bolt, which a
// new set-up does not reset; a hit during the aim stops the aiming sound and no bolt flies; a sniper
// sees far and high and runs less; a mob spawned by a script has 20 hp and never gives up; bad
// words.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/particles/custom_particle_logic.h"
#include "foes/machines/bow_knight_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using KS = BowKnightLogic::KNIGHT_STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;

// Each test opens its own room, puts the player at a chosen distance, then sets the knight's
// fields and states directly instead of waiting for its own choices to lead there.
class BowKnightTest : public WarriorRoomTest {
 protected:
  // The settings are glued on right after face_right, so they must bring their own leading
  // semicolon, as in ";instruction=sniper". A failed opening doesn't end the test here, since a
  // fatal assertion can't be used in a function that returns a value; callers check the pointer
  // for null.
  BowKnightLogic* OpenWithKnight(const std::string& settings = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_bowknight;face_right" + settings, 20))) << AllErrors();
    Steps(40);
    return Only<BowKnightLogic>();
  }
};

TEST_F(BowKnightTest, TheShootingWeightGrowsWithTheDistanceUpToItsCap) {
  BowKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  // Below the cap the expected weight is 10 per unit of distance plus 10: 5.5 gives 65 and 7 gives
  // 80. At 12 that reaches exactly 130, and 20 stays there instead of giving 210.
  for (auto [dx, shoot] : {std::pair{12.f, 130.f}, {20.f, 130.f}, {7.f, 80.f}, {5.5f, 65.f}}) {
    PlayerFrom(k, dx);
    const BowKnightLogic::AttackWeights w = k->_AttackWeights();
    EXPECT_FLOAT_EQ(w.shoot, shoot) << dx;
    EXPECT_FLOAT_EQ(w.run, 10) << dx;
    EXPECT_FLOAT_EQ(w.shove, 10) << dx;
  }
  PlayerFrom(k, 1);
  EXPECT_FLOAT_EQ(k->_AttackWeights().shove, 70);  // crowded
}

TEST_F(BowKnightTest, VolleysAlternateTheirSideBoltAndANewSetUpKeepsTheTurn) {
  BowKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, 8);
  // With a known turn and an aim of 0, the side angle is the bare offset: -4 on this turn, 4 on
  // the next.
  k->_skip_first_bolt = false;
  k->_aim_angle = 0;
  float middle = 0, side = 0;
  k->_NextVolley(middle, side);
  EXPECT_FLOAT_EQ(middle, 0);
  EXPECT_FLOAT_EQ(side, -4);
  const int bolts = LiveProjectiles(PT::Q1_KNIGHT_ARROW);
  k->_GoToState(KS::AGGRO_SHOOT_2, 0);
  EXPECT_EQ(LiveProjectiles(PT::Q1_KNIGHT_ARROW), bolts + 2);
  EXPECT_FALSE(k->_bolts_loaded);
  k->_NextVolley(middle, side);
  EXPECT_FLOAT_EQ(side, 4);
  k->Initialize_BowKnight("", "", "", true, "", std::nullopt, "");
  // The flag began this test as false, so true is the turn left by the volleys. The load is
  // renewed instead: false after the shot, true again here.
  EXPECT_TRUE(k->_skip_first_bolt);
  EXPECT_TRUE(k->_bolts_loaded);
}

TEST_F(BowKnightTest, AHitDuringTheAimStopsItsSoundAndNoBoltFlies) {
  BowKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, 8);
  k->_GoToState(KS::AGGRO_SHOOT_1, 0);
  ASSERT_GE(k->_aim_sfx_index, 0);
  // A step is 0.02 s, so the hit lands 0.6 s into the 2 s aim.
  Steps(30);
  const int bolts = LiveProjectiles(PT::Q1_KNIGHT_ARROW);
  k->ReceiveAttackResult(Hit(3, {2, 1}));
  EXPECT_EQ(k->_aim_sfx_index, -1);
  EXPECT_EQ(k->_state, KS::HURTING);
  // Only 1.4 s of the aim were left, so in these 2 s a bolt still due would have flown.
  Steps(100);
  EXPECT_EQ(LiveProjectiles(PT::Q1_KNIGHT_ARROW), bolts);
}

TEST_F(BowKnightTest, TheAimWarnsAtItsSixtiethAndNinetiethStepAndShootsAfterTwoSeconds) {
  BowKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  PlayerFrom(k, 8);
  // The steps at which a new puff of the aim's warnings appears.
  uint64_t last_request = 0;
  // Particles already alive set the mark; only puffs with a higher request number count as new.
  for (CustomParticleLogic* p : Live<CustomParticleLogic>())
    last_request = std::max(last_request, p->request);
  std::vector<int> puffs;
  k->_GoToState(KS::AGGRO_SHOOT_1, 0);
  for (int step = 1; step <= 110 && k->_state == KS::AGGRO_SHOOT_1; ++step) {
    Steps(1);
    for (CustomParticleLogic* p : Live<CustomParticleLogic>())
      if (p->kind == ParticleGenerator_C_PART::Q1_CLOUD && p->request > last_request) {
        // Raising the mark keeps a puff that lives for many steps from being counted again.
        last_request = p->request;
        puffs.push_back(step);
      }
    if (step == 99) {
      EXPECT_EQ(k->_state, KS::AGGRO_SHOOT_1);  // 1.98 s of its 2 s
    }
  }
  // The aim's own puffs (its first steps turn the knight, the volley has its own).
  std::erase_if(puffs, [](int step) { return step < 10 || step > 99; });
  EXPECT_EQ(puffs, (std::vector<int>{60, 90}));
  EXPECT_EQ(k->_state, KS::AGGRO_SHOOT_2);
}

TEST_F(BowKnightTest, ASniperSeesFarAndHighAndRunsLess) {
  BowKnightLogic* k = OpenWithKnight(";instruction=sniper");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->_is_sniper);
  EXPECT_EQ(k->_state, KS::SENTRY);
  PlayerFrom(k, 14, 4);
  EXPECT_TRUE(k->_SpotPlayer());
  PlayerFrom(k, 1);
  k->_time_since_last_attack = 100;
  EXPECT_NEAR(k->_AttackWeights().run, 3.4f, 1e-4);
  // The same spot, 14 across and 4 up, is tried on a plain knight. It misses the player there but
  // sees it at 9 across and nearly level.
  BowKnightLogic* plain = OpenWithKnight();
  ASSERT_NE(plain, nullptr);
  PlayerFrom(plain, 14, 4);
  EXPECT_FALSE(plain->_SpotPlayer());
  PlayerFrom(plain, 9, 0.2f);
  EXPECT_TRUE(plain->_SpotPlayer());
}

TEST_F(BowKnightTest, AMobHasTwentyHpAndNeverGivesUp) {
  ASSERT_TRUE(OpenRoom("")) << AllErrors();
  ParkPlayer({30, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_bowknight,vec3(20/117/0),2,is_mob_type", {0, 0, 0});
  BowKnightLogic* k = Only<BowKnightLogic>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->hp, 20);
  EXPECT_TRUE(k->_is_mob_type);
  EXPECT_FALSE(k->_can_lose_aggro);
  ParkPlayer({30, 125, 0});  // far above
  // The choice is repeated ten times so that one lucky pick can't hide a return to idling.
  for (int i = 0; i < 10; ++i) k->_ChooseNextAttack();
  EXPECT_NE(k->_state, KS::IDLE);
  const int loot = Loot();
  k->_aggroed = true;
  // 25 damage exceeds the mob's 20 hp, so this hit beats it, and the unchanged count below shows
  // that it leaves no loot.
  EXPECT_TRUE(k->ReceiveAttackResult(Hit(25)));
  Steps(2);
  EXPECT_EQ(Loot(), loot);
}

TEST_F(BowKnightTest, AnUnknownWordNamesItself) {
  BowKnightLogic* k = OpenWithKnight();
  ASSERT_NE(k, nullptr);
  try {
    k->Initialize_BowKnight("", "", "", true, "aim", std::nullopt, "");
    // Reached only when nothing was thrown; without it, an accepted word would pass unnoticed.
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction passed to BowKnight!! Culprit: aim");
  }
}

}  // namespace
}  // namespace warriortest
