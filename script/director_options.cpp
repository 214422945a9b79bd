// The director's options menu: the menu step, keys, arrow buttons, taps and page buttons, and the
// option commands.
#include <algorithm>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "port/pause_screen_rich_text.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

// Drives the options menu from a page, which is a list of string keys, and a cursor index into it.
// Keys, arrow buttons, taps and page buttons end in a key handed to _OptionsExecuteCmd, which
// swaps the page, changes a setting or leaves the menu. Longer steps, such as saving or rebinding,
// install themselves in _ControlFn and take over the menu step until it is cleared. Many changes
// only raise _rerender_options, and the menu step then redraws once. Rich-text links carry numbers
// instead of keys, and the table here maps keys to those numbers.
const std::unordered_map<std::string, int>& DirectorLogic::optionsLinkIdDictionary() {
  // Built once on the first call and kept for the whole run, so the returned reference stays
  // valid. Links 81 to 84, 701 and 702 have no key here, because the tap handler acts on their
  // numbers directly.
  static const std::unordered_map<std::string, int> ids{
      {"_OPT_ACCESS", 1},
      {"_OPT_SCREEN", 2},
      {"_OPT_VOLUME", 3},
      {"_OPT_WIKI", 4},
      {"_OPT_OP_MENU", 5},
      {"_OPT_RESUME", 6},
      {"_OPT_QUIT", 7},
      {"_OPT_VIEWCONTROL", 8},
      {"_OPT_LANGUAGE", 9},
      {"__OPT_ACCESS_msg", 11},
      {"__OPT_ACCESS_shake", 12},
      {"__OPT_ACCESS_bubble", 13},
      {"__OPT_ACCESS_fish", 14},
      {"__OPT_ACCESS_cook", 15},
      {"__OPT_ACCESS_typeB", 16},
      {"__OPT_ACCESS_no_dmg_deg", 17},
      {"__OPT_ACCESS_atk", 18},
      {"__OPT_ACCESS_energy", 19},
      {"__OPT_ACCESS_LIGHTING", 20},
      {"__OPT_ACCESS_FLASHING", 21},
      {"__OPT_ACCESS_SMOOTHCAM", 22},
      {"__OPT_smart_return", 23},
      {"__OPT_CONTROL_return", 24},
      {"__OPT_ACCESS_SETPAD", 25},
      {"__OPT_VOLUME_SFX", 31},
      {"__OPT_VOLUME_BGM", 32},
      {"__OPT_VOLUME_default", 33},
      {"__OPT_VOLUME_return", 34},
      {"__OPT_QUIT_cancel", 71},
      {"__OPT_QUIT_confirm", 72},
      {"__OPT_ACCESS_food", 110},
      {"__OPT_ACCESS_combo", 111},
      {"__OPT_ACCESS_move", 112},
      {"__OPT_ACCESS_return", 113},
      {"_OPT_EXIT", 201},
      {"__OPT_SAVE_YES", 301},
      {"__OPT_SAVE_NO", 302},
      {"__OPT_HOVER_WARP", 401},
      {"__OPT_ACCESS_swapMode", 501},
      {"_OPT_LOGOUT", 601},
      {"_OPT_CANCEL_ACCOUNT", 602},
      {"__OPT_ACCESS_hegemony", 1001},
  };
  return ids;
}

// An unknown key gives -1. In the play guide such a key counts as locked unless the unlock list
// itself holds -1.
int DirectorLogic::_LinkIdOf(const std::string& key) {
  const auto& ids = optionsLinkIdDictionary();
  auto it = ids.find(key);
  return it == ids.end() ? -1 : it->second;
}

void DirectorLogic::_Sfx(int slot, float pitch, int src_index) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(slot, 1, pitch, src_index);
}

// The opening cursor also becomes the top index, the line that wrapping returns to. Opening with 2
// therefore keeps entries 0 and 1 out of the wrap. Nothing is drawn here: the caller must render
// or raise _rerender_options.
void DirectorLogic::_OpenPage(const std::vector<std::string>& page, int cursor) {
  _curr_options_arr = page;
  _curr_options_index = cursor;
  _curr_options_top_index = cursor;
}

const std::string& DirectorLogic::_CursorKey() const {
  // A negative index turns into a huge size_t, so at() throws for it just as it does for an index
  // past the end. A page must be open before this is called.
  return _curr_options_arr.at(static_cast<size_t>(_curr_options_index));
}

