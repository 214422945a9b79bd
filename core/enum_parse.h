#pragma once
// Value-name parsing of the game's enumerations, as sheets, scripts and conditions write them.
//
// Conditions name a value exactly (ParseEnumValueName); spreadsheet cells and level settings may
// also give the decimal value number (ParseEnumName). Both throw
// std::invalid_argument("Requested value '<text>' was not found.") for anything else.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/numtext.h"

namespace qm {

namespace enum_parse_detail {
template <size_t N>
std::optional<size_t> IndexOfName(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return i;
  return std::nullopt;
}
[[noreturn]] inline void NotFound(std::string_view text) {
  throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
}
}  // namespace enum_parse_detail

// The exact value name (letter case counts); a number is not a name.
template <class E, size_t N>
E ParseEnumValueName(std::string_view text, const std::array<std::string_view, N>& names) {
  if (auto i = enum_parse_detail::IndexOfName(text, names)) return static_cast<E>(static_cast<int>(*i));
  enum_parse_detail::NotFound(text);
}

// The exact value name or a decimal value number of the enumeration (sheet cells, level settings).
template <class E, size_t N>
E ParseEnumName(std::string_view text, const std::array<std::string_view, N>& names) {
  if (auto i = enum_parse_detail::IndexOfName(text, names)) return static_cast<E>(static_cast<int>(*i));
  if (auto v = eng::TryParseInt(text); v && *v >= 0 && static_cast<size_t>(*v) < N) return static_cast<E>(*v);
  enum_parse_detail::NotFound(text);
}

}  // namespace qm
