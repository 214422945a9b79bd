/*
 * Turns text into numbers and numbers into text without consulting the process locale, using
 * from_chars and to_chars for the digits. Parsing runs through PrepareNumber and one parser per
 * kind of number, which reports an Outcome; ParseOrThrow and ParseOrNull turn that into an
 * exception or an empty optional. Formatting starts in FormatList, which walks the format string
 * and asks each FormatArg for its Text, and Text picks the round-trip form, a digit pattern or a
 * letter specifier. Failures on the throwing paths are FormatErrors that quote the offending text.
 */
#include "engine/core/numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace eng {
namespace {

// The range from tab to CR takes in LF, VT and FF. Unlike isspace, the test does not depend on the
// locale.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimSpace(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsNumberSpace(s[b])) ++b;
  while (e > b && IsNumberSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  out += s;
  out += '"';
  return out;
}

[[noreturn]] void ThrowBadText(std::string_view text) {
  throw FormatError("Input string was not in a correct format: " + Quoted(text));
}
[[noreturn]] void ThrowRange(std::string_view text, const char* type) {
  throw FormatError(std::string("Value was either too large or too small for ") + type + ": " + Quoted(text));
}

// Keeps malformed text apart from a well-formed number that does not fit, so that ParseOrThrow can
// word the two errors differently.
enum class Outcome { Ok, Bad, Range };

// Removes white space and one leading '+' (from_chars takes '-' but not '+').
bool PrepareNumber(std::string_view text, std::string_view& body) {
  body = TrimSpace(text);
  if (!body.empty() && body[0] == '+') {
    body.remove_prefix(1);
    // Without this check "+-5" would lose its plus and parse as -5.
    if (!body.empty() && body[0] == '-') return false;
  }
  // Blank text and a lone "+" both end up empty here and count as bad.
  return !body.empty();
}

template <typename T>
Outcome ParseIntegral(std::string_view text, T& out) {
  std::string_view body;
  if (!PrepareNumber(text, body)) return Outcome::Bad;
  const char* end = body.data() + body.size();
  auto [ptr, ec] = std::from_chars(body.data(), end, out, 10);
  // Out of range counts only when the digits reach the end: "99999999999x" is bad text, not a
  // number too large.
  if (ec == std::errc::result_out_of_range && ptr == end) return Outcome::Range;
  // Leftover characters make the text bad, so "12.5" fails as an integer instead of reading as 12.
  if (ec != std::errc() || ptr != end) return Outcome::Bad;
  return Outcome::Ok;
}

// For a number text that from_chars found out of range: true when its magnitude is tiny (it rounds
// to zero), false when it is huge. Looks at the decimal position of the first non-zero digit.
bool IsUnderflow(std::string_view body) {
  // Works out where the first non-zero digit stands. "1e-400" has one integer digit, so 1 - 400 =
  // -399 and it is tiny; "0.001e400" has two leading zeros, so -2 + 400 = 398 and it is huge.
  size_t i = 0;
  if (i < body.size() && body[i] == '-') ++i;
  long long int_digits = 0;     // digits before the point, from the first non-zero one
  long long leading_zeros = 0;  // zeros right after the point before the first non-zero digit
  bool seen_nonzero = false, after_point = false;
  for (; i < body.size(); ++i) {
    char c = body[i];
    if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      if (c != '0') seen_nonzero = true;
      if (!after_point) {
        if (seen_nonzero) ++int_digits;
      } else if (!seen_nonzero) {
        ++leading_zeros;
      }
    } else {
      break;  // exponent
    }
  }
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) neg = body[i++] == '-';
    // Stops adding digits once the exponent reaches 100000000, so a very long exponent cannot
    // overflow. The caller has already had from_chars accept the whole text, so what follows the
    // sign is digits.
    for (; i < body.size() && exponent < 100000000; ++i) exponent = exponent * 10 + (body[i] - '0');
    if (neg) exponent = -exponent;
  }
  long long magnitude = (int_digits > 0 ? int_digits : -leading_zeros) + exponent;
  return magnitude <= 0;
}

template <typename T>
Outcome ParseReal(std::string_view text, T& out) {
  std::string_view body;
  if (!PrepareNumber(text, body)) return Outcome::Bad;
  const char* end = body.data() + body.size();
  auto [ptr, ec] = std::from_chars(body.data(), end, out, std::chars_format::general);
  // Checked before the range, so trailing characters make the text bad whatever the size of the
  // number.
  if (ptr != end) return Outcome::Bad;
  if (ec == std::errc::result_out_of_range) {
    if (!IsUnderflow(body)) return Outcome::Range;
    // from_chars leaves out untouched on a range error, so zero is stored here. The sign survives:
    // "-1e-400" becomes negative zero.
    out = body[0] == '-' ? -T(0) : T(0);
    return Outcome::Ok;
  }
  return ec == std::errc() ? Outcome::Ok : Outcome::Bad;
}

