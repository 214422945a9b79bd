// The turrets placed in a room: the hard turret's sweep ends, volley, lock-on counts and battery;
// the easy turret's firing offsets, group beat, hits and its way back to the pool.
#include <gtest/gtest.h>

#include <climits>

#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"
#include "script/director_logic.h"
#include "tests/foes/machines/warrior_room.h"
#include "tests/support/sfx_record.h"

namespace warriortest {
namespace {

using TS = TurretGunLogic::STATE;
using ES = TurretGunLogic::EASY_STATE;

class TurretTest : public WarriorRoomTest {
 protected:
  TurretGunLogic* Turret(int i = 0) {
    std::vector<TurretGunLogic*> all = Live<TurretGunLogic>();
    return i < static_cast<int>(all.size()) ? all[i] : nullptr;
  }
  static Hurtbox_AttackResult Bomb(int damage, eng::Vec2 kb = {3, 2}) {
    Hurtbox_AttackResult r = Hit(damage, kb);
    r.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
    return r;
  }
  // The turret's firing count at each shot heard over `steps` steps (a hurt hero stops the game's
  // clock for a moment, so the count, not the frame, tells the step).
  std::vector<int> ShotSteps(TurretGunLogic* t, int steps) {
    std::vector<int> at;
    for (int i = 1; i <= steps; ++i) {
      const int before = UncommonPlays("turret_shot");
      Steps(1);
      if (UncommonPlays("turret_shot") > before) at.push_back(t->_misc_counter);
    }
    return at;
  }
};

TEST_F(TurretTest, SweepEndsFollowTheInstructionMinusTheBody) {
  ASSERT_TRUE(
      OpenRoom(Foe("type=q1_turret;dir=LEFT;instruction=30,150", 10) + Foe("type=q1_turret;dir=UP", 20)))
      << AllErrors();
  ASSERT_EQ(Live<TurretGunLogic>().size(), 2u);
  for (TurretGunLogic* t : Live<TurretGunLogic>()) {
    if (t->_bodys_rotation == 270) {
      EXPECT_FLOAT_EQ(t->_scan_low_range, -240);
      EXPECT_FLOAT_EQ(t->_scan_high_range, -120);
    } else {
      EXPECT_FLOAT_EQ(t->_bodys_rotation, 180);
      EXPECT_FLOAT_EQ(t->_scan_low_range, 70);  // no instruction: as they are
      EXPECT_FLOAT_EQ(t->_scan_high_range, 110);
    }
    EXPECT_EQ(t->_state, TS::AWAIT_TRESPASSER);
    EXPECT_EQ(t->_hp, 100);
  }
  OpenRoom(Foe("type=q1_turret;initial_behavior=bolted,2", 10));
  EXPECT_NE(AllErrors().find(TurretGunLogic::kBadBattery), std::string::npos) << AllErrors();
}

TEST_F(TurretTest, ATrespasserDeploysItAndTheLaserLocksOnAndFiresSixBullets) {
  // The gun sweeps from 20 degrees below the horizon up to 60 above it.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_turret;dir=DOWN;instruction=-20,60", 10, 11))) << AllErrors();
  TurretGunLogic* t = Turret();
  ASSERT_NE(t, nullptr);
  PlayerFrom(t, 6, 0);  // on the floor, within 10
  ASSERT_TRUE(StepUntil([&] { return t->_state == TS::LOCK_ON; }, 400)) << int(t->_state);
  EXPECT_EQ(t->_target, QM2::vizu_script->GetTransform());
  ASSERT_TRUE(StepUntil([&] { return t->_state == TS::FIRING; }, 70));
  const std::vector<int> shots = ShotSteps(t, 200);
  EXPECT_EQ(shots, (std::vector<int>{65, 76, 87, 98, 109, 120}));
  // A target 41 away draws no bullet and no sound.
  t->_GoToState(TS::FIRING);
  PlayerFrom(t, 41, 0);
  t->_target = QM2::vizu_script->GetTransform();
  const int bullets = LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_TURRET_BULLET);
  EXPECT_TRUE(ShotSteps(t, 140).empty());
  EXPECT_LE(LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_TURRET_BULLET), bullets);
}

