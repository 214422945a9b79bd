// The third demo room in the main scene: every kind it places builds from the file with the
// game's own classes.
#include <gtest/gtest.h>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/sprite_lib.h"
#include "effects/particle_generator.h"
#include "foes/machines/viking_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/loot_logic.h"
#include "tests/app/placed_scene.h"
#include "town/npc_logic.h"
#include "world/ai_zone.h"
#include "world/aonc_logic.h"
#include "world/pipe_node_logic.h"
#include "world/save_circle_logic.h"
#include "world/water_logic.h"

namespace apptest {
namespace {

using DemoRoom03Test = PlacedSceneTest;

// The asserts that guard pointers stop the test before a missing object is dereferenced; the plain
// expects let the remaining kinds be checked after one of them fails.
TEST_F(DemoRoom03Test, EveryPlacedKindBuildsFromTheFile) {
  // Must come before Open, because the loot is built while the room loads.
  QM2::sprite_lib->all_item_sprites.resize(300);  // the loot's picture slots (scene data)
  ASSERT_TRUE(Open("demo_room_03")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // A second check beside AllErrors: a kind without a builder would show up here as a log entry,
  // and the entry's text is printed on failure.
  for (const eng::LogEntry& e : eng::Log::Recent())
    EXPECT_EQ(e.message.find("not built yet"), std::string::npos) << e.message;

  ASSERT_NE(Only<VikingLogic>(), nullptr);
  EXPECT_EQ(Only<VikingLogic>()->_instruction, "sentry");
  EXPECT_EQ(Only<VikingLogic>()->_state, VikingLogic::VIKING_STATE::SENTRY_IDLE);
  ASSERT_NE(Only<PhalanxLogic>(), nullptr);
  EXPECT_EQ(Only<PhalanxLogic>()->platform_index, 1);
  EXPECT_EQ(Only<PhalanxLogic>()->travel_data[1].size(), 1u);

  int talkers = 0, marks = 0;
  // The conditional picks which counter the increment applies to, since talkers and floating marks
  // share one component class.
  for (NpcLogic* n : Live<NpcLogic>()) (n->IsPointOfInterest() ? marks : talkers)++;
  EXPECT_EQ(talkers, 1);
  EXPECT_EQ(marks, 1);  // the save point's "!"
  EXPECT_TRUE(dynamic_cast<SaveCircleLogic*>(QM2::services.save_point)->object()->activeSelf());

  int kindling = 0, fields = 0;
  // Every type other than BLOCK_FIELD lands in kindling, so an unexpected type would break that
  // count.
  for (AONCLogic* a : Live<AONCLogic>()) (a->_type == AONCLogic::AONC_TYPE::BLOCK_FIELD ? fields : kindling)++;
  EXPECT_EQ(kindling, 1);
  EXPECT_EQ(fields, 1);
  ASSERT_NE(Only<BoxLogic>(), nullptr);
  EXPECT_EQ(Only<BoxLogic>()->_what, BoxLogic_WHAT::Q1_WOOD_S);
  ASSERT_NE(Only<LootLogic>(), nullptr);
  EXPECT_EQ(Only<LootLogic>()->quantity, 2);
  ASSERT_NE(PipeNodeLogic::pipes_array[0], nullptr);
  ASSERT_NE(PipeNodeLogic::pipes_array[1], nullptr);
  // Ladders are counted through the pool, as live copies of the builder's template.
  EXPECT_EQ(E().pools().CountLive(builder->ladder_template), 1);
  ASSERT_NE(Only<WaterLogic>(), nullptr);
  EXPECT_EQ(Only<WaterLogic>()->surface_color_string, "3a6f8f");
  EXPECT_EQ(Live<AIZone>().size(), 2u);
  EXPECT_EQ(QM2::p_g->particle_emitters[0]->emitter_name, "pollen");
}

}  // namespace
}  // namespace apptest
