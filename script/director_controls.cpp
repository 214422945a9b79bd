// The director's controls view and rebinding flow: the controls list, the remapping screen, and the
// input check that reopens the remapping screen when the four directions and confirm are not all
// pressed within 25 seconds.
#include <string>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/input/input.h"
#include "engine/input/mapper.h"
#include "engine/ui/rich_text.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"

namespace {

constexpr const char* kNewLine = "\n";

std::string Format(const std::string& format, const std::vector<eng::FormatArg>& args) {
  return eng::FormatList(format, std::span<const eng::FormatArg>(args));
}

// The keyboard's key for one half of a walking axis ("Move Horizontally" negative: A), in the key
// caps the other keyboard bindings are drawn in.
std::string WalkKey(const char* axis, eng::Pole pole) {
  eng::Input& input = eng::engine().Service<eng::Input>();
  // Only player 0's keyboard maps are searched, and the first element with the wanted pole and a
  // non-empty name wins. An axis that does not exist, or one with no such key, falls through to
  // the translated message below.
  if (input.FindAction(axis)) {
    const eng::InputPlayer& player = input.GetPlayer(0);
    for (const eng::ActionElementMap* m : player.ElementMapsWithAction(player.keyboard(), axis))
      if (m->axisContribution == pole && !m->elementIdentifierName.empty())
        return "<sprite=47><sprite=41><#fffffe>" + m->elementIdentifierName + "</color><sprite=42>";
  }
  return DB::_Translate("__OPT_rebind_msg6");
}

}  // namespace

void DirectorLogic::_Control_View(std::string& sb) {
  if (!control) return;
  const IControlAdapter& c = *control;
  const std::string pad_hint =
      DB::_Translate(c.controller_exists(true) ? "__OPT_gearring_joy" : "__OPT_rebind_msg5");
  const std::string key_hint =
      DB::_Translate(c.controller_exists(false) ? "__OPT_gearring_key" : "__OPT_rebind_msg5");
  static const char* const kActions[] = {
      "ConfirmTalk", "CancelBack", "Attack",    "Jump",    "Tool",     "Alt Tool",  "Sprint", "Crouch",
      "Camera",      "Grab",       "Inventory", "Options", "DpadLeft", "DpadRight", "DpadUp", "DpadDown"};
  // The order of this list is a contract with the translated text, which picks its entries by
  // number. 0 and 1 are the line break and the spacer, and each action then adds two entries:
  // action i has its keyboard key at 2 + 2i and its pad button at 3 + 2i, so Attack (i = 2) fills
  // 6 and 7. The sixteen actions end at 33, and the two hints take 34 and 35. Inserting an action
  // would shift every later number.
  std::vector<eng::FormatArg> args{kNewLine, "\n<size=+8> </size>"};
  // The keyboard's column lists the keys the keyboard binds, also after the mouse was moved (the
  // mouse's buttons would otherwise stand in for attack and tool).
  for (const char* action : kActions) {
    args.emplace_back(c.ReadKeyboardKeyBinding(action, false));
    args.emplace_back(c.ReadKeyBindingByType(eng::ControllerType::Joystick, action, false));
  }
  args.emplace_back(key_hint);
  args.emplace_back(pad_hint);
  // After those, what else the keyboard map binds, for the desk: 36 to 39 the walking keys beside
  // the arrows (left, right, up, down), 40 and 41 the menu's page keys (back, on), 42 and 43 the map
  // (keyboard, pad), 44 the photo.
  args.emplace_back(WalkKey("Move Horizontally", eng::Pole::Negative));
  args.emplace_back(WalkKey("Move Horizontally", eng::Pole::Positive));
  // Up is the positive half of the vertical axis, so here the positive pole comes first, whereas
  // left, the negative pole, leads the horizontal pair.
  args.emplace_back(WalkKey("Move Vertically", eng::Pole::Positive));
  args.emplace_back(WalkKey("Move Vertically", eng::Pole::Negative));
  for (const char* action : {"PrevItem", "NextItem", "Map"})
    args.emplace_back(c.ReadKeyboardKeyBinding(action, false));
  args.emplace_back(c.ReadKeyBindingByType(eng::ControllerType::Joystick, "Map", false));
  args.emplace_back(c.ReadKeyboardKeyBinding("Photo", false));
  sb += Format(DB::_Translate("__OPT_CONTROL_text2"), args) + kNewLine;  // the return line below
  if (options_text) options_text->SetText(sb);
}