std::string DirectorLogic::_CancelKey() const {
  // Cancel backs out of a page. The quit page goes through its own back line: its last line would
  // leave for the title room without saving. The pages with the back button go where it goes: the
  // last lines of the screen and accessibility pages are settings, not ways back.
  if (_curr_options_arr == _options_arr_quit) return "__OPT_QUIT_cancel";
  // The key-settings page's panel lines come after its return line.
  if (_curr_options_arr == _options_arr_control) return "__OPT_CONTROL_return";
  if (std::string back = _BackButtonKey(); !back.empty()) return back;
  // The empty test matters because back() on an empty vector is undefined. The empty key matches
  // no command branch.
  return _curr_options_arr.empty() ? std::string() : _curr_options_arr.back();
}

// An empty result means the page has no back button: RefreshBtnUI hides the button on it, and
// _CancelKey falls through to the page's last entry.
std::string DirectorLogic::_BackButtonKey() const {
  if (_OnAccessibilityPage()) return "__OPT_ACCESS_return";
  if (_curr_options_arr == _options_arr_screen) return "__OPT_smart_return";
  if (_curr_options_arr == _options_arr_vol) return "__OPT_VOLUME_return";
  return {};
}

bool DirectorLogic::_OnAccessibilityPage() const {
  // The open page is a copy, so it is recognised by comparing contents. curSelectPage can't answer
  // this, since it keeps its value while other pages are open.
  for (const auto& [number, page] : _options_access_page)
    if (_curr_options_arr == page) return true;
  return false;
}

void DirectorLogic::_OptionsMenuMainLoop() {
  if (_PanelTakesKeys()) return;
  // A set _ControlFn replaces normal input completely, so any code that installs one relies on a
  // later step or command setting it back to null.
  if (_ControlFn)
    (this->*_ControlFn)();
  else
    _Options_QueryUserInput();
  // Drawing comes after input, so a change made in this step shows in the same step, and several
  // requests cost one redraw.
  if (_rerender_options) {
    _Options_RenderText();
    _rerender_options = false;
  }
}

void DirectorLogic::_Options_QueryUserInput() {
  if (!control) return;
  IControlAdapter& c = *control;
  // While the play guide holds the options, the keys go its way as taps do: confirm runs the
  // cursor's line only when the guide unlocks its link, and cancel runs the page's way back when
  // the guide unlocks that (the main page's resume, once the guide points at it), else it is the
  // Back button's.
  if (_options_inGuide && (c.CONFIRM_PRESSED || c.CANCEL_PRESSED)) {
    auto unlocked = [this](const std::string& key) {
      return std::find(unLockId.begin(), unLockId.end(), _LinkIdOf(key)) != unLockId.end();
    };
    if (c.CONFIRM_PRESSED) {
      if (unlocked(_CursorKey())) ExecuteOptionCommand();
    } else if (unlocked(_CancelKey())) {
      ExecuteOptionCancel();
    } else if (Btn_Back && Btn_Back->object()->activeInHierarchy()) {
      OnButtonBackClick();
    }
    // Returns even when nothing was unlocked. Otherwise a refused confirm or cancel would reach
    // the ordinary handling below and run anyway.
    return;
  }
  if (c.CONFIRM_PRESSED) {
    ExecuteOptionCommand();
    return;
  }
  // Cancel counts only when more than 0.1 seconds have passed since _ESC_ENTER_pressed_time. The
  // clock is the unscaled one because pausing sets timeScale to 0, which stops scaled time.
  if (c.CANCEL_PRESSED && eng::time().unscaledTime - _ESC_ENTER_pressed_time > 0.1f) {
    ExecuteOptionCancel();
    return;
  }
  // Up and down move the cursor for a keyboard or a pad as the arrow buttons do; taps and the
  // pointer keep their own way (the tap handling below sets the cursor where it lands).
  // A short tap of a move key that gave no pulse steps once as it is let go.
  const bool down = c.MenuDown() || c.OPTIONS_MENU_DOWN;
  // If both directions arrive together, down wins, since only that flag is passed on.
  if (down || c.MenuUp() || c.OPTIONS_MENU_UP) {
    c.SilenceAndResetAllInputs();
    _StepCursorByKey(down);
    return;
  }
  // Left and right mean something only on the volume page, where entry 1 is effects and entry 2 is
  // music. Right wins if both are held.
  if (_curr_options_arr != _options_arr_vol) return;
  const bool left = c.MenuLeft(), right = c.MenuRight();
  if (!left && !right) return;
  if (_curr_options_index == 2)
    _StepVolume(true, right);
  else if (_curr_options_index == 1)
    _StepVolume(false, right);
}

