// The room objects' demo room in the main scene: the burning kindling lights its campfire, the crate
// that falls into the clear water gets its ring, the tile floats, the recycler waits and the
// developer's tester takes a hit.
#include <gtest/gtest.h>

#include "core/sprite_lib.h"
#include "level/animated_tile_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hurtbox.h"
#include "port/tester_logic.h"
#include "tests/app/placed_scene.h"
#include "world/aonc_logic.h"
#include "world/objects/water_circle_logic.h"
#include "world/recycler_logic.h"
#include "world/water_logic.h"

namespace apptest {
namespace {

using DemoObjectsTest = PlacedSceneTest;

TEST_F(DemoObjectsTest, TheCampfireBurnsTheCrateWadesAndTheTileFloats) {
  QM2::sprite_lib->all_item_sprites.resize(300);  // the loot's picture slots (scene data)
  ASSERT_TRUE(Open("demo_objects")) << AllErrors();
  Frames(120);
  EXPECT_EQ(AllErrors(), "");
  auto& names = QM2::director->name_transform_map;
  // Only the cactus is left of the attackable objects: the kindling became the campfire.
  ASSERT_EQ(Live<AONCLogic>().size(), 1u);
  EXPECT_EQ(Live<AONCLogic>()[0]->_type, AONCLogic::AONC_TYPE::CACTI_S);
  EXPECT_NEAR(names.at("campfire_graphic")->position().y, names.at("campfire_wood")->position().y - 0.3125f,
              1e-4f);
  EXPECT_EQ(Live<WaterLogic>().size(), 2u);
  // The crate rests in the clear water with a ring on the surface above it.
  BoxLogic* crate = Only<BoxLogic>();
  ASSERT_NE(crate, nullptr);
  const WaterCircleLogic* ring = nullptr;
  for (WaterCircleLogic* r : Live<WaterCircleLogic>())
    if (r->_target && r->_target->object() == crate->object()) ring = r;
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->transform().position().y,
                  names.at("demo_water")->object()->GetComponent<WaterLogic>()->_surface_y_pos);
  EXPECT_TRUE(names.at("demo_float")->object()->GetComponent<AnimatedTileLogic>()->_USE_FLOAT_EFFECT);
  ASSERT_NE(Only<RecyclerLogic>(), nullptr);
  EXPECT_EQ(Only<RecyclerLogic>()->DisplayText(), "--");
  // The developer's tester: a hit runs its script and starts its effect cycle.
  TesterLogic* tester = Only<TesterLogic>();
  ASSERT_NE(tester, nullptr);
  EXPECT_EQ(tester->_type, TesterLogic::TEST_TYPE::JSL1);
  EXPECT_EQ(tester->_hit_GIS, "FILE_MARK_OC,demo_tester_hit");
  auto* hurt = tester->_hurtbox->GetComponent<Hurtbox>();
  EXPECT_FALSE(hurt->_hurtable->ReceiveAttackResult({}));
  Frames(15);
  EXPECT_EQ(tester->action_index, 0);
  EXPECT_LT(tester->_sprite->color().a, 0.95f);
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace apptest
