// The hero's frame in the demo room: an open menu stops everything but the state timer; a cutscene
// stops the hero's own moves and its input but not its stamina regeneration.
#include <gtest/gtest.h>

#include "tests/player/hero_fixture.h"
#include "ui/menu_logic.h"

namespace {

using eng::Key;

class FrameGatesTest : public qmtest::HeroTest {
 protected:
  // The hero standing two units above the floor of its arrival point, short of stamina and not
  // stunned.
  void LiftAndTire() {
    hero->_GoToState(VS::DEFAULT, 0.f);
    hero->velocity = {0.f, 0.f};
    hero->transform().SetPosition(Pos() + eng::Vec3{0, 2, 0});
    Stats().max_stamina = 100.f;
    Stats().stamina = 10.f;
    hero->stamina_stun = 0.f;
    hero->i_frames = 40;
  }
};

TEST_F(FrameGatesTest, WithTheMenuOpenOnlyTheStateTimerRuns) {
  LiftAndTire();
  QM2::menu->is_active = true;
  Hold(Key::D);
  Hold(Key::LeftShift);
  const float wait = hero->_wait_time;
  const eng::Vec3 at = Pos();
  Step(30);  // time runs: the engine's time scale stays 1
  EXPECT_NEAR(hero->_wait_time, wait + 0.5f, 1e-3f);
  EXPECT_EQ(Pos(), at);
  EXPECT_EQ(hero->velocity, eng::Vec2(0, 0));  // no gravity
  EXPECT_FLOAT_EQ(Stats().stamina, 10.f);      // no regeneration either
  EXPECT_EQ(hero->i_frames, 40);               // nor the fixed step's bookkeeping
  EXPECT_EQ(State(), VS::DEFAULT);             // the held keys start no sprint

  // Closed again, the frame goes on: the hero falls, regenerates, the fixed step counts.
  QM2::menu->is_active = false;
  Step(10);
  EXPECT_LT(Pos().y, at.y);
  EXPECT_GT(Stats().stamina, 10.f);
  EXPECT_LT(hero->i_frames, 40);
}

TEST_F(FrameGatesTest, WhileDirectingTheHeroNeitherFallsNorMovesButRegenerates) {
  LiftAndTire();
  QM2::director->is_directing = true;
  Hold(Key::D);
  const eng::Vec3 at = Pos();
  Step(30);
  EXPECT_EQ(Pos(), at);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_NEAR(Stats().stamina, 10.f + 50.f * 0.5f, 1.f);  // 50 a second

  // A stun holds regeneration back, also during the cutscene.
  hero->stamina_stun = 2.f;
  const float stamina = Stats().stamina;
  Step(30);
  EXPECT_FLOAT_EQ(Stats().stamina, stamina);
  EXPECT_NEAR(hero->stamina_stun, 1.5f, 1e-3f);
}

}  // namespace
