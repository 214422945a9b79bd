// The level builder warms the projectile pool when it starts: its fifteen NONE shots at the origin
// end by themselves and leave the pool at least fifteen deep for every room.
#include <memory>

#include "core/db.h"
#include "core/save_data_handler.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "tests/level/level_test_support.h"

namespace leveltest {
namespace {

class ProjectilePoolTest : public HubRoomTest {
 protected:
  void SetUp() override {
    HubRoomTest::SetUp();
    // The game's start order: the spawn hub is there when the level builder starts.
    E().Destroy(builder->gameObject());
    builder = E().CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
    Frames(2);
  }
};

TEST_F(ProjectilePoolTest, ARoomLoadLeavesFifteenPooledProjectilesReady) {
  eng::Pools& pools = E().pools();
  EXPECT_EQ(pools.CountLive("Projectile"), 15);
  for (eng::Object* o : pools.Live("Projectile")) {
    EXPECT_EQ(o->GetComponent<ProjectileLogic>()->projectile_type, ProjectileLogic::PROJECTILE_TYPE::NONE);
    EXPECT_EQ(o->transform().position(), (eng::Vec3{0, 0, 0}));
  }
  Frames(12);  // 0.2 s: every warming shot has ended
  EXPECT_EQ(pools.CountLive("Projectile"), 0);
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  EXPECT_GE(pools.CountPooled("Projectile"), 15);
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace leveltest