TEST_F(TurretTest, HiddenStepsDoNotResetTheOnTargetCount) {
  // A wall to the right of the turret hides a player behind it.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_turret;dir=DOWN;instruction=-20,60", 10, 11), Box(14, 4, 2, 8)))
      << AllErrors();
  TurretGunLogic* t = Turret();
  ASSERT_NE(t, nullptr);
  PlayerFrom(t, 3, 0);
  ASSERT_TRUE(StepUntil([&] { return t->_state == TS::LOCK_ON; }, 400));
  Steps(30);
  const int seen = t->_misc_counter;
  EXPECT_GE(seen, 29);
  PlayerFrom(t, 9, 0.5f);  // behind the wall
  Steps(40);
  EXPECT_EQ(t->_state, TS::LOCK_ON);
  EXPECT_EQ(t->_misc_counter, seen);
  EXPECT_EQ(t->_off_target_counter, 40);
  PlayerFrom(t, 3, 0);  // seen again: the hidden count starts over, the seen count goes on
  Steps(1);
  EXPECT_EQ(t->_off_target_counter, 0);
  EXPECT_EQ(t->_misc_counter, seen + 1);
  PlayerFrom(t, 9, 0.5f);
  Steps(61);
  EXPECT_EQ(t->_state, TS::PATROL_IDLE);
}

TEST_F(TurretTest, ABatteryTurretWaitsForPowerAndNothingRevivesADisabledOne) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_turret;initial_behavior=battery,7", 10, 11))) << AllErrors();
  TurretGunLogic* t = Turret();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->_state, TS::NEED_POWER);
  EXPECT_EQ(t->_battery_puzzle_id, 7);
  EXPECT_FALSE(t->_hurtbox->gameObject()->activeSelf() &&
               t->_hurtbox->gameObject()->layer() == GL::num_layer_HURTBOX);
  PlayerFrom(t, 0, 4);
  Steps(30);
  EXPECT_EQ(t->_state, TS::NEED_POWER);  // a player near does not wake it
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(t->_state, TS::DEPLOY);
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(t->_state, TS::DEPLOY);  // already deployed
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(t->_state, TS::FORCE_DOCK);
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_ON);
  Steps(60);
  // Beaten: smoke, disabled, no code; later hits and messages do nothing.
  EXPECT_FALSE(t->ReceiveAttackResult(Hit(60)));
  EXPECT_EQ(t->_hp, 40);
  EXPECT_TRUE(t->ReceiveAttackResult(Hit(40)));
  EXPECT_EQ(t->_state, TS::DISABLED);
  EXPECT_FALSE(t->ReceiveAttackResult(Hit(40)));
  EXPECT_EQ(t->_hp, 0);
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_ON);
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(t->_state, TS::DISABLED);
  Steps(200);
  EXPECT_TRUE(t->gameObject()->activeInHierarchy());  // the hard turret stays in place
}

TEST_F(TurretTest, EasyTurretsDrawTheirOffsetsInTurnAndFireOnTheGroupBeat) {
  TurretGunLogic::_shooter_offset = 0;
  std::string five;
  for (int i = 0; i < 5; ++i) five += Foe("type=q1_easy_turret;dir=DOWN", 6 + 4 * i, 11);
  ASSERT_TRUE(OpenRoom(five)) << AllErrors();
  std::vector<int> syncs;
  for (TurretGunLogic* t : Live<TurretGunLogic>()) syncs.push_back(t->_shoot_sync);
  std::sort(syncs.begin(), syncs.end());
  EXPECT_EQ(syncs, (std::vector<int>{0, 1, 1, 2, 3}));  // 1, 2, 3, 0, 1
  TurretGunLogic* t = Turret();
  EXPECT_EQ(t->_hp, 28);
  EXPECT_EQ(t->_easy_state, ES::AWAIT_TRESPASSER);
  struct Case {
    int timer, sync, start, first_shot;
  };
  for (const Case& c : {Case{100, 2, 112, 128}, Case{170, 3, -52, 292}}) {
    t->_shoot_sync = c.sync;
    QM2::director->global_timer = c.timer;
    t->_Easy_GoToState(ES::GUN_DOWN);
    EXPECT_EQ(t->_misc_counter, c.start);
    int shot_at = 0;
    for (int i = 1; i <= 300 && !shot_at; ++i) {
      const int before = UncommonPlays("scrapper_shot");
      t->_EASYSTATE_GunDown();
      if (UncommonPlays("scrapper_shot") > before) shot_at = i;
    }
    EXPECT_EQ(shot_at, c.first_shot) << c.timer;
  }
  EXPECT_EQ(TurretGunLogic::GroupBeat(240, 6, 1, 180, 240),
            QM2::director->global_timer % 240 + 6 - (QM2::director->global_timer % 240 + 6 > 180 ? 240 : 0));
  // Slots from content may be huge: the beat wraps round in 32 bits (5 x 1e9 = 5e9 - 2^32 = 705032704).
  QM2::director->global_timer = 10;
  struct Beat { int slot, value; };
  for (Beat b : {Beat{1000000000, 705032714 - 240}, Beat{-1000000000, -705032694},
                 Beat{INT_MAX, -2147483643}, Beat{429496730, -2147483636}, Beat{34, 180}, Beat{35, -55}}) {
    SCOPED_TRACE(b.slot);
    EXPECT_EQ(TurretGunLogic::GroupBeat(200, 5, b.slot, 180, 240), b.value);
  }
}

