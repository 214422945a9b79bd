// Game over and the ways back; the completion percentage and the visited areas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "core/save_file.h"
#include "tests/core/persistence_fixture.h"

namespace qmtest {
namespace {

using SE = SaveFile::SAVE_ENUMS;
using MenuVizu = ScreenCoversLogic_MENU_VIZU_ACTION;

class GameOverTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    LoadTables();  // the death script's line
    // The tests compare the whole list of opened rooms, so anything recorded during set-up has to
    // be dropped before the test body runs.
    scene_.room.opened.clear();
  }
};

// The first block of checks runs before any frame passes, so it covers only what the call does at
// once: the code lists, the room change, the fade and the sounds.
TEST_F(GameOverTest, GameOverForgetsTheRoomStateButNotTheExtraCodes) {
  S().OC_Write("visit_code");
  S().POC_Write("persistent_code");
  S().XOC_Write("extra_code");
  S()._booleans[40] = true;
  S().GeneralInt(SE::MONEY) = 55;

  S().GoToGameOverScreen();
  EXPECT_FALSE(S().OC_Exists("visit_code"));
  EXPECT_FALSE(S().POC_Exists("persistent_code"));
  EXPECT_TRUE(S().XOC_Exists("extra_code"));
  EXPECT_TRUE(S()._booleans[40]);  // kept in memory until a reload
  EXPECT_EQ(S().GeneralInt(SE::MONEY), 55);
  EXPECT_EQ(scene_.director.var_clears, 1);
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"limbo"});
  EXPECT_EQ(scene_.room.door_end_id, 0);
  EXPECT_EQ(scene_.fader.fades_to_black, std::vector<float>{1.f});
  EXPECT_EQ(scene_.sound.ocarina_stops, 1);
  EXPECT_EQ(scene_.sound.music_fades, 1);
  EXPECT_EQ(scene_.covers.money_silenced, 1);
  EXPECT_EQ(scene_.covers.top_alpha, 1.f);

  // One second of game time later the game-over screen comes up.
  scene_.player.max_hp = 72;
  // Both values change after the call, so the 72 found at the end shows that the refill happens in
  // the delayed part and reads the maximum at that moment.
  scene_.player.hp = 0;
  EXPECT_TRUE(scene_.director.started_lines.empty());
  Frames(62);
  ASSERT_EQ(scene_.director.started_lines.size(), 1u);
  EXPECT_EQ(scene_.director.started_lines[0], DB::GetLine("DEATH_SCRIPT"));
  EXPECT_EQ(scene_.covers.menu_vizu, std::vector<MenuVizu>{MenuVizu::SHOW_VIZU_FALLING});
  EXPECT_EQ(scene_.covers.bar_ratios, std::vector<float>{1.1f});
  EXPECT_EQ(scene_.sound.global_sfx.back(), (std::pair<int, int>{189, 2}));
  EXPECT_EQ(scene_.player.hp, 72);
}

TEST_F(GameOverTest, ReloadPutsThePlayerInTheSavedRoomWithTheSavedHitPoints) {
  SaveFile::save_file_index = 1;
  scene_.room.level_name = "q1_panselo_house_01_hall";
  scene_.player.hp = 33;
  S().GeneralInt(SE::HEART_RUBIES_COLLECTED) = 10;
  S().SaveGame();

  S().GoToGameOverScreen();
  Frames(62);  // the game-over screen set the hit points to the maximum
  // The saved 33 is gone from the player by now, so finding 33 again after the reload proves that
  // it came from the save.
  EXPECT_EQ(scene_.player.hp, scene_.player.max_hp);

  S().ReloadLastSave();
  EXPECT_EQ(scene_.room.opened.back(), "q1_panselo_house_01_hall");
  EXPECT_EQ(scene_.room.door_end_id, 9000);
  EXPECT_EQ(scene_.fader.fades_to_black.back(), 1.5f);
  EXPECT_EQ(scene_.player.hp, 33);
  EXPECT_EQ(scene_.player.max_hp, 100);
  EXPECT_EQ(scene_.covers.menu_vizu.back(), MenuVizu::FADE_VIZU_OUT);
  EXPECT_EQ(scene_.sound.global_sfx.back(), (std::pair<int, int>{190, 1}));

  // Checked just before the frames run: the room change and the hit points come at once, while the
  // restoration must still be waiting.
  EXPECT_EQ(scene_.player.color_swaps_finished, 0);
  Frames(92);  // 1.5 s later: the restoration
  EXPECT_EQ(scene_.player.color_swaps_finished, 1);
  EXPECT_EQ(scene_.covers.bar_ratios.back(), 0.f);
  EXPECT_EQ(scene_.covers.menu_vizu_hidden, 1);
}

