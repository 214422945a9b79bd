// The pause menu's pop-up command list.
#include "ui/sub_commands_logic.h"

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/save_file.h"
#include "core/vizu_query_status.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/tween.h"
#include "engine/physics/box_collider3d.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "port/photo_viewer.h"
#include "port/screen_shot_file_manager.h"
#include "ui/item_grid_logic.h"
#include "ui/menu_logic.h"

namespace {
using MT = MenuLogic_MENU_TYPE;
// World and local coordinates are both in play here: the closed list is parked at this local
// position, while _Open places it at a world position.
const eng::Vec3 kParkPosition{50, 50, 0};
constexpr float kExpandTime = 0.125f;
constexpr float kShrinkTime = 0.06125f;

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// The photo's album state in the current save slot.
int AlbumState(int photo_index) {
  // Each save slot owns a run of 100 entries, so photo 7 in slot 2 reads entry 207. An index
  // outside the table yields 0, which is neither the 1 nor the 2 that callers test for.
  const int at = photo_index + 100 * SaveFile::SaveFileIndex();
  if (at < 0 || at >= static_cast<int>(SaveFile::albumStatus.size())) return 0;
  return SaveFile::albumStatus[static_cast<size_t>(at)];
}
}  // namespace

// ---- MenuSubCommands ----

void MenuSubCommands::InitFields(SubCommandsLogic* controlLogic) { controller = controlLogic; }

void MenuSubCommands::Start() {
  if (!button) button = object()->GetComponent<eng::TouchButton>();
  // The flag is set only once a button exists, so a call that finds none leaves the subscription
  // open for a later one, and a repeated call cannot add a second listener that would report each
  // press twice.
  if (!button || _subscribed) return;
  _subscribed = true;
  button->onButtonDown.AddListener(
      [this](eng::TouchButton& source, const eng::TouchHit& hit) { OnPointerClick(source, hit); });
}

void MenuSubCommands::OnPointerClick(eng::TouchButton& source, const eng::TouchHit& hit) {
  (void)source;
  if (!text || !controller) return;
  const int index = text->FindIntersectingLink(hit.screenPosition);
  if (index < 0) return;
  const eng::TextInfo& info = text->textInfo();
  // The link index comes from the hit test, so it is checked against the link table before it is
  // used as a subscript.
  if (index >= static_cast<int>(info.linkInfo.size())) return;
  const std::optional<int> link_id = eng::TryParseInt(info.linkInfo[static_cast<size_t>(index)].GetLinkID());
  controller->OnPointerRichTextClick(index, link_id.value_or(index));
}

// ---- SubCommandsLogic ----

void SubCommandsLogic::Awake() {
  QM2::sub_commands = this;
  // This publishes the address of the pointer, not the text itself, so readers of MenuServices see
  // whatever _text holds later, including the value found on the next line. It also means the
  // address must be withdrawn before this component goes away.
  MenuServices::sub_command_text = &_text;
  if (!_text) _text = object()->GetComponentInChildren<eng::RichText>(true);
  if (!clickHandler && _text) clickHandler = _text->object()->GetComponent<MenuSubCommands>();
  // OnPointerClick does nothing until the handler has both a controller and a text, so both are
  // supplied here. A text already assigned to the handler is kept.
  if (clickHandler) {
    clickHandler->InitFields(this);
    if (!clickHandler->text) clickHandler->text = _text;
  }
  _valid_subcommands = {"WEAR_BAT", "WEAR_ARMOR", "EXTINGUISH_LIGHT"};
  _curr_state = SUB_CMD_STATE::OFFLINE;
  transform().SetLocalPosition(kParkPosition);
}

// Each global is cleared only while it still refers to this instance, so destroying an old list
// does not unregister a newer one that has taken its place.
void SubCommandsLogic::OnDestroy() {
  if (QM2::sub_commands == this) QM2::sub_commands = nullptr;
  if (MenuServices::sub_command_text == &_text) MenuServices::sub_command_text = nullptr;
}

void SubCommandsLogic::_Sfx(int clip) const {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(clip, 1, 1, 2);
}

MenuLogic_MENU_TYPE SubCommandsLogic::_Page() const {
  return QM2::menu ? QM2::menu->CurrentMenuType() : MT::NONE;
}

void SubCommandsLogic::HandleConfirmPress(eng::Vec3 cursor_pos, const ItemGridLogic_ItemOrToolDef& item_def,
                                          int le_cursor_index) {
  // This test comes before the IsActive test, so a thing without commands gets sound 123 even
  // while the list is open. Otherwise the first confirm opens the list and the next one runs the
  // selected entry.
  if (!item_def.commands || item_def.commands->empty()) return _Sfx(123);
  if (IsActive()) return TIDAL_ExecuteSubCommand();
  _Sfx(122);
  _command_selected_index = 0;
  TIDAL_BuildSubCommandsList(item_def, le_cursor_index);
  _Open(cursor_pos + eng::Vec3{1, 0, 0});
}

