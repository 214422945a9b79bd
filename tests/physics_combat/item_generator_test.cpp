// The spawn hub: its pools and number ring, the currency split, drop rolls and the script keywords
// that spawn through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/db.h"
#include "physics_combat/combat_services.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "script/gis_interpreter.h"
#include "tests/physics_combat/spawn_hub_fixture.h"
#include "tests/support/sfx_record.h"

namespace {

using qmtest::MessageOf;

// Stand-ins for the encounter and the health bar of the libraries above: they record the hub's calls.
struct RecordedEncounter : eng::Component, IWorldMapFoe {
  // Both flags start false, so a test can tell which of the two summon calls the hub made:
  // TriggerSummoned stores its argument in chaser, and only JustSummoned sets random.
  bool chaser = false, random = false;
  eng::Vec3 at{};
  void TriggerSummoned(bool is_chaser, eng::Vec3 location) override {
    chaser = is_chaser;
    at = location;
  }
  void JustSummoned(eng::Vec3 location) override {
    random = true;
    at = location;
  }
};
struct RecordedBar : eng::Component, IEnemyHealthHud {
  // No test asks for slot -1, so this value remaining would show that SetUp was not called.
  int slot = -1;
  std::string color;
  float fraction = 0;
  bool juicy = false;
  void SetUp(int slot_position, const std::string& health_bar_color, float start_health_percentage,
             bool extra_juicy_entrance, bool) override {
    slot = slot_position;
    color = health_bar_color;
    fraction = start_health_percentage;
    juicy = extra_juicy_entrance;
  }
  // Only SetUp is recorded; the later calls exist to satisfy the interface.
  void UpdateHealth(int, int, bool) override {}
  void Exit() override {}
};
using PT = PickupLogic::PICKUP_TYPE;

// Tests act on the fixture's hub directly, or through script text sent to QM2::services, and then
// read the results from the live pooled objects. Spawned objects stay live within a test, which is
// why the looping tests call CleanAllObjects before each case.
class HubTest : public qmtest::SpawnHubTest {
 protected:
  // The live coins in the order they were given their sort orders.
  std::vector<PickupLogic*> Coins() {
    std::vector<PickupLogic*> coins = Live<PickupLogic>("Pickup");
    // The hub hands out rising sorting orders, so sorting by them recovers the spawn order without
    // relying on the order in which live objects are listed.
    std::sort(coins.begin(), coins.end(), [](PickupLogic* a, PickupLogic* b) {
      return a->_sprite->sortingOrder() < b->_sprite->sortingOrder();
    });
    return coins;
  }
  // The position given here is where things spawn when the script has no pos$ argument of its own.
  void Run(const std::string& gis, eng::Vec3 at = {}) { QM2::services.gis_process_instructions(gis, at); }
};

TEST_F(HubTest, CreationMakesThePoolsAndTenNumbersOnce) {
  eng::Pools& pools = E().pools();
  EXPECT_EQ(QM2::item_gen, hub);
  EXPECT_EQ(pools.CountPooled("Loot"), 10);
  EXPECT_EQ(pools.CountPooled("Pickup"), 30);
  EXPECT_EQ(pools.CountPooled("Projectile"), 10);
  EXPECT_EQ(pools.CountPooled("Carcass"), 8);
  EXPECT_EQ(pools.CountPooled("BorrowedHitbox"), 0);
  EXPECT_FALSE(hub->enabled());
  // Eleven numbers in a row: the eleventh restarts the object of the first.
  std::vector<DamageNumberLogic*> used;
  for (int i = 0; i < 11; ++i)
    used.push_back(hub->DisplayNumber({0, 0, 0}, i + 1, ItemGenerator::DISPLAY_STYLE::HOVER, nullptr));
  EXPECT_EQ(used[10], used[0]);
  for (int i = 1; i < 10; ++i) EXPECT_NE(used[i], used[0]);
  EXPECT_EQ(used[0]->_left_sprite->sprite()->name, "hud_6");  // 11: the tens digit
  // Still ten objects after eleven calls: the ring reuses its members instead of growing.
  EXPECT_EQ(E().FindObjectsOfType<DamageNumberLogic>(true).size(), 10u);
  hub->RemoveAllDisplayNumbersAndSymbols();
  // Removal disables the ring's objects but keeps them in the array for reuse.
  for (DamageNumberLogic* n : hub->_damage_numbers_array) EXPECT_FALSE(n->enabled());
  // A room build's fresh projectile and coin pools.
  hub->SpawnPickups(PickupLogic::PICKUP_CLASS::Q1_RAI, 40, {0, 0, 0}, false);
  hub->SummonProjectile({0, 0, 0});
  // Without a live coin beforehand, the zero count after the clean-up would prove nothing.
  ASSERT_GT(pools.CountLive("Pickup"), 0);
  hub->CleanUpProjectilesAndPickups();
  EXPECT_EQ(pools.CountLive("Pickup"), 0);
  EXPECT_EQ(pools.CountPooled("Pickup"), 30);
  EXPECT_EQ(pools.CountLive("Projectile"), 0);
  EXPECT_EQ(pools.CountPooled("Projectile"), 10);
}

TEST_F(HubTest, AmountsSplitIntoCoins) {
  struct Case {
    int amount;
    bool plat;
    std::vector<PT> coins;
    // Largest sideways speed allowed for the coins of this case; 0 means they must go straight up.
    // Coins worth 25 ignore it and use 10.
    float spread;
  };
  // The split is not greedy: 10 becomes 5+3+1+1, not 5+5. With the flag set, 50 gives one 25 and
  // splits the other 25 as 3×5 + 2×3 + 4×1; without it, 50 becomes 6×5 + 5×3 + 5×1.
  const std::vector<Case> cases{
      {1, false, {PT::Q1_1_rai}, 0.f},
      {4, false, {PT::Q1_3_rai, PT::Q1_1_rai}, 10.f},
      {10, false, {PT::Q1_5_rai, PT::Q1_3_rai, PT::Q1_1_rai, PT::Q1_1_rai}, 10.f},
      {30, true, {PT::Q1_25_rai, PT::Q1_5_rai}, 0.f},
      {50,
       true,
       {PT::Q1_25_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_3_rai, PT::Q1_3_rai, PT::Q1_1_rai,
        PT::Q1_1_rai, PT::Q1_1_rai, PT::Q1_1_rai},
       10.f},
      {50,
       false,
       {PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_5_rai, PT::Q1_3_rai,
        PT::Q1_3_rai, PT::Q1_3_rai, PT::Q1_3_rai, PT::Q1_3_rai, PT::Q1_1_rai, PT::Q1_1_rai, PT::Q1_1_rai,
        PT::Q1_1_rai, PT::Q1_1_rai},
       10.f},
      {0, false, {}, 0.f},
      {-3, true, {}, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount));
    hub->CleanAllObjects();
    hub->SpawnPickups(PickupLogic::PICKUP_CLASS::Q1_RAI, c.amount, {3, 4, 0}, c.plat);
    std::vector<PickupLogic*> coins = Coins();
    // A hard assertion, because the loop below indexes the expected list by the actual coin count.
    ASSERT_EQ(coins.size(), c.coins.size());
    int total = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
      // Indexed by the enum's numeric value, so it depends on the coin types being numbered 0 to 3
      // in order of rising worth.
      constexpr int kWorth[] = {1, 3, 5, 25};
      EXPECT_EQ(coins[i]->amount, kWorth[static_cast<int>(c.coins[i])]);
      // Orders start at 80 and rise by one per coin. As Coins() sorts by them, matching the
      // expected list also proves that the larger coins spawn first.
      EXPECT_EQ(coins[i]->_sprite->sortingOrder(), 80 + static_cast<int>(i));
      EXPECT_EQ(coins[i]->transform().position(), (eng::Vec3{3, 4, 0}));
      eng::Vec2 v = coins[i]->_rb->velocity();
      // In the case of 30, the coin worth 25 may drift by up to 10 while the coin worth 5 must not
      // drift at all.
      float spread = coins[i]->amount == 25 ? 10.f : c.spread;
      EXPECT_LE(std::fabs(v.x), spread);
      EXPECT_GE(v.y, 5.5f);
      EXPECT_LE(v.y, 11.f);
      if (spread == 0.f) {
        EXPECT_EQ(v.x, 0.f);
      }
      total += coins[i]->amount;
    }
    // A negative amount spawns nothing, so -3 is expected to total 0.
    EXPECT_EQ(total, std::max(c.amount, 0));
  }
}

