// The particle service: registration, the budget, the pooled particle's life, the recipes, the line
// effects and the shared water settings the splash reads.
#include "effects/particle_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/effects/particle_fixture.h"

namespace {

using eng::Vec3;
using C_PART = ParticleGenerator::C_PART;
using qmtest::ParticleTest;

// The length of one frame in seconds, for working out how much life is left after Frames(n).
constexpr float kFrame = 1.f / 60.f;

TEST_F(ParticleTest, RegistersInTheHub) {
  EXPECT_EQ(QM2::p_g, pg);
  EXPECT_EQ(QM2::services.particles, pg);
  EXPECT_EQ(E().pools().CountPooled(CustomParticleLogic::kTemplateName), 512);
  ASSERT_NE(pg->pm2d_wood_splinter, nullptr);
  EXPECT_EQ(pg->pm2d_wood_splinter->name, "Materials/Particle_WoodSplinter");
  EXPECT_EQ(pg->pm2d_frictionless->name, "Materials/Particle_Frictionless");
  for (ParticleEmitterLogic* e : pg->particle_emitters) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->gameObject()->name(), "ParticleEmitterObj");
    // The emitters exist from the start but stay disabled until CreateNewParticleEmitter sets one
    // up.
    EXPECT_FALSE(e->enabled());
  }
  // The service component is disabled as well, and the tests below still call it directly, so its
  // requests do not depend on its being enabled.
  EXPECT_FALSE(pg->enabled());
}

TEST_F(ParticleTest, ColourBitsFlyAndExpire) {
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {2, 3, 0}, 6, {0.5f, 0.25f}, DIRECTION::UP, "ff0000",
                              false);
  auto bits = Live();
  ASSERT_EQ(bits.size(), 6u);
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 6);
  for (CustomParticleLogic* b : bits) {
    // The deviation is a half-width on each axis: x lies within 2 ± 0.5 and y within 3 ± 0.25. The
    // extra 1e-5 allows for float rounding.
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 2, 0.5f + 1e-5f);
    EXPECT_NEAR(p.y, 3, 0.25f + 1e-5f);
    EXPECT_EQ(b->color(), eng::Color(1, 0, 0, 1));
    float s = b->transform().localScale().x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 0.75f);
    EXPECT_FALSE(b->_bc->enabled());  // extra small: no collider
    EXPECT_FALSE(b->_rb->isKinematic());
    EXPECT_FLOAT_EQ(b->_rb->gravityScale(), 4.f);
    // The launch speed is random, so only its range is checked: 3 to 18 upwards and at most 8 to
    // either side.
    EXPECT_GE(b->_rb->velocity().y, 3.f);
    EXPECT_LE(b->_rb->velocity().y, 18.f);
    EXPECT_LE(std::fabs(b->_rb->velocity().x), 8.f);
    EXPECT_EQ(b->sprite->sprite(), QM2::sprite_lib->custom_particles[9]);
    EXPECT_EQ(b->sprite->sortingLayerID(), static_cast<int>(GL::sort_layer_fg_effects));
  }
  Frames(160);  // 2.67 s: every bit has lived its 2 to 2.5 s
  EXPECT_TRUE(Live().empty());
  // The counter feeds the budget check, so each expired particle must be taken off it; otherwise
  // later requests would in time be refused.
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
  EXPECT_EQ(E().pools().CountPooled(CustomParticleLogic::kTemplateName), 512);  // all back in the pool
  // The kinds without a colour of their own need one.
  for (C_PART kind : {C_PART::COLOR_BITS, C_PART::COLOR_BITS_XSMALL, C_PART::ON_FIRE})
    EXPECT_ANY_THROW(
        pg->GenerateCustomParticles(kind, {0, 0, 0}, 2, {0, 0}, DIRECTION::UP, std::nullopt, false));
}

TEST_F(ParticleTest, WaterSplashIsOneAnimatedParticle) {
  pg->GenerateCustomParticles(C_PART::ANIM_WATER_SPLASH, {1, 2, 0}, 3, {0, 0}, DIRECTION::RIGHT, std::nullopt,
                              false);
  auto splash = Live();
  // For this kind the intensity of 3 does not set the number of particles. It bears on the look of
  // the one splash, such as the mirroring checked below.
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_TRUE(splash[0]->animated);
  EXPECT_EQ(splash[0]->graphic_id, 13);
  EXPECT_EQ(splash[0]->anim->GetInteger(static_cast<int>(GL::anim)), 13);
  // The shared water settings as the program starts them: "fg_tiles", 100.
  EXPECT_EQ(splash[0]->sprite->sortingLayerID(), static_cast<int>(GL::sort_layer_fg_tiles));
  // The splash is drawn two orders above the shared water order: 100 + 2.
  EXPECT_EQ(splash[0]->sprite->sortingOrder(), 102);
  EXPECT_LT(splash[0]->transform().localScale().x, 0.f);  // intensity above 2, facing right: mirrored
  EXPECT_EQ(splash[0]->color(), GL::C_HexToColor("91dfe0", 255));
  Frames(50);  // 0.83 s
  EXPECT_TRUE(Live().empty());
  // The sand colour makes no splash at all.
  pg->GenerateCustomParticles(C_PART::ANIM_WATER_SPLASH, {1, 2, 0}, 0, {0, 0}, DIRECTION::UP, "f8cf6a",
                              false);
  EXPECT_TRUE(Live().empty());
}

TEST_F(ParticleTest, SplashesFollowTheSharedWaterSettings) {
  // Spawns one splash, reads its sorting and cleans up, so that each call sees only its own
  // particle. The colour is given so that the sand case cannot apply.
  auto splash_sort = [&] {
    pg->GenerateCustomParticles(C_PART::ANIM_WATER_SPLASH, {0, 0, 0}, 0, {0, 0}, DIRECTION::UP, "00ff00",
                                false);
    CustomParticleLogic* p = Live().back();
    std::pair<int, int> out{p->sprite->sortingLayerID(), p->sprite->sortingOrder()};
    pg->CleanAllParticles();
    return out;
  };
  // A room without water: the room load's reset alone.
  WaterLogic_ResetEffectsWaterSort();
  // The reset leaves "bg_tiles" with order -100, and the splash adds its 2.
  EXPECT_EQ(splash_sort(), std::make_pair(static_cast<int>(GL::sort_layer_bg_tiles), -98));
  // One water body in front: "fg_tiles", 100.
  WaterLogic_RaiseEffectsWaterSort("fg_tiles", 100);
  EXPECT_EQ(splash_sort(), std::make_pair(static_cast<int>(GL::sort_layer_fg_tiles), 102));
  // Front orders 40 and 120 leave 120, whichever is built first.
  for (auto orders : {std::make_pair(40, 120), std::make_pair(120, 40)}) {
    // Resetting before each pair removes the order left by the previous case. Without it the
    // second pair would start at 120 and could not show that its own raises reach that number.
    WaterLogic_ResetEffectsWaterSort();
    WaterLogic_RaiseEffectsWaterSort("bg_tiles", orders.first);
    WaterLogic_RaiseEffectsWaterSort("bg_tiles", orders.second);
    // Raising keeps the larger order: 40 then 120 moves up, and 120 then 40 stays.
    EXPECT_EQ(WaterLogic_effects_water_sort_num, 120);
    EXPECT_EQ(WaterLogic_effects_water_sort_layer, "bg_tiles");
  }
}

