// The opening menu's side screens: copying and erasing a save slot, the credits and the hand-over
// to the director's options pages.
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "level/animated_tile_logic.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "ui/opening_menu_logic.h"

namespace {

using STATE = OpeningMenuLogic::STATE;

// Gives null until the director and its control exist. The callers fetch it afresh each frame and
// skip the input they would read from it when it is missing.
IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }
VirtualController* Vc() {
  IControlAdapter* c = Control();
  return c ? c->vc : nullptr;
}
void PlayGlobal(int common_sound) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(common_sound, 1, 1, 2);
}

constexpr int kEraseSound = 24, kCopySound = 145;
// These numbers index menu_choices and also serve as cursor values: kCopyIcon, kEraseIcon,
// kCreditsBox and kOptionsBox are handed to _BackToFileSelect so that the cursor returns to the
// box the side screen belongs to.
constexpr int kCopyIcon = 4, kEraseIcon = 5, kCreditsBox = 6, kCancelBox = 7, kConfirmBox = 8, kOptionsBox = 9;
constexpr eng::Vec3 kVizuCreditsStart{33.5f, 86.f, 0}, kVizuCreditsEnd{175.f, 86.f, 0}, kVizuOptions{-6.5f, 86.f, 0};

// Tells slots from the cancel box under the cursor, and also keeps the erase and copy operations
// to the keys "file_0" to "file_3".
bool IsSlot(int box) { return box >= 0 && box <= 3; }

}  // namespace

// ---- screen configurations ----

void OpeningMenuLogic::_EnterSlotPick(const char* info_key) {
  if (info_text) info_text->SetText(DB::_Translate(info_key));
  // The old map must go first, since each _MoveMapAllow adds its box to the screen and the fade
  // below works from that set. Up and down form a ring: 7, 0, 1, 2, 3 and back to 7.
  _ClearMoveMap();
  _MoveMapAllow(0, kCancelBox, 1, -1, -1);
  _MoveMapAllow(1, 0, 2, -1, -1);
  _MoveMapAllow(2, 1, 3, -1, -1);
  _MoveMapAllow(3, 2, kCancelBox, -1, -1);
  _MoveMapAllow(kCancelBox, 3, 0, -1, -1);
  _DisappearUnavailableMenuChoices(false);
  // The cursor starts on cancel, so a confirm pressed without moving leaves the screen and picks
  // no slot.
  menuChoiceIndex = kCancelBox;
}

void OpeningMenuLogic::_EnterConfirmPair(bool with_target) {
  _ClearMoveMap();
  // With only two boxes, left and right both lead to the other one. The slots added below get -1
  // for all four moves: they stay on the screen, but the cursor can't reach them.
  _MoveMapAllow(kCancelBox, -1, -1, kConfirmBox, kConfirmBox);
  _MoveMapAllow(kConfirmBox, -1, -1, kCancelBox, kCancelBox);
  _MoveMapAllow(_menu_choice_to_EX, -1, -1, -1, -1);
  if (with_target) _MoveMapAllow(_menu_choice_to_EX2, -1, -1, -1, -1);
  if (UseMode == SelectMode::Click) {
    if (MenuChoiceLogic* b = _Box(kCancelBox)) b->HighlightSet(true);
    if (MenuChoiceLogic* b = _Box(kConfirmBox)) b->HighlightSet(false);
  }
  _DisappearUnavailableMenuChoices(false);
  // Starting on cancel means that erasing or overwriting a slot takes a deliberate move to box 8
  // before the confirm.
  menuChoiceIndex = kCancelBox;
}

