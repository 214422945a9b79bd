// The hero's shared operations: stamina tests and costs, the limit break's cost, the stick-driven
// speed, the body box shapes, the tick and the landing dust.
#include <gtest/gtest.h>

#include "effects/particle_generator.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/hurtbox.h"
#include "port/manager/test_mgr.h"
#include "tests/player/hero_fixture.h"

namespace {

class FrameBodyTest : public qmtest::HeroTest {
 protected:
  void TearDown() override {
    TestMgr::bStamina = false;
    HeroTest::TearDown();
  }
};

TEST_F(FrameBodyTest, TheStaminaTestNeedsTwentyFive) {
  struct Case {
    float stamina;
    bool enough;
  };
  for (const Case c : {Case{24.9f, false}, Case{25.f, true}, Case{-3.f, false}, Case{80.f, true}}) {
    Stats().stamina = c.stamina;
    EXPECT_EQ(hero->_EnoughStamina(false), c.enough) << c.stamina;
    EXPECT_FLOAT_EQ(Stats().stamina, c.stamina);  // the test spends nothing
  }
  // The developer switch refills the bar and always answers yes.
  TestMgr::bStamina = true;
  Stats().stamina = 3.f;
  EXPECT_TRUE(hero->_EnoughStamina(true));
  EXPECT_FLOAT_EQ(Stats().stamina, Stats().max_stamina);
}

TEST_F(FrameBodyTest, SpendingStaminaStunsRegeneration) {
  Stats().stamina = 30.f;
  hero->stamina_stun = 0.f;
  hero->_UseUpStamina(40.f, true);  // skipped: nothing changes
  EXPECT_FLOAT_EQ(Stats().stamina, 30.f);
  EXPECT_FLOAT_EQ(hero->stamina_stun, 0.f);
  hero->_UseUpStamina(40.f, false);
  EXPECT_FLOAT_EQ(Stats().stamina, -10.f);  // may go below zero
  EXPECT_FLOAT_EQ(hero->stamina_stun, 2.f);
  hero->ACCESS_ENERGY_DELAY = true;
  hero->_UseUpStamina(1.f);
  EXPECT_FLOAT_EQ(hero->stamina_stun, 1.f);
}

TEST_F(FrameBodyTest, TheLimitBreakNeverTakesTheLastPoint) {
  struct Case {
    int hp, left;
  };
  for (const Case c : {Case{3, 1}, Case{10, 6}, Case{5, 1}, Case{4, 1}, Case{1, 1}}) {
    Stats().max_hp = 12;
    Stats().hp = c.hp;
    hero->_IncurLimitBreakCost();
    EXPECT_EQ(Stats().hp, c.left) << c.hp;
  }
}

TEST_F(FrameBodyTest, TheStickDrivesTheHorizontalSpeed) {
  eng::time().deltaTime = 1.f / 60.f;
  // Quick reversal: moving left at -5, a push right gives at least 0 in the same frame.
  control->LEFT_RIGHT_AXIS = 1.f;
  hero->velocity.x = -5.f;
  EXPECT_EQ(hero->_MovementVx(7.25f, 100.f, 0.6f, false, true), 1);
  EXPECT_GE(hero->velocity.x, 0.f);
  // Without it the speed only gains the acceleration of the frame.
  hero->velocity.x = -5.f;
  hero->_MovementVx(7.25f, 100.f, 0.6f, false, false);
  EXPECT_NEAR(hero->velocity.x, -5.f + 100.f / 60.f, 1e-4f);
  // Capped at the state's speed; a partly tilted stick walks more slowly.
  hero->velocity.x = 7.f;
  hero->_MovementVx(7.25f, 100.f, 0.6f, false, true);
  EXPECT_FLOAT_EQ(hero->velocity.x, 7.25f);
  control->LEFT_RIGHT_AXIS = -0.5f;
  hero->velocity.x = -7.25f;
  EXPECT_EQ(hero->_MovementVx(7.25f, 100.f, 0.6f, true, true), -1);
  EXPECT_NEAR(hero->velocity.x, -7.25f * std::pow(0.5f, 50.f / 60.f), 1e-4f);
  // At rest the drag slows it, and a crawl below 0.01 stops.
  control->LEFT_RIGHT_AXIS = 0.05f;
  hero->velocity.x = 4.f;
  EXPECT_EQ(hero->_MovementVx(7.25f, 100.f, 0.6f, true, true), 0);
  EXPECT_NEAR(hero->velocity.x, 4.f * std::pow(0.6f, 50.f / 60.f), 1e-4f);
  hero->velocity.x = 0.011f;
  hero->_MovementVx(7.25f, 100.f, 0.6f, true, true);
  EXPECT_EQ(hero->velocity.x, 0.f);
}

TEST_F(FrameBodyTest, BodyBoxShapesAndTheHurtbox) {
  Hurtbox* hurt = hero->_hurtbox;
  ASSERT_NE(hurt, nullptr);
  ASSERT_NE(hero->_platbox, nullptr);
  struct Case {
    int configuration;
    eng::Vec2 size, offset;
  };
  for (const Case c : {Case{2, {0.5625f, 0.875f}, {0, -0.28f}}, Case{1, {0.5625f, 1.125f}, {0, -0.1563f}},
                       Case{4, {0.25f, 0.875f}, {0, 0}}, Case{3, {0.25f, 0.875f}, {0, 0}}}) {
    hero->_SetHitboxConfiguration(c.configuration);
    EXPECT_EQ(hero->_goal_hitbox_size, c.size) << c.configuration;
    EXPECT_EQ(hero->_goal_hitbox_offset, c.offset) << c.configuration;
    EXPECT_EQ(hurt->hurtbox_material, Hurtbox::HURTBOX_MATERIAL::HIDE);
  }
  // Standing up in the open room: the body and the interaction box are tall again.
  hero->_SetHitboxConfiguration(0);
  Step(2);
  EXPECT_EQ(hero->_platbox->size(), eng::Vec2(0.5625f, 1.4375f));
  EXPECT_EQ(hero->_interacter_box->size(), eng::Vec2(0.5625f, 1.4375f));
  EXPECT_FALSE(hero->_need_to_change_hitbox);
}

TEST_F(FrameBodyTest, TheTickCountsAtMostOncePerCall) {
  hero->_misc_count = 0;
  hero->_misc_count_HELPER = 0.f;
  eng::time().deltaTime = 0.05f;  // a long frame still counts one tick
  hero->_IncreaseMiscCount();
  EXPECT_EQ(hero->_misc_count, 1);
  EXPECT_NEAR(hero->_misc_count_HELPER, 0.03f, 1e-6f);
  eng::time().deltaTime = 0.001f;
  hero->_IncreaseMiscCount();
  EXPECT_EQ(hero->_misc_count, 2);
}

TEST_F(FrameBodyTest, LandingDustPuffsAtMostEveryTenthOfASecond) {
  hero->_GroundImpactDust();
  const float first = hero->_prev_impact_dust_time;
  EXPECT_FLOAT_EQ(first, E().time().time);
  Step(3);
  hero->_GroundImpactDust();
  EXPECT_FLOAT_EQ(hero->_prev_impact_dust_time, first);
  Step(4);
  hero->_GroundImpactDust();
  EXPECT_GT(hero->_prev_impact_dust_time, first);
}

TEST_F(FrameBodyTest, RoutineGroups) {
  hero->_GoToState(VS::DEFAULT, 0.f);
  EXPECT_FALSE(hero->_InWaterState());
  EXPECT_FALSE(hero->_InNonGravityState());
  EXPECT_FALSE(hero->_AttemptFlyOutOfAir());
  hero->_GoToState(VS::IN_AIR, 0.f);
  EXPECT_TRUE(hero->_AttemptFlyOutOfAir());
  hero->_GoToState(VS::HOVERING, 0.f);
  EXPECT_TRUE(hero->_InNonGravityState());
  hero->_GoToState(VS::WATER_FLOATING, 0.f);
  EXPECT_TRUE(hero->_InWaterState());
  // An aerial swing may turn into a hover once its timer has passed 0.
  hero->_GoToState(VS::ATK_FAIR, -0.1f);
  EXPECT_FALSE(hero->_AttemptFlyOutOfAir());
  hero->_wait_time = 0.01f;
  EXPECT_TRUE(hero->_AttemptFlyOutOfAir());
}

}  // namespace
