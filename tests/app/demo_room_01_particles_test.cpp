// The first demo room's ambient particles: a pollen box, sparkles around the hero it follows, a
// dripping ceiling, and a trigger whose script raises a dust cloud.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/particle_generator.h"
#include "level/trigger_logic.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"

namespace apptest {
namespace {

using DemoRoom01ParticlesTest = PlacedSceneTest;
using ET = ParticleEmitterLogic::EMISSION_TYPE;

TEST_F(DemoRoom01ParticlesTest, EmittersFillTheRoomAndTheTriggerRaisesDust) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  ParticleGenerator* pg = QM2::p_g;
  ASSERT_NE(pg, nullptr);
  ParticleEmitterLogic* pollen = pg->particle_emitters[0];
  ParticleEmitterLogic* glow = pg->particle_emitters[1];
  ParticleEmitterLogic* drip = pg->particle_emitters[2];
  EXPECT_EQ(pollen->emitter_name, "demo_pollen");
  EXPECT_EQ(pollen->_emission_type, ET::FOREST_POLLEN);
  EXPECT_EQ(glow->_emission_type, ET::ITEM_CARRIER);
  EXPECT_EQ(drip->_emission_type, ET::DRIPPING_WATER);
  EXPECT_EQ(drip->_color, "91dfe0");
  Frames(60);
  // The carrier emitter found the hero by name and sparkles around it.
  ASSERT_TRUE(QM2::director->name_transform_map.count("vizu"));
  EXPECT_EQ(glow->_target, QM2::director->name_transform_map["vizu"]);
  EXPECT_TRUE(glow->enabled());
  int motes = 0, sparkles = 0, drops = 0, around_hero = 0;
  const eng::Vec3 hero = glow->_target->position();
  for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>()) {
    if (p->kind != ParticleGenerator::C_PART::LINGERING_PARTICLE) {
      drops += p->graphic_id == 9 && !p->_using_custom_motion;
      continue;
    }
    const bool sparkle = p->_particle_duration == 0.5f;  // the carrier's rising sparkles
    (sparkle ? sparkles : motes)++;
    around_hero += sparkle && std::fabs(p->_start_pos.x - hero.x) <= 0.5f + 1e-3f &&
                   std::fabs(p->_start_pos.y - hero.y) <= 0.5f + 1e-3f;
  }
  EXPECT_GE(motes, 2);
  EXPECT_GE(sparkles, 3);
  EXPECT_GE(around_hero, 1);
  EXPECT_GE(drops, 1);

  // Scripts stop and start the pollen by name.
  pg->SendParticleEmitterNewCmd("demo_pollen", "stop");
  EXPECT_FALSE(pollen->enabled());
  pg->SendParticleEmitterNewCmd("demo_pollen", "start");
  EXPECT_TRUE(pollen->enabled());

  // The dust trigger's script asks for a dust cloud of 10 or 11 puffs.
  TriggerLogic* dust = nullptr;
  for (TriggerLogic* t : E().FindObjectsOfType<TriggerLogic>())
    if (t->_GIS.find("DUST_CLOUD") != std::string::npos) dust = t;
  ASSERT_NE(dust, nullptr);
  dust->_Trigger();
  int puffs = 0;
  for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>())
    puffs += p->kind == ParticleGenerator::C_PART::DUST_CLOUD;
  EXPECT_GE(puffs, 10);
  EXPECT_LE(puffs, 11);
}

}  // namespace
}  // namespace apptest