void DirectorLogic::_ControlState_ViewControls() {
  if (!control) return;
  IControlAdapter& c = *control;
  if (c.OneTimeButtonCheck(4)) _rerender_options = true;
  // Confirm wins when both are pressed in the same frame, and either of them suppresses a cursor
  // step below.
  const bool confirm = c.CONFIRM_PRESSED;
  const bool cancel = !confirm && c.CANCEL_PRESSED;
  // Up and down go between the return line and the panel lines; confirm on a panel line opens its
  // panel as a tap on its link does, and the page stays. A short tap steps as on the other pages.
  const bool down = c.MenuDown() || c.OPTIONS_MENU_DOWN;
  if (!confirm && !cancel && (down || c.MenuUp() || c.OPTIONS_MENU_UP)) {
    c.SilenceAndResetAllInputs();
    // With up and down both pressed, `down` is true and the cursor goes down.
    _StepCursorByKey(down);
    return;
  }
  if (!confirm && !cancel) return;
  // A link of 0 means the cursor is not on a panel line. Cancel also yields 0, so it skips this
  // branch and leaves the page. The early return keeps _ControlFn, and with it this state, in
  // place.
  if (const int link = confirm ? _PanelLinkOf(_CursorKey()) : 0) {
    c.SilenceAllInputsThisFrame();
    OnPointerRichTextClick(_curr_options_index, link);
    return;
  }
  if (confirm)
    ExecuteOptionCommand();
  else
    ExecuteOptionCancel();
  // This runs after the option command, so the view's state ends even if the command has set
  // _ControlFn itself.
  _ControlFn = nullptr;
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 0.7f);
  if (!HasMenu()) _Sfx(123, 1.25f, 1);
}

void DirectorLogic::_ControlRebindTransIn() {
  // First step of the rebinding flow: buttons 0 and 2 go on to the remapping screen, button 1
  // leaves. From there _ControlFn moves through RIP0 while the screen is open, RIP1 for the input
  // check, then RIP2 and RIP3 for two timed pauses.
  if (!control) return;
  if (control->OneTimeButtonCheck(0) || control->OneTimeButtonCheck(2)) {
    _ControlRebind_OpenRemapScreen();
  } else if (control->OneTimeButtonCheck(1)) {
    // The state is cleared before the return command runs, so a state set by that command is not
    // overwritten.
    _ControlFn = nullptr;
    if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 0.7f);
    _Sfx(123, 1.25f, 1);
    _OptionsExecuteCmd("__OPT_smart_return");
  }
}

void DirectorLogic::_ControlRebind_OpenRemapScreen() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_advance", 1, 1, 2);
  // Reached from the transition and again from RIP1 when its time runs out. Without a control or a
  // screen nothing opens and no listener is added, but the state still changes to RIP0.
  eng::RemapScreen* screen = control ? control->remap_screen : nullptr;
  if (screen) screen->Open();
  _OptionsExecuteCmd("nothing");
  if (screen) {
    // The flow can pass here repeatedly, so an earlier listener is removed before a new one is
    // added; otherwise one closing would run the handler twice. A handle of 0 means that none is
    // registered. The lambda captures `this`, so it must not outlive the director.
    if (_remap_closed_listener) screen->ScreenClosedEvent.Remove(_remap_closed_listener);
    _remap_closed_listener = screen->ScreenClosedEvent.Add([this] { _ControlRebind_ClosedRemapScreen(); });
  }
  _ControlFn = &DirectorLogic::_ControlState_RIP0;
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 1.f);
  if (HasMenu()) _op_menu->DoThing(1);
}