template <typename T>
T ParseOrThrow(std::string_view text, Outcome (*parse)(std::string_view, T&), const char* type) {
  T v{};
  switch (parse(text, v)) {
    case Outcome::Ok:
      return v;
    case Outcome::Range:
      // Does not return, so control cannot run on into the Bad case.
      ThrowRange(text, type);
    case Outcome::Bad:
      break;
  }
  ThrowBadText(text);
}

template <typename T>
std::optional<T> ParseOrNull(std::string_view text, Outcome (*parse)(std::string_view, T&)) {
  T v{};
  // Bad text and out-of-range values look the same to the caller.
  if (parse(text, v) == Outcome::Ok) return v;
  return std::nullopt;
}

// Shortest round-trip digits of a finite non-zero value: digits without point, and the decimal
// exponent of the first digit (value = 0.d1d2d3... * 10^(exp10 + 1)).
template <typename T>
void ShortestDigits(T v, std::string& digits, int& exp10) {
  char buf[64];
  // With no precision given, to_chars writes the fewest digits that read back as v. 1250 comes out
  // as "1.25e+03", which leaves the digits "125" and exp10 = 3.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, res.ptr - buf);
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  size_t e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int x = 0;
  // Starts after the 'e' and its sign, because from_chars would refuse a '+'. The sign is applied
  // on the next line.
  std::from_chars(s.data() + e + 2, s.data() + s.size(), x);
  exp10 = s[e + 1] == '-' ? -x : x;
}

std::string SpecialText(double v) {
  if (std::isnan(v)) return "NaN";
  // Expects a value that is not finite; an ordinary number would come out as an infinity.
  return v < 0 ? "-Infinity" : "Infinity";
}

// General form of a digit string: fixed while the point lies within max_digits digits and no more
// than three zeros follow it, else d.dddE+XX.
std::string GeneralForm(bool negative, const std::string& digits, int exp10, int max_digits) {
  std::string out = negative ? "-" : "";
  int point = exp10 + 1;  // digits before the decimal point
  // 0.0001 has point = -3 and stays fixed, while 0.00001 has point = -4 and becomes "1E-05".
  if (point > max_digits || point < -3) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += exp10 < 0 ? '-' : '+';
    int a = exp10 < 0 ? -exp10 : exp10;
    // Pads the exponent to at least two digits.
    if (a < 10) out += '0';
    out += std::to_string(a);
  } else if (point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits;
    // Fills up to the point with zeros: 1200 has the digits "12" and point = 4, so two are added.
    out.append(point - digits.size(), '0');
  } else {
    out.append(digits, 0, point);
    out += '.';
    out.append(digits, point);
  }
  return out;
}

template <typename T>
std::string RoundTripText(T v, int precision) {
  if (!std::isfinite(v)) return SpecialText(v);
  // Negative zero compares equal to 0, so it loses its sign here.
  if (v == 0) return "0";
  std::string digits;
  int exp10 = 0;
  ShortestDigits(v, digits, exp10);
  // A value with more digits than precision raises the limit, so its own digits do not force an
  // exponent. The float 16777216 has 8 digits and stays fixed, while 1e7f has one digit and point
  // = 8, past 7, and becomes "1E+07".
  return GeneralForm(v < 0, digits, exp10, std::max(static_cast<int>(digits.size()), precision));
}

// |v| in fixed notation with `decimals` digits, midpoints rounded away from zero.
std::string FixedAwayFromZero(double v, int decimals) {
  v = std::fabs(v);
  char buf[512];
  // Asking for the wanted decimals directly would let to_chars round an exact half to even, giving
  // 0.12 for 0.125. The 20 extra digits show the half, so it can be rounded up to 0.13 below.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals + 20);
  std::string s(buf, res.ptr - buf);
  size_t point = s.find('.');
  // Index of the first digit to be dropped, which alone decides the rounding.
  size_t keep = point + 1 + decimals;
  bool up = s[keep] >= '5';
  // With no decimals the point goes as well.
  s.resize(decimals > 0 ? keep : point);
  if (up) {
    // Carries from the right through nines, stepping over the point. 9.99 to one decimal is cut to
    // "9.9", turns into "0.0", and then gets a leading 1: "10.0".
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
      if (s[i] == '.') continue;
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        break;
      }
    }
    if (i < 0) s.insert(s.begin(), '1');
  }
  return s;
}

