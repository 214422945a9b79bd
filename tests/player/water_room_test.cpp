// The water, ladder and meals demo room: it opens with its pool, ladders, liftables, fire and spikes.
#include "engine/physics/collider2d.h"
#include "tests/player/water_fixture.h"
#include "world/water_logic.h"

namespace qmtest {
namespace {

TEST_F(WaterRoomTest, OpensWithItsPoolLaddersAndFire) {
  EXPECT_EQ(AllErrors(), "");
  auto& names = QM2::director->name_transform_map;
  for (const char* name : {"demo_pool", "demo_ladder", "demo_bar", "campfire_npc"})
    ASSERT_TRUE(names.count(name) && names[name]) << name;
  EXPECT_NE(names["demo_pool"]->object()->GetComponent<WaterLogic>(), nullptr);
  EXPECT_EQ(names["demo_ladder"]->object()->layer(), int(GL::num_layer_LADDER));
}

}  // namespace
}  // namespace qmtest
