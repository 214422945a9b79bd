// The spawn hub in the first demo room: a bomb hurts a target and breaks the breakable block, a
// drop group spawns loot and coins, a carcass bounces, rests and leaves dropping its own loot, and
// the next room load hands everything back.
#include <memory>

#include "core/db.h"
#include "core/save_data_handler.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"

namespace leveltest {
namespace {

struct Target : eng::Component, IOwnHurtbox {
  std::vector<Hurtbox_AttackResult> got;
  bool ReceiveAttackResult(Hurtbox_AttackResult r) override {
    got.push_back(r);
    return false;
  }
};

class SpawnHubRoomTest : public HubRoomTest {
 protected:
  int Live(const std::string& t) const { return eng::engine().pools().CountLive(t); }
  int Played(int slot) const {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
  Target* PlaceTarget(eng::Vec3 at) {
    eng::Object* t = E().CreateObject("Target");
    t->transform().SetPosition(at);
    auto* owner = t->AddComponent<Target>();
    eng::Object* hurt = E().CreateObject("Hurtbox", &t->transform());
    hurt->SetLayer(GL::num_layer_HURTBOX);
    hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    auto* h = hurt->AddComponent<Hurtbox>();
    h->SetLogicHolder(&t->transform());
    h->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;
    h->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::HIDE;
    return owner;
  }
};

TEST_F(SpawnHubRoomTest, BombDropsAndACarcassInTheFirstDemoRoom) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  const std::string block_code = "demo_room_01destruct44.5_108.5";
  ASSERT_NE(TerrainWithCode(block_code), nullptr);

  // A bomb between a target and the breakable block.
  Target* target = PlaceTarget({42.5f, 108.5f, 0});
  hub->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_BOMB, {43.5f, 108.5f, 0}, false);
  Frames(3);
  EXPECT_EQ(AllErrors(), "");
  ASSERT_EQ(target->got.size(), 1u);
  EXPECT_EQ(target->got[0].atk_status, Hitbox_ATK_STATUS::HURT_RECEIVED);
  EXPECT_EQ(target->got[0].final_damage_transferred, DB::AT_map.at("q1_bomb").damage_amount);
  EXPECT_EQ(TerrainWithCode(block_code), nullptr);
  EXPECT_EQ(Played(27), 1);  // the bomb's own sound

  // A drop group with a sure entry: loot and coins at the drop's place.
  hub->DropLoot({20, 110, 0}, "DEMO_SURE_DROP", true);
  EXPECT_EQ(Live("Loot"), 1);
  EXPECT_GE(Live("Pickup"), 2);
  Frames(60);
  for (eng::Object* o : E().pools().Live("Loot")) EXPECT_LT(o->transform().position().y, 110.f);  // it fell

  // A carcass with one bounce: it bounces, comes to rest and leaves after its 10 s, dropping its loot.
  CarcassLogic* c = hub->CreateCarcass(-17, {6, 111, 0}, {1, -4}, false, false, std::string("DEMO_SURE_DROP"),
                                       std::nullopt);
  const int thuds = Played(139);
  bool rested = false;
  for (int i = 0; i < 120 && !rested; ++i) {
    Frames(1);
    rested = c->gameObject()->layer() == GL::num_layer_DEADRESTED;
  }
  EXPECT_TRUE(rested);
  EXPECT_EQ(Played(139), thuds + 1);  // the one bounce's thud
  EXPECT_EQ(c->_num_bounces, 0);
  Frames(500);
  EXPECT_FALSE(E().pools().IsRecycled(c->gameObject()));
  EXPECT_LT(c->_sprite->color().a, 1.f);  // fading out
  Frames(120);
  EXPECT_TRUE(E().pools().IsRecycled(c->gameObject()));
  EXPECT_EQ(Live("Loot"), 2);
  EXPECT_EQ(AllErrors(), "");

  // The next room's load hands every spawned object back.
  ASSERT_TRUE(Open("limbo")) << AllErrors();
  EXPECT_EQ(Live("Loot"), 0);
  EXPECT_EQ(Live("Pickup"), 0);
  EXPECT_EQ(Live("Carcass"), 0);
}

}  // namespace
}  // namespace leveltest