TEST_F(ParticleTest, BudgetStopsRequestsOverTheLimit) {
  // The limit is 512 and the test is "greater than", so 513 is refused while 512 below is
  // accepted.
  CustomParticleLogic::PARTICLE_COUNTER = 513;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_TRUE(Live().empty());
  CustomParticleLogic::PARTICLE_COUNTER = 512;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_EQ(Live().size(), 3u);  // the whole recipe, past the limit
  // The budget is checked once, before the recipe runs, so 512 + 3 = 515 is reached. The counter
  // can therefore go past the limit by one recipe's size.
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 515);
  // A low-priority request has a lower limit: a counter of 401 is enough to refuse it, while a
  // normal request still passes.
  CustomParticleLogic::PARTICLE_COUNTER = 401;
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", true);
  EXPECT_EQ(Live().size(), 3u);  // low priority: refused
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_EQ(Live().size(), 6u);  // a normal request still works
  // Kinds outside the table do nothing and raise nothing.
  pg->GenerateCustomParticles(static_cast<C_PART>(40), {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", false);
  pg->GenerateCustomParticles(static_cast<C_PART>(-1), {0, 0, 0}, 3, {0, 0}, DIRECTION::UP, "ffffff", false);
  EXPECT_EQ(Live().size(), 6u);
  // The tween budget: a measure above 200 (150 for low priority) refuses too.
  CustomParticleLogic::PARTICLE_COUNTER = 0;
  pg->CleanAllParticles();
  std::vector<eng::TweenId> ids;
  // The loop runs on the measure itself and not on a fixed number of tweens, so the test does not
  // depend on how much one tween adds to it.
  while (E().tweens().RunningMeasure() <= 150)
    ids.push_back(E().tweens().Value(0.f, 1.f, 10.f, [](float) {}));
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, "ffffff", true);
  EXPECT_TRUE(Live().empty());
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  // The measure is just above 150 here, which stops low priority only. The loop below lifts it
  // above 200, where a normal request is refused too.
  EXPECT_EQ(Live().size(), 1u);
  while (E().tweens().RunningMeasure() <= 200)
    ids.push_back(E().tweens().Value(0.f, 1.f, 10.f, [](float) {}));
  pg->GenerateCustomParticles(C_PART::COLOR_BITS_XSMALL, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, "ffffff",
                              false);
  EXPECT_EQ(Live().size(), 1u);
  // These tweens last 10 s, so they are cancelled by hand to keep the measure from staying raised.
  for (eng::TweenId id : ids) E().tweens().Cancel(id);
}

TEST_F(ParticleTest, CleanAllParticlesRecyclesMidLifeAndStopsTheEmitters) {
  // Five set-ups use every emitter slot, so the clean-up is tested with all of them running.
  for (int i = 0; i < 5; ++i)
    pg->CreateNewParticleEmitter(ParticleEmitterLogic::EMISSION_TYPE::FOREST_POLLEN, "e" + std::to_string(i),
                                 "", "", 0, 0, 4, 2, 2, 0, 0, false);
  pg->GenerateCustomParticles(C_PART::DUST_CLOUD, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, std::nullopt, false);
  ASSERT_FALSE(Live().empty());
  pg->CleanAllParticles();
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
  // Going back to slot 0 lets the next set-ups fill the slots from the beginning.
  EXPECT_EQ(pg->_particle_emitter_index, 0);
  for (ParticleEmitterLogic* e : pg->particle_emitters) EXPECT_FALSE(e->enabled());
  Frames(30);
  EXPECT_TRUE(Live().empty());  // stopped emitters emit nothing
}

// ---- the pooled particle ----

TEST_F(ParticleTest, StillParticlesStartPartlyFadedWhenTheirLifeIsShort) {
  // The start opacity is the life divided by the fade threshold, capped at 1: 0.2 / 0.3 = 0.667
  // and 1 / 2 = 0.5. A threshold of 0 means no fade, and the particle stays opaque to its end.
  struct Row {
    float life, threshold, start_alpha;
  } rows[] = {{0.2f, 0.3f, 0.2f / 0.3f}, {0.75f, 0.f, 1.f}, {1.f, 2.f, 0.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.life);
    CustomParticleLogic* p =
        pg->NEWTYPE_GraphicBurst(false, 3, {0, 0, 0}, eng::Color::White(), 1, 0, row.life, row.threshold);
    EXPECT_NEAR(p->color().a, row.start_alpha, 1e-4f);
    Frames(1);
    const float left = row.life - kFrame;
    // One frame later the 0.2 s particle has 0.183 s left, so its opacity is 0.183 / 0.3 = 0.611.
    // The row with threshold 0 takes the other branch, which also avoids dividing by 0.
    EXPECT_NEAR(p->color().a, left < row.threshold ? left / row.threshold : 1.f, 1e-3f);
    // Together with the frame already run this goes past the end of the life: 12 + 1 + 1 = 14
    // frames for 0.2 s.
    Frames(static_cast<int>(row.life * 60) + 1);
    EXPECT_TRUE(Live().empty());
  }
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
}

TEST_F(ParticleTest, ScriptedPathsFollowTheirProgressShapes) {
  // A path begun 0.1 s into a 1 s life is drawn 10 % along (and a frame more once it has run).
  CustomParticleLogic* p = Burst();
  p->SetMotion_CustomTweens({10, 0, 0}, 1, 0, 0, {1, 1, 1}, {1, 1, 1}, 0.1f, {0, 0, 0}, 0);
  Frames(1);
  // The travel is 10 units in 1 s, and the path has 0.1 s plus one frame behind it: 10 x 0.1167 =
  // 1.167.
  EXPECT_NEAR(p->transform().position().x, 10 * (0.1f + kFrame), 1e-3f);

  // Shape 5 grows to full size in the first 40 % of the life.
  p = Burst();
  p->SetMotion_CustomTweens({0, 0, 0}, 1, 0, 0, {0, 0, 1}, {1, 1, 1}, 0, {0, 0, 0}, 5);
  Frames(12);  // 20 %
  // 20 % of the life is half of the 40 % growth phase, so the scale is halfway from 0 to 1.
  EXPECT_NEAR(p->transform().localScale().x, 0.5f, 1e-3f);
  Frames(12);
  EXPECT_NEAR(p->transform().localScale().x, 1.f, 1e-4f);

  // Gravity displacement (0, 1, 0) over a linear 1 s life: a quarter unit at mid-life.
  p = Burst();
  p->SetMotion_CustomTweens({0, 0, 0}, 1, 0, 0, {1, 1, 1}, {1, 1, 1}, 0, {0, 1, 0}, 0);
  Frames(30);
  // The gravity part grows with the square of the progress: 0.5 x 0.5 x 1 = 0.25.
  EXPECT_NEAR(p->transform().position().y, 0.25f, 1e-3f);

  // Out and back: at the start point again at the end of life; the scale peaks at mid-path.
  p = Burst();
  p->SetMotion_CustomTweens({4, 0, 0}, 1, 0, 90, {1, 1, 1}, {3, 3, 3}, 0, {0, 0, 0}, 3);
  Frames(30);
  // Shape 3 turns the life into a progress of sin(pi x t), which is 1 at half of the life.
  // Position and rotation are then at their far ends, 4 units and 90 degrees.
  EXPECT_NEAR(p->transform().position().x, 4.f, 1e-3f);
  EXPECT_NEAR(p->transform().localEulerAngles().z, 90.f, 0.1f);
  Frames(29);
  // At 59/60 of the life the progress is back down to 0.052, so x is about 0.21. The last frame is
  // left out because the particle is recycled when its life ends.
  EXPECT_NEAR(p->transform().position().x, 4 * std::sin(3.14159265f * 59 / 60.f), 1e-2f);
  // The scale puts the progress through a second sine, so it peaks at a progress of 0.5, on the
  // way out and again on the way back. At 0.052 it is 1 + 2 x 0.164 = 1.33.
  EXPECT_NEAR(p->transform().localScale().x,
              1 + 2 * std::sin(3.14159265f * std::sin(3.14159265f * 59 / 60.f)), 1e-2f);
}

