// Varidi's second fight in its arena "demo_varidi": the entrance, the move pool, hits and the two
// phase changes, the kill dash, the spin-jump fire and the dive bomb, the corner warps and the missile
// fans, the swipe during a ship attack, and the defeat at both step rates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "foes/machines/mine_logic.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "tests/support/hit_received.h"

namespace bosstest {
namespace {

using apptest::Live;
using apptest::Only;
using K2 = Q1BossKobold2Logic::STATE;
using SS = Q1KoboldShipLogic::STATE;
using EFFECT = Hitbox_ATK_EFFECT;

// The arena: floor top at y 106.5, walls inside x 31.5 to 61.5, ceiling at y 119.5, one-way ledges
// under the top corners. The hero arrives at x 50 on the trigger that starts the fight, so tests
// place him elsewhere first.
class Kobold2Test : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kMiddle{46.5f, 107.4f, 0};
  void SetUp() override {
    PlacedSceneTest::SetUp();
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(0);
  }
  bool Arena(eng::Vec3 player = kMiddle) {
    PlayerAt({10, 107.4f, 0});  // away from the arrival trigger
    const bool opened = Open("demo_varidi");
    PlayerAt(player);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    if (QM2::vizu_interacter->stats.hp <= 0) QM2::vizu_interacter->stats.hp = 100;
    boss = Only<Q1BossKobold2Logic>();
    ship = Only<Q1KoboldShipLogic>();
    return opened && boss && ship;
  }
  // The boss standing at a point of the floor, in a state without a routine of its own.
  void Stand(float x) {
    boss->transform().SetPosition({x, 107.325f, 0});
    boss->_velocity = {};
    boss->_GoToState(K2::CUTSCENE_END);
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n, float dt = 0.02f) { Frames(n, dt); }
  template <class F>
  bool StepUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Steps(1, E().time().fixedDeltaTime);
    return done();
  }
  static void Say(const std::string& script) { GisInterpreter::GIS_ProcessInstructions(script, {0, 0, 0}); }
  static Hurtbox_AttackResult Hit(int damage, eng::Vec2 knock_back = {3, 2}, EFFECT effect = EFFECT::PHYSICAL) {
    return qmtest::HitReceived(damage, effect, knock_back, damage);
  }
  static bool Hittable(Hurtbox* h) { return h && h->gameObject()->layer() == GL::num_layer_HURTBOX; }
  eng::Vec3 BossAt() const { return boss->transform().position(); }
  // The borrowed crash winds out (neutral hitboxes with the wind's record).
  static int CrashWinds() {
    int n = 0;
    for (Hitbox* h : Live<Hitbox>())
      n += h->team_orientation == Hitbox::TEAM_ORIENTATION::NEUTRAL && h->attack_stats.damage_amount == 33 &&
           h->attack_stats.HasAttackEffect(EFFECT::FLAME);
    return n;
  }

  Q1BossKobold2Logic* boss = nullptr;
  Q1KoboldShipLogic* ship = nullptr;
};

