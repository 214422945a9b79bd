// The hero in the pool: diving in and floating up, the surface spring, the dash phases, and the
// non-swimmer who drowns and comes back at the checkpoint with a penalty.
#include "core/db.h"
#include "engine/render/animator.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "tests/player/water_fixture.h"

namespace qmtest {
namespace {

class WaterTest : public WaterRoomTest {
 protected:
  static constexpr eng::Vec3 kCheckpoint{3.f, kFloorY + kHalfHeight, 0.f};

  void SetUp() override {
    WaterRoomTest::SetUp();
    probe->RecordCheckpoint(kCheckpoint, 0, "right", true);
  }
  // Floating in the pool, half under water, in the water state given.
  void Float(VS state, float wait = 0.f) {
    Place(kPoolX, kFloorY);
    Step();
    Go(state, wait);
    hero->_percent_submersed_in_water = 0.5f;
    hero->_percent_above_water = 0.5f;
  }
  // Frames of the routine followed by the frame's water step.
  void RunInWater(int n = 1) {
    for (int i = 0; i < n; ++i) {
      RunRoutine();
      hero->_WaterStep();
    }
  }
  template <class F>
  int RunInWaterUntil(F&& done, int max) {
    for (int i = 0; i <= max; ++i) {
      if (done()) return i;
      RunInWater();
    }
    return max + 1;
  }
};

TEST_F(WaterTest, ANonSwimmerWhoFloatedLongerThan3SecondsIsReturnedInTheFirstDrowningFrame) {
  hero->DEBUG_CAN_SWIM = false;
  Float(VS::WATER_FLOATING, 3.5f);
  Stats().stamina = 25.5f;
  // The drain of max_stamina / 120 a frame runs the quiet stamina test dry within a frame or two.
  ASSERT_LE(RunInWaterUntil([&] { return hero->_RoutineIs(&VizuLogicOne::_STATE_Drowning); }, 10), 10);
  RunInWater();
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_NEAR(Pos().x, kCheckpoint.x, 1e-3f);
}

TEST_F(WaterTest, ANonSwimmerWhoDivedLessThan3SecondsAgoStrugglesUntil3SecondsAfterTheDive) {
  hero->DEBUG_CAN_SWIM = false;
  Float(VS::WATER_JUST_DIVED);
  Stats().stamina = 25.5f;
  ASSERT_LE(RunInWaterUntil([&] { return hero->_RoutineIs(&VizuLogicOne::_STATE_Drowning); }, 10), 10);
  const float drowning_from = hero->_wait_time;
  ASSERT_LT(drowning_from, 1.f);
  const int frames =
      RunInWaterUntil([&] { return !hero->_RoutineIs(&VizuLogicOne::_STATE_Drowning); }, 60 * 4);
  EXPECT_EQ(State(), VS::DEFAULT);
  // The struggle lasts until 3 s after the dive's entry.
  EXPECT_NEAR(drowning_from + frames / 60.f, 3.f, 0.05f);
}

TEST_F(WaterTest, TheDrownedHeroKeepsThirtyStaminaOrGetsFiftyAndMeetsThePenaltyAtTheCheckpoint) {
  for (float stamina : {30.f, 10.f}) {
    SCOPED_TRACE(stamina);
    hero->DEBUG_CAN_SWIM = false;
    Float(VS::WATER_FLOATING);
    hero->StateFn = &VizuLogicOne::_STATE_Drowning;
    hero->_wait_time = 3.01f;
    Stats().stamina = stamina;
    const size_t before = BorrowedHitboxes().size();
    hero->_STATE_Drowning();
    EXPECT_EQ(State(), VS::DEFAULT);
    EXPECT_EQ(Stats().stamina, stamina < 25.f ? 50.f : stamina);
    std::vector<Hitbox*> now = BorrowedHitboxes();
    ASSERT_EQ(now.size(), before + 1);
    const Hitbox* penalty = now.back();
    EXPECT_EQ(penalty->team_orientation, Hitbox_TEAM_ORIENTATION::ENEMY);
    EXPECT_EQ(penalty->logic_holder, nullptr);
    EXPECT_EQ(penalty->attack_stats.damage_amount,
              ItemGenerator::TableAt(DB::AT_map, "drowning").damage_amount);
    // Placed after the return: where the hero now is, at the checkpoint.
    EXPECT_NEAR(penalty->transform().position().x, Pos().x, 1e-4f);
    EXPECT_NEAR(penalty->transform().position().y, Pos().y, 1e-4f);
    EXPECT_NEAR(Pos().x, kCheckpoint.x, 1e-3f);
  }
}

TEST_F(WaterTest, ADiverSinksRisesAndFloatsAndTheSpringHoldsHalfTheBodyUnderWater) {
  Float(VS::WATER_JUST_DIVED);
  hero->_water_rise_rate = 40.f;
  hero->velocity = {0.f, -1.f};
  RunRoutine();
  EXPECT_NEAR(hero->velocity.y, -1.f + 40.f / 60.f, 1e-4f);  // still sinking, slowing down
  RunRoutine();
  EXPECT_EQ(State(), VS::WATER_JUST_DIVED);
  RunRoutine();  // rising with more than 20 % above water: half the speed, floating
  EXPECT_EQ(State(), VS::WATER_FLOATING);
  EXPECT_NEAR(hero->velocity.y, 0.5f * (2.f * 40.f / 60.f - 1.f + 20.f / 60.f), 1e-4f);

  struct Case {
    float submersed;
    float vy_sign;
  };
  for (const Case& c : {Case{0.8f, 1.f}, Case{0.2f, -1.f}, Case{0.5f, 0.f}}) {
    SCOPED_TRACE(c.submersed);
    hero->velocity.y = 0.f;
    hero->_percent_submersed_in_water = c.submersed;
    hero->_percent_above_water = 1.f - c.submersed;
    RunRoutine();
    EXPECT_EQ((hero->velocity.y > 0.f) - (hero->velocity.y < 0.f), c.vy_sign);
  }
}

TEST_F(WaterTest, TheDashKeepsItsSpeedOnlyBetweenItsStartAndSlowEvents) {
  Float(VS::WATER_DASH);
  hero->transform().SetLocalScale({1, 1, 1});
  hero->velocity.x = 8.f;
  RunRoutine();
  EXPECT_LT(hero->velocity.x, 8.f);  // phase 0 glides down
  hero->velocity.x = 8.f;
  hero->_misc_count = 1;  // "start_swim_dash"
  RunRoutine(5);
  EXPECT_EQ(hero->velocity.x, 8.f);
  hero->_misc_count = 2;  // "slow_swim_dash"
  RunRoutine();
  EXPECT_LT(hero->velocity.x, 8.f);
  // After 0.975 s in the dash: floating.
  const int frames = RunRoutineUntil([&] { return State() != VS::WATER_DASH; }, 60);
  EXPECT_EQ(State(), VS::WATER_FLOATING);
  EXPECT_EQ(frames + 7, 59);
}

TEST_F(WaterTest, JumpingOutOfDeepWaterCosts14AndStartsBelowTheJumpSpeed) {
  Float(VS::WATER_FLOATING);
  Step(30);
  ASSERT_EQ(State(), VS::WATER_FLOATING);
  ASSERT_GT(hero->_percent_above_water, 0.2f);
  Stats().stamina = 60.f;
  hero->stamina_stun = 2.f;  // no regeneration meanwhile
  Tap(eng::Key::Space);
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_NEAR(Stats().stamina, 46.f, 1e-3f);
  EXPECT_NEAR(hero->velocity.y, hero->jump_velocity - 1.f, 1e-3f);
  EXPECT_NEAR(hero->momentum.y, -4.5f, 1e-3f);
}

TEST_F(WaterTest, ASwimmerOutOfBreathUnderWaterDivesAgainAsANonSwimmerForThatEntry) {
  Float(VS::WATER_FLOATING);
  hero->_percent_above_water = 0.1f;
  Stats().stamina = -49.99f;
  hero->_WaterStep();
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_DivedIntoWater));
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 138);  // the non-swimmer's dive
  EXPECT_TRUE(hero->DEBUG_CAN_SWIM);
  EXPECT_LE(Stats().stamina, -50.f);
  // At -51 or below the drain stops.
  Stats().stamina = -51.f;
  hero->_WaterStep();
  EXPECT_EQ(Stats().stamina, -51.f);
}

}  // namespace
}  // namespace qmtest
