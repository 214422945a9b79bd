// The pause menu's item grid over the HUD demo room: page set-up and layout, the cursor's moves and
// glide, the count digits, the item actions on the tools page, the badges and the missions pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/db.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "port/mission_text_view.h"
#include "port/test_mgr.h"
#include "tests/app/hud_fixture.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/menu_logic.h"

namespace apptest {
namespace {

using MT = MenuLogic_MENU_TYPE;

// Drives the pause menu's item grid by calling its methods directly, then checks the save's
// inventory, the grid's sprites and the recorded sounds. The usual path is to open a page with a
// chosen inventory, put the cursor on a slot and call one action, which works on whatever lies
// under the cursor. The grid and the save are shared objects that both the fixture and the grid
// change, so the order of writing stacks, laying out the page and placing the cursor matters.
constexpr int kPebble = 12;   // limit 10
constexpr int kFeather = 11;  // "FREE", limit 9
constexpr int kMarked = 102;  // eaten, it leaves "consumed_102"

class MenuGridTest : public HudRoomTest {
 protected:
  // Valid only while the room's grid exists; the pointer is not checked.
  ItemGridLogic& G() { return *QM2::item_grid; }

  // The left pane's stacks, from slot 0 on; every other slot is emptied.
  void SetItems(const std::vector<std::pair<int, int>>& stacks) {
    // Ids and counts are written straight into the save with no stack limit applied, which lets a
    // test store 12 of an item limited to 10. The used-slot total is derived from these arrays, so
    // it is counted again last.
    Save()._item_IDs.fill(0);
    Save()._item_ID_count.fill(0);
    for (size_t i = 0; i < stacks.size(); ++i) {
      Save()._item_IDs[i] = stacks[i].first;
      Save()._item_ID_count[i] = stacks[i].second;
    }
    Save()._CountSlotsUsed();
  }
  // n different plain items, one unit each.
  static std::vector<std::pair<int, int>> Plain(int n) {
    // Distinct ids keep the stacks from being alike: Plain(3) gives items 150, 151 and 152.
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i) out.push_back({150 + i, 1});
    return out;
  }
  // Opens the menu, then shows the page with the inventory given (the menu's opening packs the
  // slots first, so the stacks are written after it).
  void Open(MT page, const std::vector<std::pair<int, int>>& stacks = {}) {
    QM2::menu->TurnOn(false);
    // With no stacks given, the inventory the save already holds stays in place.
    if (!stacks.empty()) SetItems(stacks);
    // The page is set up from the inventory just written, then summoned. The frames let it settle,
    // and clearing the sounds afterwards makes later play counts start from zero.
    G().SetAttributes(page, {}, true);
    G().Summon(page, MenuLogic_SUMMON_STYLE::FROM_NOTHING);
    Frames(12);
    qmtest::ClearSfxPlays();
  }
  void CursorAt(int index, bool left = true) {
    // Index and pane are set before the position is worked out from them. This bypasses
    // MoveCursor, so placing the cursor adds no move sound to the counts.
    G()._cursor_index = index;
    G()._cursor_in_left_pane = left;
    G()._SetCursorPosition(true);
  }
  float CursorHeight() { return G()._real_cursor_transform->localPosition().y; }
  eng::SpriteRenderer& Digit(int i) { return *G()._number_sprites[i]; }
};

TEST_F(MenuGridTest, TheToolsPageCursorWrapsWithinThePositionsItsItemsNeed) {
  Open(MT::Q1_TOOLS_ITEMS, Plain(10));
  ASSERT_EQ(G()._L_EFFECTIVE_ITEM_LIMIT, 10);
  ASSERT_EQ(G()._L_EFFECTIVE_ROW_LIMIT, 3);
  struct Case {
    int from;
    DIRECTION dir;
    int to;
  };
  // Ten items fill rows of four as 0-3, 4-7 and 8-9. Down from 6 would reach 10, which is no
  // position, so it wraps to 2; up from 2 lands on 6 because the third row has no such column,
  // while up from 1 reaches 9.
  for (const Case& c :
       {Case{6, DIRECTION::DOWN, 2}, Case{5, DIRECTION::DOWN, 9}, Case{1, DIRECTION::UP, 9},
        Case{2, DIRECTION::UP, 6}, Case{5, DIRECTION::LEFT, 4}, Case{8, DIRECTION::RIGHT, 9}}) {
    CursorAt(c.from);
    G().MoveCursor(c.dir, true);
    EXPECT_TRUE(G()._cursor_in_left_pane) << c.from;
    EXPECT_EQ(G()._cursor_index, c.to)
        << "from " << c.from << " " << DIRECTION_names[static_cast<int>(c.dir)];
  }
  // One sound for each of the six moves, wrapped or not.
  EXPECT_EQ(Plays(124).size(), 6u);
}

TEST_F(MenuGridTest, CrossingToTheToolsKeepsTheCursorsHeightAndComesBackToTheSavedRow) {
  Open(MT::Q1_TOOLS_ITEMS, Plain(3));
  EXPECT_EQ(G()._L_EFFECTIVE_ITEM_LIMIT, 8);  // two rows at least
  // Position 7 ends the second row of the left pane, so one step right leaves the pane. The way
  // back must return to 7, and later to 3, instead of to the start of the row.
  CursorAt(7);
  const float h = CursorHeight();
  G().MoveCursor(DIRECTION::RIGHT, false);
  EXPECT_FALSE(G()._cursor_in_left_pane);
  EXPECT_EQ(G()._cursor_index, 2);  // the right pane's second row
  EXPECT_NEAR(CursorHeight(), h, 1e-4f);
  G().MoveCursor(DIRECTION::LEFT, false);
  EXPECT_TRUE(G()._cursor_in_left_pane);
  EXPECT_EQ(G()._cursor_index, 7);
  CursorAt(3);
  G().MoveCursor(DIRECTION::RIGHT, false);
  EXPECT_FALSE(G()._cursor_in_left_pane);
  EXPECT_EQ(G()._cursor_index, 0);
  G().MoveCursor(DIRECTION::LEFT, false);
  EXPECT_TRUE(G()._cursor_in_left_pane);
  EXPECT_EQ(G()._cursor_index, 3);
}

TEST_F(MenuGridTest, TheStatusPageSkipsItsSpacerColumns) {
  Save()._status_inventory.fill(14);
  // Each row has twelve columns; columns 4 and 5 hold the value 1 and act as spacers, so in the
  // first row the cursor steps from 3 straight to 6.
  for (int row = 0; row < 3; ++row)
    Save()._status_inventory[row * 12 + 4] = Save()._status_inventory[row * 12 + 5] = 1;
  Open(MT::Q1_STATUS);
  CursorAt(3);
  G().MoveCursor(DIRECTION::RIGHT, true);
  EXPECT_EQ(G()._cursor_index, 6);
  G().MoveCursor(DIRECTION::LEFT, true);
  EXPECT_EQ(G()._cursor_index, 3);
  EXPECT_EQ(Plays(124).size(), 2u);  // the skipped spacers make no sound
}

class ShadowCursorTest : public MenuGridTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShadowCursorTest, CoversHalfTheGapEveryFiftiethOfASecond) {
  const int fps = GetParam();
  Open(MT::Q1_TOOLS_ITEMS, Plain(4));
  CursorAt(0);
  // The shadow cursor needs time to catch up with the real one, so that the gap measured later
  // comes from this one move alone.
  Frames(60);
  G().MoveCursor(DIRECTION::RIGHT, false);
  // A nearly zero time step moves the real cursor while the shadow covers almost none of the gap.
  Frames(1, 1e-6f);  // the real cursor takes its place
  auto gap = [this] {
    const eng::Vec3 d = G()._real_cursor_transform->position() - G()._shadow_cursor_transform->position();
    return std::sqrt(d.x * d.x + d.y * d.y);
  };
  const float start = gap();
  ASSERT_GT(start, 1.f);
  // Integer division gives 5 frames at 30 and 24 at 144, both exactly 1/6 s. A new rate must be
  // divisible by 6 to keep that.
  Frames(fps / 6, 1.f / static_cast<float>(fps));  // 1/6 s
  // In 1/6 s there are 50/6, about 8.33, halvings, which leaves roughly 0.0031 of the gap whatever
  // the frame rate.
  EXPECT_NEAR(gap() / start, std::pow(0.5f, 50.f / 6.f), 2e-4f) << fps << " frames per second";
}