// Slot 0's text is emptied first; if it is still empty after the quit, the way to the title did
// not fill it.
TEST_F(GameOverTest, QuitToTitleReadsNoSlot) {
  SaveFile::file_0_string_data.reset();
  S().DEBUG_QuitToTitleScreen();
  EXPECT_EQ(scene_.room.opened, std::vector<std::string>{"game_start"});
  EXPECT_EQ(scene_.room.door_end_id, 0);
  EXPECT_FALSE(SaveFile::file_0_string_data.has_value());

  // The flag is static and outlives the first room change, so it is cleared by hand to let the
  // second start as if that load had finished.
  QM2::level_load_in_progress = false;
  S().DEBUG_ReturnToTutorialArea();
  EXPECT_EQ(scene_.room.opened.back(), "tutorial_01");
  EXPECT_EQ(scene_.room.door_end_id, 9000);
  EXPECT_EQ(scene_.sound.global_sfx.back(), (std::pair<int, int>{190, 2}));
}

class CompletionTest : public PersistTest {
 protected:
  // Every call writes all four inputs, because the save object lives through the whole test and a
  // count left from an earlier call would add to the next. The result is read back from the save's
  // own counter.
  int Percent(int hearts, int gems, int moons, bool phalanx) {
    S().GeneralInt(SE::HEART_RUBIES_COLLECTED) = hearts;
    S().GeneralInt(SE::STAMINA_GEMS_COLLECTED) = gems;
    S().GeneralInt(SE::MOONSTONES_TOTAL) = moons;
    S().DEBUG_OverrideBoolValues(S().TranslateSaveIndex("PHALANX_3"), phalanx);
    S().CalculateTotalCompletion();
    return S().GeneralInt(SE::TOTAL_PERCENT);
  }
};

TEST_F(CompletionTest, PercentageTruncatesAndCaps) {
  EXPECT_EQ(Percent(11, 0, 0, false), 6);  // 11 / 55 x 33 = 6.6
  // Each full count gives 33 points, 3 x 33 = 99; the flag adds the last one.
  EXPECT_EQ(Percent(55, 33, 111, false), 99);
  EXPECT_EQ(Percent(55, 33, 111, true), 100);
  EXPECT_EQ(Percent(500, 90, 999, false), 99);  // counts above their caps add nothing
  EXPECT_EQ(Percent(0, 0, 0, false), 0);
  // 5 / 33 x 33 = 5 for the gems and 37 / 111 x 33 = 11 for the moonstones.
  EXPECT_EQ(Percent(0, 5, 37, true), 17);  // 5 + 11 + 1
}

TEST_F(CompletionTest, AreaFlagsShareTheFirstMinimapCells) {
  S().setVisitedRegion(2, true);
  EXPECT_TRUE(S().getVisitedMinimap(0, 2, 0));
  S().setVisitedMinimap(0, 4, 0, true);
  EXPECT_TRUE(S().getVisitedRegion(4));
  EXPECT_FALSE(S()._visited_region[2]);  // the old region array is not touched

  S().setVisitedMinimap(0, 0, 1, true);
  // The cell index is first x 484 + third x 22 + second, so a step in the third argument moves 22
  // cells and one in the first 484.
  EXPECT_TRUE(S()._visited_minimap[22]);
  S().setVisitedMinimap(1, 0, 0, true);
  EXPECT_TRUE(S()._visited_minimap[484]);
}

TEST_F(CompletionTest, MissingOrShortArraysAreMadeAndBadCellsFail) {
  S()._visited_minimap.clear();
  S()._visited_region.clear();
  // A mere read is enough to make both arrays at full size: 857 x 484 = 414788 cells.
  EXPECT_FALSE(S().getVisitedRegion(1));
  EXPECT_EQ(S()._visited_region.size(), 6u);
  EXPECT_EQ(S()._visited_minimap.size(), 414788u);

  S()._visited_minimap.assign(100, false);
  // 856 x 484 + 21 x 22 + 21 = 414787, the highest index.
  S().setVisitedMinimap(856, 21, 21, true);  // the last cell: the array grows first
  EXPECT_EQ(S()._visited_minimap.size(), 414788u);
  EXPECT_TRUE(S()._visited_minimap.back());

  EXPECT_THROW(S().getVisitedMinimap(857, 0, 0), std::out_of_range);
  EXPECT_THROW(S().getVisitedMinimap(0, -1, 0), std::out_of_range);
  EXPECT_THROW(S().setVisitedRegion(-1, true), std::out_of_range);
  // Cell 6 exists in the minimap array, yet regions end at 5, so the region range is checked on
  // its own.
  EXPECT_THROW(S().getVisitedRegion(6), std::out_of_range);
}

}  // namespace
}  // namespace qmtest
