// The tentacle: beaten down it shows its hurt pose and retracts without ever being reported
// defeated, a lesser strike pauses it half a second, no new attempt in the second after a whip,
// the whip's knock-back angle by facing, the plant's retreat order, and unknown events.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/foes/creatures/plants_fixture.h"

namespace plantstest {
namespace {

using TS = TentacleLogic::TENDRIL_STATE;

class TentacleTest : public PlantTest {
 protected:
  // A tentacle risen by the floor at column 30, idle and hurtable.
  TentacleLogic* RisenTentacle() {
    if (!OpenPlant("instruction=no_vines")) return nullptr;
    TentacleLogic* t = SpawnTentacle({30, 117.5f, 0});
    if (!t) return nullptr;
    EXPECT_FLOAT_EQ(t->transform().position().y, RowTop(kFloorRow));  // dropped onto the floor
    EXPECT_TRUE(StepUntil([&] { return t->_state == TS::IDLE; }, 60));
    return t;
  }
};

TEST_F(TentacleTest, SixPointsBeatItDownIntoASecondOfHurtThenItRetractsAndIsNeverReportedDefeated) {
  TentacleLogic* t = RisenTentacle();
  ASSERT_NE(t, nullptr) << AllErrors();
  EXPECT_EQ(t->hp, 6);
  Hit(t, 6);
  EXPECT_EQ(t->hp, 0);
  EXPECT_EQ(t->_state, TS::HURT);
  EXPECT_FALSE(t->ReceiveAttackResult(Struck(3)));  // a beaten tentacle still answers false
  t->_GoToState_Tendril(TS::HURT);
  Seconds(0.98f);
  EXPECT_EQ(t->_state, TS::HURT);
  Steps(3);
  EXPECT_EQ(t->_state, TS::RETRACTING);
  ASSERT_TRUE(StepUntil([&] { return t->IsRecycled(); }, 60));
}

TEST_F(TentacleTest, ALesserStrikePausesItHalfASecondAndItsAttemptsWaitASecondAfterAWhip) {
  TentacleLogic* t = RisenTentacle();
  ASSERT_NE(t, nullptr) << AllErrors();
  EXPECT_FALSE(t->ReceiveAttackResult(Struck(2)));
  EXPECT_EQ(t->hp, 4);
  EXPECT_EQ(t->_state, TS::HURT);
  Seconds(0.48f);
  EXPECT_EQ(t->_state, TS::HURT);
  Steps(3);
  EXPECT_EQ(t->_state, TS::IDLE);
  // The player close in front: an attempt whips, but not in the second after a whip finished.
  const eng::Vec3 at = t->transform().position();
  ParkPlayer({at.x + 1, at.y + 0.5f, 0});
  Steps(1);
  t->InformStringEvent("tendril_whip_finish");
  EXPECT_EQ(t->_state, TS::IDLE);
  t->InformStringEvent("tendril_attempt");
  EXPECT_EQ(t->_state, TS::IDLE);
  Seconds(1.02f);
  t->InformStringEvent("tendril_attempt");
  EXPECT_EQ(t->_state, TS::WHIPPING);
  EXPECT_TRUE(t->FacesRight());
}

TEST_F(TentacleTest, AWhipKnocksBackAt40DegreesFacingRightAnd140FacingLeft) {
  TentacleLogic* t = RisenTentacle();
  ASSERT_NE(t, nullptr) << AllErrors();
  for (const bool right : {true, false}) {
    const eng::Vec3 s = t->transform().localScale();
    t->transform().SetLocalScale({right ? 1.f : -1.f, s.y, s.z});
    t->InformStringEvent("tendril_whip");
    EXPECT_FLOAT_EQ(t->_hitbox->attack_stats.knock_back_angle, right ? 40.f : 140.f);
    EXPECT_TRUE(t->_hitbox->gameObject()->activeSelf());
  }
}

TEST_F(TentacleTest, ThePlantsOrderRetractsItAndAnUnknownEventThrowsNamingIt) {
  TentacleLogic* t = RisenTentacle();
  ASSERT_NE(t, nullptr) << AllErrors();
  try {
    t->InformStringEvent("wiggle");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized String Event for Tentacle!! Culprit: wiggle");
  }
  t->InformStringEvent("master_defeated");
  EXPECT_EQ(t->_state, TS::RETRACTING);
  // Without ground within 3 below it never stands.
  TentacleLogic* floating = SpawnTentacle({30, RowTop(kFloorRow) + 3.5f, 0});
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->IsRecycled());
}

}  // namespace
}  // namespace plantstest
