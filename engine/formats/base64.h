#pragma once
// Base64 (standard alphabet, "=" padding).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/numtext.h"

namespace eng {

// Encodes with "=" padding and no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
inline std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Decodes text in which spaces, tabs and line breaks may stand anywhere (level files wrap and indent
// their tile data). A character outside the alphabet, a length that is not a multiple of four, or
// "=" anywhere but as one or two final characters throws FormatError.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace eng
