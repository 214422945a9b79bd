// Hits in rooms: an attack's ground contact reaches the terrain piece it touched, breaking what
// bombs break and playing the terrain's reaction once per material within 0.1 s; a room load drops
// the script tails still waiting.
#include "effects/juice_engine.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"

namespace leveltest {
namespace {

struct AttackerOwner : eng::Component, IOwnHitbox {
  std::vector<Hurtbox_AttackResult> got;
  void InformAttackResult(Hurtbox_AttackResult r) override { got.push_back(r); }
};

class LevelHitTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Hurtbox::_ipeas_map.clear();
    Hurtbox::Load_IPEAS_RxnsFromCSV();
    Hitbox::_prev_terrain_hit_time = 0;
    Hitbox::_prev_terrain_material = Hurtbox_HURTBOX_MATERIAL::NONE;
  }
  void TearDown() override {
    Hurtbox::_ipeas_map.clear();
    QM2::juicer = nullptr;
    LevelTest::TearDown();
  }
  // A bomb blast: a circle hitbox on a kinematic body, owned by a small attacker.
  std::pair<Hitbox*, AttackerOwner*> Blast(eng::Vec2 at, float radius) {
    eng::Object* holder = E().CreateObject("bomb");
    auto* owner = holder->AddComponent<AttackerOwner>();
    eng::Object* o = E().CreateObject("blast");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    auto* cc = o->AddComponent<eng::CircleCollider2D>();
    cc->SetRadius(radius);
    cc->SetIsTrigger(true);
    auto* hb = o->AddComponent<Hitbox>();
    hb->SetLogicHolder(&holder->transform());
    hb->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
    hb->attack_stats.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
    hb->attack_stats.hitbox_material = Hitbox_HITBOX_MATERIAL::BOMB_BLAST;
    hb->attack_stats.damage_amount = 5;
    hb->attack_stats.max_damage_limit = 9999;
    return {hb, owner};
  }
  int Played(int slot) const {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
};

std::string Objects(const std::string& group, const std::string& objects) {
  return " <objectgroup name=\"" + group + "\">\n" + objects + " </objectgroup>\n";
}
std::string Obj(const std::string& attrs) { return "  <object " + attrs + "/>\n"; }

TEST_F(LevelHitTest, ABlastOnTheBreakableBlockBreaksItThroughItsGroundContact) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  TerrainLogic* block = TerrainWithCode("demo_room_01destruct44.5_108.5");
  ASSERT_NE(block, nullptr);
  auto [hb, owner] = Blast({44.5f, 108.5f}, 0.8f);
  qmtest::ClearSfxPlays();
  hb->Activate(0.5f, 0);
  Frames(3);
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(TerrainWithCode("demo_room_01destruct44.5_108.5"), nullptr);
  EXPECT_TRUE(save_->OC_Exists("demo_room_01destruct44.5_108.5"));
  EXPECT_EQ(Played(171), 1);  // the block's own break sound
  ASSERT_EQ(owner->got.size(), 1u);
  EXPECT_EQ(owner->got[0].atk_status, Hitbox_ATK_STATUS::NONE);
  EXPECT_EQ(owner->got[0].collided_layer_mask, int(GL::mask_GROUND));
  EXPECT_EQ(Hitbox::_prev_terrain_material, block->_hurt_material);
  EXPECT_GT(qmtest::SfxPlays().size(), 1u);  // and the terrain's impact reaction
}

TEST_F(LevelHitTest, TerrainReactionsAreThrottledPerMaterialAcrossHitboxes) {
  Write("three_rocks",
        MapXml(12, 8,
               Objects("solid_collisions",
                       Obj("x=\"0\" y=\"0\" width=\"16\" height=\"16\"") +
                           Obj("x=\"48\" y=\"0\" width=\"16\" height=\"16\"") +
                           Obj("x=\"96\" y=\"0\" width=\"16\" height=\"16\" type=\"hurt=GLASS\""))));
  ASSERT_TRUE(Open("three_rocks")) << AllErrors();
  auto [rock1, o1] = Blast({0, 127}, 0.3f);
  auto [rock2, o2] = Blast({3, 127}, 0.3f);
  auto [glass, o3] = Blast({6, 127}, 0.3f);
  qmtest::ClearSfxPlays();
  rock1->Activate(1, 0);
  rock2->Activate(1, 0);
  glass->Activate(1, 0);
  Frames(3);
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(o1->got.size() + o2->got.size() + o3->got.size(), 3u);  // every contact resolved
  EXPECT_EQ(Played(19), 1);                                         // BOMB_BLAST on ROCK: one of the two
  EXPECT_EQ(Played(26), 1);                                         // BOMB_BLAST on GLASS plays at once
  // After 0.1 s the same material reacts again.
  Frames(7);
  rock1->Deactivate(0);
  rock1->Activate(1, 0);
  Frames(2);
  EXPECT_EQ(Played(19), 2);
}

// The throttle's last reaction is the game clock's: one from an earlier game, whose clock ran
// further (the time ahead of this one), does not keep the same material silent.
TEST_F(LevelHitTest, ATerrainReactionOfAnEarlierGameDoesNotSilenceThisOne) {
  Write("one_rock",
        MapXml(12, 8, Objects("solid_collisions", Obj("x=\"0\" y=\"0\" width=\"16\" height=\"16\""))));
  ASSERT_TRUE(Open("one_rock")) << AllErrors();
  Hitbox::_prev_terrain_hit_time = E().time().time + 300;
  Hitbox::_prev_terrain_material = Hurtbox_HURTBOX_MATERIAL::ROCK;
  auto [rock, owner] = Blast({0, 127}, 0.3f);
  qmtest::ClearSfxPlays();
  rock->Activate(1, 0);
  Frames(3);
  EXPECT_EQ(AllErrors(), "");
  ASSERT_EQ(owner->got.size(), 1u);
  EXPECT_EQ(Played(19), 1);  // BOMB_BLAST on ROCK
}

TEST_F(LevelHitTest, ARoomLoadDropsTheScriptTailsStillWaiting) {
  E().CreateObject("Juice")->AddComponent<JuiceEngine>();
  ASSERT_NE(QM2::services.gis_process_instructions, nullptr);
  QM2::services.gis_process_instructions("DELAY,0.3|common_sfx,122", {0, 0, 0});
  QM2::services.gis_process_instructions("DELAY,0.3|common_sfx,123", {0, 0, 0});
  Frames(6);
  ASSERT_TRUE(Open("limbo")) << AllErrors();
  QM2::services.gis_process_instructions("DELAY,0.1|common_sfx,124", {0, 0, 0});
  Frames(30);
  EXPECT_EQ(Played(122) + Played(123), 0);
  EXPECT_EQ(Played(124), 1);  // queued after the load, it runs
}

}  // namespace
}  // namespace leveltest
