// The hero in the main scene: creation, start and the arrival in a room.
#include "tests/player/hero_fixture.h"

namespace qmtest {
namespace {

TEST_F(HeroTest, StartsWithTheJumpPhysicsAndTheDefaultRoutine) {
  EXPECT_NEAR(hero->vizu_gravity, -43.75f, 1e-3f);
  EXPECT_NEAR(hero->jump_velocity, 17.5f, 1e-3f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Default));
}

}  // namespace
}  // namespace qmtest
