#pragma once
// The director: cutscenes, dialogue and the pause/options menu (its directing is added with the
// scripting subsystem). Fields and operations other parts of the game read or call.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/vizu_query_status.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/font.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

class OpeningMenuLogic;
namespace eng {
class RichText;
class Button;
}  // namespace eng

class DirectorLogic : public eng::Component, public ISaveDirector, public IRichTextClickReceiver {
 public:
  // ==== names, variables and run flags ====
  // The player may open the pause menu.
  bool player_can_pause = false;
  // A cutscene is being directed (the player's input stage is skipped).
  bool is_directing = false;
  // A one-shot request to advance the current line as if the player had confirmed (the script
  // keyword HACK_ME_OUT sets it; starting a line and the frame step that uses it clear it).
  bool HACK_ME_OUT = false;
  // Fixed steps since the director was created (reset_global_timer zeroes it).
  int global_timer = 0;
  // Dialogue prompts name the talk binding instead of the attack binding ("<sprite=0>").
  bool use_alt_binding = false;
  // The title or file-select menu that is open, or none; while one is, input comes from the
  // on-screen controller.
  OpeningMenuLogic* current_opening_menu = nullptr;

  // Registers as QM2::director, installs the script run (GisInterpreter::Install), and lends the
  // name map (_LendNames).
  void Awake() override {
    QM2::Register(this);
    GisInterpreter::Install();
    _LendNames();
  }

  // The input snapshot the director holds (ControlAdapter, set by the scene).
  IControlAdapter* control = nullptr;
  // Script names of scene objects; "vizu" is the player.
  std::unordered_map<std::string, eng::Transform*> name_transform_map;
  // The script's integer variables (VAR_ commands).
  std::unordered_map<std::string, int> var_int_map;

  // Maps "vizu" to the player when the director starts.
  void Start() override;
  // Adds 1 to global_timer.
  void FixedUpdate() override;
  // Empties name_transform_map, then maps "vizu" to the player (when there is one).
  void CleanNameTransformMap();
  // Empties var_int_map (a room's objects are created, or the game is over).
  void ClearVariableIntegerMap();
  // Leaves actions mode (a script that started a line without taking control).
  void ForceActionsModeOff();
  // Lends the script's value parsers the positions of named objects ("name(...)" positions: a name
  // missing from the map throws std::out_of_range), and core's view of the services the name map
  // and is_directing (QM2::services.director_names, QM2::services.director_is_directing).
  void _LendNames();

  // ==== keywords the director answers ====

  // ==== lines and the director loop ====
  // The frame step (it runs the pause duties).
  void Update() override;
  // The current line waits for its script actions (ForceActionsModeOff clears it).
  bool _in_ACTIONS_mode = false;

  // ==== script actions and speech bubbles ====

  // ==== pause, options, language and quitting ====
  // ---- pause duties and hit-stop ----
  // Once per frame from the director's step: Escape, the options key, the inventory key and the
  // map key, the hit-stop countdown and the options menu's own step.
  void _OtherDirectorDuties();
  // Opens the options menu on its main page (the play guide).
  void SummonPauseMenu();
  // Hit-stop: the time scale is 0 until the longest pause asked for has run out on unscaled time.
  void ActionPause(float time_to_pause);
  bool action_pause_in_effect = false;
  float _pause_time = 0;  // unscaled seconds left
  // Locks the pause gate (player_can_pause) for that many seconds of unscaled time.
  void DisallowPausingAndMenus(float lock_out_duration);
  void SetAllowPause(bool allow) { player_can_pause = allow; }
  bool CanPlayerPause() const { return player_can_pause; }
  void _ReEnablePausingAndMenus();
  eng::TweenId playerPauseFader = 0;  // the pending unlock call, 0 for none
  // The pause in force was made by the options key (the options menu is open).
  bool _is_SELECT_PAUSE = false;
  // Unscaled time when Escape last opened the menu, or when the remapping screen closed.
  float _ESC_ENTER_pressed_time = -1000.f;

  // ---- options menu ----
  // A modal step that replaces the menu's key handling while set (saving notices, the rebinding
  // screens, the resolution countdown).
  using ControlStep = void (DirectorLogic::*)();
  ControlStep _ControlFn = nullptr;
  std::vector<std::string> _curr_options_arr;
  int _curr_options_index = 0;
  int _curr_options_top_index = 0;
  int _curr_options_linkId = -1;
  bool _rerender_options = true;
  int curSelectPage = 1;
  bool renderSelectCd = false;
  bool _options_inGuide = false;
  std::vector<int> unLockId;
  bool _accessibility_dirty_bit = false;
  bool _volume_dirty_bit = false;
  bool isForceHideBtn = false;
  bool _exit_to_desktop = false;
  int _quit_seconds_display = 0;
  // The two labels of the pause screen, the three page buttons and their labels (set by the scene).
  eng::RichText* options_text = nullptr;
  eng::RichText* title_text = nullptr;
  eng::Button* Btn_Up = nullptr;
  eng::Button* Btn_Down = nullptr;
  eng::Button* Btn_Back = nullptr;
  eng::RichText* Btn_Up_text = nullptr;
  eng::RichText* Btn_Down_text = nullptr;
  eng::RichText* Btn_Back_text = nullptr;

