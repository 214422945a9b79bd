// The first kobold fight in its arena: set-up and the start, the move pool by health, hits (super
// effective, light and strong, poison), the kill dash's placement and length, the defeat timeline;
// the theft and the meals, and the ship orders with their busy wait.
#include <algorithm>
#include <set>

#include "core/db.h"
#include "engine/render/renderer.h"
#include "tests/bosses/first_gen/kobold_room.h"
#include "world/solid_wall_logic.h"

namespace bosstest {
namespace {

using KoboldFightTest = KoboldRoomTest;

bool IsShipMove(KS s) { return s == KS::SHIP_BEAM_X || s == KS::SHIP_DROP_X || s == KS::SHIP_CRASH_X; }

TEST_F(KoboldFightTest, SetUpWaitsInTheEntranceUntilTheScriptStartsTheFight) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(boss->_SCALAR, 1.1f);
  EXPECT_FLOAT_EQ(boss->_WOLF_SPD, 8);
  EXPECT_FLOAT_EQ(boss->transform().localScale().x, 1.1f);  // "face_right" gives the positive scale
  EXPECT_TRUE(boss->FacingLeft());
  EXPECT_EQ(boss->hp, 400);
  EXPECT_EQ(boss->_state, KS::ENTRANCE_1);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  Steps(100);
  EXPECT_EQ(boss->_state, KS::ENTRANCE_1);
  Say("send_message,varidi,start_fight");
  EXPECT_EQ(boss->_state, KS::ENTRANCE_2);
  Steps(45);
  EXPECT_TRUE(Hittable(boss->_hurtbox));
  EXPECT_TRUE(boss->HealthBar(0).Held());
  ASSERT_TRUE(StepUntil([&] { return boss->_state != KS::ENTRANCE_2; }, 120));
  EXPECT_FALSE(IsShipMove(boss->_state));
}

TEST_F(KoboldFightTest, AboveSixtyFivePercentTheShipIsNeverOrderedAndItsFirstMoveIsTheCrash) {
  ASSERT_TRUE(Arena()) << AllErrors();
  std::set<KS> drawn;
  for (int i = 0; i < 30; ++i) {
    boss->_GoToNextMove();
    drawn.insert(boss->_state);
    EXPECT_EQ(boss->hp, 400);
  }
  for (KS s : drawn) EXPECT_FALSE(IsShipMove(s)) << Q1BossKoboldLogic::StateName(s);
  // The test is made only at a refill: the pool drawn above 65 % is used up first.
  boss->move_pool = {KS::FAR_SNIPE_1};
  boss->hp = 260;  // exactly 65 %: the ship moves join
  boss->_GoToNextMove();
  EXPECT_EQ(boss->_state, KS::FAR_SNIPE_1);
  EXPECT_TRUE(boss->move_pool.empty());
  int first_ship_move = -1;
  for (int i = 0; i < 5; ++i) {
    boss->_GoToNextMove();
    if (first_ship_move < 0 && IsShipMove(boss->_state)) first_ship_move = static_cast<int>(boss->_state);
  }
  EXPECT_EQ(first_ship_move, static_cast<int>(KS::SHIP_CRASH_X));
}

TEST_F(KoboldFightTest, OfTwoSuperEffectiveHitsWithinASecondTheSecondDoesNothing) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->_GoToState(KS::IDLE);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(5, {3, 2}, EFFECT::SUPER_EFFECTIVE)));
  EXPECT_EQ(boss->hp, 301);
  EXPECT_EQ(boss->_state, KS::HURT);  // a big hit always hurts him
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(5, {3, 2}, EFFECT::SUPER_EFFECTIVE)));
  EXPECT_EQ(boss->hp, 301);
  Steps(51);
  boss->ReceiveAttackResult(Hit(5, {3, 2}, EFFECT::SUPER_EFFECTIVE));
  EXPECT_EQ(boss->hp, 202);
  boss->ReceiveAttackResult(Hit(5, {3, 2}, EFFECT::BOMB));
  EXPECT_EQ(boss->hp, 182);
}

TEST_F(KoboldFightTest, ALightHitPushesHimAndKeepsTheMoveAStrongOneHurts) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->_GoToState(KS::SPIN_JUMP_FIRE_1);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(4, {10, 10})));  // 14.1 long: light
  EXPECT_EQ(boss->_state, KS::SPIN_JUMP_FIRE_1);
  EXPECT_FLOAT_EQ(boss->_momentum.x, 5);
  EXPECT_EQ(boss->hp, 396);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(4, {-15, 0})));
  EXPECT_EQ(boss->_state, KS::HURT);
  EXPECT_FLOAT_EQ(boss->_velocity.x, -15);
  EXPECT_FALSE(boss->FacingLeft());  // pushed left, he faces right
}