void SubCommandsLogic::HandleConfirlmPressedInAlbum(eng::Vec3 cursorPosition, int cursorIndex) {
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  if (!store || !store->FileExistInSlot(cursorIndex)) return _Sfx(123);
  if (IsActive()) return TIDAL_ExecuteSubCommand();
  _Sfx(122);
  // The photo must be stored before the list is built, because BuildAlbumSubCommands and the
  // display string both look up the album state through selectItemIndex.
  selectItemIndex = cursorIndex;
  _command_selected_index = 0;
  BuildAlbumSubCommands();
  _Open(cursorPosition + eng::Vec3{2, -1, 0});
}

void SubCommandsLogic::_Open(eng::Vec3 at) {
  // The text is set first so that the preferred size measured below belongs to the new entries and
  // not to the previous list.
  _Redraw();
  if (_text) {
    const eng::Vec2 size = _text->GetPreferredValues();
    // The panel is scaled by w and h while the touch box is 2w by 2h, centred at (w, -h), so it
    // reaches right and down from the origin. A text of 5 by 2.6 gives w = 4 and h = 2: the box
    // spans x 0 to 8 and y -4 to 0.
    const float w = (size.x + 1) / 1.5f, h = (size.y + 0.4f) / 1.5f;
    if (_bg_transform) _bg_transform->SetLocalScale({w, h, 1});
    if (clickHandler)
      if (auto* box = clickHandler->object()->GetComponent<eng::BoxCollider3D>()) {
        box->SetSize({2 * w, 2 * h, 1});
        box->SetCenter({w, -h, 0});
      }
  }
  eng::Tweens& tweens = eng::engine().tweens();
  // A list reopened within the shrink time of Dismiss still has a parking call pending. Left
  // running, it would move the open list away and reset selectItemIndex to 0.
  if (_park_call) tweens.Cancel(_park_call);
  _park_call = 0;
  transform().SetPosition(at);
  transform().SetLocalScale(_small_scale);
  tweens.Scale(object(), _expanded_scale, kExpandTime).SetUnscaled();
  _curr_state = SUB_CMD_STATE::AWAITING_SELECTION;
}

void SubCommandsLogic::_AddSubCommandEntryToList(const std::string& base_cmd,
                                                 const std::string& cmd_instructions) {
  // Duplicates are judged by instruction, not by label, and the first label wins: "ACT1,EAT"
  // followed by "ACT2,DRINK" gives one entry shown as EAT, since both carry the instruction EAT.
  // Checking this before the capacity means a duplicate never throws, even when the list is full.
  for (int i = 0; i < _command_list_size; ++i)
    if (_commands_instructions[static_cast<size_t>(i)] == cmd_instructions) return;
  if (_command_list_size >= kMaxEntries)
    throw std::length_error("The sub-command list holds at most 8 entries. Culprit: " + cmd_instructions);
  // A word without a translation is shown as it stands.
  auto shown = DB::TRANSLATE_map.find(base_cmd);
  _commands_to_display[static_cast<size_t>(_command_list_size)] =
      shown != DB::TRANSLATE_map.end() ? shown->second : base_cmd;
  _commands_instructions[static_cast<size_t>(_command_list_size)] = cmd_instructions;
  ++_command_list_size;
}

