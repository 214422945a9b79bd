// The screen covers: haze tint, cinematic bars and the menu picture of the player.
#include "effects/screen_covers_logic.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/render/color_text.h"

void ScreenCoversLogic::Awake() { QM2::Register(this); }

void ScreenCoversLogic::HazeScreen(const std::string& haze_screen_color, float alpha, float transition_time,
                                   float hold_time) {
  eng::Tweens& tw = eng::engine().tweens();
  // The old tween has to go first, or both would write haze_alpha every frame.
  if (_haze_tween) tw.Cancel(_haze_tween);
  // A text that cannot be read as a colour tints white.
  haze_color = eng::ParseHexColor(haze_screen_color).value_or(eng::Color::White());
  haze_alpha = 0.f;
  const float rise = transition_time > 0.f ? transition_time : 0.f;
  // Rise, hold and fall: a transition of 0.5 and a hold of 2 give 3, with the fall starting at
  // 2.5. Negative times count as 0.
  const float total = 2.f * rise + (hold_time > 0.f ? hold_time : 0.f);
  if (total <= 0.f) return;
  // One tween over the whole haze: up, hold, down.
  _haze_tween = tw.Value(0.f, total, total,
                         [this, alpha, rise, total](float t) {
                           // Stays 1 throughout when there is no rise, which also keeps the
                           // divisions below away from zero.
                           float k = 1.f;
                           if (rise > 0.f && t < rise)
                             k = t / rise;
                           else if (rise > 0.f && t > total - rise)
                             k = (total - t) / rise;
                           haze_alpha = alpha * k;
                         })
                    .SetHolder(object())
                    .OnComplete([this] {
                      haze_alpha = 0.f;
                      // Forgets the finished tween, so that a later call does not try to cancel
                      // it.
                      _haze_tween = 0;
                    });
}

void ScreenCoversLogic::CancelHazeScreen() {
  if (_haze_tween) eng::engine().tweens().Cancel(_haze_tween);
  _haze_tween = 0;
  haze_alpha = 0.f;
}

void ScreenCoversLogic::BlackBarsMove(float new_screen_coverage_ratio, float time_to_move,
                                      float new_bars_alpha, eng::Ease ease) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_bars_tween) tw.Cancel(_bars_tween);
  // The new alpha applies at once; only the coverage is tweened, from wherever the cancelled tween
  // left it, so the bars do not jump.
  bars_alpha = new_bars_alpha;
  _bars_tween =
      tw.Value(bars_coverage, new_screen_coverage_ratio, time_to_move, [this](float v) { bars_coverage = v; })
          .SetEase(ease)
          .SetHolder(object());
}

void ScreenCoversLogic::AnimateMenuVizu(ScreenCoversLogic_MENU_VIZU_ACTION action) {
  last_menu_vizu_action = action;
  // Any other action hides the picture.
  menu_vizu_visible = action == ScreenCoversLogic_MENU_VIZU_ACTION::SHOW_VIZU_FALLING;
}
