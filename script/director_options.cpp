// The director's options menu: the menu step, keys, arrow buttons, taps and page buttons, and the
// option commands.
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "script/director_logic.h"

const std::unordered_map<std::string, int>& DirectorLogic::optionsLinkIdDictionary() {
  static const std::unordered_map<std::string, int> ids{
      {"_OPT_ACCESS", 1},
      {"_OPT_SCREEN", 2},
      {"_OPT_VOLUME", 3},
      {"_OPT_WIKI", 4},
      {"_OPT_OP_MENU", 5},
      {"_OPT_RESUME", 6},
      {"_OPT_QUIT", 7},
      {"_OPT_VIEWCONTROL", 8},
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

void DirectorLogic::_OptionsMenuMainLoop() {}
void DirectorLogic::_Options_QueryUserInput() {}
void DirectorLogic::ExecuteOptionCommand() {}
void DirectorLogic::ExecuteOptionCancel() {}
void DirectorLogic::QuitOption() {}
void DirectorLogic::OnOptionUpPressed() {}
void DirectorLogic::OnOptionDownPressed() {}
void DirectorLogic::OnPointerRichTextClick(int, int) {}
void DirectorLogic::OnButtonUpClick() {}
void DirectorLogic::OnButtonDownClick() {}
void DirectorLogic::OnButtonBackClick() {}
void DirectorLogic::RefreshBtnUI(bool) {}
void DirectorLogic::_SetOperateMode(const std::string&) {}
void DirectorLogic::_BindOptionsPageButtons() { curSelectPage = 1; }
void DirectorLogic::FROM_OP_MENU_summon(IOpeningMenu* opm) {
  _op_menu = opm;
  _op_menu_object = opm ? opm->MenuObject() : nullptr;
}
void DirectorLogic::FROM_SAVESET() {}
bool DirectorLogic::HasMenu() const { return _op_menu && _op_menu_object; }
void DirectorLogic::_OptionsExecuteCmd(const std::string&) {}
void DirectorLogic::_Options_RenderText() {}
void DirectorLogic::_Options_RenderSoundAdjust() {}
std::string DirectorLogic::_GetSoundAdjustBar(bool) const { return {}; }
void DirectorLogic::_Options_SavingAccessibilitySettings() {}
void DirectorLogic::_Options_SavingVolumeSettings() {}
void DirectorLogic::SetScreenResolution(int, int) {}
void DirectorLogic::_RenderScreenResLockTimer(std::string&) const {}
void DirectorLogic::_ControlState_ScreenResLock() {}
void DirectorLogic::_Control_View(std::string&) {}
void DirectorLogic::_ControlState_ViewControls() {}
void DirectorLogic::_ControlRebindTransIn() {}
void DirectorLogic::_ControlRebind_OpenRemapScreen() {}
void DirectorLogic::_ControlRebind_ClosedRemapScreen() {}
void DirectorLogic::_ControlState_RIP1() {}
void DirectorLogic::_ControlState_RIP2() {}
void DirectorLogic::_ControlState_RIP3() {}
void DirectorLogic::_ControlRebind_AddScreenLockProgress(bool, bool, bool, bool, bool, const std::string&,
                                                         bool) {}
std::shared_ptr<eng::FontAsset> DirectorLogic::RetrieveFontAsset(bool) const { return nullptr; }
void DirectorLogic::SetFontAssociatedParameters() {}
void DirectorLogic::ChangeLang() {}
void DirectorLogic::SwapAllFonts() {}
void DirectorLogic::QuitToSelectFile() {}
void DirectorLogic::QuitToTitleScreen() {}
void DirectorLogic::QuitToDesktop() {}
void DirectorLogic::_ReallyExitToDesktop() {}
void DirectorLogic::TrySetTestTipVisual(bool) {}

void DirectorLogic::ShowGuideChoiceDialog(const std::string& text) {
  const bool in_tutorial_room = QM2::services.persist_level &&
                                QM2::services.persist_level->GetLevelName() == "q1_panselo_house_01_vizu";
  if (!in_tutorial_room || (QM2::services.guide_choice && *QM2::services.guide_choice)) return;
  isShowGuideDialog = true;
  _in_CHOICE_mode = true;
  _choice_string_array.clear();
  for (size_t start = 0;;) {
    const size_t at = text.find(CHOICE_SEPARATOR, start);
    const size_t length = at == std::string::npos ? std::string::npos : at - start;
    _choice_string_array.push_back(text.substr(start, length));
    if (at == std::string::npos) break;
    start = at + CHOICE_SEPARATOR.size();
  }
  _choice_index = 0;
  _num_choices = static_cast<int>(_choice_string_array.size()) - 1;
}
