// The slime bosses in their hall "demo_slime_boss": set-up by variant, the walking budget against a hero
// out of reach, the whip chain, hits that cannot land, the defeat's loot and code, "mod_big", the room
// left within the recycle second, and the review of the temple room.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/first_gen/slime_boss_logic.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/projectile_logic.h"
#include "publisher/kvsdk_manager.h"
#include "tests/app/placed_scene.h"

namespace slimebosstest {
namespace {

using apptest::Live;
using S = SlimeBossLogic::SLIME_STATE;

class SlimeBossTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kDoor{20, 102, 0};  // short of the first trigger
  static constexpr eng::Vec3 kLedge{5, 112, 0};  // on the ledge out of every slime's reach
  bool Hall(const std::string& room = "demo_slime_boss") {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open(room)) return false;
    PlayerAt(kDoor);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    return true;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n) { Frames(n, 0.02f); }
  static SlimeBossLogic* Named(const std::string& name) {
    eng::Transform* t = BossFrame::NamedObject(name);
    return t ? t->object()->GetComponent<SlimeBossLogic>() : nullptr;
  }
  bool StepUntil(SlimeBossLogic* s, S state, int limit) {
    for (int i = 0; i < limit && s->_state != state; ++i) Steps(1);
    return s->_state == state;
  }
  static Hurtbox_AttackResult Hit(int damage) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    return r;
  }
  static bool Hurtable(const SlimeBossLogic* s) {
    return s->_hurtbox->gameObject()->layer() == static_cast<int>(GL::num_layer_HURTBOX);
  }
  static int LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE kind) {
    int n = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) n += p->projectile_type == kind;
    return n;
  }
};

TEST_F(SlimeBossTest, TheFourKindsAreSetUpByTheirRows) {
  ASSERT_TRUE(Hall()) << AllErrors();
  struct Row {
    const char* name;
    int hp, defense;
    float scale;
    const char* whip;
    const char* spike;
    S state;
  };
  for (const Row& r :
       {Row{"slime_a", 150, 2, 1.f, "q1_slime_boss_whip1", "q1_slime_boss_spike1", S::SLEEP},
        Row{"slime_b", 300, 4, 1.f, "q1_slime_boss_whip2", "q1_slime_boss_spike2", S::PUDDLE},
        Row{"slime_c", 250, 0, 1.5f, "q1_slime_boss_whip3", "q1_slime_boss_spike3", S::SLEEP},
        Row{"slime_d", 175, 2, 0.85f, "q1_slime_boss_whip1", "q1_slime_boss_spike1", S::PUDDLE}}) {
    SCOPED_TRACE(r.name);
    SlimeBossLogic* s = Named(r.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hp, r.hp);
    EXPECT_EQ(s->_hurtbox->defense, r.defense);
    EXPECT_FLOAT_EQ(s->transform().localScale().x, r.scale);  // facing left
    EXPECT_EQ(s->_hitbox->attack_stats, DB::AT_map.at(r.whip));
    EXPECT_EQ(s->SpikeStat(), r.spike);
    EXPECT_EQ(s->_state, r.state);
    EXPECT_FALSE(Hurtable(s));  // asleep or a puddle
  }
  // A bad instruction names itself.
  SlimeBossLogic* a = Named("slime_a");
  try {
    a->InitializeQ1SlimeBoss("c", "", "dance", 0);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Q1_SLIME BOSS enemy received an unrecognized instruction : dance");
  }
}