// A slow and a fast rate expose any glide that depends on the number of frames instead of the time
// passed.
INSTANTIATE_TEST_SUITE_P(FrameRates, ShadowCursorTest, ::testing::Values(30, 144));

TEST_F(MenuGridTest, CountDigitsShowNineAtMostInTheColourOfTheStack) {
  Open(MT::Q1_TOOLS_ITEMS, {{kPebble, 12}, {216, 5}, {kFeather, 3}, {216, 2}});
  // Digit pictures start at 5 for zero: the capped 9 is picture 14 and a count of 5 is picture 10.
  EXPECT_EQ(Digit(0).sprite(), grid::HudPicture(14));
  EXPECT_EQ(Digit(0).color(), eng::Color::White());  // 9 shown, below the limit of 10
  EXPECT_EQ(Digit(1).sprite(), grid::HudPicture(10));
  EXPECT_EQ(Digit(1).color(), GL::color_UI_blue);  // a full stack
  EXPECT_EQ(Digit(2).color(), GL::color_UI_yellow);
  EXPECT_EQ(Digit(3).color(), eng::Color::White());
  EXPECT_FALSE(Digit(4).enabled());
  EXPECT_FLOAT_EQ(G().leftPanel_maxLimitY, 2.6f);
  Open(MT::Q1_TOOLS_ITEMS, Plain(8));
  EXPECT_FLOAT_EQ(G().leftPanel_maxLimitY, 2.6f);
  Open(MT::Q1_TOOLS_ITEMS, Plain(12));
  // Four and eight items both take two rows and share one limit; twelve need a third row, which
  // raises it by 0.4.
  EXPECT_FLOAT_EQ(G().leftPanel_maxLimitY, 3.0f);
}

