#pragma once
// The director: cutscenes, dialogue and the pause/options menu (its directing is added with the
// scripting subsystem). Fields and operations other parts of the game read or call.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "script/gis_interpreter.h"
#include "script/i_script_action.h"
#include "script/values/gis_values.h"

class OpeningMenuLogic;
class DialoguerLogic;

class DirectorLogic : public eng::Component, public ISaveDirector {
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
  void ClearVariableIntegerMap();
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
  // Dialogue prompts name the talk binding instead of the attack binding ("<sprite=0>").
  bool use_alt_binding = false;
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
  // Registers as QM2::director, installs the script run, lends the value parsers the positions of
  // named objects, activates the three bubbles (dialoguer0..2 into `dialoguers`), takes the input
  // snapshot of its object and clears is_directing.
  void Awake() override;
  // PerFrameStep.
  void Update() override;
  // The frame: clocks and toasts, play time, pause duties, then (while directing) choices,
  // advancing, hurrying and the camera zoom button.
  void PerFrameStep();

  // ---- lines ----
  // Plays the line `speech_id` (an index of DB::lines) with `npc_transform` as the speaker (or
  // none); `take_control_away` sets is_directing.
  void StartCommand(int speech_id, eng::Transform* npc_transform, bool take_control_away);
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

  // ---- bubbles ----
  // Forgets the current bubble, skips (closes at once) the child bubbles and every active bubble.
  void CloseAllDialoguers();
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
  // Records a child bubble; a third one throws kThirdChild.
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
  DialoguerLogic* _TakeBubbleForBackgroundTalk();
  void _ForceAutoCloseCurrentBubble();

  // ==== pause, options, language and quitting ====
  // The new-game intro's difficulty choice (the script keyword SET_DIFFICULTY): sets the assists of
  // that level and saves the accessibility settings.
  void IntroSetDifficultyLevel(int difficulity_level);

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
  // Sets the fonts of every text to the current language's fonts (the texts are added with the
  // dialogue and menus).
  void SwapAllFonts() override {}

  // ---- hit-stop ----
  // An action pause is in effect, and how much of it is left (seconds of unscaled time).
  bool _action_pause_in_effect = false;
  float _action_pause_time_left = 0;
  // Starts a hit-stop: the engine's time scale becomes 0 and the pause left rises to the argument
  // when that is larger.
  void ActionPause(float time_to_pause) {
    _action_pause_in_effect = true;
    eng::engine().time().timeScale = 0;
    if (time_to_pause > _action_pause_time_left) _action_pause_time_left = time_to_pause;
  }
  // Counts a hit-stop down by the unscaled frame time; at 0 the time scale is 1 again (run by the
  // frame step).
  void _CountDownActionPause() {
    if (!_action_pause_in_effect) return;
    _action_pause_time_left -= eng::engine().time().unscaledDeltaTime;
    if (_action_pause_time_left > 0) return;
    _action_pause_time_left = 0;
    eng::engine().time().timeScale = 1;
    _action_pause_in_effect = false;
  }

  // ---- the tutorial's guide question ----
  // Asked by the player when it lands: only in the tutorial room and until the guide choice has
  // been made, the text (question || answer || answer ...) becomes the current choice. (The choice
  // bubble that shows it comes with the dialogue.)
  void ShowGuideChoiceDialog(const std::string& text) {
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
};
