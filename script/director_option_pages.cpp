// The director's option pages: drawing, volume bars, saving notices, the screen resolution and the
// assists of a difficulty level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/db.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/ui/rich_text.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"

// Draws option pages as rich text and runs the short timed states around them. A page is a list of
// keys: the first is the title, those before _curr_options_top_index are fixed text, and the rest
// are lines the cursor can stand on. Drawing also has effects: it records the cursor's link id,
// and some fixed keys install the _ControlFn for their page. The volume page has its own drawing
// method, and the difficulty code switches the player's assists and saves them.
std::string DirectorLogic::_ConstructSoundAdjustBar(float value, int id) {
  // The value should lie between 0 and 1. For example, 0.47 gives 47 percent, 9 dashes before the
  // divider and 11 after it. At 1.05 the second count would be -1, which is no valid string
  // length.
  const int a = value < 0.01f ? 0 : static_cast<int>(std::lround(value * 100));
  const int n = a / 5;
  auto open = [](int g) { return "<link=\"" + std::to_string(g) + "\">"; };
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", a);
  // The two halves of the bar are separate links, id on the left and id + 1 on the right, so a
  // click can tell them apart.
  return open(id) + " : |" + std::string(static_cast<size_t>(n), '-') + "</link>|" + open(id + 1) +
         std::string(static_cast<size_t>(20 - n), '-') + "| : " + digits + "</link>";
}

void DirectorLogic::_SetAccessOn(bool turn_on, VIZU_QUERY_STATUS status, VIZU_CMD access_cmd) {
  if (!QM2::vizu_script) return;
  // The same command serves for on and off, so it is sent just when the current state differs from
  // the wanted one.
  if (QM2::vizu_script->QueryStatus(status) == turn_on) return;
  QM2::vizu_script->SendVizuCommand(access_cmd, 0);
}

void DirectorLogic::IntroSetDifficultyLevel(int difficulity_level) {
  using Q = VIZU_QUERY_STATUS;
  using C = VIZU_CMD;
  const int level = difficulity_level;
  // Levels nest: 4 has instant eating, 3 adds attack stamina, 2 adds energy and messages, and 1
  // adds the last two. Any other number switches these six off and clears the saved activation
  // mark.
  const bool known = level >= 1 && level <= 4;
  _SetAccessOn(known, Q::ACCESS_INSTANT_EAT, C::ACCESS_INSTANT_EAT);
  _SetAccessOn(known && level <= 3, Q::ACCESS_ATTACK_STAMINA, C::ACCESS_ATK_STAMINA);
  _SetAccessOn(known && level <= 2, Q::ACCESS_ENERGY, C::ACCESS_ENERGY);
  _SetAccessOn(level == 1, Q::ACCESS_NO_DMG_DEGRADE, C::ACCESS_NO_DMG_DEGRADE);
  _SetAccessOn(level == 1, Q::ACCESS_COMBO_GUARD, C::ACCESS_COMBO_GUARD);
  _SetAccessOn(known && level <= 2, Q::ACCESS_MESSAGE, C::ACCESS_MESSAGE);
  if (!known && QM2::save_file)
    QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex("ACTIVATED_ACCESS"), false);
  // Switched on whatever the level, even an unknown one.
  _SetAccessOn(true, Q::ACCESS_TYPE_B_CHARGE, C::ACCESS_TYPE_B_CHARGE);
  if (QM2::save_file) QM2::save_file->AccessibilitySave();
}

// ---- page drawing ----

namespace {

std::string LinkOpen(int id) { return "<link=\"" + std::to_string(id) + "\">"; }

constexpr const char* kNewLine = "\n";

// The options label's text size on every page, and on the key-settings page, whose twenty-three
// lines must fit under its title.
constexpr float kOptionsFontSize = 28;
constexpr float kControlsFontSize = 20;
// The key-settings page's line spacing: its bindings, its return line and its two panel lines fit
// under its title on a 1024 x 700 window.
constexpr float kControlsLineSpacing = 2;
// How far the key-settings page's box is lowered, so that its first line stays under the title.
constexpr float kControlsDrop = -70;

}  // namespace

