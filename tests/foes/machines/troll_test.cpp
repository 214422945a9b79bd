// The troll: an unaware hit counts twice; only a blow of more than 27 with a knock-back of 6.5 or
// more staggers it, and the knock-back always carries; its move weights; the leap's clamped speed;
// the bounce; giving up with "can_lose_aggro"; the whole instruction in its error; and its health
// bar: "SPAWN_troll" with 0 shows none, with 2 a full red one in slot 1 that slides out at the
// defeat (no loot: a spawned troll has a defeat script) or when the troll walks off the map, and a
// pooled troll's next set-up forgets the bar of its last life instead of driving it.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "foes/machines/troll_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"
#include "ui/enemy_health_hud_logic.h"

namespace warriortest {
namespace {

using TS = TrollLogic::TROLL_STATE;

class TrollTest : public WarriorRoomTest {
 protected:
  TrollLogic* OpenWithTroll(const std::string& settings = "", const std::string& extra = "") {
    EXPECT_TRUE(OpenRoom(Foe("type=q1_troll;face_right" + settings, 20) + extra)) << AllErrors();
    Steps(40);
    return Only<TrollLogic>();
  }
  static EnemyHealthHudLogic* Bar(const TrollLogic* t) {
    return dynamic_cast<EnemyHealthHudLogic*>(t->_my_health_bar.Bar());
  }
};

TEST_F(TrollTest, OnlyAHeavyBlowWithAStrongKnockBackStaggersIt) {
  TrollLogic* t = OpenWithTroll();
  ASSERT_NE(t, nullptr);
  t->ReceiveAttackResult(Hit(20, {1, 0}));
  EXPECT_EQ(t->hp, 125);  // unaware: 40
  t->_GoToState(TS::AGGRO_IDLE, 0);
  t->ReceiveAttackResult(Hit(20, {1, 0}));
  EXPECT_EQ(t->hp, 105);
  t->ReceiveAttackResult(Hit(27, {6.5f, 0}));
  EXPECT_EQ(t->_state, TS::AGGRO_IDLE);
  EXPECT_FLOAT_EQ(t->_momentum_x, 6.5f);
  t->ReceiveAttackResult(Hit(28, {-6.49f, 0}));
  EXPECT_EQ(t->_state, TS::AGGRO_IDLE);
  EXPECT_FLOAT_EQ(t->_momentum_x, -6.49f);
  t->ReceiveAttackResult(Hit(28, {0, 6.5f}));
  EXPECT_EQ(t->_state, TS::HURT_STAGGER);
  EXPECT_FLOAT_EQ(t->_velocity.y, 6.5f);
  EXPECT_TRUE(t->FacesRight());  // the stagger keeps its facing
}

TEST_F(TrollTest, TheWeightsFollowWhatIsInFrontAndTheLastMove) {
  TrollLogic* t = OpenWithTroll();
  ASSERT_NE(t, nullptr);
  t->_GoToState(TS::AGGRO_IDLE, 0);
  t->_prev_move = TS::KNIGHT_SPAWNING_IN;
  PlayerFrom(t, 2);
  TrollLogic::AttackWeights w = t->_AttackWeights();
  EXPECT_FLOAT_EQ(w.walk, 160);
  EXPECT_FLOAT_EQ(w.jump, 100);
  EXPECT_FLOAT_EQ(w.net, 100);
  EXPECT_FLOAT_EQ(w.club, 220);
  PlayerFrom(t, 12);
  w = t->_AttackWeights();
  EXPECT_FLOAT_EQ(w.jump, 200);
  EXPECT_FLOAT_EQ(w.net, 200);
  t->_prev_move = TS::AGGRO_WALK;
  EXPECT_FLOAT_EQ(t->_AttackWeights().walk, 80);
  t->_prev_move = TS::ATK_THROW;
  EXPECT_FLOAT_EQ(t->_AttackWeights().net, 100);
}

TEST_F(TrollTest, TheLeapIsClampedAndThePlayerBouncesOffItsHead) {
  TrollLogic* t = OpenWithTroll();
  ASSERT_NE(t, nullptr);
  PlayerFrom(t, 20);
  t->_GoToState(TS::ATK_JUMP_2, 0);
  EXPECT_FLOAT_EQ(t->_velocity.x, 13);
  EXPECT_FLOAT_EQ(t->_velocity.y, 26);
  PlayerFrom(t, -6);
  t->_GoToState(TS::ATK_JUMP_2, 0);
  EXPECT_NEAR(t->_velocity.x, -4.348f, 1e-3);
  ASSERT_TRUE(StepUntil([&] { return t->_state == TS::ATK_JUMP_3; }, 200));
  EXPECT_TRUE(StepUntil([&] { return t->_state == TS::AGGRO_IDLE; }, 40));
  eng::Vec3 v{0, -3, 0};
  PlayerFrom(t, 0.5f, 2);
  EXPECT_EQ(t->ReceiveGalesJump(QM2::vizu_script->GetTransform(), v), VIZU_JUMP_RXN::BOUNCE_REPELLED);
  EXPECT_FLOAT_EQ(v.x, 4);
  EXPECT_FLOAT_EQ(v.y, 7);
}

TEST_F(TrollTest, WithCanLoseAggroFiveFarChoicesCalmItAndANearOneTakesOneBack) {
  TrollLogic* t = OpenWithTroll(";instruction=can_lose_aggro");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->_can_lose_aggro);
  EXPECT_EQ(t->_state, TS::IDLE);
  t->_GoToState(TS::AGGRO_IDLE, 0);
  PlayerFrom(t, 16);
  for (int i = 0; i < 4; ++i) t->_ChooseNextAttack();
  EXPECT_EQ(t->_pointless_acts_num, 4);
  PlayerFrom(t, 10);
  t->_ChooseNextAttack();
  EXPECT_EQ(t->_pointless_acts_num, 3);
  PlayerFrom(t, 16);
  t->_ChooseNextAttack();
  EXPECT_NE(t->_state, TS::IDLE);
  t->_ChooseNextAttack();
  EXPECT_EQ(t->_state, TS::IDLE);
  EXPECT_FALSE(t->_aggroed);
}

TEST_F(TrollTest, AnUnknownWordQuotesTheWholeInstructionAfterTheEarlierWords) {
  TrollLogic* t = OpenWithTroll();
  ASSERT_NE(t, nullptr);
  try {
    t->Initialize_Troll("", std::nullopt, "", true, "can_lose_aggro,sentry,dance");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction passed to Troll!! Culprit: can_lose_aggro,sentry,dance");
  }
  EXPECT_EQ(t->_state, TS::SENTRY);
  EXPECT_TRUE(t->_can_lose_aggro);
}

TEST_F(TrollTest, ASpawnedTrollsBarComesAsAskedAndLeavesWithIt) {
  ASSERT_TRUE(OpenRoom(Zone("off_map", 40, 9, 2, 3))) << AllErrors();
  ParkPlayer({30, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_troll,vec3(10/118/0),3,0", {0, 0, 0});
  TrollLogic* plain = Only<TrollLogic>();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->_my_health_bar.Held());
  EXPECT_EQ(plain->_state, TS::DROP_IN_FIGHT);
  plain->_aggroed = true;
  plain->hp = 1;
  const int loot = Loot();
  EXPECT_TRUE(plain->ReceiveAttackResult(Hit(5)));
  Steps(2);
  EXPECT_EQ(Loot(), loot);  // a defeat script: no loot

  GisInterpreter::GIS_ProcessInstructions("SPAWN_troll,vec3(20/118/0),3,2", {0, 0, 0});
  TrollLogic* t = Only<TrollLogic>();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->_my_health_bar.Held());
  EnemyHealthHudLogic* bar = Bar(t);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->slot_position, 1);
  EXPECT_EQ(bar->health_bar_color, "ff0000");
  EXPECT_FLOAT_EQ(bar->_last_health_percentage, 1);
  Steps(60);  // it lands and fights
  // Walking off the map, it lets its bar go first.
  t->transform().SetPosition({40.5f, t->transform().position().y, 0});
  ASSERT_TRUE(StepUntil([&] { return t->IsRecycled(); }, 20));
  EXPECT_FALSE(t->_my_health_bar.Held());
  t->_my_health_bar.Exit();  // nothing held: nothing to exit
  EXPECT_FALSE(t->_my_health_bar.Held());
}

