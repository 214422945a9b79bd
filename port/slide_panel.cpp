#include "port/slide_panel.h"

#include "port/virtual_button.h"

void SlidePanel::Start() {
  Shown = false;
  initialPosition = anchoredPosition;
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