void OpeningMenuLogic::_EnterSideScreen(STATE s) {
  void (OpeningMenuLogic::*fn)() = nullptr;
  // Whoever asks for a screen after the slot pick must store the picked slots in these members
  // before calling _GoToState, because the texts and the operations below use them on entry.
  const int src = _menu_choice_to_EX, tgt = _menu_choice_to_EX2;
  switch (s) {
    case STATE::ERASE_1:
      _EnterSlotPick("OP_ERASE_1");
      fn = &OpeningMenuLogic::_STATE_Erase1;
      break;
    case STATE::ERASE_2:
      // Slots count from 0 in the code and from 1 on the screen: src 2 is shown as 3.
      if (info_text) info_text->SetText(eng::Format(DB::_Translate("OP_ERASE_2"), src + 1));
      _EnterConfirmPair(false);
      fn = &OpeningMenuLogic::_STATE_Erase2;
      break;
    case STATE::ERASE_3:
      if (info_text) info_text->SetText(DB::_Translate("OP_ERASE_3"));
      if (MenuChoiceLogic* b = _Box(src)) b->AnimateSwapText(MenuChoiceLogic::EmptySlotLabel());
      // The erase runs once, here on entry. _STATE_Erase3 then only holds the closing picture, so
      // the slot is already rewritten while the message stands.
      _PeformEraseOperation(src);
      fn = &OpeningMenuLogic::_STATE_Erase3;
      break;
    case STATE::COPY_1:
      _EnterSlotPick("OP_COPY_1");
      fn = &OpeningMenuLogic::_STATE_Copy1;
      break;
    case STATE::COPY_2:
      // This case lays out no moves and places no cursor of its own. The source slot is kept from
      // being chosen as the target in _STATE_Copy2, not by the move map.
      if (info_text) info_text->SetText(eng::Format(DB::_Translate("OP_COPY_2"), src + 1));
      fn = &OpeningMenuLogic::_STATE_Copy2;
      break;
    case STATE::COPY_3:
      if (info_text)
        info_text->SetText(eng::Format(DB::_Translate("OP_COPY_3A"), src + 1, tgt + 1) + "\n" +
                           eng::Format(DB::_Translate("OP_COPY_3B"), tgt + 1));
      _EnterConfirmPair(true);
      fn = &OpeningMenuLogic::_STATE_Copy3;
      break;
    case STATE::COPY_4:
      if (info_text) info_text->SetText(DB::_Translate("OP_COPY_4"));
      if (MenuChoiceLogic* target = _Box(tgt)) {
        const MenuChoiceLogic* source = _Box(src);
        // The target takes over the label shown on the source box, so the save text needn't be
        // read again. A missing box or label gives an empty string.
        target->AnimateSwapText(source && source->_text ? source->_text->text() : std::string());
      }
      _PeformCopyOperation(src, tgt);
      fn = &OpeningMenuLogic::_STATE_Copy4;
      break;
    case STATE::CREDITS:
      _MoveVizuAndMainCamera(kVizuCreditsStart);
      _MoveArt(4);
      // The credits roll over the art alone: the file select's boxes fade, its line and the
      // service buttons go (the file select brings them back), and the speed icon stands free.
      _ClearMoveMap();
      _DisappearUnavailableMenuChoices(false);
      if (info_text) info_text->SetAlpha(0);
      if (QM2::tv_hud) QM2::tv_hud->SetSDKButtonsVisual(false);
      _SetSpeedIcon(0);
      // These requests and the layout last until the end of _STATE_Credits takes them back. A new
      // way out of the credits has to do the same.
      if (VirtualController* vc = Vc()) {
        vc->SetConfirmButtonRequest(true, ConfirmButtonType::SpeedUp);
        vc->SetToolIconRequest(true, ToolButtonType::RollBack, -1);
        vc->SetControllerLayout(ControllerLayout::Credit);
      }
      fn = &OpeningMenuLogic::_STATE_Credits;
      break;
    case STATE::OP_OPTIONS_SETTINGS:
      _MoveVizuAndMainCamera(kVizuOptions);
      _MoveArt(6);
      // The page stands alone on the art: the file select's boxes fade (they come back with it).
      _ClearMoveMap();
      _DisappearUnavailableMenuChoices(false);
      // The options' lines stand where the file select's info line is: it comes back with the
      // file select.
      if (info_text) info_text->SetAlpha(0);
      // The director receives this menu so that the options can come back through DoThing or
      // DesummonedOptions. Until then the page is stepped by FROM_OP_MENU_update.
      if (QM2::director) QM2::director->FROM_OP_MENU_summon(this);
      fn = &OpeningMenuLogic::_STATE_ForceUpdateDirectorLoop;
      break;
    case STATE::CONTROLS_TRANSITION_OUT:
      fn = &OpeningMenuLogic::_STATE_ForceUpdateDirectorLoop;
      break;
    case STATE::CONTROLS_REBINDING:
      fn = &OpeningMenuLogic::_STATE_ControlsRebinding;
      break;
    default:
      break;
  }
  // Assigned after the switch, so a state routine set during one of the cases would be overwritten
  // here. A state without a case ends with no routine.
  StateFn = fn;
}

