// The boss frame on a real boss (the toad in its arena): named boxes bound to the boss, health bars
// by slot, battle flags, room helpers and the move-pool shuffle.
#include <map>
#include <vector>

#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "tests/app/placed_scene.h"
#include "tests/support/engine_fixture.h"
#include "ui/enemy_health_hud_logic.h"

namespace bossframetest {
namespace {

using apptest::Live;
using apptest::Only;

// Opens the arena for each test and returns the toad, or null when the room did not open, so
// callers check the pointer before using it.
class BossFrameTest : public apptest::PlacedSceneTest {
 protected:
  Q1BossToadLogic* Arena() {
    QM2::vizu_script->GetTransform()->SetPosition({20, 78, 0});
    if (!Open("demo_toad")) return nullptr;
    // Opening the room puts the hero at its arrival point, in the sleeper's sight. Moving the hero
    // out again keeps the toad asleep, so it raises no bar or flags of its own during a test.
    QM2::vizu_script->GetTransform()->SetPosition({20, 78, 0});
    return Only<Q1BossToadLogic>();
  }
};

// The holder link is what ties a box to its boss, so finding the right child is not enough.
TEST_F(BossFrameTest, NamedBoxesAreFoundByChildNameAndBoundToTheBoss) {
  Q1BossToadLogic* toad = Arena();
  ASSERT_NE(toad, nullptr) << AllErrors();
  for (const char* name : {"HitboxFront", "HitboxBack", "HitboxWindAll"}) {
    Hitbox* box = toad->NamedHitbox(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->gameObject()->name(), name);
    EXPECT_EQ(box->logic_holder, &toad->transform()) << name;
  }
  for (const char* name : {"HurtboxFront", "HurtboxBack"}) {
    Hurtbox* box = toad->NamedHurtbox(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->logic_holder, &toad->transform()) << name;
  }
  EXPECT_EQ(toad->NamedHitbox("AnimObject"), nullptr);  // other children are skipped
  // The name exists but belongs to a hitbox, so the kind of box has to match as well as the name.
  EXPECT_EQ(toad->NamedHurtbox("HitboxFront"), nullptr);
}

// Each slot holds its own bar, and leaving one must not touch the other.
TEST_F(BossFrameTest, HealthBarsAreShownUpdatedAndLeftBySlot) {
  Q1BossToadLogic* toad = Arena();
  ASSERT_NE(toad, nullptr);
  toad->_ExitHealthBar(1);  // none shown: nothing happens
  toad->_ShowHealthBar(0, "ff0000", 1, true, false);
  toad->_ShowHealthBar(1, "00ff00", 0.5f, false, true);
  ASSERT_TRUE(toad->HealthBar(0).Held());
  ASSERT_TRUE(toad->HealthBar(1).Held());
  EXPECT_NE(toad->HealthBar(0).Bar(), toad->HealthBar(1).Bar());
  toad->_ExitHealthBar(1);
  EXPECT_TRUE(toad->HealthBar(0).Held());
  EXPECT_FALSE(toad->HealthBar(1).Held());
  // Slot 1 is already empty here, so an update has to pass over slots without a bar.
  toad->_UpdateHealthBars(150, 300, false);  // reaches the shown bar only
  toad->_ForgetHealthBars();
  EXPECT_FALSE(toad->HealthBar(0).Held());
  // A wrong slot throws on either side of the range instead of giving back some other bar.
  EXPECT_THROW(toad->HealthBar(3), std::out_of_range);
  EXPECT_THROW(toad->HealthBar(-1), std::out_of_range);
}

// One name stands for two flags: a common one and one built from "fighting_" and the name. Both
// must go together, or the save would still report a battle.
TEST_F(BossFrameTest, BattleFlagsAreWrittenAndErasedTogether) {
  Q1BossToadLogic* toad = Arena();
  ASSERT_NE(toad, nullptr);
  toad->_WriteBattleFlags("BIG_TOAD");
  EXPECT_TRUE(QM2::save_file->OC_Exists("VUDE_BOSS_SAYING"));
  EXPECT_TRUE(QM2::save_file->OC_Exists("fighting_BIG_TOAD"));
  toad->_EraseBattleFlags("BIG_TOAD");
  EXPECT_FALSE(QM2::save_file->OC_Exists("VUDE_BOSS_SAYING"));
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_BIG_TOAD"));
}

TEST_F(BossFrameTest, RoomHelpersReadTheRoom) {
  Q1BossToadLogic* toad = Arena();
  ASSERT_NE(toad, nullptr);
  // The x value is kept as written, while the second number is converted: 45 in the map text
  // becomes height 82 in the room.
  const eng::Vec3 p = BossFrame::MapPoint("tmx(55.5/45)");
  EXPECT_FLOAT_EQ(p.x, 55.5f);
  EXPECT_FLOAT_EQ(p.y, 82);
  EXPECT_EQ(BossFrame::ScriptPack(1), "light_change,sun,intensity$0.6,time$1");
  EXPECT_EQ(BossFrame::ScriptPack(0), "");
  EXPECT_THROW(BossFrame::ScriptPack(14), std::out_of_range);
  EXPECT_EQ(BossFrame::NamedObject("big_toad"), &toad->transform());
  // Unknown names give null and an unknown kind below gives an empty list, while a script index
  // outside the range throws.
  EXPECT_EQ(BossFrame::NamedObject("nobody"), nullptr);
  EXPECT_EQ(BossFrame::LiveObjects("EnemySlime").size(), 2u);
  EXPECT_TRUE(BossFrame::LiveObjects("EnemyNeverLoaded").empty());
}

using BossShuffleTest = qmtest::EngineTest;

TEST_F(BossShuffleTest, SwapsEachEntryWithAnyEntryAndKeepsTheEntries) {
  // A fixed seed gives the same counts on each run, so the tolerance below cannot fail by chance.
  E().random().Seed(7);
  std::map<std::vector<int>, int> seen;
  // 27000 runs over 27 paths average 1000 a path, which gives about 5000 or 4000 for an order.
  for (int run = 0; run < 27000; ++run) {
    std::vector<int> list{0, 1, 2};
    BossFrame::Shuffle(list);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);  // every order, nothing lost or doubled
  // Each index swaps with one of all three: 27 equally likely paths, so three orders come out 5 times
  // in 27 and the others 4 times (an unbiased shuffle would give each 4.5).
  for (const auto& [order, count] : seen) {
    const bool favoured = order == std::vector<int>{1, 2, 0} || order == std::vector<int>{1, 0, 2} ||
                          order == std::vector<int>{0, 2, 1};
    // The bands are 4700 to 5300 and 3700 to 4300, so the 4500 of an unbiased shuffle would fail
    // in both.
    EXPECT_NEAR(count, favoured ? 5000 : 4000, 300) << order[0] << order[1] << order[2];
  }
  // An empty list must come back untouched, with no index drawn from it.
  std::vector<int> empty;
  BossFrame::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace bossframetest
