// The hero's air states in the practice room, driven frame by frame: the jump and its cut, jumps
// refused on steep ground, the landing lag, and the rocket hover's stick, fuel and fall time.
#include "tests/player/moves_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {
namespace {

// The highest point of a jump above the start and when it was reached, releasing the jump button
// after `hold_frames` frames.
struct Apex {
  float height = 0.f;
  float seconds = 0.f;
};

class HeroJumpTest : public HeroMovesTest {
 protected:
  Apex Jump(int hold_frames) {
    const float start = Pos().y;
    Hold(eng::Key::Space);
    Apex apex;
    for (int frame = 1; frame <= 90; ++frame) {
      if (frame == hold_frames + 1) Release(eng::Key::Space);
      Step(1);
      if (Pos().y - start > apex.height) apex = {Pos().y - start, frame / 60.f};
    }
    Release(eng::Key::Space);
    return apex;
  }
};

TEST_F(HeroJumpTest, AHeldJumpPeaksNearItsHeightAndAnEarlyReleaseLowersIt) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  const Apex full = Jump(90);
  EXPECT_NEAR(full.height, 3.3f, 0.1f) << "3.5 minus what the move's clamp of vy to 15 takes";
  EXPECT_NEAR(full.seconds, 0.4f, 0.04f);
  EXPECT_EQ(State(), VS::DEFAULT);

  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  const Apex cut = Jump(6);
  EXPECT_LT(cut.height, full.height - 1.f);
  EXPECT_LT(cut.seconds, full.seconds);
}

TEST_F(HeroJumpTest, BothFeetOnSteepGroundRefuseTheJumpUnlessAFootIsFlatOrTheTimerIsNegative) {
  // In the valley both feet stand on 60 degree slopes.
  ASSERT_TRUE(PlaceAt(kValleyX, kFloorY + 2.f));
  const eng::Vec2 feet = hero->_mover2->VizuScanSlopeAngles();
  ASSERT_GT(feet.x, 50.f);
  ASSERT_GT(feet.y, 50.f);
  const float y = Pos().y;
  Tap(eng::Key::Space);
  Step(2);
  EXPECT_NEAR(Pos().y, y, 0.3f);
  EXPECT_NE(State(), VS::IN_AIR);
  EXPECT_LE(hero->velocity.y, 0.f);

  // The same ground after a long slide (the second timer at -1) lets the jump go.
  ASSERT_TRUE(PlaceAt(kValleyX, kFloorY + 2.f));
  hero->_wait_time_alt = -1.f;
  Tap(eng::Key::Space);
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_GT(hero->velocity.y, 10.f);

  // At the plateau's edge one foot is flat.
  ASSERT_TRUE(PlaceAt(kSlopeTopX - 0.2f, kPlateauY + 1.f));
  Tap(eng::Key::Space);
  EXPECT_EQ(State(), VS::IN_AIR);
}

TEST_F(HeroMovesTest, TheLandingLagGrowsWithTheFallAndAHardLandingSoundsItsWeight) {
  struct Row {
    float fall, lag;
  };
  for (Row r : {Row{0.4f, 0.f}, Row{0.5f, 0.f}, Row{1.0f, 0.3f}, Row{1.5f, 0.5f}, Row{3.f, 0.5f}})
    EXPECT_NEAR(hero->_GetLandingLagAmt(false, r.fall), r.lag, 1e-5f) << "fall " << r.fall;

  // A fall of about a second from the top of the room onto the floor.
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  hero->transform().SetPosition({kRunX + 5.f, kStandY + 13.4f, 0.f});
  ClearSfx();
  float fall_time = 0.f;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (hero->_fall_time > 0.f) fall_time = hero->_fall_time;
        return State() == VS::LANDING_LAG;
      },
      120));
  ASSERT_GE(fall_time, 1.f);
  EXPECT_LT(fall_time, 1.1f);
  EXPECT_NEAR(1.f - hero->_wait_time, hero->_GetLandingLagAmt(false, fall_time), 0.02f);
  const qmtest::SfxPlay* thud = LastSfx(108);
  ASSERT_NE(thud, nullptr);
  EXPECT_FLOAT_EQ(thud->volume, 1.f);
  EXPECT_FLOAT_EQ(thud->pitch, 0.6f);
  // The lag lasts its length, then the hero rises through the crouch.
  int lag_frames = 0;
  while (State() == VS::LANDING_LAG && lag_frames < 60) {
    Step(1);
    ++lag_frames;
  }
  EXPECT_NEAR(lag_frames / 60.f, hero->_GetLandingLagAmt(false, fall_time), 0.03f);
  EXPECT_EQ(State(), VS::DUCK_STATE);
}

class HeroHoverTest : public HeroMovesTest {
 protected:
  // Jumps and starts the rocket hover with a held grab press.
  bool StartHover() {
    Tap(eng::Key::Space);
    Step(8);
    Hold(eng::Key::F);
    const bool hovering = StepUntil([&] { return hero->_RoutineIs(&VizuLogicOne::_STATE_Hovering); }, 10);
    Release(eng::Key::F);
    return hovering;
  }
};

TEST_F(HeroHoverTest, OnlyAStickFullyDownEndsTheHover) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  ASSERT_TRUE(StartHover());
  Stick(0.f, -0.89f);
  Step(10);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Hovering));
  Stick(0.f, -1.f);
  Step(1);
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_FALSE(hero->openRocket);

  // The snapshot rounds a stick beyond 0.9 to a full push, so -0.95 is tried on the routine itself.
  Stick(0.f, 0.f);
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  ASSERT_TRUE(StartHover());
  control->UP_DOWN_AXIS = -0.95f;
  hero->_STATE_Hovering();
  EXPECT_EQ(State(), VS::HOVERING);
  control->UP_DOWN_AXIS = -1.f;
  hero->_STATE_Hovering();
  EXPECT_EQ(State(), VS::IN_AIR);
}

TEST_F(HeroHoverTest, TheHoverBurnsFasterAboveTheActionLimitAndSinksBelowIt) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  ASSERT_TRUE(StartHover());
  Step(20);
  float before = Stats().stamina;
  Step(30);
  EXPECT_NEAR(before - Stats().stamina, 37.5f * 0.5f, 0.5f);
  EXPECT_GE(hero->velocity.y, 0.f) << "with fuel to spare the hover holds its height";

  Stats().stamina = 25.f;
  Step(1);
  before = Stats().stamina;
  Step(30);
  EXPECT_NEAR(before - Stats().stamina, 25.f * 0.5f, 0.5f);
  EXPECT_LE(hero->velocity.y, -1.f + 1e-4f) << "low on fuel it sinks";
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Hovering));
}

TEST_F(HeroHoverTest, HoveringCapsTheFallTimeAtOneAndTakesItAwayFasterThanASinkAddsIt) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  ASSERT_TRUE(StartHover());
  Stats().stamina = 24.f;  // low on fuel: the hover sinks, and sinking counts as falling
  Step(2);
  hero->_fall_time = 3.f;
  Step(1);
  EXPECT_NEAR(hero->_fall_time, 1.f - 2.f / 60.f + 1.f / 60.f, 1e-4f);
  Step(15);
  EXPECT_NEAR(hero->_fall_time, 1.f - 16.f / 60.f, 1e-3f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Hovering));
}

}  // namespace
}  // namespace qmtest
