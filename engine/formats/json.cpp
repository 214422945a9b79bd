#include "engine/formats/json.h"

#include <cmath>

namespace eng {
namespace {

// Inside the 64-bit integer range, where an integral double converts exactly.
bool IsIntegral(double d) { return std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18; }

bool NeedsNormalising(const Json& j) {
  switch (j.type()) {
    case Json::value_t::number_float:
      return IsIntegral(j.get<double>());
    case Json::value_t::array:
    case Json::value_t::object:
      for (const auto& v : j) {
        if (NeedsNormalising(v)) return true;
      }
      return false;
    default:
      return false;
  }
}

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
  try {
    if (!NeedsNormalising(value)) return value.dump(indent);
    Json copy = value;
    Normalise(copy);
    return copy.dump(indent);
  } catch (const nlohmann::json::exception& e) {
    throw FormatError(std::string("JSON error: ") + e.what());
  }
}

}  // namespace

Json ParseJson(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw FormatError(std::string("JSON error: ") + e.what());
  }
}

std::optional<Json> TryParseJson(std::string_view text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::string DumpJson(const Json& value) { return Dump(value, -1); }
std::string DumpJsonPretty(const Json& value, int indent) { return Dump(value, indent < 0 ? 0 : indent); }

Json JsonNumber(double v) {
  if (IsIntegral(v)) return Json(static_cast<int64_t>(v));
  return Json(v);
}

Json JsonFloat(float v) {
  if (!std::isfinite(v)) return Json(static_cast<double>(v));
  return JsonNumber(ParseDouble(FormatFloatRoundTrip(v)));
}

}  // namespace eng
