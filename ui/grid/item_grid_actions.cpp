// The pause-menu grid's item actions on the tools-and-items page: swapping and merging slots,
// splitting a stack, discarding, eating or drinking, putting on a bat or armour, equipping to the
// tool HUD or a wheel slot, and the talking item.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "script/director_logic.h"
#include "ui/grid/item_grid_parts.h"
#include "ui/heart_hud_logic.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/menu_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

using MT = MenuLogic_MENU_TYPE;

namespace {

// Length in seconds of the slide shared by swapping and splitting. kFreezeTime is a little longer,
// so the freeze asked of the menu outlasts the slide.
constexpr float kSwapTime = 0.125f;
constexpr float kFreezeTime = 0.15f;
constexpr int kTalkingItem = 24;
// Eating this id leaves a "consumed_102" record through both OC_Write and POC_Write.
constexpr int kMarkedFood = 102;
constexpr int kEatCountCap = 9999;

ThingWheelLogic* Wheel() { return QM2::thing_wheel; }

// The ";"-pieces of a command text.
std::vector<std::string_view> Pieces(std::string_view s) {
  std::vector<std::string_view> out;
  // The bound is <=, so the piece after the last ';' is pushed even when it is empty. "A;B" gives
  // "A" and "B": start goes 0, 2, 4, and 4 is past the size of 3. An empty text gives one empty
  // piece. The pieces are views into s, so the command text must outlive them.
  for (size_t start = 0; start <= s.size();) {
    size_t end = s.find(';', start);
    if (end == std::string_view::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Food by its action words: a command starting with "ACT" whose rest after five characters is
// exactly "EAT", "EAT_BOX" or "DRINK".
bool IsFood(const ItemGridLogic_ItemOrToolDef& def) {
  if (!def.commands) return false;
  // This mark alone makes an item edible from the menu, whatever its action words are.
  if (def.CommandsContain("USE_IN_MENU")) return true;
  for (std::string_view p : Pieces(*def.commands)) {
    // The size check protects substr(5), which throws when the start lies beyond the end. Exactly
    // five characters are allowed and give an empty word, which matches nothing. The two
    // characters after "ACT" are not looked at, so "ACTxxEAT" counts as food.
    if (!p.starts_with("ACT") || p.size() < 5) continue;
    std::string_view word = p.substr(5);
    if (word == "EAT" || word == "EAT_BOX" || word == "DRINK") return true;
  }
  return false;
}

}  // namespace

// ---- swap ----

void ItemGridLogic::HandleSwap() {
  // One button drives both halves of a swap. The first press remembers the pane and slot, and the
  // second press exchanges that slot with the one under the cursor. Pages other than
  // tools-and-items only play a sound.
  if (current_menu_type != MT::Q1_TOOLS_ITEMS) return grid::Sfx(123);
  if (!_in_swap_mode) {
    _preCursor_in_left_pane = _cursor_in_left_pane;
    _swap_index = _cursor_index;
    _in_swap_mode = true;
    return grid::Sfx(122);
  }
  // A swap needs two different slots of the same pane, because each pane has its own data table.
  // Pressing again on the marked slot therefore works as cancel.
  if (_cursor_in_left_pane != _preCursor_in_left_pane || _cursor_index == _swap_index) return _CancelSwap();
  // Swap mode ends before the slide starts, so that Update stops tilting the first sprite while
  // the tween moves it.
  _in_swap_mode = false;
  eng::SpriteRenderer* first = _PaneSprite(_preCursor_in_left_pane, _swap_index);
  eng::SpriteRenderer* second = _PaneSprite(_cursor_in_left_pane, _cursor_index);
  if (!first || !second || !QM2::save_file) return;
  _swap_first_item = &first->transform();
  _swap_second_item = &second->transform();
  _first_item_start_pos = _swap_first_item->localPosition();
  _second_item_start_pos = _swap_second_item->localPosition();
  // Update leaves the marked sprite and its digit at whatever tilt they had last, so both are set
  // upright before they move.
  _swap_first_item->SetLocalEulerAngles({0, 0, 0});
  if (_swap_index < kNumberSprites && _number_sprites[_swap_index])
    _number_sprites[_swap_index]->transform().SetLocalEulerAngles({0, 0, 0});
  // While this is set, Update does not pin the cursor to the sprite under it; otherwise the cursor
  // would be dragged along with the sliding picture.
  _swap_anim_in_progress = true;
  grid::Sfx(125);
  if (QM2::menu) QM2::menu->FreezeForAnimations(kFreezeTime);
  const bool left = _cursor_in_left_pane;
  // The save data changes at once and the animation only catches up with it. The result decides
  // what is animated: when it is true both pictures trade places, and when it is false only the
  // first one travels, onto the second.
  _swap_num_slots_unchanged = QM2::save_file->SwapItemOrTools(
      left ? SaveFile::SAVE_DATA_TYPE::ITEMS : SaveFile::SAVE_DATA_TYPE::TOOLS, _cursor_index, _swap_index);
  eng::engine()
      .tweens()
      .Value(0, 1, kSwapTime,
             [this](float t) {
               if (!_swap_first_item || !_swap_second_item) return;
               _swap_first_item->SetLocalPosition(_first_item_start_pos +
                                                  (_second_item_start_pos - _first_item_start_pos) * t);
               if (_swap_num_slots_unchanged)
                 _swap_second_item->SetLocalPosition(_second_item_start_pos +
                                                     (_first_item_start_pos - _second_item_start_pos) * t);
             })
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled()
      .SetHolder(gameObject())
      .OnComplete([this, first, second, left] {
        // From here Update places the cursor on its sprite again.
        _swap_anim_in_progress = false;
        // The transforms go back to their own slots and the pictures are exchanged instead. Each
        // sprite object thus stays tied to one slot index, which _PaneSprite lookups depend on.
        _swap_first_item->SetLocalPosition(_first_item_start_pos);
        _swap_second_item->SetLocalPosition(_second_item_start_pos);
        grid::Wobble(_swap_first_item, {1, 1, 1});
        grid::Wobble(_swap_second_item, {1, 1, 1});
        auto picture = first->sprite();
        first->SetSprite(second->sprite());
        second->SetSprite(picture);
        // Only the left pane shows stack counts, so only a swap there needs its numbers and
        // graphics read again from the save. The second test skips this if the cursor has left
        // that pane during the slide.
        if (left && _cursor_in_left_pane) {
          _Grid_TurnOnNumbers();
          _RetrieveDataAndLoadGraphics();
        }
      });
}

// Undoes what Update did to the marked slot and leaves swap mode; no save data has been touched at
// this point. It works from the remembered pane and slot, not from the cursor, so the cursor may
// already be elsewhere.
void ItemGridLogic::_CancelSwap() {
  grid::Sfx(123);
  // Cleared before the sprite lookup, so the mode ends even when there is no sprite to straighten.
  _in_swap_mode = false;
  eng::SpriteRenderer* first = _PaneSprite(_preCursor_in_left_pane, _swap_index);
  if (!first) return;
  first->transform().SetLocalEulerAngles({0, 0, 0});
  // Digits belong to the left pane and exist only for the first kNumberSprites slots. Update moves
  // the digit in world space during the tilt, so its local position has to be restored as well as
  // its angle.
  if (_preCursor_in_left_pane && _swap_index < kNumberSprites && _number_sprites[_swap_index]) {
    eng::Transform& digit = _number_sprites[_swap_index]->transform();
    digit.SetLocalEulerAngles({0, 0, 0});
    digit.SetLocalPosition(_num_sprite_offset);
  }
  grid::Wobble(&first->transform(), {1, 1, 1}, 0.125f, 1);
}

// ---- split and discard ----

void ItemGridLogic::FromSubCommands_Split() {
  SaveFile* save = QM2::save_file;
  // Tools have no counts to divide, so the right pane is refused.
  if (!save || !_cursor_in_left_pane) return grid::Sfx(123);
  std::span<int> ids = save->FetchData(MT::Q1_TOOLS_ITEMS, true);
  std::span<int> counts = save->FetchData(MT::Q12_ITEM_COUNTS, true);
  const size_t c = static_cast<size_t>(_cursor_index);
  // Splitting needs spare slot capacity and a stack of at least two. The size test stands before
  // counts[c], and a negative cursor index turns into a huge size_t that the same test rejects.
  if (save->SLOTS_USED >= save->SLOTS_MAX || c >= counts.size() || counts[c] <= 1) return grid::Sfx(123);
  // Id 0 marks an empty slot, and the first one found takes the new stack. Spare capacity in
  // SLOTS_USED does not by itself prove that the table has an empty entry, so this is checked
  // separately.
  auto empty = std::find(ids.begin(), ids.end(), 0);
  if (empty == ids.end()) return grid::Sfx(123);
  const int e = static_cast<int>(empty - ids.begin());
  eng::SpriteRenderer* from = _PaneSprite(true, _cursor_index);
  eng::SpriteRenderer* to = _PaneSprite(true, e);
  if (!from || !to) return;
  const eng::Vec3 start = from->transform().localPosition(), end = to->transform().localPosition();
  // The empty slot's own sprite takes the picture and plays the slide, starting from the source's
  // position. The source sprite stays where it is.
  to->SetSprite(from->sprite());
  to->SetEnabled(true);
  grid::Wobble(&from->transform(), {1, 1, 1});
  _swap_anim_in_progress = true;
  if (QM2::menu) QM2::menu->FreezeForAnimations(kFreezeTime);
  // Just one unit moves over: a stack of 5 becomes 4 and 1. The sum stays the same while one more
  // slot is in use.
  counts[c] -= 1;
  counts[e] = 1;
  ids[e] = ids[c];
  save->SLOTS_USED += 1;
  UpdateSlotsText();
  // The newly filled slot may lie beyond the former last item, so the limits that bound cursor
  // movement are worked out again.
  _L_EFFECTIVE_ITEM_LIMIT = _DetectEffectiveItemLimit(ids);
  // Division rounded up, so a partly filled last row counts: 9 items at a width of 4 give (9 + 3)
  // / 4 = 3 rows.
  _L_EFFECTIVE_ROW_LIMIT = (_L_EFFECTIVE_ITEM_LIMIT + _L_PANE_ROW_WIDTH - 1) / _L_PANE_ROW_WIDTH;
  grid::Sfx(224);
  eng::Transform* moving = &to->transform();
  eng::engine()
      .tweens()
      .Value(0, 1, kSwapTime,
             [moving, start, end](float t) { moving->SetLocalPosition(start + (end - start) * t); })
      .SetEase(eng::Ease::InQuad)
      .SetUnscaled()
      .SetHolder(gameObject())
      .OnComplete([this, moving, end] {
        // The save was updated before the slide; only the numbers, the page graphics, the wheel
        // and the tool HUD wait for its end.
        _swap_anim_in_progress = false;
        grid::Wobble(moving, {1, 1, 1});
        moving->SetLocalPosition(end);
        _Grid_TurnOnNumbers();
        _RetrieveDataAndLoadGraphics();
        if (ThingWheelLogic* wheel = Wheel()) {
          wheel->UpdateWheelGraphics();
          wheel->UpdateToolHudGraphics(false, false, true);
        }
      });
}

void ItemGridLogic::FromSubCommands_Discard() {
  grid::Sfx(129);
  SaveFile* save = QM2::save_file;
  if (!save) return;
  // Id and slot are read before anything is cleared, because the later steps still need the id
  // after its slot has been set to 0.
  const int id = IdUnderCursor();
  const int at = _cursor_index;
  // Links to an item are a pair of id and slot index. Several stacks can share an id, so both must
  // match, or discarding one stack would break the link to another. -1 means no slot.
  if (save->gales_using_item_ID == id && save->gales_using_item_DI == at) save->gales_using_item_DI = -1;
  ThingWheelLogic* wheel = Wheel();
  if (save->tool_hud_ID == id && save->tool_hud_DI == at) {
    save->tool_hud_ID = 0;
    save->tool_hud_DI = -1;
    if (wheel) wheel->UpdateToolHudGraphics(true, true, false);
  }
  std::span<int> wheel_ids = save->FetchData(MT::Q12_WHEEL_IDS, true);
  std::span<int> wheel_dis = save->FetchData(MT::Q12_WHEEL_DIS, true);
  // The first wheel entry that points at this slot is cleared and the search stops there.
  for (size_t w = 0; w < wheel_ids.size() && w < wheel_dis.size(); ++w) {
    if (wheel_ids[w] != id || wheel_dis[w] != at) continue;
    wheel_ids[w] = 0;
    wheel_dis[w] = -1;
    if (wheel) wheel->UpdateWheelGraphics();
    break;
  }
  // The cursor's pane selects the items or the tools table; the same index means a different thing
  // in each.
  std::span<int> ids = save->FetchData(MT::Q1_TOOLS_ITEMS, _cursor_in_left_pane);
  if (static_cast<size_t>(at) < ids.size()) ids[at] = 0;
  // Counts and used slots exist only for items, so discarding a tool ends with clearing its id.
  if (_cursor_in_left_pane) {
    std::span<int> counts = save->FetchData(MT::Q12_ITEM_COUNTS, true);
    if (static_cast<size_t>(at) < counts.size()) counts[at] = 0;
    // Items marked FREE do not give back a slot here, just as when the last unit of a stack is
    // eaten.
    if (!grid::DefOf(id).CommandsContain("FREE")) {
      save->SLOTS_USED -= 1;
      UpdateSlotsText();
    }
  }
  _Grid_TurnOnNumbers();
  _RetrieveDataAndLoadGraphics();
}

// ---- eating ----

void ItemGridLogic::FromSubCommands_EatInMenu() {
  SaveFile* save = QM2::save_file;
  // Nothing here tests whether the item is edible; the caller has to make sure of that, as
  // EatInMenuByJumpPress does with IsFood.
  if (!save || !_cursor_in_left_pane) return;
  std::span<int> ids = save->FetchData(MT::Q1_TOOLS_ITEMS, true);
  std::span<int> counts = save->FetchData(MT::Q12_ITEM_COUNTS, true);
  const int at = _cursor_index;
  if (static_cast<size_t>(at) >= ids.size() || static_cast<size_t>(at) >= counts.size()) return;
  const int id = ids[at];
  const ItemGridLogic_ItemOrToolDef& def = grid::DefOf(id);
  if (id == kMarkedFood) {
    save->OC_Write("consumed_" + std::to_string(kMarkedFood));
    save->POC_Write("consumed_" + std::to_string(kMarkedFood));
  }
  if (auto effects = def.Get_EFFECTs(); effects && QM2::services.player_stats)
    QM2::services.player_stats->Apply_TIDAL_effects(*effects, false);
  counts[at] -= 1;
  // The reset is sent only if the character is in the middle of eating from this very stack,
  // matched by id and slot. Eating from another stack goes on undisturbed.
  IVizuScript* vizu = QM2::vizu_script;
  if (vizu && vizu->QueryStatus(VIZU_QUERY_STATUS::IS_EATING) && save->gales_using_item_ID == id &&
      save->gales_using_item_DI == at)
    vizu->SendVizuCommand(VIZU_CMD::RESET, 0);
  // A count of 3 drops to 2 and the links stay; a count of 1 drops to 0, and the slot, its wheel
  // entry and its tool HUD entry are all cleared.
  const bool depleted = counts[at] < 1;
  bool slot_freed = false;
  if (depleted) {
    ids[at] = 0;
    counts[at] = 0;
    if (!def.CommandsContain("FREE")) {
      save->SLOTS_USED -= 1;
      slot_freed = true;
    }
  }
  // The match is noted even when units remain, because the wheel must then be redrawn with its
  // link intact. The link itself is removed only when the stack is used up.
  std::span<int> wheel_ids = save->FetchData(MT::Q12_WHEEL_IDS, true);
  std::span<int> wheel_dis = save->FetchData(MT::Q12_WHEEL_DIS, true);
  bool on_wheel = false;
  for (size_t w = 0; w < wheel_ids.size() && w < wheel_dis.size(); ++w) {
    if (wheel_ids[w] != id || wheel_dis[w] != at) continue;
    on_wheel = true;
    if (depleted) {
      wheel_ids[w] = 0;
      wheel_dis[w] = -1;
    }
    break;
  }
  // Tested before the fields are cleared below, since afterwards they would no longer match and
  // the HUD would not be redrawn.
  const bool on_tool_hud = save->tool_hud_ID == id && save->tool_hud_DI == at;
  if (on_tool_hud && depleted) {
    save->tool_hud_ID = 0;
    save->tool_hud_DI = -1;
  }
  // Drawing starts only now, after ids, counts and links all agree, so no display is refreshed
  // from half-changed data.
  if (slot_freed) UpdateSlotsText();
  ThingWheelLogic* wheel = Wheel();
  if (wheel && on_tool_hud) wheel->UpdateToolHudGraphics(false, depleted, false);
  if (wheel && on_wheel) wheel->UpdateWheelGraphics();
  _Grid_TurnOnNumbers();
  _RetrieveDataAndLoadGraphics();
  // The effects were applied to the player's stats above, so the heart and stamina displays are
  // refreshed to show them.
  if (QM2::hud_heart && QM2::services.player_stats)
    QM2::hud_heart->J_UpdateHealth(QM2::services.player_stats->GetHp(),
                                   QM2::services.player_stats->GetMaxHp(), false, false);
  if (QM2::hud_stamina) QM2::hud_stamina->FromMenu_ForceUpdate();
  int& eaten = save->GeneralInt(SaveFile::SAVE_ENUMS::EAT_COUNT);
  // The lifetime counter sticks at its cap: 9999 + 1 is cut back to 9999.
  eaten = std::min(eaten + 1, kEatCountCap);
}

// Shortcut that skips the sub-command list. IsFood is what keeps a press on a non-food item from
// using it up.
void ItemGridLogic::EatInMenuByJumpPress() {
  if (current_menu_type != MT::Q1_TOOLS_ITEMS || !_cursor_in_left_pane) return;
  if (IsFood(grid::DefOf(IdUnderCursor()))) FromSubCommands_EatInMenu();
}

// ---- bat and armour ----

namespace {

// Ids 6-9 are the bats (levels 1-4), ids 10-13 the armours (levels 0-3); the sound's pitch falls
// with the level.
void Wear(int id, int first_id, VIZU_PALETTE_GROUP group, int first_level, int sound) {
  // k is the step within a family of four, and ids outside it do nothing. For the bat id 8, k is 8
  // - 6 = 2, which gives pitch 1.2 - 0.2 = 1.0 and level 1 + 2 = 3.
  const int k = id - first_id;
  if (k < 0 || k > 3) return;
  if (QM2::services.sound)
    QM2::services.sound->PlayGlobalCommonSfx(sound, 1, 1.2f - 0.1f * static_cast<float>(k), 1);
  if (QM2::vizu_script) QM2::vizu_script->ChangePaletteAndStats(group, first_level + k, false);
}

}  // namespace

void ItemGridLogic::FromSubCommands_WearBat() { Wear(IdUnderCursor(), 6, VIZU_PALETTE_GROUP::BAT, 1, 249); }

void ItemGridLogic::FromSubCommands_WearArmor() {
  Wear(IdUnderCursor(), 10, VIZU_PALETTE_GROUP::ARMOR, 0, 248);
}

// ---- equipping ----

void ItemGridLogic::FromSubCommands_Equip() {
  if (ThingWheelLogic* wheel = Wheel())
    wheel->HandleEquipOnToolHudEvent(false, IdUnderCursor(), _cursor_index, false, -1);
}

// Polls the right stick. The diamond is told each time whether the stick is outside its 0.4 dead
// zone, and the rest runs only on a stick click.
void ItemGridLogic::CheckForEquipRequest() {
  ThingWheelLogic* wheel = Wheel();
  IControlAdapter* c = QM2::director ? QM2::director->control : nullptr;
  if (!wheel || !c) return;
  const bool active = !c->IsControlStickDeadZone(0.4f, false);
  wheel->MoveDiamondFromMenu(active, false);
  if (!c->RIGHT_STICK_CLICK) return;
  wheel->MoveDiamondFromMenu(active, true);
  if (eng::SpriteRenderer* s = _PaneSprite(_cursor_in_left_pane, _cursor_index))
    grid::Wobble(&s->transform(), {1, 1, 1});
  // No wheel slot is named here, unlike in EquipWheel, which passes its own index as the last
  // argument.
  wheel->HandleEquipOnWheelEvent(IdUnderCursor(), _cursor_index, false, -1, -1);
  wheel->JuiceTweenDiamond(false);
  // Equipping can change which wheel slot holds the item under the cursor, so the pulsing slot is
  // looked up again.
  _FindWheelIndexToHighlight();
}

// Same steps as a stick click in CheckForEquipRequest, but the caller chooses the wheel slot.
void ItemGridLogic::EquipWheel(int wheel_index) {
  ThingWheelLogic* wheel = Wheel();
  if (!wheel) return;
  if (eng::SpriteRenderer* s = _PaneSprite(_cursor_in_left_pane, _cursor_index))
    grid::Wobble(&s->transform(), {1, 1, 1});
  wheel->HandleEquipOnWheelEvent(IdUnderCursor(), _cursor_index, false, -1, wheel_index);
  wheel->JuiceTweenDiamond(false);
  _FindWheelIndexToHighlight();
}

// ---- the talking item ----

std::string ItemGridLogic::_VudeLineKey() const {
  SaveFile* save = QM2::save_file;
  if (!save) return "VUDE_SAYINGS_3";
  // The order is the priority: a recorded boss saying wins over all chapter progress.
  // WALL_2_PASSED matters only once CH_3_OVER is set, and before that the third set is used.
  if (save->OC_Exists("VUDE_BOSS_SAYING")) return "VUDE_BOSS_SAYING";
  if (save->GetBoolByName("CH_3_OVER"))
    return save->GetBoolByName("WALL_2_PASSED") ? "VUDE_SAYINGS_5" : "VUDE_SAYINGS_4";
  return "VUDE_SAYINGS_3";
}

void ItemGridLogic::VudeSays() {
  SaveFile* save = QM2::save_file;
  if (!save) return;
  const std::string key = _VudeLineKey();
  auto found = DB::line_id_map.find(key);
  if (found == DB::line_id_map.end()) return;
  // The key gives the number of the first line in a block. Up to 20 consecutive numbers are tried
  // and the first line whose condition holds is spoken; if none does, nothing is shown or played.
  for (int i = 0; i < 20; ++i) {
    const int number = found->second + i;
    DB::missionCheckByLines(number);
    // Gaps and numbers outside the table are skipped without ending the search.
    if (number < 0 || static_cast<size_t>(number) >= DB::lines.size() || !DB::lines[number]) continue;
    const std::string line = grid::LineBreaks(*DB::lines[number]);
    // A line may have the form condition||||words. For "A||||Hello" the bar is found at 1, so the
    // condition is "A" and the words start at 1 + 4. A line without the bar is all words and hands
    // an empty condition to the same check.
    const size_t bar = line.find("||||");
    const std::string condition = bar == std::string::npos ? std::string() : line.substr(0, bar);
    const std::string words = bar == std::string::npos ? line : line.substr(bar + 4);
    if (!save->QL_EvaluateExpression(condition)) continue;
    if (text) {
      auto says = DB::TRANSLATE_map.find("VUDE_SAYS");
      text->SetText(DB::LANG_item_name_prefix + grid::DefOf(kTalkingItem).item_name.value_or("") +
                    DB::LANG_item_name_suffix + (says != DB::TRANSLATE_map.end() ? says->second : "") +
                    "<#162c18>" + words);
      // All words are hidden before the tween begins, so the full text does not flash up first.
      // The word count is taken after SetText because it depends on the new text.
      text->SetMaxVisibleWords(0);
      const int total = text->wordCount();
      eng::RichText* shown = text;
      eng::engine()
          .tweens()
          .Value(0, 1, 1,
                 [shown, total](float t) {
                   // Nothing shows during the first quarter, then words appear in proportion. With
                   // 20 words, t = 0.5 gives 0.25 / 0.75 * 20 = 6.7, rounded to 7. From 0.95 on a
                   // number above any real count shows everything, so rounding cannot hold back
                   // the last word.
                   int n = 0;
                   if (t >= 0.95f)
                     n = 99999;
                   else if (t > 0.25f)
                     n = static_cast<int>(std::lround((t - 0.25f) / 0.75f * static_cast<float>(total)));
                   shown->SetMaxVisibleWords(n);
                 })
          .SetUnscaled()
          .SetHolder(gameObject());
    }
    vude_talk_timer = 1;
    // The opening line of this one set has its own sound; later lines of the set use the common
    // one.
    if (key == "VUDE_SAYINGS_5" && i == 0)
      grid::Sfx(90, 1.3f, 1);
    else
      grid::Sfx(244, 1, 2);
    return;
  }
}