TEST_F(TurretTest, EasyTurretsWakeShutDownOrBlowUpAndLeaveTheRoom) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_easy_turret;dir=DOWN", 10, 11) +
                       Foe("type=q1_easy_turret;dir=UP;instruction=req_direct_sight", 30, 2) +
                       Foe("type=q1_easy_turret;dir=DOWN;instruction=start_armed", 50, 11)))
      << AllErrors();
  ASSERT_EQ(Live<TurretGunLogic>().size(), 3u);
  TurretGunLogic *near = nullptr, *sight = nullptr, *armed = nullptr;
  for (TurretGunLogic* t : Live<TurretGunLogic>())
    (t->_easy_state == ES::AWAIT_TRESPASSER ? near : t->_easy_state == ES::DEPLOY ? armed : sight) = t;
  ASSERT_TRUE(near && sight && armed);
  EXPECT_EQ(sight->_easy_state, ES::AWAIT_TRESPASSER_SIGHT);
  PlayerFrom(near, 7, 1);  // out of 5, but in plain view of the ceiling turret
  Steps(13);
  EXPECT_EQ(near->_easy_state, ES::AWAIT_TRESPASSER);
  EXPECT_EQ(sight->_easy_state, ES::DEPLOY);
  PlayerFrom(near, 3, 1);
  Steps(13);
  EXPECT_EQ(near->_easy_state, ES::DEPLOY);
  Steps(60);
  EXPECT_EQ(near->_easy_state, ES::GUN_DOWN);

  // A bomb of 10 takes 30; a plain lethal hit with a small push shuts it down once.
  near->_hp = 100;
  EXPECT_FALSE(near->ReceiveAttackResult(Bomb(10)));
  EXPECT_EQ(near->_hp, 70);
  const int loot = Loot();
  EXPECT_TRUE(near->ReceiveAttackResult(Hit(70, {3, 2})));
  EXPECT_FALSE(near->ReceiveAttackResult(Hit(70, {3, 2})));  // the same step: beaten once
  EXPECT_EQ(near->_easy_state, ES::DISABLED);
  EXPECT_TRUE(QM2::save_file->OC_Exists(near->_object_code));
  // A push of 11 blows the next one up, with its loot.
  sight->_hp = 5;
  EXPECT_TRUE(sight->ReceiveAttackResult(Hit(5, {11, 0})));
  EXPECT_EQ(sight->_easy_state, ES::BLEW_UP);
  Steps(2);
  EXPECT_GT(Loot(), loot);
  EXPECT_EQ(UncommonPlays("bit_bot_death"), 1);
  // Both are back in their pool some 60 steps and a second after they were beaten.
  Steps(100);
  EXPECT_TRUE(near->gameObject()->activeInHierarchy());
  Steps(40);
  EXPECT_FALSE(near->gameObject()->activeInHierarchy());
  EXPECT_FALSE(sight->gameObject()->activeInHierarchy());
  // The bosses switch the last one off at once.
  armed->MotherSaysDeactivate();
  EXPECT_EQ(armed->_easy_state, ES::DISABLED);
  EXPECT_FALSE(armed->ReceiveAttackResult(Hit(100)));
  OpenRoom(Foe("type=q1_easy_turret;instruction=awake", 12, 11));
  EXPECT_NE(AllErrors().find(std::string(TurretGunLogic::kBadEasyInstruction) + "awake"), std::string::npos)
      << "[" << AllErrors() << "]";
}

}  // namespace
}  // namespace warriortest