TEST_F(Kobold2Test, TheEntranceTeleportsInOnItsSecondStepAndTheFightOpensWithAKillDash) {
  ASSERT_TRUE(Arena()) << AllErrors();
  EXPECT_EQ(boss->gameObject()->tag(), GL::tag_enemy_ghost);
  EXPECT_EQ(boss->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  EXPECT_FLOAT_EQ(boss->transform().localScale().x, 1.1f);  // "face_right" gives the unmirrored scale
  EXPECT_TRUE(boss->FacingLeft());
  EXPECT_EQ(boss->hp, 700);
  EXPECT_EQ(boss->_hurtbox->defense, 2);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  ASSERT_NE(boss->_swipe_hitbox, nullptr);
  ASSERT_NE(boss->_dive_hitbox, nullptr);
  ASSERT_NE(boss->_dive_slash_hitbox, nullptr);
  EXPECT_EQ(boss->_state, K2::ENTRANCE_1);
  Steps(50);
  EXPECT_EQ(boss->_state, K2::ENTRANCE_1);
  Say("send_message,varidi,fight_prep");
  EXPECT_EQ(boss->_state, K2::ENTRANCE_2);
  Steps(1);
  EXPECT_NE(BossAt().x, 39.5f);
  Steps(1);
  EXPECT_FLOAT_EQ(BossAt().x, 39.5f);
  EXPECT_FALSE(boss->FacingLeft());  // faces the player on his right
  Steps(60);
  EXPECT_EQ(boss->_state, K2::ENTRANCE_2);  // waits for the start
  Say("send_message,varidi,start_fight");
  EXPECT_EQ(boss->_state, K2::ENTRANCE_3);
  Steps(75);
  EXPECT_EQ(boss->_state, K2::ENTRANCE_3);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  Steps(1);
  EXPECT_EQ(boss->_state, K2::KILL_DASH_1);
  EXPECT_TRUE(Hittable(boss->_hurtbox));
  EXPECT_TRUE(boss->HealthBar(0).Held());
  // Then shuffled cycles of the first three moves.
  std::set<K2> cycle;
  for (int i = 0; i < 3; ++i) {
    boss->_ChooseNextMove();
    cycle.insert(boss->_state == K2::FAR_SNIPE_2 ? K2::FAR_SNIPE_1 : boss->_state);
  }
  EXPECT_EQ(cycle, (std::set<K2>{K2::SPIN_JUMP_FIRE_1, K2::KILL_DASH_1, K2::FAR_SNIPE_1}));
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(Kobold2Test, SuperEffectiveHitsTakeFiftyOncePerSecondALightHitKeepsTheMove) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->_GoToState(K2::SPIN_JUMP_FIRE_1);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(3, {10, 10})));  // 14.1 long: light
  EXPECT_EQ(boss->_state, K2::SPIN_JUMP_FIRE_1);
  EXPECT_FLOAT_EQ(boss->_momentum.x, 5);
  EXPECT_EQ(boss->hp, 697);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(400, {1, 1}, EFFECT::SUPER_EFFECTIVE)));
  EXPECT_EQ(boss->hp, 647);
  EXPECT_EQ(boss->_state, K2::HURT);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(1, {1, 1}, EFFECT::SUPER_EFFECTIVE)));
  EXPECT_EQ(boss->hp, 647);  // within 1 s: refused
  Steps(51);
  boss->ReceiveAttackResult(Hit(1, {1, 1}, EFFECT::SUPER_EFFECTIVE));
  EXPECT_EQ(boss->hp, 597);
  // While he laughs after a landed dash he takes nothing.
  boss->_GoToState(K2::KILL_DASH_X);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(100)));
  EXPECT_EQ(boss->hp, 597);
}

TEST_F(Kobold2Test, OneHitPastBothThresholdsRunsBothCutscenesAndMachNextOpensEachPhase) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->hp = 510;
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(220)));
  EXPECT_EQ(boss->hp, 290);
  EXPECT_EQ(boss->_state, K2::CUTSCENE_MACH_3);  // through CUTSCENE_MACH_2 at once
  EXPECT_FALSE(boss->_MACH_2);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  Steps(75);
  EXPECT_EQ(boss->_state, K2::CUTSCENE_MACH_3);
  Steps(1);
  EXPECT_EQ(boss->_state, K2::CUTSCENE_END);  // the "VARIDI2_MACH2" cutscene runs
  EXPECT_GT(DB::GetLine("VARIDI2_MACH2"), 0);
  // Three "mach_next": two dive bombs, then three beam attacks twice.
  Say("send_message,varidi,mach_next");
  EXPECT_TRUE(boss->_MACH_2);
  EXPECT_FALSE(boss->_MACH_3);
  EXPECT_TRUE(Hittable(boss->_hurtbox));
  EXPECT_EQ(boss->_state, K2::DIVE_BOMB_1);
  EXPECT_EQ(boss->move_pool, (std::vector<K2>{K2::DIVE_BOMB_1}));
  for (int i = 0; i < 2; ++i) {
    Say("send_message,varidi,mach_next");
    EXPECT_TRUE(boss->_MACH_3);
    EXPECT_EQ(boss->_state, K2::SHIP_AUTO_BEAM_X);
    EXPECT_FLOAT_EQ(boss->_wait_time, 1.5f);
    EXPECT_EQ(boss->move_pool, (std::vector<K2>{K2::SHIP_AUTO_BEAM_X, K2::SHIP_AUTO_BEAM_X}));
  }
  // Refills by phase: six moves now.
  boss->move_pool.clear();
  boss->_ChooseNextMove();
  EXPECT_EQ(boss->move_pool.size(), 5u);
  EXPECT_EQ(AllErrors(), "");
}

