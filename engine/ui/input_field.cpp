/*
 * Keeps the edited text twice, as code points for editing and as UTF-8 for the label, listeners
 * and callers. Changes to the text go through Assign, which cuts to the limit, re-encodes, clamps
 * the caret, refreshes the label and only then raises onValueChanged. Each frame Update feeds
 * typed text to ProcessText, then applies the editing keys to a copy that it hands to Assign. The
 * focus flag gates both, and it is changed before events or selection calls go out, so a call back
 * into the field finds the new state and returns early.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace eng {

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

void InputField::Refresh() {
  if (RichText* t = text_component_.get()) {
    // Tags are switched off so that typed text such as <b> shows literally.
    t->SetRichText(false);
    t->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(cps_.empty());
}

// The caret may already have been moved by the caller to fit the new text; it is clamped here
// against the final length.
void InputField::Assign(std::u32string cps, bool notify) {
  if (limit_ > 0 && static_cast<int>(cps.size()) > limit_) cps.resize(static_cast<size_t>(limit_));
  // Compared after the cut, so with limit 3 and "abc" held, setting "abcdef" counts as no change
  // and raises nothing.
  bool changed = cps != cps_;
  cps_ = std::move(cps);
  text_ = utf8::Encode(cps_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(cps_.size()));
  Refresh();
  // Raised last, so a listener that reads or sets the text sees text, caret and label in
  // agreement.
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string t) { Assign(utf8::Decode(t), true); }

void InputField::SetTextWithoutNotify(std::string t) { Assign(utf8::Decode(t), false); }

void InputField::SetTextComponent(RichText* t) {
  text_component_ = Ref<RichText>(t);
  Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = Ref<Graphic>(g);
  Refresh();
}

void InputField::SetCharacterLimit(int n) {
  limit_ = std::max(0, n);
  // Reassigning the current text applies a lower limit at once, with an event if characters were
  // lost.
  Assign(cps_, true);
}

void InputField::SetCaretPosition(int p) { caret_ = std::clamp(p, 0, static_cast<int>(cps_.size())); }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (focused_) return;
  // Set before the selection call below: if selecting the object leads to OnSelect, the nested
  // ActivateInputField returns at the focus test.
  focused_ = true;
  caret_ = static_cast<int>(cps_.size());
  if (EventSystem* es = Engine::Get().FindService<EventSystem>();
      es && es->currentSelectedGameObject() != object())
    es->SetSelectedGameObject(object());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a nested or repeated call does not raise onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

char32_t InputField::Validate(const std::u32string& text, int pos, char32_t c) const {
  // The callback gets UTF-8 text, but pos still counts code points: after "é1" it is 2, although
  // the string has 3 bytes.
  if (onValidateInput) return onValidateInput(utf8::Encode(text), pos, c);
  switch (validation_) {
    case CharacterValidation::None:
      return c;
    case CharacterValidation::Integer:
      if (IsDigit(c)) return c;
      // A minus is taken only at the very start and only if none stands there yet.
      if (c == '-' && pos == 0 && (text.empty() || text[0] != '-')) return c;
      return 0;
    case CharacterValidation::Decimal:
      if (IsDigit(c)) return c;
      if (c == '-' && pos == 0 && (text.empty() || text[0] != '-')) return c;
      if (c == '.' && text.find(U'.') == std::u32string::npos) return c;
      return 0;
    case CharacterValidation::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
  }
  return c;
}

void InputField::ProcessText(std::string_view utf8_text) {
  if (!focused_) return;
  // Edits gather in a copy, so one call raises at most one onValueChanged however many characters
  // arrive.
  std::u32string cps = cps_;
  for (char32_t c : utf8::Decode(utf8_text)) {
    if (c == '\n' || c == '\r' || c == '\t' || c < 0x20)
      continue;  // one line: control characters never enter
    // Checked per character: with limit 5 and "abcd" held, typing "xy" inserts x and drops y.
    if (limit_ > 0 && static_cast<int>(cps.size()) >= limit_) break;
    // The validator sees the characters accepted earlier in this same call, so a second '.' in one
    // batch is refused too.
    char32_t v = Validate(cps, caret_, c);
    if (v == 0) continue;
    cps.insert(cps.begin() + caret_, v);
    ++caret_;
  }
  Assign(std::move(cps), true);
}

void InputField::Update() {
  if (!focused_) return;
  EventSystem* es = Engine::Get().FindService<EventSystem>();
  if (es && !es->typedText().empty()) ProcessText(es->typedText());
  Input* in = Engine::Get().FindService<Input>();
  // Focus is tested again because a listener run by ProcessText may have ended the editing.
  if (!in || !focused_) return;
  const InputDevices& dev = in->devices();
  if (dev.GetKeyDown(Key::Return) || dev.GetKeyDown(Key::KeypadEnter)) {
    // A copy, so onEndEdit still gets the submitted text when an onSubmit handler clears the
    // field.
    std::string t = text_;
    // With the focus already off, the deselection below finds nothing to end in
    // DeactivateInputField.
    focused_ = false;
    onSubmit.Invoke(t);
    onEndEdit.Invoke(t);
    if (es && es->currentSelectedGameObject() == object()) es->SetSelectedGameObject(nullptr);
    return;
  }
  if (dev.GetKeyDown(Key::Escape)) {
    DeactivateInputField();
    if (es && es->currentSelectedGameObject() == object()) es->SetSelectedGameObject(nullptr);
    return;
  }
  // Copied only after the typed text went in, so keys act on the result of this frame's typing.
  std::u32string cps = cps_;
  if (dev.GetKeyDown(Key::Backspace) && caret_ > 0) {
    // The caret sits between characters: at 3 in "abcd", Backspace removes c and leaves the caret
    // at 2.
    cps.erase(cps.begin() + (caret_ - 1));
    --caret_;
  }
  if (dev.GetKeyDown(Key::Delete) && caret_ < static_cast<int>(cps.size())) cps.erase(cps.begin() + caret_);
  if (dev.GetKeyDown(Key::LeftArrow)) caret_ = std::max(0, caret_ - 1);
  if (dev.GetKeyDown(Key::RightArrow)) caret_ = std::min(static_cast<int>(cps.size()), caret_ + 1);
  if (dev.GetKeyDown(Key::Home)) caret_ = 0;
  if (dev.GetKeyDown(Key::End)) caret_ = static_cast<int>(cps.size());
  // A pure caret move leaves the text equal and skips Assign.
  if (cps != cps_) Assign(std::move(cps), true);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling drops the focus directly, without raising onEndEdit here.
  focused_ = false;
}

}  // namespace eng
