// Inventory operations of the save model: items, tools and status items, stacking, swapping,
// packing, selling, using up, script equips, money, filters and the arrays the menus read.
#include <algorithm>
#include <stdexcept>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/numtext.h"
#include "engine/core/object.h"
#include "port/manager/test_mgr.h"

namespace {

using ITEM_CLASS = ItemGridLogic_ITEM_CLASS;

// Keeps items, tools and status entries in fixed slot arrays, along with the references into them:
// the equipped HUD item, the item in use and the wheel entries, each an id paired with a slot
// index. Adding and removing branch on the class in the item's definition. When an item stack is
// removed, sold, used up or swapped, the wheel and HUD pairs naming its slot are updated too, or
// they would point at the wrong stack. SLOTS_USED counts the filled item slots, leaving out items
// flagged FREE. Displays are refreshed through service pointers that may be null.
const ItemGridLogic_ItemOrToolDef& Def(int item_id) {
  if (item_id < 0 || static_cast<size_t>(item_id) >= DB::ITEM_DEFS.size())
    throw std::out_of_range("Item id outside DB.ITEM_DEFS: " + std::to_string(item_id));
  return DB::ITEM_DEFS[item_id];
}

ITEM_CLASS ClassOf(int item_id) { return Def(item_id).classification; }

// A flag of the item's command string. An item of class ITEM must have a command string.
bool HasFlag(int item_id, std::string_view flag) {
  const auto& d = Def(item_id);
  if (!d.commands) {
    if (d.classification == ITEM_CLASS::ITEM)
      throw std::runtime_error("Item " + std::to_string(item_id) + " has no command string to search for " +
                               std::string(flag));
    return false;
  }
  // A plain substring search, so the flag also matches inside a longer word or an argument. A new
  // command word that contains an existing flag name would switch that flag on as well.
  return d.commands->find(flag) != std::string::npos;
}

bool IsFree(int item_id) { return HasFlag(item_id, "FREE"); }

void RefreshWheel() {
  if (auto* w = QM2::services.inventory_wheel) w->UpdateWheelGraphics();
}
void RefreshHud(bool swapping_equip, bool item_depleted, bool suppress_sfx) {
  if (auto* w = QM2::services.inventory_wheel) w->UpdateToolHudGraphics(swapping_equip, item_depleted, suppress_sfx);
}
void RefreshSlotsText() {
  if (auto* g = QM2::services.inventory_grid) g->UpdateSlotsText();
}

// Sixteen tool ids, then zeros that read as empty slots. FetchData hands out this list in place of
// the owned tools while TestMgr::bOpenAllTools is set, so GIS_Equip and GIS_WheelEquip then search
// it as well.
constexpr std::array<int, 20> kAllTools{30, 40, 29, 33, 28, 31, 32, 35, 37, 38, 39, 41, 42, 43, 44, 210, 0, 0, 0, 0};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adding and removing

void SaveFile::AddItemToolOrStatusIdToInventory(int item_id, int quantity, bool ignore_ADDED_GIS) {
  switch (ClassOf(item_id)) {
    case ITEM_CLASS::ITEM:
      _AddItemToSaveData(item_id, quantity);
      RefreshWheel();
      break;
    case ITEM_CLASS::STATUS:
      _AddStatusItemToData(item_id);
      break;
    case ITEM_CLASS::TOOL:
      _AddToolToSaveData(item_id);
      break;
  }
  DB::missionCheckByItem();
  if (ignore_ADDED_GIS || !HasFlag(item_id, "ADDED_GIS")) return;
  // HasFlag returned true, so the definition is known to have a command string and the dereference
  // is valid.
  const std::string& cmds = *Def(item_id).commands;
  size_t at = cmds.find("ADDED_GIS") + 9 + 1;  // the keyword and one separator character
  // The argument runs to the next ';' or the end of the string. For "ADDED_GIS:12;FREE", at is 10
  // and the ';' is at 12, so two characters, "12", are taken. Without a ';' the count becomes huge
  // and substr stops at the end.
  std::string gis = at < cmds.size() ? cmds.substr(at, cmds.find(';', at) - at) : std::string();
  eng::Vec3 where{};
  if (QM2::vizu_script)
    if (eng::Transform* t = QM2::vizu_script->GetTransform()) where = t->position();
  if (!QM2::services.gis_process_instructions)
    throw std::runtime_error("ADDED_GIS: the script interpreter is not available to run: " + gis);
  QM2::services.gis_process_instructions(gis, where);
}

void SaveFile::_AddItemToSaveData(int item_id, int quantity) {
  // A hold limit below 1 would fill every empty slot with an empty stack; such an item holds one.
  const int limit = std::max(1, Def(item_id).hold_limit);
  // Looked up before any slot is touched, so the exception for an item without a command string
  // leaves the stacks unchanged.
  const bool free = IsFree(item_id);
  if (limit >= 2) {
    // Stacks already begun are topped up before a new slot is taken. With a limit of 10, a stack
    // of 8 and 5 to add, the total of 13 sets this stack to 10 and carries 3 on to the next stack
    // or an empty slot.
    for (int s = 0; s < kItemSlots; ++s) {
      if (_item_IDs[s] != item_id || _item_ID_count[s] >= limit) continue;
      // Summed in long long because a large quantity added to the count could overflow an int.
      const long long total = static_cast<long long>(_item_ID_count[s]) + quantity;
      bool done;
      if (total > limit) {
        _item_ID_count[s] = limit;
        quantity = static_cast<int>(total - limit);
        done = false;
      } else {
        _item_ID_count[s] = static_cast<int>(total);
        done = true;
      }
      if (s == tool_hud_DI) RefreshHud(false, false, false);
      if (done) return;
    }
  }
  // Items with a limit of 1 come straight here and take one slot per unit. With a limit of 5, a
  // quantity of 12 becomes stacks of 5, 5 and 2. Only kItemSlots bounds this loop, not SLOTS_MAX,
  // so a caller that must respect SLOTS_MAX has to ask HowMuchCanBeAdded first.
  for (int s = 0; s < kItemSlots && quantity > 0; ++s) {
    if (_item_IDs[s] != 0) continue;
    const int put = std::min(quantity, limit);
    _item_IDs[s] = item_id;
    _item_ID_count[s] = put;
    quantity -= put;
    if (!free) ++SLOTS_USED;
  }
  // What found no slot is lost.
  DB::missionCheckByItem();
}

// A tool is held once and has no count. The whole array is checked for a duplicate before a gap is
// sought, because removal leaves gaps and the tool may sit behind one. When no slot is free, the
// last one is overwritten.
void SaveFile::_AddToolToSaveData(int item_id) {
  for (int t : _tool_IDs)
    if (t == item_id) return;
  for (int& t : _tool_IDs) {
    if (t == 0) {
      t = item_id;
      return;
    }
  }
  _tool_IDs[kToolSlots - 1] = item_id;
}

// The position comes from the INDEX piece of the command string: "FREE;INDEX:7" stores the id at
// position 7, replacing what was there. If several pieces start with INDEX the last one wins, and
// a position outside the array throws through at().
void SaveFile::_AddStatusItemToData(int item_id) {
  const auto& d = Def(item_id);
  std::optional<int> index;
  if (d.commands) {
    std::string_view s = *d.commands;
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(';', start);
      if (end == std::string_view::npos) end = s.size();
      std::string_view piece = s.substr(start, end - start);
      if (piece.substr(0, 5) == "INDEX") index = eng::ParseInt(piece.size() > 6 ? piece.substr(6) : std::string_view{});
      start = end + 1;
    }
  }
  if (!index) throw std::runtime_error("Status Item needs to have an 'INDEX' field specified!");
  _status_inventory.at(*index) = item_id;
}

