// Moving ladders: the first run lasts 100 steps, every later one 101, and the rider moves with it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"
#include "world/moving_ladder_logic.h"

namespace qmtest {
namespace {

class MovingLadderTest : public EngineTest {};

TEST_F(MovingLadderTest, ReversesAfter100StepsThenEvery101AndCarriesItsRider) {
  auto* ladder = E().CreateObject("MovingLadder")->AddComponent<MovingLadderLogic>();
  eng::Object* rider = E().CreateObject("Rider");
  rider->transform().SetPosition({5, 2, 0});
  ladder->AttachToLadder(&rider->transform());
  auto x = [&] { return ladder->transform().position().x; };

  for (int i = 0; i < 100; ++i) E().Step(0.02f);
  EXPECT_NEAR(x(), 100 * 4 * 0.02f, 1e-3f);
  EXPECT_NEAR(rider->transform().position().x - 5, x(), 1e-3f);
  E().Step(0.02f);  // step 101 reverses and already moves back
  EXPECT_NEAR(x(), 99 * 4 * 0.02f, 1e-3f);
  EXPECT_LT(ladder->vx, 0);
  for (int i = 0; i < 100; ++i) E().Step(0.02f);
  EXPECT_LT(ladder->vx, 0);  // 101 steps in the new direction so far
  E().Step(0.02f);
  EXPECT_GT(ladder->vx, 0);

  // Detaching forgets the rider whatever transform is passed.
  ladder->DetachFromLadder(nullptr);
  const float rider_x = rider->transform().position().x;
  E().Step(0.02f);
  EXPECT_EQ(rider->transform().position().x, rider_x);
  EXPECT_NEAR(rider->transform().position().y, 2, 1e-6f);
}

}  // namespace
}  // namespace qmtest