// Lets callers leave out the minus when a negative value has rounded to zero.
bool AllZeroDigits(std::string_view s) {
  for (char c : s) {
    if (c != '0' && c != '.') return false;
  }
  return true;
}

[[noreturn]] void ThrowBadSpecifier(std::string_view fmt_spec) {
  throw FormatError("Format specifier was invalid: " + Quoted(fmt_spec));
}

// Digit count after a standard specifier letter ("D2" -> 2); -1 when none is given.
int SpecifierPrecision(std::string_view fmt_spec) {
  if (fmt_spec.size() == 1) return -1;
  int n = 0;
  auto [ptr, ec] = std::from_chars(fmt_spec.data() + 1, fmt_spec.data() + fmt_spec.size(), n);
  // from_chars accepts a minus sign, hence the lower bound. Trailing characters, as in "D2x", are
  // refused too.
  if (ec != std::errc() || ptr != fmt_spec.data() + fmt_spec.size() || n < 0 || n > 99)
    ThrowBadSpecifier(fmt_spec);
  return n;
}

// Custom digit patterns: '0' (a digit always written) and '#' (a digit written when not zero),
// with at most one point.
std::string CustomPattern(double v, std::string_view fmt_spec) {
  if (!std::isfinite(v)) return SpecialText(v);
  int min_int = 0, min_dec = 0, max_dec = 0;
  bool point = false;
  for (char c : fmt_spec) {
    if (c == '.') {
      if (point) ThrowBadSpecifier(fmt_spec);
      point = true;
    } else if (c == '0') {
      if (point) {
        // A '0' raises both counts and a '#' raises just max_dec, so the two differ once a '#' has
        // been seen after the point.
        if (max_dec != min_dec) ThrowBadSpecifier(fmt_spec);  // '0' after '#' in the decimals
        ++min_dec, ++max_dec;
      } else {
        ++min_int;
      }
    } else if (c == '#') {
      // A '#' before the point changes nothing, because the integer digits are written in full
      // anyway.
      if (point) ++max_dec;
    } else {
      ThrowBadSpecifier(fmt_spec);
    }
  }
  // Rounds to the longest form the pattern allows, then trims zeros back to min_dec: 1.5 in
  // "0.0##" goes from "1.500" to "1.5".
  std::string s = FixedAwayFromZero(v, max_dec);
  size_t p = s.find('.');
  std::string int_part = s.substr(0, p);
  std::string dec_part = p == std::string::npos ? "" : s.substr(p + 1);
  while (static_cast<int>(dec_part.size()) > min_dec && dec_part.back() == '0') dec_part.pop_back();
  // Without a '0' before the point, a zero integer part disappears: 0.5 in "#.00" is ".50".
  if (int_part == "0" && min_int == 0) int_part.clear();
  while (static_cast<int>(int_part.size()) < min_int) int_part.insert(int_part.begin(), '0');
  std::string out = int_part;
  // The point is written just when decimals remain, so 5 in "0." gives "5".
  if (!dec_part.empty()) out += "." + dec_part;
  // Zero in a pattern such as "#" would otherwise give empty text.
  if (out.empty()) out.push_back('0');
  // Tests the rounded text, not v: -0.04 in "0.0" gives "0.0" without a minus.
  if (v < 0 && !AllZeroDigits(out)) out.insert(out.begin(), '-');
  return out;
}

bool IsCustomPattern(std::string_view fmt_spec) {
  // An empty specifier would pass this test, but Text has already returned the default form for
  // it.
  return fmt_spec.find_first_not_of("0#.") == std::string_view::npos;
}

}  // namespace

// Each public parser pairs one Outcome function with a wrapper; the type name passed here ends up
// in the range error.
int ParseInt(std::string_view text) { return ParseOrThrow<int>(text, ParseIntegral<int>, "an Int32"); }
int64_t ParseInt64(std::string_view text) {
  return ParseOrThrow<int64_t>(text, ParseIntegral<int64_t>, "an Int64");
}
std::optional<int> TryParseInt(std::string_view text) { return ParseOrNull<int>(text, ParseIntegral<int>); }
std::optional<int64_t> TryParseInt64(std::string_view text) {
  return ParseOrNull<int64_t>(text, ParseIntegral<int64_t>);
}
float ParseFloat(std::string_view text) { return ParseOrThrow<float>(text, ParseReal<float>, "a Single"); }
double ParseDouble(std::string_view text) {
  return ParseOrThrow<double>(text, ParseReal<double>, "a Double");
}
std::optional<float> TryParseFloat(std::string_view text) {
  return ParseOrNull<float>(text, ParseReal<float>);
}
std::optional<double> TryParseDouble(std::string_view text) {
  return ParseOrNull<double>(text, ParseReal<double>);
}

