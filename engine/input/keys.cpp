/*
 * Converts input enum values to text names and back through one constexpr table per enum. The
 * tables are indexed by enum value, so a single array serves both directions: ToName reads the
 * slot, while FromName scans for the text and casts the index back. The public functions only pick
 * the table and the enum type.
 */
#include "engine/input/keys.h"

#include <array>

namespace eng {

namespace {

// Position is the only link to Key, so the order must match the enum: index 2 holds "tab" because
// Key::Tab is 2. A swapped or skipped entry still compiles and misnames keys; only surplus entries
// are rejected.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "none",      "backspace", "tab",    "return",    "escape",      "space",      "delete",     "'",
    ",",         "-",         ".",      "/",         ";",           "=",          "[",          "\\",
    "]",         "`",         "0",      "1",         "2",           "3",          "4",          "5",
    "6",         "7",         "8",      "9",         "a",           "b",          "c",          "d",
    "e",         "f",         "g",      "h",         "i",           "j",          "k",          "l",
    "m",         "n",         "o",      "p",         "q",           "r",          "s",          "t",
    "u",         "v",         "w",      "x",         "y",           "z",          "[0]",        "[1]",
    "[2]",       "[3]",       "[4]",    "[5]",       "[6]",         "[7]",        "[8]",        "[9]",
    "[.]",       "[/]",       "[*]",    "[-]",       "[+]",         "[enter]",    "up",         "down",
    "right",     "left",      "insert", "home",      "end",         "page up",    "page down",  "f1",
    "f2",        "f3",        "f4",     "f5",        "f6",          "f7",         "f8",         "f9",
    "f10",       "f11",       "f12",    "caps lock", "right shift", "left shift", "right ctrl", "left ctrl",
    "right alt", "left alt",
};

constexpr std::array<std::string_view, static_cast<size_t>(MouseButton::Count)> kMouseNames = {
    "left", "right", "middle"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kPadButtonNames = {
    "south", "east",       "west",        "north",   "left_shoulder", "right_shoulder", "back",      "start",
    "guide", "left_stick", "right_stick", "dpad_up", "dpad_down",     "dpad_left",      "dpad_right"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> kPadAxisNames = {
    "left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger"};

// The comparison is exact, so "Tab" does not find "tab". E cannot be deduced from the arguments,
// which is why callers write FromName<Key>. The first match wins, so names within a table must
// stay unique.
template <class E, size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The bounds check turns Count or a larger value into an empty view instead of a read past the
// array. Views of table entries refer to string literals and stay valid for the whole run.
template <class E, size_t N>
std::string_view ToName(const std::array<std::string_view, N>& names, E e) {
  size_t i = static_cast<size_t>(e);
  return i < N ? names[i] : std::string_view{};
}

}  // namespace

std::string_view KeyName(Key k) { return ToName(kKeyNames, k); }
// "none" is an ordinary entry, so it gives a filled optional holding Key::None; an empty optional
// means the name is unknown.
std::optional<Key> KeyFromName(std::string_view name) { return FromName<Key>(kKeyNames, name); }

std::string_view MouseButtonName(MouseButton b) { return ToName(kMouseNames, b); }
std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
  return FromName<MouseButton>(kMouseNames, name);
}

std::string_view GamepadButtonName(GamepadButton b) { return ToName(kPadButtonNames, b); }
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  return FromName<GamepadButton>(kPadButtonNames, name);
}

std::string_view GamepadAxisName(GamepadAxis a) { return ToName(kPadAxisNames, a); }
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  return FromName<GamepadAxis>(kPadAxisNames, name);
}

}  // namespace eng
