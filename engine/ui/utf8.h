#pragma once
// UTF-8 text as code points: every place of the UI toolkit that counts characters counts code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Code points of a UTF-8 text. Each byte of a malformed sequence becomes U+FFFD.
std::u32string Decode(std::string_view text);
// UTF-8 of one code point (surrogates and values above U+10FFFF become U+FFFD).
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view cps);
// Whether the whole text is well-formed UTF-8 (no stray byte, overlong form, surrogate or value above
// U+10FFFF), as JSON text must be.
bool IsValid(std::string_view text);
// Number of code points (malformed bytes count one each, as Decode yields them).
size_t CountCodePoints(std::string_view text);

}  // namespace eng::utf8
