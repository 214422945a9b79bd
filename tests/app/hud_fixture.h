#pragma once
// The whole main scene with the HUD demo room ("demo_hud") open: the hero at its arrival door, the
// room's set-up script run (42 coins picked up, the HUD on screen, seven raw eggs on the wheel and
// the tool HUD, a stew beside them). Sounds are read from the audio record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"

namespace apptest {

class HudRoomTest : public qmtest::EngineTest {
 protected:
  static constexpr int kEgg = 217, kStew = 216;

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));  // the title room loads when the builder starts
    // a new game's statistics, as a room asked for by name is played (30 hit points)
    Save().GeneralInt(SaveFile::SAVE_ENUMS::HP) = SaveFile::kNewGameHp;
    Save().RestorePlayerVitals();
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), "demo_hud", 9000, 3, 3, [] {
      QM2::_ChangeSceneCompletionAction()();
      // played as a started game: the title hid the hearts, the money counter and the board
      if (QM2::services.enable_gameplay_elements) QM2::services.enable_gameplay_elements();
      QM2::hud_heart->HudVisualSet(true);
      QM2::hud_screenMoney->HudVisualSet(true);
      QM2::game_board->HudVisualSet(true);
    }));
    ASSERT_EQ(LevelBuildLogic::level_name, "demo_hud");
    Frames(10);  // the hero stands in the set-up trigger
    ASSERT_EQ(Save().tool_hud_ID, kEgg) << qmtest::RecentErrors();
    QM2::director->player_can_pause = true;
    qmtest::ClearSfxPlays();
  }
  void TearDown() override {
    qmtest::ResetHub();
    EngineTest::TearDown();
  }

  SaveFile& Save() { return *QM2::save_file; }
  ControlAdapter& Control() { return *dynamic_cast<ControlAdapter*>(QM2::director->control); }
  VirtualButton& Button(KeyRole r) { return *Control().vc->GetVirtualButton(r); }
  // An on-screen button pressed for one frame.
  void Tap(KeyRole r) {
    Button(r).OnPointerDown();
    Frames(1);
    Button(r).OnPointerUp();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // Global plays of a common sound, in order.
  std::vector<qmtest::SfxPlay> Plays(int slot) const {
    std::vector<qmtest::SfxPlay> out;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      if (p.common && p.global && p.slot == slot) out.push_back(p);
    return out;
  }
  // The wheel slot and data index holding a thing (-1 when none).
  int SlotOf(int id) {
    for (int w = 0; w < SaveFile::kWheelSlots; ++w)
      if (Save()._wheel_IDs[w] == id) return w;
    return -1;
  }
};

}  // namespace apptest
