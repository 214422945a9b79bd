#pragma once
// Translation of the window's device codes (SDL key symbols, game-controller buttons and axes)
// into the engine's keys, buttons and axis values.
#include <cstdint>
#include <optional>

#include "engine/input/keys.h"

namespace eng::sdl_input {

// The engine key of an SDL key symbol (SDL_Keycode); empty for keys the engine does not know.
std::optional<Key> KeyFromSdl(int32_t sdl_keycode);
// The engine pad button of an SDL game-controller button; empty for the others.
std::optional<GamepadButton> PadButtonFromSdl(int sdl_button);
std::optional<GamepadAxis> PadAxisFromSdl(int sdl_axis);
// An SDL axis reading (-32768 .. 32767) as the engine's value: sticks -1 .. 1 with up positive
// (SDL counts down), triggers 0 .. 1.
float PadAxisValue(GamepadAxis axis, int16_t raw);

}  // namespace eng::sdl_input
