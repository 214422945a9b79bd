/*
 * Turns the argument text of script commands into numbers, vectors, integer lists and colors. The
 * parsers recognize a form by its prefix, take the text between the brackets with Inside and split
 * it at slashes. Malformed text raises an exception instead of giving a default. Random forms draw
 * from the engine's generator at each parse, so the same text can give different values, and named
 * positions come from a lookup that must be installed first.
 */
#include "script/values/gis_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/numtext.h"

namespace gis {
namespace {

// A function-local static is built on first use, so the lookup can be installed even while other
// statics are being initialized.
NamePositionLookup& LookupSlot() {
  static NamePositionLookup lookup;
  return lookup;
}

// A text shorter than the prefix is simply no match, since substr stops at the end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Characters from `from` up to but not including the last one.
std::string_view Inside(std::string_view text, size_t from) {
  // The closing character is dropped without being looked at. "tmx(3/4)" from 4 gives "3/4", and
  // "tmx()" gives an empty text.
  if (text.size() < from + 1) throw std::out_of_range("value text too short: " + std::string(text));
  return text.substr(from, text.size() - 1 - from);
}

const std::string_view& At(const std::vector<std::string_view>& v, size_t i) {
  if (i >= v.size()) throw std::out_of_range("Index was outside the bounds of the array.");
  return v[i];
}

// Reads digits of either case, so "3c" gives 3 * 16 + 12 = 60. The whole text serves only the
// error message.
int HexByte(std::string_view two, std::string_view whole) {
  int v = 0;
  for (char c : two) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      throw eng::FormatError("Could not parse hex colour digits: " + std::string(whole));
    v = v * 16 + d;
  }
  return v;
}

eng::Color ColorFromHex(std::string_view hex6, std::string_view whole, int alpha) {
  // Only the first six characters are read, which is why a color can be passed with its alpha
  // suffix still attached.
  if (hex6.size() < 6) throw eng::FormatError("Could not parse hex colour digits: " + std::string(whole));
  int r = HexByte(hex6.substr(0, 2), whole);
  int g = HexByte(hex6.substr(2, 2), whole);
  int b = HexByte(hex6.substr(4, 2), whole);
  return eng::Color(r / 255.f, g / 255.f, b / 255.f, alpha / 255.f);
}

}  // namespace

void SetNamePositionLookup(NamePositionLookup lookup) { LookupSlot() = std::move(lookup); }
const NamePositionLookup& GetNamePositionLookup() { return LookupSlot(); }

// Splits at the first '$' only, so "a$b$c" gives "a" and "b$c". The flag tells "a$", with an empty
// value, from a plain "a".
NamedOption ReadNamedOption(std::string_view argument) {
  const size_t at = argument.find('$');
  if (at == std::string_view::npos) return {argument, {}, false};
  return {argument.substr(0, at), argument.substr(at + 1), true};
}

const std::string& Arg(std::span<const std::string> args, size_t index) {
  if (index >= args.size()) throw std::out_of_range("Index was outside the bounds of the array.");
  return args[index];
}

// Returns one piece more than there are separators: "a,,b" gives three and an empty text gives one
// empty piece. The pieces are views, so the text must outlive them.
std::vector<std::string_view> SplitChar(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == sep) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(text.substr(start));
  return out;
}

eng::Vec3 ParseVec(std::string_view vec_string) {
  if (StartsWith(vec_string, "tmx(")) {
    auto nums = SplitChar(Inside(vec_string, 4), '/');
    float a = eng::ParseFloat(At(nums, 0));
    float b = eng::ParseFloat(At(nums, 1));
    // The halves cancel out, so "tmx(10/27)" becomes (10, 100, 0): the column is kept and the row
    // is counted from 127 downwards.
    return eng::Vec3((a - 0.5f) + 0.5f, (127.5f - b) - 0.5f, 0.f);
  }
  if (StartsWith(vec_string, "vec3(")) {
    auto nums = SplitChar(Inside(vec_string, 5), '/');
    if (nums.size() != 3)
      throw ParseError("GI_ParseVec expected 3 numbers to be specified for data of type 'vec3'");
    return eng::Vec3(eng::ParseFloat(nums[0]), eng::ParseFloat(nums[1]), eng::ParseFloat(nums[2]));
  }
  if (StartsWith(vec_string, "name(")) {
    // An offset may follow the name, as in "name(x)+vec3(1/0/0)". Only the first one is added.
    auto parts = SplitChar(vec_string, '+');
    std::string_view name = Inside(parts[0], 5);
    const auto& lookup = LookupSlot();
    // With no lookup installed, any name counts as missing.
    if (!lookup)
      throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
    eng::Vec3 pos = lookup(name);
    if (parts.size() > 1) pos += ParseVec(parts[1]);
    return pos;
  }
  throw ParseError("GI_ParseVec received a bad input string. Check your Commas? " + std::string(vec_string));
}

int ParseInt(std::string_view int_string) {
  if (!int_string.empty() && int_string[0] == 'i') {
    if (StartsWith(int_string, "int_rand")) {
      auto entries = SplitChar(Inside(int_string, 9), '/');
      // Range's upper end must be exclusive here, as the pick is used as an index. Repeating an
      // entry, as in "int_rand(1/1/2)", makes it more likely.
      int pick = eng::engine().random().Range(0, static_cast<int>(entries.size()));
      return eng::ParseInt(entries[pick]);
    }
    if (StartsWith(int_string, "int_range(")) {
      auto nums = SplitChar(Inside(int_string, 10), '/');
      int a = eng::ParseInt(At(nums, 0));
      int b = eng::ParseInt(At(nums, 1));
      // The ends may come in either order, so "int_range(9/3)" draws from 3 to 9 with both
      // included.
      if (b < a) std::swap(a, b);
      return eng::engine().random().RangeInclusive(a, b);
    }
    throw ParseError("GI_ParseInt received a bad input string: " + std::string(int_string));
  }
  return eng::ParseInt(int_string);
}

