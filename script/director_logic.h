#pragma once
// The director: cutscenes, dialogue and the pause/options menu (its directing is added with the
// scripting subsystem). Fields and operations other parts of the game read or call.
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
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

class OpeningMenuLogic;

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
  // The current line waits for its script actions (ForceActionsModeOff clears it).
  bool _in_ACTIONS_mode = false;

  // ==== script actions and speech bubbles ====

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

  // Closes every open speech bubble (the bubbles come with the dialogue; none is open before).
  void CloseAllDialoguers() {}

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
  // Counts a hit-stop down by the unscaled frame time; at 0 the time scale is 1 again.
  void Update() override {
    if (!_action_pause_in_effect) return;
    _action_pause_time_left -= eng::engine().time().unscaledDeltaTime;
    if (_action_pause_time_left > 0) return;
    _action_pause_time_left = 0;
    eng::engine().time().timeScale = 1;
    _action_pause_in_effect = false;
  }

  // ---- the tutorial's guide question ----
  // The current choice is the tutorial guide question (the player takes no input meanwhile).
  bool isShowGuideDialog = false;
  bool _in_CHOICE_mode = false;
  // The question and its answers, and the answer pointed at.
  std::vector<std::string> _choice_string_array;
  int _choice_index = 0;
  int _num_choices = 0;
  static constexpr std::string_view CHOICE_SEPARATOR = "||";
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
