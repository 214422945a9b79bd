#pragma once
// Value parsers of the GIS script language: positions, integers, floats, integer lists and colours
// as scripts, level settings and QL conditions write them. Numbers are invariant ("." decimal point).
//
// Errors: the parser messages below throw gis::ParseError; a plain number that is no number throws
// eng::FormatError; a missing piece (too few numbers) throws std::out_of_range; a "name(...)"
// position whose object is unknown throws std::out_of_range from the name lookup.
#include <functional>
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
// "int_list(a/b/...)" or "int_list_range(a/b)" (inclusive, counting up or down).
std::vector<int> ParseIntList(std::string_view int_string_list);
// "H" + six hex digits, or "Cred" / "Cgreen" / "Corange"; an optional "-" + alpha (0..1) suffix.
eng::Color ParseColor(std::string_view color_spec);

// Splits at every occurrence of `sep`, keeping empty pieces.
std::vector<std::string_view> SplitChar(std::string_view text, char sep);

}  // namespace gis