TEST_F(HubTest, ADropRollRunsTheLastEntryItMeets) {
  // One coin of a different worth per entry tells which ran.
  DB::DROP_map["TEST_THREE"] = "1#SPAWN_pickup,Q1_RAI,1;0.3#SPAWN_pickup,Q1_RAI,3;0.05#SPAWN_pickup,Q1_RAI,5";
  // Entries are separated by ';', each a threshold, a '#' and an instruction. This group has no
  // entry at 1, so a high roll can yield nothing.
  DB::DROP_map["TEST_TWO"] = "0.5#SPAWN_pickup,Q1_RAI,1;0.2#SPAWN_pickup,Q1_RAI,3";
  struct Case {
    const char* group;
    float lo, hi;
    int worth;  // 0: nothing
  };
  // A roll meets an entry when it lies below the threshold, and the last one met wins. About 0.2
  // meets 1 and 0.3 but not 0.05, so the coin is worth 3; about 0.7 misses both 0.5 and 0.2.
  for (const Case& c : {Case{"TEST_THREE", 0.49f, 0.51f, 1}, Case{"TEST_THREE", 0.19f, 0.21f, 3},
                        Case{"TEST_THREE", 0.005f, 0.015f, 5}, Case{"TEST_TWO", 0.69f, 0.71f, 0}}) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.lo));
    hub->CleanAllObjects();
    // This pins the next random draw to a narrow band, so it must come right before DropLoot, with
    // no other draw between.
    NextRandomIn(c.lo, c.hi);
    hub->DropLoot({2, 2, 0}, c.group, true);
    std::vector<PickupLogic*> coins = Coins();
    if (c.worth == 0) {
      EXPECT_TRUE(coins.empty());
    } else {
      ASSERT_EQ(coins.size(), 1u);
      EXPECT_EQ(coins[0]->amount, c.worth);
      EXPECT_EQ(coins[0]->transform().position(), (eng::Vec3{2, 2, 0}));  // the drop's spawn position
    }
  }
  // The luck multiplier scales the roll: 0.2 × 2 no longer meets 0.3.
  hub->CleanAllObjects();
  ItemGenerator::luck_multiplier = 2.f;
  NextRandomIn(0.19f, 0.21f);
  hub->DropLoot({0, 0, 0}, "TEST_THREE", true);
  ASSERT_EQ(Coins().size(), 1u);
  // The doubled roll of about 0.4 meets only the entry at 1.
  EXPECT_EQ(Coins()[0]->amount, 1);
}

