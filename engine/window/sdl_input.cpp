/*
 * Turns SDL's numeric codes into the engine's own input names and values, without state, so a
 * result depends on the arguments alone. The three lookups answer with an empty optional for a
 * code they do not list, and the caller has to test it before use; Window::HandleEvent drops such
 * events. An axis takes two steps: PadAxisFromSdl names it, then PadAxisValue scales the raw
 * reading by rules that differ between sticks and triggers.
 */
#include "engine/window/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace eng::sdl_input {

std::optional<Key> KeyFromSdl(int32_t k) {
  // SDL numbers its letter symbols by their ASCII codes, so the distance from SDLK_a carries over:
  // SDLK_c is 2 past SDLK_a and becomes Key::A + 2. This holds only while Key lists its letters in
  // alphabetical order without gaps; the digits and function keys below need the same of their
  // runs.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  // Stops at F12: later function keys match no case below either and come out empty.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_QUOTE:
      return Key::Quote;
    case SDLK_COMMA:
      return Key::Comma;
    case SDLK_MINUS:
      return Key::Minus;
    case SDLK_PERIOD:
      return Key::Period;
    case SDLK_SLASH:
      return Key::Slash;
    case SDLK_SEMICOLON:
      return Key::Semicolon;
    case SDLK_EQUALS:
      return Key::Equals;
    case SDLK_LEFTBRACKET:
      return Key::LeftBracket;
    case SDLK_BACKSLASH:
      return Key::Backslash;
    case SDLK_RIGHTBRACKET:
      return Key::RightBracket;
    case SDLK_BACKQUOTE:
      return Key::BackQuote;
    // SDL gives the number pad symbols of its own, so keypad 1 and the 1 of the top row stay two
    // different keys.
    case SDLK_KP_0:
      return Key::Keypad0;
    case SDLK_KP_1:
      return Key::Keypad1;
    case SDLK_KP_2:
      return Key::Keypad2;
    case SDLK_KP_3:
      return Key::Keypad3;
    case SDLK_KP_4:
      return Key::Keypad4;
    case SDLK_KP_5:
      return Key::Keypad5;
    case SDLK_KP_6:
      return Key::Keypad6;
    case SDLK_KP_7:
      return Key::Keypad7;
    case SDLK_KP_8:
      return Key::Keypad8;
    case SDLK_KP_9:
      return Key::Keypad9;
    case SDLK_KP_PERIOD:
      return Key::KeypadPeriod;
    case SDLK_KP_DIVIDE:
      return Key::KeypadDivide;
    case SDLK_KP_MULTIPLY:
      return Key::KeypadMultiply;
    case SDLK_KP_MINUS:
      return Key::KeypadMinus;
    case SDLK_KP_PLUS:
      return Key::KeypadPlus;
    case SDLK_KP_ENTER:
      return Key::KeypadEnter;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_CAPSLOCK:
      return Key::CapsLock;
    // Left and right modifiers stay separate keys, so code that wants either one has to ask for
    // both, as the free camera does with Shift.
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_LALT:
      return Key::LeftAlt;
    default:
      return std::nullopt;
  }
}

// The four face buttons are named by place rather than by letter: SDL's A is the lower one, hence
// South, and its Y the upper one, hence North.
std::optional<GamepadButton> PadButtonFromSdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadAxis> PadAxisFromSdl(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// SDL's range is lopsided: -32768 / 32767 is slightly below -1, so the lower end is clamped, while
// 32767 gives exactly 1. A vertical stick pushed fully up reads -32768, becomes -1 and is returned
// as 1.
float PadAxisValue(GamepadAxis axis, int16_t raw) {
  const float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
  switch (axis) {
    case GamepadAxis::LeftY:
    case GamepadAxis::RightY:
      return -v;
    case GamepadAxis::LeftTrigger:
    case GamepadAxis::RightTrigger:
      // A trigger rests at 0 and has no negative side, so a reading below zero counts as not
      // pressed.
      return std::max(0.f, v);
    default:
      return v;
  }
}

}  // namespace eng::sdl_input
