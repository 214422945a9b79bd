// The fishing rod in the first demo room: the cast's strength grows with the hold, a tap throws
// the lure short and low, two seconds throw it at full strength, and running out of stamina while
// charging casts at once with the snap of the line.
#include "engine/input/keys.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/player/tools_fixture.h"
#include "town/fish_lure_logic.h"

namespace qmtest {
namespace {

constexpr int kRod = 40;

class RodTest : public ToolsTest {
 protected:
  // Holds the tool button in the charge for `seconds`, then lets go; the lure's velocity at the cast.
  eng::Vec2 Cast(float seconds) {
    Enter(VS::FISH_ROD_CHARGE, kRod);
    Hold(eng::Key::K);
    const bool held = StepUntil([&] { return hero->_wait_time > seconds; }, 400);
    EXPECT_TRUE(held);
    Release(eng::Key::K);
    EXPECT_TRUE(StepUntil([&] { return State() == VS::FISH_ROD_CAST; }, 5));
    return hero->_fish_lure_logic->_rb->velocity();
  }
};

TEST_F(RodTest, ATapCastsShortAndAFullHoldCastsFar) {
  ASSERT_NE(hero->_fish_lure_logic, nullptr);
  const eng::Vec2 tap = Cast(0.2f);
  EXPECT_NEAR(tap.x, 5.6f, 0.3f);  // facing right
  EXPECT_NEAR(tap.y, 2.0f, 0.2f);
  EXPECT_EQ(hero->_fish_lure_logic->_curr_state, FishLureLogic::LURE_STATE::IN_AIR);
  EXPECT_TRUE(Plays(217).empty());

  hero->_GoToState(VS::DEFAULT, 0.f);
  Stats().stamina = 300.f;
  const eng::Vec2 full = Cast(2.4f);
  EXPECT_FLOAT_EQ(full.x, 20.f);
  EXPECT_FLOAT_EQ(full.y, 11.f);
  EXPECT_NEAR(Stats().stamina, 300.f - 50.f, 1.f);  // 25 a second until tick 100
}

TEST_F(RodTest, RunningDryWhileChargingCastsWithTheSnap) {
  Enter(VS::FISH_ROD_CHARGE, kRod);
  Stats().stamina = 20.f;
  Hold(eng::Key::K);
  ASSERT_TRUE(StepUntil([&] { return State() == VS::FISH_ROD_CAST; }, 120));
  EXPECT_EQ(Plays(217, 2).size(), 1u);
  EXPECT_LE(Stats().stamina, 1.f);
  EXPECT_NEAR(hero->_fish_lure_logic->_rb->velocity().x, 4.f + 16.f * 0.5f * (0.2f + 19.f / 25.f), 0.5f);
}

}  // namespace
}  // namespace qmtest