void SaveFile::RemoveItemToolOrStatusIdFromInventory(int item_id, int quantity) {
  switch (ClassOf(item_id)) {
    case ITEM_CLASS::ITEM:
      _RemoveItemFromSaveData(item_id, quantity);
      break;
    case ITEM_CLASS::TOOL:
      _RemoveToolFromSaveData(item_id);
      break;
    // Status entries are not removed this way; the request is accepted and changes nothing.
    case ITEM_CLASS::STATUS:
      break;
  }
}

// Both id and slot must match, because items and tools number their slots separately. Emptying
// item slot 2 must not clear a tool whose wheel entry also says 2. Id 0 with index -1 is the empty
// pair.
void SaveFile::_ClearWheelEntriesFor(int item_id, int slot) {
  for (int w = 0; w < kWheelSlots; ++w) {
    if (_wheel_IDs[w] == item_id && _wheel_DIs[w] == slot) {
      _wheel_IDs[w] = 0;
      _wheel_DIs[w] = -1;
    }
  }
}

// Takes from the lowest slots first. With stacks of 3 and 5, removing 6 empties the first and
// leaves 2 in the second. Asking for more than is held removes everything without an error.
void SaveFile::_RemoveItemFromSaveData(int item_id, int quantity) {
  for (int s = 0; s < kItemSlots && quantity > 0; ++s) {
    if (_item_IDs[s] != item_id) continue;
    // Strictly less, so a stack that exactly matches the quantity is emptied below instead of
    // staying in its slot with a count of 0.
    if (quantity < _item_ID_count[s]) {
      _item_ID_count[s] -= quantity;
      if (s == tool_hud_DI) RefreshHud(false, false, false);
      break;
    }
    quantity -= _item_ID_count[s];
    _item_IDs[s] = 0;
    _item_ID_count[s] = 0;
    _ClearWheelEntriesFor(item_id, s);
    if (tool_hud_ID == item_id && tool_hud_DI == s) {
      tool_hud_ID = 0;
      tool_hud_DI = -1;
      RefreshHud(false, true, false);
    }
  }
  _CountSlotsUsed();
  RefreshWheel();
}

