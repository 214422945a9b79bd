// The robots' demo room: every type key placed from the level file and set up as placed (the red
// zombot asleep, the broken one in ambush, the wrecker on standby, the sentry turning, the kobold at
// its stand), all acting for 10 s without noticing the player on the arrival ledge; the trigger
// starts the wrecker's fight with its bar. The ambush room: the commander waits until the trigger,
// its bar counts the ten waves the room's scripts bring, and once the last knight is beaten the bar
// goes, puzzle 3 flips on and the kobold warps in with 65 hp. In the desktop window every robot is
// drawn where it stands.
#include <gtest/gtest.h>

#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/kobold_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/wrecker_logic.h"
#include "foes/machines/zombot_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/machines/warrior_room.h"
#include "ui/enemy_health_hud_logic.h"

#if QM_HAVE_WINDOW
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#endif

namespace warriortest {
namespace {

class DemoRobotsTest : public WarriorRoomTest {
 protected:
  void OpenDemo(const char* room) {
    builder->SetDoorEndId(9000);
    ASSERT_TRUE(Open(room)) << AllErrors();
    EXPECT_EQ(AllErrors(), "");
    Frames(10, 0.02f);
  }
};

TEST_F(DemoRobotsTest, EveryRobotIsPlacedAsTheRoomSaysAndTheTriggerStartsTheWrecker) {
  OpenDemo("demo_robots");
  ASSERT_EQ(Live<BorgLogic>().size(), 2u);
  ASSERT_EQ(Live<ZombotLogic>().size(), 3u);
  ASSERT_EQ(Live<WreckerLogic>().size(), 1u);
  ASSERT_EQ(Live<KoboldLogic>().size(), 1u);
  std::map<ZombotLogic::ZOMBOT_TYPE, ZombotLogic::ZOMBOT_STATE> zombots;
  for (ZombotLogic* z : Live<ZombotLogic>()) zombots[z->_type] = z->_state;
  EXPECT_EQ(zombots[ZombotLogic::ZOMBOT_TYPE::ZOMBOT_RED], ZombotLogic::ZOMBOT_STATE::SLEEPING);
  EXPECT_EQ(zombots[ZombotLogic::ZOMBOT_TYPE::ZOMBOT_BROKEN], ZombotLogic::ZOMBOT_STATE::AMBUSH);
  WreckerLogic* w = Live<WreckerLogic>()[0];
  EXPECT_EQ(w->_state, WreckerLogic::WRECKER_STATE::STANDBY);
  EXPECT_EQ(w->_summon_lifebar, 0);
  KoboldLogic* k = Live<KoboldLogic>()[0];
  EXPECT_EQ(k->_Places().size(), 2u);
  EXPECT_EQ(k->_prev_warp_index, 0);
  // Ten seconds of the room: the calm ones walk and look about, nobody sees the player up there.
  std::set<int> borg_states;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    for (BorgLogic* b : Live<BorgLogic>()) borg_states.insert(static_cast<int>(b->_state));
  }
  EXPECT_GE(borg_states.size(), 2u);  // idling and pacing (and the sentry turning)
  for (BorgLogic* b : Live<BorgLogic>()) EXPECT_FALSE(b->_aggroed);
  EXPECT_FALSE(k->_spotted_player);
  EXPECT_EQ(w->_state, WreckerLogic::WRECKER_STATE::STANDBY);
  ParkPlayer({12.5f, 117, 0});  // into the trigger
  Steps(3);
  EXPECT_NE(w->_state, WreckerLogic::WRECKER_STATE::STANDBY);
  ASSERT_TRUE(w->_my_health_bar.Held());
  EXPECT_EQ(dynamic_cast<EnemyHealthHudLogic*>(w->_my_health_bar.Bar())->slot_position, 0);
}

TEST_F(DemoRobotsTest, TheAmbushRunsItsWavesUntilTheKoboldWarpsIn) {
  OpenDemo("demo_ambush");
  ASSERT_EQ(Live<KoboldLogic>().size(), 1u);
  KoboldLogic* k = Live<KoboldLogic>()[0];
  EXPECT_EQ(k->_state, KoboldLogic::KOBOLD_STATE::DUNGEON_AMBUSH_LOGIC);
  EXPECT_EQ(k->hp, 10);
  Steps(120);
  EXPECT_EQ(Live<SpearKnightLogic>().size() + Live<BowKnightLogic>().size(), 0u);  // frozen until the call
  ParkPlayer({12.5f, 117, 0});
  Steps(3);
  ASSERT_TRUE(k->_my_health_bar.Held());
  auto* bar = dynamic_cast<EnemyHealthHudLogic*>(k->_my_health_bar.Bar());
  ASSERT_NE(bar, nullptr);
  ParkPlayer({4, 117, 0});  // out of the knights' way
  // Beat every knight as it comes; the bar shows the waves left out of 10.
  int knights = 0, steps = 0;
  auto beat = [&](auto* knight) {
    if (knight->IsDefeated() || knight->IsRecycled()) return;
    Hurtbox_AttackResult hit = Hit(500);
    knight->ReceiveAttackResult(hit);
    ++knights;
  };
  while (k->_InState(&KoboldLogic::_STATE_DungeonAmbushLogic) && steps < 6000) {
    Steps(1);
    ++steps;
    if (steps % 30 != 0) continue;
    for (SpearKnightLogic* s : Live<SpearKnightLogic>()) beat(s);
    for (BowKnightLogic* b : Live<BowKnightLogic>()) beat(b);
    if (k->_my_health_bar.Held()) {
      EXPECT_NEAR(bar->_last_health_percentage,
                  (k->_num_attacks_at_curr_pos + k->_num_times_vizu_was_far) / 10.f, 1e-4);
    }
  }
  ASSERT_TRUE(k->_InState(&KoboldLogic::_STATE_DungeonAmbushLogic2)) << steps;
  EXPECT_EQ(knights, 10);
  EXPECT_FALSE(k->_my_health_bar.Held());
  EXPECT_EQ(k->hp, 65);
  EXPECT_NE(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_ON);
  Steps(300);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_ON);
  ASSERT_TRUE(StepUntil([&] { return k->_state == KoboldLogic::KOBOLD_STATE::WARP; }, 80));
  EXPECT_TRUE(k->_spotted_player);
  EXPECT_EQ(k->hp, 65);
}

#if QM_HAVE_WINDOW
TEST_F(DemoRobotsTest, EveryRobotIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  OpenDemo("demo_robots");
  Frames(40, 0.02f);
  qmtest::WindowShots shots;
  shots.cam = eng::Camera2D::main();
  ASSERT_NE(shots.cam, nullptr);
  shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
  shots.cam->transform().SetPosition({13.5f, 119.5f, -10});
  shots.cam->SetZoom(2.f);
  std::vector<eng::SpriteRenderer*> sprites;
  std::vector<std::string> names;
  auto add = [&](auto foes, const char* what) {
    for (auto* f : foes) {
      sprites.push_back(f->_sprite);
      names.push_back(what);
    }
  };
  add(Live<BorgLogic>(), "borg");
  add(Live<ZombotLogic>(), "zombot");
  add(Live<WreckerLogic>(), "wrecker");
  add(Live<KoboldLogic>(), "kobold");
  EXPECT_EQ(sprites.size(), 7u);
  shots.Shoot(E(), 1280, 720);
  shots.ExpectDrawn(E(), sprites, names);
  shots.window.reset();
}
#endif

}  // namespace
}  // namespace warriortest
