// Carcasses on a floor and in water: resting, bounces and their sounds, ways of leaving, the
// profile table's draw orders, and a profile outside the table.
#include <gtest/gtest.h>

#include "core/db.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"

namespace {

using qmtest::MessageOf;
using EE = CarcassLogic::EXIT_EFFECT;

class CarcassTest : public qmtest::SpawnHubTest {
 protected:
  CarcassLogic* Make(int profile, eng::Vec3 at, eng::Vec2 v = {0, 0},
                     std::optional<std::string> drop = std::nullopt,
                     std::optional<std::string> tint = std::nullopt) {
    return hub->CreateCarcass(profile, at, v, false, false, std::move(drop), std::move(tint));
  }
  bool Gone(CarcassLogic* c) { return E().pools().IsRecycled(c->gameObject()); }
  // Steps until the condition holds; the number of steps taken, or -1.
  int StepsUntil(const std::function<bool()>& done, int max = 1000) {
    for (int i = 1; i <= max; ++i) {
      Steps(1);
      if (done()) return i;
    }
    return -1;
  }
};

TEST_F(CarcassTest, AShrinkAndPuffCarcassRestingWith8SecondsLeftLeaves2AndAHalfSecondsLater) {
  Floor(0);
  CarcassLogic* c = Make(-55, {0, 1.2f, 0});  // circle 0.7, no bounces, SHRINK_N_PUFF
  ASSERT_GT(StepsUntil([&] { return c->gameObject()->layer() == GL::num_layer_DEADRESTED; }), 0);
  EXPECT_NEAR(c->_time_to_exit, 2.48f, 1e-4f);  // cut to 2.5 s by the contact, then one frame
  EXPECT_EQ(c->_cc->sharedMaterial(), CarcassLogic::_material_no_bounce);
  EXPECT_TRUE(c->_cc->enabled());
  EXPECT_EQ(c->_rb->velocity().y, 0.f);
  const int shrivel = StepsUntil([&] { return c->_started_shriveling_process; });
  EXPECT_NEAR(shrivel, 25, 1);  // at 2 s left
  EXPECT_NEAR(c->transform().localScale().x, 1.f, 0.02f);
  const int puff = StepsUntil([&] { return c->_emitted_death_smoke_particles; });
  EXPECT_NEAR(shrivel + puff, 115, 1);  // at 0.2 s left
  ASSERT_EQ(CommonPlays(101).size(), 1u);
  EXPECT_EQ(CommonPlays(101)[0].pan, 0.7f);
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::Q1_CLOUD), 2);
  EXPECT_LT(c->transform().localScale().x, 0.7f);  // shrinking toward 0.65
  const int gone = StepsUntil([&] { return Gone(c); });
  EXPECT_NEAR(shrivel + puff + gone, 125, 1);
}

TEST_F(CarcassTest, ASmallPuffCarcassLeavesOnItsSecondContactOrAtOnceInDeepWater) {
  Floor(0);
  CarcassLogic* c = Make(-50, {0, 3, 0});  // one bounce, IMMEDIATE_SMALL_PUFF
  ASSERT_GT(StepsUntil([&] { return c->_num_bounces == 0; }), 0);
  EXPECT_FALSE(Gone(c));
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::Q1_CLOUD), 1);  // the bounce's puff
  EXPECT_TRUE(CommonPlays(101).empty());
  ASSERT_GT(StepsUntil([&] { return Gone(c); }), 0);
  EXPECT_EQ(CommonPlays(101).size(), 1u);
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::Q1_CLOUD), 2);

  // Into deep water: it splashes (slot 141) and leaves with the sound and the puff at once.
  Water(-10, 30, 10);
  CarcassLogic* d = Make(-50, {30, -9, 0}, {0, -5});
  ASSERT_GT(StepsUntil([&] { return Gone(d); }, 100), 0);
  EXPECT_TRUE(d->_splashed_in_water);
  EXPECT_EQ(d->_num_bounces, 1);
  EXPECT_EQ(CommonPlays(141).size(), 1u);
  EXPECT_EQ(CommonPlays(101).size(), 2u);
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::Q1_CLOUD), 3);
}