TEST_F(KoboldFightTest, PoisonTakesHimToZeroAndTheNextHitEvenOfNothingDefeatsHim) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->_GoToState(KS::IDLE);
  boss->move_pool = {KS::IDLE, KS::IDLE, KS::IDLE, KS::IDLE, KS::IDLE, KS::IDLE};
  boss->hp = 2;
  boss->_is_poisoned = true;
  boss->_bad_food_counter = 0;
  Steps(42);
  EXPECT_EQ(boss->_sprite->color(), (eng::Color{0, 1, 0, 1}));
  Steps(9);
  EXPECT_EQ(boss->hp, 0);
  EXPECT_EQ(boss->_sprite->color(), eng::Color::White());
  EXPECT_NE(boss->_state, KS::DEFEATED);
  Steps(60);
  EXPECT_LT(boss->hp, 0);  // the tick never defeats him
  EXPECT_TRUE(boss->ReceiveAttackResult(Hit(0)));
  EXPECT_EQ(boss->_state, KS::DEFEATED);
  EXPECT_FALSE(boss->_is_poisoned);
  EXPECT_TRUE(Defeated());
}

TEST_F(KoboldFightTest, TheDashSkipsAWalledPlayerTakesTheFreeSideAndRunsTenUnits) {
  ASSERT_TRUE(Arena("demo_kobold_boss", {47.5f, 61.3f, 0})) << AllErrors();  // in the niche: walled both sides
  boss->move_pool = {KS::FAR_SNIPE_1};
  boss->_GoToState(KS::KILL_DASH_2);
  EXPECT_EQ(boss->_state, KS::FAR_SNIPE_1);  // the next move, at once
  PlayerAt({52, 61.3f, 0});                  // the wall 2 to the left
  boss->_kill_dashed_right = true;
  boss->_GoToState(KS::KILL_DASH_2);
  EXPECT_EQ(boss->_state, KS::KILL_DASH_2);
  EXPECT_NEAR(boss->transform().position().x, 57, 0.3f);
  EXPECT_TRUE(boss->_kill_dashed_right);
  PlayerAt(kMiddle);
  boss->_GoToState(KS::KILL_DASH_2);
  EXPECT_FALSE(boss->_kill_dashed_right);  // both free: the other side from the last dash
  EXPECT_NEAR(boss->transform().position().x, 58.5f, 0.3f);
  boss->_FaceLeft(false);
  const float x = boss->transform().position().x;
  boss->_GoToState(KS::KILL_DASH_3);
  EXPECT_NEAR(boss->transform().position().x, x + 10, 0.05f);
  EXPECT_EQ(boss->_attack_count, 1);
  EXPECT_THROW(boss->_ChooseKillDashLocation(KS::KILL_DASH_3), std::invalid_argument);
}

TEST_F(KoboldFightTest, TheDefeatMarksTheFlagLeapsOutAndAtStep636OpensTheNicheAndOrdersTheCrash) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Say("send_message,varidi,start_fight");
  Steps(160);
  boss->hp = 5;
  EXPECT_TRUE(boss->ReceiveAttackResult(Hit(5)));
  EXPECT_EQ(boss->_state, KS::DEFEATED);
  EXPECT_TRUE(Defeated());
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  Steps(30);
  EXPECT_FALSE(boss->HealthBar(0).Held());
  Steps(89);
  const float y = boss->transform().position().y;
  Steps(1);
  EXPECT_NEAR(boss->transform().position().y, y + 20, 0.05f);
  Steps(50);
  EXPECT_NEAR(boss->transform().position().y, y + 20, 0.05f);  // no gravity: he stays up there
  SolidWallLogic* gate = Only<SolidWallLogic>();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->IsSolid());
  Steps(465);
  EXPECT_FALSE(boss->IsRecycled());
  EXPECT_TRUE(ship->Idle());
  Steps(1);
  EXPECT_TRUE(boss->IsRecycled());
  EXPECT_FALSE(gate->IsSolid());
  EXPECT_EQ(ship->_state, SS::CRASH_CIELING_1);  // no crash was ordered in the fight
  EXPECT_EQ(AllErrors(), "");
}

// ---- theft and meals ----

class KoboldTheftTest : public KoboldRoomTest {
 protected:
  // The boss in the middle of a dash whose slash met the player's hurtbox.
  void DashHit() {
    boss->_GoToState(KS::KILL_DASH_3);
    Hurtbox_AttackResult r = Hit(6);
    r.collided_layer_mask = GL::mask_HURTBOX;
    boss->InformAttackResult(r);
  }
  static int Held(int item_id) {
    int n = 0;
    for (int id : QM2::save_file->FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true)) n += id == item_id;
    return n;
  }
  void Eat(int item_id) {
    boss->_stolen_item_id = item_id;
    boss->_GoToState(KS::STEAL_EAT_3);
  }
};

