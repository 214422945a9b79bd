/*
 * Keeps an on/off state and mirrors it on the mark graphic; clicks, submits and both setters go
 * through Set, which does nothing when the state is unchanged.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace eng {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* g) {
  mark_ = Ref<Graphic>(g);
  ShowMark();
}

void Toggle::Set(bool on, bool notify) {
  if (on == is_on_) return;
  is_on_ = on;
  // The mark changes first, so listeners find it already updated.
  ShowMark();
  if (notify) onValueChanged.Invoke(is_on_);
}

void Toggle::ShowMark() {
  if (Graphic* g = mark_.get()) g->SetEnabled(is_on_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!is_on_);
}

}  // namespace eng
