#pragma once
// The modal message box (DialogManager::Instance()): a title, a text and one or two buttons. A
// button press runs its action and then hides the box. The box lives across scenes; one made on
// first use builds its own box on a screen canvas over the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Button;
class RichText;
}  // namespace eng

class DialogManager : public eng::Component {
 public:
  enum class Type : int { Button1 = 0, Button2 = 1 };
  struct DialogButton {
    std::string text;
    std::function<void()> onPressed;
  };

  // The registered manager; made (object "DialogManager", persistent, with its own box) when missing.
  static DialogManager& Instance();
  static DialogManager* Existing() { return _instance; }
  // Forgets the registered manager (a fresh engine: the old one went with its objects).
  static void ForgetInstance() { _instance = nullptr; }

  eng::Object* dialogParentObject = nullptr;  // the whole box
  eng::Object* type1ButtonObject = nullptr;   // the row of two buttons
  eng::Object* type2ButtonObject = nullptr;   // the row of one button
  std::vector<eng::Button*> type1buttons;
  std::vector<eng::RichText*> type1buttonTexts;
  std::vector<eng::Button*> type2buttons;
  std::vector<eng::RichText*> type2buttonTexts;
  eng::RichText* titleText = nullptr;
  eng::RichText* mainText = nullptr;

  // Registers itself when none is (and becomes persistent); hides the box.
  void Awake() override;
  void OnDestroy() override;
  ~DialogManager() override { OnDestroy(); }

  // Opens the box. Button1 with exactly one entry and Button2 with exactly two set the labels and
  // the actions (each followed by Hide); any other count keeps the buttons' old labels and actions.
  void Show(Type type, const std::string& titleText, const std::string& mainText,
            const std::vector<DialogButton>& dialogButtons);
  void Hide();
  bool IsOpened() const;

  // The player presses the shown row's button i (tests and keys): its listeners run.
  void Press(size_t i);
  // Builds the box objects of a manager made on first use.
  void BuildOwnBox();

 private:
  static inline DialogManager* _instance = nullptr;
};
