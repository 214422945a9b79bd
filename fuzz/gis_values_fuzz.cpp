// The value parsers of the script (script/values) on their own: the first byte picks the parser, the
// rest is its text.
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "script/values/gis_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(qmfuzz::Text(data + 1, size - 1));
  qmfuzz::Guarded([&] {
    switch (data[0] % 8) {
      case 0:
        gis::ParseVec(text);
        break;
      case 1:
        gis::ParseInt(text);
        break;
      case 2:
        gis::ParseFloat(text);
        break;
      case 3:
        gis::ParseIntList(text);
        break;
      case 4:
        gis::ParseColor(text);
        break;
      case 5:
        gis::ReadNamedOption(text);
        break;
      case 6:
        gis::SplitChar(text, ',');
        break;
      default:
        gis::IntList::Parse(text).Contains(data[0]);
        break;
    }
  });
  return 0;
}
