// The wrecker: its words and start states; a standby wrecker is not hittable and ignores landings
// while the player still bounces; "start_battle" with "lifebar1" shows a full red bar in slot 0; a
// full budget allows six attacks with the dash twice and refills only when spent; the dash weighs
// 410 within 7 s of a grenade pulse; electric hits on a powered-down wrecker; a defeat while
// holding the player spits it out; two lethal hits in one step run the defeat script once; the
// countdown's explosion, loot and pieces, and the fade; the smoke outlives a new life.
#include <gtest/gtest.h>

#include "foes/machines/wrecker_logic.h"
#include "tests/foes/machines/warrior_room.h"
#include "ui/enemy_health_hud_logic.h"

namespace warriortest {
namespace {

using WS = WreckerLogic::WRECKER_STATE;

class WreckerTest : public WarriorRoomTest {
 protected:
  WreckerLogic* OpenWithWrecker(const std::string& settings = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_wrecker;face_right" + settings, 20, 9))) << AllErrors();
    Steps(30);
    return Only<WreckerLogic>();
  }
  static Hurtbox_AttackResult Zap(int damage) {
    Hurtbox_AttackResult r = Hit(damage, {1, 0});
    r.atk_effect1 = Hitbox_ATK_EFFECT::ELECTRIC;
    return r;
  }
};

TEST_F(WreckerTest, WordsChooseTheStartAndABadWordFails) {
  struct Case {
    std::string words;
    WS state;
  };
  for (const Case& c : {Case{"", WS::IDLE}, Case{"standby", WS::STANDBY}, Case{"standby,peaceful", WS::PEACEFUL},
                        Case{"relentless,dont_explode,lifebar2", WS::IDLE}}) {
    WreckerLogic* w = OpenWithWrecker(c.words.empty() ? "" : ";instruction=" + c.words);
    ASSERT_NE(w, nullptr) << c.words;
    EXPECT_EQ(w->_state, c.state) << c.words;
    EXPECT_TRUE(w->FacesRight());
    EXPECT_FLOAT_EQ(w->transform().localScale().x, -1.25f);
  }
  WreckerLogic* w = Only<WreckerLogic>();
  EXPECT_TRUE(w->_relentless && w->_dont_explode);
  EXPECT_EQ(w->_summon_lifebar, 1);
  for (const char* bad : {"standby,,peaceful", "nap"}) {
    try {
      w->Initialize_Wrecker("", "", true, bad, "");
      ADD_FAILURE() << bad;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Wrecker received an unrecognized instruction! Culprit: ") +
                                           (bad[0] == 'n' ? "nap" : ""));
    }
  }
}

// The crash landing's shock wave (0.05 s later) and the dash's tilt and its return (0.4 s and
// 0.8 s) are bound to the wrecker: destroyed in between, nothing of them is left to run.
TEST_F(WreckerTest, ItsShockWaveAndDashTiltGoWithADestroyedWrecker) {
  for (const char* move : {"crash", "dash_grab"}) {
    SCOPED_TRACE(move);
    WreckerLogic* w = OpenWithWrecker();
    ASSERT_NE(w, nullptr);
    SendPlayerAway();
    eng::Transform* sprite = &w->_sprite->transform();
    if (std::string(move) == "crash") {
      w->_GoToState(WS::AGGRO_JUMP_CRASH_2, 0);
    } else {
      w->InformStringEvent("dash_grab");
      Steps(5);
      EXPECT_GT(sprite->localEulerAngles().z, 0);  // tilting
    }
    const int running = E().tweens().ActiveCount();
    E().Destroy(w->gameObject());
    Steps(1);
    EXPECT_LT(E().tweens().ActiveCount(), running);
    Steps(50);  // past every delay: nothing runs on the freed wrecker
  }
}

TEST_F(WreckerTest, StandbyIgnoresLandingsUntilStartBattleShowsItsBar) {
  WreckerLogic* w = OpenWithWrecker(";instruction=standby,lifebar1");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->_hurtbox->gameObject()->layer(), int(GL::num_layer_IGNORE));  // not hittable
  eng::Vec3 v{0, -5, 0};
  PlayerFrom(w, -1, 2);
  EXPECT_EQ(w->ReceiveGalesJump(QM2::vizu_script->GetTransform(), v), VIZU_JUMP_RXN::BOUNCE_FREE_LIMITED);
  EXPECT_FLOAT_EQ(v.x, -4);
  EXPECT_FLOAT_EQ(v.y, 7);
  EXPECT_EQ(w->_state, WS::STANDBY);
  w->InformStringEvent("start_battle");
  EXPECT_EQ(w->_state, WS::ALERTED);
  EXPECT_EQ(w->_aggroed_count, 6);
  ASSERT_TRUE(w->_my_health_bar.Held());
  auto* bar = dynamic_cast<EnemyHealthHudLogic*>(w->_my_health_bar.Bar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->slot_position, 0);
  EXPECT_EQ(bar->health_bar_color, "ff0000");
  EXPECT_FLOAT_EQ(bar->_last_health_percentage, 1);
  // A non-electric hit in the fight only costs hp; the bar follows.
  w->ReceiveAttackResult(Hit(50));
  EXPECT_EQ(w->hp, 150);
  EXPECT_EQ(w->_state, WS::ALERTED);
  EXPECT_FLOAT_EQ(bar->_last_health_percentage, 0.75f);
}

