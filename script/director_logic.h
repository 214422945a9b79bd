#pragma once
// The director: script lines and cutscenes, the speech bubbles and choices, the script actions and
// their queues, and the pause and options menu. Sections by topic; bodies in script/director_*.cpp.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/guide_services.h"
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
#include "script/i_script_action.h"
#include "script/values/gis_values.h"

class OpeningMenuLogic;
class DialoguerLogic;
namespace eng {
class RichText;
class Button;
}  // namespace eng

class DirectorLogic : public eng::Component,
                      public ISaveDirector,
                      public IPersistDirector,
                      public IRichTextClickReceiver,
                      public IGuideHost,
                      public IPadDirector {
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
  void ClearVariableIntegerMap() override;
  // Leaves actions mode (a script that started a line without taking control).
  void ForceActionsModeOff();
  // Lends the script's value parsers the positions of named objects ("name(...)" positions: a name
  // missing from the map throws std::out_of_range), and core's view of the services the name map
  // and is_directing (QM2::services.director_names, QM2::services.director_is_directing).
  void _LendNames();

  // ==== keywords the director answers ====

  // ==== lines and the director loop ====
  // A script line is one row of DB::lines: its code (commands cut at ";", fields at ",") and its
  // text joined by CSV_SEPERATOR. StartCommand plays a line; the line interpreter runs the
  // commands in order and then shows the text in a speech bubble; the frame step (PerFrameStep)
  // moves on to `goto_id` when the player confirms, when a timed bubble closes or, in actions mode,
  // when the line's blocking script actions are done. Bad script data throws std::runtime_error
  // with the messages below (a failure ends the line where it happens); an unknown script name or
  // a missing line ID is std::out_of_range, a line number outside DB::lines (or at an empty row)
  // std::out_of_range(kBadLineIndex); numbers that are no number throw the parsers' errors.
  static constexpr std::string_view CSV_SEPERATOR = "||||";
  static constexpr std::string_view CHOICE_SEPARATOR = "||";
  static constexpr int kMaxChoices = 10;
  static constexpr int kMaxChildren = 2;

  static constexpr const char* kUnknownCommand = "Unrecognized Script Action command found: ";
  static constexpr const char* kGoAfterLate = "'GO' Script Action instruction must occur before 'GOIF_LATE'!";
  static constexpr const char* kColorTextArgs =
      "'COLOR_TEXT' expects only one argument. Check semicolon is used to end statement.";
  static constexpr const char* kColorBubbleArgs =
      "'COLOR_BUBBLE' expects only one argument. Check semicolon is used to end statement.";
  static constexpr const char* kChildAutoLock =
      "A child process can not be 'AUTO_LOCKED' since child processes cannot listen for player input";
  static constexpr const char* kDelayAndLock =
      "Can't do a 'DELAY' and an 'AUTO_LOCK' together in the same line. They conflict and overwrite "
      "eachother. Just use DELAY in this case.";
  static constexpr const char* kChoiceCount =
      "Dialogue CHOICE error : Number of GOTO branches must match number of dialogue choices";
  // A CHOICE may name at most kMaxChoices lines (checked after the count match, before anything is
  // stored); the culprit is the count.
  static constexpr const char* kTooManyChoices = "Dialogue CHOICE error : more than 10 choices. Culprit: ";
  // A child line with text while two child bubbles are open (before a bubble is taken); the
  // culprit is the text.
  static constexpr const char* kThirdChild =
      "A child process can not open a third child bubble while two are open. Culprit: ";
  static constexpr const char* kBadBranchCategory =
      "GIS 'BRANCH_LINE' requested a category of item that does not exist! Culprit: ";
  static constexpr const char* kBadLineIndex = "Index was outside the bounds of the array.";

  // ---- the line being played ----
  // Line to play when the current line is advanced; 0 = none.
  int goto_id = 0;
  // Confirm may hurry or cut the current bubble and actions.
  bool allow_player_interrupt = true;
  // The current bubble shows a choice.
  bool _in_CHOICE_mode = false;
  // The current line has no text: the director advances without input once the blocking actions
  // are done.
  bool _in_ACTIONS_mode = false;
  // What REPLACE_TEXT_EQUIPPED_ITEM / REPLACE_TEXT_PLACE put for "{0}" (also in the choice prompt).
  std::string _replacement_text;
  // The main speech bubble of the conversation, or none.
  DialoguerLogic* curr_dialoguer = nullptr;

  // ---- choices ----
  // Prompt and choice texts of the current choice (the prompt first).
  std::vector<std::string> _choice_string_array;
  // Line index of each choice.
  std::array<int, kMaxChoices> _choice_goto_array{};
  int _num_choices = 0;
  // The highlighted choice.
  int _choice_index = 0;
  // The frame in which the frame step first found the choice's text complete (-1: not yet). Its
  // options count as shown from the frame after: a confirm in the frame whose update wrote the last
  // letters was pressed while the text was still being written.
  int64_t _choice_shown_frame = -1;
  // The current choice is the tutorial guide question (the player takes no input meanwhile).
  bool isShowGuideDialog = false;
  // Set while a picked choice plays its selection effect (0.65 s); the frame step does nothing.
  bool _suspend_logic_for_FX = false;

  // ---- the three bubbles and the child bubbles ----
  DialoguerLogic* dialoguer0 = nullptr;
  DialoguerLogic* dialoguer1 = nullptr;
  DialoguerLogic* dialoguer2 = nullptr;
  std::array<DialoguerLogic*, 3> dialoguers{};
  // Index of the bubble handed out last; -1 before the first.
  int dialoguer_index = -1;
  // Extra bubbles opened by SPAWN lines, and how many are open.
  std::array<DialoguerLogic*, kMaxChildren> _child_processes{};
  int _child_count = 0;

  // ---- clocks ----
  // Unscaled seconds since creation.
  float _timer = 0;
  // Unscaled seconds since the last play-time tick.
  float _sleep_counter = 0;
  // The running DirectionOff routine (its id), or 0.
  uint64_t informDirectionOff = 0;
  // The game is quitting to the desktop: the frame step does nothing.
  bool _EXIT_COMMENCE = false;

  // ---- creation and the frame ----
  // Registers as QM2::director and as the play guide's host, installs the script run, lends the
  // name map (_LendNames), lends the fade to black CloseAllDialoguers, activates the three bubbles
  // (_StoreDialoguers), takes the input snapshot of its object and clears is_directing.
  void Awake() override;
  void OnDestroy() override;
  // Activates dialoguer0..2 and stores them in `dialoguers` once all three are set (the main scene
  // hands them over while the director's object is still inactive, so Awake finds them).
  void _StoreDialoguers();
  // PerFrameStep.
  void Update() override;
  // The frame: clocks and toasts, play time, pause duties, then (while directing) choices,
  // advancing, hurrying and the camera zoom button.
  void PerFrameStep();

  // ---- lines ----
  // Plays the line `speech_id` (an index of DB::lines) with `npc_transform` as the speaker (or
  // none); `take_control_away` sets is_directing.
  void StartCommand(int speech_id, eng::Transform* npc_transform, bool take_control_away) override;
  // The line interpreter (see _ProcessTextAndCodes); the port shell uses it to skip given lines.
  void ProcessTextAndCodes(std::string text, std::string all_code_string, eng::Transform* speaker,
                           bool use_old_dialoguer, bool new_child_process, bool non_block);
  // Runs a line's commands and shows its text. `speaker` is the bubble's default owner;
  // `use_old_dialoguer` lets the text continue in the current bubble; `new_child_process` shows it
  // in an extra bubble beside the main one; `non_block` files the line's script actions as
  // non-blocking and keeps goto_id.
  void _ProcessTextAndCodes(std::string text, std::string all_code_string, eng::Transform* speaker,
                            bool use_old_dialoguer, bool new_child_process, bool non_block);
  // The prompt and the choices, the highlighted one marked.
  std::string _RenderChoicesText() const;
  // The text without its inline flow-control tags ("<*...>"); colour, style and sprite tags stay.
  static std::string _StripOutSpecialTags(const std::string& text);
  // goto_id = the hint line of a random uncollected item of the category ("moon", "heart", "oxy"),
  // or the category's finished line; another category throws kBadBranchCategory.
  void BranchLine(const std::string& item_we_seek);
  // The ID of a random unset save flag between the two boolean indexes (inclusive), or none.
  std::optional<std::string> _GetRandomUncollectedLootName(int start_bool_index, int end_bool_index);
  // Every move action spawned (in either queue or none) finishes at once (HALT_NPC_WALKS).
  void HaltAllMoveNpcWalkAnimations();
  // A line's code and text: the record at `index` of DB::lines cut at CSV_SEPERATOR. An index
  // outside the table or at an empty row throws std::out_of_range(kBadLineIndex).
  struct LineParts {
    std::string code, text;
  };
  static LineParts _ReadLine(int index);
  // The transform of a script name ("vizu" the player); a missing name throws std::out_of_range.
  eng::Transform* _ScriptNameTransform(std::string_view name) const;

  // ---- bubbles ----
  // Forgets the current bubble, skips (closes at once) the child bubbles and every active bubble.
  void CloseAllDialoguers() override;
  // A current bubble exists (NPCs keep their talking pose meanwhile).
  bool DialoguersAreInOperation() const { return curr_dialoguer != nullptr; }
  // Called by a bubble that closed by itself; only the current bubble counts.
  void InformDirectorOfAutoClose(DialoguerLogic* closed_dialoguer);
  // The current bubble closes by itself now (the auto-camera wait).
  void ForceAutoClose();
  // Starts DirectionOff unless one is running.
  void InformDirectorOfFinishedOperation(bool is_finished);
  // Debug: empties the on-screen debug text.
  void InfoDump();
  // Waits a frame at a time while a choice or actions mode is on, then sets is_directing to
  // !is_finished and forgets itself.
  eng::Routine DirectionOff(bool is_finished);
  // The next bubble in turn that is not performing a background talk (when all three are, the next
  // in turn).
  DialoguerLogic* _GetNewDialoguer();
  // Records a child bubble (the line refuses a third one before taking a bubble, kThirdChild).
  void _AddChildProcess(DialoguerLogic* dialoguer);
  void _CloseChildren();
  void _CloseCurrDialoguer();
  // No current bubble counts as finished.
  bool _CurrDialoguerIsFinished() const;
  // Runs the highlighted choice's line in the current bubble.
  void _ProceedWithPlayerChoice();
  // Answers the tutorial guide question.
  void _GuideChoiceSelect();
  // Adds suspended gaps (more than 9 s between two 1 s ticks) to the save model's load time.
  void _TimeTrackingDuties();
  // The item menu is drawn by the HUD's camera, under every screen canvas: while it is open the
  // bubbles' canvas is drawn clear (their lines go on under it), so the menu stands over them as
  // the options' pause screen does. Every frame, from the director's step.
  void _KeepBubblesUnderTheItemMenu();

  // ==== script actions and speech bubbles ====
  // Bodies in script/director_actions.cpp.
  static constexpr int kMaxScriptActions = 20;
  static constexpr int kMaxQueuedTails = 10;
  // One object template per script-action kind (registered by RegisterScriptContent); the director
  // keeps a pool of each.
  std::string sa_movenpc_template = "SA_MoveNpc";
  std::string sa_systems_template = "SA_System";
  std::string sa_bgtalk_template = "SA_BgTalk";
  std::string sa_control_camera_template = "SA_ControlCamera";
  std::string sa_animator_template = "SA_Animator";
  // The two queues; empty slots are none.
  std::array<IScriptAction*, kMaxScriptActions> _blocking_actions{};
  std::array<IScriptAction*, kMaxScriptActions> _non_blocking_actions{};
  // On-done tails waiting to fire: the non-blocking slot numbers of their actions, each followed by
  // ",", then the line index to run ("3,5,41").
  std::array<std::optional<std::string>, kMaxQueuedTails> _queued_actions{};
  // The tail under construction: absent, or a text (even empty) that collects slots.
  std::optional<std::string> _on_done_do_string;

  // Files the action in the first empty slot of its queue (a non-blocking one also joins the tail
  // under construction). A full queue fails with "Exceeded Limit of 20 Script Actions in Blocking
  // Actions Queue" or "... in NON-Blocking Actions Queue".
  void _AddScriptAction(IScriptAction* script_action, bool non_block);
  // Recycles finished blocking actions; false at the first one still running. When none runs, the
  // last instructions waiting for the group's end run.
  bool _BlockingActionsAreDone();
  // Runs the last instructions of the blocking actions that wait on that actor.
  void BroadcastToPendingBlockingActions(IScriptActionMoveable* _finished_sa_moveable);
  // Fires the first ready tail (one per call), else recycles the finished non-blocking actions that no
  // waiting tail lists.
  void AlertNonBlockingActionFinished();
  // Queues the tail under construction (an absent or empty one is dropped; with all ten slots taken
  // it stays under construction).
  void _AddOnDoneStringToQueue();
  // Progress of the first non-blocking camera move; 0 when there is none.
  float CheckMoveCamPercentage();

  // The script-action commands of the line language; `fields` are the command cut at "," (field 0
  // the keyword). Each spawns one action and files it (non-blocking when asked).
  float _HandleSA_MoveNpc(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_ShortWalk(const std::vector<std::string>& fields, bool non_block, bool is_run);
  void _HandleSA_JumpNpc(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_ShortHop(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_Ground(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_FlipNpc(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_Animate(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_MoveCamera(const std::vector<std::string>& fields, bool non_block);
  void _HandleSA_Wait(const std::vector<std::string>& fields, bool non_block, bool is_hacky_auto_cam);
  // A background talk with the line's text in a fresh bubble.
  void _HandleSA_BgTalk(const std::vector<std::string>& fields, const std::string& text, bool non_block);
  // "block", "nonblock" or "all" (the default).
  void _HandleSA_Clear(const std::vector<std::string>& fields);

  // The actor component of the object the script name names ("vizu" the player).
  IScriptActionMoveable* _FindScriptActor(const std::string& script_name);
  // A fresh action of that template, its pool made on first use.
  template <class T>
  T* _SpawnScriptAction(const std::string& template_name);
  // Runs the line of a fired tail as a non-blocking process.
  void _RunTailLine(int line_index);

  // ==== pause, options, language and quitting ====
  // ---- pause duties and hit-stop ----
  // Once per frame from the director's step: Escape, the options key, the inventory key and the
  // map key, the hit-stop countdown and the options menu's own step.
  void _OtherDirectorDuties();
  // Opens the options menu on its main page (the play guide).
  void SummonPauseMenu() override;
  // Hit-stop: the time scale is 0 until the longest pause asked for has run out on unscaled time.
  void ActionPause(float time_to_pause);
  bool action_pause_in_effect = false;
  float _pause_time = 0;  // unscaled seconds left
  // Locks the pause gate (player_can_pause) for that many seconds of unscaled time.
  void DisallowPausingAndMenus(float lock_out_duration) override;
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
  // The key-settings page: under the bindings its return line, then the lines whose texts carry
  // the links to the guide's sprint panel (701) and the pad panel (702).
  std::vector<std::string> _options_arr_control{"__OPT_CONTROL_text1", "__OPT_CONTROL_text2",
                                                "__OPT_CONTROL_return", "__OPT_CONTROL_guide",
                                                "__OPT_CONTROL_handle"};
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
    return {"OPT_MAIN", "_OPT_VIEWCONTROL", "_OPT_VOLUME", "_OPT_LANGUAGE", "_OPT_OP_MENU", "_OPT_EXIT"};
  }
  // The link id of each option key; a key without one is drawn without a link.
  static const std::unordered_map<std::string, int>& optionsLinkIdDictionary();

  // One menu step (the opening menu runs it through FROM_OP_MENU_update).
  void _OptionsMenuMainLoop();
  // While a panel of the view manager is shown over the game or the options (port/guide_panels.h)
  // the pause and options step waits: true. The control snapshot hands the panel its keys.
  bool _PanelTakesKeys();
  // The panel link (701, 702) the translated text of an option line carries, else 0.
  static int _PanelLinkOf(const std::string& key);
  void _Options_QueryUserInput();
  // Up or down from a keyboard or a pad: the cursor moves one line, wrapping within the lines the
  // page draws, its last line included (a redraw and sound 124 follow).
  void _StepCursorByKey(bool down);
  void ExecuteOptionCommand();
  void ExecuteOptionCancel();
  void QuitOption();
  void OnOptionUpPressed() override;
  void OnOptionDownPressed() override;
  // A tap on link linkId of the pause screen's text (index: the link's position in the text + 1).
  void OnPointerRichTextClick(int index, int linkId) override;
  void OnButtonUpClick();
  void OnButtonDownClick();
  void OnButtonBackClick();
  void RefreshBtnUI(bool forceHideBtn) override;
  void _SetOperateMode(const std::string& cmd_option);
  // Binds the page buttons and selects accessibility page 1 (the director's creation runs it).
  void _BindOptionsPageButtons();
  // The title screen's entry points.
  void FROM_OP_MENU_summon(IOpeningMenu* opm);
  void FROM_OP_MENU_update() { _OptionsMenuMainLoop(); }
  void FROM_SAVESET() override;
  bool HasMenu() const override;
  // The opening menu the options were opened from; a destroyed menu counts as absent.
  IOpeningMenu* _op_menu = nullptr;
  eng::Handle _op_menu_object;
  int CurrentOptionIndex() const { return _curr_options_index; }
  int CurrentOptionLinkId() const { return _curr_options_linkId; }
  bool IsGuiding() const { return _options_inGuide; }
  void IsGuiding(bool guiding) { _options_inGuide = guiding; }

  // ---- option commands ----
  // Takes its key by value: a command that opens another page replaces the list the key was read
  // from (the cursor's line, a tap's line), and may run further commands after that.
  void _OptionsExecuteCmd(std::string cmd_option);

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
  void SetFontAssociatedParameters() override;
  void ChangeLang();
  // The title's language line: the next language the game data has sheets for becomes the game's
  // language (its parameters set, the settings saved, the sheets reloaded, the fonts swapped).
  void ChooseNextLanguage();
  void SwapAllFonts() override;

  // ---- quitting, the test tip and the guide choice ----
  void QuitToSelectFile();
  void QuitToTitleScreen();
  void QuitToDesktop();
  void _ReallyExitToDesktop();
  void TrySetTestTipVisual(bool isVisual) override;
  // The title screen is to open at its file select.
  bool IsGoSelectFile = false;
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
  // The entry Cancel runs: the back button's on the pages that show it, the back line on the quit
  // page, else the page's last.
  std::string _CancelKey() const;
  // What the back button runs on the page shown (the accessibility, screen and volume pages' return),
  // or empty where the button is not shown.
  std::string _BackButtonKey() const;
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

  // ---- IGuideHost: the play guide's lessons drive the options and, through MenuServices, the
  // item menu and its grid (a menu not in the scene does nothing) ----
  void SetOptionsInGuide(bool on) override { _options_inGuide = on; }
  std::vector<int>& UnLockId() override { return unLockId; }
  int CurrentOptionsLinkId() const override { return _curr_options_linkId; }
  int CurrentOptionsIndex() const override { return _curr_options_index; }
  void SetOptionsCursorOn(const std::string& key) override;
  void MenuTurnOn(bool guide_mode) override;
  void MenuStartBlink(bool left) override;
  void MenuEndBlink(bool left) override;
  void MenuChange(DIRECTION direction) override;
  void GridHandleConfirm() override;
  void GridMoveCursor(DIRECTION direction, bool with_sound) override;
  void GridSetClickLock(bool locked) override;
  void GridHandleCancel() override;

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

  // ---- IPadDirector (the on-screen controller's view of the director) ----
  // The map's drag recorder object; the controller look shows it only on the map layout.
  eng::Object* mapScrool = nullptr;
  int GotoId() const override { return goto_id; }
  void SetGotoId(int id) override { goto_id = id; }
  void ProcessTextAndCodes(const std::string& code, const std::string& text) override {
    ProcessTextAndCodes(text, code, nullptr, false, false, false);
  }
  void SetDirecting(bool directing) override { is_directing = directing; }
  // Any of the three speech bubbles shows text.
  bool IsShowDialog() const override;
  bool InChoiceMode() const override { return _in_CHOICE_mode; }
  // The current bubble is on the screen.
  bool SceneBubbleShown() const override;
  void SetForceHideBtn(bool hide) override { isForceHideBtn = hide; }
  void ShowOptionTexts(bool title) override;
  eng::Object* MapScroll() override { return mapScrool; }
};
