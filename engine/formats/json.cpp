/*
 * Parses and writes JSON through nlohmann, reporting the library's exceptions as FormatError and
 * holding both directions to one nesting bound. A parse scans the raw text for depth before the
 * library sees it. A dump first surveys the tree with an explicit stack, and only then lets
 * recursive code touch it: the copy, Normalise and the library's own writer. Both dump functions
 * share one path and differ only in the indent.
 */
#include "engine/formats/json.h"

#include <cmath>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Inside the 64-bit integer range, where an integral double converts exactly.
bool IsIntegral(double d) { return std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18; }

[[noreturn]] void ThrowTooDeep(const char* what) {
  throw FormatError(std::string("JSON error: the ") + what + " nests deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels");
}

// The deepest nesting of brackets in a text, strings skipped; stops counting past the bound. A text
// with unbalanced brackets is left to the parser to refuse.
bool TextNestsTooDeep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Inside a string a backslash skips the next character, so an escaped quote does not end the
    // string and the brackets after it stay uncounted.
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Nesting of exactly 256 passes; the 257th open bracket ends the scan.
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Walks the tree without recursion: its depth, and whether a float member is integral (the dump then
// writes a normalised copy).
struct TreeFacts {
  int depth = 0;
  bool needs_normalising = false;
};
TreeFacts Survey(const Json& root) {
  TreeFacts facts;
  std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    // A copy, not a reference: pop_back destroys the entry it came from.
    const auto [j, level] = pending.back();
    pending.pop_back();
    switch (j->type()) {
      case Json::value_t::number_float:
        if (IsIntegral(j->get<double>())) facts.needs_normalising = true;
        break;
      case Json::value_t::array:
      case Json::value_t::object:
        // [[1]] gives 2: the root counts 1 at level 0, the inner array 2 at level 1, the number
        // nothing.
        if (level + 1 > facts.depth) facts.depth = level + 1;
        // Stopping here may leave needs_normalising unset; Dump checks the depth before it reads
        // that flag.
        if (facts.depth > kMaxJsonDepth) return facts;
        for (const auto& v : *j) pending.emplace_back(&v, level + 1);
        break;
      default:
        break;
    }
  }
  return facts;
}

// Recursion bounded by the depth Survey checked.
void Normalise(Json& j) {
  switch (j.type()) {
    case Json::value_t::number_float: {
      double d = j.get<double>();
      if (IsIntegral(d)) j = static_cast<int64_t>(d);
      break;
    }
    case Json::value_t::array:
    case Json::value_t::object:
      for (auto& v : j) Normalise(v);
      break;
    default:
      break;
  }
}

std::string Dump(const Json& value, int indent) {
  const TreeFacts facts = Survey(value);
  if (facts.depth > kMaxJsonDepth) ThrowTooDeep("tree");
  try {
    if (!facts.needs_normalising) return value.dump(indent);
    // The caller's tree is const, so the rewrite works on a copy; a tree without integral floats
    // skips that cost.
    Json copy = value;
    Normalise(copy);
    return copy.dump(indent);
  } catch (const nlohmann::json::exception& e) {
    throw FormatError(std::string("JSON error: ") + e.what());
  }
}

}  // namespace

Json ParseJson(std::string_view text) {
  if (TextNestsTooDeep(text)) ThrowTooDeep("text");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw FormatError(std::string("JSON error: ") + e.what());
  }
}

std::optional<Json> TryParseJson(std::string_view text) {
  if (TextNestsTooDeep(text)) return std::nullopt;
  // With exceptions off, bad text comes back as a discarded value.
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

int JsonDepth(const Json& value) {
  int depth = 0;
  std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    const auto [j, level] = pending.back();
    pending.pop_back();
    if (!j->is_structured()) continue;
    if (level + 1 > depth) depth = level + 1;
    for (const auto& v : *j) pending.emplace_back(&v, level + 1);
  }
  return depth;
}

std::string DumpJson(const Json& value) { return Dump(value, -1); }
// A negative indent would select the compact form, so it is raised to 0, which still breaks lines.
std::string DumpJsonPretty(const Json& value, int indent) { return Dump(value, indent < 0 ? 0 : indent); }

Json JsonNumber(double v) {
  if (IsIntegral(v)) return Json(static_cast<int64_t>(v));
  return Json(v);
}

Json JsonFloat(float v) {
  if (!std::isfinite(v)) return Json(static_cast<double>(v));
  // Parsing the short text again gives the double nearest to it; 5.0f ends as the integer 5.
  return JsonNumber(ParseDouble(FormatFloatRoundTrip(v)));
}

}  // namespace eng
