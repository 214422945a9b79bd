#include "port/privacy_policy_check_button.h"

#include "engine/core/engine.h"

bool PrivacyPolicyCheckButton::IsChecked() {
  if (eng::engine().prefs().GetInt(kPrefKey, 0) == 1) return true;
  ++hints_played;
  return false;
}

void PrivacyPolicyCheckButton::Toggle() { SetChecked(eng::engine().prefs().GetInt(kPrefKey, 0) != 1); }

void PrivacyPolicyCheckButton::SetChecked(bool checked) {
  eng::engine().prefs().SetInt(kPrefKey, checked ? 1 : 0);
  eng::engine().prefs().Save();
}
