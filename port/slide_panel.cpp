#include "port/slide_panel.h"

#include "engine/core/forget_hooks.h"
#include "port/virtual_button.h"

void SlidePanel::Start() {
  Shown = false;
  initialPosition = anchoredPosition;
  if (!animator) animator = GetComponent<eng::Animator>();
}

// While a move runs the panel follows its clip; a force-close in between leaves the animator be.
void SlidePanel::Update() {
  if (animationComplete || !animator || !animator->hasState()) return;
  const int state = animator->currentState();
  if (state != 1 && state != 2) return;
  float t = animator->normalizedTime();
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  if (hasRect) anchoredPosition = initialPosition + openOffset * (state == 1 ? t : 1 - t);
}

void SlidePanel::OnAnimationEvent(const eng::AnimationEvent& e) {
  if (e.functionName != "AnimationEventCompleteNotify") return;
  // The clip's last frame: the panel stands at the end of its move.
  if (hasRect) anchoredPosition = initialPosition + (e.state == 1 ? openOffset : eng::Vec2{});
  AnimationEventCompleteNotify(e.stringParameter);
}

void SlidePanel::SetButtons(bool enable) {
  for (ButtonExt* b : buttons)
    if (b) b->SetEnabled(enable);
}

void SlidePanel::ButtonsStateChange(bool enable) {
  for (ButtonExt* b : sideButtons)
    if (b) b->SetEnabled(enable);
}

void SlidePanel::OnSlideButtonTapped() {
  if (!animationComplete) return;
  animationComplete = false;
  SetButtons(false);
  ButtonsStateChange(false);
  isOpen = !isOpen;
  Shown = isOpen;
  lastTrigger = isOpen ? "Open" : "Close";
  if (animator) animator->SetTrigger(lastTrigger);
}

void SlidePanel::AnimationEventCompleteNotify(const std::string& message) {
  animationComplete = true;
  OnAnimationComplete(message);
  ButtonsStateChange(true);
}

void SlidePanel::OnAnimationComplete(const std::string& message) { SetButtons(message == "OpenComplete"); }

void SlidePanel::ForceCloseSlidePanel() {
  isOpen = false;
  SetButtons(false);
  if (hasRect) anchoredPosition = initialPosition;
  slideButtonSprite = defaultSledButtonSprite;
}

namespace {
// No panel of a new engine is shown yet.
void ForgetSlidePanel() {
  SlidePanel::Shown = false;
}
[[maybe_unused]] const bool kSlidePanelForgotten = eng::AddForgetHook(&ForgetSlidePanel);
}  // namespace