// The snipe clip itself sends the shots: entered from the corner warp's idle clip, a far snipe fires
// four times and moves on (playing the clip in force instead kept the idle and the boss aimed for ever).
TEST_F(Kobold2Test, AFarSnipeShootsFromItsClipAndMovesOnAfterFourShots) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(46.5f);
  boss->move_pool = {K2::KILL_DASH_1};
  boss->_GoToState(K2::FAR_SNIPE_1);
  int shots = 0, last = 0;
  const bool done = StepUntil(
      [&] {
        if (boss->_attack_count > last) ++shots;
        last = boss->_attack_count;
        return boss->_state != K2::FAR_SNIPE_1 && boss->_state != K2::FAR_SNIPE_2;
      },
      1000);
  ASSERT_TRUE(done) << "still sniping, " << boss->_attack_count << " shots";
  EXPECT_EQ(shots, 4);
  EXPECT_EQ(boss->_state, K2::KILL_DASH_1);
  EXPECT_EQ(AllErrors(), "");
}

// The room's own flow: the arrival trigger puts the first bat in the hand of a hero who has none (and
// takes nothing he carries) and starts the fight; a hit below 500 plays "VARIDI2_MACH2", and
// confirming its bubbles through sends "mach_next", which opens the second phase with the two dive
// bombs.
TEST_F(Kobold2Test, InTheRoomTheSecondPhaseCutsceneConfirmedThroughSendsMachNext) {
  ASSERT_TRUE(Arena()) << AllErrors();
  DirectorLogic* director = QM2::director;
  ASSERT_NE(director, nullptr);
  constexpr int kApple = 3;
  QM2::save_file->AddItemToolOrStatusIdToInventory(kApple, 2, true);
  const int max_hp = QM2::vizu_interacter->stats.max_hp;
  PlayerAt({50.5f, 107.4f, 0});  // onto the arrival triggers
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::KILL_DASH_1; }, 400)) << AllErrors();
  EXPECT_EQ(QM2::vizu_interacter->stats.max_hp, max_hp);
  EXPECT_TRUE(QM2::save_file->HasItem(kApple, 2));
  EXPECT_FALSE(QM2::save_file->HasItem(5, 1));  // no food of the room's own
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);  // the bat in hand
  EXPECT_EQ(QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::EQUIPPED_BAT), 1);
  boss->ReceiveAttackResult(Hit(220));
  EXPECT_EQ(boss->hp, 480);
  EXPECT_EQ(boss->_state, K2::CUTSCENE_MACH_2);
  ASSERT_TRUE(StepUntil([&] { return director->is_directing; }, 200)) << AllErrors();
  EXPECT_EQ(boss->_state, K2::CUTSCENE_END);
  EXPECT_FALSE(boss->_MACH_2);
  // Each bubble once it has finished; the pool is read the moment the message has come.
  int presses = 0;
  std::vector<K2> pool;
  K2 state = K2::CUTSCENE_END;
  for (int i = 0; i < 3000 && director->is_directing; ++i) {
    Steps(1);
    if (director->_suspend_logic_for_FX || !director->_CurrDialoguerIsFinished()) continue;
    director->control->CONFIRM_PRESSED = true;
    director->PerFrameStep();
    director->control->CONFIRM_PRESSED = false;
    ++presses;
    if (presses == 1) {
      pool = boss->move_pool;
      state = boss->_state;
    }
  }
  EXPECT_FALSE(director->is_directing);
  // "Not bad..." confirmed opens "Mach two!", whose code sends the message; its own confirm ends the
  // cutscene.
  EXPECT_EQ(presses, 2);
  ASSERT_TRUE(boss->_MACH_2) << "mach_next never came; " << AllErrors();
  EXPECT_FALSE(boss->_MACH_3);
  EXPECT_EQ(state, K2::DIVE_BOMB_1);  // the first of the two taken at once
  EXPECT_EQ(pool, (std::vector<K2>{K2::DIVE_BOMB_1}));
  EXPECT_TRUE(Hittable(boss->_hurtbox));
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(Kobold2Test, WhileThePlayerIsDownNoCutsceneAndNoDefeatHappen) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->_GoToState(K2::IDLE);
  const int player_hp = QM2::vizu_interacter->stats.hp;
  QM2::vizu_interacter->stats.hp = 0;
  boss->hp = 510;
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(20)));
  EXPECT_EQ(boss->_state, K2::IDLE);  // the cutscene entry returned at once
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(600)));
  EXPECT_EQ(boss->hp, -110);
  EXPECT_NE(boss->_state, K2::DEFEATED);
  QM2::vizu_interacter->stats.hp = player_hp;
  EXPECT_TRUE(boss->ReceiveAttackResult(Hit(1)));  // later hits check again
  EXPECT_EQ(boss->_state, K2::DEFEATED);
}