void ThrowNotWhole(std::string_view what, double v) {
  throw FormatError(std::string(what) + " is out of range for a whole number. Culprit: " + FormatDouble(v));
}

std::string FormatFloat(float v) {
  if (!std::isfinite(v)) return SpecialText(v);
  // Also takes negative zero, which the path below would not need to handle.
  if (v == 0) return "0";
  // Whole and half values under a million (most positions in tiles: a box's centre, an object's
  // place) are written straight from their digits: seven significant digits hold them exactly, so
  // the general form has nothing to round and no exponent.
  if (std::fabs(v) < 1e6f && v * 2 == std::trunc(v * 2)) {
    const long long twice = static_cast<long long>(v * 2);
    const long long magnitude = twice < 0 ? -twice : twice;
    char buf[16];
    char* p = buf;
    // The sign comes from the doubled value, because the integer part of -0.5 is 0 and would lose
    // it. -2.5 doubles to -5, then writes "-", 5 / 2 = 2 and, for the odd remainder, ".5".
    if (twice < 0) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, magnitude / 2).ptr;
    if (magnitude % 2) {
      *p++ = '.';
      *p++ = '5';
    }
    return std::string(buf, p);
  }
  char buf[64];
  // The general form with a precision drops trailing zeros and writes at least two exponent
  // digits, so 1e7 gives "1e+07" and just the letter needs changing.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  std::string s(buf, res.ptr - buf);
  size_t e = s.find('e');
  if (e != std::string::npos) s[e] = 'E';
  return s;
}

// Stays in float, so that the shortest digits are those of the float: 0.1f gives "0.1", not the
// longer digits of its double value.
std::string FormatFloatRoundTrip(float v) { return RoundTripText(v, 7); }
std::string FormatDouble(double v) { return RoundTripText(v, 15); }
std::string FormatInt(int64_t v) { return std::to_string(v); }

