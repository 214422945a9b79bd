#pragma once
// The slide-out panel of extra buttons beside the on-screen controller: a tap on its slide button
// opens or closes it (ignored while it moves); its inner buttons work only while it is fully open.
// Its animator ("Anim/slide_panel": the triggers "Open" and "Close") slides it by openOffset on
// unscaled time and reports the end of each move with the event AnimationEventCompleteNotify.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"

class ButtonExt;

class SlidePanel : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  // Mirror of isOpen for other parts; the director clears it when quitting to the title.
  static inline bool Shown = false;

  std::vector<ButtonExt*> buttons, sideButtons;
  std::string slideButtonSprite, defaultSledButtonSprite;
  bool isOpen = false;
  bool animationComplete = true;
  bool hasRect = true;
  eng::Vec2 anchoredPosition{}, initialPosition{};
  // The animator's last trigger ("Open" or "Close").
  std::string lastTrigger;
  eng::Animator* animator = nullptr;
  // Where the open panel stands from its initial position.
  eng::Vec2 openOffset{0, -260};

  void Start() override;
  void Update() override;
  void OnAnimationEvent(const eng::AnimationEvent& e) override;
  void OnSlideButtonTapped();
  void AnimationEventCompleteNotify(const std::string& message);
  void OnAnimationComplete(const std::string& message);
  void ButtonsStateChange(bool enable);
  void ForceCloseSlidePanel();

 private:
  void SetButtons(bool enable);
};