void DirectorLogic::_Options_RenderText() {
  RefreshBtnUI(false);
  if (_curr_options_arr.empty()) return;
  const std::string& title_key = _curr_options_arr[0];
  if (title_key == "_OPT_VOLUME") {
    _Options_RenderSoundAdjust();
    return;
  }
  // The pages share these labels, so the layout is reset at each draw; otherwise the small type
  // and tight spacing of the key-settings page would carry over to the next one.
  if (options_text) {
    options_text->SetLineSpacing(12);
    options_text->SetFontSize(kOptionsFontSize);
    options_text->transform().SetLocalPosition({0, 0, 0});
  }
  if (title_text) {
    title_text->SetLineSpacing(0);
    title_text->transform().SetLocalPosition({0, 0, 0});
  }
  std::string title = DB::_Translate(title_key) + kNewLine;
  std::string body;
  const float black_width = QM2::tv_hud ? QM2::tv_hud->GetBlackBgWidth() : 0.f;
  std::string indent;
  const bool screen_page = title_key == "_OPT_SCREEN";
  const bool access_page = title_key == "__OPT_ACCESS_text1";
  if (screen_page || access_page) {
    const float share = screen_page ? 0.5f : 0.25f;
    // Turns a share of the black background's width into leading spaces: a width of 560 gives 10
    // on the screen page and 5 on the assist page. Without a HUD the width is 0 and nothing is
    // indented.
    indent.assign(static_cast<size_t>(std::max(0.f, std::floor(black_width * share / 28.f))), ' ');
    if (options_text) {
      options_text->SetAlignment(eng::TextAnchor::TopLeft);
      options_text->transform().SetLocalPosition({0, screen_page ? -212.f : -70.f, 0});
      // An assist line is followed by an empty one: without the extra spacing the eight lines of
      // the first page stay above the screen's bottom edge.
      if (access_page) options_text->SetLineSpacing(0);
    }
  } else if (options_text) {
    options_text->SetAlignment(eng::TextAnchor::Center);
  }
  const auto& ids = optionsLinkIdDictionary();
  for (size_t i = 1; i < _curr_options_arr.size(); ++i) {
    const std::string& key = _curr_options_arr[i];
    if (screen_page || (access_page && i > 1)) body += indent;
    // Fixed text ends in the continue below, so it gets neither a cursor nor a link.
    if (static_cast<int>(i) < _curr_options_top_index) {
      if (key == "__OPT_QUIT_text2") {
        const std::string format = title + "<#d2d2d2><size=-6>" + DB::_Translate(key) + "</size>";
        const std::string played = MenuServices::parse_time_played
                                       ? MenuServices::parse_time_played(_quit_seconds_display, true)
                                       : "";
        body += eng::Format(format, "<size=-1>" + played) + "</size></color>" + kNewLine;
        // The title has become part of the body, so it is emptied to keep the title label from
        // showing it a second time.
        title.clear();
      } else if (key == "__OPT_CONTROL_text2") {
        // The page is drawn again at every key press (its prompts follow the device in use); the
        // pause screen is set up on its first draw only, as setting it up again drops the press
        // that is being made.
        if (_ControlFn != &DirectorLogic::_ControlState_ViewControls && QM2::tv_hud)
          QM2::tv_hud->AppearPauseScreen(true, false, 0.85f);
        // Must follow the comparison above: set earlier, it would make the page look already open
        // and the pause screen would not be set up.
        _ControlFn = &DirectorLogic::_ControlState_ViewControls;
        _Control_View(body);
        if (options_text) {
          options_text->SetLineSpacing(kControlsLineSpacing);
          options_text->SetAlignment(eng::TextAnchor::Left);
          options_text->SetFontSize(kControlsFontSize);
          options_text->transform().SetLocalPosition({0, kControlsDrop, 0});
        }
      } else if (key == "__OPT_ACCESS_text2") {
        title += eng::Format(DB::_Translate(key), kNewLine);
      } else if (key == "__OPT_rebind_msg2") {
        body += eng::Format(DB::_Translate(key), kNewLine);
      } else if (key == "__OPT_rebind_msg4") {
        _ControlRebind_AddScreenLockProgress(false, false, false, false, false, "25.0", false);
        // Leaves before the two SetText calls at the end, so the body and title gathered here are
        // not put on the labels.
        return;
      } else if (key == "__OPT_res_lock2") {
        // Drawing the page is what starts its countdown state, which in turn asks for the redraws
        // that show the time left.
        _ControlFn = &DirectorLogic::_ControlState_ScreenResLock;
        _RenderScreenResLockTimer(body);
      } else {
        body += DB::_Translate(key) + kNewLine;
      }
      continue;
    }
    const std::string text = DB::GetMenuString(key);
    auto id = ids.find(key);
    const bool cursor = static_cast<int>(i) == _curr_options_index;
    if (cursor) {
      // A key without a link id gives -1, which also leaves the menu depth as it was.
      _curr_options_linkId = id == ids.end() ? -1 : id->second;
      // The main page's pad-layout line (25) is a first-level line like those below 10: the side
      // buttons stay while the cursor is on it (and stay away while the pad layout is edited).
      if (_curr_options_linkId >= 0 && _curr_options_linkId != 401 && !isForceHideBtn && QM2::tv_hud)
        QM2::tv_hud->WhenMenuDepthChange(_curr_options_linkId < 10 || _curr_options_linkId == 25);
    }
    // The cursor line gets the sprite and the brighter colour in both forms, but a key without an
    // id is drawn without a link.
    if (id == ids.end()) {
      body +=
          (cursor ? " <size=-8><sprite=12></size><#00ffff>" : " <#949494>") + text + kNewLine + "</color>";
    } else {
      body += (cursor ? " <size=-8><sprite=12></size>" : " ") + LinkOpen(id->second) +
              (cursor ? "<#00ffff>" : "<#949494>") + text + "    </color></link>" + kNewLine;
    }
  }
  eng::Log::Info("Q Options Rendered Text...", "DirectorLogic");
  if (options_text) options_text->SetText(body);
  if (title_text) title_text->SetText(title);
}