// Leaves a gap instead of moving later tools up, so slot indexes stored for the other tools stay
// right.
void SaveFile::_RemoveToolFromSaveData(int item_id) {
  for (int& t : _tool_IDs)
    if (t == item_id) t = 0;
}

// Recounts from the array instead of adjusting the old value. The test for 0 comes first so that
// empty slots are not looked up as items.
void SaveFile::_CountSlotsUsed() {
  int used = 0;
  for (int id : _item_IDs)
    if (id != 0 && !IsFree(id)) ++used;
  SLOTS_USED = used;
  RefreshSlotsText();
}

// ---------------------------------------------------------------------------------------------
// Queries

int SaveFile::HowMuchCanBeAdded(int item_id, int quantity) const {
  // Tools, status entries and FREE items do not draw on the counted slots, so the full quantity is
  // reported as fitting.
  if (ClassOf(item_id) != ITEM_CLASS::ITEM || IsFree(item_id)) return quantity;
  const int limit = Def(item_id).hold_limit;
  // r is the part that has no room yet. With a limit of 5, a quantity of 12, one free slot and a
  // stack of 3, r goes 12, 7, 5, so 12 - 5 = 7 can be added.
  long long r = quantity;
  int free = SLOTS_MAX - SLOTS_USED;
  while (free >= 1 && r > 0) {
    r -= limit;
    --free;
  }
  if (r <= 0) return quantity;
  for (int s = 0; s < kItemSlots; ++s) {
    if (_item_IDs[s] == item_id && _item_ID_count[s] < limit) {
      r -= limit - _item_ID_count[s];
      if (r <= 0) return quantity;
    }
  }
  return static_cast<int>(quantity - r);
}

