#pragma once
// The title's consent box: a check box with its text. Its state is kept under the preference key
// "PrivacyPolicyCheckButton" (1 ticked); once an account has logged in on the device ("isLogined"
// is 1) it always starts ticked. Asking whether it is ticked while it is not plays the reminder: the
// check mark pulses and the "please tick" tip slides in, holds and fades (steps of 0.01 s of game
// time).
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"

class PrivacyPolicyCheckButton : public eng::Component {
 public:
  static constexpr const char* kPrefKey = "PrivacyPolicyCheckButton";
  static constexpr const char* kLoginedKey = "isLogined";

  eng::Object* container = nullptr;    // the whole box (null: this object)
  eng::Object* checkButton = nullptr;  // the check box
  eng::Object* textPrivacy = nullptr;  // the consent text
  eng::Object* checkMark = nullptr;    // shown while ticked
  // The "please tick" tip: its object (may be absent) and its group alpha and height.
  eng::Object* disCheckedTip = nullptr;
  float tip_alpha = 0.f;
  float tip_y = 0.f;
  bool enableStartGameNeedCheckedTip = true;
  eng::Signal<> startGameWhenDisCheckedEvent, checkedEvents, disCheckedEvents;
  bool isChecked = false;

  // Reads the consent (ticked when either key is 1), shows the check mark so and writes it back.
  void Start() override;
  // Shows or hides the whole box.
  void SetActive(bool isActive);
  // The check box's click: flips the consent, stores and flushes it, raises its events.
  void Button_ClickEvent();
  void Toggle() { Button_ClickEvent(); }
  // Sets the consent as a click to that state would.
  void SetChecked(bool checked) {
    if (isChecked != checked) Button_ClickEvent();
  }
  // True when the check mark is shown; otherwise raises startGameWhenDisCheckedEvent, restarts the
  // pulse and the tip (when enableStartGameNeedCheckedTip) and answers false.
  bool IsChecked();

  // The check mark's scale (its transform's when it has one).
  float CheckMarkScale() const;
  bool AnimationsRunning() const { return checkMarkChange != 0 || tipChange != 0; }
  uint64_t checkMarkChange = 0, tipChange = 0;  // the running animations

 private:
  void _ShowCheckMark(bool on);
  void _SetCheckMarkScale(float s);
  void _ApplyTip();
  eng::Routine _CheckMarkPulse();
  eng::Routine _TipChanging();
  float _check_mark_scale = 1.f;
};
