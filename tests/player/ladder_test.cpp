// Ladder climbing in the demo room: the slant continuation, the top jump, stepping off onto a floor,
// the side hop under a ceiling, and the stop when the stick is let go.
#include "engine/render/animator.h"
#include "tests/player/water_fixture.h"

namespace qmtest {
namespace {

using eng::Key;

class LadderTest : public WaterRoomTest {
 protected:
  // On the ladder at (x, y), holding the keys, after one frame of climbing.
  void Climb(float x, float y, std::initializer_list<Key> keys) {
    for (Key k : keys) Hold(k);
    Step();  // the snapshot reads the keys
    Place(x, y);
    Go(VS::ON_LADDER);
    Step();
  }
};

TEST_F(LadderTest, TheSlantUpToTheLeftMovesDiagonally) {
  // Near the top of the straight part the way up ends; the 45 degree slant continues up-left.
  Climb(kLadderX, kLadderTopY - 0.3f, {Key::W});
  bool slanted = StepUntil([&] { return hero->velocity.x != 0.f || State() != VS::ON_LADDER; }, 60);
  ASSERT_TRUE(slanted);
  ASSERT_EQ(State(), VS::ON_LADDER);
  EXPECT_NEAR(hero->velocity.x, -1.5f, 1e-3f);
  EXPECT_NEAR(hero->velocity.y, 1.5f, 1e-3f);
  const float x0 = Pos().x;
  Step(20);
  EXPECT_LT(Pos().x, x0 - 0.3f);  // it keeps going up the slant
  EXPECT_EQ(State(), VS::ON_LADDER);
}

TEST_F(LadderTest, UpAtTheTopWithNothingAboveJumpsStraightUpWithAPad) {
  Climb(kLoneBarLeft + 3.f, kLoneBarY + 0.25f, {Key::W});  // the top of the bar
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(hero->velocity.x, 0.f, 1e-4f);  // the touch stick is untouched
  EXPECT_GT(hero->velocity.y, 0.f);
}

TEST_F(LadderTest, TheTopJumpLaunchesAtOneAndAFifthOfTheJumpSpeed) {
  Hold(Key::W);
  Step();
  Place(kLoneBarLeft + 3.f, kLoneBarY + 0.25f);
  Go(VS::ON_LADDER);
  hero->_STATE_ClimbingLadder();
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(hero->velocity.y, 1.2f * hero->jump_velocity, 1e-3f);
  EXPECT_EQ(hero->velocity.x, 0.f);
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
    Hold(Key::S);
    Step();
    Place(kLadderX, c.y);
    Go(VS::ON_LADDER);
    hero->_STATE_ClimbingLadder();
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
  Hold(Key::A);
  Step();
  Place(kCeilingBarLeft + 0.15f, kCeilingBarY);
  Go(VS::ON_LADDER);
  hero->_STATE_ClimbingLadder();
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(hero->velocity.x, -hero->jump_velocity, 1e-3f);
  EXPECT_NEAR(hero->velocity.y, hero->jump_velocity, 1e-3f);

  Place(kLoneBarLeft + 0.15f, kLoneBarY);
  Go(VS::ON_LADDER);
  hero->_STATE_ClimbingLadder();
  EXPECT_EQ(State(), VS::ON_LADDER);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_FALSE(hero->_anim->enabled());

  // Further in, pushing sideways climbs along the bar.
  Place(kLoneBarLeft + 2.f, kLoneBarY);
  hero->_STATE_ClimbingLadder();
  EXPECT_NEAR(hero->velocity.x, -hero->_ladder_speed, 1e-4f);
  EXPECT_TRUE(hero->_anim->enabled());
}

TEST_F(LadderTest, LettingGoStopsAndFreezesTheClimb) {
  Climb(kLadderX, kLadderTopY - 3.f, {Key::W});
  EXPECT_NEAR(hero->velocity.y, hero->_ladder_speed, 1e-4f);
  Release(Key::W);
  Step(2);
  EXPECT_EQ(State(), VS::ON_LADDER);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_EQ(hero->velocity.y, 0.f);
  EXPECT_FALSE(hero->_anim->enabled());
  // Leaving the ladders ends the climb.
  Place(kLadderX + 3.f, kLadderTopY - 3.f);
  Step();
  EXPECT_NE(State(), VS::ON_LADDER);
}

}  // namespace
}  // namespace qmtest
