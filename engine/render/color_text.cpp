/*
 * Converts colours between float channels, bytes and hex text. ToByte clamps before rounding, so a
 * byte turned into a float by ToColor comes back unchanged.
 */
#include "engine/render/color_text.h"

#include <cmath>

namespace eng {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t ToByte(float v) {
  v = mathf::Clamp01(v);
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view text, int alpha_byte) {
  // Strips one '#' only; "##ff8000" still has seven characters and is rejected.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    int hi = HexDigit(text[static_cast<size_t>(2 * i)]);
    int lo = HexDigit(text[static_cast<size_t>(2 * i + 1)]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The high digit comes first: "80" gives 8 * 16 + 0 = 128.
    v[i] = hi * 16 + lo;
  }
  // An alpha outside the range is clamped, whereas bad text is refused.
  alpha_byte = mathf::Clamp(alpha_byte, 0, 255);
  return Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, alpha_byte / 255.0f);
}

std::string ColorToHex(Color c) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (float ch : {c.r, c.g, c.b}) {
    uint8_t b = ToByte(ch);
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

Color32 ToColor32(Color c) { return Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(Color32 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

}  // namespace eng
