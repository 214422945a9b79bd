#pragma once
// The on-screen buttons of the touch controller. ButtonExt is the push button itself: a touch on
// it reports `Pressed` in its first update and `Held` in every later one until the finger lifts.
// VirtualButton is the button as the controller sees it, bound to a role; without a push button a
// gesture component drives its state.
#include <string>

#include "engine/core/math.h"

class VirtualStick;

// The touch state of an on-screen button.
enum class ButtonState : int { None = 0, Pressed = 1, Held = 2 };

// A label of the pad key a button stands for.
enum class VirtualKeyCode : int {
  LTrigger, LButton, RTrigger, RButton, A, B, X, Y, MainMenu, Option, Up, Down, Left, Right, LStick, RStick, None
};

class ButtonExt {
 public:
  std::string name;  // the button's object name ("Dpad" in it: a d-pad arrow)
  bool bClickScale = false;
  bool pressed = false;  // a finger is down on it
  int holdTime = 0;      // updates seen since the press, stops at 1
  bool isDpad = false;
  eng::Vec2 eventPosition{};  // where the pressing finger is now (the event system keeps it moving)
  bool stickMode = false;     // the finger slid off the d-pad arrow onto the stick
  VirtualStick* stick = nullptr;
  ButtonState State = ButtonState::None;
  // The toolkit's colour, sprite or animation transition: with one, Pressed waits for the next
  // update; without, it shows at the pointer-down with the press tween on `scale`.
  bool hasTransition = true;
  float scale = 1.f;
  bool enabled = true, interactable = true;
  // The button's rectangle on screen (d-pad arrows test the finger against it).
  eng::Vec2 position{}, size{100, 100}, worldScale{1, 1};
  // Its image: the sprite name and whether the image is drawn.
  std::string sprite;
  bool imageEnabled = true;
  // The pad layout's scale and alpha of the button.
  float layoutScale = 1.f, alpha = 1.f;

  // When the game runs: d-pad arrows find the stick "Lstick" (given by the controller).
  void Start(VirtualStick* lstick);
  void OnPointerDown(eng::Vec2 at);
  void OnPointerUp(eng::Vec2 at);
  // The per-frame update; `any_finger`: a finger touches the screen.
  void Update(bool any_finger);
  void ClearButtonState() {
    pressed = false;
    holdTime = 0;
    State = ButtonState::None;
  }
  void SetEnabled(bool on) {
    enabled = on;
    if (!on) State = ButtonState::None;
  }
};

class VirtualButton {
 public:
  VirtualKeyCode keyCode = VirtualKeyCode::None;
  ButtonExt* UIbutton = nullptr;  // may be absent (a gesture's button)
  bool keepPressState = false;
  ButtonState virtualState = ButtonState::None;
  // The button's pad-layout unit position (screen pixels of the pad canvas).
  eng::Vec3 UnitPosition{};

  ButtonState State() const { return UIbutton ? UIbutton->State : virtualState; }
  bool pressed() const { return UIbutton ? UIbutton->pressed : virtualState != ButtonState::None; }
  // Disabling forgets the gesture's state unless it is kept.
  void OnDisable() {
    if (!keepPressState) virtualState = ButtonState::None;
  }

  // ---- touch (a finger on the push button, at the button's own position) ----
  void OnPointerDown() {
    if (UIbutton) UIbutton->OnPointerDown(UIbutton->position);
  }
  void OnPointerUp() {
    if (UIbutton) UIbutton->OnPointerUp(UIbutton->position);
  }
};
