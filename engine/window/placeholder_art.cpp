/*
 * Paints substitute textures in code: whole tile sets, named sprites, and sprites whose pixels
 * hold palette slots instead of colours. A tile's look follows from its number and a sprite's from
 * its name, so the same input gives the same picture each time. MakeTileSetTexture classifies each
 * tile, lets DrawTile paint it and may print the number on top. The two sprite makers share
 * StandIn for the texture and DrawInitials for the letters. Rows count from the bottom, later
 * strokes cover earlier ones, and Apply comes after the last pixel is written.
 */
#include "engine/window/placeholder_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/window/bitmap_font.h"

namespace eng::placeholder {

namespace {

// Rounds each channel and keeps the alpha, so 132 at 0.6 gives 79. The clamp matters for factors
// above 1, and its bounds are long to match what lround returns.
Color32 Scale(Color32 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0l, 255l)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Moves each channel the fraction t of its way to 255: 55 at 0.7 becomes 195. For t from 0 to 1
// the result stays within a byte, so there is no clamp.
Color32 Lighten(Color32 c, float t) {
  auto ch = [t](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (255 - v) * t)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Weighted brightness, used to pick dark or pale ink. The platform colour comes to about 176 and
// takes dark ink; the ground colour comes to about 94 and takes pale ink.
bool Light(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 150.f; }

// Clipped to the texture, so callers may pass rectangles that reach past its edges. A width or
// height of zero or less paints nothing.
void FillRect(Texture2D& t, int x0, int y0, int w, int h, Color32 c) {
  for (int y = std::max(0, y0); y < std::min(t.height(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(t.width(), x0 + w); ++x) t.SetPixel32(x, y, c);
}

void Rim(Texture2D& t, int x0, int y0, int w, int h, Color32 c) {
  FillRect(t, x0, y0, w, 1, c);
  FillRect(t, x0, y0 + h - 1, w, 1, c);
  FillRect(t, x0, y0, 1, h, c);
  FillRect(t, x0 + w - 1, y0, 1, h, c);
}

}  // namespace

// The pattern repeats every 64 tile numbers, whatever the tile set's own column count. The second
// modulo handles negatives: -1 becomes 63, a hazard, while 70 becomes 6, ground.
TileClass ClassOfTile(int tile) {
  const int column = ((tile % 64) + 64) % 64;
  if (column < 16) return TileClass::Ground;
  if (column < 24) return TileClass::Platform;
  if (column < 32) return TileClass::Water;
  if (column < 40) return TileClass::Background;
  if (column < 44) return TileClass::Decoration;
  if (column < 48) return TileClass::Ladder;
  if (column < 56) return TileClass::Decoration;
  return TileClass::Hazard;
}

const char* TileClassName(TileClass c) {
  switch (c) {
    case TileClass::Ground:
      return "ground";
    case TileClass::Platform:
      return "platform";
    case TileClass::Water:
      return "water";
    case TileClass::Background:
      return "background";
    case TileClass::Decoration:
      return "decoration";
    case TileClass::Ladder:
      return "ladder";
    case TileClass::Hazard:
      return "hazard";
  }
  return "?";
}

// Water alone is translucent. Scale and Lighten keep the alpha, so its rim and mark are
// translucent too.
Color32 TileClassColor(TileClass c) {
  switch (c) {
    case TileClass::Ground:
      return {132, 84, 44, 255};
    case TileClass::Platform:
      return {220, 180, 40, 255};
    case TileClass::Water:
      return {40, 100, 220, 190};
    case TileClass::Background:
      return {62, 72, 92, 255};
    case TileClass::Decoration:
      return {60, 150, 70, 255};
    case TileClass::Ladder:
      return {196, 140, 72, 255};
    case TileClass::Hazard:
      return {170, 176, 186, 255};
  }
  // Reached only by a value outside the enum, which shows up as magenta.
  return {255, 0, 255, 255};
}

Color32 TileRimColor(TileClass c) { return Scale(TileClassColor(c), 0.6f); }
Color32 TileMarkColor(TileClass c) { return Lighten(TileClassColor(c), 0.7f); }

namespace {

// Clips to the texture but not to the tile, so a stroke that leaves its tile lands on the
// neighbour.
void Dot(Texture2D& t, int x, int y, Color32 c) {
  if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) t.SetPixel32(x, y, c);
}

// One tile of `size` pixels at (x0, y0), its bottom-left corner, drawn by its class. Positions are
// in sixteenths of the tile so every size keeps the layout.
void DrawTile(Texture2D& t, int x0, int y0, int size, TileClass cls) {
  const Color32 fill = TileClassColor(cls);
  // Multiplies before dividing, so small tiles keep their layout: 5 sixteenths is 10 pixels at
  // size 32 and 2 at size 8.
  auto at = [size](int sixteenths) { return sixteenths * size / 16; };
  auto px = [&](int sx, int sy, Color32 c) { Dot(t, x0 + at(sx), y0 + at(sy), c); };
  // The three classes handled here stand on a transparent ground and return early, so they get no
  // fill, rim or class mark.
  switch (cls) {
    case TileClass::Decoration: {
      // Grass blades and a flower on nothing.
      const Color32 dark = Scale(fill, 0.7f), light = Lighten(fill, 0.35f);
      const int blades[][2] = {{2, 7}, {4, 10}, {6, 6}, {8, 11}, {10, 7}, {12, 9}, {14, 6}};
      for (auto [bx, bh] : blades)
        for (int y = 0; y < at(bh); ++y) {
          // The lowest third is dark and the part above half height leans one pixel right. At size
          // 16 a blade of height 10 is dark for y 0 to 2 and shifted from y 6 up.
          Dot(t, x0 + at(bx) + (y > at(bh) / 2 ? 1 : 0), y0 + y, y < at(bh) / 3 ? dark : fill);
        }
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx == 0 || dy == 0)
            Dot(t, x0 + at(8) + dx, y0 + at(12) + dy,
                dx == 0 && dy == 0 ? light : Color32{236, 210, 80, 255});
      return;
    }
    case TileClass::Ladder: {
      // Two rails and three rungs on nothing: tiles stacked in a column make one ladder.
      const Color32 dark = Scale(fill, 0.6f);
      for (int y = 0; y < size; ++y)
        for (int x : {at(3), at(12)}) {
          Dot(t, x0 + x, y0 + y, dark);
          Dot(t, x0 + x + 1, y0 + y, fill);
        }
      // Rungs run to at(12) + 1 to cover the second pixel of the right rail.
      for (int ry : {at(2), at(7), at(12)})
        for (int x = at(3); x <= at(12) + 1; ++x) {
          Dot(t, x0 + x, y0 + ry, fill);
          Dot(t, x0 + x, y0 + ry + 1, dark);
        }
      return;
    }
    case TileClass::Hazard: {
      // Three spikes standing on the tile's bottom, red at the tips.
      const Color32 dark = Scale(fill, 0.6f), tip = {200, 40, 40, 255};
      // Size 16 gives spikes 5 wide and 13 high, with the last pixel column left over. The
      // minimums keep tiny tiles from dividing by zero below.
      const int third = std::max(1, size / 3), peak = std::max(2, size * 13 / 16);
      for (int k = 0; k < 3; ++k) {
        const float cx = static_cast<float>(k * third) + static_cast<float>(third) * 0.5f;
        for (int y = 0; y < peak; ++y) {
          // Half the spike's width at this row, shrinking evenly towards the peak. With a width of
          // 5 and a peak of 13 it is 2.5 at the bottom and about 0.2 in row 12, which leaves one
          // pixel.
          const float half =
              static_cast<float>(third) * 0.5f * (1.f - static_cast<float>(y) / static_cast<float>(peak));
          for (int x = k * third; x < (k + 1) * third; ++x) {
            const float d = std::fabs(static_cast<float>(x) + 0.5f - cx);
            if (d > half) continue;
            const Color32 c = y > peak * 3 / 4 ? tip : (d > half - 1.f ? dark : fill);
            Dot(t, x0 + x, y0 + y, c);
          }
        }
      }
      // A strip along the bottom, at least one pixel high, joins the spikes and is painted over
      // their feet.
      FillRect(t, x0, y0, size, std::max(1, size / 16), dark);
      return;
    }
    default:
      break;
  }
  FillRect(t, x0, y0, size, size, fill);
  if (size >= 4) Rim(t, x0, y0, size, size, TileRimColor(cls));
  // Tiles under 8 pixels stop here without details or mark; those under 4 have no rim either.
  if (size < 8) return;
  const Color32 light = Lighten(fill, 0.3f), dark = Scale(fill, 0.8f);
  switch (cls) {
    case TileClass::Ground:
      // A lit top edge, a shaded bottom edge and a few pebbles.
      for (int x = at(5); x < size - 1; ++x) Dot(t, x0 + x, y0 + size - 2, light);
      for (int x = 1; x < size - 1; ++x) Dot(t, x0 + x, y0 + 1, dark);
      for (auto [sx, sy] : {std::pair{4, 6}, std::pair{9, 9}, std::pair{6, 3}, std::pair{11, 6}}) {
        px(sx, sy, dark);
        px(sx + 1, sy, dark);
      }
      px(8, 12, dark);
      break;
    case TileClass::Platform:
      // Planks: a lit top, a seam down the middle, nail heads.
      for (int x = at(5); x < size - 1; ++x) Dot(t, x0 + x, y0 + size - 2, light);
      for (int y = 1; y < size - 1; ++y) Dot(t, x0 + at(7), y0 + y, dark);
      for (int x = 1; x < size - 1; ++x) Dot(t, x0 + x, y0 + at(8), dark);
      px(4, 10, Scale(fill, 0.55f));
      px(10, 10, Scale(fill, 0.55f));
      break;
    // The crest drops one pixel in every second pair of columns: x 6 and 7 sit one lower than x 8
    // and 9.
    case TileClass::Water:
      // A wave crest near the top and two bubbles.
      for (int x = at(5); x < size - 1; ++x) Dot(t, x0 + x, y0 + size - 2 - ((x / 2) % 2), light);
      px(5, 6, light);
      px(9, 9, light);
      break;
    case TileClass::Background:
      // Bricks: a mortar line across the middle, joints offset row by row.
      for (int x = 1; x < size - 1; ++x) Dot(t, x0 + x, y0 + at(8), dark);
      // The joint is at 8 sixteenths above the mortar line and at 4 below it, which gives the
      // brick bond.
      for (int y = at(9); y < size - 1; ++y) Dot(t, x0 + at(8), y0 + y, dark);
      for (int y = 1; y < at(8); ++y) Dot(t, x0 + at(4), y0 + y, dark);
      break;
    default:
      break;
  }
  // Painted last so that no detail covers it, one pixel in from the tile's top left corner.
  FillRect(t, x0 + 1, y0 + size - 1 - kMarkSize, kMarkSize, kMarkSize, TileMarkColor(cls));
}

}  // namespace

std::shared_ptr<Texture2D> MakeTileSetTexture(const TileSet& ts, bool numbers) {
  const int size = std::max(1, ts.tile_size);
  const int cols = std::max(1, ts.columns), rows = std::max(1, ts.rows);
  // Each side is capped at 8192 pixels, and the breaks below leave out tiles that would not fit
  // whole. With 300 columns of 32 pixels, 256 are painted.
  const int w = std::min(8192, cols * size), h = std::min(8192, rows * size);
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
  tex->SetName((numbers ? "placeholder-numbered:" : "placeholder:") + ts.name);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  for (int row = 0; row < rows; ++row) {
    // Tile row 0 is the top of the picture; textures keep their bottom row first.
    const int y0 = h - (row + 1) * size;
    if (y0 < 0) break;
    for (int col = 0; col < cols; ++col) {
      const int x0 = col * size;
      if (x0 + size > w) break;
      // Uses the full column count even when the picture is cut off at the right, so the numbers
      // still match the tile set.
      const int tile = row * cols + col;
      const TileClass cls = ClassOfTile(tile);
      DrawTile(*tex, x0, y0, size, cls);
      if (!numbers || size < 8) continue;
      const Color32 fill = TileClassColor(cls);
      const std::string digits = std::to_string(tile);
      const Color32 ink = Light(fill) ? Color32{20, 20, 20, 255} : Color32{250, 250, 250, 255};
      // The number goes on one line if that leaves at least two pixels of the width free.
      if (TextWidth(digits) <= size - 2) {
        const int top = y0 + (size + kGlyphHeight) / 2 - 1;
        DrawText(*tex, x0 + (size - TextWidth(digits)) / 2, top - (size >= 14 ? 1 : 0), digits, ink);
      } else if (digits.size() <= 4 && size >= 2 * kGlyphHeight + 3) {
        // Four digits go on two lines of two.
        const std::string hi = digits.substr(0, digits.size() - 2), lo = digits.substr(digits.size() - 2);
        // Centres both lines as one block with a one-pixel gap: 1234 reads 12 over 34, and a
        // three-digit 123 reads 1 over 23.
        const int top = y0 + (size + 2 * kGlyphHeight + 1) / 2 - 1;
        DrawText(*tex, x0 + (size - TextWidth(hi)) / 2 + 1, top, hi, ink);
        DrawText(*tex, x0 + (size - TextWidth(lo)) / 2 + 1, top - kGlyphHeight - 1, lo, ink);
      }
    }
  }
  tex->Apply();
  return tex;
}

// An FNV-1a hash, whose unsigned arithmetic wraps by definition. Unlike std::hash it gives a name
// the same colour with every standard library.
Color32 NameColor(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // Hue from the hash; moderate saturation and brightness keep letters readable.
  const float hue = static_cast<float>(h % 360u) / 60.f;
  const float s = 0.55f, v = 0.85f;
  // The usual HSV conversion: m is the floor added to every channel and c the range above it. With
  // these constants the channels run from 98 to 217.
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255.f)); };
  return {byte(r), byte(g), byte(b), 255};
}

