#pragma once
// Value-name parsing of the game's enumerations, as sheets, scripts and conditions write them: the
// exact value name (letter case counts) or a decimal value number of the enumeration.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/numtext.h"

namespace qm {

// Throws std::invalid_argument("Requested value '<text>' was not found.") for anything else.
template <class E, size_t N>
E ParseEnumName(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(static_cast<int>(i));
  if (auto v = eng::TryParseInt(text); v && *v >= 0 && static_cast<size_t>(*v) < N) return static_cast<E>(*v);
  throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace qm
