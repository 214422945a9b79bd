// The borg: the hover places of borgs set up one after another; the finishing blow's remains by
// knock-back and bomb (head only at exactly 45 degrees, all six pieces at 1.65 times otherwise, a
// whole carcass after a light blow) and who drops loot; the eye-laser volleys of the hover; a
// grenade thrown forwards at the player behind; removal by event 66; the give-up count; bad words.
#include <gtest/gtest.h>

#include "foes/machines/borg_logic.h"
#include "physics_combat/fruit_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using BS = BorgLogic::BORG_STATE;

class BorgTest : public WarriorRoomTest {
 protected:
  BorgLogic* OpenWithBorg(const std::string& settings = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_borg;face_right" + settings, 20))) << AllErrors();
    Steps(40);
    return Only<BorgLogic>();
  }
  static Hurtbox_AttackResult Bomb(int damage, eng::Vec2 kb) {
    Hurtbox_AttackResult r = Hit(damage, kb);
    r.atk_effect2 = Hitbox_ATK_EFFECT::BOMB;
    return r;
  }
  static std::vector<eng::Vec2> CarcassVelocities() {
    std::vector<eng::Vec2> v;
    for (CarcassLogic* c : Live<CarcassLogic>()) v.push_back(c->_rb ? c->_rb->velocity() : eng::Vec2{});
    return v;
  }
};

TEST_F(BorgTest, FourBorgsSpreadOverTheFourHoverPlacesAndTheFifthStartsAgain) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  BorgLogic::_AIR_ROTATION_OFFSET = 0;
  const eng::Vec2 expected[] = {{7, 5}, {7, 4}, {6, 5}, {6, 4}, {7, 5}};
  for (eng::Vec2 e : expected) {
    b->Initialize_Borg("", "", "", true, "", std::nullopt, "", false);
    EXPECT_FLOAT_EQ(b->_follow_vizu_offset_x, e.x);
    EXPECT_FLOAT_EQ(b->_follow_vizu_offset_y, e.y);
  }
}

TEST_F(BorgTest, AnySpecialInstructionAnEmptyOneTooSparklesEvery21Steps) {
  struct Case {
    const char* settings;
    bool shiny;
  };
  for (const Case& c :
       {Case{"", false}, Case{";initial_behavior=", true}, Case{";initial_behavior=glow", true}}) {
    SCOPED_TRACE(c.settings);
    BorgLogic* b = OpenWithBorg(c.settings);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_shiny, c.shiny);
    if (!c.shiny) continue;
    b->_shiny_count = 0;
    Steps(20);
    EXPECT_EQ(b->_shiny_count, 20);
    Steps(1);
    EXPECT_EQ(b->_shiny_count, 0);
  }
}

TEST_F(BorgTest, TheFinishingBlowDecidesTheRemainsAndOnlyAPlacedBorgWithoutScriptDropsLoot) {
  struct Case {
    const char* what;
    Hurtbox_AttackResult hit;
    int carcasses;
    float scale;  // the body piece flies at 2.5 × this × the knock-back (0: no pieces)
  };
  const Case cases[] = {
      {"heavy at 45", Hit(60, {5, 5}), 2, 0},
      {"heavy at 135", Hit(60, {-5, 5}), 2, 0},
      {"bomb at 45", Bomb(60, {1, 1}), 2, 0},
      {"heavy at 46", Hit(60, GL::M_AngleToVector2(46, 10)), 6, 1.65f},
      {"bomb, light", Bomb(60, {2, 1}), 6, 1.65f},
      {"light", Hit(60, {3, 2}), 1, 0},
  };
  for (const Case& c : cases) {
    BorgLogic* b = OpenWithBorg();
    ASSERT_NE(b, nullptr) << c.what;
    const int carcasses = Carcasses(), loot = Loot();
    EXPECT_TRUE(b->ReceiveAttackResult(c.hit)) << c.what;
    EXPECT_EQ(Carcasses() - carcasses, c.carcasses) << c.what;
    if (c.scale > 0) {
      const eng::Vec2 body = c.hit.knock_back * (2.5f * c.scale);
      bool found = false;
      for (eng::Vec2 v : CarcassVelocities()) found |= (v - body).Length() < 0.01f;
      EXPECT_TRUE(found) << c.what;
    }
    Steps(2);
    EXPECT_EQ(Loot() - loot, 1) << c.what;
    EXPECT_TRUE(b->IsRecycled());
    QM2::save_file->OC_Erase(b->_object_code);  // back on the next visit
  }
  // A mob and a borg with a defeat script drop nothing; a second lethal hit does nothing.
  for (const std::string& settings : {std::string(";defeated_GIS=NOTHING"), std::string()}) {
    BorgLogic* b = OpenWithBorg(settings);
    ASSERT_NE(b, nullptr);
    if (settings.empty()) b->MakeMobType();
    if (settings.empty()) {
      EXPECT_EQ(b->hp, 30);
    }
    const int loot = Loot();
    EXPECT_TRUE(b->ReceiveAttackResult(Hit(60)));
    EXPECT_FALSE(b->ReceiveAttackResult(Hit(60)));
    Steps(2);
    EXPECT_EQ(Loot(), loot) << settings;
    QM2::save_file->OC_Erase(b->_object_code);
  }
}

