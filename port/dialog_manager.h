#pragma once
// The modal message box (DialogManager::Instance()): a title, a text and one or two buttons. A
// button press runs its action and hides the box; showing it again while it is open only
// refreshes it.
#include <functional>
#include <string>
#include <vector>

class DialogManager {
 public:
  enum class Type : int { Button1 = 0, Button2 = 1 };
  struct DialogButton {
    std::string label;
    std::function<void()> action;
  };

  static DialogManager& Instance() {
    static DialogManager instance;
    return instance;
  }

  void Show(Type type, const std::string& title, const std::string& text, std::vector<DialogButton> buttons) {
    if (!visible) ++times_opened;
    visible = true;
    this->type = type;
    this->title = title;
    this->text = text;
    this->buttons = std::move(buttons);
  }
  // The player presses button i: its action runs and the box hides (an index it lacks does nothing).
  void Press(size_t i) {
    if (!visible || i >= buttons.size()) return;
    std::function<void()> action = buttons[i].action;
    visible = false;
    if (action) action();
  }
  // Forgets the box (a new scene).
  void Reset() { *this = DialogManager(); }

  bool visible = false;
  int times_opened = 0;
  Type type = Type::Button1;
  std::string title, text;
  std::vector<DialogButton> buttons;
};
