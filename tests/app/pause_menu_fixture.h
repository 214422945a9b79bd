#pragma once
// The HUD demo room with the pause menu at hand: keys pressed through the input devices, the menu,
// its grid and its sub-command list, and the common sounds played.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "port/test_mgr.h"
#include "tests/app/hud_fixture.h"
#include "ui/item_grid_logic.h"
#include "ui/menu_logic.h"
#include "ui/sub_commands_logic.h"

namespace apptest {

class PauseMenuTest : public HudRoomTest {
 protected:
  using MT = MenuLogic_MENU_TYPE;
  using Key = eng::Key;

  void SetUp() override {
    HudRoomTest::SetUp();
    TestMgr::bHandleMode = true;  // keys drive the mapped actions
    Frames(65);  // the first second after the room load, when the menu cannot open, and the coins counted
    qmtest::ClearSfxPlays();
  }
  void TearDown() override {
    TestMgr::bHandleMode = false;
    HudRoomTest::TearDown();
  }
  MenuLogic& Menu() { return *QM2::menu; }
  ItemGridLogic& Grid() { return *QM2::item_grid; }
  SubCommandsLogic& List() { return *QM2::sub_commands; }
  // The inventory key opens the menu; the page's set-up and the click lock are waited out.
  void OpenMenu() {
    Save().guideSeqProgress = 999;  // the tutorial done
    Press(Key::Tab);
    ASSERT_TRUE(Menu().is_active);
    Seconds(0.4f);
  }
  // The common sounds played on global source 2 since the last clear, in order.
  std::vector<int> MenuSounds() const {
    std::vector<int> out;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays())
      if (p.common && p.global && p.src_index == 2) out.push_back(p.slot);
    return out;
  }
  int Count(const std::vector<int>& sounds, int slot) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), slot));
  }
};

}  // namespace apptest