// ---- erase ----

// Picking the source slot of an erase or a copy: a slot goes on to `next`, the cancel box or
// cancel back to file select on the screen's icon.
void OpeningMenuLogic::_PickSourceSlot(STATE next, int icon) {
  _DetectAndRenderMenuSelection(true);
  IControlAdapter* c = Control();
  if (!c) return;
  // The slot test comes first: when confirm and cancel arrive in the same frame on a slot, the
  // confirm wins.
  if (c->CONFIRM_PRESSED && IsSlot(menuChoiceIndex)) {
    // Stored before _GoToState, since the next screen formats its line from it on entry.
    _menu_choice_to_EX = menuChoiceIndex;
    _Advance();
    _GoToState(next);
  } else if ((c->CONFIRM_PRESSED && menuChoiceIndex == kCancelBox) || c->CANCEL_PRESSED) {
    _Back();
    _BackToFileSelect(icon);
  }
}

// The confirm pair: confirm on box 8 plays the sound and goes on to `next`; any other confirm, or
// cancel, back to file select on the screen's icon.
void OpeningMenuLogic::_ConfirmPair(int sound, STATE next, int icon) {
  // Doesn't move the cursor itself: both callers run _DetectAndRenderMenuSelection first, so the
  // confirm counts for the box the cursor has just reached.
  IControlAdapter* c = Control();
  if (!c) return;
  if (c->CONFIRM_PRESSED && menuChoiceIndex == kConfirmBox) {
    PlayGlobal(sound);
    _GoToState(next);
  } else if (c->CONFIRM_PRESSED || c->CANCEL_PRESSED) {
    _Back();
    _BackToFileSelect(icon);
  }
}

// The two-second closing screen: the slots named (one or two) and box 8 lit, box 7 dim.
void OpeningMenuLogic::_ClosingScreen(int slot_a, int slot_b) {
  // An erase passes its slot twice, and the second one becomes -1, for which _Box gives null.
  // Erasing slot 2 lights 2 and 8; copying 0 to 3 lights 0, 3 and 8.
  for (int lit : {slot_a, slot_b == slot_a ? -1 : slot_b, kConfirmBox})
    if (MenuChoiceLogic* b = _Box(lit)) b->Highlight(true);
  if (MenuChoiceLogic* b = _Box(kCancelBox)) b->Highlight(false);
  if (_wait_time > 2.f) _BackToFileSelect(0);
}

void OpeningMenuLogic::_STATE_Erase1() { _PickSourceSlot(STATE::ERASE_2, kEraseIcon); }

void OpeningMenuLogic::_STATE_Erase2() {
  _DetectAndRenderMenuSelection(true);
  // Lit again after the selection is drawn, so the slot in question stays marked while the cursor
  // is on box 7 or 8.
  if (MenuChoiceLogic* b = _Box(_menu_choice_to_EX)) b->Highlight(true);
  _ConfirmPair(kEraseSound, STATE::ERASE_3, kEraseIcon);
}

void OpeningMenuLogic::_STATE_Erase3() { _ClosingScreen(_menu_choice_to_EX, _menu_choice_to_EX); }

void OpeningMenuLogic::_PeformEraseOperation(int save_index_to_erase) {
  if (!IsSlot(save_index_to_erase) || !QM2::save_file) return;
  // Erasing doesn't remove the entry: the slot gets the text of an empty save under the same key.
  const std::string text = QM2::save_file->_NS_CreateEmptySaveString(false);
  // The cache has to change along with the stored text, because HandleUserSave reloads a slot only
  // when its cache is missing or empty and would otherwise go on showing the old save.
  SlotCache(save_index_to_erase) = text;
  if (QM2::save_data_handler) QM2::save_data_handler->save(text, "file_" + std::to_string(save_index_to_erase));
  if (MenuChoiceLogic* b = _Box(save_index_to_erase)) b->SwapBoxSprite(false);
}