void DirectorLogic::_Options_RenderSoundAdjust() {
  if (options_text) options_text->SetFontSize(kOptionsFontSize);
  if (title_text)
    title_text->SetText(DB::_Translate(_curr_options_arr[0]) + kNewLine + "----------------------\n\n");
  std::string lines;
  // Stops one entry short, so the page's last key gets no line: with five entries, indexes 1 to 3
  // are drawn. The title above is read unchecked, relying on the caller having ruled out an empty
  // page.
  for (size_t i = 1; i + 1 < _curr_options_arr.size(); ++i) {
    const std::string& key = _curr_options_arr[i];
    if (i == 2 || i == 3) lines += kNewLine;
    lines += static_cast<int>(i) == _curr_options_index ? "\n    <size=-8><sprite=12></size><#00ffff>"
                                                        : "\n    <#949494>";
    lines += LinkOpen(_LinkIdOf(key));
    if (key == "__OPT_VOLUME_SFX" || key == "__OPT_VOLUME_BGM")
      lines += DB::_Translate(key) + "</link>" + _GetSoundAdjustBar(key == "__OPT_VOLUME_BGM");
    else
      lines += DB::GetMenuString(key) + "</link></color>";
  }
  if (options_text) options_text->SetText(lines);
}

std::string DirectorLogic::_GetSoundAdjustBar(bool for_music) const {
  // Each bar takes two ids, so music uses 83 and 84 and effects use 81 and 82.
  return for_music ? _ConstructSoundAdjustBar(GlobalVolumes::ALL_BGM_VOL, 83)
                   : _ConstructSoundAdjustBar(GlobalVolumes::ALL_SFX_VOL, 81);
}

// ---- saving notices ----

void DirectorLogic::_Options_SavingAccessibilitySettings() {
  // Unscaled time lets the notice run out even while game time stands still. The counter is not
  // reset here, so it has to be 0 when this state begins.
  _wait_time += eng::time().unscaledDeltaTime;
  if (options_text) options_text->SetText(DB::_Translate("__OPT_ACCESS_saving"));
  RefreshBtnUI(true);
  if (_wait_time > 1.5f) {
    // Cleared before the command runs, so that a state installed by the page it opens is not
    // wiped.
    _ControlFn = nullptr;
    _OptionsExecuteCmd("OPT_MAIN");
  }
}

void DirectorLogic::_Options_SavingVolumeSettings() {
  _wait_time += eng::time().unscaledDeltaTime;
  if (options_text) options_text->SetText(DB::_Translate("__OPT_VOLUME_saving"));
  if (_wait_time > 1.5f) {
    // Same order as for the assists: the state goes first, then the command may set a new one.
    _ControlFn = nullptr;
    _OptionsExecuteCmd("__OPT_smart_return");
  }
}

// ---- screen resolution ----

void DirectorLogic::SetScreenResolution(int new_width, int new_height) {
  eng::Screen& screen = eng::engine().screen();
  // Compares with the last entry alone, which relies on the list being sorted with the largest
  // size at the end. If that is 1920 x 1080, a request for 2560 x 1440 plays a sound and changes
  // nothing.
  if (screen.resolutions.empty() || screen.resolutions.back().width < new_width ||
      screen.resolutions.back().height < new_height) {
    _Sfx(97, 1, 2);
    return;
  }
  // The old size has to be read before SetSize, or the new one would be remembered as the
  // previous.
  _PREV_SCREEN_WIDTH = screen.width;
  _PREV_SCREEN_HEIGHT = screen.height;
  screen.SetSize(new_width, new_height);
  _Sfx(122, 1.25f, 1);
  _OpenPage(_options_arr_screen_res_confirm, 2);
  _fx_timer = 0;
  _rebind_timer = 10.1f;
}

void DirectorLogic::_ControlState_ScreenResLock() {
  _Options_QueryUserInput();
  const float dt = eng::time().unscaledDeltaTime;
  _rebind_timer -= dt;
  _fx_timer += dt;
  if (_fx_timer >= 0.1f) {
    // Subtracting keeps the remainder, so redraws average ten a second: at 0.13 the timer goes on
    // from 0.03. A long frame is caught up by one redraw per frame.
    _fx_timer -= 0.1f;
    _rerender_options = true;
  }
}

void DirectorLogic::_RenderScreenResLockTimer(std::string& sb) const {
  // The seconds are formatted to one decimal first, so the translated text receives the line break
  // as {0} and finished digits as {1}.
  sb += eng::Format(DB::_Translate("__OPT_res_lock2"), kNewLine, eng::Format("{0:0.0}", _rebind_timer));
}
