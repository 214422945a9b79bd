// The minigame board: its two boxes, the score, the timer count and text, the blink.
#include "ui/game_board_logic.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace {

constexpr float kFlyTime = 0.5f;
// Counted from the start of the flight, so a box rests in the centre for 2 s: 2.5 less the 0.5 s
// it takes to arrive.
constexpr float kCentreWait = 2.5f;
constexpr float kBlinkToggle = 0.2f;
const eng::Color kDimWhite{1.f, 1.f, 1.f, 0.35f};
const eng::Vec3 kShakeAnchor{0.f, -0.15f, 0.f};

// A box: its background and its text (at half scale, so that the background fits its width x 0.5).
eng::Transform* MakeBox(eng::Engine& e, const char* name, eng::Transform* parent, eng::Image** bg,
                        eng::RichText** text) {
  eng::Object* box = e.CreateObject(name, parent);
  eng::Object* back = e.CreateObject("BG", &box->transform());
  *bg = back->AddComponent<eng::Image>();
  (*bg)->SetType(eng::Image::Type::Sliced);
  (*bg)->SetColor({0.f, 0.f, 0.f, 0.6f});
  (*bg)->rectTransform().SetSizeDelta({2.f, 0.625f});
  eng::Object* label = e.CreateObject("Text", &box->transform());
  label->transform().SetLocalScale({0.5f, 0.5f, 1.f});
  *text = label->AddComponent<eng::RichText>();
  (*text)->rectTransform().SetSizeDelta({12.f, 1.2f});
  (*text)->SetFontSize(10.f);
  (*text)->SetAlignment(eng::TextAnchor::Center);
  (*text)->SetWordWrapping(false);
  return &box->transform();
}

void FitBackground(eng::RichText* text, eng::Image* bg) {
  if (!text || !bg) return;
  text->ForceMeshUpdate();
  // The text is drawn at half scale, so only half its preferred width counts: a width of 4 gives a
  // background of 2.735. The height is fixed.
  bg->rectTransform().SetSizeDelta({text->preferredWidth() * 0.5f + 0.735f, 0.625f});
}

}  // namespace

void GameBoardLogic::Awake() {
  QM2::Register(this);
  _transform = &transform();
  eng::Engine& e = eng::engine();
  if (!timer_transform) timer_transform = MakeBox(e, "TimerBox", _transform, &timer_bg, &timer_text);
  if (!score_transform) score_transform = MakeBox(e, "ScoreBox", _transform, &score_bg, &score_text);
  score_transform->SetLocalPosition(_SCORE_OFFSCREEN_POS);
  timer_transform->SetLocalPosition(_TIMER_OFFSCREEN_POS);
  _curr_timer_state = TIMER_STATE::STOPPED;
  // Not of the "{0:Dn}" form, so FormatScore returns it unchanged until ScoreSet builds a real
  // format.
  _score_display_format = "0000";
}

// ---- the timer ----

void GameBoardLogic::Update() {
  const float dt = eng::time().deltaTime;
  switch (_curr_timer_state) {
    case TIMER_STATE::COUNTING_UP:
      _timer_value += dt;
      _RefreshTimerText();
      break;
    case TIMER_STATE::COUNTING_DOWN:
      _timer_value -= dt;
      // The flag lets the last four seconds start one blink instead of a new one every frame;
      // TimerSet clears it. A timer set below 4 s starts this blink on its first counting frame.
      if (!_timer_blink_tween_active && _timer_value < 4.f) {
        _timer_blink_tween_active = true;
        _StartBlink(4.f, 0.f);
      }
      // Clamped before the text is refreshed, so that a countdown ends on exactly 00:00:00.
      // TimerText drops the sign, and an overshoot would otherwise show as time left.
      if (_timer_value <= 0.f) {
        _timer_value = 0.f;
        _curr_timer_state = TIMER_STATE::STOPPED;
      }
      _RefreshTimerText();
      break;
    case TIMER_STATE::STOPPED:
      break;
  }
}

std::string GameBoardLogic::TimerText(float seconds) {
  // The text shows minutes within the hour: only the time within one hour counts, which keeps a
  // timer of any size (a script may set one far beyond what any int holds) in range; a timer that
  // is no number shows zero.
  const double ms = std::fmod(std::fabs(std::round(static_cast<double>(seconds) * 1000.0)), 3600000.0);
  const int64_t whole = std::isfinite(ms) ? static_cast<int64_t>(ms) : 0;
  const int minutes = static_cast<int>((whole / 60000) % 60);
  const int secs = static_cast<int>((whole / 1000) % 60);
  const int hundredths = static_cast<int>((whole % 1000) / 10);
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", minutes, secs, hundredths);
  return out;
}

void GameBoardLogic::_RefreshTimerText() {
  if (timer_text) timer_text->SetText(TimerText(_timer_value));
}