// Moves one volume by 0.05 through references, so the globals change at once; saving waits until
// the page is left. The dirty flag set here is what makes the return command save.
void DirectorLogic::_StepVolume(bool music, bool up) {
  _volume_dirty_bit = true;
  float& bgm = GlobalVolumes::ALL_BGM_VOL;
  float& sfx = GlobalVolumes::ALL_SFX_VOL;
  if (music) {
    // Music rests at 0.0009 rather than 0, so a plain step up would give 0.0509. Below 0.01 it
    // jumps to exactly 0.05 instead, which keeps later steps on round values: 0.05, 0.10, 0.15.
    if (!up)
      bgm -= 0.05f;
    else
      bgm = bgm < 0.01f ? 0.05f : bgm + 0.05f;
    if (QM2::sound_g) QM2::sound_g->BGM_Changed();
  } else {
    sfx += up ? 0.05f : -0.05f;
  }
  _Sfx(124, 1.25f, 1);
  _rerender_options = true;
  // Both limits are applied whichever volume moved. Music at 0.03 stepped down gives -0.02 and
  // ends at 0.0009, while effects can reach a true 0.
  bgm = std::clamp(bgm, 0.0009f, 1.f);
  sfx = std::clamp(sfx, 0.f, 1.f);
}

void DirectorLogic::ExecuteOptionCommand() {
  if (control) control->SilenceAllInputsThisFrame();
  // _CursorKey returns a reference into the open page, and the command may replace that page. This
  // works because _OptionsExecuteCmd takes its key by value; changing that to a reference would
  // leave it reading an overwritten string.
  _OptionsExecuteCmd(_CursorKey());
  _rerender_options = true;
}

void DirectorLogic::ExecuteOptionCancel() {
  if (control) control->SilenceAllInputsThisFrame();
  const std::string key = _CancelKey();
  // curSelectPage outlives the page, so without this reset the next opening of accessibility would
  // start on the page last seen.
  if (key == "__OPT_ACCESS_return") curSelectPage = 1;  // as the back button leaves
  _OptionsExecuteCmd(key);
  _rerender_options = true;
}

void DirectorLogic::_SetPlayPaused(bool paused) {
  if (QM2::sound_g) QM2::sound_g->PauseAllSounds(paused);
  // Zero time scale freezes everything that runs on scaled time, so waits and timers inside the
  // menu have to use unscaled time.
  eng::time().timeScale = paused ? 0.f : 1.f;
}

void DirectorLogic::QuitOption() {
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(false, true, 0.7f);
  _SetPlayPaused(false);
  QM2::game_paused = false;
}

// The full way back to play: it closes the pause screen and restarts time and sound through
// QuitOption, then restores the screen adjuster and refreshes the pad visuals. The warp command
// uses it as well.
void DirectorLogic::_Resume() {
  QuitOption();
  if (AspectAdjuster* adjuster = AspectAdjuster::Instance()) adjuster->RecoveryAdjuster();
  if (control && control->vc) control->vc->visualChanger.CheckisHidelPadStick();
}

void DirectorLogic::OnOptionUpPressed() {
  if (control) control->SilenceAllInputsThisFrame();
  _Sfx(124, 1.25f, 1);
  // Wraps to the second-last entry, so the arrow buttons leave out the page's last one. With six
  // entries and top index 1, up from 1 lands on 4.
  if (--_curr_options_index < _curr_options_top_index)
    _curr_options_index = static_cast<int>(_curr_options_arr.size()) - 2;
  _rerender_options = true;
}

void DirectorLogic::OnOptionDownPressed() {
  if (control) control->SilenceAllInputsThisFrame();
  _Sfx(124, 1.25f, 1);
  // The matching wrap downward: with six entries, down from 4 reaches 5, which is size - 1, and
  // goes back to the top index.
  if (++_curr_options_index >= static_cast<int>(_curr_options_arr.size()) - 1)
    _curr_options_index = _curr_options_top_index;
  _rerender_options = true;
}

// Looks for the panel links inside the translated text, so the answer depends on the markup in the
// current language. 701 is tried first, and 0 means the line opens no panel.
int DirectorLogic::_PanelLinkOf(const std::string& key) {
  const std::string& text = DB::_Translate(key);
  for (int link : {701, 702})
    if (text.find("<link=" + std::to_string(link) + ">") != std::string::npos) return link;
  return 0;
}

void DirectorLogic::SetOptionsCursorOn(const std::string& key) {
  // Starts at 1, so entry 0 can't be selected this way. The first match wins if a key is repeated,
  // and a key that isn't on the page leaves the cursor alone.
  for (size_t i = 1; i < _curr_options_arr.size(); ++i)
    if (_curr_options_arr[i] == key) {
      _curr_options_index = static_cast<int>(i);
      _rerender_options = true;
      return;
    }
}