// ---- copy ----

void OpeningMenuLogic::_STATE_Copy1() { _PickSourceSlot(STATE::COPY_2, kCopyIcon); }

// Example with source 1: a down press on box 0 lands on 1, and the second selection call sees the
// same press and goes on to 2. That call passes false, so the move doesn't sound twice.
void OpeningMenuLogic::_STATE_Copy2() {
  _DetectAndRenderMenuSelection(true);
  if (MenuChoiceLogic* b = _Box(_menu_choice_to_EX)) b->Highlight(true);
  // A move that lands on the source goes on one more box the same way.
  if (menuChoiceIndex == _menu_choice_to_EX) _DetectAndRenderMenuSelection(false);
  IControlAdapter* c = Control();
  if (!c) return;
  if ((c->CONFIRM_PRESSED && menuChoiceIndex == kCancelBox) || c->CANCEL_PRESSED) {
    _Back();
    _BackToFileSelect(kCopyIcon);
  } else if (c->CONFIRM_PRESSED && IsSlot(menuChoiceIndex) && menuChoiceIndex != _menu_choice_to_EX) {
    _Advance();
    // Like the source, the target must be set before _GoToState: the COPY_3 entry names it in its
    // text and adds its box to the screen.
    _menu_choice_to_EX2 = menuChoiceIndex;
    _GoToState(STATE::COPY_3);
  }
}

void OpeningMenuLogic::_STATE_Copy3() {
  if (MenuChoiceLogic* b = _Box(_menu_choice_to_EX)) b->Highlight(true);
  if (MenuChoiceLogic* b = _Box(_menu_choice_to_EX2)) b->Highlight(true);
  _DetectAndRenderMenuSelection(true);
  _ConfirmPair(kCopySound, STATE::COPY_4, kCopyIcon);
}

void OpeningMenuLogic::_STATE_Copy4() { _ClosingScreen(_menu_choice_to_EX, _menu_choice_to_EX2); }

void OpeningMenuLogic::_PeformCopyOperation(int index_to_copy_from, int index_to_copy_to) {
  if (!IsSlot(index_to_copy_from) || !IsSlot(index_to_copy_to)) return;
  // Taken as a copy of its own before the target's cache is written. A source that was never read
  // counts as empty text.
  const std::string text = SlotCache(index_to_copy_from).value_or("");
  SlotCache(index_to_copy_to) = text;
  if (QM2::save_data_handler) QM2::save_data_handler->save(text, "file_" + std::to_string(index_to_copy_to));
  const MenuChoiceLogic* source = _Box(index_to_copy_from);
  // The target's picture follows the source's cleared flag, without looking into the save text.
  // With no source box the flag counts as false.
  if (MenuChoiceLogic* target = _Box(index_to_copy_to)) target->SwapBoxSprite(source && source->cleared_save_file);
}

// ---- touch rows of the side screens ----

