// Inventory operations: stacking, capacity, removing, swapping, packing, selling, using up, money,
// equips and filters, with the wheel, tool-display and in-use references following the items.
#include <gtest/gtest.h>

#include "port/manager/test_mgr.h"
#include "tests/core/services_doubles.h"
#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::MessageOf;
using qmtest::SheetsTest;
using SE = SaveFile::SAVE_ENUMS;

// Item ids of the bundled item sheet.
constexpr int kApple = 3;      // ITEM, limit 3, heals ("EFFECT,hp,10"), cookable
constexpr int kFish = 5;       // ITEM, limit 3, price 10
constexpr int kKey = 6;        // ITEM, FREE and NO_DISCARD
constexpr int kLetter = 8;     // ITEM, NO_DISCARD, price 50
constexpr int kToadstool = 9;  // ITEM, limit 3, "EFFECT,hp,-5"
constexpr int kPebble = 12;    // ITEM, limit 10, price 1
constexpr int kPurse = 22;     // STATUS, INDEX=3
constexpr int kBat = 28;       // TOOL

class InventoryTest : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    // Limits, prices and effects come from the loaded sheet, so the tables must be in place before
    // a test uses the ids above.
    LoadTables();
  }
  // Writes the arrays directly: no stack limit is applied and SLOTS_USED stays as it was, so tests
  // that check the counter set it themselves.
  void Put(int slot, int id, int count) {
    S()._item_IDs[slot] = id;
    S()._item_ID_count[slot] = count;
  }
  // Lists the occupied slots in index order as (id, count). An id of 0 means empty, and gaps are
  // skipped, so tests that care about positions check the index separately.
  std::vector<std::pair<int, int>> Slots() {
    std::vector<std::pair<int, int>> out;
    for (int s = 0; s < SaveFile::kItemSlots; ++s)
      if (S()._item_IDs[s]) out.push_back({S()._item_IDs[s], S()._item_ID_count[s]});
    return out;
  }
};

TEST_F(InventoryTest, AddingFillsStacksToTheirLimitThenEmptySlots) {
  S().AddItemToolOrStatusIdToInventory(kApple, 2, true);
  EXPECT_EQ(Slots(), (std::vector<std::pair<int, int>>{{kApple, 2}}));
  EXPECT_EQ(S().SLOTS_USED, 1);
  // Of the 5 apples, 1 tops up the first stack from 2 to 3, 3 fill the next slot and the last one
  // opens a third.
  S().AddItemToolOrStatusIdToInventory(kApple, 5, true);
  EXPECT_EQ(Slots(), (std::vector<std::pair<int, int>>{{kApple, 3}, {kApple, 3}, {kApple, 1}}));
  EXPECT_EQ(S().SLOTS_USED, 3);
  S().AddItemToolOrStatusIdToInventory(kKey, 1, true);  // FREE: no slot counted
  EXPECT_EQ(S().SLOTS_USED, 3);
  // Two letters take two slots, which brings the counter from 3 to 5.
  S().AddItemToolOrStatusIdToInventory(kLetter, 2, true);  // limit 1 never stacks
  EXPECT_EQ(S().SLOTS_USED, 5);
}

TEST_F(InventoryTest, WhatFindsNoSlotIsLost) {
  // Leaves only the last slot, 63, empty. Of 7 apples 3 fit there; the other 4 vanish without an
  // error.
  for (int s = 0; s < SaveFile::kItemSlots - 1; ++s) Put(s, kPebble, 10);
  S().AddItemToolOrStatusIdToInventory(kApple, 7, true);
  EXPECT_EQ(S()._item_IDs[63], kApple);
  EXPECT_EQ(S()._item_ID_count[63], 3);
}

TEST_F(InventoryTest, HowMuchCanBeAddedCountsFreeSlotsBeforeStacks) {
  // Room is measured by SLOTS_USED against a capacity of 22, not by the array, which has 64 cells
  // and is empty here. One free slot therefore holds 3 apples.
  S().SLOTS_USED = 21;
  EXPECT_EQ(S().HowMuchCanBeAdded(kApple, 10), 3);
  Put(4, kApple, 1);
  // One free slot gives 3 and the stack of 1 takes 2 more, so 5 of the 10 fit. A smaller request
  // is returned as it is, and at 22 used slots only the 2 in the stack remain.
  EXPECT_EQ(S().HowMuchCanBeAdded(kApple, 10), 5);
  EXPECT_EQ(S().HowMuchCanBeAdded(kApple, 2), 2);
  S().SLOTS_USED = 22;
  EXPECT_EQ(S().HowMuchCanBeAdded(kApple, 10), 2);
  // Tools, status items and FREE items use no counted slot, so the whole request fits even when
  // the inventory is full.
  EXPECT_EQ(S().HowMuchCanBeAdded(kBat, 7), 7);
  EXPECT_EQ(S().HowMuchCanBeAdded(kPurse, 7), 7);
  EXPECT_EQ(S().HowMuchCanBeAdded(kKey, 99), 99);
}