// Any character that is not a letter or digit ends a word, but a change of case does not:
// "hero_idle" gives HI and "heroIdle" gives HE. The casts to unsigned char are needed because
// isalnum and toupper are undefined for negative values.
std::string Initials(std::string_view name) {
  std::string out;
  // First letter of each of the first two words; a single word gives its first two letters.
  bool word_start = true;
  for (char c : name) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (alnum && word_start) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    word_start = !alnum;
    if (out.size() == 2) return out;
  }
  // Just one word was found, so a second pass takes its next letter or digit: "tree" gives TR. A
  // one-letter name stays at one letter, and a name without any gives an empty text.
  if (out.size() == 1) {
    bool seen_first = false;
    for (char c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) continue;
      if (!seen_first) {
        seen_first = true;
        continue;
      }
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      break;
    }
  }
  return out;
}

namespace {
// An empty stand-in picture of w x h pixels (each side kept within 4 .. 256), point-filtered.
std::shared_ptr<Texture2D> StandIn(const std::string& name, int w, int h) {
  auto tex = std::make_shared<Texture2D>(std::clamp(w, 4, 256), std::clamp(h, 4, 256), TextureFormat::RGBA32);
  tex->SetName(name);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  return tex;
}

// The name's first letters in the middle, as large as fits inside the rim.
void DrawInitials(Texture2D& tex, std::string_view name, Color32 ink) {
  const std::string letters = Initials(name);
  if (letters.empty()) return;
  const int w = tex.width(), h = tex.height();
  // The largest whole scale that fits both ways with 2 pixels free on each side, but at least 1.
  const int scale = std::max(1, std::min((w - 4) / std::max(1, TextWidth(letters)), (h - 4) / kGlyphHeight));
  const int tw = TextWidth(letters, scale), th = kGlyphHeight * scale;
  // Needed because the scale is never below 1: letters too big for a tiny picture are left out.
  if (tw <= w - 2 && th <= h - 2) DrawText(tex, (w - tw) / 2, (h + th) / 2 - 1, letters, ink, scale);
}
}  // namespace

