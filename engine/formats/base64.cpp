/*
 * Converts bytes to and from Base64 text. Both directions rest on one alphabet string: encoding
 * indexes it directly, while decoding uses a 256-entry reverse table built from it at compile
 * time. The decoder makes one pass, gathering six bits per data character and emitting three bytes
 * per full group. A padded last group stays in the accumulator until the loop has ended and the
 * length has been checked.
 */
#include "engine/formats/base64.h"

#include <array>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Negative, so they cannot collide with the decoded values 0 to 63.
constexpr int8_t kSkip = -2, kBad = -1, kPad = -3;

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = kBad;
  // Stops at 64, so the string's terminating zero stays a bad character.
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  t[' '] = t['\t'] = t['\r'] = t['\n'] = kSkip;
  t['='] = kPad;
  return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

std::string CharText(unsigned char c) {
  if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  static const char* hex = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits. The single byte 0x4D gives indices 19 and 16, then two
    // pads: "TQ==".
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int quad = 0;      // characters of the current group of four
  int padding = 0;   // "=" seen so far (only at the end)
  size_t count = 0;  // characters that are not white space
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int8_t v = kTable[c];
    if (v == kSkip) continue;
    if (v == kBad) {
      throw FormatError("Base64 error: bad character " + CharText(c) + " at position " + std::to_string(i));
    }
    ++count;
    if (v == kPad) {
      // "=" may only fill the third and/or fourth place of the last group.
      if (quad < 2) {
        throw FormatError("Base64 error: bad padding: '=' at position " + std::to_string(i));
      }
      ++padding;
      ++quad;
      // Closing the group resets the count, so a third '=' meets the quad < 2 test and throws.
      if (quad == 4) quad = 0;
      continue;
    }
    if (padding > 0) {
      throw FormatError("Base64 error: bad padding: data after '=' at position " + std::to_string(i));
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    if (++quad == 4) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      out.push_back(static_cast<uint8_t>(acc >> 8));
      out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
      quad = 0;
    }
  }
  if (quad != 0 || count % 4 != 0) {
    throw FormatError("Base64 error: bad padding: " + std::to_string(count) +
                      " characters, not a multiple of four");
  }
  // The last group held 4 - padding data characters: 2 give one byte, 3 give two bytes.
  if (padding == 1) {
    out.push_back(static_cast<uint8_t>(acc >> 10));
    out.push_back(static_cast<uint8_t>(acc >> 2));
  } else if (padding == 2) {
    // The low four bits are dropped: "TQ==" leaves 19 * 64 + 16 = 1232, and 1232 >> 4 is 0x4D.
    out.push_back(static_cast<uint8_t>(acc >> 4));
  }
  return out;
}

}  // namespace eng
