/*
 * Shows a modal box and routes its button presses to callbacks. Instance returns the registered
 * manager or creates one; Awake does the registering and BuildOwnBox fills the widget pointers.
 * Show picks a button row and rebinds its listeners, and a press ends in Hide. The widget pointers
 * may be null, and the code then skips that widget. The static _instance is cleared by the
 * manager's own destruction or by the forget hook.
 */
#include "port/dialog_manager.h"

#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"

DialogManager& DialogManager::Instance() {
  if (_instance) return *_instance;
  eng::Object* o = eng::engine().CreateObject("DialogManager");
  o->SetPersistent(true);
  auto* m = o->AddComponent<DialogManager>();
  m->BuildOwnBox();
  return *m;
}

void DialogManager::Awake() {
  if (!_instance) {
    _instance = this;
    // Only a manager without a parent marks its own object persistent here.
    if (!transform().parent()) object()->SetPersistent(true);
  }
  // This also runs for a second manager that was not registered, so its box starts hidden too.
  if (dialogParentObject) dialogParentObject->SetActive(false);
}

void DialogManager::OnDestroy() {
  // Destroying an unregistered manager leaves the registered one in place. The destructor calls
  // this again, and then the pointer no longer matches.
  if (_instance == this) _instance = nullptr;
}

void DialogManager::BuildOwnBox() {
  eng::Engine& e = eng::engine();
  auto* canvas = object()->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(31000);
  auto rect = [&e](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  };
  auto label = [&](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size, float font) {
    auto* t = rect(name, parent, pos, size)->AddComponent<eng::RichText>();
    t->SetFontSize(font);
    t->SetAlignment(eng::TextAnchor::Center);
    // Labels take no pointer hits, so one that covers its button leaves the press to the button.
    t->SetRaycastTarget(false);
    return t;
  };
  dialogParentObject = rect("DialogBox", object(), {0, 0}, {900, 460});
  // The dimmed screen behind the box takes the touches meant for the game.
  eng::Object* dim = rect("Dim", dialogParentObject, {0, 0}, {8000, 8000});
  dim->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.5f});
  rect("Panel", dialogParentObject, {0, 0}, {900, 460})->AddComponent<eng::Image>()->SetColor({0.16f, 0.17f, 0.2f, 0.96f});
  titleText = label("Title", dialogParentObject, {0, 170}, {840, 60}, 38);
  mainText = label("Text", dialogParentObject, {0, 40}, {820, 200}, 32);
  mainText->SetWordWrapping(true);
  auto button = [&](eng::Object* row, const char* name, float x, std::vector<eng::Button*>& buttons,
                    std::vector<eng::RichText*>& texts) {
    eng::Object* b = rect(name, row, {x, -160}, {300, 80});
    b->AddComponent<eng::Image>()->SetColor({0.32f, 0.36f, 0.46f, 1});
    // The button and its label are pushed together, because Show pairs the two lists by index.
    buttons.push_back(b->AddComponent<eng::Button>());
    texts.push_back(label("Label", b, {0, 0}, {300, 80}, 30));
  };
  type1ButtonObject = rect("TwoButtons", dialogParentObject, {0, 0}, {900, 460});
  // The two buttons are 300 wide and centred at -190 and 190, so they span -340 to -40 and 40 to
  // 340, with a gap of 80 between them.
  button(type1ButtonObject, "Button0", -190, type1buttons, type1buttonTexts);
  button(type1ButtonObject, "Button1", 190, type1buttons, type1buttonTexts);
  type2ButtonObject = rect("OneButton", dialogParentObject, {0, 0}, {900, 460});
  button(type2ButtonObject, "Button0", 0, type2buttons, type2buttonTexts);
  // Awake can hide only a box whose pointer is already set, so one built afterwards has to be
  // hidden here.
  dialogParentObject->SetActive(false);
}

void DialogManager::Show(Type type, const std::string& title, const std::string& text,
                         const std::vector<DialogButton>& dialogButtons) {
  if (dialogParentObject) dialogParentObject->SetActive(true);
  auto bind = [this](eng::Button* b, eng::RichText* t, const DialogButton& entry) {
    if (t) t->SetText(entry.text);
    if (!b) return;
    // Without this, actions bound by an earlier Show would run again on the next press.
    b->onClick.RemoveAllListeners();
    if (entry.onPressed) b->onClick.AddListener(entry.onPressed);
    // Added after the action, so the box is still open while the action runs.
    b->onClick.AddListener([this] { Hide(); });
  };
  // The names cross over: Type::Button2 uses the type1 members, the row of two, and Type::Button1
  // uses the type2 members, the row of one.
  const bool two = type == Type::Button2;
  if (type1ButtonObject) type1ButtonObject->SetActive(two);
  if (type2ButtonObject) type2ButtonObject->SetActive(!two);
  if (!two && dialogButtons.size() == 1)
    bind(type2buttons.empty() ? nullptr : type2buttons[0], type2buttonTexts.empty() ? nullptr : type2buttonTexts[0],
         dialogButtons[0]);
  // Each index is checked against both lists, so a button without a label, or a label without a
  // button, is still set up.
  if (two && dialogButtons.size() == 2)
    for (size_t i = 0; i < 2; ++i)
      bind(i < type1buttons.size() ? type1buttons[i] : nullptr,
           i < type1buttonTexts.size() ? type1buttonTexts[i] : nullptr, dialogButtons[i]);
  if (titleText) titleText->SetText(title);
  if (mainText) mainText->SetText(text);
}

void DialogManager::Hide() {
  if (dialogParentObject) dialogParentObject->SetActive(false);
}

bool DialogManager::IsOpened() const { return dialogParentObject && dialogParentObject->activeSelf(); }

void DialogManager::Press(size_t i) {
  if (!IsOpened()) return;
  // Show does not store the type, so the row is told from which row object is active.
  const bool two = type1ButtonObject && type1ButtonObject->activeSelf();
  const std::vector<eng::Button*>& row = two ? type1buttons : type2buttons;
  // An index past the row or a null button is ignored. Invoking onClick runs the bound action and
  // then Hide, as a click does.
  if (i < row.size() && row[i]) row[i]->onClick.Invoke();
}

namespace {
// The dialogue manager is a component of the engine that made it.
void ForgetDialogManager() {
  // With the pointer dropped, the next Instance call makes a new manager instead of returning one
  // that belonged to the earlier engine.
  DialogManager::ForgetInstance();
}
[[maybe_unused]] const bool kDialogManagerForgotten = eng::AddForgetHook(&ForgetDialogManager);
}  // namespace
