#pragma once
// Colours written as six hexadecimal digits ("rrggbb", the form colours cross the game's data in).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// "ff8000" -> (1, 0.502, 0). Exactly six hex digits (either case), an optional leading '#';
// anything else answers std::nullopt. The alpha comes from `alpha_byte` (0..255).
std::optional<Color> ParseHexColor(std::string_view text, int alpha_byte = 255);
// The "rrggbb" text of a colour (channels clamped to 0..1 and rounded to bytes); alpha is dropped.
std::string ColorToHex(Color c);

// 8-bit RGBA colour as textures store it.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};
Color32 ToColor32(Color c);  // clamped, rounded to the nearest byte
Color ToColor(Color32 c);

}  // namespace eng