void DirectorLogic::_StepCursorByKey(bool down) {
  const int size = static_cast<int>(_curr_options_arr.size());
  // Two entries are the least that keep the begin() + 1 and end() - 1 range below valid. Steps are
  // also refused while the guide holds the menu or a tap is still being handled.
  if (size < 2 || _options_inGuide || renderSelectCd) return;
  // The lines the cursor runs over: every line the page draws, from its top index to its last
  // (the screen page's lighting, the accessibility pages' last assist and the main page's resume
  // are lines of their own, not only what cancel runs). The volume page draws no return line, and
  // a last entry that repeats a line above it (the resolution page's second revert) is not a line
  // of its own.
  const auto& page = _curr_options_arr;
  // Searches entries 1 to size - 2 for the last key; getting the end of that range back means the
  // last entry is unique.
  const bool repeated = std::find(page.begin() + 1, page.end() - 1, page.back()) != page.end() - 1;
  const int bottom = page == _options_arr_vol || repeated ? size - 2 : size - 1;
  const int top = std::min(_curr_options_top_index, bottom);
  if (bottom < top) return;
  // With six entries, top 1 and bottom 5, down from 5 gives 6 and wraps to 1, while up from 1
  // gives 0 and wraps to 5.
  int next = _curr_options_index + (down ? 1 : -1);
  if (next > bottom) next = top;
  if (next < top) next = bottom;
  // A page with a single reachable line wraps onto itself, so it makes no sound and asks for no
  // redraw.
  if (next == _curr_options_index) return;
  _Sfx(124, 1.25f, 1);
  _curr_options_index = next;
  _rerender_options = true;
}

void DirectorLogic::OnPointerRichTextClick(int index, int linkId) {
  // The guide's lock is tested before anything else, so a locked link can't open a panel or move
  // the cursor.
  if (_options_inGuide && std::find(unLockId.begin(), unLockId.end(), linkId) == unLockId.end()) return;
  if (renderSelectCd) return;
  // Panel links open a view over the menu and return before the cursor is touched.
  if (linkId == 701 || linkId == 702) {
    if (Mgr7151* mgr = Mgr7151::Instance(); mgr && mgr->ViewMgr)
      mgr->ViewMgr->OpenView(linkId == 701 ? "GuidePanel" : "HandlePanel");
    return;
  }
  // The tapped index doesn't match the page entry for every link, so the link number corrects it.
  // Link 12 tapped at index 3 selects entry 4, while link 24 selects entry 2 whatever the index. A
  // link not listed keeps its index. When a page's entries are reordered, these fixed numbers must
  // follow.
  int cursor = index;
  if ((linkId >= 11 && linkId <= 19) || linkId == 71 || linkId == 72 || (linkId >= 110 && linkId <= 113) ||
      linkId == 1001)
    cursor = index + 1;
  else if (linkId == 81 || linkId == 82)
    cursor = 1;
  else if (linkId == 24 || linkId == 32 || linkId == 83 || linkId == 84 || linkId == 301)
    cursor = 2;
  else if (linkId == 33 || linkId == 302)
    cursor = 3;
  else if (linkId == 34)
    cursor = 4;
  else if (linkId == 25)
    cursor = 5;
  else if (linkId == 501)
    cursor = 9;
  _curr_options_index = cursor;
  const std::string key = cursor >= 0 && cursor < static_cast<int>(_curr_options_arr.size())
                              ? _curr_options_arr[static_cast<size_t>(cursor)]
                              : std::string();
  eng::Log::Info("what linkId: " + std::to_string(linkId) + ",index：" + std::to_string(cursor) + "," + key,
                 "DirectorLogic");
  // Links 5 and 71 run at once, without the cooldown or its click sound. The two volume rows are
  // only selected, their step links change the value, and everything else runs after the cooldown.
  switch (linkId) {
    case 5:
    case 71:
      if (control) control->SilenceAllInputsThisFrame();
      _OptionsExecuteCmd(_CursorKey());
      return;
    case 31:
    case 32:
      StartRoutine(_TapCooldown(false));
      return;
    case 81:
    case 82:
      // The even link of each pair steps up and the odd one steps down: 82 raises effects and 83
      // lowers music.
      _StepVolume(false, linkId == 82);
      return;
    case 83:
    case 84:
      _StepVolume(true, linkId == 84);
      return;
    default:
      StartRoutine(_TapCooldown(true));
  }
}

eng::Routine DirectorLogic::_TapCooldown(bool run_entry) {
  // Holds off further taps and key steps until the routine ends, so a double tap can't run a
  // command twice. Each way out has to clear it, or the menu would stop taking taps.
  renderSelectCd = true;
  if (control) control->SilenceAllInputsThisFrame();
  _Sfx(124, 1.25f, 1);
  _rerender_options = true;
  // The wait leaves time for the moved cursor to be drawn before the command runs. It must be
  // unscaled, as scaled time stands still during the pause.
  co_await eng::WaitUnscaledSeconds{0.2f};
  if (!run_entry) {
    renderSelectCd = false;
    co_return;
  }
  _OptionsExecuteCmd(_CursorKey());
  _rerender_options = true;
  // The lock lasts one frame beyond the command, so a tap in that same frame can't land on the
  // page it has just opened.
  co_await eng::NextFrame{};
  renderSelectCd = false;
}

