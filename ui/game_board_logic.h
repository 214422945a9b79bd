#pragma once
// The minigame score and timer board (its display is added with the HUD).
#include <string>

#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/object.h"

class GameBoardLogic : public eng::Component, public IGameBoardScore, public IGameBoardLogic {
 public:
  int score = 0;
  // The timer box is shown (set when the timer is set, cleared when its dismissal completes).
  bool _timer_is_active = false;
  // Seconds shown by the timer.
  float _timer_value = 0.f;
  // The score box is shown (set when the score is set, cleared when its dismissal completes).
  bool _score_display_active = false;

  // Registers as QM2::game_board.
  void Awake() override { QM2::Register(this); }

  // ---- IGameBoardLogic ----
  // True while the score or the timer box is shown and the timer is below 4 s: a room change
  // then skips its fade to black.
  bool CheckNeedToSkip() const override {
    return (_score_display_active || _timer_is_active) && _timer_value < 4.f;
  }

  // ---- IGameBoardScore ----
  // True when the board's score is at least the amount.
  bool ScoreGreaterThan(int amount) const override { return score >= amount; }

  // ---- the score box ----
  // What the score box shows.
  std::string score_text;
  // Shows the score box with the text; a text that reads as an integer is also the starting score
  // (otherwise the score starts at 0).
  void ScoreSet(const std::string& initial_display) {
    score_text = initial_display;
    score = eng::TryParseInt(initial_display).value_or(0);
    _score_display_active = true;
  }
  // Adds the points (kept at 0 or more when disallow_negative) and shows the new score.
  void ScoreAdd(int points, bool disallow_negative) {
    score += points;
    if (disallow_negative && score < 0) score = 0;
    score_text = std::to_string(score);
  }
  void ScoreDismiss() { _score_display_active = false; }

  // ---- the timer box ----
  // The timer counts down on game time while it runs, stopping at 0.
  bool _timer_running = false;
  void TimerSet(float seconds) {
    _timer_value = seconds;
    _timer_is_active = true;
    _timer_running = false;
  }
  void TimerStart() { _timer_running = true; }
  void TimerStop() { _timer_running = false; }
  void TimerDismiss() {
    _timer_running = false;
    _timer_is_active = false;
  }
  void Update() override {
    if (!_timer_running) return;
    _timer_value -= eng::time().deltaTime;
    if (_timer_value > 0) return;
    _timer_value = 0;
    _timer_running = false;
  }
  // --- opening menu ---
  // Shows or hides the board while the opening menu runs.
  bool hud_visual = true;
  void HudVisualSet(bool isVisual) { hud_visual = isVisual; }
};