TEST_F(ParticleTest, AColourShiftBeginsAtItsCutOffAndTheFadeGovernsTheEnd) {
  CustomParticleLogic* p = Burst();
  // A life of 1 s whose fade begins when 0.5 s are left. The colour shift set next runs on its own
  // span, from 25 % of the life to its end.
  p->SetMotion_None(1, 0.5f);
  p->SetColorLerp({1, 0, 0, 1}, {0, 0, 1, 1}, 0.25f);
  Frames(12);  // 20 %: not begun
  EXPECT_EQ(p->color(), eng::Color(1, 0, 0, 1));
  Frames(18);  // 50 %: a third of the way
  // The shift is measured over what remains after the cut-off: (0.5 - 0.25) / 0.75 = 0.333.
  EXPECT_NEAR(p->color().b, (0.5f - 0.25f) / 0.75f, 1e-3f);
  Frames(18);  // 80 %: 0.2 s left of a 0.5 s fade
  // Both colours of the shift are opaque, yet the opacity is 0.2 / 0.5 = 0.4, so the shift must
  // not overwrite the fade. Blue meanwhile goes on to 0.733.
  EXPECT_NEAR(p->color().a, 0.2f / 0.5f, 1e-3f);
  EXPECT_NEAR(p->color().b, (0.8f - 0.25f) / 0.75f, 1e-3f);
}

TEST_F(ParticleTest, SizeProfilesSetTheColliderAndAnimatedGraphicsSwitchItOff) {
  CustomParticleLogic* p = Burst();
  p->SetMotion_Box2DPhysics(6, nullptr, {0, 0}, 1, 1, 0, 0, false);
  EXPECT_TRUE(p->_bc->enabled());
  EXPECT_EQ(p->_bc->size(), eng::Vec2(0.9375f, 0.75f));
  // Profiles outside the table keep what the collider had.
  p->SetMotion_Box2DPhysics(9, pg->pm2d_frictionless, {0, 0}, 1, 1, 0, 0, false);
  EXPECT_TRUE(p->_bc->enabled());
  EXPECT_EQ(p->_bc->size(), eng::Vec2(0.9375f, 0.75f));
  // The material is taken from the call even when the profile number is outside the table; only
  // the size and the enabled state are kept.
  EXPECT_EQ(p->_bc->sharedMaterial(), pg->pm2d_frictionless);
  p->SetMotion_Box2DPhysics(17, nullptr, {0, 0}, 1, 1, 0, 0, false);
  EXPECT_EQ(p->_bc->size(), eng::Vec2(0.31f, 0.31f));
  p->SetMotion_CustomTweens({1, 0, 0}, 1, 0, 0, {1, 1, 1}, {1, 1, 1}, 0, {0, 0, 0}, 0);
  p->SetGraphic_Animated(8, eng::Color::White(), {1, 1, 1}, 2, 0);
  // An animated graphic also ends the scripted motion set just before it, so a recipe that wants
  // both must set the graphic first and the motion after it.
  EXPECT_FALSE(p->_bc->enabled());
  EXPECT_FALSE(p->_using_custom_motion);
  EXPECT_TRUE(p->anim->enabled());
  EXPECT_FLOAT_EQ(p->anim->speed(), 2.f);
  p->SetGraphic_Static(4, eng::Color::White(), {1, 1, 1}, 0);
  EXPECT_FALSE(p->anim->enabled());
  // Burst made the first graphic call, and the animated and the static one above add two. Setting
  // a graphic again on the same particle therefore counts it again in the budget.
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 3);  // every graphic call counts
  // The fixture loads 47 pictures, numbered 0 to 46, so 47 is the first number past the end.
  EXPECT_THROW(p->SetGraphic_Static(47, eng::Color::White(), {1, 1, 1}, 0), std::out_of_range);
}

TEST_F(ParticleTest, SquashesStretchTheSpriteChild) {
  for (int type : {0, 1}) {
    CustomParticleLogic* p = Burst();
    p->SetMotion_TweenDirect(type);
    // Three frames are a quarter of the cycle and nine are three quarters, so a whole squash takes
    // 12 frames, or 0.2 s.
    Frames(3);  // t = 0.25: a = 1, tall and thin
    const float k = type == 0 ? 0.4f : 0.8f;
    EXPECT_NEAR(p->sprite_transform->localScale().y, 4.f, 0.05f);
    // The thin axis shrinks by k, to 0.6 for type 0 and 0.2 for type 1, while the long axis
    // reaches 4 for both.
    EXPECT_NEAR(p->sprite_transform->localScale().x, 1 - k, 0.05f);
    Frames(6);  // t = 0.75: a = -1, wide and flat
    EXPECT_NEAR(p->sprite_transform->localScale().x, 4.f, 0.05f);
    EXPECT_NEAR(p->sprite_transform->localScale().y, 1 - k, 0.05f);
  }
}

// ---- recipes ----