void DirectorLogic::RefreshBtnUI(bool forceHideBtn) {
  auto show = [](eng::Button* b, bool on) {
    if (b) b->object()->SetActive(on);
  };
  const bool access = _OnAccessibilityPage();
  const int pages = static_cast<int>(_options_access_page.size());
  // isForceHideBtn lasts from the pad layout command until its save question is answered; the
  // parameter hides the buttons for this call only.
  const bool hide = isForceHideBtn || forceHideBtn;
  // With three pages, page 1 shows only Down, page 2 shows both and page 3 only Up. The click
  // handlers don't check the range themselves, so this visibility is what keeps the page number
  // valid.
  show(Btn_Up, !hide && access && pages > 1 && curSelectPage > 1);
  show(Btn_Down, !hide && access && pages > 1 && curSelectPage < pages);
  const bool back = !hide && !_BackButtonKey().empty();
  show(Btn_Back, back);
  // The back button reads as the pages' return lines do, in the current language.
  if (back && Btn_Back_text) {
    const auto word = DB::TRANSLATE_map.find("_OPT_back");
    Btn_Back_text->SetText(word == DB::TRANSLATE_map.end() ? "<" : "< " + word->second);
  }
}

void DirectorLogic::_ShowAccessibilityPage(int page) {
  curSelectPage = page;
  // at() throws for a page number that isn't in the table.
  _curr_options_arr = _options_access_page.at(page);
  _Options_RenderText();
}

void DirectorLogic::OnButtonUpClick() {
  if (_options_inGuide) return;
  _ShowAccessibilityPage(curSelectPage - 1);
}

void DirectorLogic::OnButtonDownClick() {
  if (_options_inGuide) return;
  _ShowAccessibilityPage(curSelectPage + 1);
}

void DirectorLogic::OnButtonBackClick() {
  if (_options_inGuide && _curr_options_index != 8) return;
  constexpr eng::Vec3 kBackButtonAt{407, -264, 0};
  // The HUD can veto the click, so the guide arrow is hidden only once the click is accepted. Both
  // calls take the same position.
  if (QM2::tv_hud && !QM2::tv_hud->checkIsCanClickBack(kBackButtonAt)) return;
  if (QM2::tv_hud) QM2::tv_hud->ShowGuideArrow(false, kBackButtonAt, {});
  const std::string key = _BackButtonKey();
  if (key == "__OPT_ACCESS_return") curSelectPage = 1;
  _OptionsExecuteCmd(key);
}

void DirectorLogic::_SetOperateMode(const std::string& cmd_option) {
  if (!QM2::tv_hud || !QM2::tv_hud->pointerRichText) return;
  const bool volume = cmd_option == "_OPT_VOLUME" || cmd_option == "__OPT_VOLUME_SFX" ||
                      cmd_option == "__OPT_VOLUME_BGM" || cmd_option == "__OPT_VOLUME_default";
  // This runs for every command, and the volume return key isn't in the list above, so leaving the
  // volume page puts the text back to Click.
  QM2::tv_hud->pointerRichText->operateMode =
      volume ? PauseScreenRichText::Mode::Both : PauseScreenRichText::Mode::Click;
}

void DirectorLogic::_BindOptionsPageButtons() {
  // The listeners capture a bare this pointer, so this object has to outlive them.
  if (Btn_Up) Btn_Up->onClick.AddListener([this] { OnButtonUpClick(); });
  if (Btn_Down) Btn_Down->onClick.AddListener([this] { OnButtonDownClick(); });
  if (Btn_Back) Btn_Back->onClick.AddListener([this] { OnButtonBackClick(); });
  curSelectPage = 1;
}

void DirectorLogic::FROM_OP_MENU_summon(IOpeningMenu* opm) {
  // Remembering the opening menu is what later sends the return commands back to it. It has to be
  // stored before the command below builds the page.
  _op_menu = opm;
  _op_menu_object = opm ? opm->MenuObject() : nullptr;
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, true, 0.7f);
  _OptionsExecuteCmd("OPT_OP_MENU");
}

void DirectorLogic::FROM_SAVESET() { _OptionsExecuteCmd("_OPT_SAVE"); }

// Decides where the return commands lead: to the opening menu when both pointers are set,
// otherwise to the main page of these options.
bool DirectorLogic::HasMenu() const { return _op_menu && _op_menu_object; }

// ---- option commands ----