  // The pages: entry 0 is the page's title key, the others its lines.
  std::vector<std::string> _options_arr_main{"OPT_MAIN",         "_OPT_VIEWCONTROL", "_OPT_ACCESS",
                                             "_OPT_SCREEN",      "_OPT_VOLUME",      "__OPT_ACCESS_SETPAD",
                                             "__OPT_HOVER_WARP", "_OPT_QUIT",        "_OPT_RESUME"};
  std::vector<std::string> _options_arr_control{"__OPT_CONTROL_text1", "__OPT_CONTROL_text2",
                                                "__OPT_CONTROL_return"};
  std::vector<std::string> _options_arr_screen{"_OPT_SCREEN", "__OPT_ACCESS_FLASHING",
                                               "__OPT_ACCESS_LIGHTING"};
  std::vector<std::string> _options_arr_screen_res_confirm{
      "__OPT_res_lock", "__OPT_res_lock2", "__OPT_res_revert", "__OPT_res_confirm", "__OPT_res_revert"};
  std::vector<std::string> _options_arr_quit{"__OPT_QUIT_text1", "__OPT_QUIT_text2", "__OPT_QUIT_cancel",
                                             "__OPT_QUIT_confirm"};
  std::vector<std::string> _options_arr_save{"__OPT_QUIT_text1", "__OPT_SAVE_text2", "__OPT_SAVE_YES",
                                             "__OPT_SAVE_NO"};
  std::vector<std::string> _options_arr_vol{"_OPT_VOLUME", "__OPT_VOLUME_SFX", "__OPT_VOLUME_BGM",
                                            "__OPT_VOLUME_default", "__OPT_VOLUME_return"};
  std::map<int, std::vector<std::string>> _options_access_page{
      {1,
       {"__OPT_ACCESS_text1", "__OPT_ACCESS_text2", "__OPT_ACCESS_typeB", "__OPT_ACCESS_no_dmg_deg",
        "__OPT_ACCESS_atk", "__OPT_ACCESS_energy", "__OPT_ACCESS_food", "__OPT_ACCESS_combo",
        "__OPT_ACCESS_move", "__OPT_ACCESS_swapMode"}},
      {2,
       {"__OPT_ACCESS_text1", "__OPT_ACCESS_text2", "__OPT_ACCESS_msg", "__OPT_ACCESS_shake",
        "__OPT_ACCESS_bubble", "__OPT_ACCESS_fish", "__OPT_ACCESS_cook", "__OPT_ACCESS_hegemony"}}};
  std::vector<std::string> _options_rebind_message1{"__OPT_rebind_msg1", "__OPT_rebind_msg2",
                                                    "__OPT_rebind_msg3", "__OPT_rebind_msg3"};
  std::vector<std::string> _options_rebind_message2{"__OPT_rebind_msg1", "__OPT_rebind_msg4",
                                                    "__OPT_rebind_msg3", "__OPT_rebind_msg3"};
  std::vector<std::string> _options_nothing_arr{"_OPT_nothing", "_OPT_nothing"};
  // The title screen's page, made anew each time it opens.
  std::vector<std::string> new_options_OP_menu() const {
    return {"OPT_MAIN", "_OPT_VIEWCONTROL", "_OPT_VOLUME", "_OPT_OP_MENU", "_OPT_EXIT"};
  }
  // The link id of each option key; a key without one is drawn without a link.
  static const std::unordered_map<std::string, int>& optionsLinkIdDictionary();

  // One menu step (the opening menu runs it through FROM_OP_MENU_update).
  void _OptionsMenuMainLoop();
  void _Options_QueryUserInput();
  void ExecuteOptionCommand();
  void ExecuteOptionCancel();
  void QuitOption();
  void OnOptionUpPressed();
  void OnOptionDownPressed();
  // A tap on link linkId of the pause screen's text (index: the link's position in the text + 1).
  void OnPointerRichTextClick(int index, int linkId) override;
  void OnButtonUpClick();
  void OnButtonDownClick();
  void OnButtonBackClick();
  void RefreshBtnUI(bool forceHideBtn);
  void _SetOperateMode(const std::string& cmd_option);
  // Binds the page buttons and selects accessibility page 1 (the director's creation runs it).
  void _BindOptionsPageButtons();
  // The title screen's entry points.
  void FROM_OP_MENU_summon(IOpeningMenu* opm);
  void FROM_OP_MENU_update() { _OptionsMenuMainLoop(); }
  void FROM_SAVESET();
  bool HasMenu() const;
  // The opening menu the options were opened from; a destroyed menu counts as absent.
  IOpeningMenu* _op_menu = nullptr;
  eng::Handle _op_menu_object;
  int CurrentOptionIndex() const { return _curr_options_index; }
  int CurrentOptionLinkId() const { return _curr_options_linkId; }
  bool IsGuiding() const { return _options_inGuide; }
  void IsGuiding(bool guiding) { _options_inGuide = guiding; }

