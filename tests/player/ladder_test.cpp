// Ladder climbing in the demo room: the slant continuation, the top jump, stepping off onto a floor,
// the side hop under a ceiling, and the stop when the stick is let go.
#include "engine/render/animator.h"
#include "tests/player/water_fixture.h"

namespace qmtest {
namespace {

using eng::Key;

class LadderTest : public WaterRoomTest {
 protected:
  // On the ladder at (x, y) with the keys held (the snapshot has read them), after one frame of
  // climbing.
  void Climb(float x, float y, std::initializer_list<Key> keys) {
    for (Key k : keys) Hold(k);
    Step();
    Place(x, y);
    Go(VS::ON_LADDER);
    RunRoutine();
  }
};

TEST_F(LadderTest, WhereTheWayUpEndsTheSlantUpToTheLeftContinuesDiagonally) {
  // Low on the straight part the way up is clear; near its top the slant of 45 degrees takes over.
  Climb(kLadderX, kLadderTopY - 0.3f, {Key::W});
  EXPECT_EQ(hero->velocity, (eng::Vec2{0.f, hero->_ladder_speed}));
  Place(kLadderX, kLadderTopY + 0.2f);
  RunRoutine();
  ASSERT_EQ(State(), VS::ON_LADDER);
  EXPECT_NEAR(hero->velocity.x, -1.5f, 1e-3f);
  EXPECT_NEAR(hero->velocity.y, 1.5f, 1e-3f);
  EXPECT_EQ(hero->transform().localScale().x, -1.f);  // climbing faces left
}

TEST_F(LadderTest, UpAtTheTopWithNothingAboveJumpsStraightUpWithAPad) {
  Climb(kLoneBarLeft + 3.f, kLoneBarY + 0.25f, {Key::W});  // the top of the bar
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(hero->velocity.y, 1.2f * hero->jump_velocity, 1e-3f);
  EXPECT_EQ(hero->velocity.x, 0.f);  // the touch stick is untouched
}

TEST_F(LadderTest, ClimbingDownStepsOffOntoAFloorWithinReach) {
  struct Case {
    const char* what;
    float y;  // the hero's centre
    bool steps_off;
  };
  for (const Case& c : {Case{"the one-way platform 0.9 below", kPlatformOnLadderY + 0.9f, true},
                        Case{"the platform 1.2 below", kPlatformOnLadderY + 1.2f, false}}) {
    SCOPED_TRACE(c.what);
    Climb(kLadderX, c.y, {Key::S});
    if (c.steps_off) {
      EXPECT_EQ(State(), VS::IN_AIR);
      EXPECT_EQ(hero->velocity.y, 0.f);
    } else {
      EXPECT_EQ(State(), VS::ON_LADDER);
      EXPECT_NEAR(hero->velocity.y, -hero->_ladder_speed, 1e-4f);
    }
    Release(Key::S);
  }
}

TEST_F(LadderTest, AtTheSideEndItHopsOffOnlyUnderACeiling) {
  // The ceiling bar's left end lies under a low platform; the lone bar has nothing above.
  Climb(kCeilingBarLeft + 0.15f, kCeilingBarY, {Key::A});
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(hero->velocity.x, -hero->jump_velocity, 1e-3f);
  EXPECT_NEAR(hero->velocity.y, hero->jump_velocity, 1e-3f);

  Place(kLoneBarLeft + 0.15f, kLoneBarY);
  Go(VS::ON_LADDER);
  RunRoutine();
  EXPECT_EQ(State(), VS::ON_LADDER);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_FALSE(hero->_anim->enabled());

  // Further in, pushing sideways climbs along the bar.
  Place(kLoneBarLeft + 2.f, kLoneBarY);
  RunRoutine();
  EXPECT_NEAR(hero->velocity.x, -hero->_ladder_speed, 1e-4f);
  EXPECT_TRUE(hero->_anim->enabled());
}

TEST_F(LadderTest, LettingGoStopsAndFreezesTheClimbAndLeavingTheLaddersEndsIt) {
  Climb(kLadderX, kLadderTopY - 3.f, {Key::W});
  EXPECT_NEAR(hero->velocity.y, hero->_ladder_speed, 1e-4f);
  Release(Key::W);
  Step();
  Place(kLadderX, kLadderTopY - 3.f);
  RunRoutine();
  EXPECT_EQ(State(), VS::ON_LADDER);
  EXPECT_EQ(hero->velocity, (eng::Vec2{0.f, 0.f}));
  EXPECT_FALSE(hero->_anim->enabled());
  Place(kLadderX + 3.f, kLadderTopY - 3.f);
  RunRoutine();
  EXPECT_EQ(State(), VS::DEFAULT);
}

// Up held takes the hero onto a ladder only where the climb keeps him: stepped across the fixed
// ladder's side edge, every place the up input takes him on, the first climbing frame keeps him
// there and climbing up (a moving ladder reaching a hero who holds up is met the same way, place
// by place, as its edge passes over him).
TEST_F(LadderTest, UpHeldTakesTheLadderOnlyWhereTheClimbKeepsTheHero) {
  Hold(Key::W);
  Step();
  int taken = 0;
  for (int i = 0; i <= 80; ++i) {
    const float x = kLadderX - 0.8f + 0.01f * static_cast<float>(i);
    SCOPED_TRACE("x " + std::to_string(x));
    Place(x, kLadderTopY - 3.f);
    Go(VS::IN_AIR);
    if (!hero->_LadderInput()) continue;
    ++taken;
    ASSERT_EQ(State(), VS::ON_LADDER);
    RunRoutine();
    EXPECT_EQ(State(), VS::ON_LADDER);
    EXPECT_NEAR(hero->velocity.y, hero->_ladder_speed, 1e-4f);
  }
  EXPECT_GT(taken, 20);  // from a little inside the edge to the ladder's middle
  EXPECT_LT(taken, 81);  // not from beside it
}

}  // namespace
}  // namespace qmtest
