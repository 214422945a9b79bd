// A room load clears the particle service and resets the shared water settings before the new
// room's objects are built.
#include "core/senses_services.h"
#include "effects/particle_generator.h"
#include "tests/level/level_test_support.h"

using namespace leveltest;

namespace {

// The generator is built once per test, before any room is opened, so one service lives through
// both loads and the second load has real state to clear.
class RoomParticleResetTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    pg = E().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  }
  // The service pointer, the particle counter and the water sort are globals that outlast the
  // fixture. They go back to fixed values here so that one test's particles or water sort do not
  // leak into the next.
  void TearDown() override {
    QM2::p_g = nullptr;
    LevelTest::TearDown();
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    WaterLogic_effects_water_sort_layer = "fg_tiles";
    WaterLogic_effects_water_sort_num = 100;
  }
  ParticleGenerator* pg = nullptr;
};

TEST_F(RoomParticleResetTest, ALoadClearsParticlesEmittersAndTheWaterSort) {
  Write("first", MapXml(16, 16, Objects("objects_a", "")));
  ASSERT_TRUE(Open("first"));
  pg->CreateNewParticleEmitter(ParticleEmitterLogic::EMISSION_TYPE::LIGHT_SNOW, "snow", "", "", 4, 120, 4, 2,
                               5, 0, 3, false);
  pg->GenerateCustomParticles(ParticleGenerator::C_PART::DUST_CLOUD, {4, 120, 0}, 1, {0, 0}, DIRECTION::UP,
                              std::nullopt, false);
  WaterLogic_RaiseEffectsWaterSort("fg_tiles", 140);
  // Proves there is something to clear: without it the zero expected after the second load would
  // also hold if nothing had ever been spawned.
  ASSERT_GT(CustomParticleLogic::PARTICLE_COUNTER, 10);

  Write("second", MapXml(16, 16, Objects("objects_a", "")));
  ASSERT_TRUE(Open("second"));
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
  EXPECT_EQ(E().pools().CountLive(CustomParticleLogic::kTemplateName), 0);
  EXPECT_FALSE(pg->particle_emitters[0]->enabled());
  EXPECT_EQ(pg->_particle_emitter_index, 0);
  // A room without water: splashes go behind, on "bg_tiles" at -100 + 2.
  EXPECT_EQ(WaterLogic_effects_water_sort_layer, "bg_tiles");
  EXPECT_EQ(WaterLogic_effects_water_sort_num, -100);
}

}  // namespace