TEST_F(Kobold2Test, AWalledPlayerIsDashedFromTheOpenSideAndADashStopsShortOfAWall) {
  ASSERT_TRUE(Arena({58.5f, 107.4f, 0})) << AllErrors();  // the wall 3 to the right
  Stand(40);
  for (int dash = 0; dash < 3; ++dash) {
    boss->_GoToState(K2::KILL_DASH_2);
    ASSERT_EQ(boss->_state, K2::KILL_DASH_2);
    EXPECT_NEAR(BossAt().x, 53.5f, 0.01f) << dash;
    EXPECT_FALSE(boss->_kill_dashed_right);
    EXPECT_FALSE(boss->FacingLeft());
    EXPECT_FLOAT_EQ(boss->_gravity, -3);  // the draw hangs in the air
  }
  // A wall 0.4 ahead: the boss moves 0.6 back.
  PlayerAt({40, 107.4f, 0});
  Stand(61.1f - 0.45f);
  boss->transform().SetPosition({61.1f, 107.325f, 0});
  boss->_FaceLeft(false);
  boss->_GoToState(K2::KILL_DASH_3);
  EXPECT_NEAR(BossAt().x, 60.5f, 0.02f);
  EXPECT_EQ(boss->_attack_count, 1);
  EXPECT_LT(boss->_velocity.x, 0.1f + 8);
  EXPECT_THROW(boss->_ChooseKillDashLocation(K2::KILL_DASH_3), std::invalid_argument);
}

TEST_F(Kobold2Test, ALandedDashFloorsThePlayerEndsTheChainAndHeLaughsUnhurtable) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->_GoToState(K2::KILL_DASH_3);
  Hurtbox_AttackResult r = Hit(6);
  r.collided_layer_mask = GL::mask_HURTBOX;
  boss->InformAttackResult(r);
  EXPECT_EQ(boss->_state, K2::KILL_DASH_X);
  EXPECT_GE(boss->_attack_count, 11);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  boss->move_pool = {K2::IDLE};
  Steps(90);
  EXPECT_EQ(boss->_state, K2::KILL_DASH_X);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(10)));
  ASSERT_TRUE(StepUntil([&] { return boss->_state != K2::KILL_DASH_X; }, 40));
  EXPECT_NEAR(boss->_wait_time, 0, 0.001f);
  EXPECT_EQ(boss->_state, K2::IDLE);
  EXPECT_TRUE(Hittable(boss->_hurtbox));
}

TEST_F(Kobold2Test, TheSpinJumpFiresKoboldBulletsFirstAndInTheThirdPhaseLandsInASingleDash) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->_GoToState(K2::SPIN_JUMP_FIRE_1);
  EXPECT_FALSE(boss->FacingLeft());
  EXPECT_FLOAT_EQ(boss->_velocity.x, 8);
  Steps(18);
  std::vector<ProjectileLogic*> shots = Live<ProjectileLogic>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->projectile_type, ProjectileLogic::PROJECTILE_TYPE::Q1_KOBOLD_BULLET);
  // Past the right bound he turns about.
  boss->transform().SetPosition({60.3f, 107.325f, 0});
  Steps(1);
  EXPECT_TRUE(boss->FacingLeft());
  EXPECT_FLOAT_EQ(boss->_velocity.x, -8);
  boss->_MACH_2 = boss->_MACH_3 = true;
  PlayerAt({58.5f, 115.6f, 0});  // up on the right ledge, out of the dash's reach
  Stand(40);
  boss->_GoToState(K2::SPIN_JUMP_FIRE_2);
  ASSERT_TRUE(StepUntil(
      [&] { return boss->_state != K2::SPIN_JUMP_FIRE_2 && boss->_state != K2::SPIN_JUMP_FIRE_3; }, 300));
  EXPECT_TRUE(boss->_spinfire_jumped_2x);
  EXPECT_EQ(boss->_state, K2::KILL_DASH_2A);
  EXPECT_EQ(boss->_attack_count, 5);
  bool varidi_bullet = false;
  for (ProjectileLogic* p : Live<ProjectileLogic>())
    varidi_bullet |= p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_VARIDI_BULLET;
  EXPECT_TRUE(varidi_bullet);
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::KILL_DASH_3; }, 30))
      << Q1BossKobold2Logic::StateName(boss->_state);
  EXPECT_TRUE(StepUntil([&] { return boss->_state != K2::KILL_DASH_3; }, 110));
  EXPECT_NE(boss->_state, K2::KILL_DASH_2);  // a single dash
}