// The tween's value is unused; it serves as a per-frame callback for `duration` seconds. The wait
// starts at 0, so the first call toggles the colour at once, then about every 0.2 s. The text's
// object holds the tween, so cancelling that object's tweens ends the blink.
void GameBoardLogic::_StartBlink(float duration, float delay) {
  eng::RichText* text = timer_text;
  _timer_blink_wait_time = 0.f;
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration,
             [this, text](float) {
               _timer_blink_wait_time -= eng::time().deltaTime;
               if (_timer_blink_wait_time > 0.f || !text) return;
               text->SetColor(text->color() == eng::Color::White() ? kDimWhite : eng::Color::White());
               _timer_blink_wait_time = kBlinkToggle;
             })
      .SetDelay(delay)
      .SetHolder(text ? text->object() : object())
      .OnComplete([text] {
        // The blink may end on the dim colour, so the text is put back to white.
        if (text) text->SetColor(eng::Color::White());
      });
}

// Brings a box in at double size: 0.5 s to `start`, a rest, then from 2.5 s on it moves to
// `final_pos` while shrinking to normal size, and is in place after 3 s. The two moves share one
// object and rely on the delay to keep them apart. Tweens left on the box must be cancelled by the
// caller first.
void GameBoardLogic::_FlyIn(eng::Transform* box, eng::Vec3 offscreen, eng::Vec3 start, eng::Vec3 final_pos) {
  eng::Tweens& tweens = eng::engine().tweens();
  box->SetLocalPosition(offscreen);
  box->SetLocalScale({2.f, 2.f, 2.f});
  tweens.MoveLocal(box->object(), start, kFlyTime).SetEase(eng::Ease::OutQuad).SetUnscaled();
  tweens.MoveLocal(box->object(), final_pos, kFlyTime)
      .SetDelay(kCentreWait)
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled();
  tweens.Scale(box->object(), {1.f, 1.f, 1.f}, kFlyTime)
      .SetDelay(kCentreWait)
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled();
}

// Shows the timer with a value but does not start it; TimerStart does that. A timer already
// counting goes on from the new value.
void GameBoardLogic::TimerSet(float seconds) {
  _timer_is_active = true;
  // A dismissal may still be under way; left running, it would pull the box away and mark the
  // timer inactive when it ends.
  _CancelBoxTweens(timer_transform, nullptr);
  _FlyIn(timer_transform, _TIMER_OFFSCREEN_POS, _TIMER_ONSCREEN_START, _TIMER_ONSCREEN_FINAL);
  _timer_value = seconds;
  _timer_blink_tween_active = false;
  _RefreshTimerText();
  _StartBlink(1.5f, 0.7f);
  // Has to follow _RefreshTimerText, because the background is measured from the text.
  FitBackground(timer_text, timer_bg);
}

void GameBoardLogic::TimerStart() {
  // The value chooses the direction: 30 counts down, 0 counts up without end. A stopwatch
  // therefore needs TimerSet(0) first.
  _curr_timer_state = _timer_value > 0.f ? TIMER_STATE::COUNTING_DOWN : TIMER_STATE::COUNTING_UP;
}

void GameBoardLogic::TimerStop() { _curr_timer_state = TIMER_STATE::STOPPED; }

void GameBoardLogic::TimerDismiss() {
  // Only the box is moved; the count goes on unless TimerStop is called. _timer_is_active stays
  // set until the slide ends, so a level load in the middle of it still puts the box away.
  eng::engine()
      .tweens()
      .MoveLocalY(timer_transform->object(), _DISMISS_OFFSCREEN_Y, kFlyTime)
      .SetEase(eng::Ease::InQuad)
      .SetUnscaled()
      .OnComplete([this] { _FinishTimerDismissal(); });
}

void GameBoardLogic::_FinishTimerDismissal() {
  // Also run by DismissOnLevelLoad, which can interrupt the flight while the box is still at
  // double size.
  timer_transform->SetLocalScale({1.f, 1.f, 1.f});
  timer_transform->SetLocalPosition(_TIMER_OFFSCREEN_POS);
  _timer_is_active = false;
}

// ---- the score ----

std::string GameBoardLogic::FormatScore(const std::string& format, int score) {
  // "{0:Dn}": at least n digits, a minus sign before them for a negative score; any other format is
  // shown as it stands.
  if (format.rfind("{0:D", 0) != 0 || format.back() != '}') return format;
  // Reading starts after "{0:D" and stops at the brace. With "{0:D4}", 42 gives "0042", -42 gives
  // "-0042" and 12345 stays whole. The score is widened before its sign is dropped, as the lowest
  // int has no positive int counterpart.
  const int digits = std::atoi(format.c_str() + 4);
  std::string number = std::to_string(std::llabs(static_cast<long long>(score)));
  if (static_cast<int>(number.size()) < digits)
    number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
  return score < 0 ? "-" + number : number;
}

