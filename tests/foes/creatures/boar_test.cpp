// The boar in a field: wandering back toward where it was placed, the endangered boar, the attack
// weights, giving up on a player far above, hits light and heavy, boars that ignore hits, the slow
// defeat and its loot, and the player bouncing off its back.
#include <gtest/gtest.h>

#include <cmath>

#include "foes/creatures/boar_logic.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using BS = BoarLogic::BOAR_STATE;

class BoarTest : public GroundFoeTest {
 protected:
  void TearDown() override {
    ItemGenerator::luck_multiplier = 1.f;
    GroundFoeTest::TearDown();
  }
  // The boar at column `col`, row 10 (it drops onto the floor at y 115.5).
  BoarLogic* OpenWithBoar(const std::string& settings, float col = 20) {
    EXPECT_TRUE(OpenRoom("field", Foe("type=q1_boar;" + settings, col, 10))) << AllErrors();
    BoarLogic* boar = Only<BoarLogic>();
    SendPlayerAway();
    Steps(30);
    return boar;
  }
  size_t LootAndCoins() const { return Live<LootLogic>().size() + Live<PickupLogic>().size(); }
};

TEST_F(BoarTest, PushedFarFromWhereItWasPlacedItWalksBackAndNearItPicksAWay) {
  BoarLogic* boar = OpenWithBoar("");
  ASSERT_NE(boar, nullptr);
  const eng::Vec3 home = boar->transform().position();
  EXPECT_FLOAT_EQ(boar->_origin_x, home.x);
  for (float dx : {15.f, -15.f}) {
    for (int i = 0; i < 10; ++i) {
      boar->transform().SetPosition(home + eng::Vec3{dx, 0, 0});
      boar->_GoToState(BS::WALKING, 0);
      EXPECT_EQ(boar->FacesRight(), dx < 0) << dx;
    }
  }
  int right = 0;
  for (int i = 0; i < 40; ++i) {
    boar->transform().SetPosition(home + eng::Vec3{10, 0, 0});
    boar->_GoToState(BS::WALKING, 0);
    right += boar->FacesRight() ? 1 : 0;
  }
  EXPECT_GT(right, 5);
  EXPECT_LT(right, 35);
}

TEST_F(BoarTest, AtThirtyFivePercentItIsEndangeredFallsFasterChargesAt18AndFlashes) {
  BoarLogic* boar = OpenWithBoar("initial_behavior=sentry");
  ASSERT_NE(boar, nullptr);
  Hit(boar, 101);  // 100 after its defence of 1: 60 of 160 left
  EXPECT_EQ(boar->hp, 60);
  EXPECT_FALSE(boar->_endangered);
  EXPECT_FLOAT_EQ(boar->_gravity, -38.f);
  Steps(30);
  Hit(boar, 11);  // 50 / 160 <= 0.35
  EXPECT_EQ(boar->hp, 50);
  EXPECT_TRUE(boar->_endangered);
  EXPECT_FLOAT_EQ(boar->_gravity, -48.f);
  // A red flash every 61 steps.
  std::vector<int> flashes;
  for (int step = 0; step < 200; ++step) {
    Steps(1);
    if (boar->_flash_counter == 0) flashes.push_back(step);
  }
  ASSERT_GE(flashes.size(), 3u);
  EXPECT_EQ(flashes[1] - flashes[0], 61);
  EXPECT_EQ(flashes[2] - flashes[1], 61);
  boar->_GoToState(BS::CHARGE_2, 0);
  EXPECT_FLOAT_EQ(std::fabs(boar->_velocity.x), 18.f);
  // The killing hit: no more flashes.
  Hit(boar, 60);
  const int counter = boar->_flash_counter;
  Steps(70);
  EXPECT_EQ(boar->_flash_counter, counter);
}

TEST_F(BoarTest, TheAttackWeightsFollowDistanceTypeTheLastWallAndThePreviousAttack) {
  struct Case {
    std::string instruction;
    float d;
    bool wall;
    BS previous;
    float jump, charge, whip, shoot;
  };
  const Case cases[] = {
      {"plant", 12, false, BS::IDLE, 70, 100, 20, 220}, {"plant", 12, false, BS::SHOOT_1, 70, 100, 20, 110},
      {"plant", 8, false, BS::IDLE, 130, 100, 20, 160}, {"plant", 6, false, BS::WHIP_1, 130, 100, 10, 100},
      {"plant", 4, false, BS::IDLE, 130, 100, 220, 40}, {"", 12, false, BS::IDLE, 70, 100, 0, 0},
      {"", 5, true, BS::IDLE, 260, 50, 0, 0},           {"baby", 5, true, BS::JUMP_1, 130, 50, 0, 0},
      {"", 12, false, BS::CHARGE_1, 70, 50, 0, 0},
  };
  for (const Case& c : cases) {
    BoarLogic* boar = OpenWithBoar("instruction=" + c.instruction);
    ASSERT_NE(boar, nullptr);
    boar->_collided_with_wall = c.wall;
    boar->_prev_attack = c.previous;
    const BoarLogic::AttackWeights w = boar->_AttackWeights(c.d);
    const std::string what = c.instruction + " at " + std::to_string(c.d);
    EXPECT_FLOAT_EQ(w.jump, c.jump) << what;
    EXPECT_FLOAT_EQ(w.charge, c.charge) << what;
    EXPECT_FLOAT_EQ(w.whip, c.whip) << what;
    EXPECT_FLOAT_EQ(w.shoot, c.shoot) << what;
  }
}