TEST_F(HubTest, LootDroppedFacingLeftGetsFlippedEvenOnAnEmptyInstruction) {
  DB::DROP_map["TEST_LOOT"] = "1#SPAWN_loot,3";
  DB::DROP_map["TEST_EMPTY"] = "1#";
  // Passing false appends ",flipped" to the instruction, which shows up as a mirrored x scale on
  // the sprite.
  hub->DropLoot({1, 1, 0}, "TEST_LOOT", false);
  std::vector<LootLogic*> loot = Live<LootLogic>("Loot");
  ASSERT_EQ(loot.size(), 1u);
  EXPECT_EQ(loot[0]->_sprite->transform().localScale().x, -1.f);
  // ",flipped" alone is an instruction whose keyword is empty.
  EXPECT_EQ(MessageOf([&] {
              hub->DropLoot({0, 0, 0}, "TEST_EMPTY", false);
            }),
            std::string(GisInterpreter::kInvalidCmd));
  // Facing right appends nothing, and a wholly empty instruction runs without error.
  EXPECT_EQ(MessageOf([&] { hub->DropLoot({0, 0, 0}, "TEST_EMPTY", true); }), "(no error)");
  // Bad drop data and a missing group.
  DB::DROP_map["TEST_BAD"] = "1#NOTHING;0.5";
  DB::DROP_map["TEST_NAN"] = "x#NOTHING";
  NextRandomIn(0.1f, 0.2f);
  // The second entry has no '#', and the error quotes that entry. The first entry's unknown
  // instruction is not what gets reported, although the roll meets its threshold.
  EXPECT_NE(MessageOf([&] {
              hub->DropLoot({0, 0, 0}, "TEST_BAD", true);
            }).find("Culprit: 0.5"),
            std::string::npos);
  EXPECT_NE(MessageOf([&] { hub->DropLoot({0, 0, 0}, "TEST_NAN", true); }), "(no error)");
  EXPECT_EQ(MessageOf([&] {
              hub->DropLoot({0, 0, 0}, "NO_SUCH_GROUP", true);
            }),
            "The given key 'NO_SUCH_GROUP' was not present in the dictionary.");
}