TEST_F(InventoryTest, HasItemNeedsOneSlotWithTheCount) {
  Put(0, kApple, 3);
  Put(1, kApple, 3);
  EXPECT_TRUE(S().HasItem(kApple, 3));
  // The two stacks hold 6 apples together, but counts are not summed across slots, so asking for 5
  // fails.
  EXPECT_FALSE(S().HasItem(kApple, 5));
  S()._tool_IDs[2] = kBat;
  S()._status_inventory[3] = kPurse;
  // For tools and status items only possession matters; the count of 9 is ignored.
  EXPECT_TRUE(S().HasItem(kBat, 9));
  EXPECT_TRUE(S().HasItem(kPurse, 1));
}

TEST_F(InventoryTest, RemovingEmptiesSlotsAndClearsTheirReferences) {
  Put(0, kApple, 3);
  Put(1, kApple, 3);
  S().SLOTS_USED = 2;
  S().tool_hud_ID = kApple;
  S().tool_hud_DI = 0;
  S()._wheel_IDs[2] = kApple;
  S()._wheel_DIs[2] = 0;
  S()._wheel_IDs[3] = kApple;
  S()._wheel_DIs[3] = 1;
  // Taking 4 empties slot 0 (3 apples) and takes 1 from slot 1, leaving 2. References to slot 0
  // become id 0 and index -1, while wheel entry 3 points at slot 1 and survives. Matching by item
  // id alone would wrongly clear it too.
  S().RemoveItemToolOrStatusIdFromInventory(kApple, 4);
  EXPECT_EQ(Slots(), (std::vector<std::pair<int, int>>{{kApple, 2}}));
  EXPECT_EQ(S()._item_IDs[1], kApple);
  EXPECT_EQ(S().tool_hud_ID, 0);
  EXPECT_EQ(S().tool_hud_DI, -1);
  EXPECT_EQ(S()._wheel_IDs[2], 0);
  EXPECT_EQ(S()._wheel_DIs[2], -1);
  EXPECT_EQ(S()._wheel_DIs[3], 1);
  EXPECT_EQ(S().SLOTS_USED, 1);

  S()._tool_IDs[0] = kBat;
  S()._tool_IDs[5] = kBat;
  // Tools have no counts: removing one clears every slot that holds the id.
  S().RemoveItemToolOrStatusIdFromInventory(kBat, 1);
  EXPECT_EQ(S()._tool_IDs[0], 0);
  EXPECT_EQ(S()._tool_IDs[5], 0);
}

TEST_F(InventoryTest, ToolsAndStatusItems) {
  for (int t = 0; t < SaveFile::kToolSlots; ++t) S()._tool_IDs[t] = 100 + t;
  S().AddItemToolOrStatusIdToInventory(kBat, 1, true);
  EXPECT_EQ(S()._tool_IDs[19], kBat);  // all full: the last slot is replaced
  // The bat is already held, so a second add changes nothing; slot 18 keeps its 118.
  S().AddItemToolOrStatusIdToInventory(kBat, 1, true);
  EXPECT_EQ(S()._tool_IDs[18], 118);
  // A status item goes to the cell named by INDEX in its sheet entry, not to the first free one.
  S().AddItemToolOrStatusIdToInventory(kPurse, 1, true);
  EXPECT_EQ(S()._status_inventory[3], kPurse);
  S().AddItemToolOrStatusIdToInventory(34, 1, true);  // "INDEX=32"
  EXPECT_EQ(S()._status_inventory[32], 34);
}

