// The opening menu by keyboard and pad: the mapped menu presses, and the title's selection of its
// controls (consent box, login button, age notice) in the UI toolkit's event system.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/touch_button.h"
#include "port/privacy_policy_check_button.h"
#include "ui/opening_menu_logic.h"

namespace {

// An axis pushed past the button threshold this frame (it was not the frame before).
bool AxisPushed(const eng::InputPlayer& p, const char* axis, float sign, float threshold) {
  return p.GetAxis(axis) * sign > threshold && p.GetAxisPrev(axis) * sign <= threshold;
}

const eng::Color kSelectedTint{1.f, 0.85f, 0.3f, 1.f};

}  // namespace

OpeningMenuLogic::MenuKeys OpeningMenuLogic::ReadMenuKeys() {
  MenuKeys k;
  eng::Engine& e = eng::engine();
  eng::Input* input = e.FindService<eng::Input>();
  if (!input) return k;
  eng::Input& in = *input;
  const eng::InputPlayer& p = in.GetPlayer(0);
  const float t = in.settings().button_threshold;
  auto down = [&](const char* action) { return in.FindAction(action) && p.GetButtonDown(action); };
  auto held = [&](const char* action) { return in.FindAction(action) && p.GetButton(action); };
  k.confirm = down("UISubmit") || down("ConfirmTalk");
  k.cancel = down("UICancel") || down("CancelBack");
  k.jump = down("Jump");
  k.select = down("Options");
  k.start = down("Inventory");
  k.confirm_held = held("UISubmit") || held("ConfirmTalk");
  k.tool_held = held("Tool");
  const bool axes = in.FindAction("Move Vertically") && in.FindAction("Move Horizontally");
  k.up = down("DpadUp") || (axes && AxisPushed(p, "Move Vertically", 1, t));
  k.down = down("DpadDown") || (axes && AxisPushed(p, "Move Vertically", -1, t));
  k.left = down("DpadLeft") || (axes && AxisPushed(p, "Move Horizontally", -1, t));
  k.right = down("DpadRight") || (axes && AxisPushed(p, "Move Horizontally", 1, t));
  return k;
}

std::vector<eng::Object*> OpeningMenuLogic::TitleControls() const {
  std::vector<eng::Object*> out;
  eng::Object* consent = privacyPolicyCheckButton ? privacyPolicyCheckButton->checkButton : nullptr;
  for (eng::Object* o : {consent, loginButton, ageRequirement})
    if (o && !o->destroyed() && o->activeInHierarchy() && o->GetComponent<eng::TouchButton>()) out.push_back(o);
  return out;
}

eng::Object* OpeningMenuLogic::SelectedTitleControl() const {
  eng::EventSystem* events = eng::engine().FindService<eng::EventSystem>();
  if (!events) return nullptr;
  eng::Object* selected = events->currentSelectedGameObject();
  const std::vector<eng::Object*> controls = TitleControls();
  return std::find(controls.begin(), controls.end(), selected) != controls.end() ? selected : nullptr;
}

void OpeningMenuLogic::_ShowTitleSelection(eng::Object* selected) {
  eng::Object* consent = privacyPolicyCheckButton ? privacyPolicyCheckButton->checkButton : nullptr;
  for (eng::Object* o : {consent, loginButton, ageRequirement}) {
    if (!o) continue;
    if (auto* sr = o->GetComponent<eng::SpriteRenderer>()) sr->SetColor(o == selected ? kSelectedTint : eng::Color::White());
  }
}

void OpeningMenuLogic::_TitleSelectionStep(const MenuKeys& keys) {
  eng::EventSystem* event_system = eng::engine().FindService<eng::EventSystem>();
  if (!event_system) return;
  eng::EventSystem& events = *event_system;
  const std::vector<eng::Object*> controls = TitleControls();
  eng::Object* selected = SelectedTitleControl();
  if (controls.empty()) {
    // Logged in: the controls are hidden, and confirm leaves the title.
    _ShowTitleSelection(nullptr);
    return;
  }
  // The first control shown is selected from the start, as a form's first field has the focus.
  if (!selected) {
    selected = controls.front();
    events.SetSelectedGameObject(selected);
  }
  const auto at = static_cast<int>(std::find(controls.begin(), controls.end(), selected) - controls.begin());
  int next = at;
  if (keys.up || keys.left) next = std::max(0, at - 1);
  if (keys.down || keys.right) next = std::min(static_cast<int>(controls.size()) - 1, at + 1);
  if (next != at) {
    _Tick();
    selected = controls[static_cast<size_t>(next)];
    events.SetSelectedGameObject(selected);
  }
  _ShowTitleSelection(selected);
  if (keys.confirm && next == at) {
    // Submit: the control is pressed as a click presses it.
    if (auto* button = selected->GetComponent<eng::TouchButton>()) button->onButtonDown.Invoke(*button, eng::TouchHit{});
    // A control the press hid (the login button) hands the selection on.
    if (!selected->activeInHierarchy()) {
      const std::vector<eng::Object*> left = TitleControls();
      eng::Object* then = left.empty() ? nullptr : left[std::min(static_cast<size_t>(at), left.size() - 1)];
      events.SetSelectedGameObject(then);
      _ShowTitleSelection(then);
    }
  }
}
