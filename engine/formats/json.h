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

// The deepest nesting of arrays and objects a JSON text or tree may have. Texts come from outside
// (server and SDK replies, settings, saves), and the readers that walk a tree, and the writer, go
// down one call per level: a bound keeps a hostile text from exhausting the stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses a whole JSON text; bad text throws FormatError (never nlohmann's own exception), and so
// does a text nesting deeper than kMaxJsonDepth ("JSON error: the text nests deeper than 256 levels").
Json ParseJson(std::string_view text);
// Same, answering std::nullopt for bad text and for a text nesting too deep.
std::optional<Json> TryParseJson(std::string_view text);
// The nesting of a tree: 0 for a plain value, 1 for an array or object of plain values, and so on.
// Walks the tree without recursion.
int JsonDepth(const Json& value);

// Compact text ({"a":1,"b":[2.5,"x"]}). A number held as a floating-point value that is integral is
// written as an integer (5.0 -> 5). Strings that are not valid UTF-8 throw FormatError, and so does a
// tree nesting deeper than kMaxJsonDepth.
std::string DumpJson(const Json& value);
// Indented text, one member per line.
std::string DumpJsonPretty(const Json& value, int indent = 4);

// A number value: integral values become JSON integers, others stay floating point.
Json JsonNumber(double v);
// A float written with its shortest text (0.1f -> 0.1, not 0.10000000149011612).
Json JsonFloat(float v);

}  // namespace eng
