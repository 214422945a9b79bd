// The harpy's and the world map's demo rooms as the player arrives: the perched harpy and the one
// the arrival calls in with its health bar, whose defeat pays out the room's script pack; the world
// map walked in map mode, where a caught hero fights in the plain's battle room and comes back.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "core/save_file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foes/creatures/harpy_logic.h"
#include "foes/creatures/world_map_foe_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/level/level_test_support.h"
#include "ui/enemy_health_hud_logic.h"

namespace {

using HS = HarpyLogic::HARPY_STATE;

class DemoHarpyTest : public qmtest::MainSceneTest {
 protected:
  int Money() const { return QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MONEY)); }
};

TEST_F(DemoHarpyTest, TheArrivalCallsASecondHarpyWithAHealthBarBesideThePerchedOne) {
  ASSERT_TRUE(Arrive("demo_harpy"));
  Frames(30, 0.02f);
  auto* perched = Named<HarpyLogic>("demo_harpy");
  ASSERT_NE(perched, nullptr);
  EXPECT_EQ(perched->_state, HS::IDLE);
  EXPECT_EQ(perched->_sprite->sortingOrder(), 50);
  std::vector<HarpyLogic*> harpies = leveltest::Live<HarpyLogic>();
  ASSERT_EQ(harpies.size(), 2u);
  HarpyLogic* called = harpies[0] == perched ? harpies[1] : harpies[0];
  EXPECT_EQ(called->_state, HS::FOLLOW_PLAYER);
  EXPECT_EQ(called->_sprite->sortingOrder(), -1);  // "fg_tiles,-1"
  auto* bar = dynamic_cast<EnemyHealthHudLogic*>(called->_my_health_bar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->slot_position, 0);
  EXPECT_EQ(bar->transform().parent(), &QM2::gui_camera->transform());
  EXPECT_EQ(bar->GaugeFill(), 1.f);

  // Its defeat takes the bar away and runs the room's pack slot 0 (10 coins).
  const int money = Money();
  Hurtbox_AttackResult hit;
  hit.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
  hit.final_damage_transferred = 200;
  hit.knock_back = {3, 2};
  EXPECT_TRUE(called->ReceiveAttackResult(hit));
  EXPECT_EQ(Money(), money + 10);
  Frames(40, 0.02f);
  EXPECT_TRUE(E().pools().IsRecycled(bar->gameObject()));
  EXPECT_EQ(perched->_state, HS::IDLE);
}

TEST_F(DemoHarpyTest, TheWorldMapIsWalkedInMapModeAndABattleReturnsToItsPlace) {
  ASSERT_TRUE(Arrive("demo_world_map"));
  Frames(3, 0.02f);
  EXPECT_TRUE(player->QueryStatus(VIZU_QUERY_STATUS::IN_MAP_MODE));
  player->transform().SetPosition({40, 110, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_world_foe_chaser,vec3(42/110/0)", {});
  ASSERT_TRUE(RunUntilBuilt("01"));
  Frames(3, 0.02f);
  EXPECT_EQ(LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED, "demo_world_map");
  // The battle room's far door: back to the map's point 1.
  QM2::LoadLevel("RETURN_FROM_MAP_BATTLE", 1, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("demo_world_map"));
  EXPECT_NEAR(player->transform().position().x, LevelBuildLogic::X_WHERE_BATTLE_OCCURRED, 0.05f);
  EXPECT_NEAR(player->transform().position().y, LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED, 0.05f);
  Frames(3, 0.02f);
  EXPECT_TRUE(player->QueryStatus(VIZU_QUERY_STATUS::IN_MAP_MODE));
  LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED.clear();
}

}  // namespace