TEST_F(BorgTest, AHoverFiresThreeShotVolleysAtStep240AndThenEvery216) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  PlayerFrom(b, 10);
  b->_GoToState(BS::ATK_HOVER_BLAST_3, 0);
  auto shots = [] { return UncommonPlays("bit_bot_shot"); };
  std::vector<int> at;
  for (int step = 1; step <= 252; ++step) {
    const int n = shots();
    Steps(1);
    if (shots() > n) at.push_back(step);
    if (step == 100) {
      EXPECT_GT(b->_velocity.Length(), 0.f);  // gliding towards its place
    }
  }
  EXPECT_EQ(at, (std::vector<int>{240, 246, 252}));
  // The counter goes back to 36: the next flash 168 steps and the next volley 204 steps later.
  EXPECT_EQ(b->_misc_counter2, 36);
  EXPECT_EQ(b->_state, BS::ATK_HOVER_BLAST_3);
  b->_misc_counter2 = 200;  // skip ahead of the flash
  const int n = shots();
  ASSERT_TRUE(StepUntil([&] { return b->_misc_counter2 >= 241; }, 60));
  EXPECT_EQ(shots() - n, 1);  // at 240 again
  // No gravity while hovering; after 10 s it falls.
  b->_misc_counter2 = 0;
  b->_wait_time = 9.99f;
  Steps(2);
  EXPECT_EQ(b->_state, BS::ATK_HOVER_FALL);
}

TEST_F(BorgTest, AGrenadeGoesForwardsWhenThePlayerIsBehind) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->FacesRight());
  PlayerFrom(b, -4);
  b->InformStringEvent("fire_proj");
  std::vector<FruitLogic*> bombs = Live<FruitLogic>();
  ASSERT_EQ(bombs.size(), 1u);
  eng::Rigidbody2D* rb = bombs[0]->gameObject()->GetComponent<eng::Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_NEAR(rb->velocity().x, 7, 1e-4);
  EXPECT_NEAR(rb->velocity().y, 5, 1e-4);
}

TEST_F(BorgTest, Event66LeavesItsRemainsWithoutCodeOrLoot) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  const int carcasses = Carcasses(), loot = Loot();
  b->InformEvent(66);
  EXPECT_EQ(Carcasses(), carcasses + 1);
  EXPECT_TRUE(b->IsRecycled());
  Steps(60);
  EXPECT_EQ(Loot(), loot);
  EXPECT_FALSE(QM2::save_file->OC_Exists(b->_object_code));
}

TEST_F(BorgTest, APlacedBorgGivesUpOnItsEighthFarChoiceAndAStaggerHalvesNothing) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  b->_GoToState(BS::AGGRO_IDLE, 0);
  PlayerFrom(b, 9, 0);
  for (int i = 0; i < 7; ++i) {
    b->_GoToState(BS::AGGRO_IDLE, 0);
    b->_ChooseNextAttack();
    EXPECT_TRUE(b->_aggroed) << i;
  }
  b->_GoToState(BS::AGGRO_IDLE, 0);
  b->_ChooseNextAttack();
  EXPECT_EQ(b->_state, BS::IDLE);
  // Out there, the grenade and artillery weigh 50 and the last one half; after a stagger none.
  PlayerFrom(b, 10, 0);
  b->_prev_attack = BS::GRENADE_SHOT_X;
  EXPECT_FLOAT_EQ(b->_AttackWeights().grenade, 25);
  b->_GoToState(BS::AGGRO_IDLE, 0);
  b->ReceiveAttackResult(Hit(1, {7, 0}));  // exactly 7 staggers
  EXPECT_EQ(b->_state, BS::HURTING);
  EXPECT_FLOAT_EQ(b->_AttackWeights().grenade, 50);
}

TEST_F(BorgTest, ASpawnedBorgDropsInToFightAndACutsceneBorgHasOneHitPoint) {
  ASSERT_TRUE(OpenRoom("")) << AllErrors();
  ParkPlayer({30, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_borg,vec3(20/120/0)", {0, 0, 0});
  BorgLogic* b = Only<BorgLogic>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->_state, BS::SPAWNING_IN);
  EXPECT_FALSE(b->_can_lose_aggro);
  ASSERT_TRUE(StepUntil([&] { return b->_InState(&BorgLogic::_STATE_AggroIdle) || b->_aggroed == false; }, 200));
  EXPECT_TRUE(b->_aggroed);
  BorgLogic* c = OpenWithBorg(";instruction=cutscene");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hp, 1);
  c->InformStringEvent("fight!");
  EXPECT_EQ(c->_state, BS::AGGRO_IDLE);
  EXPECT_TRUE(c->ReceiveAttackResult(Hit(1, {1, 1})));
}

TEST_F(BorgTest, BadWordsAndEvents) {
  BorgLogic* b = OpenWithBorg();
  ASSERT_NE(b, nullptr);
  try {
    b->Initialize_Borg("", "", "", true, "nap", std::nullopt, "", false);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction passed to Borg!! Culprit: nap");
  }
  try {
    b->InformStringEvent("juggle");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized animation event requested for Borg. Culprit: juggle");
  }
}

}  // namespace
}  // namespace warriortest