TEST_F(HubTest, SpawnKeywordsReadTheirArguments) {
  Run("SPAWN_loot,4,amt$3,partial,velocity$vec3(2/5/0),loot_GIS_PACK$2", {6, 7, 0});
  std::vector<LootLogic*> loot = Live<LootLogic>("Loot");
  ASSERT_EQ(loot.size(), 1u);
  EXPECT_EQ(loot[0]->item_tool_id, 4);
  EXPECT_EQ(loot[0]->quantity, 3);
  EXPECT_TRUE(loot[0]->partially_grabbable);
  // The inner command is stored for collection, not run now: the "loot_" prefix is dropped and '$'
  // becomes ',', turning loot_GIS_PACK$2 into GIS_PACK,2.
  EXPECT_EQ(loot[0]->_collected_GIS_cmd, "GIS_PACK,2");
  EXPECT_EQ(loot[0]->transform().position(), (eng::Vec3{6, 7, 0}));  // the run's spawn position
  EXPECT_EQ(loot[0]->_rb->velocity(), (eng::Vec2{2, 5}));
  EXPECT_EQ(loot[0]->_rb->gravityScale(), 5.f);
  // Each inner command is accepted alone, here and in the run above, so the failure that follows
  // comes from giving both.
  Run("SPAWN_loot,5,pos$vec3(1/2/0),loot_GIS_MARK_SI$77");
  EXPECT_EQ(Live<LootLogic>("Loot").size(), 2u);
  EXPECT_EQ(MessageOf([&] { Run("SPAWN_loot,4,loot_GIS_PACK$1,loot_GIS_MARK_SI$2"); }),
            "GIS 'SPAWN_loot' command cannot contain two inner GIS commands!");
  // SPAWN_loot rejects an unknown key, and the message quotes only the part before '$'.
  EXPECT_EQ(MessageOf([&] { Run("SPAWN_loot,4,colour$red"); }),
            "GIS 'SPAWN_loot' command was given invalid input string : colour");
  // SPAWN_pickup skips keys it does not know.
  Run("SPAWN_pickup,Q1_RAI,5,sparkly,pos$vec3(9/9/0)");
  ASSERT_EQ(Coins().size(), 1u);
  EXPECT_EQ(Coins()[0]->transform().position(), (eng::Vec3{9, 9, 0}));
  // Unknown keys are skipped, but an unknown pickup class still fails.
  EXPECT_NE(MessageOf([&] { Run("SPAWN_pickup,GOLD,5"); }), "(no error)");
}

