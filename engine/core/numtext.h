#pragma once
// Invariant number text: "." as the decimal point, no digit grouping, whatever the process locale.
// Every number that content texts (sheets, scripts, level settings, save texts) hold goes through here.
//
// Parsing follows the rules of the game's data: leading and trailing white space (space, tab, CR, LF,
// VT, FF) is allowed, and so is one leading '+' or '-'. Parse* throws FormatError on bad text or a
// value out of range; TryParse* answers std::nullopt instead.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

// Bad text in one of the data formats (numbers, XML, Base64, zlib, JSON, save envelope, PNG).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Integers: digits only (no point, no exponent).
int ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);

// Decimal numbers: digits with an optional "." and an optional exponent ("1.5", ".5", "5.", "-2e3"),
// and the words Infinity / NaN. Values too small for the type become zero; too large ones fail.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// Whole numbers from values read outside the program (a number in a file, a reply or a setting):
// every such double or float becomes an integer through these, never through a bare cast.
// TryTruncate answers the value cut toward zero (2.9 -> 2, -2.9 -> -2) when that whole part fits T,
// and std::nullopt for NaN, the infinities and values outside T's range.
template <typename T>
std::optional<T> TryTruncate(double v) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(v)) return std::nullopt;
  const double whole = std::trunc(v);
  // T's limits as doubles: the lowest is exact (0 or -2^digits), the top is 2^digits, one past T's max.
  const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
  const double past_top = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (whole < lowest || whole >= past_top) return std::nullopt;
  return static_cast<T>(whole);
}
// Whole numbers of a JSON value read from a file (an id, a count, a frame number), checked into T's
// range before they become one (4294967297 would otherwise be cut to 1). A number written as an
// integer counts; one written with a point or an exponent ("1.0", "2e1") counts only with
// WholeFloats::Taken and only when it is whole in value. std::nullopt for any other value, a
// fraction, or a number outside T's range. JsonValue is a JSON value type (eng::Json, nlohmann::json).
enum class WholeFloats { Refused, Taken };
template <typename T, typename JsonValue>
std::optional<T> TryWhole(const JsonValue& v, WholeFloats floats) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (v.is_number_unsigned()) {
    const auto u = v.template get<uint64_t>();
    return std::in_range<T>(u) ? std::optional<T>(static_cast<T>(u)) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.template get<int64_t>();
    return std::in_range<T>(i) ? std::optional<T>(static_cast<T>(i)) : std::nullopt;
  }
  if (floats == WholeFloats::Taken && v.is_number_float()) {
    const double d = v.template get<double>();
    if (std::trunc(d) == d) return TryTruncate<T>(d);
  }
  return std::nullopt;
}
// The same, throwing FormatError when the value does not fit: "<what> is out of range for a whole
// number. Culprit: <value>" (the value in the invariant text, "1E+20", "NaN", "Infinity").
[[noreturn]] void ThrowNotWhole(std::string_view what, double v);
template <typename T>
T Truncate(double v, std::string_view what) {
  if (std::optional<T> whole = TryTruncate<T>(v)) return *whole;
  ThrowNotWhole(what, v);
}

// The float text of object codes and settings: 7 significant digits in general form, trailing zeros
// and a trailing point removed: 12.5 -> "12.5", 7 -> "7", -0.5 -> "-0.5", 1e7 -> "1E+07",
// 1.23456789 -> "1.234568". Negative zero writes as "0"; "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float v);
// Shortest text that reads back as the same value (0.1f -> "0.1", 100000f -> "100000",
// 1e7f -> "1E+07"); doubles switch to the exponent form past 15 digits.
std::string FormatFloatRoundTrip(float v);
std::string FormatDouble(double v);
std::string FormatInt(int64_t v);

// One argument of Format, already turned into its invariant text (or kept as a number for the
// format specifiers).
class FormatArg {
 public:
  FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
  FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
  FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
  FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
  FormatArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
  FormatArg(float f) : kind_(Kind::Float), d_(f) {}
  FormatArg(double d) : kind_(Kind::Double), d_(d) {}
  template <typename T,
            std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                             int> = 0>
  FormatArg(T v) {
    bytes_ = static_cast<int>(sizeof(T));
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = static_cast<int64_t>(v);
    } else {
      kind_ = Kind::UInt;
      u_ = static_cast<uint64_t>(v);
    }
  }

  // The argument's text for the format item's specifier (empty: the default text).
  std::string Text(std::string_view fmt_spec) const;

 private:
  enum class Kind { Text, Int, UInt, Float, Double };
  Kind kind_ = Kind::Text;
  std::string text_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  int bytes_ = 8;  // size of the integer type (hexadecimal of negative values)
};

// Composite formatting: "{0} and {1}" with the arguments' invariant texts. A format item is
// {index[,alignment][:specifier]}; "{{" and "}}" write one brace. Specifiers: integers "D"n (at least
// n digits) and "X"n / "x"n (hexadecimal); numbers "F"n (n decimals), "R" / "G" (the default text),
// and digit patterns of '0' and '#' with an optional point ("0.0", "0.", "00.000").
// Bad items throw FormatError.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);
// The same with the arguments in a list (formats with many items).
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}

// `text` with every `from` (left to right, not overlapping) replaced by `to`. `from` is not empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace eng