void DirectorLogic::_OptionsExecuteCmd(std::string cmd) {
  // The title is switched on before the branches, so the save and pad layout commands can switch
  // it off again afterwards. A command that forwards to another passes through here again and gets
  // the title back.
  if (title_text) title_text->SetEnabled(true);
  eng::Log::Info("Options command: " + cmd, "DirectorLogic");
  _SetOperateMode(cmd);
  // Each of these may be null, so every branch tests what it uses.
  TVHudLogic* tv = QM2::tv_hud;
  SaveFile* save = QM2::save_file;
  IVizuScript* vizu = QM2::vizu_script;
  VirtualController* vc = control ? control->vc : nullptr;
  auto sound = [](int slot) { _Sfx(slot, 1.25f, 1); };
  auto settings_save = [save] {
    if (save) save->SettingsSave();
  };

  // ---- pages and navigation ----
  if (cmd == "OPT_MAIN" || cmd == "OPT_OP_MENU") {
    _OpenPage(cmd == "OPT_MAIN" ? _options_arr_main : new_options_OP_menu(), 1);
    if (tv && tv->pointerRichText) tv->pointerRichText->controller = this;
    _Options_RenderText();
    if (tv) tv->MenuButtons(cmd == "OPT_OP_MENU");
  } else if (cmd == "_OPT_VIEWCONTROL") {
    _accessibility_dirty_bit = false;
    sound(122);
    _OpenPage(_options_arr_control, 2);
  } else if (cmd == "_OPT_ACCESS") {
    // Cleared on entry, so the return command can tell whether anything changed during this visit.
    _accessibility_dirty_bit = false;
    sound(122);
    _OpenPage(_options_access_page.at(curSelectPage), 2);
  } else if (cmd == "_OPT_SCREEN") {
    sound(122);
    _OpenPage(_options_arr_screen, 1);
  } else if (cmd == "_OPT_VOLUME") {
    _volume_dirty_bit = false;
    sound(122);
    _OpenPage(_options_arr_vol, 1);
    _curr_options_linkId = _LinkIdOf(_options_arr_vol.at(1));
    // Ids below 10 count as the top level: 3 would pass true and 31 false. The -1 of an unknown
    // key is kept out, since it would pass as below 10.
    if (_curr_options_linkId >= 0 && tv) tv->WhenMenuDepthChange(_curr_options_linkId < 10);
  } else if (cmd == "_OPT_QUIT") {
    _exit_to_desktop = false;
    sound(122);
    _OpenPage(_options_arr_quit, 2);
    // Shows two seconds less than the real count and never a negative number: 62 becomes 60, and 1
    // becomes 0.
    _quit_seconds_display = std::max(0, SaveFile::UnsavedSeconds() - 2);
  } else if (cmd == "_OPT_SAVE") {
    _OpenPage(_options_arr_save, 2);
    if (title_text) title_text->SetEnabled(false);
    _Options_RenderText();
  } else if (cmd == "nothing") {
    _OpenPage(_options_nothing_arr, 1);
    _Options_RenderText();
  } else if (cmd == "__OPT_smart_return" || cmd == "__OPT_CONTROL_return") {
    if (HasMenu()) {
      _op_menu->DoThing(0);
      return;
    }
    // The volume return plays this sound itself before forwarding here with its own page still
    // open, so limiting it to the screen page avoids playing it twice.
    if (_curr_options_arr == _options_arr_screen) sound(123);
    _OptionsExecuteCmd("OPT_MAIN");
  } else if (cmd == "__OPT_QUIT_cancel") {
    sound(123);
    _OptionsExecuteCmd("OPT_MAIN");
  } else if (cmd == "__OPT_QUIT_back") {
    _OptionsExecuteCmd("OPT_MAIN");
    sound(123);
  } else if (cmd == "_OPT_RESUME" || cmd == "_OPT_back") {
    _Resume();
  } else if (cmd == "_OPT_LANGUAGE") {
    ChooseNextLanguage();
    sound(224);
    _Options_RenderText();
  } else if (cmd == "_OPT_OP_MENU") {
    if (tv) tv->AppearPauseScreen(false, true, 0.7f);
    if (HasMenu()) _op_menu->DesummonedOptions();
  }
  // ---- accessibility ----
  else if (const VIZU_CMD* assist = _AssistCommandOf(cmd)) {
    // The lookup in the condition both tests the key and fetches its command; the pointer stays
    // valid because the table is static.
    _accessibility_dirty_bit = true;
    if (vizu) vizu->SendVizuCommand(*assist, 0);
  } else if (cmd == "__OPT_ACCESS_move") {
    _accessibility_dirty_bit = true;
    if (save) {
      // Cycles 0, 1, 2 and back to 0. Only on reaching 2 is a connected handle looked for.
      save->moveButtonDisplayType = (save->moveButtonDisplayType + 1) % 3;
      if (vc) {
        vc->InformPadConfigChanged(save->moveButtonDisplayType);
        if (save->moveButtonDisplayType == 2) vc->CheckHasHandleConnected();
      }
    }
    settings_save();
    _Sfx(224, 1, 2);
  } else if (cmd == "__OPT_ACCESS_swapMode") {
    _accessibility_dirty_bit = true;
    if (save) save->longPressInteractionType = (save->longPressInteractionType + 1) % 2;
    settings_save();
    _Sfx(224, 1, 2);
  } else if (cmd == "__OPT_ACCESS_FLASHING") {
    // Saved on the spot without raising the dirty flag, so this change alone doesn't send the
    // return command through the saving step.
    if (save) save->flashing_disabled = !save->flashing_disabled;
    settings_save();
  } else if (cmd == "__OPT_ACCESS_SMOOTHCAM") {
    if (save) save->smoothcam_enabled = !save->smoothcam_enabled;
    settings_save();
  } else if (cmd == "__OPT_ACCESS_LIGHTING") {
    if (save && QM2::services.persist_level)
      QM2::services.persist_level->VideoSettings_Set("lighting_effects",
                                                     !save->GetBoolByName("OPT_LIGHTS_DISABLED"));
  } else if (cmd == "__OPT_ACCESS_GFX3") {
    if (save) save->SetGfxSetting(SaveFile::GFX_SETTING::VSYNC_OFF_60);
    settings_save();
  } else if (cmd == "__OPT_ACCESS_return") {
    sound(123);
    // With nothing changed, it goes straight to the main page. Otherwise the settings are saved
    // and the saving step takes over the menu from the next step, with its timer starting at 0.
    if (!_accessibility_dirty_bit) {
      _OptionsExecuteCmd("OPT_MAIN");
      return;
    }
    if (save) save->AccessibilitySave();
    _wait_time = 0;
    _ControlFn = &DirectorLogic::_Options_SavingAccessibilitySettings;
  } else if (cmd == "__OPT_ACCESS_SETPAD") {
    if (options_text) options_text->SetEnabled(false);
    if (title_text) title_text->SetEnabled(false);
    // Stays set after this command, so button refreshes keep the page buttons hidden until one of
    // the two save answers clears it.
    isForceHideBtn = true;
    TrySetTestTipVisual(false);
    if (tv) {
      tv->SetBlackBgEnabled(false);
      tv->WhenMenuDepthChange(false);  // the side buttons go while the units stand where they do
    }
    if (vc) vc->visualChanger.SetPadConfig(true);
  } else if (cmd == "__OPT_SAVE_YES" || cmd == "__OPT_SAVE_NO") {
    _OptionsExecuteCmd("OPT_MAIN");
    isForceHideBtn = false;
    if (vc) {
      // Yes keeps the new pad layout and no puts the earlier one back; both answers end on the
      // main page.
      if (cmd == "__OPT_SAVE_YES")
        vc->visualChanger.setPadRoot.Save();
      else
        vc->visualChanger.setPadRoot.ReStore();
    }
  }
  // ---- volume ----
  else if (cmd == "__OPT_VOLUME_SFX" || cmd == "__OPT_VOLUME_BGM") {
    sound(125);
  } else if (cmd == "__OPT_VOLUME_default") {
    GlobalVolumes::ALL_SFX_VOL = 1.f;
    GlobalVolumes::ALL_BGM_VOL = 0.7f;
    // Restoring the defaults counts as a change, so leaving the page saves them.
    _volume_dirty_bit = true;
    sound(122);
    if (QM2::sound_g) QM2::sound_g->BGM_Changed();
  } else if (cmd == "__OPT_VOLUME_return") {
    sound(123);
    if (!_volume_dirty_bit) {
      // Nothing to save, so it shares the screen page's return, which picks the opening menu or
      // the main page.
      _OptionsExecuteCmd("__OPT_smart_return");
      return;
    }
    settings_save();
    _wait_time = 0;
    _ControlFn = &DirectorLogic::_Options_SavingVolumeSettings;
  }
  // ---- screen ----
  else if (cmd == "__OPT_set720") {
    SetScreenResolution(1280, 720);
  } else if (cmd == "__OPT_set900") {
    SetScreenResolution(1600, 900);
  } else if (cmd == "__OPT_set1080") {
    SetScreenResolution(1920, 1080);
  } else if (cmd == "__OPT_set1440") {
    SetScreenResolution(2560, 1440);
  } else if (cmd == "__OPT_togglefullscreen") {
    eng::Screen& screen = eng::engine().screen();
    screen.fullScreen = !screen.fullScreen;
    sound(screen.fullScreen ? 12 : 13);
  } else if (cmd == "__OPT_res_confirm") {
    eng::Log::Info("Advanced Screen resolution!", "DirectorLogic");
    if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_advance", 1, 1, 2);
    // Cleared before returning, or the installed step would go on running in place of normal input
    // on the next page.
    _ControlFn = nullptr;
    _OptionsExecuteCmd("__OPT_smart_return");
  } else if (cmd == "__OPT_res_revert") {
    eng::Log::Info("Reverted Screen resolution!", "DirectorLogic");
    eng::engine().screen().SetSize(_PREV_SCREEN_WIDTH, _PREV_SCREEN_HEIGHT);
    _ControlFn = nullptr;
    sound(123);
    _OptionsExecuteCmd("__OPT_smart_return");
  }
  // ---- controls, travel, leaving ----
  else if (cmd == "_OPT_REBIND_control") {
    sound(122);
    _OpenPage(_options_rebind_message1, 2);
    if (tv) tv->AppearPauseScreen(true, false, 0.85f);
    _ControlFn = &DirectorLogic::_ControlRebindTransIn;
  } else if (cmd == "__OPT_HOVER_WARP") {
    const std::string level = vc ? vc->visualChanger.currentLevel : std::string();
    // Inside these levels, apart from the teleport room itself, a tip is shown instead of warping.
    // Without a virtual controller the level name is empty and the test passes over it.
    if (level.starts_with("q1_phoenix_lab") && level != "q1_phoenix_lab_teleport") {
      if (Mgr7151* mgr = Mgr7151::Instance(); mgr && mgr->ViewMgr) mgr->ViewMgr->OpenView("TipPanel");
      return;
    }
    const std::string room =
        QM2::services.persist_level ? QM2::services.persist_level->GetLevelHoverWarp() : "";
    // No warp room, or no level service to ask, ends in a toast with the menu still open.
    if (room.empty()) {
      ToastUtils::showToast("你还未解锁传送装置");
      return;
    }
    // Play resumes before the level is opened, so time and sound are already running again when it
    // loads.
    _Resume();
    if (QM2::services.level_builder) QM2::services.level_builder->OpenLevel(room, nullptr);
    if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(0, 0, true, -1);
    if (vizu) {
      vizu->SendVizuCommand(VIZU_CMD::RESET, 0);
      vizu->_ChangePosition();
    }
  } else if (cmd == "__OPT_QUIT_confirm") {
    // Opening the quit page clears this flag, so confirming leads to the file selection unless
    // something has set it since.
    if (_exit_to_desktop)
      QuitToDesktop();
    else
      QuitToSelectFile();
  } else if (cmd == "_OPT_exit3") {
    QuitToDesktop();
  } else if (cmd == "_OPT_EXIT") {
    sound(122);
    if (QM2::services.publisher) QM2::services.publisher->ShowExitDialog();
  } else if (cmd == "_OPT_LOGOUT") {
    if (tv) tv->ShowConfirmDialog(2);
  } else if (cmd == "_OPT_CANCEL_ACCOUNT") {
    if (tv) tv->ShowConfirmDialog(3);
  }
  // Every other key (titles, text keys, "_OPT_nothing", the empty key) does nothing more.
}

