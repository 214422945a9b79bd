#pragma once
// The developer command box: a panel with a text field in which a short command is typed and
// submitted ("跳关" + a room, "pixel" + a render scale, "1" to "7", "pj", "joy"). It is one of the
// port's panels (view name "GmInputPanel"), opened by the master HUD's developer button.
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace eng {
class Button;
class Engine;
class FontAsset;
class InputField;
}  // namespace eng

class GmInputPanel : public eng::Component {
 public:
  bool IsInitUi = false;  // the buttons have been wired
  eng::Button* BtnSubmit = nullptr;
  eng::Button* BtnCancel = nullptr;
  std::shared_ptr<eng::FontAsset> fontAsset;  // the text field's font
  eng::InputField* inputField = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  // Once per panel: the cancel button closes the window, the submit button runs the command.
  void InitUI();
  // The per-character check of the text field: characters the font cannot draw are refused (0).
  char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar) const;
  // Runs the command in the text field, as typed.
  void SendGmCode();
  // Empties the text field and hides the panel.
  void CloseWindow();

  // Runs one command text (what SendGmCode does with the field's text). "pixel" takes a render scale
  // above 0 and at most kMaxPixelScale (the screen's own size); another number, or no number, is
  // refused in the error log and the scale stays.
  static void RunGmCode(const std::string& text);
  static constexpr float kMaxPixelScale = 1.f;

  // The panel's template (name "GmInputPanel") and its entry in the port manager's panel list.
  static eng::Object* Build(eng::Engine& e);
  static void RegisterTemplate(eng::Engine& e);

  std::string TypeName() const override { return "GmInputPanel"; }
};