TEST_F(WreckerTest, AFullBudgetGivesSixAttacksWithTheDashTwice) {
  WreckerLogic* w = OpenWithWrecker();
  ASSERT_NE(w, nullptr);
  PlayerFrom(w, 6);
  WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = -100;
  std::map<WS, int> chosen;
  for (int i = 0; i < 6; ++i) {
    w->_GoToState(WS::AGGRO_IDLE, 0);
    w->_ChooseNextAttack();
    ++chosen[w->_state];
  }
  EXPECT_EQ(w->_BudgetLeft(), 0);
  EXPECT_EQ(chosen[WS::AGGRO_DASH_GRAB], 2);
  EXPECT_EQ(chosen[WS::AGGRO_SHOTGUN_FIRE], 1);
  EXPECT_EQ(chosen[WS::AGGRO_EMP_FIRE], 1);
  EXPECT_EQ(chosen[WS::AGGRO_JUMP_CRASH_1], 1);
  EXPECT_EQ(chosen[WS::AGGRO_SLAP_ATK_1] + chosen[WS::AGGRO_SLAP_ATK_2], 1);
  w->_GoToState(WS::AGGRO_IDLE, 0);
  w->_ChooseNextAttack();  // spent: refilled first
  EXPECT_EQ(w->_BudgetLeft(), 5);
  // Within 7 s of a pulse the dash weighs 410 and a spent dash is allowed once more.
  w->_num_dash_grab = 0;
  WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = eng::time().time - 6.9f;
  bool close = false;
  EXPECT_FLOAT_EQ(w->_AttackWeights(close).dash, 410);
  EXPECT_EQ(w->_num_dash_grab, 1);
  WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = 0;
}

TEST_F(WreckerTest, ElectricHitsOnAPoweredDownWreckerCountFiveTimesPlusFive) {
  WreckerLogic* w = OpenWithWrecker();
  ASSERT_NE(w, nullptr);
  w->ReceiveAttackResult(Zap(6));
  EXPECT_EQ(w->hp, 200 - 30);
  EXPECT_EQ(w->_state, WS::EMP_DISABLED);
  Steps(200);
  ASSERT_EQ(w->_state, WS::EMP_DISABLED);
  w->ReceiveAttackResult(Zap(6));
  EXPECT_EQ(w->hp, 170 - 55);
  EXPECT_LT(w->_wait_time, 0.05f);  // the 8 s start again
  Steps(399);
  EXPECT_EQ(w->_state, WS::EMP_DISABLED);
  Steps(2);
  EXPECT_EQ(w->_state, WS::AGGRO_IDLE);
}

TEST_F(WreckerTest, ADefeatWhileHoldingThePlayerSpitsItOutAndTwoLethalHitsCountOnce) {
  WreckerLogic* w = OpenWithWrecker(";defeated_GIS=money_adjust,Q1_RAI,5");
  auto money = [] { return QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MONEY)); };
  const int before = money();
  ASSERT_NE(w, nullptr);
  w->_grabbed_entity = QM2::vizu_script->GetTransform();
  w->_grabbed_entity_is_player = true;
  const eng::Vec3 at = w->transform().position();
  EXPECT_TRUE(w->ReceiveAttackResult(Hit(250)));
  EXPECT_FALSE(w->ReceiveAttackResult(Hit(250)));
  const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
  EXPECT_NEAR(p.x, at.x + 3.125f, 1e-4);
  EXPECT_NEAR(p.y, at.y + 1.796875f, 1e-4);
  EXPECT_EQ(w->_grabbed_entity, nullptr);
  EXPECT_EQ(w->_state, WS::DYING);
  EXPECT_EQ(money() - before, 5);  // the defeat script ran once
  EXPECT_EQ(w->hp, 0);
}

TEST_F(WreckerTest, TheCountdownExplodesIntoLootAndPiecesAndTheSmokeKeepsItsOwnCount) {
  WreckerLogic* w = OpenWithWrecker();
  ASSERT_NE(w, nullptr);
  const int loot = Loot(), pieces = Carcasses();
  EXPECT_TRUE(w->ReceiveAttackResult(Hit(250)));
  Steps(449);
  EXPECT_FALSE(w->IsRecycled());
  Steps(3);
  EXPECT_TRUE(w->IsRecycled());
  EXPECT_EQ(Carcasses() - pieces, 6);
  Steps(2);
  EXPECT_GE(Loot() - loot, 3);
  QM2::save_file->OC_Erase(w->_object_code);
  // A wrecker spawned at once keeps its own counter while the smoke goes on.
  WreckerLogic* again = OpenWithWrecker(";instruction=peaceful");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->_state, WS::PEACEFUL);
  // A fading wreck leaves nothing.
  WreckerLogic* fade = OpenWithWrecker(";instruction=dont_explode");
  ASSERT_NE(fade, nullptr);
  QM2::save_file->OC_Erase(again->_object_code);
  const int loot2 = Loot(), pieces2 = Carcasses();
  fade->ReceiveAttackResult(Hit(250));
  Steps(460);
  EXPECT_FALSE(fade->IsRecycled());
  EXPECT_LT(fade->_sprite->color().a, 1.f);
  Steps(45);
  EXPECT_TRUE(fade->IsRecycled());
  EXPECT_EQ(Loot(), loot2);
  EXPECT_EQ(Carcasses(), pieces2);
}

}  // namespace
}  // namespace warriortest