TEST_F(MenuGridTest, MergingFillsTheCursorsStackAndFreesASlotOnlyWhenAllFits) {
  // Item 216 stacks to 5. Moving 3 onto 4 fills the target to 5 and leaves 2 behind, so no slot is
  // freed; moving 2 onto 2 makes 4 and empties the source.
  Open(MT::Q1_TOOLS_ITEMS, {{216, 3}, {216, 4}, {216, 2}, {216, 2}});
  const int used = Save().SLOTS_USED;
  CursorAt(0);
  G().HandleSwap();
  EXPECT_TRUE(G().In_Swap_Mode());
  CursorAt(1);
  G().HandleSwap();
  EXPECT_EQ(Save()._item_ID_count[1], 5);
  EXPECT_EQ(Save()._item_ID_count[0], 2);
  EXPECT_EQ(Save().SLOTS_USED, used);
  // Lets the swap animation run out before the next pick-up.
  Frames(12);
  CursorAt(2);
  G().HandleSwap();
  CursorAt(3);
  G().HandleSwap();
  EXPECT_EQ(Save()._item_ID_count[3], 4);
  EXPECT_EQ(Save()._item_IDs[2], 0);
  EXPECT_EQ(Save().SLOTS_USED, used - 1);
  Frames(12);
  EXPECT_FALSE(G()._swap_anim_in_progress);
  EXPECT_EQ(Plays(122).size(), 2u);
  EXPECT_EQ(Plays(125).size(), 2u);
  // the same slot twice cancels
  G().HandleSwap();
  G().HandleSwap();
  EXPECT_FALSE(G().In_Swap_Mode());
  EXPECT_EQ(Plays(123).size(), 1u);
}

TEST_F(MenuGridTest, EatingTheLastUnitOnTheToolHudEmptiesItAndItsWheelSlot) {
  // No stacks are passed, so the save's own inventory is used, with the egg already on the tool
  // HUD and in the wheel.
  Open(MT::Q1_TOOLS_ITEMS);
  const int at = Save().tool_hud_DI;
  ASSERT_GE(at, 0);
  ASSERT_GE(SlotOf(kEgg), 0);
  // Two units separate the cases: eating the first must leave the HUD and wheel alone, and eating
  // the second must clear both, with -1 meaning no slot.
  Save()._item_ID_count[at] = 2;
  CursorAt(at);
  G().FromSubCommands_EatInMenu();
  EXPECT_EQ(Save()._item_ID_count[at], 1);
  EXPECT_EQ(Save().tool_hud_ID, kEgg);
  EXPECT_GE(SlotOf(kEgg), 0);
  const int used = Save().SLOTS_USED;
  G().FromSubCommands_EatInMenu();
  EXPECT_EQ(Save()._item_IDs[at], 0);
  EXPECT_EQ(Save().tool_hud_ID, 0);
  EXPECT_EQ(Save().tool_hud_DI, -1);
  EXPECT_EQ(SlotOf(kEgg), -1);
  EXPECT_EQ(Save().SLOTS_USED, used - 1);
}