TEST_F(Kobold2Test, ADiveStartedBelowThePlayerStillGoesDownAndAHitDiveRaisesNoWind) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Stand(40);
  boss->transform().SetPosition({40, 112, 0});
  PlayerAt({44, 115.6f, 0});  // on the ledge: above the boss
  boss->_GoToState(K2::DIVE_BOMB_4);
  EXPECT_LE(boss->_velocity.y, 0);
  EXPECT_NEAR(std::fabs(boss->_velocity.x) + std::fabs(boss->_velocity.y), 60, 0.01f);
  EXPECT_GT(boss->_velocity.x, 0);
  EXPECT_TRUE(boss->FacingLeft());  // the dive's art: unmirrored toward +x
  Hurtbox_AttackResult r = Hit(6);
  r.collided_layer_mask = GL::mask_HURTBOX;
  boss->InformAttackResult(r);
  EXPECT_TRUE(boss->_dive_bomb_connected);
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::DIVE_BOMB_5; }, 120));
  EXPECT_FLOAT_EQ(boss->_velocity.x, 4);
  EXPECT_FLOAT_EQ(boss->_velocity.y, 15 - 38 * 0.02f);  // the bounce, after this step's gravity
  int winds = CrashWinds();
  EXPECT_EQ(winds, 0);
  // A missed dive raises it.
  Stand(40);
  boss->transform().SetPosition({40, 112, 0});
  boss->_GoToState(K2::DIVE_BOMB_1);
  EXPECT_FALSE(boss->_dive_bomb_connected);
  boss->transform().SetPosition({40, 112, 0});
  boss->_GoToState(K2::DIVE_BOMB_4);
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::DIVE_BOMB_5; }, 120));
  winds += CrashWinds();
  EXPECT_EQ(winds, 1);
  ASSERT_TRUE(StepUntil([&] { return boss->_state != K2::DIVE_BOMB_5; }, 200));
}

TEST_F(Kobold2Test, TheCornerThePlayerStandsOnIsNeverChosenAndALowFanCanBeEmpty) {
  for (int i = 0; i <= 100; ++i) {
    const float r = static_cast<float>(i) / 100.f;
    EXPECT_NE(Q1BossKobold2Logic::_CornerByDistance(Q1BossKobold2Logic::_corner_locations[1], r), 1) << r;
  }
  EXPECT_EQ(Q1BossKobold2Logic::_CornerByDistance({46.5f, 112, 0}, 0), 0);
  EXPECT_EQ(Q1BossKobold2Logic::_CornerByDistance({46.5f, 112, 0}, 0.999f), 3);
  ASSERT_TRUE(Arena({40, 107.4f, 0})) << AllErrors();
  Stand(40);
  boss->transform().SetPosition({40, 109.5f, 0});  // below 110, the player right under him
  PlayerAt({40, 100, 0});
  boss->_MACH_2 = true;
  for (bool threes : {false, true}) {
    boss->_shoot_threes = threes;
    const int before = boss->_attack_count;
    const size_t shots = Live<ProjectileLogic>().size();
    boss->InformEvent(2);
    EXPECT_EQ(boss->_attack_count, before + 1);
    EXPECT_EQ(Live<ProjectileLogic>().size(), shots) << threes;
  }
  // Higher up the fan flies.
  boss->transform().SetPosition({40, 112, 0});
  boss->_shoot_threes = true;
  const size_t shots = Live<ProjectileLogic>().size();
  boss->InformEvent(2);
  EXPECT_EQ(Live<ProjectileLogic>().size(), shots + 3);
}

