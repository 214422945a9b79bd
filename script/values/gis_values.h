#pragma once
// Value parsers of the GIS script language: positions, integers, floats, integer lists and colours
// as scripts, level settings and QL conditions write them. Numbers are invariant ("." decimal point).
//
// Errors: the parser messages below throw gis::ParseError; a plain number that is no number throws
// eng::FormatError; a missing piece (too few numbers) throws std::out_of_range; a "name(...)"
// position whose object is unknown throws std::out_of_range from the name lookup.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gis {

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Looks up the world position of a named scene object (the director's name map). Set by the layer
// that owns the map; without it every "name(...)" position fails as a lookup error.
using NamePositionLookup = std::function<eng::Vec3(std::string_view name)>;
void SetNamePositionLookup(NamePositionLookup lookup);
const NamePositionLookup& GetNamePositionLookup();

// "tmx(a/b)" -> (a, 127 - b, 0); "vec3(x/y/z)"; "name(obj)" optionally followed by "+" and a further
// vector text. Anything else: "GI_ParseVec received a bad input string. Check your Commas? " + text.
eng::Vec3 ParseVec(std::string_view vec_string);
// Plain integer, "int_rand(a/b/...)" (one entry at random) or "int_range(a/b)" (uniform a..b).
int ParseInt(std::string_view int_string);
// Plain float, "float_rand(a/b/...)" or "float_range(a/b)" (a + r * (b - a)).
float ParseFloat(std::string_view float_string);
// An integer list as written, read without building it: "int_list(a/b/...)" keeps its entries,
// "int_list_range(a/b)" only its two ends (inclusive, counting up or down from a to b), so a test
// of membership costs the same for any range.
class IntList {
 public:
  // Throws the messages of ParseIntList (a bad number or a wrong format).
  static IntList Parse(std::string_view int_string_list);
  // The number of entries (a range: |b - a| + 1).
  size_t size() const;
  bool Contains(int value) const;
  // A range holds each value once; an explicit list may repeat values.
  bool IsRange() const { return is_range_; }
  // The entries in list order.
  std::vector<int> Build() const;
  // The explicit entries ("int_list(...)" only; empty for a range).
  const std::vector<int>& Entries() const { return entries_; }

 private:
  bool is_range_ = false;
  int first_ = 0, last_ = 0;  // a range
  std::vector<int> entries_;
};

// The most entries a built integer list may hold, whatever else limits it.
inline constexpr size_t kMaxIntListEntries = 65536;
// "int_list(a/b/...)" or "int_list_range(a/b)" (inclusive, counting up or down). A list of more than
// `max_entries` entries throws ParseError naming the text, before anything is built.
std::vector<int> ParseIntList(std::string_view int_string_list, size_t max_entries = kMaxIntListEntries);
// "H" + six hex digits, or "Cred" / "Cgreen" / "Corange"; an optional "-" + alpha (0..1) suffix.
eng::Color ParseColor(std::string_view color_spec);

// Splits at every occurrence of `sep`, keeping empty pieces.
std::vector<std::string_view> SplitChar(std::string_view text, char sep);

// A named option of a keyword's argument list: "key$value" (the key is the text before the first
// "$", the value everything after it), or a bare key with no "$", which is a flag (empty value,
// has_value false).
struct NamedOption {
  std::string_view key;
  std::string_view value;
  bool has_value = false;
};
NamedOption ReadNamedOption(std::string_view argument);

// Argument `index` of an instruction cut at ","; past the end throws std::out_of_range (a keyword
// given fewer arguments than it reads fails when the missing one is first read).
const std::string& Arg(std::span<const std::string> args, size_t index);

}  // namespace gis
