/*
 * Looks characters up in a constant table of 3 x 5 pixel patterns and stamps them into a texture.
 * DrawText asks GlyphPixel about each cell of each character, and GlyphPixel takes its row bits
 * from Glyph. TextWidth counts with the same advance as DrawText, so a caller can centre a text
 * before drawing it. Text is taken byte by byte, and a line break has no meaning of its own: it
 * draws as "?".
 */
#include "engine/window/bitmap_font.h"

#include <cctype>

namespace eng::placeholder {

namespace {

struct GlyphDef {
  // Letters stand here as capitals, because Glyph raises its argument before it compares.
  char c;
  uint8_t rows[kGlyphHeight];
};

// Rows top to bottom; 0b100 is the left pixel.
constexpr GlyphDef kGlyphs[] = {
    {'0', {0b111, 0b101, 0b101, 0b101, 0b111}}, {'1', {0b010, 0b110, 0b010, 0b010, 0b111}},
    {'2', {0b111, 0b001, 0b111, 0b100, 0b111}}, {'3', {0b111, 0b001, 0b111, 0b001, 0b111}},
    {'4', {0b101, 0b101, 0b111, 0b001, 0b001}}, {'5', {0b111, 0b100, 0b111, 0b001, 0b111}},
    {'6', {0b111, 0b100, 0b111, 0b101, 0b111}}, {'7', {0b111, 0b001, 0b001, 0b010, 0b010}},
    {'8', {0b111, 0b101, 0b111, 0b101, 0b111}}, {'9', {0b111, 0b101, 0b111, 0b001, 0b111}},
    {'A', {0b010, 0b101, 0b111, 0b101, 0b101}}, {'B', {0b110, 0b101, 0b110, 0b101, 0b110}},
    {'C', {0b011, 0b100, 0b100, 0b100, 0b011}}, {'D', {0b110, 0b101, 0b101, 0b101, 0b110}},
    {'E', {0b111, 0b100, 0b110, 0b100, 0b111}}, {'F', {0b111, 0b100, 0b110, 0b100, 0b100}},
    {'G', {0b011, 0b100, 0b101, 0b101, 0b011}}, {'H', {0b101, 0b101, 0b111, 0b101, 0b101}},
    {'I', {0b111, 0b010, 0b010, 0b010, 0b111}}, {'J', {0b001, 0b001, 0b001, 0b101, 0b010}},
    {'K', {0b101, 0b101, 0b110, 0b101, 0b101}}, {'L', {0b100, 0b100, 0b100, 0b100, 0b111}},
    {'M', {0b101, 0b111, 0b111, 0b101, 0b101}}, {'N', {0b110, 0b101, 0b101, 0b101, 0b101}},
    {'O', {0b010, 0b101, 0b101, 0b101, 0b010}}, {'P', {0b110, 0b101, 0b110, 0b100, 0b100}},
    {'Q', {0b010, 0b101, 0b101, 0b110, 0b011}}, {'R', {0b110, 0b101, 0b110, 0b101, 0b101}},
    {'S', {0b011, 0b100, 0b010, 0b001, 0b110}}, {'T', {0b111, 0b010, 0b010, 0b010, 0b010}},
    {'U', {0b101, 0b101, 0b101, 0b101, 0b111}}, {'V', {0b101, 0b101, 0b101, 0b101, 0b010}},
    {'W', {0b101, 0b101, 0b111, 0b111, 0b101}}, {'X', {0b101, 0b101, 0b010, 0b101, 0b101}},
    {'Y', {0b101, 0b101, 0b010, 0b010, 0b010}}, {'Z', {0b111, 0b001, 0b010, 0b100, 0b111}},
    {'.', {0b000, 0b000, 0b000, 0b000, 0b010}}, {':', {0b000, 0b010, 0b000, 0b010, 0b000}},
    {'-', {0b000, 0b000, 0b111, 0b000, 0b000}}, {'+', {0b000, 0b010, 0b111, 0b010, 0b000}},
    {'/', {0b001, 0b001, 0b010, 0b100, 0b100}}, {'(', {0b001, 0b010, 0b010, 0b010, 0b001}},
    {')', {0b100, 0b010, 0b010, 0b010, 0b100}}, {'%', {0b101, 0b001, 0b010, 0b100, 0b101}},
    {'=', {0b000, 0b111, 0b000, 0b111, 0b000}}, {'_', {0b000, 0b000, 0b000, 0b000, 0b111}},
    {',', {0b000, 0b000, 0b000, 0b010, 0b100}}, {'!', {0b010, 0b010, 0b010, 0b000, 0b010}},
    {'?', {0b110, 0b001, 0b010, 0b000, 0b010}}, {'#', {0b101, 0b111, 0b101, 0b111, 0b101}},
    {'[', {0b011, 0b010, 0b010, 0b010, 0b011}}, {']', {0b110, 0b010, 0b010, 0b010, 0b110}},
    {'<', {0b001, 0b010, 0b100, 0b010, 0b001}}, {'>', {0b100, 0b010, 0b001, 0b010, 0b100}},
    {'*', {0b000, 0b101, 0b010, 0b101, 0b000}}, {'\'', {0b010, 0b010, 0b000, 0b000, 0b000}}, {'`', {0b100, 0b010, 0b000, 0b000, 0b000}}, {'^', {0b010, 0b101, 0b000, 0b000, 0b000}},
    {' ', {0b000, 0b000, 0b000, 0b000, 0b000}},
};

}  // namespace

// One linear pass that also remembers the "?" rows on its way. The result points into the constant
// table, so it stays valid and nobody frees it; it is non-null as long as the table keeps its "?"
// entry.
const uint8_t* Glyph(char c) {
  // toupper is undefined for negative values, which bytes above 127 are where char is signed.
  char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const uint8_t* unknown = nullptr;
  for (const GlyphDef& g : kGlyphs) {
    if (g.c == u) return g.rows;
    if (g.c == '?') unknown = g.rows;
  }
  return unknown;
}

bool GlyphPixel(char c, int x, int y) {
  if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight) return false;
  // Column 0 is shifted by 2 and column 2 by 0: the row 0b100 gives 1 at x = 0 and 0 at x = 1.
  return (Glyph(c)[y] >> (kGlyphWidth - 1 - x)) & 1;
}

int TextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  // Two characters at scale 2 take (2 * 4 - 1) * 2 = 14 pixels. An empty text would come out
  // negative here.
  return (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

// Writes set pixels only, so the background stays between the strokes. Apply is left to the
// caller.
void DrawText(Texture2D& tex, int left, int top, std::string_view text, Color32 color, int scale) {
  int x0 = left;
  for (char c : text) {
    for (int gy = 0; gy < kGlyphHeight; ++gy) {
      for (int gx = 0; gx < kGlyphWidth; ++gx) {
        if (!GlyphPixel(c, gx, gy)) continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) {
            // Glyph rows run down while texture rows run up, hence the minus: with top = 10 and
            // scale 2, glyph row 1 fills rows 8 and 7.
            int px = x0 + gx * scale + sx, py = top - gy * scale - sy;
            if (px >= 0 && py >= 0 && px < tex.width() && py < tex.height()) tex.SetPixel32(px, py, color);
          }
      }
    }
    x0 += kGlyphAdvance * scale;
  }
}

}  // namespace eng::placeholder
