// Base64 as tile data holds it: what decodes encodes back to the same text's bytes.
#include <cstdlib>
#include <vector>

#include "engine/formats/base64.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  try {
    bytes = eng::Base64Decode(qmfuzz::Text(data, size));
  } catch (const eng::FormatError&) {
    return 0;
  }
  if (eng::Base64Decode(eng::Base64Encode(bytes)) != bytes) std::abort();
  return 0;
}