TEST_F(ParticleTest, DustCloudsTakeTheirCountsAndOrders) {
  // Some counts are random, so each row holds the set of permitted ones. The death dust is 3
  // particles plus 5 or 6, so 8 or 9.
  struct Row {
    C_PART kind;
    int intensity;
    std::set<size_t> counts;
  } rows[] = {{C_PART::DUST_CLOUD, 3, {10, 11}},
              {C_PART::DUST_CLOUD, 1, {10, 11}},
              {C_PART::DUST_CLOUD, 0, {5, 6}},
              {C_PART::DEATH_DUST, 0, {3 + 5, 3 + 6}},
              {C_PART::BOMB_BLAST, 0, {20}}};
  for (const Row& row : rows) {
    // Makes one number of kind and intensity, so a failure in one of the three dust cloud rows can
    // be told from the others.
    SCOPED_TRACE(static_cast<int>(row.kind) * 10 + row.intensity);
    std::set<size_t> seen;
    // Twelve rounds give the random counts a chance to vary. The check asks that each count seen
    // is permitted and not that each permitted count is seen.
    for (int n = 0; n < 12; ++n) {
      pg->GenerateCustomParticles(row.kind, {0, 0, 0}, row.intensity, {0, 0}, DIRECTION::UP, "ff00ff", false);
      seen.insert(Live().size());
      if (row.kind == C_PART::DUST_CLOUD)
        for (CustomParticleLogic* p : Live()) {
          // The request's colour is not used: "cfcaab" within 0.025.
          EXPECT_NEAR(p->color().r, 0xcf / 255.f, 0.026f);
          EXPECT_NEAR(p->color().g, 0xca / 255.f, 0.026f);
          EXPECT_GE(p->sprite->sortingOrder(), 2);
          EXPECT_LE(p->sprite->sortingOrder(), 12);
        }
      // Cleaning after each round matters, because Live() would otherwise count the previous
      // round's particles too.
      pg->CleanAllParticles();
    }
    for (size_t c : seen) EXPECT_TRUE(row.counts.count(c)) << c;
  }
}

TEST_F(ParticleTest, PowBurstsScaleByTheirSizeStep) {
  // Each row holds an intensity and the permitted scale: the base size 4 varies by 10 %, the bases
  // 0.25 and 0.14 by 20 %. For intensity 1 that is 0.2 to 0.3.
  struct Row {
    int intensity;
    float lo, hi;
  } rows[] = {{4, 4 * 0.9f, 4 * 1.1f}, {1, 0.25f * 0.8f, 0.25f * 1.2f}, {0, 0.14f * 0.8f, 0.14f * 1.2f}};
  for (const Row& row : rows)
    for (int n = 0; n < 10; ++n) {
      pg->GenerateCustomParticles(C_PART::POW_BURST, {0, 0, 0}, row.intensity, {0, 0}, DIRECTION::UP,
                                  std::nullopt, false);
      CustomParticleLogic* p = Live().back();
      EXPECT_EQ(p->graphic_id, 14);
      // Width and height are checked one by one, as nothing here requires them to be equal.
      for (float s : {p->transform().localScale().x, p->transform().localScale().y}) {
        EXPECT_GE(s, row.lo - 1e-5f);
        EXPECT_LE(s, row.hi + 1e-5f);
      }
      pg->CleanAllParticles();
    }
  // The sharp burst draws slot 16; the blast's second render call wins (order 0).
  pg->GenerateCustomParticles(C_PART::SHARP_BURST, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, std::nullopt, false);
  EXPECT_EQ(Live().back()->graphic_id, 16);
  pg->GenerateCustomParticles(C_PART::POW_BLASTS, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP, std::nullopt, false);
  CustomParticleLogic* blast = Live().back();
  EXPECT_EQ(blast->sprite->sortingOrder(), 0);
  EXPECT_FLOAT_EQ(blast->color().a, 1.f);
  Frames(6);  // 0.1 s of its 0.2 s life: fading over its whole life, growing towards 0.46
  // The fade threshold equals the life, so with 0.1 s of 0.2 s left the opacity is 0.5.
  EXPECT_NEAR(blast->color().a, 0.5f, 0.02f);
  EXPECT_GT(blast->transform().localScale().x, 0.23f);
}

TEST_F(ParticleTest, SparkDropsFlashOnlyWhenColoured) {
  for (const char* color : {"ffffff", "ff0000"}) {
    SCOPED_TRACE(color);
    pg->GenerateCustomParticles(C_PART::SPARK_DROPS, {0, 0, 0}, 7, {0, 0}, DIRECTION::UP, color, false);
    auto drops = Live();
    // Intensity 7 gives four drops here, and intensity 0 at the end of the test gives one; the
    // number is a step and not a count.
    ASSERT_EQ(drops.size(), 4u);
    bool coloured = false;
    for (int f = 0; f < 10; ++f) {
      // Green tells the flash apart: white has 1 and red has 0. It is sampled on ten frames
      // because a single one could fall in a white phase.
      for (CustomParticleLogic* p : Live()) coloured = coloured || p->color().g < 0.5f;
      Frames(1);
    }
    EXPECT_EQ(coloured, std::string(color) != "ffffff");
    pg->CleanAllParticles();
  }
  // Without a colour the request still works, unlike the kinds that throw for a missing one.
  pg->GenerateCustomParticles(C_PART::SPARK_DROPS, {0, 0, 0}, 0, {0, 0}, DIRECTION::UP, std::nullopt, false);
  EXPECT_EQ(Live().size(), 1u);
}

TEST_F(ParticleTest, SparkRaysFlyAtRightAnglesToTheirDirection) {
  pg->GenerateCustomParticles(C_PART::SPARK_RAYS, {0, 0, 0}, 2, {1, 0}, DIRECTION::UP, "00ff00", false);
  auto rays = Live();
  ASSERT_EQ(rays.size(), 8u);
  for (size_t i = 0; i < rays.size(); ++i) {
    CustomParticleLogic* p = rays[i];
    // The deviation (1, 0) serves as the direction here. Even rays point up at 90 degrees and odd
    // ones down at -90, both at a right angle to it.
    EXPECT_NEAR(p->transform().localEulerAngles().z, i % 2 == 0 ? 90.f : -90.f, 1e-3f);
    // Equal scale ends mean that a ray keeps its size while it travels.
    EXPECT_EQ(p->_min_scale, p->_max_scale);
    EXPECT_GE(p->_max_scale.x, 2.75f - 1e-5f);
    EXPECT_LE(p->_max_scale.x, 3.75f + 1e-5f);
    const Vec3 travel = p->_end_pos - p->_start_pos;
    EXPECT_NEAR(travel.x, 0, 1e-4f);
    EXPECT_GE(std::fabs(travel.y), 3.f - 1e-4f);
    EXPECT_LE(std::fabs(travel.y), 5.f + 1e-4f);
    EXPECT_EQ(travel.y > 0, i % 2 == 0);
    // Each ray takes either the requested colour or white, so both must be accepted.
    EXPECT_TRUE(p->color() == eng::Color(0, 1, 0, 1) || p->color() == eng::Color::White());
  }
  pg->CleanAllParticles();
  EXPECT_EQ(qmtest::MessageOf([&] {
              pg->GenerateCustomParticles(C_PART::SPARK_RAYS, {0, 0, 0}, 4, {1, 0}, DIRECTION::UP,
                                          std::nullopt, false);
            }),
            "Unsupported intensity level for SparkRayParticles");
  EXPECT_EQ(qmtest::MessageOf([&] {
              pg->GenerateCustomParticles(C_PART::SINGLE_SPARK_RAY, {0, 0, 0}, 2, {1, 0}, DIRECTION::UP,
                                          std::nullopt, false);
            }),
            "Unsupported 'type' for SingleSparkRay");
  // An unsupported intensity must be refused before anything is spawned, so neither exception
  // leaves a particle behind.
  EXPECT_TRUE(Live().empty());
  pg->GenerateCustomParticles(C_PART::SINGLE_SPARK_RAY, {0, 0, 0}, 1, {0, 1}, DIRECTION::UP, std::nullopt,
                              false);
  ASSERT_EQ(Live().size(), 1u);
  // The single ray lies along its direction, so (0, 1) gives 90 degrees, where the rays above
  // stand across theirs.
  EXPECT_NEAR(Live()[0]->transform().localEulerAngles().z, 90.f, 1e-3f);
}