// The club strikes the floor; its rocks follow 0.1 s later from the club's place. A troll taken
// back in between still throws them; one destroyed in between throws nothing and leaves no call.
TEST_F(TrollTest, TheClubsRocksComeWithATakenBackTrollAndNeverAfterADestroyedOne) {
  struct Case {
    bool destroyed;
    int rocks;
  };
  for (const Case& c : {Case{false, 3}, Case{true, 0}}) {
    SCOPED_TRACE(c.destroyed ? "destroyed" : "taken back");
    TrollLogic* t = OpenWithTroll();
    ASSERT_NE(t, nullptr);
    SendPlayerAway();
    // The club just inside the floor under the troll.
    const eng::Vec3 at = t->transform().position();
    float dy = 0;
    while (dy < 6 && !eng::Physics2D::OverlapPoint({at.x, at.y - dy}, GL::mask_GROUND)) dy += 0.25f;
    t->_hitbox_club->transform().SetPosition({at.x, at.y - dy - 0.25f, 0});
    ASSERT_NE(eng::Physics2D::OverlapPoint(t->_hitbox_club->transform().position().xy(), GL::mask_GROUND),
              nullptr);
    const int rocks = LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_TROLL_ROCK);
    const int smashes = UncommonPlays("troll_smash");
    t->InformStringEvent("swing_atk");
    EXPECT_EQ(UncommonPlays("troll_smash"), smashes + 1);
    if (c.destroyed)
      E().Destroy(t->gameObject());
    else
      E().pools().Recycle(t->gameObject());
    Steps(10);
    EXPECT_EQ(LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_TROLL_ROCK), rocks + c.rocks);
  }
}

TEST_F(TrollTest, APooledTrollsNextSetUpForgetsTheBarOfItsLastLife) {
  ASSERT_TRUE(OpenRoom("")) << AllErrors();
  ParkPlayer({30, 116.5f, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_troll,vec3(20/118/0),3,1", {0, 0, 0});
  TrollLogic* t = Only<TrollLogic>();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->_my_health_bar.Held());
  EnemyHealthHudLogic* old_bar = Bar(t);
  // The room change takes the troll back without a word to its bar.
  E().pools().Recycle(t->gameObject());
  GisInterpreter::GIS_ProcessInstructions("SPAWN_troll,vec3(20/118/0),3,0", {0, 0, 0});
  TrollLogic* again = Only<TrollLogic>();
  ASSERT_EQ(again, t);  // the same pooled object
  EXPECT_FALSE(again->_my_health_bar.Held());
  again->_GoToState(TS::AGGRO_IDLE, 0);
  again->ReceiveAttackResult(Hit(10));
  EXPECT_FLOAT_EQ(old_bar->_last_health_percentage, 1);  // the old bar is not driven
}

}  // namespace
}  // namespace warriortest
