// Currency coins: the set-up, the clink of the first landings, blinking and the end of life.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "physics_combat/pickup_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"

namespace {

using PT = PickupLogic::PICKUP_TYPE;

// The tests read the coin's own fields next to the recorded plays of common sound 136, so a
// landing that is heard and a landing that is counted can be checked apart.
class CoinTest : public qmtest::SpawnHubTest {
 protected:
  PickupLogic* Coin(PT type, eng::Vec3 at, eng::Vec2 velocity = {}) {
    PickupLogic* c = E().pools().Spawn<PickupLogic>("Pickup", at);
    c->SetPickup(type, velocity, 80);
    return c;
  }
  // Counts the plays recorded so far in the whole test, so the expected totals grow from landing
  // to landing.
  int Clinks() const { return static_cast<int>(CommonPlays(136).size()); }
  // Steps until the coin touches the floor (or `limit` steps pass).
  void DropOnto(PickupLogic* c, eng::Vec3 from, int limit = 100) {
    c->transform().SetPosition(from);
    // Moving the coin leaves its speed as it was, so the speed is cleared to make each drop start
    // from rest.
    c->_rb->SetVelocity({0, 0});
    // Packs both counters into one number: one bounce and one clink give 1001. A change in either
    // ends the loop, while a landing that changes neither runs on to the limit.
    const int before = c->_num_bounces + Clinks() * 1000;
    for (int i = 0; i < limit && c->_num_bounces + Clinks() * 1000 == before; ++i) Steps(1);
  }
};

TEST_F(CoinTest, EachTypeGivesItsBoxPictureAndWorth) {
  struct Case {
    PT type;
    eng::Vec2 box;
    const char* tile;
    int amount;
  };
  for (const Case& k :
       {Case{PT::Q1_1_rai, {0.375f, 0.375f}, "tile_152", 1}, Case{PT::Q1_3_rai, {0.5f, 0.5f}, "tile_153", 3},
        Case{PT::Q1_5_rai, {0.4375f, 0.625f}, "tile_154", 5},
        Case{PT::Q1_25_rai, {0.5f, 0.75f}, "tile_155", 25}}) {
    PickupLogic* c = Coin(k.type, {0, 5, 0}, {2, 7});
    EXPECT_EQ(c->_bc->size(), k.box);
    EXPECT_EQ(c->_sprite->sprite()->name, k.tile);
    EXPECT_EQ(c->amount, k.amount);
    EXPECT_EQ(c->pickup_effect, PickupLogic::PICKUP_CLASS::Q1_RAI);
    // Life and blink counter are checked as ranges, because SetPickup promises no single value.
    // The blink test relies on both bounds: 14 for the life and 15 for the counter.
    EXPECT_GE(c->_life_time, 14.f);
    EXPECT_LE(c->_life_time, 16.f);
    EXPECT_GE(c->_blink_counter, 0);
    EXPECT_LE(c->_blink_counter, 15);
    EXPECT_EQ(c->_rb->velocity(), (eng::Vec2{2, 7}));
    EXPECT_TRUE(c->_sprite->enabled());
  }
}

TEST_F(CoinTest, ABadTypeRecyclesTheCoinBeforeItFails) {
  PickupLogic* c = Coin(PT::Q1_25_rai, {0, 5, 0});
  c->SetPickup(PT::Q1_1_rai, {}, 81);  // the same object, set up again
  ASSERT_EQ(E().pools().Live("Pickup").size(), 1u);
  // The value 4 matches none of the handled types. The call throws, yet the coin must already be
  // back in its pool, or a failed set-up would leave it live.
  EXPECT_EQ(qmtest::MessageOf([&] { c->SetPickup(static_cast<PT>(4), {}, 82); }),
            "Unimplemented currency pickup type");
  EXPECT_TRUE(E().pools().IsRecycled(c->gameObject()));
}

TEST_F(CoinTest, OnlyTheFirstTwoLandingsAfterAQuarterSecondClink) {
  Floor(0.f);
  // Set up resting on the floor: the first contact comes within 0.15 s and is neither heard nor counted.
  PickupLogic* c = Coin(PT::Q1_1_rai, {0, 0.3f, 0});
  Steps(6);
  EXPECT_EQ(Clinks(), 0);
  EXPECT_EQ(c->_num_bounces, 0);
  DropOnto(c, {0, 2, 0});
  EXPECT_EQ(Clinks(), 1);
  EXPECT_EQ(c->_num_bounces, 1);
  DropOnto(c, {0, 2, 0});
  EXPECT_EQ(Clinks(), 2);
  EXPECT_EQ(c->_num_bounces, 2);
  // DropOnto waits for a counter to change, which a silent landing never does, so a fixed number
  // of steps is used here.
  c->transform().SetPosition({0, 2, 0});
  Steps(60);  // the third landing is silent
  EXPECT_EQ(Clinks(), 2);
  EXPECT_EQ(c->_num_bounces, 2);
  EXPECT_FLOAT_EQ(CommonPlays(136)[0].pan, 0.5f);
}

TEST_F(CoinTest, BlinksOnlyInItsLastSixAndAHalfSecondsThenGoesBack) {
  PickupLogic* c = Coin(PT::Q1_5_rai, {0, 5, 0});
  c->_rb->SetIsKinematic(true);  // hovers: blinking only
  int steps = 0;
  while (c->_life_time >= 6.5f) {
    ASSERT_TRUE(c->_sprite->enabled()) << "toggled at step " << steps;
    Steps(1);
    ++steps;
  }
  // The shortest life is 14, so at least 14 - 6.5 = 7.5 seconds pass before blinking may begin.
  EXPECT_GE(steps * kStep, 7.5f - 1e-3f);
  int until_toggle = 0;
  while (c->_sprite->enabled() && until_toggle < 20) {
    Steps(1);
    ++until_toggle;
  }
  // The counter starts at 15 or less, so the first toggle comes within 15 steps. The cap of 20
  // ends the loop if none comes.
  EXPECT_LE(until_toggle, 15);
  EXPECT_FALSE(c->_sprite->enabled());
  // Life exactly 0 at the next step: recycled, not toggled.
  c->_blink_counter = 1;
  // One step takes this life to 0 while the counter of 1 also runs out, so the test shows which of
  // the two wins.
  c->_life_time = kStep;
  const bool shown = c->_sprite->enabled();
  Steps(1);
  EXPECT_TRUE(E().pools().IsRecycled(c->gameObject()));
  EXPECT_EQ(c->_sprite->enabled(), shown);
}

TEST_F(CoinTest, BlinkRhythmQuickensAsTheEndNears) {
  PickupLogic* c = Coin(PT::Q1_3_rai, {0, 5, 0});
  c->_rb->SetIsKinematic(true);
  struct Case {
    float life;
    bool visible_before;
    // Depends on the state being left: at 5 seconds a hidden coin is shown for 9 steps and a shown
    // one hidden for 7. Near the end both are 2.
    int counter_after;
  };
  for (const Case& k : {Case{5.f, false, 9}, Case{5.f, true, 7}, Case{2.f, false, 6}, Case{2.f, true, 4},
                        Case{0.5f, false, 2}, Case{0.5f, true, 2}}) {
    // The extra step is used up by Steps(1), so the rhythm is chosen at exactly k.life.
    c->_life_time = k.life + kStep;
    c->_blink_counter = 1;
    c->_sprite->SetEnabled(k.visible_before);
    Steps(1);
    EXPECT_EQ(c->_sprite->enabled(), !k.visible_before);
    EXPECT_EQ(c->_blink_counter, k.counter_after) << k.life << " " << k.visible_before;
  }
}

}  // namespace
