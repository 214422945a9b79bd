/*
 * Converts between UTF-8 bytes and code points. DecodeOne checks a single sequence and returns its
 * length, and IsValid, Decode and CountCodePoints step through a text with it. On a length of 0
 * IsValid gives up, while the other two count one character and move on by one byte, so their
 * counts agree. Append writes one code point and Encode repeats it.
 */
#include "engine/ui/utf8.h"

namespace eng::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence starting at text[i] and its code point; 0 for a malformed start.
size_t DecodeOne(std::string_view text, size_t i, char32_t* cp) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  size_t len = 0;
  char32_t v = 0;
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, v = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, v = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, v = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char cc = b(i + k);
    if ((cc & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    v = (v << 6) | (cc & 0x3F);
  }
  // Below min the sequence is longer than its value needs: C0 80 yields 0, under 0x80, and is
  // refused. Surrogates are refused too.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return len;
}
}  // namespace

bool IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t n = DecodeOne(text, i, &cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t n = DecodeOne(text, i, &cp);
    if (n == 0) {
      out.push_back(kReplacement);
      // Skipping a single byte keeps a good character right after a broken start: C3 41 becomes
      // U+FFFD and then A.
      ++i;
    } else {
      out.push_back(cp);
      i += n;
    }
  }
  return out;
}

void Append(std::string& out, char32_t cp) {
  // Values UTF-8 cannot carry are replaced before encoding, so the bytes appended here always
  // decode again.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Encode(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) Append(out, c);
  return out;
}

size_t CountCodePoints(std::string_view text) {
  size_t n = 0, i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t len = DecodeOne(text, i, &cp);
    i += len == 0 ? 1 : len;
    ++n;
  }
  return n;
}

}  // namespace eng::utf8
