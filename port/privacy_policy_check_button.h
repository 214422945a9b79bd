#pragma once
// The title's consent box: a check box with its text. Its state is kept under the preference key
// "PrivacyPolicyCheckButton" (1 checked). Asking whether it is checked while it is not plays its
// hint (the check mark pulses and the tip shows).
#include "engine/core/object.h"

class PrivacyPolicyCheckButton : public eng::Component {
 public:
  static constexpr const char* kPrefKey = "PrivacyPolicyCheckButton";
  // The check button and the consent text (children; the opening menu hides and shows them).
  eng::Object* checkButton = nullptr;
  eng::Object* textPrivacy = nullptr;
  // Times the hint was played (the pulse and the tip are drawn with the port shell's art).
  int hints_played = 0;

  // Shows or hides the whole box.
  void SetActive(bool show) { object()->SetActive(show); }
  // True when checked; otherwise plays the hint and answers false.
  bool IsChecked();
  // The player's tap on the box: checks or unchecks it and stores the state.
  void Toggle();
  void SetChecked(bool checked);
};
