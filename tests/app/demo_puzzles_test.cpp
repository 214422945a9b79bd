// The puzzle demo room through the main scene: the crate holds the reversed weight switch down and
// its wall open, the lasers arm the arrow plate, the TIME switch makes the crystal platform solid for
// its duration, the trip wire calls a crate from the back loader, and a spawner set to borgs makes
// a borg set up by the machine foes' own row.
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/machines/borg_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "world/hit_switch_logic.h"
#include "world/mass_checker_logic.h"
#include "world/solid_wall_logic.h"
#include "world/spawner_logic.h"
#include "world/trap_shooter_logic.h"

namespace {

class DemoPuzzles : public qmtest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_TRUE(Arrive("demo_puzzles"));
    Frames(2);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  static int Shots(ProjectileLogic::PROJECTILE_TYPE kind) {
    int n = 0;
    for (ProjectileLogic* p : eng::engine().FindObjectsOfType<ProjectileLogic>())
      n += p->projectile_type == kind;
    return n;
  }
};

TEST_F(DemoPuzzles, TheRoomsElementsWorkTogether) {
  auto* weight = Named<MassCheckerLogic>("demo_weight_switch");
  auto* weight_wall = Named<SolidWallLogic>("demo_weight_wall");
  auto* time_switch = Named<HitSwitchLogic>("demo_time_switch");
  auto* crystal = Named<SolidWallLogic>("demo_crystal");
  auto* laser = Named<MassCheckerLogic>("demo_laser_line");
  auto* plate = Named<TrapShooterLogic>("demo_arrow_plate");
  auto* wire = Named<MassCheckerLogic>("demo_trip_wire");
  auto* spawner = Named<SpawnerLogic>("demo_spawner");
  ASSERT_TRUE(weight && weight_wall && time_switch && crystal && laser && plate && wire && spawner);
  Steps(60);
  // The crate holds the reversed switch down: its wall stands open.
  EXPECT_TRUE(weight->_currently_depressed);
  EXPECT_FALSE(weight_wall->IsSolid());
  EXPECT_FALSE(crystal->IsSolid());

  // The hero walks into the laser line: the arrow plate fires.
  player->SetEnabled(false);
  const eng::Vec3 aside = player->transform().position() + eng::Vec3(0, 6, 0);
  player->transform().SetPosition(laser->transform().position());
  Steps(2);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_ON);
  player->transform().SetPosition(aside);  // out of the arrow's way
  Steps(8);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Shots(ProjectileLogic::PROJECTILE_TYPE::Q1_PLATE_ARROW), 1);

  // Struck, the TIME switch makes the platform solid for its 6 s.
  Hitbox_AttackStat strike;
  strike.damage_amount = 1;
  strike.activation_ID = 5;
  time_switch->_hurtbox->DoDamageToHurtbox(strike, time_switch->transform().position());
  EXPECT_TRUE(crystal->IsSolid());
  Steps(290);
  EXPECT_TRUE(crystal->IsSolid());
  Steps(20);
  EXPECT_FALSE(crystal->IsSolid());
  ASSERT_EQ(LevelBuildLogic::level_name, "demo_puzzles");

  // The trip wire calls a small crate from the back loader.
  auto crates = [] {
    int n = 0;
    for (BoxLogic* b : eng::engine().FindObjectsOfType<BoxLogic>()) n += b->_what == BoxLogic_WHAT::Q1_WOOD_S;
    return n;
  };
  EXPECT_EQ(crates(), 0);
  player->transform().SetPosition(wire->transform().position());
  Steps(20);
  player->transform().SetPosition(aside);
  Steps(40);
  EXPECT_TRUE(E().pools().IsRecycled(wire->object()));
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[4], PUZZLE_MSG::ACTIVATE);
  EXPECT_EQ(crates(), 1);

  // Switched to borgs, it makes one set up by the machine foes' row.
  Steps(60);
  LevelBuildLogic::BroadcastPuzzleMsg(4, PUZZLE_MSG::ACTIVATE);
  spawner->InformStringEvent("change_to_borg");
  Steps(60);
  std::vector<BorgLogic*> borgs = E().FindObjectsOfType<BorgLogic>();
  ASSERT_EQ(borgs.size(), 1u);
  EXPECT_EQ(borgs[0]->_instruction, "real_time_spawn");
  EXPECT_FALSE(borgs[0]->_can_lose_aggro);  // dropped in to fight
}

}  // namespace