TEST_F(InventoryTest, SwappingMovesReferencesAndMergesStacks) {
  Put(0, kApple, 1);
  Put(5, kFish, 2);
  S().SLOTS_USED = 2;
  S().tool_hud_ID = kFish;
  S().tool_hud_DI = 5;
  S()._wheel_IDs[0] = kApple;
  S()._wheel_DIs[0] = 0;
  // References follow the item, not the slot: the tool display moves with the fish from 5 to 0 and
  // the wheel entry with the apple from 0 to 5. The result is true for an exchange and false for a
  // merge.
  EXPECT_TRUE(S().SwapItemOrTools(SaveFile::SAVE_DATA_TYPE::ITEMS, 0, 5));
  EXPECT_EQ(S()._item_IDs[0], kFish);
  EXPECT_EQ(S()._item_ID_count[5], 1);
  EXPECT_EQ(S().tool_hud_DI, 0);
  EXPECT_EQ(S()._wheel_DIs[0], 5);

  // Same item, 2 + 1 <= 3: merged into the first index.
  Put(7, kApple, 1);
  // Slot 5 already holds the apple from the swap above; its count is raised to 2 so that it fits
  // exactly with the one in slot 7.
  Put(5, kApple, 2);
  S().SLOTS_USED = 3;
  S()._wheel_IDs[1] = kApple;
  S()._wheel_DIs[1] = 7;
  // Slot 5 is emptied into slot 7 and one used slot is given back. Wheel entries 0 and 1 would now
  // both name slot 7, so the one that pointed at the emptied slot is cleared.
  EXPECT_FALSE(S().SwapItemOrTools(SaveFile::SAVE_DATA_TYPE::ITEMS, 7, 5));
  EXPECT_EQ(S()._item_ID_count[7], 3);
  EXPECT_EQ(S()._item_IDs[5], 0);
  EXPECT_EQ(S().SLOTS_USED, 2);
  // The wheel keeps one entry for the merged stack.
  EXPECT_EQ(S()._wheel_IDs[1], kApple);
  EXPECT_EQ(S()._wheel_DIs[1], 7);
  EXPECT_EQ(S()._wheel_IDs[0], 0);
  EXPECT_EQ(S()._wheel_DIs[0], -1);

  // A full stack on one side: only the counts (and references) change places.
  Put(8, kApple, 1);
  EXPECT_TRUE(S().SwapItemOrTools(SaveFile::SAVE_DATA_TYPE::ITEMS, 7, 8));
  EXPECT_EQ(S()._item_ID_count[7], 1);
  EXPECT_EQ(S()._item_ID_count[8], 3);
  // Over the limit together: the first index gets the limit.
  Put(9, kApple, 2);
  Put(10, kApple, 2);
  // 2 + 2 is 4, one over the limit of 3: slot 9 is filled to 3 and slot 10 keeps the remaining 1.
  EXPECT_TRUE(S().SwapItemOrTools(SaveFile::SAVE_DATA_TYPE::ITEMS, 9, 10));
  EXPECT_EQ(S().FetchData(MenuLogic_MENU_TYPE::Q12_ITEM_COUNTS, true)[9], 3);
  EXPECT_EQ(S()._item_ID_count[10], 1);

  // Equal indexes are refused with a message, for tools as well as items.
  EXPECT_EQ(MessageOf([&] { S().SwapItemOrTools(SaveFile::SAVE_DATA_TYPE::TOOLS, 3, 3); }),
            "Swap Indexes is being called on the same two indexes! That should never happen!");
}

TEST_F(InventoryTest, PackingMovesItemsToTheFrontWithTheirReferences) {
  Put(7, kApple, 2);
  S()._wheel_IDs[4] = kApple;
  S()._wheel_DIs[4] = 7;
  S().gales_using_item_ID = kApple;
  S().gales_using_item_DI = 7;
  // Packing must rewrite each stored index together with the item. The wheel and the item in use
  // both follow the apple from 7 to 0; a stale index would point at an empty slot.
  S().CompressItemIndexes();
  EXPECT_EQ(S()._item_IDs[0], kApple);
  EXPECT_EQ(S()._item_ID_count[0], 2);
  EXPECT_EQ(S()._item_IDs[7], 0);
  EXPECT_EQ(S()._wheel_DIs[4], 0);
  EXPECT_EQ(S().gales_using_item_DI, 0);

  Put(3, kFish, 1);
  Put(9, kLetter, 1);
  // Slots 3 and 9 close up to 1 and 2. The relative order is kept.
  S().CompressItemIndexes();
  EXPECT_EQ(Slots(), (std::vector<std::pair<int, int>>{{kApple, 2}, {kFish, 1}, {kLetter, 1}}));
  EXPECT_EQ(S()._item_IDs[2], kLetter);
}