const VIZU_CMD* DirectorLogic::_AssistCommandOf(const std::string& cmd) {
  static const std::unordered_map<std::string, VIZU_CMD> assists{
      {"__OPT_ACCESS_msg", VIZU_CMD::ACCESS_MESSAGE},
      {"__OPT_ACCESS_atk", VIZU_CMD::ACCESS_ATK_STAMINA},
      {"__OPT_ACCESS_energy", VIZU_CMD::ACCESS_ENERGY},
      {"__OPT_ACCESS_food", VIZU_CMD::ACCESS_INSTANT_EAT},
      {"__OPT_ACCESS_cook", VIZU_CMD::ACCESS_COOKING_HALF},
      {"__OPT_ACCESS_hegemony", VIZU_CMD::ACCESS_Hegemony},
      {"__OPT_ACCESS_fish", VIZU_CMD::ACCESS_FISHING_NORM},
      {"__OPT_ACCESS_combo", VIZU_CMD::ACCESS_COMBO_GUARD},
      {"__OPT_ACCESS_bubble", VIZU_CMD::ACCESS_BUBBLE_TILT},
      {"__OPT_ACCESS_shake", VIZU_CMD::ACCESS_SCREEN_SHAKE},
      {"__OPT_ACCESS_no_dmg_deg", VIZU_CMD::ACCESS_NO_DMG_DEGRADE},
      {"__OPT_ACCESS_typeB", VIZU_CMD::ACCESS_TYPE_B_CHARGE},
  };
  auto it = assists.find(cmd);
  // Null tells the caller the key isn't an assist, so its chain goes on to the next branch.
  return it == assists.end() ? nullptr : &it->second;
}