  // ---- option commands ----
  void _OptionsExecuteCmd(const std::string& cmd_option);

  // ---- page drawing and settings ----
  void _Options_RenderText();
  void _Options_RenderSoundAdjust();
  std::string _GetSoundAdjustBar(bool for_music) const;
  static std::string _ConstructSoundAdjustBar(float value, int id);
  void _Options_SavingAccessibilitySettings();
  void _Options_SavingVolumeSettings();
  void SetScreenResolution(int new_width, int new_height);
  void _RenderScreenResLockTimer(std::string& sb) const;
  void _ControlState_ScreenResLock();
  void _SetAccessOn(bool turn_on, VIZU_QUERY_STATUS status, VIZU_CMD access_cmd);
  // Sets the assists of a difficulty level (the new game's SET_DIFFICULTY).
  void IntroSetDifficultyLevel(int difficulity_level);
  float _wait_time = 0;  // unscaled seconds of a saving notice
  float _fx_timer = 0;
  float _rebind_timer = 0;
  int _PREV_SCREEN_WIDTH = 0;
  int _PREV_SCREEN_HEIGHT = 0;

  // ---- controls view and rebinding ----
  void _Control_View(std::string& sb);
  void _ControlState_ViewControls();
  void _ControlRebindTransIn();
  void _ControlRebind_OpenRemapScreen();
  void _ControlRebind_ClosedRemapScreen();
  void _ControlState_RIP0() {}
  void _ControlState_RIP1();
  void _ControlState_RIP2();
  void _ControlState_RIP3();
  void _ControlRebind_AddScreenLockProgress(bool left_pass, bool right_pass, bool up_pass, bool down_pass,
                                            bool confirm_pass, const std::string& time_left, bool finished);
  bool _screen_lock_left = false, _screen_lock_right = false, _screen_lock_up = false,
       _screen_lock_down = false, _screen_lock_confirm = false;
  int _remap_closed_listener = 0;

  // ---- language and fonts ----
  // The current language's primary (dialogue, feeds, item texts) or secondary (menus) font.
  std::shared_ptr<eng::FontAsset> RetrieveFontAsset(bool primary_wanted) const;
  void SetFontAssociatedParameters();
  void ChangeLang();
  void SwapAllFonts() override;

  // ---- quitting, the test tip and the guide choice ----
  void QuitToSelectFile();
  void QuitToTitleScreen();
  void QuitToDesktop();
  void _ReallyExitToDesktop();
  void TrySetTestTipVisual(bool isVisual);
  // The game is quitting to the desktop: the director's step does nothing more.
  bool _EXIT_COMMENCE = false;
  // The title screen is to open at its file select.
  bool IsGoSelectFile = false;
  // The current choice is the tutorial guide question.
  bool isShowGuideDialog = false;
  // Asked by the player when it lands: only in the tutorial room and until the guide choice has
  // been made, the text (question || answer || answer ...) becomes a choice in a fresh bubble.
  void ShowGuideChoiceDialog(const std::string& text);

  // ---- helpers of the pause and options half ----
  static int _LinkIdOf(const std::string& key);  // -1 when the key has none
  static const VIZU_CMD* _AssistCommandOf(const std::string& cmd);
  static void _Sfx(int slot, float pitch, int src_index);  // a common sound at volume 1
  void _Refuse();                                          // sound 20
  void _OpenPage(const std::vector<std::string>& page, int cursor);
  const std::string& _CursorKey() const;
  // The entry Cancel runs: the page's last, on the quit page its back line.
  std::string _CancelKey() const;
  bool _OnAccessibilityPage() const;
  void _ShowAccessibilityPage(int page);
  void _StepVolume(bool music, bool up);
  // Sounds paused or resumed with the time scale 0 or 1.
  void _SetPlayPaused(bool paused);
  // Resume: the pause screen hidden, play resumed, the aspect adjuster restored.
  void _Resume();
  eng::Routine _TapCooldown(bool run_entry);
  void _QuitToTitleRoom(bool go_select_file);
  // The texts of the three speech bubbles.
  std::vector<eng::RichText*> _BubbleTexts() const;

  // ---- ISaveDirector ----
  std::optional<int> GetVarInt(std::string_view name) const override {
    auto it = var_int_map.find(std::string(name));
    if (it == var_int_map.end()) return std::nullopt;
    return it->second;
  }
  bool HasSceneName(std::string_view name) const override {
    return name_transform_map.count(std::string(name)) != 0;
  }
  bool KeyboardIsPrimaryController() const override {
    return control && control->KeyboardIsPrimaryController();
  }
  std::string ParseControlPrompts(const std::string& text) const override {
    return control ? control->ParseControlPrompts(text) : text;
  }

  // Closes every open speech bubble (the bubbles come with the dialogue; none is open before).
  void CloseAllDialoguers() {}

  // ---- choices ----
  bool _in_CHOICE_mode = false;
  // The question and its answers, and the answer pointed at.
  std::vector<std::string> _choice_string_array;
  int _choice_index = 0;
  int _num_choices = 0;
  static constexpr std::string_view CHOICE_SEPARATOR = "||";
};