void DirectorLogic::_ControlRebind_ClosedRemapScreen() {
  _Sfx(122, 1.25f, 1);
  if (control && control->remap_screen && _remap_closed_listener)
    control->remap_screen->ScreenClosedEvent.Remove(_remap_closed_listener);
  _remap_closed_listener = 0;
  _OpenPage(_options_rebind_message2, 2);
  // Each pass through the remapping screen starts the check afresh: the five flags and both timers
  // go back to zero, since presses made with the old bindings prove nothing about the new ones.
  _screen_lock_left = _screen_lock_right = _screen_lock_up = _screen_lock_down = _screen_lock_confirm = false;
  _rebind_timer = 0;
  _fx_timer = 0;
  _Options_RenderText();
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 0.85f);
  // The press that closed the remapping screen must not count as the confirm test. The flag is
  // dropped here, and RIP1 accepts a confirm only when more than 0.1 seconds have passed since the
  // time stored below.
  if (control) control->CONFIRM_PRESSED = false;
  _ESC_ENTER_pressed_time = eng::time().unscaledTime;
  _ControlFn = &DirectorLogic::_ControlState_RIP1;
  if (HasMenu()) _op_menu->DoThing(2);
}

void DirectorLogic::_ControlState_RIP1() {
  if (!control) return;
  IControlAdapter& c = *control;
  // The chain picks at most one input per frame, directions before cancel and confirm. With up and
  // left pressed together, up passes now and left has to be seen in another frame. A frame that
  // takes the cancel branch returns before the timer advances.
  bool* picked = nullptr;
  if (c.DPAD_U_PRESSED)
    picked = &_screen_lock_up;
  else if (c.DPAD_D_PRESSED)
    picked = &_screen_lock_down;
  else if (c.DPAD_L_PRESSED)
    picked = &_screen_lock_left;
  else if (c.DPAD_R_PRESSED)
    picked = &_screen_lock_right;
  else if (c.CANCEL_PRESSED) {
    _Sfx(97, 1, 2);
    return;
  } else if (c.CONFIRM_PRESSED && eng::time().unscaledTime - _ESC_ENTER_pressed_time > 0.1f)
    picked = &_screen_lock_confirm;
  // Only the first press of each input counts as new. Holding or repeating one that has passed
  // falls through to the timer.
  const bool new_pass = picked && !*picked;
  if (new_pass) *picked = true;
  // Unscaled time keeps the countdown independent of the game's time scale. At 3.2 seconds elapsed
  // the text shows "21.8".
  _rebind_timer += eng::time().unscaledDeltaTime;
  const std::string time_left = eng::Format("{0:0.0}", 25.f - _rebind_timer);
  auto redraw = [&] {
    _ControlRebind_AddScreenLockProgress(_screen_lock_left, _screen_lock_right, _screen_lock_up,
                                         _screen_lock_down, _screen_lock_confirm, time_left, false);
  };
  if (new_pass) {
    _Sfx(124, 1, 2);
    redraw();
    // Returning after a new pass puts off the completion test to a later frame, so the fifth pass
    // is drawn before the state changes.
    return;
  }
  _fx_timer += eng::time().unscaledDeltaTime;
  if (_fx_timer > 0.1f) {
    redraw();
    // The interval is subtracted rather than zeroed, so the remainder carries over: 0.13 leaves
    // 0.03, and the redraws keep an average pace of ten per second.
    _fx_timer -= 0.1f;
  }
  if (_screen_lock_left && _screen_lock_right && _screen_lock_up && _screen_lock_down &&
      _screen_lock_confirm) {
    _Sfx(126, 1, 2);
    // RIP2 and RIP3 use the same timer for their pauses of 1.5 seconds, so each handover has to
    // zero it.
    _rebind_timer = 0;
    _ControlFn = &DirectorLogic::_ControlState_RIP2;
    if (HasMenu()) _op_menu->DoThing(3);
    return;
  }
  // Button 1 gives up early: 25.01 is past the limit, so the next line reopens the remapping
  // screen in the same frame.
  if (c.OneTimeButtonCheck(1)) _rebind_timer = 25.01f;
  if (_rebind_timer > 25.f) _ControlRebind_OpenRemapScreen();
}