TEST_F(KoboldTheftTest, ADashHitStealsFoodAndHitsDuringTheTheftDoNothing) {
  ASSERT_TRUE(Arena()) << AllErrors();
  QM2::save_file->Debug_EmptyInventory();
  QM2::save_file->AddItemToolOrStatusIdToInventory(3, 1, true);
  ASSERT_EQ(Held(3), 1);
  DashHit();
  EXPECT_EQ(boss->_state, KS::STEAL_EAT_1);
  EXPECT_EQ(boss->_stolen_item_id, 3);
  EXPECT_EQ(Held(3), 0);
  EXPECT_GE(boss->_attack_count, 10);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(50)));
  EXPECT_EQ(boss->hp, 400);
  ASSERT_TRUE(StepUntil([&] { return boss->_state == KS::STEAL_EAT_3; }, 250));
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(50)));
  EXPECT_EQ(boss->hp, 400);  // full already: the apple heals nothing beyond max_hp
  ASSERT_TRUE(StepUntil([&] { return boss->_state != KS::STEAL_EAT_3; }, 120));
  EXPECT_TRUE(Hittable(boss->_hurtbox));
  // Nothing left to steal: he only laughs.
  DashHit();
  EXPECT_EQ(boss->_state, KS::KILL_DASH_X);
}

TEST_F(KoboldTheftTest, APoisonedBossNeverSteals) {
  ASSERT_TRUE(Arena()) << AllErrors();
  QM2::save_file->Debug_EmptyInventory();
  QM2::save_file->AddItemToolOrStatusIdToInventory(3, 1, true);
  boss->_is_poisoned = true;
  DashHit();
  EXPECT_EQ(boss->_state, KS::KILL_DASH_X);
  EXPECT_EQ(Held(3), 1);
}

TEST_F(KoboldTheftTest, MealsHealUpToTenOrTwentyAndTheSecondBadMealPoisons) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Case {
    int item, hp_before, hp_after;
  };
  // item 3: hp 10; item 5: hp 20 cut to 10; item 110: 20; item 11 has no "hp": 1.
  for (const Case& c : {Case{3, 300, 310}, Case{5, 300, 310}, Case{110, 300, 320}, Case{110, 395, 400},
                        Case{11, 300, 301}}) {
    boss->hp = c.hp_before;
    Eat(c.item);
    EXPECT_EQ(boss->hp, c.hp_after) << c.item;
    EXPECT_EQ(boss->_bad_food_counter, 0) << c.item;
  }
  // Bad food: item 9 takes 5; an "hp" of 0 hurts nothing but counts.
  boss->hp = 300;
  Eat(9);
  EXPECT_EQ(boss->hp, 295);
  EXPECT_EQ(boss->_bad_food_counter, 1);
  EXPECT_FALSE(boss->_is_poisoned);
  const std::optional<std::string> kept = DB::ITEM_DEFS[9].commands;
  DB::ITEM_DEFS[9].commands = "ACT1,EAT;EFFECT,hp,0";
  Eat(9);
  DB::ITEM_DEFS[9].commands = kept;
  EXPECT_EQ(boss->hp, 295);
  EXPECT_EQ(boss->_bad_food_counter, 2);
  EXPECT_TRUE(boss->_is_poisoned);
}

TEST_F(KoboldTheftTest, TheSpeechLinesCountFromTheTheftLine) {
  ASSERT_TRUE(Arena()) << AllErrors();
  const int first = DB::GetLine("VARIDI_THEFT");
  EXPECT_GT(first, 0);
  EXPECT_THROW(boss->_Speak("chew"), std::invalid_argument);
  for (const char* action : {"steal_success", "good_food", "bad_food"}) EXPECT_NO_THROW(boss->_Speak(action));
  EXPECT_EQ(DB::GetLine("VARIDI_BOSS_END"), first + 8);
}

// ---- ship orders ----

TEST_F(KoboldFightTest, AShipMoveProgramsTheShipThenWaitsBusyAndTheCrashIsMarkedEvenOnABusyShip) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->_GoToState(KS::SHIP_BEAM_X);
  EXPECT_EQ(boss->_state, KS::SHIP_CRASH_X);  // the first ship move is the crash
  EXPECT_FLOAT_EQ(boss->_ship_move_timer, 5.5f);
  Say("send_message,k_ride,laser_beam");  // the ship is busy when the order comes
  boss->InformEvent(10);
  EXPECT_TRUE(boss->_crashed_cieling);
  EXPECT_EQ(ship->_state, SS::LASER_BEAM_1);
  ASSERT_TRUE(StepUntil([&] { return boss->_state == KS::BUSY_WAIT_IDLE; }, 160));
  // Far from the player he only waits; the timer runs only now.
  ASSERT_TRUE(StepUntil([&] { return boss->_ship_state == KS::IDLE; }, 300));
  EXPECT_FALSE(IsShipMove(boss->_state));
  boss->_GoToState(KS::SHIP_DROP_X);
  EXPECT_EQ(boss->_state, KS::SHIP_DROP_X);
  EXPECT_FLOAT_EQ(boss->_ship_move_timer, 5.75f);
  ASSERT_TRUE(StepUntil([&] { return ship->Idle(); }, 300));
  boss->InformEvent(10);
  EXPECT_EQ(ship->_state, SS::DEPLOY_MOTHS_X);
}

}  // namespace
}  // namespace bosstest