float ParseFloat(std::string_view float_string) {
  if (!float_string.empty() && float_string[0] == 'f') {
    if (StartsWith(float_string, "float_rand")) {
      auto entries = SplitChar(Inside(float_string, 11), '/');
      int pick = eng::engine().random().Range(0, static_cast<int>(entries.size()));
      return eng::ParseFloat(entries[pick]);
    }
    if (StartsWith(float_string, "float_range(")) {
      auto nums = SplitChar(Inside(float_string, 12), '/');
      float a = eng::ParseFloat(At(nums, 0));
      float b = eng::ParseFloat(At(nums, 1));
      // Needs no swap: with "float_range(4/2)" and a draw of 0.25 the result is 4 + 0.25 * -2 =
      // 3.5.
      return a + eng::engine().random().Value() * (b - a);
    }
    throw ParseError("GI_ParseFloat received a bad input string: " + std::string(float_string));
  }
  return eng::ParseFloat(float_string);
}

// A range keeps just its two ends, so that its size and membership can be tested without building
// the numbers.
IntList IntList::Parse(std::string_view s) {
  IntList list;
  if (StartsWith(s, "int_list_range(")) {
    auto nums = SplitChar(Inside(s, 15), '/');
    list.is_range_ = true;
    list.first_ = eng::ParseInt(At(nums, 0));
    list.last_ = eng::ParseInt(At(nums, 1));
    return list;
  }
  if (StartsWith(s, "int_list(")) {
    auto nums = SplitChar(Inside(s, 9), '/');
    list.entries_.reserve(nums.size());
    for (auto n : nums) list.entries_.push_back(eng::ParseInt(n));
    return list;
  }
  throw ParseError("Incorrect 'int_list' format received. Are you missing an underbar? : " + std::string(s));
}

size_t IntList::size() const {
  if (!is_range_) return entries_.size();
  // Widened before subtracting, because the distance between two ints may not fit in an int. A
  // range from 5 to 2 has size 4.
  return static_cast<size_t>(std::abs(static_cast<long long>(first_) - last_)) + 1;
}

bool IntList::Contains(int value) const {
  if (is_range_) return value >= std::min(first_, last_) && value <= std::max(first_, last_);
  return std::find(entries_.begin(), entries_.end(), value) != entries_.end();
}

// Keeps the written order: 5 to 2 gives 5, 4, 3, 2. The wide counter and the test before the step
// let a range end at the largest int without overflow.
std::vector<int> IntList::Build() const {
  if (!is_range_) return entries_;
  std::vector<int> out;
  out.reserve(size());
  const long long step = first_ <= last_ ? 1 : -1;
  for (long long v = first_;; v += step) {
    out.push_back(static_cast<int>(v));
    if (v == last_) break;
  }
  return out;
}

std::vector<int> ParseIntList(std::string_view s, size_t max_entries) {
  const IntList list = IntList::Parse(s);
  // Checked before Build, so an enormous range is refused before memory is reserved for it.
  if (list.size() > max_entries)
    throw ParseError("An 'int_list' may hold at most " + std::to_string(max_entries) +
                     " entries; this one holds " + std::to_string(list.size()) +
                     ". Culprit: " + std::string(s));
  return list.Build();
}

eng::Color ParseColor(std::string_view color_spec) {
  int alpha = 255;
  size_t dash = color_spec.find('-');
  if (dash != std::string_view::npos) {
    // The alpha suffix is a fraction of 1: outside [0, 1] it is held at the nearest end.
    const float f = eng::ParseFloat(color_spec.substr(dash + 1));
    // Must come before the clamp, which lets a NaN through to the integer conversion, where the
    // result is undefined.
    if (!std::isfinite(f))
      throw ParseError("A GIS 'Color Format' alpha must be a finite number. Culprit: " +
                       std::string(color_spec));
    // The fraction is cut off, not rounded: "H3cb878-0.5" gives 127.5 and so alpha 127. Without a
    // suffix alpha stays 255.
    alpha = static_cast<int>(std::clamp(f * 255.f, 0.f, 255.f));
  }
  if (!color_spec.empty() && color_spec[0] == 'H')
    return ColorFromHex(color_spec.substr(1), color_spec, alpha);
  if (!color_spec.empty() && color_spec[0] == 'C') {
    // Names are compared whole, so the alpha suffix has to be cut off first.
    std::string_view name = dash == std::string_view::npos ? color_spec : color_spec.substr(0, dash);
    if (name == "Cred") return ColorFromHex("ff0000", color_spec, alpha);
    if (name == "Cgreen") return ColorFromHex("3cb878", color_spec, alpha);
    if (name == "Corange") return ColorFromHex("f7941d", color_spec, alpha);
    throw ParseError("A GIS 'Color Format' argument requested an unrecognized color. Culprit: " +
                     std::string(name));
  }
  throw ParseError("A GIS 'Color Format' was incorrectly specified. Must start with 'H' or 'C'. Culprit: " +
                   std::string(color_spec));
}

}  // namespace gis