TEST_F(CarcassTest, AFloatingCarcassRisesAndRestsRockingAtTheSurface) {
  Water(0);
  CarcassLogic* c = Make(-1, {0, -3, 0});  // IMMEDIATE_PUFF leaves at once in deep water
  Steps(2);
  EXPECT_TRUE(Gone(c));
  EXPECT_EQ(CommonPlays(101).size(), 1u);
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::Q1_CLOUD), 2);  // both smoke puffs
  CarcassLogic* f = Make(-5, {10, -0.8f, 0});                   // box 1 × 0.625, FLOAT, SHRINK_N_PUFF
  Steps(2);
  EXPECT_TRUE(f->_splashed_in_water);
  EXPECT_EQ(f->_rb->gravityScale(), -0.75f);
  EXPECT_TRUE(f->_started_shriveling_process);  // water starts the shrivel at once
  EXPECT_LE(f->_time_to_exit, 2.f);
  ASSERT_GT(
      StepsUntil([&] { return f->_water_physics_attr == CarcassLogic::WATER_PHYSICS_ATTR::FLOAT_INERT; }, 90),
      0);
  EXPECT_TRUE(f->_rb->isKinematic());
  EXPECT_GT(f->transform().position().y, -0.1f);  // risen to the surface
  EXPECT_FALSE(Gone(f));
}

TEST_F(CarcassTest, BounceVolumeFollowsTheSpeed) {
  Floor(0);
  CarcassLogic* soft = Make(7, {0, 0.5f, 0});  // box 1.1 × 0.75, METAL_TIN: slot 119
  ASSERT_GT(StepsUntil([&] { return !CommonPlays(119).empty(); }, 60), 0);
  EXPECT_EQ(CommonPlays(119)[0].volume, 0.2f);
  EXPECT_EQ(soft->_num_bounces, 2);
  Floor(0, 30, 6);
  Make(7, {30, 4, 0}, {0, -40});
  auto hard = [&] {
    for (const auto& p : CommonPlays(119))
      if (p.position.x > 25.f) return std::optional<float>(p.volume);
    return std::optional<float>();
  };
  ASSERT_GT(StepsUntil([&] { return hard().has_value(); }, 60), 0);
  EXPECT_EQ(*hard(), 1.f);
}

TEST_F(CarcassTest, ProfilesPickTheirDrawOrderAndFacing) {
  struct Case {
    int profile;
    int layer;
    int order;
  };
  for (const Case& c : {Case{-86, GL::sort_layer_fg_tiles, 101}, Case{-91, GL::sort_layer_fg_tiles, 80},
                        Case{-89, GL::sort_layer_fg_tiles, 0}, Case{-7, GL::sort_layer_fg_tiles, 64},
                        Case{0, GL::sort_layer_game_objects, 64}}) {
    SCOPED_TRACE(c.profile);
    CarcassLogic* k = Make(c.profile, {0, 0, 0});
    EXPECT_EQ(k->_sprite->sortingLayerID(), c.layer);
    EXPECT_EQ(k->_sprite->sortingOrder(), c.order);
  }
  // Every row is found by its own number, and no number has two rows.
  for (const CarcassLogic::Profile& p : CarcassLogic::Profiles())
    EXPECT_EQ(CarcassLogic::FindProfile(p.number), &p);
  EXPECT_EQ(CarcassLogic::Profiles().size(), 84u);
  // The direct facing flag mirrors the picture whatever the velocity; otherwise the velocity decides.
  CarcassLogic* right = hub->CreateCarcass(2, {0, 0, 0}, {-5, 0}, true, true, std::nullopt, "ff0000");
  EXPECT_EQ(right->_graphic_transform->localScale().x, -1.f);
  EXPECT_EQ(right->_sprite->sprite()->name, "carcass_4");
  EXPECT_EQ(right->_sprite->color(), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(Make(2, {0, 0, 0}, {5, 0})->_graphic_transform->localScale().x, -1.f);
  EXPECT_EQ(Make(2, {0, 0, 0}, {-5, 0})->_graphic_transform->localScale().x, 1.f);
  // -85 reads its tint argument as an angle.
  CarcassLogic* angled = Make(-85, {0, 0, 0}, {}, std::nullopt, "45");
  EXPECT_EQ(angled->_graphic_transform->localEulerAngles().z, 225.f);
  EXPECT_EQ(angled->_sprite->color(), eng::Color::White());
  EXPECT_NE(MessageOf([&] { Make(-87, {0, 0, 0}, {}, std::nullopt, "ff0000"); }), "(no error)");
}

TEST_F(CarcassTest, AProfileOutsideTheTableLogsAndLeavesDroppingItsLoot) {
  eng::Log::ClearRecent();
  CarcassLogic* c = Make(-40, {4, 4, 0}, {}, std::string("DEMO_SURE_DROP"));
  EXPECT_TRUE(Gone(c));
  bool logged = false;
  for (const eng::LogEntry& e : eng::Log::Recent())
    logged |= e.kind == eng::LogKind::Error && e.message.find("Culprit: -40") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(Live<PickupLogic>("Pickup").empty());  // the drop group still dropped
  EXPECT_EQ(Live<LootLogic>("Loot").size(), 1u);
}

}  // namespace