TEST_F(ParticleTest, EveryKindSpawnsWhatItsRecipeSays) {
  // A row is a kind, an intensity and the resulting number of particles. The intensity is often no
  // count: CLOUD with 6 gives 4, and a negative one for COLOR_BITS gives none without throwing.
  struct Row {
    C_PART kind;
    int intensity;
    size_t count;
  } rows[] = {{C_PART::LIQUID_SMALL, 4, 4},
              {C_PART::LIQUID_BIG, 0, 0},
              {C_PART::DANDY_PUFF, 3, 3},
              {C_PART::SPLAT_BURST, 0, 1},
              {C_PART::POW_RAYS, 1, 2},
              {C_PART::ROBO_SCRAP, 1, 5},
              {C_PART::ROBO_SCRAP, 0, 3},
              {C_PART::COLOR_BITS, -2, 0},
              {C_PART::ANIM_DUST_KICKUP, 1, 1},
              {C_PART::ON_FIRE, 0, 1},
              {C_PART::AFTER_IMAGE, 1, 1},
              {C_PART::Q1_DEBRIS_SPHERE_BOX, 2, 2},
              {C_PART::LINGERING_PARTICLE, 10, 1},
              {C_PART::CLOUD, 6, 4},
              {C_PART::Q1_CLOUD, 0, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    // The colour is passed for every kind because some in the table, such as COLOR_BITS and
    // ON_FIRE, throw without one.
    pg->GenerateCustomParticles(row.kind, {0, 0, 0}, row.intensity, {1, 1}, DIRECTION::UP, "808080", false);
    auto live = Live();
    EXPECT_EQ(live.size(), row.count);
    for (CustomParticleLogic* p : live) EXPECT_EQ(p->kind, row.kind);
    // Since every graphic call raises the counter, this also shows that these recipes charge the
    // budget exactly once for each particle.
    EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, static_cast<int>(row.count));
    pg->CleanAllParticles();
  }
  // The dust kick-up starts at two thirds opacity and mirrors facing left.
  pg->GenerateCustomParticles(C_PART::ANIM_DUST_KICKUP, {0, 0, 0}, 0, {0, 0}, DIRECTION::LEFT, std::nullopt,
                              false);
  EXPECT_NEAR(Live()[0]->color().a, 2.f / 3.f, 1e-4f);
  EXPECT_LT(Live()[0]->transform().localScale().x, 0.f);
  EXPECT_EQ(Live()[0]->graphic_id, 1);
}

TEST_F(ParticleTest, CloudPuffsTravelByTheirSubType) {
  // -1 to the right: one puff, one unit right over 0.64 to 0.86 s, fading from its first frame.
  pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {2, 0, 0}, -1, {1, 1}, DIRECTION::RIGHT, std::nullopt, false);
  ASSERT_EQ(Live().size(), 1u);
  CustomParticleLogic* p = Live()[0];
  EXPECT_NEAR((p->_end_pos - p->_start_pos).x, 1.f, 1e-5f);
  EXPECT_NEAR((p->_end_pos - p->_start_pos).y, 0.f, 1e-5f);
  // The duration is 0.75 s varied by 15 % either way: 0.6375 to 0.8625.
  EXPECT_GE(p->_particle_duration, 0.6375f - 1e-4f);
  EXPECT_LE(p->_particle_duration, 0.8625f + 1e-4f);
  EXPECT_TRUE(p->animated);
  EXPECT_EQ(p->graphic_id, 8);
  Frames(1);
  EXPECT_LT(p->color().a, 0.6f);
  EXPECT_EQ(p->color().r, GL::C_HexToColor("d4af86", 255).r);  // the default start colour
  pg->CleanAllParticles();
  // No direction: the puff stays where it is.
  pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {2, 0, 0}, -2, {1, 1}, DIRECTION::NONE, std::nullopt, false);
  // With no direction the end point equals the start point, which leaves the puff a path of length
  // zero.
  EXPECT_EQ(Live()[0]->_end_pos, Live()[0]->_start_pos);
  pg->CleanAllParticles();

  // 4: eight fast puffs on orders 31 to 38 that never shift colour.
  pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {0, 0, 0}, 4, {1, 1}, DIRECTION::UP, "ff0000", false);
  auto puffs = Live();
  ASSERT_EQ(puffs.size(), 8u);
  std::set<int> orders;
  for (CustomParticleLogic* q : puffs) {
    orders.insert(q->sprite->sortingOrder());
    // The fast puffs take 0.35 s varied by 15 %: 0.2975 to 0.4025.
    EXPECT_GE(q->_particle_duration, 0.2975f - 1e-4f);
    EXPECT_LE(q->_particle_duration, 0.4025f + 1e-4f);
    EXPECT_LE((q->_end_pos - q->_start_pos).Length(), 1.125f + 1e-4f);
  }
  // Eight puffs with eight different orders, so no two of them share one and their stacking is
  // fixed.
  EXPECT_EQ(orders, (std::set<int>{31, 32, 33, 34, 35, 36, 37, 38}));
  // 17 frames are 0.283 s, less than the shortest puff's 0.2975 s, so all eight are still alive at
  // each check.
  for (int f = 0; f < 17; ++f) {
    for (CustomParticleLogic* q : Live()) EXPECT_EQ(q->color().g, 0.f);
    Frames(1);
  }
  pg->CleanAllParticles();

  // 7 shifts towards "1b1464" from its first frame; 10 reads its angle from the colour text.
  pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {0, 0, 0}, 7, {1, 1}, DIRECTION::UP, "ffffff", false);
  p = Live()[0];
  Frames(1);
  // The shift heads for a red of 0x1b, so one frame is enough to bring red below the 1 it started
  // with.
  EXPECT_LT(p->color().r, 1.f);
  pg->CleanAllParticles();
  pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {0, 0, 0}, 10, {1, 1}, DIRECTION::UP, "180", false);
  p = Live()[0];
  // The text "180" is read as degrees, and the puff travels 5 units that way: 5 x cos 180 = -5.
  EXPECT_NEAR((p->_end_pos - p->_start_pos).x, -5.f, 1e-4f);
  // As the colour text has been used up as an angle, the puff is drawn in white.
  EXPECT_EQ(p->_start_color, eng::Color::White());
  pg->CleanAllParticles();

  // CLOUD spins its puffs against a left facing, half a turn otherwise.
  for (DIRECTION d : {DIRECTION::LEFT, DIRECTION::RIGHT}) {
    pg->GenerateCustomParticles(C_PART::CLOUD, {0, 0, 0}, 0, {2, 2}, d, std::nullopt, false);
    for (CustomParticleLogic* q : Live()) {
      EXPECT_FLOAT_EQ(q->_rotate_end - q->_rotate_start, d == DIRECTION::LEFT ? -180.f : 180.f);
      EXPECT_EQ(q->_max_scale, Vec3(1, 1, 0.5f));  // half the deviation
    }
    pg->CleanAllParticles();
  }

  // 3 lies between sub-types that exist, while -3 and 11 lie just beyond them, so the test covers
  // a gap as well as both ends.
  for (int bad : {3, -3, 11})
    EXPECT_EQ(qmtest::MessageOf([&] {
                pg->GenerateCustomParticles(C_PART::Q1_CLOUD, {0, 0, 0}, bad, {1, 1}, DIRECTION::UP,
                                            std::nullopt, false);
              }),
              "Unknown Q1_CLOUD particle effect requested! Type #" + std::to_string(bad));
  EXPECT_TRUE(Live().empty());
  EXPECT_ANY_THROW(
      pg->GenerateCustomParticles(C_PART::CLOUD, {0, 0, 0}, 10, {1, 1}, DIRECTION::UP, std::nullopt, false));
}