TEST_F(InventoryTest, SellingTheEquippedItem) {
  S().tool_hud_ID = 3;
  EXPECT_EQ(S().SellToolEquippedItem(), 0);  // ids up to 4 are never sold
  Put(2, kFish, 4);
  S().SLOTS_USED = 1;
  S().tool_hud_ID = kFish;
  S().tool_hud_DI = 2;
  S()._wheel_IDs[6] = kFish;
  S()._wheel_DIs[6] = 2;
  // The whole stack goes at once: 4 fish at price 10 give 40. The slot, its wheel entry and the
  // tool display are cleared with it.
  EXPECT_EQ(S().SellToolEquippedItem(), 40);
  EXPECT_EQ(S()._item_IDs[2], 0);
  EXPECT_EQ(S().SLOTS_USED, 0);
  EXPECT_EQ(S()._wheel_IDs[6], 0);
  EXPECT_EQ(S().tool_hud_ID, 0);
  EXPECT_EQ(S().tool_hud_DI, -1);
  Put(0, kLetter, 1);
  S().tool_hud_ID = kLetter;
  S().tool_hud_DI = 0;
  // The letter has a price of 50, but the flag wins: nothing is earned and the item stays.
  EXPECT_EQ(S().SellToolEquippedItem(), 0);  // NO_DISCARD
  EXPECT_EQ(S()._item_IDs[0], kLetter);
}

TEST_F(InventoryTest, UsingUpAnItemCountsDownAndMarksItConsumed) {
  Put(1, kApple, 2);
  S().SLOTS_USED = 1;
  S().gales_using_item_ID = kApple;
  S().gales_using_item_DI = 1;
  S().tool_hud_ID = kApple;
  S().tool_hud_DI = 1;
  qmtest::PlayerStats player;
  // The effect is applied through this service, so the double must be registered before the item
  // is used.
  QM2::services.player_stats = &player;
  S().UsedUpItem();
  EXPECT_EQ(S()._item_ID_count[1], 1);
  // The effect arrives without its leading "EFFECT," keyword.
  EXPECT_EQ(player.effects_applied, (std::vector<std::string>{"hp,10"}));
  EXPECT_TRUE(S().OC_Exists("consumed_3"));
  EXPECT_TRUE(S().POC_Exists("consumed_3"));
  // The second use takes the last apple, so the slot is freed and both the tool display and the
  // in-use reference are reset.
  S().UsedUpItem();
  EXPECT_EQ(S()._item_IDs[1], 0);
  EXPECT_EQ(S().SLOTS_USED, 0);
  EXPECT_EQ(S().tool_hud_ID, 0);
  EXPECT_EQ(S().gales_using_item_ID, 0);
  EXPECT_EQ(S().gales_using_item_DI, -1);
}

TEST_F(InventoryTest, MoneyPickupsAndTheirCaps) {
  qmtest::RoomState room;
  QM2::services.level_state = &room;
  S().SetGeneralInts(SE::MONEY, 9995);
  // Only 4 of the 10 fit under the cap of 9999, yet entry 11 grows by the full 10. The pickup also
  // puts the purse in its status cell.
  S().ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, 10);
  EXPECT_EQ(S().GetInt(10), 9999);
  EXPECT_EQ(S().GetInt(11), 10);
  EXPECT_EQ(S()._status_inventory[3], kPurse);
  // With this door value the next pickup leaves entry 11 unchanged.
  room.door = 54321;
  S().ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, 10);
  EXPECT_EQ(S().GetInt(11), 10);
  S().ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, -20000);
  EXPECT_EQ(S().GetInt(10), 9999 - 20000);  // no lower bound
  // The debug setter has its own, lower cap: 1500 becomes 999, while pickups may reach 9999.
  S().DEBUG_MoneySetDirect(1500);
  EXPECT_EQ(S().GetInt(10), 999);
}

TEST_F(InventoryTest, ScriptEquipsFindTheFirstSlot) {
  qmtest::WheelCalls wheel;
  QM2::services.inventory_wheel = &wheel;
  Put(4, kFish, 1);
  S()._tool_IDs[2] = kBat;
  // Scripts name only the item; the slot is looked up among items or tools according to its kind.
  S().GIS_Equip(kFish);
  EXPECT_EQ(S().tool_hud_ID, kFish);
  EXPECT_EQ(S().tool_hud_DI, 4);
  S().GIS_Equip(kBat);
  EXPECT_EQ(S().tool_hud_DI, 2);
  // Each wheel call passes on the id, the slot found, true, the wheel position and -1. Id 0 goes
  // through with slot 0 and no ownership check.
  S().GIS_WheelEquip(kFish, 6);
  S().GIS_WheelEquip(kBat, 1);
  S().GIS_WheelEquip(0, 2);
  EXPECT_EQ(wheel.equips, (std::vector<std::tuple<int, int, bool, int, int>>{
                              {kFish, 4, true, 6, -1}, {kBat, 2, true, 1, -1}, {0, 0, true, 2, -1}}));
  // Status items cannot be equipped, and a missing item is reported with a different text for the
  // tool display and for the wheel.
  EXPECT_EQ(MessageOf([&] { S().GIS_Equip(kPurse); }), "GIS equip command is requesting to equip a STATUS item!!");
  EXPECT_EQ(MessageOf([&] { S().GIS_Equip(kApple); }),
            "GIS TOOL EQUIP command requested Vizu to equip an item she does not have!!");
  EXPECT_EQ(MessageOf([&] { S().GIS_WheelEquip(kApple, 1); }),
            "GIS WHEEL EQUIP command requested Vizu to equip an item on WHEEL that she does not have!!");
}

