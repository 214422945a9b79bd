// The save envelope (and bare strings) around every save, settings and album file: what reads
// is written and read back to the same text.
#include <cstdlib>

#include "engine/formats/envelope.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> in(data, size);
  try {
    std::optional<std::string> text = eng::ReadEnvelope(in);
    if (eng::ReadEnvelope(eng::WriteEnvelope(text)) != text) std::abort();
  } catch (const eng::FormatError&) {
  }
  try {
    std::string text = eng::ReadBareString(in);
    if (eng::ReadBareString(eng::WriteBareString(text)) != text) std::abort();
  } catch (const eng::FormatError&) {
  }
  return 0;
}
