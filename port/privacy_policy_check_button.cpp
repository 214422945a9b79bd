/*
 * Keeps a consent box, its check mark and a stored preference in step, and plays two short
 * coroutines when a start is tried without consent. Start and the click write the state; IsChecked
 * reads the mark and restarts the animations. A handle of 0 means idle, and each routine clears
 * its own at its end.
 */
#include "port/privacy_policy_check_button.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rich_text.h"
#include "port/m_debug.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

void PrivacyPolicyCheckButton::Start() {
  eng::Prefs& prefs = eng::engine().prefs();
  isChecked = prefs.GetInt(kPrefKey, 0) == 1 || prefs.GetInt(kLoginedKey, 0) == 1;
  _ShowCheckMark(isChecked);
  prefs.SetInt(kPrefKey, isChecked ? 1 : 0);
}

void PrivacyPolicyCheckButton::SetActive(bool isActive) { (container ? container : object())->SetActive(isActive); }

void PrivacyPolicyCheckButton::Button_ClickEvent() {
  isChecked = !isChecked;
  eng::Prefs& prefs = eng::engine().prefs();
  prefs.SetInt(kPrefKey, isChecked ? 1 : 0);
  _ShowCheckMark(isChecked);
  // Flushed before the events are raised, so a listener already finds the new state stored.
  prefs.Save();
  if (isChecked)
    checkedEvents.Invoke();
  else
    disCheckedEvents.Invoke();
}

bool PrivacyPolicyCheckButton::IsChecked() {
  // The mark on screen decides when there is one; isChecked counts only without it.
  const bool shown = checkMark ? checkMark->activeSelf() : isChecked;
  if (shown) return true;
  startGameWhenDisCheckedEvent.Invoke();
  if (enableStartGameNeedCheckedTip) {
    // The old run is stopped first, otherwise two routines would write the same scale.
    if (checkMarkChange) StopRoutine(checkMarkChange);
    checkMarkChange = 0;
    checkMarkChange = StartRoutine(_CheckMarkPulse());
    if (tipChange) StopRoutine(tipChange);
    tipChange = 0;
    tipChange = StartRoutine(_TipChanging());
  }
  return false;
}

float PrivacyPolicyCheckButton::CheckMarkScale() const {
  return checkMark ? checkMark->transform().localScale().x : _check_mark_scale;
}

void PrivacyPolicyCheckButton::_ShowCheckMark(bool on) {
  if (checkMark) checkMark->SetActive(on);
}

void PrivacyPolicyCheckButton::_SetCheckMarkScale(float s) {
  _check_mark_scale = s;
  if (checkMark) checkMark->transform().SetLocalScale({s, s, s});
}

void PrivacyPolicyCheckButton::_ApplyTip() {
  if (!disCheckedTip) return;
  eng::Vec3 p = disCheckedTip->transform().localPosition();
  disCheckedTip->transform().SetLocalPosition({p.x, tip_y, p.z});
  // The tip's group alpha: its text fades with it.
  if (auto* text = disCheckedTip->GetComponent<eng::RichText>()) text->SetAlpha(tip_alpha);
}

eng::Routine PrivacyPolicyCheckButton::_CheckMarkPulse() {
  eng::WaitSeconds step{0.01f};
  // Starts from the present scale, so a pulse that was cut short goes on without a jump.
  float t = 0.f, s = CheckMarkScale();
  do {
    t += 0.1f;
    // Eases from the last value, not from the first: from 1 the steps give 1.02, then 1.056.
    s = Lerp(s, 1.2f, t);
    _SetCheckMarkScale(s);
    co_await step;
  } while (!(1.f - t < 0.001f));
  _SetCheckMarkScale(1.2f);
  t = 0.f;
  do {
    // Seven steps bring t to 1.05, and the clamp in Lerp keeps the scale from passing 1.
    t += 0.15f;
    s = Lerp(s, 1.f, t);
    _SetCheckMarkScale(s);
    co_await step;
  } while (!(1.f - t < 0.001f) && t < 2.f);
  _SetCheckMarkScale(1.f);
  checkMarkChange = 0;
}

eng::Routine PrivacyPolicyCheckButton::_TipChanging() {
  eng::WaitSeconds step{0.01f};
  MDebug::LogCyan("tipChanging start", true);
  tip_alpha = 0.f;
  if (disCheckedTip) disCheckedTip->SetActive(true);
  tip_y = -30.f;
  _ApplyTip();
  float t = 0.f;
  while (!(2.f - t < 0.001f)) {
    t += 0.1f;
    // t runs to 2, so half of it is the share: alpha goes 0.05, then 0.145. The 0.001 margin in
    // the loop absorbs the rounding of repeated additions.
    tip_alpha = Lerp(tip_alpha, 1.f, t / 2.f);
    tip_y = Lerp(tip_y, 0.f, t / 2.f);
    _ApplyTip();
    co_await step;
  }
  tip_alpha = 1.f;
  tip_y = 0.f;
  _ApplyTip();
  // Only waits: twenty steps hold the tip in full view before it fades.
  for (t = 0.f; !(2.f - t < 0.001f);) {
    t += 0.1f;
    co_await step;
  }
  for (t = 0.f; !(2.f - t < 0.001f);) {
    t += 0.1f;
    tip_alpha = Lerp(tip_alpha, 0.f, t / 2.f);
    _ApplyTip();
    co_await step;
  }
  tip_alpha = 0.f;
  _ApplyTip();
  if (disCheckedTip) disCheckedTip->SetActive(false);
  MDebug::LogCyan("tipChanging end", true);
  tipChange = 0;
}
