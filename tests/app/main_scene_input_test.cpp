// The main scene's input snapshot on the director, driven through the engine's raw devices the
// way the desktop window feeds them: keyboard and pad set the snapshot's flags and axes in handle
// mode, which the windowed run turns on.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "app/main_scene.h"
#include "bosses/second_gen/shadow_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/input/input.h"
#include "level/level_build_logic.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/virtual_display.h"

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Key;

class MainSceneInputTest : public qmtest::HubTest {
 protected:
  // `--room ROOM --headless --frames 20`: the run's exit code.
  int RunRoom(const std::string& room) {
    qm::Options o;
    o.headless = true;
    o.frames = 20;
    o.room = room;
    return qm::RunConfiguredGame(E(), o);
  }
};

TEST_F(MainSceneInputTest, KeyboardAndPadDriveTheDirectorsSnapshotInHandleMode) {
  Dev().ConnectPad(1, "Early Pad", "030000004c050000");
  eng::Log::ClearRecent();
  qm::BuildMainScene(E());
  bool logged = false;
  for (const eng::LogEntry& l : eng::Log::Recent()) logged = logged || l.message == "手柄已连接Early Pad";
  EXPECT_TRUE(logged);
  ASSERT_NE(QM2::director, nullptr);
  auto* ca = dynamic_cast<ControlAdapter*>(QM2::director->control);
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->gameObject()->name(), "Director");
  Frames(2);
  ASSERT_NE(ca->vc, nullptr);
  // In play: the title room's opening menu (which reads the on-screen controller) has gone.
  bool opened = false;
  QM2::level_builder->OpenLevel("demo_room_01", [&opened] { opened = true; });
  ASSERT_TRUE(E().RunUntil([&opened] { return opened; }, 120));
  ASSERT_EQ(QM2::director->current_opening_menu, nullptr);
  TestMgr::bHandleMode = true;

  Dev().PressKey(Key::Space);
  Dev().PressKey(Key::A);
  Dev().PressKey(Key::LeftShift);
  Frames(1);
  EXPECT_TRUE(ca->JUMP_PRESSED);
  EXPECT_TRUE(ca->SPRINT_HELD);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, -1.f);
  EXPECT_TRUE(ca->KeyboardIsPrimaryController());
  Dev().ReleaseKey(Key::Space);
  Dev().ReleaseKey(Key::A);
  Dev().ReleaseKey(Key::LeftShift);
  Frames(1);
  EXPECT_FALSE(ca->JUMP_HELD);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 0.f);

  // A pad connected while the game runs joins player 0.
  Dev().ConnectPad(0, "Desk Pad", "030000004c050000");
  Dev().PadAxis(0, GamepadAxis::LeftY, 1.f);
  Dev().PadButton(0, GamepadButton::West, true);
  Dev().PadButton(0, GamepadButton::DpadRight, true);
  Frames(1);
  EXPECT_EQ(ca->UP_DOWN_AXIS, 1.f);
  EXPECT_EQ(ca->LEFT_RIGHT_AXIS, 1.f);  // the d-pad's override
  EXPECT_TRUE(ca->ATTACK_PRESSED);
  EXPECT_TRUE(ca->DPAD_R_PRESSED);
  EXPECT_FALSE(ca->KeyboardIsPrimaryController());

  // Off handle mode the same keys do nothing: the touch controller drives play.
  TestMgr::bHandleMode = false;
  Dev().PressKey(Key::Space);
  Frames(1);
  EXPECT_FALSE(ca->JUMP_PRESSED);
}

#if QM_HAVE_WINDOW
TEST_F(MainSceneInputTest, TheWindowedRunTurnsHandleModeOn) {
  QM_REQUIRE_DISPLAY();
  qm::Options o;
  o.frames = 2;
  EXPECT_EQ(qm::RunConfiguredGame(E(), o), 0);
  EXPECT_TRUE(TestMgr::bHandleMode);
}
#endif

}  // namespace

// A room asked for by name opens without a save: the hero arrives at its arrival point and plays
// it with a new game's statistics.
TEST_F(MainSceneInputTest, ARoomAskedForByNameIsPlayedWithANewGamesStatistics) {
  ASSERT_EQ(RunRoom("demo_room_01"), 0);
  ASSERT_NE(QM2::vizu_interacter, nullptr);
  EXPECT_EQ(QM2::vizu_interacter->stats.hp, SaveFile::kNewGameHp);
  EXPECT_EQ(QM2::vizu_interacter->stats.max_hp, 60);
  EXPECT_EQ(QM2::vizu_interacter->stats.max_stamina, 125.f);
  EXPECT_GE(QM2::vizu_interacter->stats.stamina, 62.5f);
  // It stands at the room's arrival point (x 4), on the floor.
  ASSERT_NE(QM2::vizu_script, nullptr);
  EXPECT_NEAR(QM2::vizu_script->GetTransform()->position().x, 4.f, 0.01f);
  EXPECT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ON_GROUND));
}

// A room asked for by name brings what its start script gives before the room is built: the
// shadow's arena hands over the hero's tools as the road does before its door, so the master,
// which reads them once as it is set up, fights with every one.
TEST_F(MainSceneInputTest, ARoomAskedForByNameGivesItsStartBeforeItsFoesAreSetUp) {
  ASSERT_EQ(RunRoom("demo_shadow"), 0);
  ASSERT_NE(QM2::save_file, nullptr);
  for (int tool : {15, 16, 28, 38, 42, 43}) EXPECT_TRUE(QM2::save_file->HasItem(tool, 1)) << tool;
  const auto* names = QM2::services.director_names;
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(names->count("vizu_shadow"));
  const auto* master = names->at("vizu_shadow")->object()->GetComponent<ShadowLogic>();
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->CAN_HEADBUTT && master->CAN_MULTI_SLINGSHOT && master->CAN_CROSSBOW &&
              master->CAN_CROSSBOW_MULTI && master->CAN_KOBOLD_BLAST && master->CAN_SPEED_CHARGE &&
              master->CAN_NEUTRON_LAMP);
}
