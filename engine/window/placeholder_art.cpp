#include "engine/window/placeholder_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/window/bitmap_font.h"

namespace eng::placeholder {

namespace {

Color32 Scale(Color32 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0l, 255l)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Color32 Lighten(Color32 c, float t) {
  auto ch = [t](uint8_t v) { return static_cast<uint8_t>(std::lround(v + (255 - v) * t)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

bool Light(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 150.f; }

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

TileClass ClassOfTile(int tile) {
  const int column = ((tile % 64) + 64) % 64;
  if (column < 16) return TileClass::Ground;
  if (column < 24) return TileClass::Platform;
  if (column < 32) return TileClass::Water;
  if (column < 40) return TileClass::Background;
  return TileClass::Decoration;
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
  }
  return "?";
}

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
  }
  return {255, 0, 255, 255};
}

Color32 TileRimColor(TileClass c) { return Scale(TileClassColor(c), 0.6f); }
Color32 TileMarkColor(TileClass c) { return Lighten(TileClassColor(c), 0.7f); }

std::shared_ptr<Texture2D> MakeTileSetTexture(const TileSet& ts) {
  const int size = std::max(1, ts.tile_size);
  const int cols = std::max(1, ts.columns), rows = std::max(1, ts.rows);
  const int w = std::min(8192, cols * size), h = std::min(8192, rows * size);
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
  tex->SetName("placeholder:" + ts.name);
  tex->SetFilterMode(FilterMode::Point);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  for (int row = 0; row < rows; ++row) {
    // Tile row 0 is the top of the picture; textures keep their bottom row first.
    const int y0 = h - (row + 1) * size;
    if (y0 < 0) break;
    for (int col = 0; col < cols; ++col) {
      const int x0 = col * size;
      if (x0 + size > w) break;
      const int tile = row * cols + col;
      const TileClass cls = ClassOfTile(tile);
      const Color32 fill = TileClassColor(cls);
      FillRect(*tex, x0, y0, size, size, fill);
      if (size >= 4) Rim(*tex, x0, y0, size, size, TileRimColor(cls));
      if (size >= 8) {
        FillRect(*tex, x0 + 1, y0 + size - 1 - kMarkSize, kMarkSize, kMarkSize, TileMarkColor(cls));
        const std::string digits = std::to_string(tile);
        const Color32 ink = Light(fill) ? Color32{20, 20, 20, 255} : Color32{250, 250, 250, 255};
        if (TextWidth(digits) <= size - 2) {
          const int top = y0 + (size + kGlyphHeight) / 2 - 1;
          DrawText(*tex, x0 + (size - TextWidth(digits)) / 2, top - (size >= 14 ? 1 : 0), digits, ink);
        } else if (digits.size() <= 4 && size >= 2 * kGlyphHeight + 3) {
          // Four digits go on two lines of two.
          const std::string hi = digits.substr(0, digits.size() - 2), lo = digits.substr(digits.size() - 2);
          const int top = y0 + (size + 2 * kGlyphHeight + 1) / 2 - 1;
          DrawText(*tex, x0 + (size - TextWidth(hi)) / 2 + 1, top, hi, ink);
          DrawText(*tex, x0 + (size - TextWidth(lo)) / 2 + 1, top - kGlyphHeight - 1, lo, ink);
        }
      }
    }
  }
  tex->Apply();
  return tex;
}

Color32 NameColor(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // Hue from the hash; moderate saturation and brightness keep letters readable.
  const float hue = static_cast<float>(h % 360u) / 60.f;
  const float s = 0.55f, v = 0.85f;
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
  const int scale = std::max(1, std::min((w - 4) / std::max(1, TextWidth(letters)), (h - 4) / kGlyphHeight));
  const int tw = TextWidth(letters, scale), th = kGlyphHeight * scale;
  if (tw <= w - 2 && th <= h - 2) DrawText(tex, (w - tw) / 2, (h + th) / 2 - 1, letters, ink, scale);
}
}  // namespace

std::shared_ptr<Texture2D> MakeSpriteTexture(std::string_view name, int w, int h) {
  auto tex = StandIn("placeholder:" + std::string(name), w, h);
  w = tex->width(), h = tex->height();
  const Color32 fill = NameColor(name);
  FillRect(*tex, 0, 0, w, h, fill);
  Rim(*tex, 0, 0, w, h, Scale(fill, 0.55f));
  DrawInitials(*tex, name, Light(fill) ? Color32{20, 20, 20, 255} : Color32{250, 250, 250, 255});
  tex->Apply();
  return tex;
}

std::shared_ptr<Texture2D> MakePaletteIndexTexture(std::string_view name, int w, int h, int slots) {
  slots = std::clamp(slots, 1, 255);
  auto tex = StandIn("placeholder-palette:" + std::string(name), w, h);
  w = tex->width(), h = tex->height();
  auto slot = [](int s) { return Color32{static_cast<uint8_t>(s), 0, 0, 255}; };
  FillRect(*tex, 0, 0, w, h, slot(2 * slots / 3));
  FillRect(*tex, 0, h / 2, w, h - h / 2, slot(slots / 3));
  Rim(*tex, 0, 0, w, h, slot(0));
  DrawInitials(*tex, name, slot(slots - 1));
  tex->Apply();
  return tex;
}

}  // namespace eng::placeholder
