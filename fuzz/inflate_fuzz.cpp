// zlib streams as tile data holds them: the streaming reader (ids and bytes) and the one-shot
// inflate agree on what a stream holds.
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/formats/zlib_stream.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> in(data, size);
  std::vector<uint8_t> whole;
  bool whole_ok = true;
  try {
    whole = eng::Inflate(in);
  } catch (const eng::FormatError&) {
    whole_ok = false;
  }
  // The stream: 32-bit ids first, as a tile layer reads them, then the rest in odd-sized reads.
  std::vector<uint8_t> streamed;
  bool stream_ok = true;
  try {
    eng::InflateStream stream(in);
    for (int i = 0; i < 64 && !stream.AtEnd(); ++i) {
      const uint32_t v = stream.ReadUInt32LE();
      for (int b = 0; b < 4; ++b) streamed.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
    std::array<uint8_t, 977> buf;
    while (size_t n = stream.Read(buf)) streamed.insert(streamed.end(), buf.begin(), buf.begin() + n);
    if (stream.Position() != streamed.size()) std::abort();
  } catch (const eng::FormatError&) {
    stream_ok = false;
  }
  if (whole_ok && stream_ok && streamed != whole) std::abort();
  if (whole_ok && eng::Inflate(eng::Deflate(whole)) != whole) std::abort();
  return 0;
}
