#pragma once
// The whole main scene with a real room of data/Levels open and the hero in it: access to the hero,
// its probe and statistics and the input snapshot, frame stepping, and input injected through the
// engine's keyboard device (the snapshot reads it in handle mode, as in the desktop window).
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "level/level_build_logic.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "script/director_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {

class HeroTest : public EngineTest {
 protected:
  using VS = VizuLogicOne::VIZU_STATE;
  static constexpr int kArrivalDoor = 9000;  // the arrival point of the demo rooms

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E(), 0));
    hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    ASSERT_NE(hero, nullptr);
    probe = QM2::vizu_interacter;
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(QM2::director, nullptr);
    control = dynamic_cast<ControlAdapter*>(QM2::director->control);
    ASSERT_NE(control, nullptr);
    builder = QM2::level_builder;
    ASSERT_NE(builder, nullptr);
    Frames(5);  // the title room loads when the builder starts
    TestMgr::bHandleMode = true;
    // A new game's statistics (no save text is loaded here): 60 hp, 125 stamina, both full.
    probe->stats.max_hp = probe->stats.hp = 60;
    probe->stats.max_stamina = probe->stats.stamina = 125.f;
    if (open_room_on_set_up) {
      ASSERT_TRUE(OpenRoom(room_on_set_up)) << AllErrors();
    }
  }
  void TearDown() override {
    TestMgr::bHandleMode = false;
    ResetHub();
    EngineTest::TearDown();
  }

  // Opens a room of data/Levels with the hero arriving at `door`; true when the load completed.
  // An arrival point stands a little above the floor: the hero drops onto it (a few frames) and
  // stands there on return.
  bool OpenRoom(const std::string& room = "demo_room_01", int door = kArrivalDoor) {
    eng::Log::ClearRecent();
    if (!qmtest::OpenRoomAtDoor(E(), room, door, 0, 120)) return false;
    Frames(1);
    for (int i = 0; i < 30 && !(hero->_mover2 && hero->_mover2->collision_info.below); ++i) Frames(1);
    // The title's menu sends the camera gliding to the hero; that glide ends (at most 2 s) before
    // the room is played.
    for (int i = 0; i < 150 && QM2::camera_control && QM2::camera_control->_resolving_camera_movement; ++i)
      Frames(1);
    Frames(1);
    return true;
  }
  std::string AllErrors() const { return qmtest::RecentErrors(); }

  // Frames of 1/60 s (the engine runs the fixed 0.02 s steps in between).
  void Step(int n = 1) { Frames(n); }
  // Runs frames until `done` holds, at most `max`; whether it held.
  template <class F>
  bool StepUntil(F&& done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Input through the keyboard device: held until released.
  void Hold(eng::Key k) { Dev().PressKey(k); }
  void Release(eng::Key k) { Dev().ReleaseKey(k); }
  // Pressed for one frame, then released (the release is seen on the next frame).
  void Tap(eng::Key k) {
    Hold(k);
    Frames(1);
    Release(k);
  }

  VizuStats& Stats() { return probe->stats; }
  VS State() const { return hero->_curr_state_enum; }
  eng::Vec3 Pos() const { return hero->transform().position(); }

  // A test sets these before SetUp runs (in its constructor) to start elsewhere or in no room.
  bool open_room_on_set_up = true;
  std::string room_on_set_up = "demo_room_01";

  VizuLogicOne* hero = nullptr;
  VizuInteracter* probe = nullptr;
  ControlAdapter* control = nullptr;
  LevelBuildLogic* builder = nullptr;
};

}  // namespace qmtest
