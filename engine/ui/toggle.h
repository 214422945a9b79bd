#pragma once
// A tick box: an on/off control that flips on a click, or on a submit (Return or keypad Enter)
// while it is the event system's selected control. Its tick mark (a graphic, usually a child
// image) is shown while it is on.
#include "engine/ui/selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn() const { return is_on_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  // The same without raising the event (showing a state that lives elsewhere).
  void SetIsOnWithoutNotify(bool on);

  // The tick mark, enabled while the box is on (nullptr: none).
  Graphic* graphic() const { return mark_.get(); }
  void SetGraphic(Graphic* g);

  UIEvent<bool> onValueChanged;

  // Both flip the state while the box is interactable.
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  std::string TypeName() const override { return "Toggle"; }

 private:
  void Set(bool on, bool notify);
  void ShowMark();

  bool is_on_ = false;
  Ref<Graphic> mark_;
};

}  // namespace eng
