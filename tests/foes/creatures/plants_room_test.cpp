// The plants' demo room as it plays with the player standing at its door: the hidden plant catches
// the falling crate and spits it straight up, sends a tentacle up beside the player, the mutant
// plant swallows the bomb in its mouth, and the acid bug under the ledge leaves creep on the floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/creep_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/foes/creatures/plants_fixture.h"

namespace plantstest {
namespace {

class PlantsRoomTest : public PlantTest {};

TEST_F(PlantsRoomTest, ThePlantsCatchSpitAndSwallowWhileTentaclesRiseAndAcidLeavesCreep) {
  ASSERT_TRUE(Open("demo_plants")) << AllErrors();
  QM2::services.player_vitals->SetMaxHp(400);
  QM2::services.player_vitals->SetHp(400);
  ManEaterLogic *plant = nullptr, *mutant = nullptr;
  for (ManEaterLogic* p : groundfoes::Live<ManEaterLogic>()) {
    if (p->_mutant_type == ManEaterLogic::EATER_TYPE::MUTANT) mutant = p;
    if (p->_state == ManEaterLogic::PLANT_STATE::WAITING_BENEATH_SAND && p->_instruction.empty() &&
        p->_mutant_type == ManEaterLogic::EATER_TYPE::REGULAR)
      plant = p;
  }
  ASSERT_TRUE(plant && mutant);
  const float plant_y = plant->transform().position().y;
  bool dodged = false;
  bool crate_caught = false, crate_spat = false, tentacle = false, creep = false;
  for (int i = 0; i < 500; ++i) {
    // At the door under the bug until it spits, then off to the side: the spit lands on the floor.
    dodged |= !groundfoes::Live<ProjectileLogic>().empty();
    ParkPlayer({dodged ? 14.f : 4.5f, 116.3f, 0});
    Steps(1);
    crate_caught |= plant->_swallowed_type == ManEaterLogic::SWALLOW_TYPE::LIFTABLE;
    for (BoxLogic* b : groundfoes::Live<BoxLogic>())
      crate_spat |= crate_caught && b->_what != BoxLogic::WHAT::Q1_VIZU_BOMB &&
                    b->transform().position().y > plant_y + 2.5f;
    tentacle |= LiveTentacles() > 0;
    creep |= !groundfoes::Live<CreepLogic>().empty();
  }
  EXPECT_TRUE(crate_caught);
  EXPECT_TRUE(crate_spat);
  EXPECT_TRUE(tentacle);
  EXPECT_TRUE(creep);
  EXPECT_EQ(mutant->hp, 75);  // the bomb it swallowed
}

}  // namespace
}  // namespace plantstest
