// Earning a badge on the pause menu's badges page tells the store stand-in as well as the save: the
// badge earned by its condition and the one earned by the developer switch are both reported, and a
// confirm that earns nothing reports nothing.
#include <gtest/gtest.h>

#include <vector>

#include "port/test_mgr.h"
#include "publisher/steam_manager.h"
#include "tests/app/hud_fixture.h"
#include "ui/item_grid_logic.h"
#include "ui/menu_logic.h"

namespace apptest {
namespace {

using MT = MenuLogic_MENU_TYPE;

class BadgeStoreTest : public HudRoomTest {
 protected:
  ItemGridLogic& G() { return *QM2::item_grid; }
  void Confirm(int badge) {
    G()._cursor_in_left_pane = true;
    G()._cursor_index = badge;
    G()._SetCursorPosition(true);
    G().HandleConfirm();
  }
};

TEST_F(BadgeStoreTest, AnEarnedBadgeIsReportedToTheStore) {
  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), false);
  QM2::menu->TurnOn(false);
  G().SetAttributes(MT::Q1_BADGES, {}, true);
  G().Summon(MT::Q1_BADGES, MenuLogic_SUMMON_STYLE::FROM_NOTHING);
  Seconds(2);
  const std::vector<int> before = SteamManager::UnlockedThisRun();
  Confirm(1);  // needs "GAME_CLR": not earned, nothing reported
  EXPECT_FALSE(Save().GetBadgeStatus(1));
  EXPECT_EQ(SteamManager::UnlockedThisRun(), before);

  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), true);
  Confirm(1);
  EXPECT_TRUE(Save().GetBadgeStatus(1));
  TestMgr::bOpenAllAchi = true;
  Confirm(2);
  TestMgr::bOpenAllAchi = false;
  EXPECT_TRUE(Save().GetBadgeStatus(2));
  std::vector<int> expected = before;
  expected.push_back(1);
  expected.push_back(2);
  EXPECT_EQ(SteamManager::UnlockedThisRun(), expected);
  Confirm(1);  // already earned, the game cleared: silent, not reported again
  EXPECT_EQ(SteamManager::UnlockedThisRun(), expected);
}

}  // namespace
}  // namespace apptest