TEST_F(MenuGridTest, TheMarkedMealLeavesItsCodeAndTheEatCountStopsAt9999) {
  Open(MT::Q1_TOOLS_ITEMS, {{kMarked, 1}});
  // The counter starts at its ceiling, so one more meal shows that it is held there.
  Save().GeneralInt(SaveFile::SAVE_ENUMS::EAT_COUNT) = 9999;
  CursorAt(0);
  G().FromSubCommands_EatInMenu();
  EXPECT_TRUE(Save().OC_Exists("consumed_102"));
  EXPECT_TRUE(Save().POC_Exists("consumed_102"));
  EXPECT_EQ(Save().GeneralInt(SaveFile::SAVE_ENUMS::EAT_COUNT), 9999);
  EXPECT_EQ(Save()._item_IDs[0], 0);
}

TEST_F(MenuGridTest, DiscardingAndSplittingCountSlotsAsTheItemsAsk) {
  Open(MT::Q1_TOOLS_ITEMS, {{kFeather, 3}, {kPebble, 2}});
  const int used = Save().SLOTS_USED;
  CursorAt(0);
  G().FromSubCommands_Discard();
  EXPECT_EQ(Save()._item_IDs[0], 0);
  EXPECT_EQ(Save().SLOTS_USED, used);  // a free item took no slot
  EXPECT_EQ(Plays(129).size(), 1u);
  CursorAt(1);
  // Slot 0 is already empty here, so the refusal comes from the used-slot total having reached its
  // maximum, not from a lack of room in the array.
  Save().SLOTS_MAX = Save().SLOTS_USED;
  G().FromSubCommands_Split();
  EXPECT_EQ(Save()._item_ID_count[1], 2);
  EXPECT_EQ(Plays(123).size(), 1u);
  // One spare slot lets the split through: the 2 pebbles become 1 and 1, and the used total grows
  // by one.
  Save().SLOTS_MAX = Save().SLOTS_USED + 1;
  G().FromSubCommands_Split();
  EXPECT_EQ(Save()._item_ID_count[1], 1);
  EXPECT_EQ(Save()._item_IDs[0], kPebble);  // the first empty slot
  EXPECT_EQ(Save()._item_ID_count[0], 1);
  EXPECT_EQ(Save().SLOTS_USED, used + 1);
  EXPECT_EQ(Plays(224).size(), 1u);
  Frames(12);
  EXPECT_TRUE(G()._item_sprites[0]->isActive);
}

TEST_F(MenuGridTest, TheTalkingItemSaysTheFirstLineThatHoldsAndReportsEveryLineTried) {
  Open(MT::Q1_TOOLS_ITEMS, {{24, 1}});
  CursorAt(0);
  G().VudeSays();
  // the first saying asks for a cleared game; the second holds
  const std::string second = *DB::lines[DB::line_id_map.at("VUDE_SAYINGS_3") + 1];
  std::string words = second.substr(second.find("||||") + 4);
  words.replace(words.find("\\n"), 2, "\n");
  EXPECT_NE(G().text->text().find("<#162c18>" + words), std::string::npos) << G().text->text();
  EXPECT_EQ(Plays(244).size(), 1u);
  EXPECT_FLOAT_EQ(G().vude_talk_timer, 1.f);
  EXPECT_EQ(G().text->maxVisibleWords(), 0);
  // The words are revealed over the one-second timer, so just past it all of them must be visible.
  Seconds(1.1f);
  EXPECT_GE(G().text->maxVisibleWords(), G().text->wordCount());

  // the boss sayings hold only after the game is cleared: nothing is shown, all 20 lines are read
  const int boss = DB::line_id_map.at("VUDE_BOSS_SAYING");
  const int mission = ItemGridLogic::GetNumberFromMissionID("SUB37");  // appears on the twentieth
  // The mission must not have appeared beforehand, or its appearance below would not prove that
  // the twentieth line was reached.
  ASSERT_FALSE(DB::isMissionApeeared(mission));
  Save().OC_Write("VUDE_BOSS_SAYING");
  CursorAt(0);
  const std::string before = G().text->text();
  qmtest::ClearSfxPlays();
  G().VudeSays();
  EXPECT_EQ(G().text->text(), before);
  EXPECT_TRUE(Plays(244).empty());
  EXPECT_TRUE(DB::isMissionApeeared(mission)) << "line " << boss + 19;
}

