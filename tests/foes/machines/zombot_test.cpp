// The zombot: a red one is only knocked down by a defeat (code, loot, 40 hp), takes no damage lying
// down and gets up from the 480th step on when hit and the 493rd by sight; a broken one is never
// pushed and shatters into four tinted pieces; a white one finished lightly leaves one tinted
// carcass and a bomb breaks it apart; "surprise_atk" adds 40 each time; alerts change nothing;
// the somersault's spin and hitbox end at the landing and a later slash takes its own box again;
// the collision rule after rising.
#include <gtest/gtest.h>

#include "foes/machines/zombot_logic.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using ZS = ZombotLogic::ZOMBOT_STATE;

class ZombotTest : public WarriorRoomTest {
 protected:
  ZombotLogic* OpenWithZombot(const std::string& type, const std::string& settings = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_zombot_" + type + ";face_right" + settings, 20))) << AllErrors();
    Steps(20);
    return Only<ZombotLogic>();
  }
  static int Tinted(const std::string& hex) {
    int n = 0;
    for (CarcassLogic* c : Live<CarcassLogic>()) n += c->_sprite_color == GL::C_HexToColor(hex, 255);
    return n;
  }
};

TEST_F(ZombotTest, ARedZombotIsKnockedDownAndRisesByHitFromStep480AndBySightFromStep493) {
  ZombotLogic* z = OpenWithZombot("red");
  ASSERT_NE(z, nullptr);
  const int loot = Loot();
  EXPECT_TRUE(z->ReceiveAttackResult(Hit(40)));
  EXPECT_TRUE(QM2::save_file->OC_Exists(z->_object_code));
  EXPECT_EQ(z->_state, ZS::SLEEPING);
  EXPECT_FLOAT_EQ(z->_hurtbox->_bc->size().y, 1.13f);  // lying
  EXPECT_EQ(z->hp, 40);
  EXPECT_FALSE(z->IsRecycled());
  Steps(2);
  EXPECT_EQ(Loot(), loot + 1);
  // Lying, hits only push it: no damage, no rising yet.
  Steps(477);
  EXPECT_FALSE(z->ReceiveAttackResult(Hit(30)));
  EXPECT_EQ(z->hp, 40);
  EXPECT_EQ(z->_state, ZS::SLEEPING);
  Steps(1);
  z->ReceiveAttackResult(Hit(30));
  EXPECT_EQ(z->_state, ZS::RISING);
  // Knocked down again, with the player beside it: it rises on the 493rd step.
  z->ReceiveAttackResult(Hit(70));
  ASSERT_EQ(z->_state, ZS::SLEEPING);
  PlayerFrom(z, 3);
  Steps(492);
  EXPECT_EQ(z->_state, ZS::SLEEPING);
  Steps(1);
  EXPECT_EQ(z->_state, ZS::RISING);
}

TEST_F(ZombotTest, ABrokenZombotIsNeverPushedAndLeavesFourRedPieces) {
  ZombotLogic* z = OpenWithZombot("broken");
  ASSERT_NE(z, nullptr);
  EXPECT_FLOAT_EQ(z->_platbox->size().y, 1.5f);  // half a body
  EXPECT_FLOAT_EQ(z->_hurtbox->_bc->size().y, 1.5f);
  z->ReceiveAttackResult(Hit(5, {6, 6}));
  EXPECT_FLOAT_EQ(z->_momentum_x, 0);
  EXPECT_FLOAT_EQ(z->_velocity.y, 0);
  const int pieces = Carcasses();
  EXPECT_TRUE(z->ReceiveAttackResult(Hit(30, {6, 6})));
  EXPECT_EQ(Carcasses() - pieces, 4);
  EXPECT_EQ(Tinted("FF7A7A"), 4);
  EXPECT_TRUE(z->IsRecycled());
}

TEST_F(ZombotTest, AWhiteZombotLeavesOneBlueCarcassUnlessHeavyOrBombedAndBombsCountTwice) {
  struct Case {
    const char* what;
    eng::Vec2 kb;
    bool bomb;
    int carcasses;
  };
  for (const Case& c : {Case{"light", {3, 2}, false, 1}, Case{"heavy", {7, 0}, false, 6},
                        Case{"bomb", {1, 1}, true, 6}}) {
    ZombotLogic* z = OpenWithZombot("white");
    ASSERT_NE(z, nullptr);
    Hurtbox_AttackResult hit = Hit(15, c.kb);
    if (c.bomb) hit.atk_effect2 = Hitbox_ATK_EFFECT::BOMB;
    const int before = Carcasses();
    EXPECT_EQ(z->ReceiveAttackResult(hit), c.bomb) << c.what;  // 15 alone leaves 14
    if (!c.bomb) {
      EXPECT_TRUE(z->ReceiveAttackResult(hit)) << c.what;
    }
    EXPECT_EQ(Carcasses() - before, c.carcasses) << c.what;
    EXPECT_EQ(Tinted("90deff"), c.carcasses) << c.what;
    QM2::save_file->OC_Erase(z->_object_code);
  }
}

TEST_F(ZombotTest, SurpriseAddsFortyEachTimeAndAlertsChangeNothing) {
  ZombotLogic* z = OpenWithZombot("white");
  ASSERT_NE(z, nullptr);
  z->InformEvent(911);
  z->InformEvent(912);
  EXPECT_EQ(z->_state, ZS::IDLE);
  z->InformStringEvent("surprise_atk");
  z->InformStringEvent("surprise_atk");
  EXPECT_EQ(z->hp, 29 + 80);
  EXPECT_TRUE(z->_is_special);
  EXPECT_EQ(z->_state, ZS::RUNUP_ATK1);
  z->InformStringEvent("anything");  // ignored
}

TEST_F(ZombotTest, TheSomersaultEndsAtTheLandingAndARisenZombotBumpsIntoBoxes) {
  ZombotLogic* z = OpenWithZombot("red", ";instruction=sleep");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE);
  const int hp = z->hp;
  z->ReceiveAttackResult(Hit(10));  // asleep: the wake-up hit does no harm
  EXPECT_EQ(z->hp, hp);
  EXPECT_EQ(z->_state, ZS::RISING);
  Steps(40);
  EXPECT_EQ(z->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY);
  PlayerFrom(z, 3, 3);
  z->_Zombot_GoToState(ZS::JUMP_ATK2);
  Steps(5);
  EXPECT_TRUE(z->_hitbox->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return z->_state != ZS::JUMP_ATK2; }, 200));
  EXPECT_EQ(z->_state, ZS::JUMP_ATK3);
  EXPECT_FALSE(z->_hitbox->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(z->_sprite->transform().localEulerAngles().z, 0);
  EXPECT_FLOAT_EQ(z->_hitbox->_bc->size().x, 2.2f);
  z->_Zombot_GoToState(ZS::SLASHING);  // a slash takes its own box again
  EXPECT_FLOAT_EQ(z->_hitbox->_bc->size().x, 1.5f);
  EXPECT_FLOAT_EQ(z->_hitbox->_bc->size().y, 1.5f);
}

TEST_F(ZombotTest, ABadInstructionLeavesItWithoutAState) {
  ZombotLogic* z = OpenWithZombot("white");
  ASSERT_NE(z, nullptr);
  try {
    z->Initialize_Zombot(0, "", "", "nap", true);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized extra instruction requested of Zombot. Culprit: nap");
  }
  EXPECT_EQ(z->StateFn, nullptr);
}

}  // namespace
}  // namespace warriortest