TEST_F(Kobold2Test, ASwipeDuringAShipAttackResumesItAndTheSameSevenSecondTimerEndsIt) {
  ASSERT_TRUE(Arena({10, 107.4f, 0})) << AllErrors();
  Stand(40);
  boss->_MACH_2 = boss->_MACH_3 = true;
  boss->move_pool = {K2::IDLE};
  boss->_GoToState(K2::SHIP_AUTO_MOLES_X);
  ASSERT_EQ(boss->_state, K2::SHIP_AUTO_MOLES_X);
  EXPECT_NEAR(BossAt().y, 116.5f, 0.01f);  // a top corner
  Steps(90);
  EXPECT_TRUE(ship->_2ND_VERSION);  // the order on step 90 switched the ship on
  Steps(60);
  PlayerAt(BossAt() + eng::Vec3{1, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::BUSY_WAIT_SWIPE; }, 10));
  const float timer = boss->_wait_time;
  EXPECT_GT(timer, 2);
  EXPECT_TRUE(boss->_swiped_during_ship_atk);
  PlayerAt({10, 107.4f, 0});
  Steps(101);
  EXPECT_TRUE(boss->_InState(&Q1BossKobold2Logic::_STATE_ShipAutoAttack));
  EXPECT_NEAR(boss->_wait_time, timer + 101 * 0.02f, 0.001f);  // the timer went on
  ASSERT_TRUE(StepUntil([&] { return boss->_state == K2::IDLE; }, 200));
  // After "ship_break" ship attacks give way to the next move.
  Say("send_message,varidi,ship_break");
  EXPECT_TRUE(boss->_ship_destroyed);
  boss->move_pool = {K2::SHIP_AUTO_BEAM_X, K2::IDLE};
  boss->_ChooseNextMove();
  EXPECT_EQ(boss->_state, K2::IDLE);
}

class Kobold2DefeatTest : public Kobold2Test, public ::testing::WithParamInterface<float> {};

TEST_P(Kobold2DefeatTest, TheBossRisesFallsFromStep181ForThreeSecondsThenIsRecycled) {
  const float dt = GetParam();
  ASSERT_TRUE(Arena()) << AllErrors();
  E().time().fixedDeltaTime = dt;
  Stand(40);
  Say("send_message,k_ride,auto_mole");  // the ship in its auto-pilot
  ASSERT_TRUE(StepUntil([&] { return ship->Idle(); }, 400));
  Say("send_message,k_ride,auto_mole");
  Steps(140, dt);
  ASSERT_FALSE(Live<MineLogic>().empty());
  boss->_GoToState(K2::IDLE);
  boss->hp = 5;
  EXPECT_TRUE(boss->ReceiveAttackResult(Hit(5)));
  EXPECT_EQ(boss->_state, K2::DEFEATED);
  EXPECT_FALSE(Hittable(boss->_hurtbox));
  EXPECT_FALSE(boss->_platbox->enabled());
  EXPECT_TRUE(ship->Idle());               // disarmed
  EXPECT_TRUE(Live<MineLogic>().empty());  // every mine got 66
  const float y0 = BossAt().y;
  Steps(119, dt);
  EXPECT_NEAR(BossAt().y, y0 + 119 * 1.5f * dt, 0.01f);
  Steps(61, dt);
  EXPECT_NEAR(BossAt().y, y0 + 119 * 1.5f * dt, 0.01f);  // hangs
  Steps(2, dt);  // step 181 restarts the timer; the fall shows from step 182
  EXPECT_LT(BossAt().y, y0 + 119 * 1.5f * dt - 0.001f);
  EXPECT_FALSE(boss->IsRecycled());
  const int fall_steps = static_cast<int>(std::ceil(3.f / dt));
  Steps(fall_steps - 3, dt);
  EXPECT_FALSE(boss->IsRecycled());
  Steps(3, dt);
  EXPECT_TRUE(boss->IsRecycled());
  E().time().fixedDeltaTime = 0.02f;
}

INSTANTIATE_TEST_SUITE_P(StepRates, Kobold2DefeatTest, ::testing::Values(0.02f, 1.f / 60.f));

}  // namespace
}  // namespace bosstest