TEST_F(MenuGridTest, BadgesLightOncePerSetUpAndAreEarnedOnConfirm) {
  // Conditions are read when the page is set up, so the flag has to be false before opening.
  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), false);
  Open(MT::Q1_BADGES);
  auto alpha = [this](int n) { return G()._left_pane_sprites[n]->color().a; };
  // Waits for the badges' fade to reach its final value; 1 is lit and 0.3 is unlit.
  Seconds(2);
  EXPECT_FLOAT_EQ(alpha(0), 1.f);   // "ALWAYS_TRUE"
  EXPECT_FLOAT_EQ(alpha(1), 0.3f);  // needs "GAME_CLR"
  // confirming a placeholder whose condition fails: sound 97
  CursorAt(1);
  G().HandleConfirm();
  EXPECT_EQ(Plays(97).size(), 1u);
  EXPECT_FALSE(Save().GetBadgeStatus(1));
  // the condition comes true while the page is open: lit only after the next set-up
  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), true);
  Seconds(2);
  EXPECT_FLOAT_EQ(alpha(1), 0.3f);
  G().SetAttributes(MT::Q1_BADGES, {}, true);
  Seconds(2);
  EXPECT_FLOAT_EQ(alpha(1), 1.f);
  // earning it, then confirming it again: silent once the game is cleared, 97 before
  CursorAt(1);
  G().HandleConfirm();
  EXPECT_TRUE(Save().GetBadgeStatus(1));
  EXPECT_EQ(Plays(126).size(), 1u);
  G().HandleConfirm();
  EXPECT_EQ(Plays(97).size(), 1u);
  Save().MarkBool(Save().TranslateSaveIndex("GAME_CLR"), false);
  G().HandleConfirm();
  EXPECT_EQ(Plays(97).size(), 2u);
  // the developer switch earns any placeholder
  TestMgr::bOpenAllAchi = true;
  CursorAt(2);
  G().HandleConfirm();
  // The switch is static and outlives the test, so it is turned off again at once.
  TestMgr::bOpenAllAchi = false;
  EXPECT_TRUE(Save().GetBadgeStatus(2));
}

TEST_F(MenuGridTest, MissionsListOpenThenClearedThenHiddenAndTheCursorVisitsTheAppeared) {
  // Sets every flag of a mission alike, and gives an empty list one entry so that the value has
  // somewhere to go.
  auto set = [](std::vector<bool>& flags, bool on) { flags.assign(flags.empty() ? 1 : flags.size(), on); };
  for (int m = 0; m < SaveFile::kMissionSlots; ++m) {
    set(Save().mission_appearance[m], m < 6);
    set(Save().mission_complete[m], m == 1 || m == 3);
  }
  Open(MT::Q1_MISSIONS);
  const std::vector<int>& left = G().sortedMainMissionId;
  ASSERT_EQ(left.size(), 43u);
  // Missions 0 to 5 have appeared and 1 and 3 are complete, so the open 0, 2, 4, 5 come first and
  // 1, 3 follow.
  EXPECT_EQ(std::vector<int>(left.begin(), left.begin() + 6), (std::vector<int>{0, 2, 4, 5, 1, 3}));
  EXPECT_EQ(G()._L_EFFECTIVE_ITEM_LIMIT, 6);
  EXPECT_TRUE(G().rightPaneEmpty);
  // An empty right pane still counts one position, not zero.
  EXPECT_EQ(G()._R_EFFECTIVE_ITEM_LIMIT, 1);
  EXPECT_FALSE(G()._item_sprites[6]->isActive);  // a hidden mission's line: no touch, no text
  EXPECT_EQ(G().missionText[6]->shown_color, "");
  EXPECT_EQ(G().missionText[0]->shown_color, MissionTextView::visibleSelectColor);
  EXPECT_EQ(G().missionText[4]->shown_color, MissionTextView::completeColor);
  for (int step = 0; step < 6; ++step) G().MoveCursor(DIRECTION::DOWN, false);
  EXPECT_EQ(G()._cursor_index, 0);  // six positions, wrapped
  // Stepping right towards the empty pane and back must not lose the cursor's place on the left.
  G().MoveCursor(DIRECTION::RIGHT, false);
  G().MoveCursor(DIRECTION::LEFT, false);
  EXPECT_TRUE(G()._cursor_in_left_pane);
  EXPECT_EQ(G()._cursor_index, 0);
}

}  // namespace
}  // namespace apptest
