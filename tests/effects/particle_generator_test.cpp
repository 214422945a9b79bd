// The particle service: registration, the particle budget and the two water-splash recipes.
#include "effects/particle_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::Vec3;
using C_PART = ParticleGenerator::C_PART;

class ParticleGeneratorTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    saved_pg_ = QM2::p_g;
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    pg = eng::engine().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  }
  void TearDown() override {
    QM2::services = saved_;
    QM2::p_g = saved_pg_;
    EngineTest::TearDown();
    CustomParticleLogic::PARTICLE_COUNTER = 0;
  }
  std::vector<CustomParticleLogic*> Live() const {
    return eng::engine().FindObjectsOfType<CustomParticleLogic>();
  }

  ParticleGenerator* pg = nullptr;
  CoreServices saved_{};
  ParticleGenerator* saved_pg_ = nullptr;
};

TEST_F(ParticleGeneratorTest, RegistersInTheHub) {
  EXPECT_EQ(QM2::p_g, pg);
  EXPECT_EQ(QM2::services.particles, pg);
}

TEST_F(ParticleGeneratorTest, ColourBitsFlyAndExpire) {
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {2, 3, 0}, 6, {0.5f, 0.25f}, DIRECTION::UP, "ff0000",
                              false);
  auto bits = Live();
  ASSERT_EQ(bits.size(), 6u);
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 6);
  for (CustomParticleLogic* b : bits) {
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 2, 0.5f + 1e-5f);
    EXPECT_NEAR(p.y, 3, 0.25f + 1e-5f);
    EXPECT_EQ(b->color, eng::Color(1, 0, 0, 1));
    float s = b->transform().localScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 0.75f);
    eng::Rigidbody2D* rb = b->gameObject()->GetComponent<eng::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_GE(rb->velocity().y, 3.f);
    EXPECT_LE(rb->velocity().y, 18.f);
    EXPECT_LE(std::fabs(rb->velocity().x), 8.f);
  }
  Frames(160);  // 2.67 s: every bit has lived its 2 to 2.5 s
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
}

TEST_F(ParticleGeneratorTest, WaterSplashIsOneAnimatedParticle) {
  pg->GenerateCustomParticles(C_PART::ANIM_WATER_SPLASH, {1, 2, 0}, 3, {0, 0}, DIRECTION::RIGHT, std::nullopt,
                              false);
  auto splash = Live();
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_TRUE(splash[0]->animated);
  EXPECT_EQ(splash[0]->graphic_id, 13);
  EXPECT_EQ(splash[0]->sort_layer, "fg_tiles");
  EXPECT_EQ(splash[0]->sort_order, 102);
  EXPECT_LT(splash[0]->transform().localScale().x, 0.f);  // intensity above 2, facing right: mirrored
  EXPECT_EQ(splash[0]->color, GL::C_HexToColor("91dfe0", 255));
  Frames(50);  // 0.83 s
  EXPECT_TRUE(Live().empty());
  // The sand colour makes no splash at all.
  pg->GenerateCustomParticles(C_PART::ANIM_WATER_SPLASH, {1, 2, 0}, 0, {0, 0}, DIRECTION::UP, "f8cf6a",
                              false);
  EXPECT_TRUE(Live().empty());
}

TEST_F(ParticleGeneratorTest, BudgetStopsRequestsOverTheLimit) {
  CustomParticleLogic::PARTICLE_COUNTER = 513;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_TRUE(Live().empty());
  CustomParticleLogic::PARTICLE_COUNTER = 512;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_EQ(Live().size(), 3u);  // the whole recipe, past the limit
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 515);
  CustomParticleLogic::PARTICLE_COUNTER = 401;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", true);
  EXPECT_EQ(Live().size(), 3u);  // low priority: refused
  // Kinds outside the table do nothing and raise nothing.
  pg->GenerateCustomParticles(static_cast<C_PART>(40), {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", false);
  pg->GenerateCustomParticles(static_cast<C_PART>(-1), {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", false);
  EXPECT_EQ(Live().size(), 3u);
}

}  // namespace
