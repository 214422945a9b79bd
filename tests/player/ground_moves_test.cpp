// The hero's ground states in the practice room, driven frame by frame: turning, steep ground and
// sliding, the sprint running out of stamina, and a roll into a wall.
#include "effects/juice_engine.h"
#include "engine/render/animator.h"
#include "physics_combat/hitbox.h"
#include "tests/player/moves_fixture.h"

namespace qmtest {
namespace {

TEST_F(HeroMovesTest, ASecondReversedFrameTurnsUnlessTheStickRestedBetween) {
  ASSERT_TRUE(PlaceAt(kRunX + 10.f, kStandY + 0.5f, true));
  Stick(-1.f);
  Step(1);
  EXPECT_TRUE(FacingRight()) << "one reversed frame does not turn";
  Step(1);
  EXPECT_FALSE(FacingRight());

  Stick(0.f);
  Step(10);  // rests: the count is 0
  Stick(1.f);
  Step(1);
  Stick(0.f);
  Step(1);  // the dead zone lowers the count again
  Stick(1.f);
  Step(1);
  EXPECT_FALSE(FacingRight()) << "the rest in between undid the first reversed frame";
  Step(1);
  EXPECT_TRUE(FacingRight());
}

TEST_F(HeroMovesTest, SteepGroundBesideAGapSlidesAfterATenthButAFlatFootNever) {
  // On the 60 degree slope the lower foot is over nothing: the ground counts as steep.
  ASSERT_TRUE(PlaceAt(kSlopeTopX + 2.5f, kPlateauY - 3.f));
  int frames_in_default = 0;
  while (State() == VS::DEFAULT && frames_in_default < 60) {
    Step(1);
    ++frames_in_default;
  }
  EXPECT_EQ(State(), VS::SLIP_ON_SLOPE);
  EXPECT_GE(frames_in_default, 6);
  EXPECT_LE(frames_in_default, 8);

  // At the plateau's edge one foot stands on flat ground (angle 0) and the other over the slope.
  ASSERT_TRUE(PlaceAt(kSlopeTopX - 0.2f, kPlateauY + 1.f));
  const eng::Vec2 feet = hero->_mover2->VizuScanSlopeAngles();
  EXPECT_EQ(feet.x, 0.f);
  EXPECT_GT(feet.y, 50.f);
  Step(90);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->_wait_time_alt, 0.f);
}

TEST_F(HeroMovesTest, AfterASlideOfMoreThanTwoSecondsTheNextNeedsMoreThanOneSecond) {
  ASSERT_TRUE(PlaceAt(kSlopeTopX + 0.8f, kPlateauY));
  ASSERT_TRUE(StepUntil([&] { return State() == VS::SLIP_ON_SLOPE; }, 30));
  const float start_x = Pos().x;
  int slide_frames = 0;
  while (State() == VS::SLIP_ON_SLOPE && slide_frames < 300) {
    Step(1);
    ++slide_frames;
  }
  ASSERT_EQ(State(), VS::DEFAULT) << "the slide ends on the slope itself";
  EXPECT_NEAR(slide_frames / 60.f, 2.f, 0.05f);
  EXPECT_GT(Pos().x, start_x + 1.f) << "it slid down to the right";
  EXPECT_FLOAT_EQ(hero->_wait_time_alt, -1.f);
  int stand_frames = 0;
  while (State() == VS::DEFAULT && stand_frames < 200) {
    Step(1);
    ++stand_frames;
  }
  EXPECT_EQ(State(), VS::SLIP_ON_SLOPE);
  EXPECT_NEAR(stand_frames / 60.f, 1.1f, 0.05f);
}

TEST_F(HeroMovesTest, AgainstASteepSlopeTheWalkStaysIdleAndTheSpeedDrains) {
  // Walking left into the foot of the 60 degree slope: more than 46 degrees from up is a wall.
  ASSERT_TRUE(PlaceAt(23.f, kStandY + 0.3f, false));
  Stick(-1.f);
  ASSERT_TRUE(StepUntil([&] { return hero->_WallAhead(); }, 60));
  EXPECT_FALSE(hero->_WallInGalesWay_Helper(true));
  Step(1);
  const float vx = hero->velocity.x;
  Step(1);
  EXPECT_NEAR(hero->velocity.x, vx * std::pow(0.5f, 50.f / 60.f), 1e-3f);
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 0) << "pushed against the wall, the walk stays idle";
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(HeroMovesTest, ASprintOutOfStaminaDropsTheSprintInputButRunsOnUntilBelowRunSpeed) {
  ASSERT_TRUE(PlaceAt(kRunX + 1.f, kStandY + 0.5f, true));
  Stats().stamina = 30.f;
  control->bSprintMode = true;  // the touch controller's sprint latch
  Stick(1.f);
  ASSERT_TRUE(StepUntil([&] { return State() == VS::SPRINT_STATE; }, 10));
  ASSERT_TRUE(StepUntil([&] { return Stats().stamina <= 5.f; }, 120));
  EXPECT_FALSE(control->bSprintMode);
  EXPECT_FALSE(control->SPRINT_HELD);
  EXPECT_EQ(State(), VS::SPRINT_STATE);
  EXPECT_GT(hero->velocity.x, 10.5f) << "it has just begun to wind down";
  float last_vx = hero->velocity.x;
  int winding_down = 0;
  while (State() == VS::SPRINT_STATE && winding_down < 120) {
    last_vx = hero->velocity.x;
    Step(1);
    ++winding_down;
  }
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_GT(winding_down, 10) << "the sprint winds down instead of stopping at once";
  EXPECT_GE(last_vx, hero->max_vx_run);
  EXPECT_LT(hero->velocity.x, hero->max_vx_run);
}

TEST_F(HeroMovesTest, ARollIntoAWallBumpsOnItsSecondTickAndEndsInAShortLag) {
  ASSERT_TRUE(PlaceAt(kRightWallX - 3.5f, kStandY + 0.5f, true));
  Hold(eng::Key::LeftControl);
  ASSERT_TRUE(StepUntil([&] { return hero->_RoutineIs(&VizuLogicOne::_STATE_Ducking); }, 10));
  Stick(1.f);
  Tap(eng::Key::LeftShift);  // a sprint press while crouching rolls
  Release(eng::Key::LeftControl);
  ASSERT_TRUE(StepUntil([&] { return State() == VS::ROLLING; }, 5));
  int contact_frames = 0;
  while (State() == VS::ROLLING && contact_frames < 60) {
    if (hero->_WallAhead()) ++contact_frames;
    Step(1);
  }
  ASSERT_EQ(State(), VS::LANDING_LAG);
  EXPECT_GE(contact_frames, 2);
  EXPECT_LE(contact_frames, 3) << "the bump comes on the second 0.02 s tick against the wall";
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_EQ(control->num_frames_since_last_SPRINT_PRESSED, 100);

  // The bump's hitbox: the body's size half a unit ahead, the roll attack at 45 degrees.
  const Hitbox* bump = nullptr;
  for (Hitbox* h : E().FindObjectsOfType<Hitbox>())
    if (h->isActiveAndEnabled() && h->attack_stats.knock_back_angle == 45.f) bump = h;
  ASSERT_NE(bump, nullptr);
  EXPECT_NEAR(bump->transform().position().x, Pos().x + 0.5f, 0.05f);

  const int lag_frames = [&] {
    int n = 0;
    while (State() == VS::LANDING_LAG && n < 60) {
      Step(1);
      ++n;
    }
    return n;
  }();
  EXPECT_NEAR(lag_frames / 60.f, 0.35f, 0.03f);
  EXPECT_EQ(State(), VS::DUCK_STATE);
}

TEST_F(HeroMovesTest, ACrouchUnderACrateStandsUpOnlyAfterTenSeconds) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.3f));
  Hold(eng::Key::LeftControl);
  Step(40);
  ASSERT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Ducking));
  // A crate comes to rest on the crouching hero's head: standing up would not fit.
  eng::Transform* crate = Named("crate_floor");
  crate->SetPosition({Pos().x, hero->_platbox->bounds().max.y + 0.6f, 0.f});
  Step(30);
  ASSERT_GT(hero->_stuck_under_liftable_secs, 0.4f);
  Release(eng::Key::LeftControl);
  Step(60);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Ducking)) << "no room to stand";
  ASSERT_TRUE(StepUntil([&] { return State() == VS::DEFAULT; }, 600));
  EXPECT_NEAR(hero->_stuck_under_liftable_secs, 10.f, 0.05f);
}

