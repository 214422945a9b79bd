// The stealer bird's and the fire fish's demo rooms in the desktop window: the bird on its perch
// and the fish in its pool, each placed from the level file and drawn where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include "foes/creatures/aqua_foe_logic.h"
#include "foes/creatures/stealer_bird_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/creatures/foe_window_fixture.h"

namespace groundfoes {
namespace {

using BirdFishWindowTest = FoeWindowTest;

TEST_F(BirdFishWindowTest, ThePerchedBirdAndThePoolsFishAreDrawnWhereTheyStand) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_stealer")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Frames(40);
  ASSERT_EQ(Live<StealerBirdLogic>().size(), 1u);
  ExpectDrawn<StealerBirdLogic>("stealer bird", {23, 118});

  ASSERT_TRUE(Open("demo_fire_fish")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Frames(40);
  ASSERT_EQ(Live<AquaFoeLogic>().size(), 1u);
  ExpectDrawn<AquaFoeLogic>("fire fish", {20, 116});
}

}  // namespace
}  // namespace groundfoes

#endif  // QM_HAVE_WINDOW