TEST_F(InventoryTest, MenuArraysAreTheLiveArrays) {
  // The span views the save's own array, so a menu that writes to it changes the inventory
  // directly.
  std::span<int> items = S().FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true);
  items[0] = kApple;
  EXPECT_EQ(S()._item_IDs[0], kApple);
  // The left page has 44 cells, of which the first 10 hold 1 to 10; the right page has 111, with
  // 44 to 63 in its first 20. The rest read 0.
  std::span<int> left = S().FetchData(MenuLogic_MENU_TYPE::Q1_MISSIONS, true);
  ASSERT_EQ(left.size(), 44u);
  EXPECT_EQ(left[0], 1);
  EXPECT_EQ(left[9], 10);
  EXPECT_EQ(left[10], 0);
  std::span<int> right = S().FetchData(MenuLogic_MENU_TYPE::Q1_MISSIONS, false);
  ASSERT_EQ(right.size(), 111u);
  EXPECT_EQ(right[0], 44);
  EXPECT_EQ(right[19], 63);
  EXPECT_EQ(right[20], 0);
  EXPECT_TRUE(S().FetchData(MenuLogic_MENU_TYPE::VIEW_ART, true).empty());
  EXPECT_EQ(S().FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, false).data(), S()._tool_IDs.data());
  // The switch is static, so it is on just for the fetch and off again before the ASSERT, which
  // could leave the test early. The tools come from a separate list then: 16 filled cells, padded
  // with 0 to 20.
  TestMgr::bOpenAllTools = true;
  std::span<int> tools = S().FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, false);
  TestMgr::bOpenAllTools = false;
  ASSERT_EQ(tools.size(), 20u);
  EXPECT_EQ(tools[0], 30);
  EXPECT_EQ(tools[15], 210);
  EXPECT_EQ(tools[16], 0);
}

TEST_F(InventoryTest, FiltersAndNames) {
  Put(0, kApple, 1);
  Put(1, kToadstool, 1);
  Put(2, kKey, 1);
  // Filters return slot indexes, not item ids.
  EXPECT_EQ(S().FilterInventoryEnum(SaveFile::ITEM_FILTER_TYPE::HEALING), (std::vector<int>{0}));
  EXPECT_TRUE(S().FilterInventoryEnum(SaveFile::ITEM_FILTER_TYPE::HARMFUL).empty());
  // A slot passes when it matches either word: the apple by COOK, the key by FREE.
  EXPECT_EQ(S().FilterInventoryString("COOK", "FREE"), (std::vector<int>{0, 2}));
  // The optional list limits the search to slots 2 and 1, so the apple in slot 0 is not examined.
  std::vector<int> only = {2, 1};
  EXPECT_EQ(S().FilterInventoryString("EAT", "NOPE", &only), (std::vector<int>{1}));
  // An unknown prefix gives an empty name instead of an error.
  EXPECT_EQ(S().FetchNameRequest("npc/3"), "");
  EXPECT_EQ(S().FetchNameRequest("item/3"), "苹果");
  EXPECT_EQ(S().FetchNameRequest("item/6"), "<sprite=30>旧钥匙");
}

TEST_F(InventoryTest, EmptyingLeavesTheStartingStatusEntries) {
  Put(0, kApple, 2);
  S()._tool_IDs[0] = kBat;
  S()._wheel_IDs[0] = kBat;
  S()._wheel_DIs[0] = 0;
  S().tool_hud_ID = kBat;
  S().Debug_EmptyInventory();
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(S()._tool_IDs[0], 0);
  EXPECT_EQ(S()._wheel_DIs[0], -1);
  EXPECT_EQ(S().tool_hud_ID, 0);
  int ones = 0;
  // Adds 1 for each cell equal to 1. Status cells are not all zeroed: six hold 1 after emptying,
  // cell 28 among them.
  for (int v : S()._status_inventory) ones += v == 1;
  EXPECT_EQ(ones, 6);
  EXPECT_EQ(S()._status_inventory[28], 1);
}

}  // namespace