TEST_F(ParticleTest, LingeringParticlesFlashFadeInAndStayExact) {
  // Counts the different states seen over 20 frames: 1 if the particle stayed white or stayed
  // coloured, 2 if it changed between them.
  auto colours_seen = [&](const char* color) {
    pg->GenerateCustomParticles(C_PART::LINGERING_PARTICLE, {0, 0, 0}, 0, {0, 0}, DIRECTION::UP, color,
                                false);
    CustomParticleLogic* p = Live()[0];
    std::set<bool> red;
    for (int f = 0; f < 20; ++f) {
      // The state is read before the frame runs, so the first look is at the particle as it was
      // spawned.
      red.insert(p->color().g < 0.5f);
      Frames(1);
    }
    pg->CleanAllParticles();
    return red.size();
  };
  EXPECT_EQ(colours_seen("ffffff"), 1u);  // white never flashes
  EXPECT_EQ(colours_seen("ff0000"), 2u);  // red alternates with white

  // 4 starts invisible and fades in.
  pg->GenerateCustomParticles(C_PART::LINGERING_PARTICLE, {0, 0, 0}, 4, {3, 3}, DIRECTION::UP, "fff799",
                              false);
  CustomParticleLogic* p = Live()[0];
  EXPECT_EQ(p->color().a, 0.f);
  Frames(60);
  // The rise is slow: after one second the test asks only for more than 0.2.
  EXPECT_GT(p->color().a, 0.2f);
  pg->CleanAllParticles();

  // Exact sub-types start at the request's position and travel by the deviation.
  pg->GenerateCustomParticles(C_PART::LINGERING_PARTICLE, {5, 6, 0}, 3, {2, 1}, DIRECTION::UP, std::nullopt,
                              false);
  p = Live()[0];
  EXPECT_EQ(p->_start_pos, Vec3(5, 6, 0));
  // The end is the start plus the deviation, (5 + 2, 6 + 1), so here the deviation is a travel and
  // not a random spread.
  EXPECT_EQ(p->_end_pos, Vec3(7, 7, 0));
  pg->CleanAllParticles();

  EXPECT_EQ(qmtest::MessageOf([&] {
              pg->GenerateCustomParticles(C_PART::LINGERING_PARTICLE, {0, 0, 0}, 11, {0, 0}, DIRECTION::UP,
                                          std::nullopt, false);
            }),
            "Unrecognized 'LINGERING_PARTILE' type: 11");
  EXPECT_TRUE(Live().empty());
}

TEST_F(ParticleTest, AfterImagesMirrorUnlessFacingLeft) {
  for (DIRECTION d : {DIRECTION::LEFT, DIRECTION::RIGHT}) {
    pg->GenerateCustomParticles(C_PART::AFTER_IMAGE, {0, 0, 0}, 0, {0, 0}, d, std::nullopt, false);
    CustomParticleLogic* p = Live()[0];
    // A negative x scale mirrors the picture. The size is 1.1 in both directions, and only LEFT
    // keeps it unmirrored.
    EXPECT_FLOAT_EQ(p->transform().localScale().x, d == DIRECTION::LEFT ? 1.1f : -1.1f);
    EXPECT_EQ(p->graphic_id, 18);
    pg->CleanAllParticles();
  }
  EXPECT_EQ(qmtest::MessageOf([&] {
              pg->GenerateCustomParticles(C_PART::AFTER_IMAGE, {0, 0, 0}, 2, {0, 0}, DIRECTION::UP,
                                          std::nullopt, false);
            }),
            "Unimplemented 'AFTER_IMAGE' type requested! Culprit : 2");
  EXPECT_TRUE(Live().empty());
}

TEST_F(ParticleTest, DebrisFliesWithAndAgainstTheKnockBack) {
  // The speeds and sizes are random, so the ranges are checked on ten separate spawns.
  for (int n = 0; n < 10; ++n) {
    pg->GenerateCustomParticles(C_PART::Q1_DEBRIS_WOOD_PLANKS, {0, 0, 0}, 3, {4, 2}, DIRECTION::UP,
                                std::nullopt, false);
    auto pieces = Live();
    ASSERT_EQ(pieces.size(), 3u);
    for (int i = 0; i < 2; ++i) {
      const eng::Vec2 v = pieces[i]->_rb->velocity();
      const float sign = i == 0 ? 1.f : -1.f;
      // The knock-back (4, 2) is scaled by 0.5 to 1.5 on each axis: 2 to 6 along x and 1 to 3
      // along y. The first piece flies with it, the second against it; no speed is asked of the
      // third.
      EXPECT_GE(sign * v.x, 4 * 0.5f - 1e-4f);
      EXPECT_LE(sign * v.x, 4 * 1.5f + 1e-4f);
      EXPECT_GE(sign * v.y, 2 * 0.5f - 1e-4f);
      EXPECT_LE(sign * v.y, 2 * 1.5f + 1e-4f);
    }
    for (CustomParticleLogic* p : pieces) {
      EXPECT_EQ(p->graphic_id, 1);
      EXPECT_EQ(p->_bc->size(), eng::Vec2(0.1875f, 0.875f));
      EXPECT_EQ(p->sprite->sortingOrder(), 51);
      // The absolute value is compared because a piece may be mirrored; the size itself is 1
      // varied by 10 %.
      EXPECT_NEAR(std::fabs(p->transform().localScale().x), 1.f, 0.1f + 1e-5f);
    }
    pg->CleanAllParticles();
  }
}

