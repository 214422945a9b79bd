#pragma once
// The minigame score and timer board (its display is added with the HUD).
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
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
  bool CheckNeedToSkip() const override { return (_score_display_active || _timer_is_active) && _timer_value < 4.f; }

  // ---- IGameBoardScore ----
  // True when the board's score is at least the amount.
  bool ScoreGreaterThan(int amount) const override { return score >= amount; }
};