TEST_F(SlimeBossTest, ModBigMakesANormalBossLargeButKeepsItsWhip) {
  ASSERT_TRUE(Hall()) << AllErrors();
  SlimeBossLogic* s = Named("slime_a");
  ASSERT_NE(s, nullptr);
  const float y = s->transform().position().y;
  s->InformStringEvent("mod_big");
  EXPECT_EQ(s->hp, 200);
  EXPECT_EQ(s->max_hp, 200);
  EXPECT_FLOAT_EQ(s->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(s->transform().position().y, y + 0.5f);
  EXPECT_FLOAT_EQ(s->WhipRange(), 19);
  EXPECT_FLOAT_EQ(s->SpikeRange(), 5.25f);
  EXPECT_FLOAT_EQ(s->ShootRange(), 30);
  EXPECT_EQ(s->WhipStat(), "q1_slime_boss_whip1");
  EXPECT_EQ(s->SpikeStat(), "q1_slime_boss_spike3");
  EXPECT_EQ(s->_slime_color, "4fccff");
}

TEST_F(SlimeBossTest, OutOfReachItWalksSixToTenTimesPerAttackAndMeltsOnTheThird) {
  ASSERT_TRUE(Hall()) << AllErrors();
  PlayerAt(kLedge);
  SlimeBossLogic* s = Named("slime_a");
  ASSERT_NE(s, nullptr);
  s->InformStringEvent("awaken");
  EXPECT_EQ(s->_state, S::RISING_1);
  EXPECT_FALSE(Hurtable(s));  // rising from the puddle
  ASSERT_TRUE(StepUntil(s, S::IDLE, 200));
  EXPECT_TRUE(Hurtable(s));
  std::vector<int> walks_per_attack;
  int walks = 0;
  S last = s->_state;
  float last_wait = s->_wait_time;
  for (int i = 0; i < 6000 && s->_state != S::SHRINK_2; ++i) {
    Steps(1);
    const bool entered = s->_state != last || s->_wait_time < last_wait;  // a walk may follow a walk
    last = s->_state;
    last_wait = s->_wait_time;
    if (!entered) continue;
    if (last == S::APPROACH_PLAYER) ++walks;
    if (last == S::WHIP_2 || last == S::SPIKE_2 || last == S::SHOOT_2 || last == S::SHRINK_1) {
      walks_per_attack.push_back(walks);
      walks = 0;
    }
  }
  ASSERT_EQ(s->_state, S::SHRINK_2);
  ASSERT_EQ(walks_per_attack.size(), 3u);  // two attacks out of range, then the melt
  for (int w : walks_per_attack) {
    EXPECT_GE(w, 6);
    EXPECT_LE(w, 10);
  }
  EXPECT_FALSE(Hurtable(s));  // shrinking
  ASSERT_TRUE(StepUntil(s, S::PUDDLE, 100));
  // Hits on a puddle do nothing: the hurtbox is off, so nothing reaches the boss.
  EXPECT_FALSE(Hurtable(s));
  // An in-range attack resets the count; so does every rise.
  s->_cant_reach_counter = 2;
  s->_IsItTimeToShrink(true);
  EXPECT_EQ(s->_cant_reach_counter, 0);
  s->_cant_reach_counter = 2;
  s->InformStringEvent("awaken");
  EXPECT_EQ(s->_cant_reach_counter, 0);
}

TEST_F(SlimeBossTest, ALandedWhipSpikesASecondLaterAndAMissEndsAfterItsTime) {
  ASSERT_TRUE(Hall()) << AllErrors();
  SlimeBossLogic* s = Named("slime_a");
  ASSERT_NE(s, nullptr);
  s->_velocity.x = 3;
  s->_GoToState(S::IDLE);
  EXPECT_EQ(s->_velocity.x, 0);  // every state entry stops the walk
  // The whip's chain works only while the whip is the action in progress, on a hurtbox.
  s->_current_action = S::WHIP_1;
  Hurtbox_AttackResult landed;
  landed.collided_layer_mask = GL::mask_HURTBOX;
  Hurtbox_AttackResult on_a_box = landed;
  on_a_box.collided_layer_mask = GL::mask_LIFTABLE;
  s->InformAttackResult(on_a_box);
  EXPECT_EQ(s->_state, S::IDLE);
  s->InformAttackResult(landed);
  EXPECT_EQ(s->_state, S::SPIKE_COMBO);
  Steps(49);
  EXPECT_EQ(s->_state, S::SPIKE_COMBO);
  Steps(2);
  EXPECT_EQ(s->_state, S::SPIKE_2);
  // A whip that lands nothing ends after 2.583 s.
  s->_GoToState(S::WHIP_2);
  Steps(129);
  EXPECT_EQ(s->_state, S::WHIP_2);
  Steps(2);
  EXPECT_EQ(s->_state, S::IDLE);
}

TEST_F(SlimeBossTest, TheDefeatDropsLootAndRecordsTheCodeOnlyWithoutADefeatScript) {
  ASSERT_TRUE(Hall()) << AllErrors();
  SlimeBossLogic* a = Named("slime_a");
  SlimeBossLogic* c = Named("slime_c");
  ASSERT_TRUE(a && c);
  c->_defeated_GIS = "money_adjust,Q1_RAI,1";
  // The loot group always drops a loot here (the hall's table may roll nothing).
  struct Drop {
    std::string before = DB::DROP_map["Q1_SLIME_BOSS"];
    Drop() { DB::DROP_map["Q1_SLIME_BOSS"] = "1#SPAWN_loot,3"; }
    ~Drop() { DB::DROP_map["Q1_SLIME_BOSS"] = before; }
  } drop;
  for (SlimeBossLogic* s : {a, c}) {
    s->_GoToState(S::IDLE);
    const size_t loot_before = Live<LootLogic>().size();
    EXPECT_TRUE(s->ReceiveAttackResult(Hit(s->hp)));  // exactly the hp left
    EXPECT_FALSE(s->ReceiveAttackResult(Hit(5)));
    EXPECT_EQ(s->_state, S::DYING);
    Steps(120);  // 2.3 s and a little
    EXPECT_EQ(s->StateFn, nullptr);
    const bool scripted = !s->_defeated_GIS.empty();
    EXPECT_EQ(Live<LootLogic>().size() > loot_before, !scripted) << s->_object_code;
    EXPECT_EQ(QM2::save_file->OC_Exists(s->_object_code), !scripted) << s->_object_code;
    EXPECT_EQ(LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_ACID_SPIT), 0);
    Steps(55);
    EXPECT_TRUE(s->IsRecycled());
  }
}

