#pragma once
// A one-line text field. A press on it gives it the keyboard focus (it becomes the event system's
// selected object); a press elsewhere takes the focus away. While focused it takes the text typed
// (EventSystem::SubmitText) character by character, each checked by the per-character validation
// (onValidateInput when set, else the built-in characterValidation; a validator answering 0
// refuses the character) and the character limit, and the keys Backspace, Delete, Left, Right,
// Home, End, Return / keypad Enter (submit: onSubmit, onEndEdit, focus off) and Escape (onEndEdit,
// focus off). Positions and the limit count code points.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/selectable.h"

namespace eng {

class RichText;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric };

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and raises onValueChanged when it changed.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  // The label that shows the text (its tags are shown as plain text).
  RichText* textComponent() const { return text_component_.get(); }
  void SetTextComponent(RichText* t);
  // Shown while the text is empty.
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);
  // 0: no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n);
  CharacterValidation characterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation v) { validation_ = v; }
  // (text so far, insert position, the added character) -> the character to insert, or 0 to refuse.
  std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)> onValidateInput;

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Caret position in code points.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);

  // Applies typed text now (the field does it every frame with the event system's typed text).
  void ProcessText(std::string_view utf8);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;
  void Update() override;
  std::string TypeName() const override { return "InputField"; }

 private:
  char32_t Validate(const std::u32string& text, int pos, char32_t c) const;
  void Assign(std::u32string cps, bool notify);
  void Refresh();

  std::u32string cps_;
  std::string text_;
  Ref<RichText> text_component_;
  Ref<Graphic> placeholder_;
  int limit_ = 0;
  CharacterValidation validation_ = CharacterValidation::None;
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace eng