TEST_F(ParticleTest, ConicalBlastsAndGraphicBurstsSkipTheBudget) {
  // 600 is above the limit of 512, so GenerateCustomParticles would refuse. These two calls spawn
  // directly and must work all the same.
  CustomParticleLogic::PARTICLE_COUNTER = 600;
  pg->NEWTYPE_BitsConicalBlast(9, 90, 20, 5, {0, 0, 0}, "ffffff", 10, 2, false);
  auto bits = Live();
  ASSERT_EQ(bits.size(), 5u);
  for (CustomParticleLogic* p : bits) {
    const eng::Vec2 v = p->_rb->velocity();
    EXPECT_GT(v.y, 0.f);
    // The random direction is divided between the axes so that |x| + |y| is the speed, and not the
    // length of the vector. The bound is 11 for a requested speed of 10.
    EXPECT_LE(std::fabs(v.x) + std::fabs(v.y), 11.f + 1e-3f);  // the axes' sum is the speed
    // Only bits scaled above 1 get a collider. The scale is random, so the rule is compared for
    // each bit instead of expecting a fixed number.
    EXPECT_EQ(p->_bc->enabled(), p->transform().localScale().x > 1.f);
  }
  CustomParticleLogic* rising =
      pg->NEWTYPE_GraphicBurstMotion(false, 41, {0, 0, 0}, {2, 0, 0}, eng::Color::White(), 1, 0, 1, 0.5f);
  EXPECT_TRUE(rising->graphic_burst);
  Frames(30);
  // Half of the 1 s life covers half of the 2 unit travel. The rise in y grows with the square of
  // the time, so it is at 0.25 by then.
  EXPECT_NEAR(rising->transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(rising->transform().position().y, 0.25f, 1e-3f);
  // The budget is not checked but it is charged: 600 + 5 bits + 1 burst.
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 606);
}

// ---- line effects ----

TEST_F(ParticleTest, LinesStretchBetweenTheirPoints) {
  using CL = ParticleGenerator::CLINE_PART;
  pg->GenerateClineParticles(CL::FADING_LINE, {0, 0, 0}, {10, 0, 4}, std::nullopt);
  CustomParticleLogic* p = Live()[0];
  // The scale is the length divided by 6. The z difference of 4 is left out: the length is 10,
  // where the distance in 3D would be 10.77.
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 10.f / 6.f);
  EXPECT_FLOAT_EQ(p->transform().localEulerAngles().z, 0.f);
  EXPECT_EQ(p->transform().position(), Vec3(5, 0, 2));  // the midpoint in 3D, the length in the plane
  EXPECT_EQ(p->cline_kind, static_cast<int>(CL::FADING_LINE));
  EXPECT_EQ(p->graphic_id, 28);
  pg->CleanAllParticles();

  pg->GenerateClineParticles(CL::LIGHTNING, {3, 3, 0}, {3, 3, 0}, "ff0000");
  p = Live()[0];
  // Two equal points give a line of scale 0 and angle 0; the particle is still spawned.
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 0.f);
  EXPECT_FLOAT_EQ(p->transform().localEulerAngles().z, 0.f);
  EXPECT_EQ(p->color(), eng::Color::White());  // lightning is always white
  EXPECT_TRUE(p->animated);
  pg->CleanAllParticles();

  // The second warp: a third opaque for its first 0.1 s, then time left / 0.1.
  pg->GenerateClineParticles(CL::Q1_WARP_EFFECT_2, {0, 0, 0}, {0, 5, 0}, std::nullopt);
  p = Live()[0];
  EXPECT_NEAR(p->color().a, 85 / 255.f, 1e-4f);
  EXPECT_NEAR(p->transform().localEulerAngles().z, 90.f, 1e-4f);
  // Five frames are 0.083 s, still inside the first 0.1 s, where the opacity must not change.
  Frames(5);
  EXPECT_NEAR(p->color().a, 85 / 255.f, 1e-4f);
  Frames(2);  // 0.0833 s left
  // Seven frames leave 0.2 - 0.1167 = 0.0833 s, so the opacity is 0.833. It jumps up from a third
  // when the fade begins.
  EXPECT_NEAR(p->color().a, (0.2f - 7 * kFrame) / 0.1f, 1e-3f);
  pg->GenerateClineParticles(static_cast<CL>(5), {0, 0, 0}, {1, 1, 0}, std::nullopt);
  // The number 5 names no line kind, so only the warp is there.
  EXPECT_EQ(Live().size(), 1u);
}

// ---- emitters ----

TEST_F(ParticleTest, EmittersEmitAtTheirFlow) {
  using ET = ParticleEmitterLogic::EMISSION_TYPE;
  // The first rate is per second and the second per second and unit of area. 0.25 x 4 x 2 gives 2
  // a second, the same flow as the first row.
  struct Row {
    float pps, ppts;
  } rows[] = {{2, 0}, {0, 0.25f}};  // 4 x 2 box: both one particle every 0.5 s
  for (const Row& row : rows) {
    pg->CreateNewParticleEmitter(ET::FOREST_POLLEN, "pollen", "", "", 10, 20, 4, 2, row.pps, row.ppts, 0,
                                 false);
    ParticleEmitterLogic* e = pg->particle_emitters[0];
    EXPECT_FLOAT_EQ(e->_particle_flow_rate, 0.5f);
    Steps(1);
    EXPECT_EQ(Live().size(), 1u);  // the first step emits at once
    // 24 steps of 0.02 s have now run, just short of the second particle. Two more take the count
    // past it, so rounding of the step sum does not decide the test.
    Steps(23);
    EXPECT_EQ(Live().size(), 1u);
    Steps(2);  // 0.5 s after the first
    EXPECT_EQ(Live().size(), 2u);
    for (CustomParticleLogic* p : Live()) {
      // The set-up position is the centre of the box, so particles start within half its width and
      // half its height: 2 and 1.
      EXPECT_NEAR(p->_start_pos.x, 10, 2 + 1e-4f);
      EXPECT_NEAR(p->_start_pos.y, 20, 1 + 1e-4f);
    }
    pg->CleanAllParticles();
  }
  // Both rates 0: never anything.
  pg->CreateNewParticleEmitter(ET::FOREST_POLLEN, "none", "", "", 0, 0, 4, 2, 0, 0, 0, false);
  Steps(50);
  EXPECT_TRUE(Live().empty());
  pg->CleanAllParticles();

  // A 1 s hitch at a flow of 0.1 s: six particles in that step and the backlog dropped.
  pg->CreateNewParticleEmitter(ET::LIGHT_SNOW, "snow", "", "", 0, 0, 4, 2, 10, 0, 0, false);
  ParticleEmitterLogic* e = pg->particle_emitters[0];
  Steps(1);
  ASSERT_EQ(Live().size(), 1u);
  e->_wait_time += 1.f - 0.02f;  // the step below brings the wait to 1 s and a little
  Steps(1);
  // About ten particles are due after 1 s, but one step emits at most six, which makes seven with
  // the first. Clearing the wait keeps the other four from following in the next steps.
  EXPECT_EQ(Live().size(), 7u);
  EXPECT_FLOAT_EQ(e->_wait_time, 0.f);
  pg->CleanAllParticles();

  // A start burst asks at once, with low priority.
  pg->CreateNewParticleEmitter(ET::BLUE_WISPS, "wisps", "", "", 0, 0, 4, 2, 1, 0, 3, true);
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_FALSE(pg->particle_emitters[0]->enabled());  // paused, as the cleared slot was
}

