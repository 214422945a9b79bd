#pragma once
// The minigame board (QM2::game_board): a score box and a stopwatch or countdown box on the HUD.
// Scripts drive it through the "GB_" instructions and test it with "GB_SCORE_GT"; shooting-gallery
// targets add and take points; the level loader drops both boxes when a room opens, and a room change
// asks it whether to skip its fade to black.
//
// A box flies in large to the centre, waits, then settles small in the top-left corner; a dismissed
// score shows large in the centre once more before it flies up and away. Box movements run on
// unscaled time; the count, the blink and the score flash on game time.
//
// Scene data: `timer_transform`, `timer_text`, `timer_bg`, `score_transform`, `score_text`,
// `score_bg`. A board whose scene gives none builds plain boxes of its own when created.
#include <string>

#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng

class GameBoardLogic : public eng::Component, public IGameBoardScore, public IGameBoardLogic {
 public:
  enum class TIMER_STATE : int { STOPPED = 0, COUNTING_UP = 1, COUNTING_DOWN = 2 };

  // ---- fields, in declared order ----
  eng::Transform* _transform = nullptr;
  // Local y to which a box flies when dismissed.
  static constexpr float _DISMISS_OFFSCREEN_Y = 16.f;
  eng::Transform* timer_transform = nullptr;
  eng::RichText* timer_text = nullptr;
  eng::Image* timer_bg = nullptr;
  // The timer box is shown (set by TimerSet, cleared when its dismissal completes).
  bool _timer_is_active = false;
  static inline const eng::Vec3 _TIMER_OFFSCREEN_POS{-100.f, 3.f, 0.f};
  static inline const eng::Vec3 _TIMER_ONSCREEN_START{0.f, 3.f, 0.f};
  static inline const eng::Vec3 _TIMER_ONSCREEN_FINAL{-16.f, 7.f, 0.f};
  // Seconds shown by the timer.
  float _timer_value = 0.f;
  TIMER_STATE _curr_timer_state = TIMER_STATE::STOPPED;
  // Seconds left until the blink's next colour toggle.
  float _timer_blink_wait_time = 0.f;
  // The final-seconds blink of a countdown has started.
  bool _timer_blink_tween_active = false;
  eng::Transform* score_transform = nullptr;
  eng::RichText* score_text = nullptr;
  eng::Image* score_bg = nullptr;
  // The score box is shown (set by ScoreSet, cleared when its dismissal completes).
  bool _score_display_active = false;
  // The composite format of the score: "0000" when created, "{0:Dn}" after ScoreSet.
  std::string _score_display_format = "0000";
  static inline const eng::Vec3 _SCORE_OFFSCREEN_POS{-100.f, 0.f, 0.f};
  static inline const eng::Vec3 _SCORE_ONSCREEN_START{0.f, -1.f, 0.f};
  static inline const eng::Vec3 _SCORE_ONSCREEN_FINAL{-16.f, 4.5f, 0.f};
  int _score_value = 0;
  // Consecutive positive additions.
  int score_combo = 0;
  // The colour the score text flashes from after a change (cyan for a gain, red otherwise).
  eng::Color _score_tween_color = eng::Color::White();

  // Registers as QM2::game_board, finds (or builds) its boxes and puts them off screen.
  void Awake() override;
  // The timer step on game time: counting up or down (a countdown blinks below 4 s and stops at 0).
  void Update() override;

  // ---- IGameBoardLogic ----
  // True while the score or the timer box is shown and the timer is below 4 s (a score box alone
  // counts, its timer value being 0): a room change then skips its fade to black.
  bool CheckNeedToSkip() const override {
    return (_score_display_active || _timer_is_active) && _timer_value < 4.f;
  }
  // Cancels every tween of both boxes and finishes the dismissal of each shown box at once (a shown
  // timer also stops counting).
  void DismissOnLevelLoad() override;

  // ---- IGameBoardScore ----
  // True when the score is at least the amount.
  bool ScoreGreaterThan(int amount) const override { return _score_value >= amount; }

  // ---- the score box ----
  // Shows the score box with the text; the text's length fixes the digit count of later scores.
  // The score and the combo start at 0.
  void ScoreSet(const std::string& initial_score_display);
  // Adds the points (kept at 0 or more when disallow_negative) and shows the new score with a flash
  // (cyan for a gain, red for 0 or a loss; a loss also shakes the text and ends the combo).
  void ScoreAdd(int points_to_add, bool disallow_negative);
  // Shows the final score large in the centre, then sends the box up and away.
  void ScoreDismiss();

  // ---- the timer box ----
  // Shows the timer box with a start value in seconds (it does not start counting).
  void TimerSet(float seconds);
  // Counts down when the value is above 0, else up.
  void TimerStart();
  void TimerStop();
  // Sends the timer box up and away (the count goes on until stopped).
  void TimerDismiss();
  // The timer text: minutes (0-59), seconds and hundredths, "mm:ss:hh".
  static std::string TimerText(float seconds);
  // The score as the format shows it.
  static std::string FormatScore(const std::string& format, int score);

  // ---- opening menu ----
  // Shows or hides both boxes (the title screen hides them).
  bool hud_visual = true;
  void HudVisualSet(bool isVisual);

 private:
  void _RefreshTimerText();
  void _StartBlink(float duration, float delay);
  void _FlyIn(eng::Transform* box, eng::Vec3 offscreen, eng::Vec3 start, eng::Vec3 final_pos);
  void _FinishScoreDismissal();
  void _FinishTimerDismissal();
  void _CancelBoxTweens(eng::Transform* box, eng::RichText* text);
};
