// The hero steered by injected keys through the demo room, the way the desktop window feeds them:
// it walks up to its running speed, jumps and lands back in DEFAULT; a room change brings it back
// in the arrival mode through RESET.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_combat/mover2.h"
#include "tests/player/hero_fixture.h"

namespace {

using eng::Key;

class FrameWalkTest : public qmtest::HeroTest {};

TEST_F(FrameWalkTest, KeysWalkTheHeroToRunningSpeedJumpAndLand) {
  ASSERT_EQ(State(), VS::DEFAULT);
  const float start_x = Pos().x;
  Hold(Key::D);
  // 100 units/s² of acceleration: 7.25 within a few frames.
  ASSERT_TRUE(StepUntil([&] { return hero->velocity.x >= 7.25f; }, 20));
  Step(5);
  EXPECT_FLOAT_EQ(hero->velocity.x, 7.25f);
  EXPECT_NEAR(hero->old_effective_velocity.x, 7.25f, 0.01f);  // what the mover really moved
  EXPECT_GT(Pos().x, start_x + 0.5f);
  EXPECT_EQ(State(), VS::DEFAULT);

  // The jump: up into the air, then back down on the floor.
  const float floor_y = Pos().y;
  Hold(Key::Space);
  Step(1);
  EXPECT_EQ(State(), VS::IN_AIR);
  float apex = floor_y;
  ASSERT_TRUE(StepUntil(
      [&] {
        apex = std::max(apex, Pos().y);
        return State() == VS::DEFAULT;
      },
      120));
  Release(Key::Space);
  EXPECT_GT(apex, floor_y + 2.f);
  EXPECT_NEAR(Pos().y, floor_y, 0.05f);
  EXPECT_TRUE(hero->_mover2->collision_info.below);
  Release(Key::D);
}

TEST_F(FrameWalkTest, ARoomChangeReentersTheArrivalModeThroughReset) {
  // Mid-jump and moving when the door is taken.
  Hold(Key::D);
  Step(10);
  Tap(Key::Space);
  Step(2);
  ASSERT_EQ(State(), VS::IN_AIR);
  Release(Key::D);
  ASSERT_TRUE(OpenRoom("demo_room_02", 1)) << AllErrors();
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->velocity, eng::Vec2(0, 0));
  EXPECT_EQ(hero->_vizu_state_on_level_load, VIZU_MODE::DEFAULT);
  EXPECT_TRUE(hero->enabled());
  // The arrival point of door 1 faces left.
  EXPECT_LT(hero->transform().localScale().x, 0.f);
}

}  // namespace
