// Loot: what the item definition sets, bounce sounds, water within a second of a room load, hits
// and taking.
#include <gtest/gtest.h>

#include "core/db.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"

namespace {

using qmtest::MessageOf;

class LootTest : public qmtest::SpawnHubTest {
 protected:
  LootLogic* Spawn(int item, eng::Vec3 at, bool loaded_with_level = false) {
    return hub->SpawnLoot(item, 1, at, std::nullopt, {0, 0}, false, false, true, loaded_with_level, 0.f, 5.f,
                          std::nullopt, false);
  }
  // Global plays of the bounce sound (slot 151 on source 1): their pitches.
  std::vector<float> BouncePitches() const {
    std::vector<float> out;
    for (const auto& p : CommonPlays(151)) {
      EXPECT_TRUE(p.global);
      EXPECT_EQ(p.src_index, 1);
      out.push_back(p.pitch);
    }
    return out;
  }
  // Lifts the loot back up and lets it land again.
  void DropAgain(LootLogic* l, float y = 1.5f) {
    l->transform().SetPosition({l->transform().position().x, y, 0});
    l->_rb->SetVelocity({0, 0});
    Steps(40);
  }
};

TEST_F(LootTest, TheItemDefinitionSetsSizeGlowHurtboxAndSparkle) {
  struct Case {
    int item;
    float radius, glow;
    bool hurtable;
  };
  for (const Case& c : {Case{211, 1.5f, 1.f, false}, Case{214, 0.25f, 0.65f, false},
                        Case{3, 0.5f, 1.f, false}, Case{212, 0.5f, 1.f, true}}) {
    SCOPED_TRACE(c.item);
    LootLogic* l = Spawn(c.item, {0, 5, 0}, true);
    EXPECT_EQ(l->_cc->radius(), c.radius);
    EXPECT_NEAR(l->_highlight->transform().localScale().x, c.glow, 1e-6f);
    EXPECT_EQ(l->_hurtbox->gameObject()->layer(),
              c.hurtable ? int(GL::num_layer_HURTBOX) : int(GL::num_layer_IGNORE));
    EXPECT_EQ(l->_sprite->sprite()->name, "item_" + std::to_string(c.item));
    EXPECT_TRUE(l->gameObject()->CompareTag("loot"));
  }
  LootLogic* key = Spawn(212, {10, 5, 0}, true);  // "SHINY;HURTBOX=KEY,1,0.5"
  EXPECT_EQ(key->_hurtbox->_bc->size(), (eng::Vec2{1, 0.5f}));
  EXPECT_EQ(key->_hurtbox->hurtbox_material, Hurtbox_HURTBOX_MATERIAL::NONE);
  EXPECT_EQ(key->_hurtbox->team_orientation, Hitbox_TEAM_ORIENTATION::NEUTRAL);
  EXPECT_EQ(key->_hurtbox->poise, 0.5f);
  EXPECT_EQ(Spawn(214, {0, 5, 0}, true)->_sprite->sharedMaterial(), lights->always_bright_group);  // "BRIGHT"
  EXPECT_EQ(Spawn(3, {0, 5, 0}, true)->_sprite->sharedMaterial(), lights->adaptive_light_group);
  // Sparkling: one lingering particle every 21 fixed steps from each of the two keys.
  Steps(20);
  const int before = Particles(ParticleGenerator_C_PART::LINGERING_PARTICLE);
  Steps(1);
  EXPECT_EQ(Particles(ParticleGenerator_C_PART::LINGERING_PARTICLE), before + 2);
  // Bad ids and bad properties name what is wrong.
  EXPECT_EQ(MessageOf([&] { Spawn(999, {0, 0, 0}); }), "Item id is outside DB.ITEM_DEFS. Culprit: 999");
  EXPECT_EQ(MessageOf([&] { Spawn(-1, {0, 0, 0}); }), "Item id is outside DB.ITEM_DEFS. Culprit: -1");
  DB::ITEM_DEFS[5].commands = "HURTBOX=BOX";
  EXPECT_EQ(MessageOf([&] { Spawn(5, {0, 0, 0}); }), "Requested value 'BOX' was not found.");
  DB::ITEM_DEFS[5].commands = "SIZE=big";
  EXPECT_NE(MessageOf([&] { Spawn(5, {0, 0, 0}); }), "(no error)");
}

TEST_F(LootTest, AtMostTwoBouncesSoundAndAHitResetsThem) {
  Floor(0);
  LootLogic* l = Spawn(212, {0, 1.5f, 0});  // a key: it can be hit
  ASSERT_EQ(CommonPlays(152).size(), 1u);   // the spawn sound
  Steps(40);
  DropAgain(l);
  DropAgain(l);
  EXPECT_EQ(BouncePitches(), (std::vector<float>{1.f, 1.1f}));
  // A hit knocks it and lets the next landings sound again.
  hub->BorrowHitbox(0.1f, false, l->transform().position() - eng::Vec3{0.3f, 0.5f, 0}, {1, 1},
                    DB::AT_map.at("q1_bomb"), nullptr, Hitbox_TEAM_ORIENTATION::NEUTRAL, 0.f);
  Steps(1);
  EXPECT_EQ(l->_num_bounces_so_far, 0);
  EXPECT_EQ(CommonPlays(92).size(), 1u);  // a key's hit sound
  Steps(60);
  EXPECT_EQ(BouncePitches(), (std::vector<float>{1.f, 1.1f, 1.f}));
}

TEST_F(LootTest, WithinASecondOfALoadLandingAndWaterMakeNoSplashOrFloat) {
  Floor(0, 0, 6);
  level_loaded_at = E().time().time;
  LootLogic* quiet = Spawn(3, {0, 1, 0});
  Steps(30);
  EXPECT_TRUE(CommonPlays(151).empty());
  EXPECT_EQ(quiet->_num_bounces_so_far, 0);  // not counted
  // A floating item first touching water within the second: no splash and no float, then or later.
  Water(0, 30, 10);
  LootLogic* cork = Spawn(215, {30, 1, 0});  // "FLOATS"
  ASSERT_LT(E().time().time - level_loaded_at, 1.f);
  Steps(10);
  EXPECT_EQ(cork->_num_bounces_so_far, 1);
  EXPECT_EQ(cork->_rb->gravityScale(), 5.f);
  EXPECT_TRUE(CommonPlays(144).empty());
  // After the second has passed, an item entering water splashes once and floats up to rest.
  Steps(50);
  LootLogic* fruit = Spawn(213, {34, 1, 0});
  Steps(15);
  EXPECT_EQ(CommonPlays(144).size(), 1u);
  EXPECT_EQ(fruit->_rb->gravityScale(), -1.5f);
  ASSERT_GT(Particles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL), 0);
  for (int i = 0; i < 200 && !fruit->_rb->isKinematic(); ++i) Steps(1);
  EXPECT_TRUE(fruit->_rb->isKinematic());
  EXPECT_EQ(fruit->_rb->velocity(), (eng::Vec2{0, 0}));
}

TEST_F(LootTest, TakingPartOnlyWobblesAndTakingAllFliesAway) {
  LootLogic* l = hub->SpawnLoot(4, 5, {0, 0, 0}, std::string("SPAWN_pickup,Q1_RAI,3"), {0, 0}, false, true,
                                true, true, 0.f, 0.f, std::nullopt, false);
  l->Taken(false, 0);
  EXPECT_EQ(l->quantity, 5);
  l->Taken(false, 2);
  EXPECT_EQ(l->quantity, 3);
  l->Taken(true, 0);
  EXPECT_FALSE(l->_cc->enabled());
  EXPECT_TRUE(l->_rb->isKinematic());
  EXPECT_EQ(Live<PickupLogic>("Pickup").size(), 1u);  // the collect instructions ran
  Steps(10);                                          // 0.2 of 0.5 s: the shrink starts past half way
  EXPECT_EQ(l->transform().localScale().x, 1.f);
  Steps(10);
  EXPECT_FALSE(E().pools().IsRecycled(l->gameObject()));
  EXPECT_NEAR(l->transform().localScale().x, 0.4f, 1e-4f);
  Steps(6);
  EXPECT_TRUE(E().pools().IsRecycled(l->gameObject()));
}

}  // namespace