TEST_F(ParticleTest, EmitterCommandsTargetsAndTheCutOff) {
  using ET = ParticleEmitterLogic::EMISSION_TYPE;
  eng::Object* carrier = E().CreateObject("carrier");
  carrier->transform().SetPosition({8, 9, 0});
  // The emitter finds its target through this map by name, so the entry must be there before the
  // lookup runs.
  director->name_transform_map["carrier"] = &carrier->transform();
  pg->CreateNewParticleEmitter(ET::ITEM_CARRIER, "glow", "", "carrier", 1, 2, 3, 3, 5, 0, 0, false);
  pg->CreateNewParticleEmitter(ET::ORANGE_LEAVES, "leaves", "", "nobody", 30, 2, 3, 3, 5, 0, 0, false);
  ParticleEmitterLogic* glow = pg->particle_emitters[0];
  ParticleEmitterLogic* leaves = pg->particle_emitters[1];
  // Until the lookup has run, the emitter stands at the position given in the set-up.
  EXPECT_EQ(glow->transform().position(), Vec3(1, 2, 0));
  Frames(9);  // 0.15 s: the targets have been looked up
  EXPECT_EQ(glow->_target, &carrier->transform());
  EXPECT_TRUE(glow->enabled());
  EXPECT_FALSE(leaves->enabled());  // an unknown name stops the emitter
  Steps(15);
  // Counts the live particles whose start point lies in a square around (x, y). It uses the start
  // point and not the present one, because the particles move after they are emitted.
  auto near = [&](float x, float y, float spread) {
    int n = 0;
    for (CustomParticleLogic* p : Live())
      n += std::fabs(p->_start_pos.x - x) <= spread + 1e-4f &&
           std::fabs(p->_start_pos.y - y) <= spread + 1e-4f;
    return n;
  };
  EXPECT_GE(near(8, 9, 0.5f), 1);  // sparkles around the carrier
  // "start" resumes the stopped emitter at its last position; other texts are ignored.
  const int leaves_before = near(30, 2, 1.5f);
  pg->SendParticleEmitterNewCmd("leaves", "pause");
  EXPECT_FALSE(leaves->enabled());
  pg->SendParticleEmitterNewCmd("leaves", "start");
  EXPECT_TRUE(leaves->enabled());
  // 11 steps are 0.22 s, a little over the 0.2 s between particles at a rate of 5 a second, so at
  // least one new leaf is due.
  Steps(11);
  EXPECT_GT(near(30, 2, 1.5f), leaves_before);

  // After 1800 s of running, "stop" and "start" do not revive it; only a new set-up does.
  // (a cleared slot keeps its name: the second slot still answers to "leaves")
  pg->CleanAllParticles();
  pg->CreateNewParticleEmitter(ET::ORANGE_LEAVES, "fall", "", "", 30, 2, 3, 3, 5, 0, 0, false);
  ParticleEmitterLogic* e = pg->particle_emitters[0];
  // This puts the emitter just before its cut-off: 0.01 s is less than one step, so the single
  // step below emits its first leaf and uses the time up.
  e->particle_cutoff_timer = 0.01f;
  Steps(1);
  ASSERT_EQ(Live().size(), 1u);
  pg->SendParticleEmitterNewCmd("fall", "stop");
  pg->SendParticleEmitterNewCmd("fall", "start");
  // Two seconds at 5 a second would bring about ten leaves if the cut-off did not hold.
  Steps(100);
  EXPECT_EQ(Live().size(), 1u);  // the leaf lives 4.5 to 5 s; nothing new came
  // The cut-off is separate from the enabled state: after "start" the emitter is enabled and still
  // emits nothing.
  EXPECT_TRUE(e->enabled());
  // Puts the next set-up into slot 0 again. Otherwise it would take slot 1 and leave the emitter
  // under test as it was.
  pg->_particle_emitter_index = 0;
  pg->CreateNewParticleEmitter(ET::ORANGE_LEAVES, "fall", "", "", 30, 2, 3, 3, 5, 0, 0, true);
  EXPECT_TRUE(e->enabled());  // paused set-up: the slot was running and keeps running
  Steps(1);
  // The new set-up has restored the running time, so the first step emits at once: the old leaf
  // and one new one.
  EXPECT_EQ(Live().size(), 2u);
  // A sixth emitter in one room re-initialises the first slot.
  pg->CleanAllParticles();
  for (int i = 0; i < 6; ++i)
    pg->CreateNewParticleEmitter(ET::NONE, "n" + std::to_string(i), "", "", 0, 0, 1, 1, 1, 0, 0, false);
  EXPECT_EQ(pg->particle_emitters[0]->emitter_name, "n5");
  // The five slots are used in a ring: the sixth set-up, "n5", takes slot 0 and the next one would
  // take slot 1.
  EXPECT_EQ(pg->_particle_emitter_index, 1);
}

TEST_F(ParticleTest, DripsAndRisingMotes) {
  using ET = ParticleEmitterLogic::EMISSION_TYPE;
  pg->CreateNewParticleEmitter(ET::DRIPPING_WATER, "drip", "", "", 3, 4, 1, 1, 2, 0, 0, false);
  Steps(1);
  ASSERT_EQ(Live().size(), 1u);
  CustomParticleLogic* drop = Live()[0];
  EXPECT_EQ(drop->color(), eng::Color::White());
  EXPECT_LE(std::fabs(drop->_rb->velocity().x), 1.f + 1e-4f);
  // Drops move as physics bodies but without a collider, so they fall through the scenery.
  EXPECT_FALSE(drop->_bc->enabled());
  pg->CleanAllParticles();

  pg->CreateNewParticleEmitter(ET::ILLUSORY_RISING, "motes", "ff0000", "", 10, 10, 4, 2, 1, 0, 0, false);
  // Half of the 4 x 2 box is taken off the set-up position: (10 - 2, 10 - 1). Other types, such as
  // the pollen, spread around the position itself.
  EXPECT_EQ(pg->particle_emitters[0]->transform().position(), Vec3(8, 9, 0));  // the box's lower-left corner
  Steps(1);
  ASSERT_EQ(Live().size(), 1u);
  CustomParticleLogic* mote = Live()[0];
  EXPECT_GE(mote->_start_pos.x, 8 - 1e-4f);
  // Measured from the corner, the motes spread over the whole box: x from 8 to 8 + 4 and y from 9
  // to 9 + 2.
  EXPECT_LE(mote->_start_pos.x, 12 + 1e-4f);
  EXPECT_GE(mote->_start_pos.y, 9 - 1e-4f);
  EXPECT_LE(mote->_start_pos.y, 11 + 1e-4f);
  // The requested "ff0000" would give red 1 and green 0, so equal channels show that it was not
  // used.
  EXPECT_EQ(mote->color().r, mote->color().g);  // white motes whatever the colour
  EXPECT_FLOAT_EQ(mote->_rotate_end - mote->_rotate_start, 30.f);
  EXPECT_LE(mote->color().a, 0.5f + 1e-4f);
}

}  // namespace
