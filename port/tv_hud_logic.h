#pragma once
// The master HUD: the full-screen fader used around every room change (the pause screen, the
// confirm dialogs and the cloud-save screen are added with the port shell).
#include <functional>

#include "core/services.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class TVHudLogic : public eng::Component, public ITVHudLogic {
 public:
  // The full-screen fader's alpha: 0 clear, 1 (and above) black.
  float fader_alpha = 0.f;

  // Registers as QM2::tv_hud.
  void Awake() override;

  // Cancels a running fade, tweens the fader from 0 to 1.1 over transition_time (scaled time) and
  // then runs complete_callback; every speech bubble closes at once.
  void FadeToBlack(std::function<void()> complete_callback, float transition_time, bool zoom_in) override;
  // Cancels a running fade and tweens the fader from its alpha to 0 over transition_time after a
  // 0.1 s delay (unscaled time); at transition_time * 0.5 + 0.1 s it clears the fader at once
  // unless a fade on the HUD is still running.
  void FadeToClear(float transition_time) override;

  bool IsFading() const;

 private:
  void _CancelFade();
  eng::TweenId _fade_tween = 0;
  eng::TweenId _clear_guard = 0;
};
