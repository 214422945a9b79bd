#pragma once
// Controls that take pointer presses: the Selectable base (interactable flag, state transition,
// selection) and the push Button with its click listeners.
//
// A control is interactable while its flag is set and every canvas group above it allows
// interaction. Its transition shows its state on the target graphic (the Graphic on its object
// unless set): ColorTint tints it with the state's colour, SpriteSwap shows the state's sprite on
// an Image, Animation and None change nothing here.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/events.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
};

struct SpriteState {
  std::shared_ptr<const Sprite> pressedSprite;
  std::shared_ptr<const Sprite> selectedSprite;
  std::shared_ptr<const Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The flag, the canvas groups above and the component's own state together.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return sprite_state_; }
  void SetSpriteState(const SpriteState& s);
  // The graphic the transition acts on (nullptr: the Graphic on this object).
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  bool isPointerDown() const { return pointer_down_; }
  bool isSelected() const { return selected_; }
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows state changes that come from canvas groups.
  void LateUpdate() override;

 protected:
  void UpdateVisual();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState sprite_state_;
  Ref<Graphic> target_;
  bool pointer_down_ = false;
  bool selected_ = false;
  std::shared_ptr<const Sprite> normal_sprite_;
  bool swapped_ = false;
  SelectionState shown_state_ = SelectionState::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Runs on a click while the button is interactable.
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  std::string TypeName() const override { return "Button"; }
};

}  // namespace eng
