#pragma once
// One on-screen button of the touch controller. A touch on it reports `Pressed` on the first
// frame and `Held` on every later frame until the finger lifts; the controller advances the
// state at each frame start, after the devices, so every reader of a frame sees the same state.
#include "engine/core/math.h"

// The touch state of an on-screen button.
enum class ButtonState : int { None = 0, Pressed = 1, Held = 2 };

class VirtualButton {
 public:
  // The button's pad-layout unit position (screen pixels of the pad canvas).
  eng::Vec3 UnitPosition{};

  ButtonState State() const { return state_; }
  bool pressed() const { return pressed_; }

  // ---- touch ----
  // A finger lands on the button (its Pressed shows from the next frame start).
  void OnPointerDown() { pressed_ = true; }
  // The finger lifts: the state is None at once.
  void OnPointerUp() {
    pressed_ = false;
    hold_time_ = 0;
    state_ = ButtonState::None;
  }

  // The per-frame advance: Pressed on the first frame of a touch, Held afterwards.
  void Advance() {
    if (!pressed_) return;
    state_ = hold_time_ > 0 ? ButtonState::Held : ButtonState::Pressed;
    if (hold_time_ <= 0) hold_time_ += 1;
  }

 private:
  bool pressed_ = false;
  int hold_time_ = 0;
  ButtonState state_ = ButtonState::None;
};
