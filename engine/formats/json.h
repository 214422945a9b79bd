#pragma once
// JSON with members kept in the order they were written, and the game's number rules: integral
// values are written without ".0", every number in invariant text.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/numtext.h"

namespace eng {

using Json = nlohmann::ordered_json;

// Parses a whole JSON text; bad text throws FormatError (never nlohmann's own exception).
Json ParseJson(std::string_view text);
// Same, answering std::nullopt for bad text.
std::optional<Json> TryParseJson(std::string_view text);

// Compact text ({"a":1,"b":[2.5,"x"]}). A number held as a floating-point value that is integral is
// written as an integer (5.0 -> 5). Strings that are not valid UTF-8 throw FormatError.
std::string DumpJson(const Json& value);
// Indented text, one member per line.
std::string DumpJsonPretty(const Json& value, int indent = 4);

// A number value: integral values become JSON integers, others stay floating point.
Json JsonNumber(double v);
// A float written with its shortest text (0.1f -> 0.1, not 0.10000000149011612).
Json JsonFloat(float v);

}  // namespace eng