// For items, one single stack must reach the count; stacks are not added up, so two stacks of 3 do
// not satisfy a count of 5. For tools and status entries the count is ignored.
bool SaveFile::HasItem(int item_id, int count) const {
  for (int s = 0; s < kItemSlots; ++s)
    if (_item_IDs[s] == item_id && _item_ID_count[s] >= count) return true;
  for (int t : _tool_IDs)
    if (t == item_id) return true;
  for (int st : _status_inventory)
    if (st == item_id) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Money

void SaveFile::ApplyPickupEffect(PickupLogic_PICKUP_CLASS currency, int amount) {
  if (_status_inventory[3] == 0) _status_inventory[3] = 22;
  const bool door_54321 = QM2::services.level_state && QM2::services.level_state->GetDoorEndId() == 54321;
  if (amount > 0 && !door_54321) IncreaseGeneralInts(SAVE_ENUMS::MONEY_TOTAL, amount, 99999);
  // Copied before the increase, since the counter display is given the old value along with the
  // change.
  const int old_value = GeneralInt(SAVE_ENUMS::MONEY);
  IncreaseGeneralInts(SAVE_ENUMS::MONEY, amount, 9999);
  if (auto* m = QM2::services.money_counter) {
    m->NewGetDisplay(amount);
    m->UpdateGraphic(currency, old_value, true, true);
  }
}

void SaveFile::DEBUG_MoneySetDirect(int amount) {
  GeneralInt(SAVE_ENUMS::MONEY) = amount >= 1000 ? 999 : amount;
  if (auto* m = QM2::services.money_counter) m->UpdateGraphic(PickupLogic_PICKUP_CLASS::Q1_RAI, amount - 10, true, true);
}

// ---------------------------------------------------------------------------------------------
// Arrays for the menus

std::span<int> SaveFile::FetchData(MenuLogic_MENU_TYPE menu_type, bool is_left_pane, std::string_view) {
  using M = MenuLogic_MENU_TYPE;
  // Most cases return a view of the save's own array, so writing through the span changes the
  // save. The all-tools list and the mission lists share _fetch_scratch instead, and the next call
  // that refills it overwrites or invalidates an earlier span.
  switch (menu_type) {
    case M::Q12_ITEM_COUNTS:
      return _item_ID_count;
    case M::Q12_WHEEL_IDS:
      return _wheel_IDs;
    case M::Q12_WHEEL_DIS:
      return _wheel_DIs;
    case M::Q1_TOOLS_ITEMS:
      if (is_left_pane) return _item_IDs;
      if (TestMgr::bOpenAllTools) {
        _fetch_scratch.assign(kAllTools.begin(), kAllTools.end());
        return _fetch_scratch;
      }
      return _tool_IDs;
    case M::Q1_STATUS:
      return _status_inventory;
    case M::Q1_MISSIONS:
      if (is_left_pane) {
        // Ids 1 to 10 fill the front and the rest stays 0. The loop writes ten entries, so
        // mainMissionNum must be at least 10; likewise sideMissionNum must be at least 20 for ids
        // 44 to 63.
        _fetch_scratch.assign(DB::mainMissionNum, 0);
        for (int k = 0; k < 10; ++k) _fetch_scratch[k] = k + 1;
      } else {
        _fetch_scratch.assign(DB::sideMissionNum, 0);
        for (int k = 0; k < 20; ++k) _fetch_scratch[k] = 44 + k;
      }
      return _fetch_scratch;
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------------------------
// Swapping, merging and packing

void SaveFile::_SwapDataIndexes(bool tools, int i1, int i2) {
  if (i1 == i2) return;
  const ITEM_CLASS wanted = tools ? ITEM_CLASS::TOOL : ITEM_CLASS::ITEM;
  // Redirects one reference if it points at either slot. The class test keeps tool references out
  // of an item swap and the reverse: when item slots 2 and 5 trade places, an item entry at 5
  // becomes 2 while a tool entry at 5 stays.
  auto follow = [&](int id, int& di) {
    if (ClassOf(id) != wanted) return;
    if (di == i1)
      di = i2;
    else if (di == i2)
      di = i1;
  };
  follow(gales_using_item_ID, gales_using_item_DI);
  follow(tool_hud_ID, tool_hud_DI);
  for (int w = 0; w < kWheelSlots; ++w) follow(_wheel_IDs[w], _wheel_DIs[w]);
}

// Redirects references when the stack at other_index is absorbed by the one at main_index. If only
// the absorbed stack was on the wheel, its entry moves to main_index; if both were, its entry is
// cleared so that one stack does not appear twice.
void SaveFile::_CombineDataIndexes(int main_index, int other_index, int item_id) {
  if (gales_using_item_ID == item_id && gales_using_item_DI == other_index) gales_using_item_DI = main_index;
  if (tool_hud_ID == item_id && tool_hud_DI == other_index) tool_hud_DI = main_index;
  int at_other = -1, at_main = -1;
  for (int w = 0; w < kWheelSlots; ++w) {
    if (_wheel_IDs[w] != item_id) continue;
    if (_wheel_DIs[w] == other_index) at_other = w;
    if (_wheel_DIs[w] == main_index) at_main = w;
  }
  if (at_other < 0) return;
  if (at_main < 0) {
    _wheel_DIs[at_other] = main_index;
  } else {
    _wheel_IDs[at_other] = 0;
    _wheel_DIs[at_other] = -1;
  }
}

// Returns false only when two stacks merged and slot i2 is now empty; each other outcome returns
// true. The two indexes must differ, or it throws.
bool SaveFile::SwapItemOrTools(SAVE_DATA_TYPE type, int i1, int i2) {
  if (i1 == i2)
    throw std::runtime_error("Swap Indexes is being called on the same two indexes! That should never happen!");
  if (type == SAVE_DATA_TYPE::TOOLS) {
    (void)_tool_IDs.at(i1);
    (void)_tool_IDs.at(i2);
    _SwapDataIndexes(true, i1, i2);
    std::swap(_tool_IDs[i1], _tool_IDs[i2]);
    if (auto* g = QM2::services.inventory_grid) g->_FindWheelIndexToHighlight();
    return true;
  }
  if (type != SAVE_DATA_TYPE::ITEMS) return true;
  const int id1 = _item_IDs.at(i1), id2 = _item_IDs.at(i2);
  // Also covers moving a stack into an empty slot, whose id is 0.
  if (id1 != id2) {
    _SwapDataIndexes(false, i1, i2);
    std::swap(_item_IDs[i1], _item_IDs[i2]);
    std::swap(_item_ID_count[i1], _item_ID_count[i2]);
    return true;
  }
  const int limit = Def(id1).hold_limit;
  int& c1 = _item_ID_count[i1];
  int& c2 = _item_ID_count[i2];
  // A full stack trades places instead of being merged. Otherwise counts of 10 and 4 with a limit
  // of 10 would be redistributed as 10 and 4, and the swap would have no effect.
  if (c1 == limit || c2 == limit) {
    _SwapDataIndexes(false, i1, i2);
    std::swap(c1, c2);
    return true;
  }
  // Too much for one slot: i1 is filled and i2 keeps the rest. With a limit of 10, counts of 7 and
  // 6 become 10 and 3.
  if (c1 + c2 > limit) {
    _SwapDataIndexes(false, i1, i2);
    const int sum = c1 + c2;
    c1 = limit;
    c2 = sum - limit;
    RefreshHud(false, false, false);
    RefreshWheel();
    return true;
  }
  _CombineDataIndexes(i1, i2, id1);
  c1 += c2;
  _item_IDs[i2] = 0;
  c2 = 0;
  if (!IsFree(id1)) {
    --SLOTS_USED;
    RefreshSlotsText();
  }
  RefreshHud(false, false, false);
  RefreshWheel();
  return false;
}

// Moves filled slots to the front and keeps their order: slots 1 and 3 become 0 and 1. Slot n is
// empty whenever filled[n] differs from n, so each call is a plain move and stacks of the same
// item are not merged.
void SaveFile::CompressItemIndexes() {
  std::vector<int> filled;
  for (int s = 0; s < kItemSlots; ++s)
    if (_item_IDs[s] != 0) filled.push_back(s);
  for (size_t n = 0; n < filled.size(); ++n)
    if (filled[n] != static_cast<int>(n)) SwapItemOrTools(SAVE_DATA_TYPE::ITEMS, static_cast<int>(n), filled[n]);
}

// ---------------------------------------------------------------------------------------------
// Selling, using up, equipping, emptying

int SaveFile::SellToolEquippedItem() {
  if (tool_hud_ID <= 4) return 0;
  const int id = tool_hud_ID;
  const auto& d = Def(id);
  if (d.price == 0 || HasFlag(id, "NO_DISCARD") || d.classification != ITEM_CLASS::ITEM) return 0;
  const int slot = tool_hud_DI;
  // Read before the slot is cleared, as the proceeds depend on it. They are returned and not added
  // to MONEY here: a price of 5 and a count of 3 give 15.
  const int count = _item_ID_count.at(slot);
  _item_IDs[slot] = 0;
  _item_ID_count[slot] = 0;
  if (!IsFree(id)) --SLOTS_USED;
  _ClearWheelEntriesFor(id, slot);
  tool_hud_ID = 0;
  tool_hud_DI = -1;
  gales_using_item_ID = 0;
  gales_using_item_DI = -1;
  RefreshHud(false, true, false);
  RefreshWheel();
  return d.price * count;
}

void SaveFile::UsedUpItem() {
  // Id and slot are copied because the fields may be reset below while the cleanup still needs the
  // old values.
  const int id = gales_using_item_ID;
  const int slot = gales_using_item_DI;
  const auto& d = Def(id);
  if (d.classification == ITEM_CLASS::ITEM) {
    const std::string code = "consumed_" + std::to_string(id);
    OC_Write(code);
    POC_Write(code);
  }
  // With slot -1 there is no stack to reduce, but the effects at the end are still applied.
  if (slot != -1) {
    bool emptied = false;
    if (--_item_ID_count.at(slot) < 1) {
      emptied = true;
      _item_IDs[slot] = 0;
      _item_ID_count[slot] = 0;
      if (!IsFree(id)) --SLOTS_USED;
      _ClearWheelEntriesFor(id, slot);
      if (tool_hud_ID == id && tool_hud_DI == slot) {
        tool_hud_ID = 0;
        tool_hud_DI = -1;
      }
      gales_using_item_ID = 0;
      gales_using_item_DI = -1;
    }
    // If the emptied stack was the equipped one, both pairs have just been reset to 0 and -1, so
    // they still compare equal and the HUD is told of the depletion.
    if (gales_using_item_ID == tool_hud_ID && gales_using_item_DI == tool_hud_DI) RefreshHud(false, emptied, false);
    RefreshWheel();
  }
  if (auto* p = QM2::services.player_stats) p->Apply_TIDAL_effects(d.Get_EFFECTs().value_or(std::string()), true);
}

void SaveFile::GIS_Equip(int item_id) {
  const ITEM_CLASS c = ClassOf(item_id);
  if (c == ITEM_CLASS::STATUS) throw std::runtime_error("GIS equip command is requesting to equip a STATUS item!!");
  // Tools are searched in the list FetchData provides, so the stored index matches what the menus
  // show even when the all-tools list is active. The first match is equipped.
  std::span<int> list = c == ITEM_CLASS::TOOL ? FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, false)
                                              : std::span<int>(_item_IDs);
  for (size_t s = 0; s < list.size(); ++s) {
    if (list[s] == item_id) {
      tool_hud_ID = item_id;
      tool_hud_DI = static_cast<int>(s);
      RefreshWheel();
      RefreshHud(true, true, true);
      return;
    }
  }
  throw std::runtime_error("GIS TOOL EQUIP command requested Vizu to equip an item she does not have!!");
}

void SaveFile::GIS_WheelEquip(int item_id, int wheel_index) {
  int slot = 0;
  // Id 0 skips the class and ownership checks and is passed on with slot 0.
  if (item_id != 0) {
    const ITEM_CLASS c = ClassOf(item_id);
    if (c == ITEM_CLASS::STATUS)
      throw std::runtime_error("GIS equip command is requesting to equip a STATUS item!!");
    std::span<int> list = c == ITEM_CLASS::TOOL ? FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, false)
                                                : std::span<int>(_item_IDs);
    slot = -1;
    for (size_t s = 0; s < list.size() && slot < 0; ++s)
      if (list[s] == item_id) slot = static_cast<int>(s);
    if (slot < 0)
      throw std::runtime_error(
          "GIS WHEEL EQUIP command requested Vizu to equip an item on WHEEL that she does not have!!");
  }
  if (auto* w = QM2::services.inventory_wheel) w->HandleEquipOnWheelEvent(item_id, slot, true, wheel_index, -1);
}

void SaveFile::Debug_EmptyInventory() {
  _item_IDs.fill(0);
  _item_ID_count.fill(0);
  _tool_IDs.fill(0);
  _wheel_IDs.fill(0);
  // The empty index is -1 because 0 is a valid slot.
  _wheel_DIs.fill(-1);
  _status_inventory.fill(0);
  for (int s : {4, 5, 16, 17, 28, 29}) _status_inventory[s] = 1;
  tool_hud_ID = 0;
  tool_hud_DI = -1;
  RefreshWheel();
  RefreshHud(true, true, true);
}

// ---------------------------------------------------------------------------------------------
// Filters and names

std::vector<int> SaveFile::FilterInventoryString(std::string_view f1, std::string_view f2,
                                                 const std::vector<int>* slots) const {
  std::vector<int> all;
  if (!slots) {
    all.resize(kItemSlots);
    for (int s = 0; s < kItemSlots; ++s) all[s] = s;
    slots = &all;
  }
  std::vector<int> out;
  // The result holds slot indexes, not item ids, in the order of the given list. Without a list,
  // each slot is examined.
  for (int s : *slots) {
    const int id = _item_IDs.at(s);
    if (id != 0 && (HasFlag(id, f1) || HasFlag(id, f2))) out.push_back(s);
  }
  return out;
}

bool SaveFile::_FilterTest_ItemHeals(int slot) const {
  auto effects = Def(_item_IDs.at(slot)).Get_EFFECTs();
  if (!effects) return false;
  std::string_view e = *effects;
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t c = e.find(',', start);
    pieces.push_back(e.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start));
    if (c == std::string_view::npos) break;
    start = c + 1;
  }
  // Effects are a comma list with a value after its name. "EFFECT:hp,20" yields "hp,20", whose
  // pieces "hp" and "20" make the item healing, while "hp,-5" does not. The first "hp" decides;
  // one without a following number counts as not healing.
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k] != "hp") continue;
    if (k + 1 >= pieces.size()) return false;
    auto v = eng::TryParseInt(pieces[k + 1]);
    return v && *v > 0;
  }
  return false;
}