TEST_F(HeroMovesTest, OnTheMapTheSprintNeedsTheActionLimitStopsAtFiveAndARestFreezesThePose) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.5f));
  hero->_GoToState(VS::MAP_MODE, 0.f);
  hero->stamina_stun = 100.f;  // no regeneration meanwhile
  Stats().stamina = 24.f;
  Stick(1.f);
  Hold(eng::Key::LeftShift);
  Step(5);
  EXPECT_FALSE(hero->_is_sprinting) << "below 25 the map sprint does not start";
  EXPECT_NEAR(hero->velocity.x, hero->_ladder_speed, 1e-4f);

  Stats().stamina = 40.f;
  hero->stamina_stun = 100.f;
  Step(1);
  EXPECT_TRUE(hero->_is_sprinting);
  EXPECT_NEAR(hero->velocity.x, hero->_ladder_speed * 1.5f, 1e-4f);
  const float before = Stats().stamina;
  Step(12);
  EXPECT_NEAR(before - Stats().stamina, 62.5f * 12.f / 60.f, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return !hero->_is_sprinting; }, 60));
  EXPECT_LE(Stats().stamina, 5.f);
  Release(eng::Key::LeftShift);

  Stick(0.f);
  Step(1);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_FALSE(hero->_anim->enabled()) << "at rest, long into the state, the pose freezes";

  // Fresh in the state, the pose freezes once the state timer reaches 0.1 s.
  hero->_GoToState(VS::MAP_MODE, 0.f);
  Step(3);
  EXPECT_TRUE(hero->_anim->enabled());
  Step(4);
  EXPECT_FALSE(hero->_anim->enabled());
}

}  // namespace
}  // namespace qmtest