// Tries the cases in order: text, default form, digit pattern, then a letter with an optional
// count. The order matters because a pattern has no letter to switch on.
std::string FormatArg::Text(std::string_view fmt_spec) const {
  // A text argument ignores its specifier, even one that would be refused for a number.
  if (kind_ == Kind::Text) return text_;
  const bool integral = kind_ == Kind::Int || kind_ == Kind::UInt;
  if (fmt_spec.empty() || fmt_spec == "G" || fmt_spec == "g" || fmt_spec == "R" || fmt_spec == "r") {
    switch (kind_) {
      case Kind::Int:
        return std::to_string(i_);
      case Kind::UInt:
        return std::to_string(u_);
      case Kind::Float:
        // d_ holds the float widened to double, which is exact, so narrowing it gives back the
        // same float.
        return FormatFloatRoundTrip(static_cast<float>(d_));
      default:
        return FormatDouble(d_);
    }
  }
  // Patterns and F work on this double, which is exact for integers up to 2^53 in magnitude; D and
  // X read the stored integer instead.
  const double as_double = kind_ == Kind::Int    ? static_cast<double>(i_)
                           : kind_ == Kind::UInt ? static_cast<double>(u_)
                                                 : d_;
  if (IsCustomPattern(fmt_spec)) return CustomPattern(as_double, fmt_spec);
  const char letter = fmt_spec[0];
  const int n = SpecifierPrecision(fmt_spec);
  switch (letter) {
    case 'D':
    case 'd': {
      if (!integral) ThrowBadSpecifier(fmt_spec);
      bool neg = kind_ == Kind::Int && i_ < 0;
      std::string digits = kind_ == Kind::Int ? std::to_string(i_) : std::to_string(u_);
      // Drops the minus from the text rather than negating i_, which would overflow for the lowest
      // int64. The padding then counts digits alone: -5 with "D3" is "-005".
      if (neg) digits.erase(0, 1);
      if (static_cast<int>(digits.size()) < n) digits.insert(0, n - digits.size(), '0');
      return neg ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
      if (!integral) ThrowBadSpecifier(fmt_spec);
      uint64_t bits = kind_ == Kind::Int ? static_cast<uint64_t>(i_) : u_;
      // i_ was sign-extended to 64 bits, so the mask cuts it back to the argument's own size: a
      // 32-bit -1 gives FFFFFFFF. Eight-byte values skip this, since a shift by 64 is undefined.
      if (bytes_ < 8) bits &= (uint64_t{1} << (bytes_ * 8)) - 1;
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
      std::string digits(buf, res.ptr - buf);
      if (letter == 'X') {
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      // The count is a minimum: 255 with "X4" is "00FF", and longer numbers are not cut.
      if (static_cast<int>(digits.size()) < n) digits.insert(0, n - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'f': {
      if (!std::isfinite(as_double)) return SpecialText(as_double);
      // A bare "F" means two decimals.
      std::string s = FixedAwayFromZero(as_double, n < 0 ? 2 : n);
      // -0.001 with "F2" is "0.00", without a minus.
      if (as_double < 0 && !AllZeroDigits(s)) s.insert(s.begin(), '-');
      return s;
    }
    default:
      ThrowBadSpecifier(fmt_spec);
  }
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
  // The span points into the caller's initializer list, which lives until this call returns.
  return FormatList(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  // Builds the exception without throwing it, so each place that finds an error throws for itself.
  auto bad = [&](const char* what) -> FormatError {
    return FormatError(std::string(what) + " Format: " + Quoted(format));
  };
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t n = format.size();
  for (size_t i = 0; i < n; ++i) {
    char c = format[i];
    // A closing brace met here belongs to no item, so it must be doubled.
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw bad("Input string was not in a correct format.");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // {index[,alignment][:specifier]}
    size_t j = i + 1;
    auto skip_space = [&] {
      while (j < n && format[j] == ' ') ++j;
    };
    size_t index = 0;
    bool any = false;
    while (j < n && format[j] >= '0' && format[j] <= '9') {
      index = index * 10 + (format[j] - '0');
      // Checked after each digit, so a long run of digits cannot overflow the index.
      if (index > 1000000) throw bad("Input string was not in a correct format.");
      any = true;
      ++j;
    }
    // The index is required: "{}" is an error and does not mean the next argument.
    if (!any) throw bad("Input string was not in a correct format.");
    skip_space();
    int align = 0;
    if (j < n && format[j] == ',') {
      ++j;
      skip_space();
      bool left = false;
      // A minus aligns to the left: 42 in "{0,-5}" is followed by three spaces, and in "{0,5}"
      // three spaces come before it.
      if (j < n && format[j] == '-') left = true, ++j;
      bool digits = false;
      while (j < n && format[j] >= '0' && format[j] <= '9') {
        align = align * 10 + (format[j] - '0');
        if (align > 1000000) throw bad("Input string was not in a correct format.");
        digits = true;
        ++j;
      }
      if (!digits) throw bad("Input string was not in a correct format.");
      if (left) align = -align;
      skip_space();
    }
    std::string_view fmt_spec;
    if (j < n && format[j] == ':') {
      // The specifier runs to the next brace of either kind. Stopping at '{' makes the check below
      // fail, so a specifier cannot contain braces.
      size_t start = ++j;
      while (j < n && format[j] != '}' && format[j] != '{') ++j;
      fmt_spec = format.substr(start, j - start);
    }
    if (j >= n || format[j] != '}') throw bad("Input string was not in a correct format.");
    // The index is compared with the list after the item's syntax has been accepted, so a
    // malformed item reports its format error first.
    if (index >= args.size()) {
      throw bad(
          "Index (zero based) must be greater than or equal to zero and less than the size of the "
          "argument list.");
    }
    std::string text = args.begin()[index].Text(fmt_spec);
    // The width is a minimum, so longer text is kept whole. It counts bytes, so a character of
    // several UTF-8 bytes takes up more than one.
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    if (text.size() < width && align > 0) out.append(width - text.size(), ' ');
    out += text;
    if (text.size() < width && align < 0) out.append(width - text.size(), ' ');
    // Leaves i on the closing brace; the loop's increment steps past it.
    i = j;
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0;;) {
    const size_t hit = text.find(from, at);
    // An empty from would match at the same place forever, so the text is returned unchanged.
    if (hit == std::string_view::npos || from.empty()) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, hit - at)).append(to);
    // Goes on behind the match in the source text, so the inserted text is not searched: replacing
    // "a" with "aa" ends.
    at = hit + from.size();
  }
}

}  // namespace eng
