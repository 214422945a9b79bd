#pragma once
// zlib (RFC 1950) streams: a forward-only inflate stream that hands out bytes and 32-bit ids straight
// from the compressed data, and one-shot helpers for tools and tests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/numtext.h"

namespace eng {

// The stream ended before the bytes asked for: the compressed data is cut short, or the complete
// stream holds fewer bytes than were asked for.
class EndOfStreamError : public FormatError {
 public:
  using FormatError::FormatError;
};

class InflateStream {
 public:
  // Reads the zlib stream in `compressed`, which must outlive the stream (it is not copied). Only
  // those bytes are ever read; the data is inflated in small chunks as it is asked for.
  explicit InflateStream(std::span<const uint8_t> compressed);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // Next unsigned 32-bit little-endian value. Corrupt data throws FormatError; the end of the data
  // throws EndOfStreamError.
  uint32_t ReadUInt32LE() {
    if (window_end_ - window_pos_ >= 4) {
      const uint8_t* p = window_pos_;
      window_pos_ += 4;
      position_ += 4;
      return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    }
    return ReadUInt32Slow();
  }
  // Reads `count` values as that many ReadUInt32LE calls would (the same values, the same errors at
  // the same place) and hands each to `take` in turn, without a call and a window check per value.
  // `take` must not throw.
  template <class F>
  void ReadUInt32LE(size_t count, F&& take) {
    while (count > 0) {
      size_t n = std::min(count, static_cast<size_t>(window_end_ - window_pos_) / 4);
      if (n == 0) {  // a value straddles two chunks, or the window is empty
        take(ReadUInt32Slow());
        --count;
        continue;
      }
      const uint8_t* p = window_pos_;
      window_pos_ += 4 * n;
      position_ += 4 * n;
      count -= n;
      for (; n > 0; --n, p += 4)
        take(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
    }
  }
  // Fills `out` completely or throws as ReadUInt32LE.
  void ReadExact(std::span<uint8_t> out);
  // Up to out.size() bytes; fewer only at the end of a complete stream (0: nothing left). A stream cut
  // short throws EndOfStreamError once its data is used up; corrupt data throws FormatError.
  size_t Read(std::span<uint8_t> out);
  // True when the whole stream has been inflated and handed out.
  bool AtEnd();

  // Bytes handed out so far.
  uint64_t Position() const { return position_; }

 private:
  uint32_t ReadUInt32Slow();  // the value straddles two chunks, or the window is empty
  bool Fill();  // inflates the next chunk into the window; false at the end of a complete stream

  struct Impl;
  std::unique_ptr<Impl> impl_;
  const uint8_t* window_pos_ = nullptr;
  const uint8_t* window_end_ = nullptr;
  uint64_t position_ = 0;
};

// Whole zlib streams at once. Deflate's level is zlib's (0 to 9, -1 the default).
std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level = -1);
std::vector<uint8_t> Inflate(std::span<const uint8_t> compressed);

}  // namespace eng
