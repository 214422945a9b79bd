// JSON as the engine tables, animation files and account records hold it: what parses is written
// and parsed again.
#include <cstdlib>

#include "engine/formats/json.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<eng::Json> j = eng::TryParseJson(qmfuzz::Text(data, size));
  if (!j) return 0;
  qmfuzz::Guarded([&] {
    const std::string text = eng::DumpJson(*j);
    if (!eng::TryParseJson(text)) std::abort();
    (void)eng::DumpJsonPretty(*j);
  });
  return 0;
}