void SubCommandsLogic::TIDAL_BuildSubCommandsList(const ItemGridLogic_ItemOrToolDef& item_def,
                                                  int le_cursor_index) {
  // Only the count is reset. Strings from an earlier list remain in the arrays, so readers must
  // stop at _command_list_size. The order of the calls below is the order on screen.
  _command_list_size = 0;
  const MT page = _Page();
  const std::string commands = item_def.commands.value_or("");
  if (page == MT::Q1_TOOLS_ITEMS) _AddSubCommandEntryToList("EQUIP", "EQUIP");
  const bool use_in_menu = Contains(commands, "USE_IN_MENU");
  if (use_in_menu) _AddSubCommandEntryToList("EAT", "EAT");
  if (Contains(commands, "TALK_VUDE")) _AddSubCommandEntryToList("TALK_VUDE", "TALK_VUDE");
  bool no_discard = false;
  size_t start = 0;
  // The last piece ends at commands.size(), which moves start one past it and ends the loop. An
  // empty text gives one empty piece that matches nothing.
  while (start <= commands.size()) {
    size_t end = commands.find(';', start);
    if (end == std::string::npos) end = commands.size();
    const std::string cmd = commands.substr(start, end - start);
    start = end + 1;
    if (cmd.rfind("ACT", 0) == 0) {
      // Five characters cover "ACT1," or "ACT2,". From "ACT1,WEAR_BAT,2" the action is
      // "WEAR_BAT,2": WEAR_BAT is checked against the allowed words and labels the entry, while
      // the whole action is kept as its instruction.
      const std::string action = cmd.size() > 5 ? cmd.substr(5) : "";
      if (const size_t comma = action.find(','); comma != std::string::npos) {
        const std::string base = action.substr(0, comma);
        if (_valid_subcommands.count(base)) _AddSubCommandEntryToList(base, action);
      } else if (_valid_subcommands.count(action)) {
        _AddSubCommandEntryToList(action, action);
      } else if (!use_in_menu && (action == "EAT" || action == "EAT_BOX" || action == "DRINK")) {
        IVizuScript* vizu = QM2::vizu_script;
        // Eating through an ACT command is offered only in map mode or with instant eating. Things
        // with USE_IN_MENU skip this branch because their EAT entry was added above without that
        // condition.
        const bool may_eat = vizu && (vizu->QueryStatus(VIZU_QUERY_STATUS::IN_MAP_MODE) ||
                                      vizu->QueryStatus(VIZU_QUERY_STATUS::ACCESS_INSTANT_EAT));
        if (may_eat) _AddSubCommandEntryToList(action == "DRINK" ? "DRINK" : "EAT", "EAT");
      }
    } else if (cmd == "NO_DISCARD") {
      no_discard = true;
    }
  }
  const bool is_item = item_def.classification == ItemGridLogic_ITEM_CLASS::ITEM;
  if (page == MT::Q1_TOOLS_ITEMS && is_item && !Contains(commands, "NO_DISCARD") &&
      !Contains(commands, "FREE") && QM2::save_file) {
    std::span<int> counts = QM2::save_file->FetchData(MT::Q12_ITEM_COUNTS, true);
    // The cursor index doubles as the index into the stack counts, so it is bounds-checked first.
    // Splitting needs a count of at least 2.
    if (le_cursor_index >= 0 && le_cursor_index < static_cast<int>(counts.size()) &&
        counts[static_cast<size_t>(le_cursor_index)] > 1)
      _AddSubCommandEntryToList("SPLIT_ITEM", "SPLIT_ITEM");
  }
  if (is_item && !no_discard) {
    _AddSubCommandEntryToList("GROUP", "GROUP");
    _AddSubCommandEntryToList("DISCARD", "DISCARD");
  }
  _AddSubCommandEntryToList("CANCEL", "CANCEL");
}

void SubCommandsLogic::BuildAlbumSubCommands() {
  _command_list_size = 0;
  _AddSubCommandEntryToList("SHOW", "SHOW");
  // Both labels carry the instruction LOCK. The label only shows what will happen, and the
  // direction is worked out from the album state when the entry is run.
  _AddSubCommandEntryToList(AlbumState(selectItemIndex) == 1 ? "LOCK" : "UNLOCK", "LOCK");
  _AddSubCommandEntryToList("DELETE", "DELETE");
  _AddSubCommandEntryToList("CANCEL", "CANCEL");
}

std::string SubCommandsLogic::_GetSubCmdDisplayString() const {
  std::string out = DB::LANG_subcommand_prefix;
  // Entry 2 of the album list is DELETE. For a locked photo it keeps its own colour even when
  // selected, so reordering BuildAlbumSubCommands means changing the index tested below.
  const bool locked_photo = _Page() == MT::Q1_ALBUM && AlbumState(selectItemIndex) == 2;
  for (int i = 0; i < _command_list_size; ++i) {
    if (i) out += "\n";
    if (locked_photo && i == 2)
      out += "<#436286>";
    else
      out += i == _command_selected_index ? "<#ffffff>" : "<#283258>";
    out += "<link=\"" + std::to_string(i) + "\">" + _commands_to_display[static_cast<size_t>(i)] +
           "</link></color>";
  }
  return out;
}

void SubCommandsLogic::_Redraw() {
  if (_text) _text->SetText(_GetSubCmdDisplayString());
}

void SubCommandsLogic::MoveCursor(DIRECTION dir) {
  if (dir != DIRECTION::UP && dir != DIRECTION::DOWN) return;
  if (_command_list_size <= 0) return;
  const int step = dir == DIRECTION::UP ? -1 : 1;
  // Adding the size keeps the dividend from going negative: with 4 entries, up from 0 gives (0 - 1
  // + 4) % 4 = 3, and down from 3 gives 8 % 4 = 0. The check for an empty list above prevents a
  // division by zero.
  _command_selected_index = (_command_selected_index + step + _command_list_size) % _command_list_size;
  _Sfx(124);
  _Redraw();
}

void SubCommandsLogic::OnPointerRichTextClick(int index, int linkId) {
  (void)linkId;
  if (clickCdLock) return;
  StartRoutine(_ClickRoutine(index));
}