bool OpeningMenuLogic::_DispatchSideTouch(int box) {
  // The rows are chosen by routine name, so renaming a state routine means changing its string
  // here as well. The name is refreshed once per frame; the else-if chain makes sure one touch
  // runs one row at most.
  const std::string& name = stateFnName;
  if (name == "_STATE_Erase1") {
    if (box == kCancelBox) {
      _Back();
      _BackToFileSelect(kEraseIcon);
    } else {
      // _EnterSlotPick offers only the slots and the cancel box, so whatever isn't cancel is taken
      // as a slot.
      _menu_choice_to_EX = box;
      _Advance();
      _GoToState(STATE::ERASE_2);
    }
  } else if (name == "_STATE_Erase2") {
    if (box == kConfirmBox) {
      PlayGlobal(kEraseSound);
      _GoToState(STATE::ERASE_3);
    } else if (box == kCancelBox) {
      _Back();
      _BackToFileSelect(kEraseIcon);
    }
  } else if (name == "_STATE_Copy1") {
    if (box == kCancelBox) {
      _Back();
      _BackToFileSelect(kCopyIcon);
    } else {
      _menu_choice_to_EX = box;
      _Advance();
      _GoToState(STATE::COPY_2);
      notCopyOrEraser = false;
    }
  } else if (name == "_STATE_Copy2") {
    if (box == kCancelBox) {
      _Back();
      _BackToFileSelect(kCopyIcon);
    } else if (box == _menu_choice_to_EX) {
      notCopyOrEraser = false;
    } else {
      notCopyOrEraser = false;
      _Advance();
      _menu_choice_to_EX2 = box;
      _GoToState(STATE::COPY_3);
    }
  } else if (name == "_STATE_Copy3") {
    if (box == kConfirmBox) {
      PlayGlobal(kCopySound);
      _GoToState(STATE::COPY_4);
    } else if (box == kCancelBox) {
      _Back();
      _BackToFileSelect(kCopyIcon);
    } else {
      notCopyOrEraser = false;
    }
  } else {
    return false;
  }
  // True means that the touch belonged to a side screen, even if it changed nothing, such as a
  // touch on the source slot in _STATE_Copy2.
  return true;
}

// ---- credits ----

void OpeningMenuLogic::_SetSpeedIcon(int kind) {
  AnimatedTileLogic* icon = _AT_array[8];
  eng::SpriteRenderer* sr = icon ? icon->spriteRenderer() : nullptr;
  const SpriteLib* lib = QM2::sprite_lib;
  if (!sr || !lib) return;
  // An index past the end of the sheet gives null, which shows no icon.
  auto pick = [](const SpriteLib::Sprites& s, size_t i) { return i < s.size() ? s[i] : nullptr; };
  switch (kind) {
    case 1:  // fast forward
      sr->SetSprite(pick(lib->q1_tiles, 39));
      // The scale must be reset because rewind uses the same picture mirrored and leaves the icon
      // flipped.
      icon->transform().SetLocalScale({1, 1, 1});
      break;
    case -1:  // rewind
      sr->SetSprite(pick(lib->q1_tiles, 39));
      icon->transform().SetLocalScale(GL::flipped_x);
      break;
    case 2:  // paused
      sr->SetSprite(pick(lib->q1_tiles, 40));
      break;
    default:  // normal speed: no icon (the blank item picture)
      sr->SetSprite(nullptr);
      break;
  }
}

