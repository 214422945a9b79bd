#pragma once
// PNG images as 8-bit RGBA pixels, rows from the top (photos, thumbnails, screenshots).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/numtext.h"

namespace eng {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Largest width or height either direction accepts.
inline constexpr int kPngMaxSide = 8192;

// Encodes width x height pixels (rgba holds width * height * 4 bytes, top row first). Without alpha
// the file is 24-bit colour and the alpha bytes are dropped. Bad sizes throw FormatError.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba, bool with_alpha = true);
// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without alpha) to RGBA8. Data that is
// not a PNG, is damaged or is cut short throws FormatError.
RgbaImage DecodePng(std::span<const uint8_t> bytes);

}  // namespace eng
