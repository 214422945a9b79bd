#pragma once
// A tiny built-in bitmap font (3 x 5 pixels per glyph) for placeholder art and the debug overlay:
// digits, capital letters (small letters draw as capitals) and a little punctuation.
#include <cstdint>
#include <string_view>

#include "engine/render/texture.h"

namespace eng::placeholder {

inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;
// Horizontal distance from one glyph to the next (one pixel of space).
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// The glyph of a character: five rows from the top, bit 2 the leftmost pixel. Unknown characters
// answer the "?" glyph; a space answers an empty glyph.
const uint8_t* Glyph(char c);
// True when pixel (x, y) of the glyph is set; y counts down from the glyph's top row.
bool GlyphPixel(char c, int x, int y);
// Width in pixels of a text at a scale (no trailing space).
int TextWidth(std::string_view text, int scale = 1);

// Writes a text into a texture with its top-left corner at (left, top), where top counts rows from
// the texture's bottom (textures keep their bottom row first). Pixels outside are skipped.
void DrawText(Texture2D& tex, int left, int top, std::string_view text, Color32 color, int scale = 1);

}  // namespace eng::placeholder