TEST_F(BoarTest, ABoarThatCanLoseAggroGivesUpAtItsFifthChoiceWithThePlayerFarAbove) {
  BoarLogic* boar = OpenWithBoar("initial_behavior=can_lose_aggro");
  ASSERT_NE(boar, nullptr);
  ParkPlayer(boar->transform().position() + eng::Vec3{4, 9.5f, 0});
  for (int choice = 1; choice <= 5; ++choice) {
    boar->_ChooseNextAttack();
    EXPECT_EQ(boar->_state == BS::IDLE, choice == 5) << choice;
  }
  EXPECT_EQ(boar->_pointless_acts_num, 0);
  // A player within 9 units takes one off the count again.
  boar->_ChooseNextAttack();
  ParkPlayer(boar->transform().position() + eng::Vec3{4, 2, 0});
  boar->_ChooseNextAttack();
  EXPECT_EQ(boar->_pointless_acts_num, 0);
}

TEST_F(BoarTest, LightHitsPushItAndHeavyHitsThrowItIntoItsHurtState) {
  BoarLogic* boar = OpenWithBoar("");
  ASSERT_NE(boar, nullptr);
  Hit(boar, 5, 10, 0);                   // 10 / poise 2.5 = 4 sideways: light
  EXPECT_EQ(boar->_state, BS::ALERTED);  // an idle boar is alerted
  const float pushed = boar->_momentum_x;
  EXPECT_GT(pushed, 4.f * 0.9f * 0.9f * 0.9f - 0.01f);
  EXPECT_LE(pushed, 4.f);
  Steps(1);
  EXPECT_NEAR(boar->_momentum_x, pushed * 0.9f, 1e-4f);
  Steps(60);
  EXPECT_FLOAT_EQ(boar->_momentum_x, 0.f);
  Hit(boar, 5, 30, 30);  // 12: heavy
  EXPECT_EQ(boar->_state, BS::HURT);
  EXPECT_LT(boar->_wait_time, -0.9f);
  Seconds(1.0f);
  EXPECT_EQ(boar->_state, BS::HURT);  // at least 1.1 s
  Seconds(0.3f);
  EXPECT_NE(boar->_state, BS::HURT);
}

TEST_F(BoarTest, SnipersAndBoarsWaitingForAScriptIgnoreHits) {
  for (const std::string behaviour : {"sniper", "special"}) {
    BoarLogic* boar = OpenWithBoar("initial_behavior=" + behaviour);
    ASSERT_NE(boar, nullptr);
    Hit(boar, 50, 20, 0);
    EXPECT_EQ(boar->hp, 160) << behaviour;
    EXPECT_EQ(boar->StateFn, nullptr) << behaviour;
  }
  OpenRoom("field", Foe("type=q1_boar;initial_behavior=sleepy", 20, 10));
  EXPECT_NE(AllErrors().find("unrecognized behavior requrested of Boar. Culprit: sleepy"), std::string::npos)
      << AllErrors();
}

TEST_F(BoarTest, ADefeatedBoarFadesRecordsAndDropsLootOnlyWithoutADefeatScript) {
  ItemGenerator::luck_multiplier = 0;  // every drop roll meets every entry: the last one drops
  struct Case {
    std::string settings;
    bool loot, recorded;
  };
  float col = 14;  // a recorded boar is not placed again: each case stands elsewhere
  for (const Case& c : {Case{"", true, true}, Case{"defeated_GIS=", false, true},
                        Case{"defeated_GIS=money_adjust,Q1_RAI,5", false, false}}) {
    BoarLogic* boar = OpenWithBoar("instruction=baby;" + c.settings, col += 6);
    ASSERT_NE(boar, nullptr) << AllErrors();
    const std::string code = boar->_object_code;
    const int money = Money();
    Hit(boar, 100);
    EXPECT_EQ(boar->_state, BS::DEFEATED) << c.settings;
    const float timer = boar->_wait_time;
    Hit(boar, 100);  // it stays 8 s and is defeated once: the timer runs on
    EXPECT_GT(boar->_wait_time, timer);
    Seconds(7.5f);
    EXPECT_FALSE(boar->IsRecycled()) << c.settings;
    EXPECT_LT(std::fabs(boar->transform().localScale().x), 1.f);  // shrinking since 6 s
    const size_t before = LootAndCoins();
    Seconds(0.6f);
    EXPECT_TRUE(boar->IsRecycled()) << c.settings;
    EXPECT_EQ(LootAndCoins() > before, c.loot) << c.settings;
    EXPECT_EQ(QM2::save_file->OC_Exists(code), c.recorded) << c.settings;
    EXPECT_EQ(Money() - money, c.recorded ? 0 : 5) << c.settings;
  }
}

TEST_F(BoarTest, APlayerLandingOnItIsThrownFourAwayAndSevenUp) {
  BoarLogic* boar = OpenWithBoar("");
  ASSERT_NE(boar, nullptr);
  eng::Transform* player = QM2::vizu_script->GetTransform();
  for (float dx : {0.5f, -0.5f}) {
    player->SetPosition(boar->transform().position() + eng::Vec3{dx, 1.5f, 0});
    eng::Vec3 v{0, -3, 0};
    EXPECT_EQ(boar->ReceiveGalesJump(player, v), VIZU_JUMP_RXN::BOUNCE_REPELLED);
    EXPECT_FLOAT_EQ(v.x, dx > 0 ? 4.f : -4.f);
    EXPECT_FLOAT_EQ(v.y, 7.f);
  }
}

}  // namespace
}  // namespace groundfoes