void OpeningMenuLogic::_STATE_Credits() {
  // Input and scrolling both wait until the 0.35 s screen change is over.
  if (_wait_time < MENU_TRANS_TIME) return;
  // The on-screen pad's buttons, or at the desk the keys and pads of the same actions.
  IControlAdapter* c = Control();
  const MenuKeys keys = ReadMenuKeys();
  const bool confirm_held = (c && c->DEPREC_confirm_held_ultra()) || keys.confirm_held;
  const bool tool_held = (c && c->DEPREC_cancel_held_ultra()) || keys.tool_held;
  // Holding both pauses the roll: the return skips the timer and the exit keys too, and the speed
  // keeps its value for when a button is let go.
  if (confirm_held && tool_held) {
    _SetSpeedIcon(2);
    return;
  }
  const float dt = eng::time().deltaTime;
  float& speed = _fx_timer;
  if (confirm_held) {
    // The lower bound of 0 drops a rewind at once: from -12 the next frame starts at 0, not at
    // -11.6. From normal speed the top of 20 is reached in just under a second.
    speed = std::clamp(speed + 20.f * dt, 0.f, 20.f);
    _SetSpeedIcon(1);
  } else if (tool_held) {
    speed = std::clamp(speed - 20.f * dt, -20.f, 0.f);
    _SetSpeedIcon(-1);
  } else {
    // Closes a tenth of the gap to normal speed per frame, whatever the frame's length: 11 goes to
    // 10, then to 9.1.
    speed = eng::mathf::MoveTowards(speed, 1.f, std::fabs(speed - 1.f) / 10.f);
    _SetSpeedIcon(0);
  }
  _credits_timer += dt * speed;
  // The length in seconds at normal speed, 0.7 s per unit of text travel: 100 units take 70 s. If
  // there is no distance to travel, p becomes 2 and the credits end at once.
  const float span = std::fabs(_credits_text_end_location.y - _credits_text_start_location.y) * 0.7f;
  const float p = span > 0 ? _credits_timer / span : 2.f;
  if (credits_text) {
    // The text fades in over the first 4% of the roll, 2.8 s out of 70.
    const float a = std::min(1.f, p / 0.04f);
    if (std::fabs(credits_text->alpha() - a) > 0.0001f) credits_text->SetAlpha(a);
  }
  const bool leave_silently = (c && (c->SELECT_PRESSED || c->START_PRESSED)) || keys.select || keys.start;
  const bool jump = (c && c->JUMP_PRESSED) || keys.jump;
  // Rewinding past the start makes p negative, and this ends the credits just as running past the
  // end does.
  if (p >= 0.f && p <= 1.f && !leave_silently && !jump) {
    _PlaceVizu(eng::Vec3::Lerp(kVizuCreditsStart, kVizuCreditsEnd, p));
    if (bg_art) bg_art->SetLocalPosition(eng::Vec3::Lerp(_BG_ART_POSITIONS[4], _BG_ART_POSITIONS[5], p));
    // The text stands still during its fade-in and then covers its whole path in the other 96%: p
    // 0.52 gives q 0.5. The player and the art move from the very start.
    const float q = p < 0.04f ? 0.f : (p - 0.04f) / 0.96f;
    if (credits_text)
      credits_text->transform().SetLocalPosition(
          eng::Vec3::Lerp(_credits_text_start_location, _credits_text_end_location, q));
    return;
  }
  if (leave_silently) {
    if (credits_text) credits_text->transform().SetLocalPosition(_credits_text_start_location);
  } else if (p > 1.f) {
    _Advance();
  } else {
    // Reached by a jump press or by rewinding past the start.
    _Back();
  }
  _SetSpeedIcon(0);
  if (credits_text) credits_text->SetAlpha(0);
  _BackToFileSelect(kCreditsBox);
  if (VirtualController* vc = Vc()) {
    vc->SetConfirmButtonRequest(false, ConfirmButtonType::SpeedUp);
    vc->SetToolIconRequest(false, ToolButtonType::RollBack, -1);
    vc->SetControllerLayout(ControllerLayout::TitleScene_B);
  }
}

// ---- options ----

void OpeningMenuLogic::_STATE_ForceUpdateDirectorLoop() {
  // A question the HUD asks over the page (leave the game? log out?) takes the keys first: confirm
  // answers 确定 and cancel 取消, as its buttons do.
  TVHudLogic* hud = QM2::tv_hud;
  if (hud && hud->_confirm_dialog && hud->_confirm_dialog->activeInHierarchy()) {
    IControlAdapter* c = Control();
    const MenuKeys keys = ReadMenuKeys();
    const bool confirm = (c && c->CONFIRM_PRESSED) || keys.confirm;
    const bool cancel = (c && c->CANCEL_PRESSED) || keys.cancel;
    if (confirm)
      hud->ConfirmSure();
    else if (cancel)
      hud->CancelSure();
    // Keeps the answering press from also acting on the options page in this frame. The page isn't
    // stepped at all while the question is open, with or without an answer.
    if ((confirm || cancel) && c) c->SilenceAllInputsThisFrame();
    return;
  }
  if (QM2::director) QM2::director->FROM_OP_MENU_update();
}

void OpeningMenuLogic::DoThing(int thing) {
  switch (thing) {
    case 0:
      _GoToState(STATE::OP_OPTIONS_SETTINGS);
      break;
    case 1:
      _GoToState(STATE::CONTROLS_REBINDING);
      break;
    case 2:
    case 3:
      _GoToState(STATE::CONTROLS_TRANSITION_OUT);
      break;
    case 4:
      _BackToFileSelect(kOptionsBox);
      break;
    default:
      break;
  }
}

void OpeningMenuLogic::DesummonedOptions() { _BackToFileSelect(kOptionsBox); }
