// The hero's fixed step in the demo room: falling out of the room, the tag after a hit, the blood
// ring, invulnerability and the growth of the body box.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "tests/player/hero_fixture.h"

namespace {

class FrameFixedStepTest : public qmtest::HeroTest {
 protected:
  // A foe's body (a box on the foe layer) centred on the hero.
  eng::Object* FoeOnTheHero() {
    eng::Object* foe = E().CreateObject("Foe");
    foe->SetLayer(GL::num_layer_ENEMY);
    foe->transform().SetPosition(Pos());
    foe->AddComponent<eng::BoxCollider2D>()->SetSize({1.f, 1.f});
    return foe;
  }
  void Injure() {
    hero->object()->SetTag(GL::tag_player_injured);
    hero->_restore_tag_from_injury = true;
    hero->_injury_timer = 0.f;
    hero->_restore_tag_counter = 0;
  }
};

TEST_F(FrameFixedStepTest, BelowTheRoomTheHeroIsBackAtTheCheckpointOnTheSameStep) {
  const eng::Vec3 checkpoint = Pos();
  hero->transform().SetPosition({checkpoint.x + 5.f, -2.5f, 0.f});
  hero->_GoToState(VS::IN_AIR, 0.f);
  const int steps = hero->i_frames;
  // The first fixed step (i_frames counts them) already puts the hero back.
  ASSERT_TRUE(StepUntil([&] { return hero->i_frames != steps; }, 3));
  EXPECT_NEAR(Pos().x, checkpoint.x, 0.1f);
  EXPECT_NEAR(Pos().y, checkpoint.y, 0.5f);
}

TEST_F(FrameFixedStepTest, AFoeInsideTheBodyKeepsTheInjuredTag) {
  eng::Object* foe = FoeOnTheHero();
  Injure();
  Step(60);
  EXPECT_EQ(hero->object()->tag(), GL::tag_player_injured);
  EXPECT_TRUE(hero->_restore_tag_from_injury);

  // Once the foe has gone: 0.2 s after the hit and three clear steps in a row.
  foe->SetActive(false);
  Step(4);
  EXPECT_EQ(hero->object()->tag(), GL::tag_player);
  EXPECT_FALSE(hero->_restore_tag_from_injury);
}

TEST_F(FrameFixedStepTest, TheTagReturnsOnlyAfterAFifthOfASecond) {
  Injure();
  Step(9);  // 0.15 s: three steps counted are not enough before 0.2 s
  EXPECT_EQ(hero->object()->tag(), GL::tag_player_injured);
  Step(9);
  EXPECT_EQ(hero->object()->tag(), GL::tag_player);
}

TEST_F(FrameFixedStepTest, TheBloodRingHealsOnePointEveryTwoSeconds) {
  hero->DEBUG_HAS_BLOOD_RING = true;
  Stats().max_hp = 12;
  Stats().hp = 5;
  hero->_blood_ring_timer = 0.f;
  Step(115);  // 1.92 s
  EXPECT_EQ(Stats().hp, 5);
  Step(12);
  EXPECT_EQ(Stats().hp, 6);
  // At full health the timer still wraps, without effect.
  Stats().hp = 12;
  Step(130);
  EXPECT_EQ(Stats().hp, 12);
  EXPECT_LT(hero->_blood_ring_timer, 2.f);
}

TEST_F(FrameFixedStepTest, InvulnerabilityCountsFixedStepsDown) {
  hero->i_frames = 10;
  Step(9);  // 0.15 s: seven or eight steps of 0.02 s
  EXPECT_GE(hero->i_frames, 2);
  EXPECT_LE(hero->i_frames, 3);
  Step(30);
  EXPECT_EQ(hero->i_frames, 0);
}

TEST_F(FrameFixedStepTest, ALargerBodyBoxGrowsOnceThereIsRoom) {
  ASSERT_NE(hero->_platbox, nullptr);
  hero->_SetHitboxConfiguration(2);  // rolling: smaller, taken at once
  EXPECT_EQ(hero->_platbox->size(), eng::Vec2(0.5625f, 0.875f));
  EXPECT_FALSE(hero->_need_to_change_hitbox);

  // A ceiling just over the rolling body: standing up has to wait.
  const eng::Bounds2D body = hero->_platbox->bounds();
  eng::Object* ceiling = E().CreateObject("Ceiling");
  ceiling->SetLayer(GL::num_layer_GROUND);
  ceiling->transform().SetPosition({body.center().x, body.max.y + 0.1f + 0.5f, 0.f});
  ceiling->AddComponent<eng::BoxCollider2D>()->SetSize({4.f, 1.f});
  Step(1);
  hero->_SetHitboxConfiguration(0);
  EXPECT_EQ(hero->_goal_hitbox_size, eng::Vec2(0.5625f, 1.4375f));
  Step(5);
  EXPECT_TRUE(hero->_need_to_change_hitbox);
  EXPECT_LT(hero->_platbox->size().y, 1.4375f);

  ceiling->SetActive(false);
  Step(3);
  EXPECT_FALSE(hero->_need_to_change_hitbox);
  EXPECT_EQ(hero->_platbox->size(), eng::Vec2(0.5625f, 1.4375f));
}

}  // namespace