std::shared_ptr<Texture2D> MakeSpriteTexture(std::string_view name, int w, int h) {
  auto tex = StandIn("placeholder:" + std::string(name), w, h);
  // StandIn may have clamped the size, so the painting below must use the texture's own.
  w = tex->width(), h = tex->height();
  const Color32 fill = NameColor(name);
  FillRect(*tex, 0, 0, w, h, fill);
  Rim(*tex, 0, 0, w, h, Scale(fill, 0.55f));
  DrawInitials(*tex, name, Light(fill) ? Color32{20, 20, 20, 255} : Color32{250, 250, 250, 255});
  tex->Apply();
  return tex;
}

std::shared_ptr<Texture2D> MakePaletteIndexTexture(std::string_view name, int w, int h, int slots) {
  // A slot number is stored in one byte, so the count is kept within 1 to 255.
  slots = std::clamp(slots, 1, 255);
  auto tex = StandIn("placeholder-palette:" + std::string(name), w, h);
  w = tex->width(), h = tex->height();
  // The red channel carries the slot number, not a colour to show as it is.
  auto slot = [](int s) { return Color32{static_cast<uint8_t>(s), 0, 0, 255}; };
  // With 16 slots the lower half gets slot 10, the upper half 5, the rim 0 and the letters 15.
  FillRect(*tex, 0, 0, w, h, slot(2 * slots / 3));
  // h - h / 2 takes in the odd row: at height 9 it fills rows 4 to 8.
  FillRect(*tex, 0, h / 2, w, h - h / 2, slot(slots / 3));
  Rim(*tex, 0, 0, w, h, slot(0));
  DrawInitials(*tex, name, slot(slots - 1));
  tex->Apply();
  return tex;
}

}  // namespace eng::placeholder