TEST_F(HubTest, EncountersHealthBarsAndNotes) {
  // The two templates come with the foes and the HUD; here stand-ins record the hub's calls.
  E().templates().Register("WorldMapFoe", [](eng::Engine& e) {
    eng::Object* o = e.CreateObject("WorldMapFoe");
    o->AddComponent<RecordedEncounter>();
    return o;
  });
  E().templates().Register("EnemyHealthBar", [](eng::Engine& e) {
    eng::Object* o = e.CreateObject("EnemyHealthBar");
    o->AddComponent<RecordedBar>();
    return o;
  });
  // A chaser appears exactly where the caller says, through TriggerSummoned. The roamer below goes
  // through JustSummoned at a place the hub picks itself.
  auto* chaser = dynamic_cast<RecordedEncounter*>(hub->GIS_SummonWorldMapFoe(true, {3, 4, 0}));
  ASSERT_NE(chaser, nullptr);
  EXPECT_TRUE(chaser->chaser);
  EXPECT_FALSE(chaser->random);
  EXPECT_EQ(chaser->at, (eng::Vec3{3, 4, 0}));
  EXPECT_EQ(chaser->transform().position(), (eng::Vec3{3, 4, 0}));
  // Near the player (at the origin without one) on a free square; ground all around: none.
  auto* roamer = dynamic_cast<RecordedEncounter*>(hub->SummonWorldMapFoe());
  ASSERT_NE(roamer, nullptr);
  EXPECT_TRUE(roamer->random);
  EXPECT_LE(std::fabs(roamer->at.x), 5.f);
  EXPECT_LE(std::fabs(roamer->at.y), 5.f);
  eng::Object* rock = E().CreateObject("Rock");
  rock->SetLayer(GL::num_layer_GROUND);
  // A 12 by 12 box centred on the origin reaches 6 units each way and so covers the whole range of
  // 5 in which the hub looks for a square.
  rock->AddComponent<eng::BoxCollider2D>()->SetSize({12, 12});
  // A physics step brings the new collider into the world before the hub looks for free ground.
  Steps(1);
  // With no free square the hub returns null, so callers must be ready for no foe at all.
  EXPECT_EQ(hub->SummonWorldMapFoe(), nullptr);
  auto* bar = dynamic_cast<RecordedBar*>(hub->GetEnemyHealthBar(1, "ff0000", 0.5f, true, false));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->slot, 1);
  EXPECT_EQ(bar->color, "ff0000");
  EXPECT_EQ(bar->fraction, 0.5f);
  EXPECT_TRUE(bar->juicy);

  // Notes: whistling wins over the music box, which wins over the instrument.
  hub->EmitMusicalNote({1, 1, 0}, 'U', 0.5f, 0.3f, 1.2f, true, false, true);
  // The first flag selects whistling and the last the music box. The call above sets both and must
  // whistle; this one sets only the last; the next sets neither and falls through to common slot
  // 80.
  hub->EmitMusicalNote({1, 1, 0}, 'R', 0.5f, 0.3f, 1.2f, false, false, true);
  hub->EmitMusicalNote({1, 1, 0}, 'N', 0.5f, 0.3f, 1.2f, false, true, false);
  ASSERT_EQ(UncommonPlays("whistling_a").size(), 1u);
  EXPECT_EQ(UncommonPlays("whistling_a")[0].pan, 0.3f);
  EXPECT_EQ(UncommonPlays("music_box_bb").size(), 1u);
  EXPECT_EQ(CommonPlays(80).size(), 1u);
  // Notes draw from the same ring as damage numbers, and the index points at the member used last,
  // here the 'N' note.
  DamageNumberLogic* note = hub->_damage_numbers_array[static_cast<size_t>(hub->_damage_num_index)];
  EXPECT_EQ(note->_left_sprite->sprite()->name, "hud_63");
  EXPECT_EQ(note->_goal_scale_size, 1.25f);
  EXPECT_GT(note->_velocity.y, 0.f);
  // Both values are taken before the call so that an unknown letter can be shown to use up no ring
  // member and play no sound.
  const int index = hub->_damage_num_index;
  const size_t plays = qmtest::SfxPlays().size();
  hub->EmitMusicalNote({1, 1, 0}, 'X', 1, 0, 1, false, false, false);
  EXPECT_EQ(hub->_damage_num_index, index);
  EXPECT_EQ(qmtest::SfxPlays().size(), plays);
}

}  // namespace
