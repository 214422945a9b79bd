#pragma once
// Physical inputs: keyboard keys, pointer buttons, game-pad buttons and axes, with their text names.
//
// Key text names are lower case and fixed ("space", "return", "escape", "up", "left shift", "a",
// "1", "[1]" for the number pad, "f1", "`"); game code and content compare them as written.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : uint16_t {
  None,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Delete,
  Quote,
  Comma,
  Minus,
  Period,
  Slash,
  Semicolon,
  Equals,
  LeftBracket,
  Backslash,
  RightBracket,
  BackQuote,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  CapsLock,
  RightShift,
  LeftShift,
  RightControl,
  LeftControl,
  RightAlt,
  LeftAlt,
  Count
};

// "none" for Key::None.
std::string_view KeyName(Key k);
// The key with that exact text name; empty for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
std::string_view MouseButtonName(MouseButton b);  // "left", "right", "middle"
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

// Buttons of a game pad by position: South is the lower face button, North the upper one.
enum class GamepadButton : uint8_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  Guide,
  LeftStick,
  RightStick,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
std::string_view GamepadButtonName(GamepadButton b);  // "south", "left_shoulder", "dpad_up", ...
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

// Stick axes run from -1 to 1 with up and right positive; triggers from 0 (released) to 1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
std::string_view GamepadAxisName(GamepadAxis a);  // "left_x", "right_y", "left_trigger", ...
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace eng
