/*
 * Keeps the press and selection flags of a control and turns them, with its interactability, into
 * one state shown on the target graphic. Pointer and selection callbacks change the flags and call
 * UpdateVisual, which applies the tint or sprite and remembers the state it showed. LateUpdate
 * compares that remembered state with the current one to catch changes that arrive without a
 * callback. Button adds a click event behind the same interactability test.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // Drops a press in progress, so switching the control on again doesn't bring it back as Pressed.
  if (!on) pointer_down_ = false;
  UpdateVisual();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(object()).interactable;
}

void Selectable::SetTransition(Transition t) {
  // Undoes what the old transition left on the graphic, both tint and swapped sprite, before the
  // new one draws; otherwise a switch from ColorTint to SpriteSwap would keep the last tint.
  Graphic* g = targetGraphic();
  if (g) g->SetTransitionTint(Color::White());
  if (swapped_) {
    if (auto* img = dynamic_cast<Image*>(g)) img->SetSprite(normal_sprite_);
    swapped_ = false;
  }
  transition_ = t;
  UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  UpdateVisual();
}

void Selectable::SetSpriteState(const SpriteState& s) {
  sprite_state_ = s;
  UpdateVisual();
}

Graphic* Selectable::targetGraphic() const {
  if (target_) return target_.get();
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = targetGraphic(); old && old != g) old->SetTransitionTint(Color::White());
  target_ = Ref<Graphic>(g);
  UpdateVisual();
}

// The order is the priority: Disabled hides a press, and Pressed hides selection, so a selected
// control still shows its press.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic();
  if (!g) return;
  SelectionState st = currentSelectionState();
  // Recorded only once there is a graphic to show it on, so LateUpdate keeps trying while a
  // changed state has none.
  shown_state_ = st;
  if (transition_ == Transition::ColorTint) {
    Color c = colors_.normalColor;
    switch (st) {
      case SelectionState::Normal:
        c = colors_.normalColor;
        break;
      case SelectionState::Pressed:
        c = colors_.pressedColor;
        break;
      case SelectionState::Selected:
        c = colors_.selectedColor;
        break;
      case SelectionState::Disabled:
        c = colors_.disabledColor;
        break;
    }
    // The multiplier scales alpha as well, and each channel is capped at 1: the default disabled
    // alpha 0.5019608 times 2 gives 1.
    float m = colors_.colorMultiplier;
    g->SetTransitionTint(Color(mathf::Clamp01(c.r * m), mathf::Clamp01(c.g * m), mathf::Clamp01(c.b * m),
                               mathf::Clamp01(c.a * m)));
  } else if (transition_ == Transition::SpriteSwap) {
    auto* img = dynamic_cast<Image*>(g);
    if (!img) return;
    std::shared_ptr<const Sprite> s;
    switch (st) {
      case SelectionState::Normal:
        break;
      case SelectionState::Pressed:
        s = sprite_state_.pressedSprite;
        break;
      case SelectionState::Selected:
        s = sprite_state_.selectedSprite;
        break;
      case SelectionState::Disabled:
        s = sprite_state_.disabledSprite;
        break;
    }
    if (s) {
      // Saved only on the first swap. Going from Pressed straight to Selected would otherwise
      // store the pressed sprite as the normal one.
      if (!swapped_) normal_sprite_ = img->sprite();
      swapped_ = true;
      img->SetSprite(s);
    } else if (swapped_) {
      img->SetSprite(normal_sprite_);
      swapped_ = false;
    }
  }
}

void Selectable::Select() {
  if (EventSystem* es = Engine::Get().FindService<EventSystem>()) es->SetSelectedGameObject(object());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Set before Select, so a redraw triggered by the selection already sees the press.
  pointer_down_ = true;
  Select();
  UpdateVisual();
}

// Has no interactability test, so a press also ends on a control that was disabled while held.
void Selectable::OnPointerUp(PointerEventData&) {
  pointer_down_ = false;
  UpdateVisual();
}

void Selectable::OnSelect() {
  selected_ = true;
  UpdateVisual();
}

void Selectable::OnDeselect() {
  selected_ = false;
  UpdateVisual();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
  pointer_down_ = false;
  selected_ = false;
  if (Graphic* g = targetGraphic()) g->SetTransitionTint(Color::White());
}

void Selectable::LateUpdate() {
  if (currentSelectionState() != shown_state_) UpdateVisual();
}

void Button::OnPointerClick(PointerEventData&) {
  // Tested again at the click, because the control may have been disabled since the press.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