eng::Routine SubCommandsLogic::_ClickRoutine(int index) {
  // The lock is taken before the first wait, so a second touch cannot start another routine while
  // this one is suspended.
  clickCdLock = true;
  _command_selected_index = index;
  _Sfx(124);
  _Redraw();
  // The pause lets the new highlight be seen before the command runs. It counts real time, so it
  // does not depend on the game's time scale.
  co_await eng::WaitRealSeconds{0.2f};
  TIDAL_ExecuteSubCommand();
  co_await eng::WaitRealSeconds{0.2f};
  clickCdLock = false;
}

void SubCommandsLogic::Dismiss() {
  selectItemIndex = 0;
  eng::Tweens& tweens = eng::engine().tweens();
  tweens.Scale(object(), _small_scale, kShrinkTime).SetUnscaled();
  if (_park_call) tweens.Cancel(_park_call);
  // Parking waits exactly as long as the shrink, so the list stays in place while the animation
  // plays. The callback zeroes the handle so that a later _Open or Dismiss does not try to cancel
  // a call that has already run.
  _park_call = tweens
                   .DelayedCall(
                       kShrinkTime,
                       [this] {
                         transform().SetLocalPosition(kParkPosition);
                         selectItemIndex = 0;
                         _park_call = 0;
                       },
                       object(), true)
                   .id();
  // The state changes at once and not when the shrink ends, so IsActive is already false during
  // the animation and a confirm in that time opens a new list.
  _curr_state = SUB_CMD_STATE::OFFLINE;
}

void SubCommandsLogic::HandleCancelPress() {
  Dismiss();
  clickCdLock = false;
  _Sfx(123);
}

void SubCommandsLogic::TIDAL_ExecuteSubCommand() {
  // This also covers an empty list, where no index is in range.
  if (_command_selected_index < 0 || _command_selected_index >= _command_list_size) return;
  const std::string& instruction = _commands_instructions[static_cast<size_t>(_command_selected_index)];
  // An entry made from "ACT1,WEAR_BAT,2" keeps "WEAR_BAT,2": its word before the first "," decides.
  const std::string word = instruction.substr(0, instruction.find(','));
  ItemGridLogic* grid = QM2::item_grid;
  // The list is closed before the grid method runs, so that method finds IsActive false and
  // selectItemIndex reset to 0. Commands that need the photo index therefore do not go through
  // here.
  auto close_then = [this, grid](void (ItemGridLogic::*action)()) {
    Dismiss();
    if (grid) (grid->*action)();
  };
  if (word == "EQUIP") return close_then(&ItemGridLogic::FromSubCommands_Equip);
  if (word == "EAT") return close_then(&ItemGridLogic::FromSubCommands_EatInMenu);
  if (word == "TALK_VUDE") return close_then(&ItemGridLogic::VudeSays);
  if (word == "WEAR_BAT") return close_then(&ItemGridLogic::FromSubCommands_WearBat);
  if (word == "WEAR_ARMOR") return close_then(&ItemGridLogic::FromSubCommands_WearArmor);
  if (word == "SPLIT_ITEM") return close_then(&ItemGridLogic::FromSubCommands_Split);
  if (word == "GROUP") return close_then(&ItemGridLogic::HandleSwap);
  if (word == "DISCARD") return close_then(&ItemGridLogic::FromSubCommands_Discard);
  if (word == "EXTINGUISH_LIGHT") {
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::EXTINGUISH_LIGHT, 0);
    return;
  }
  if (word == "CANCEL") {
    Dismiss();
    return _Sfx(123);
  }
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  if (word == "SHOW") {
    _Sfx(122);
    PhotoViewer* viewer = QM2::menu ? QM2::menu->photoViewer : nullptr;
    if (store && viewer) viewer->ShowImage(store->GetPhotoPath(selectItemIndex));
    return;
  }
  if (word == "LOCK") {
    _Sfx(122);
    // State 2 means locked. The entry toggles: 2 becomes 1, and any other state becomes 2. The
    // list is then rebuilt so its label follows the new state, with the selection unchanged and
    // the list still open.
    const bool now_locked = AlbumState(selectItemIndex) != 2;
    if (QM2::save_file) QM2::save_file->UpdateAlbumState(selectItemIndex, now_locked ? 2 : 1);
    if (grid) grid->ToggleLockIcon(selectItemIndex, now_locked);
    BuildAlbumSubCommands();
    return _Redraw();
  }
  if (word == "DELETE") {
    _Sfx(122);
    // A locked photo is kept: the sound has played, but nothing is deleted and the list stays
    // open.
    if (AlbumState(selectItemIndex) == 2) return;
    const int photo = selectItemIndex;
    if (store) store->DeleteScreenShot(photo);
    if (grid) grid->ResetAlbumSprite(photo);
    Dismiss();
  }
}