void GameBoardLogic::ScoreSet(const std::string& initial_score_display) {
  _score_value = 0;
  score_combo = 0;
  if (score_text) score_text->SetText(initial_score_display);
  FitBackground(score_text, score_bg);
  // The length of the first text sets the number of digits: "0000" gives "{0:D4}". Its content is
  // only shown; the score starts from 0 whatever it says.
  _score_display_format = "{0:D" + std::to_string(initial_score_display.size()) + "}";
  _score_display_active = true;
  _CancelBoxTweens(score_transform, nullptr);
  _FlyIn(score_transform, _SCORE_OFFSCREEN_POS, _SCORE_ONSCREEN_START, _SCORE_ONSCREEN_FINAL);
}

void GameBoardLogic::ScoreAdd(int points_to_add, bool disallow_negative) {
  _score_value += points_to_add;
  if (disallow_negative && _score_value < 0) _score_value = 0;
  if (score_text) score_text->SetText(FormatScore(_score_display_format, _score_value));
  // Zero points count as a miss here: the text flashes red and the combo below is reset, but only
  // a real loss shakes it.
  _score_tween_color = points_to_add > 0 ? eng::Color{0.f, 1.f, 1.f, 1.f} : eng::Color{1.f, 0.f, 0.f, 1.f};
  if (points_to_add < 0 && QM2::juicer && score_text)
    QM2::juicer->J_ShakeAdvanced(&score_text->transform(), kShakeAnchor, 0.25f, 0.0625f, 0, false,
                                 eng::Ease::Linear, nullptr, 0.f, true);
  if (eng::RichText* text = score_text) {
    const eng::Color from = _score_tween_color;
    // The height is worked out from x, which this tween leaves alone, so points added in the
    // middle of a stretch do not build on a height already stretched. At x 0.5 the height peaks at
    // 0.6 halfway and returns to 0.5.
    const eng::Vec3 base = text->transform().localScale();
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.2f,
               [text, from, base](float t) {
                 text->transform().SetLocalScale(
                     {base.x, base.x * (1.f + 0.2f * std::sin(std::numbers::pi_v<float> * t)), base.z});
                 text->SetColor(eng::Color::Lerp(from, eng::Color::White(), t));
               })
        .SetHolder(text->object());
  }
  score_combo = points_to_add > 0 ? score_combo + 1 : 0;
}

// The way in, reversed: the box grows back to the centre, rests there, and leaves after 2.5 s. The
// score counts as displayed until that last move ends.
void GameBoardLogic::ScoreDismiss() {
  eng::Tweens& tweens = eng::engine().tweens();
  eng::Object* box = score_transform->object();
  tweens.MoveLocal(box, _SCORE_ONSCREEN_START, kFlyTime).SetEase(eng::Ease::OutQuad).SetUnscaled();
  tweens.Scale(box, {2.f, 2.f, 2.f}, kFlyTime).SetEase(eng::Ease::OutQuad).SetUnscaled();
  tweens.MoveLocalY(box, _DISMISS_OFFSCREEN_Y + 3.f, kFlyTime)
      .SetDelay(kCentreWait)
      .SetEase(eng::Ease::InQuad)
      .SetUnscaled()
      .OnComplete([this] { _FinishScoreDismissal(); });
}

void GameBoardLogic::_FinishScoreDismissal() {
  score_transform->SetLocalScale({1.f, 1.f, 1.f});
  score_transform->SetLocalPosition(_SCORE_OFFSCREEN_POS);
  _score_display_active = false;
}

// ---- both boxes ----

void GameBoardLogic::_CancelBoxTweens(eng::Transform* box, eng::RichText* text) {
  // Either argument may be null. The box and its text are separate objects with tweens of their
  // own: flights are on the box, the blink and the score flash on the text.
  eng::Tweens& tweens = eng::engine().tweens();
  if (box) tweens.CancelAll(box->object());
  if (text) tweens.CancelAll(text->object());
}

void GameBoardLogic::DismissOnLevelLoad() {
  // Cancelled first, so that no flight or delayed dismissal moves a box after it has been put away
  // below.
  _CancelBoxTweens(timer_transform, timer_text);
  _CancelBoxTweens(score_transform, score_text);
  // A blink cut short can leave the timer text dim, and its completion callback is not relied on
  // to restore it.
  if (timer_text) timer_text->SetColor(eng::Color::White());
  if (_timer_is_active) {
    _curr_timer_state = TIMER_STATE::STOPPED;
    _FinishTimerDismissal();
  }
  if (_score_display_active) _FinishScoreDismissal();
}

void GameBoardLogic::HudVisualSet(bool isVisual) {
  hud_visual = isVisual;
  // Only the boxes are switched. The timer's state, the score and both active flags stay as they
  // are, so showing the boxes again needs no new set-up.
  if (timer_transform) timer_transform->object()->SetActive(isVisual);
  if (score_transform) score_transform->object()->SetActive(isVisual);
}