std::vector<int> SaveFile::FilterInventoryEnum(ITEM_FILTER_TYPE type, const std::vector<int>* slots) const {
  std::vector<int> out;
  // HEALING is the one filter handled; other types give an empty list.
  if (type != ITEM_FILTER_TYPE::HEALING) return out;
  std::vector<int> all;
  if (!slots) {
    all.resize(kItemSlots);
    for (int s = 0; s < kItemSlots; ++s) all[s] = s;
    slots = &all;
  }
  for (int s : *slots)
    if (_FilterTest_ItemHeals(s)) out.push_back(s);
  return out;
}

std::string SaveFile::FetchNameRequest(std::string_view request) const {
  size_t slash = request.find('/');
  // Tested before the missing slash, so other kinds of request return an empty name, while a bare
  // "item" throws. For "item/12/x" the id is 12 and the rest is ignored.
  if (request.substr(0, slash) != "item") return {};
  if (slash == std::string_view::npos) throw std::out_of_range("FetchNameRequest needs an item id: " + std::string(request));
  std::string_view rest = request.substr(slash + 1);
  const auto& d = Def(eng::ParseInt(rest.substr(0, rest.find('/'))));
  std::string name = d.item_name.value_or(std::string());
  // Searches the string directly instead of calling IsFree, which throws for an item of class ITEM
  // without a command string; here such an item simply gets its plain name.
  if (d.commands && !d.commands->empty() && d.commands->find("FREE") != std::string::npos) return "<sprite=30>" + name;
  return name;
}