void DirectorLogic::_ControlState_RIP2() {
  _rebind_timer += eng::time().unscaledDeltaTime;
  if (_rebind_timer <= 1.5f) return;
  if (HasMenu() && QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 0.7f);
  _rebind_timer = 0;
  _Sfx(124, 1, 2);
  // With `finished` true, the five passes and the time text are not used; only the heading and the
  // closing message are drawn.
  _ControlRebind_AddScreenLockProgress(true, true, true, true, true, "0.0", true);
  _ControlFn = &DirectorLogic::_ControlState_RIP3;
  // The input data is saved after all five inputs have been seen. Running out of time leads back
  // to the remapping screen without passing this call.
  eng::engine().Service<eng::Input>().SaveUserData();
}

void DirectorLogic::_ControlState_RIP3() {
  _rebind_timer += eng::time().unscaledDeltaTime;
  if (_rebind_timer <= 1.5f) return;
  _rebind_timer = 0;
  // Cleared before the command below, so that a state which OPT_MAIN sets is kept.
  _ControlFn = nullptr;
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(true, false, 0.7f);
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("intro_menu_advance", 1, 1, 2);
  if (!HasMenu()) {
    _OptionsExecuteCmd("OPT_MAIN");
    return;
  }
  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(false, false, 0.7f);
  // The menu object is told of each stage by number: 1 when the remapping screen opens, 2 when it
  // closes, 3 when the check is passed and 4 here at the end.
  _op_menu->DoThing(4);
}

void DirectorLogic::_ControlRebind_AddScreenLockProgress(bool left_pass, bool right_pass, bool up_pass,
                                                         bool down_pass, bool confirm_pass,
                                                         const std::string& time_left, bool finished) {
  // The heading is the first entry of the current page, or a fixed message when the page has no
  // entries.
  std::string text =
      DB::_Translate(_curr_options_arr.empty() ? "__OPT_rebind_msg1" : _curr_options_arr[0]) + kNewLine;
  if (finished) {
    text += eng::Format(DB::_Translate("__OPT_rebind_msg9"), kNewLine);
  } else {
    auto pass = [](bool passed) {
      return DB::_Translate(passed ? "__OPT_rebind_msg8" : "__OPT_rebind_msg7");
    };
    // Without a control these helpers give empty strings, so the argument list keeps its length
    // and the numbering below holds.
    auto key = [this](const char* action) {
      return control ? control->ReadKeyBindingByType(eng::ControllerType::Keyboard, action, false)
                     : std::string();
    };
    auto pad = [this](const char* action) {
      return control ? control->ReadKeyBindingByType(eng::ControllerType::Joystick, action, false)
                     : std::string();
    };
    // Entry 0 is the line break. Then come groups of three (key, pad button, pass mark) for left
    // at 1, right at 4, up at 7, down at 10 and confirm at 13, with the time left at 16. The
    // translated text refers to these numbers, so the order has to stay.
    const std::vector<eng::FormatArg> args{
        kNewLine,           key("DpadLeft"),  pad("DpadLeft"), pass(left_pass),    key("DpadRight"),
        pad("DpadRight"),   pass(right_pass), key("DpadUp"),   pad("DpadUp"),      pass(up_pass),
        key("DpadDown"),    pad("DpadDown"),  pass(down_pass), key("ConfirmTalk"), pad("ConfirmTalk"),
        pass(confirm_pass), time_left};
    text += Format(DB::_Translate("__OPT_rebind_msg4"), args);
  }
  if (options_text) options_text->SetText(text);
}
