// The on-screen controller learns each room's name as the room loads: the probe's fixed return
// positions are looked up by it.
#include "port/virtual_controller.h"
#include "tests/player/hero_fixture.h"

namespace qmtest {

TEST_F(HeroTest, TheOnScreenControllerKnowsTheRoomItIsIn) {
  ASSERT_NE(control->vc, nullptr);
  EXPECT_EQ(control->vc->visualChanger.currentLevel, "demo_room_01");
  ASSERT_TRUE(OpenRoom("demo_room_02"));
  EXPECT_EQ(control->vc->visualChanger.currentLevel, "demo_room_02");
}

}  // namespace qmtest