TEST_F(SlimeBossTest, PoisonAndMiniBossesThrowFiveOozes) {
  ASSERT_TRUE(Hall()) << AllErrors();
  for (const char* name : {"slime_b", "slime_d"}) {
    SCOPED_TRACE(name);
    SlimeBossLogic* s = Named(name);
    ASSERT_NE(s, nullptr);
    s->_GoToState(S::IDLE);
    s->ReceiveAttackResult(Hit(s->hp));
    Steps(112);
    std::set<ProjectileLogic*> before;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) before.insert(p);
    Steps(5);  // the burst
    int oozes = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>())
      oozes += !before.count(p) && p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_ACID_SPIT;
    EXPECT_EQ(oozes, 5);
  }
}

TEST_F(SlimeBossTest, ARoomLeftWithinTheRecycleSecondLeavesTheNextSlimeBossInPlace) {
  ASSERT_TRUE(Hall()) << AllErrors();
  SlimeBossLogic* s = Named("slime_a");
  ASSERT_NE(s, nullptr);
  s->_GoToState(S::IDLE);
  s->ReceiveAttackResult(Hit(s->hp));
  Steps(118);  // the burst is past; the recycle is due in a second
  ASSERT_EQ(s->StateFn, nullptr);
  ASSERT_TRUE(Hall()) << AllErrors();  // the hall again, within that second
  SlimeBossLogic* again = Named("slime_a");
  ASSERT_NE(again, nullptr);
  Steps(100);
  EXPECT_FALSE(again->IsRecycled());
  EXPECT_EQ(again->_state, S::SLEEP);
}

TEST_F(SlimeBossTest, OnlyTheTempleRoomsSlimeAsksForTheReview) {
  ASSERT_TRUE(Hall()) << AllErrors();
  KVSDKManager account;
  struct Swap {  // the account stands in for the publisher's while the test runs
    IPublisherAccount* before;
    explicit Swap(IPublisherAccount* a) : before(QM2::services.publisher) { QM2::services.publisher = a; }
    ~Swap() { QM2::services.publisher = before; }
  } swap(&account);
  KVSDKManager* publisher = &account;
  SlimeBossLogic* a = Named("slime_a");
  a->_GoToState(S::IDLE);
  a->ReceiveAttackResult(Hit(a->hp));
  Steps(120);
  EXPECT_FALSE(publisher->review_completion);
  ASSERT_TRUE(Hall(SlimeBossLogic::kReviewRoom)) << AllErrors();
  SlimeBossLogic* t = Named("temple_slime");
  ASSERT_NE(t, nullptr);
  t->_GoToState(S::IDLE);
  t->ReceiveAttackResult(Hit(t->hp));
  Steps(120);
  ASSERT_TRUE(publisher->review_completion);
  EXPECT_EQ(publisher->review_completion(), SlimeBossLogic::kReviewKey);
}

}  // namespace
}  // namespace slimebosstest
