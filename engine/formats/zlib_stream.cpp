/*
 * Turns zlib data into plain bytes a window at a time, and also packs or unpacks whole buffers in
 * one call. Fill inflates into a fixed window and sets window_pos_ and window_end_ around the
 * fresh bytes; the reading methods move window_pos_ forward and call Fill once the two pointers
 * meet. The normal end of a stream shows as false or a short count, while truncated or corrupt
 * data is thrown as an exception.
 */
#include "engine/formats/zlib_stream.h"

#include <zlib.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>

namespace eng {

namespace {
constexpr size_t kWindowSize = 16 * 1024;

std::string ZlibMessage(const z_stream& zs, const char* fallback) { return zs.msg ? zs.msg : fallback; }
}  // namespace

struct InflateStream::Impl {
  z_stream zs{};
  bool initialised = false;
  bool finished = false;    // Z_STREAM_END seen
  uint64_t input_left = 0;  // compressed bytes not yet handed to zlib (past UINT_MAX chunks)
  uint8_t window[kWindowSize];

  // inflateEnd may run only after inflateInit succeeded. The stream's constructor can throw when
  // impl_ already exists, and this destructor then runs with initialised still false.
  ~Impl() {
    if (initialised) inflateEnd(&zs);
  }
};

InflateStream::InflateStream(std::span<const uint8_t> compressed) : impl_(std::make_unique<Impl>()) {
  z_stream& zs = impl_->zs;
  zs.next_in = const_cast<Bytef*>(compressed.data());
  // avail_in is a 32-bit count, so a larger buffer goes in by parts. Of 5368709120 bytes,
  // 4294967295 are offered first and 1073741825 stay in input_left.
  size_t first = compressed.size() > UINT_MAX ? UINT_MAX : compressed.size();
  zs.avail_in = static_cast<uInt>(first);
  impl_->input_left = compressed.size() - first;
  int r = inflateInit(&zs);
  if (r == Z_MEM_ERROR) throw std::bad_alloc();
  if (r != Z_OK) throw FormatError("zlib error: " + ZlibMessage(zs, "cannot start inflating"));
  impl_->initialised = true;
  // Equal pointers mean an empty window, so the first read goes to Fill.
  window_pos_ = window_end_ = impl_->window;
}

InflateStream::~InflateStream() = default;

bool InflateStream::Fill() {
  Impl& im = *impl_;
  z_stream& zs = im.zs;
  for (;;) {
    // The last chunk is returned as true together with the end marker, so it is the next call that
    // reports the end here. Bytes after the end marker are not looked at.
    if (im.finished) return false;
    zs.next_out = im.window;
    zs.avail_out = kWindowSize;
    const uInt in_before = zs.avail_in;
    int r = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = kWindowSize - zs.avail_out;
    window_pos_ = im.window;
    window_end_ = im.window + produced;
    switch (r) {
      case Z_STREAM_END:
        im.finished = true;
        return produced > 0;
      case Z_OK:
      // Z_BUF_ERROR is not fatal in zlib: it only says that no progress was possible with the
      // buffers given.
      case Z_BUF_ERROR:
        if (produced > 0) return true;
        if (zs.avail_in == 0 && im.input_left > 0) {  // feed the next part of a huge buffer
          size_t next = im.input_left > UINT_MAX ? UINT_MAX : im.input_left;
          // next_in is left alone, because zlib has already moved it to the first byte of this
          // part.
          zs.avail_in = static_cast<uInt>(next);
          im.input_left -= next;
          continue;
        }
        if (zs.avail_in == 0) {
          // All compressed bytes used, no end marker, nothing more to give: the data is cut short.
          throw EndOfStreamError("zlib error: unexpected end of stream (the compressed data is truncated)");
        }
        // With a whole empty window on offer and input left, a call that consumes nothing would
        // repeat forever.
        if (zs.avail_in == in_before) throw FormatError("zlib error: corrupt stream (no progress)");
        continue;  // input consumed without output (headers, empty blocks)
      case Z_NEED_DICT:
        throw FormatError("zlib error: corrupt stream (it asks for a preset dictionary)");
      case Z_MEM_ERROR:
        throw std::bad_alloc();
      case Z_DATA_ERROR:
        throw FormatError("zlib error: corrupt stream (" + ZlibMessage(zs, "bad data") + ")");
      default:
        throw FormatError("zlib error: " + ZlibMessage(zs, "inflate failed"));
    }
  }
}

size_t InflateStream::Read(std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    if (window_pos_ == window_end_ && !Fill()) break;
    size_t n = std::min(out.size() - done, static_cast<size_t>(window_end_ - window_pos_));
    std::memcpy(out.data() + done, window_pos_, n);
    window_pos_ += n;
    done += n;
  }
  position_ += done;
  return done;
}

void InflateStream::ReadExact(std::span<uint8_t> out) {
  size_t got = Read(out);
  if (got < out.size()) {
    // Read has already added its bytes to position_. Asking for 16 bytes of a 10-byte stream
    // reports 10 bytes read and 6 more asked for.
    throw EndOfStreamError("zlib error: end of stream after " + std::to_string(position_) + " bytes, while " +
                           std::to_string(out.size() - got) + " more were asked for");
  }
}

uint32_t InflateStream::ReadUInt32Slow() {
  uint8_t b[4];
  ReadExact(b);
  return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

// May inflate a chunk to find out, and so can throw like Read. That chunk stays in the window for
// the next read.
bool InflateStream::AtEnd() { return window_pos_ == window_end_ && !Fill(); }

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
  // Half the range leaves room for deflateBound's result, which can exceed the input size, to fit
  // the 32-bit avail_out.
  if (data.size() > UINT_MAX / 2) throw FormatError("zlib error: data too large to deflate at once");
  z_stream zs{};
  int r = deflateInit(&zs, level);
  if (r == Z_MEM_ERROR) throw std::bad_alloc();
  if (r != Z_OK) throw FormatError("zlib error: " + ZlibMessage(zs, "cannot start deflating"));
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  r = deflate(&zs, Z_FINISH);
  size_t size = zs.total_out;
  // Freed before r is checked, so the throw below does not leak zlib's state.
  deflateEnd(&zs);
  if (r != Z_STREAM_END) throw FormatError("zlib error: deflate failed");
  out.resize(size);
  return out;
}

std::vector<uint8_t> Inflate(std::span<const uint8_t> compressed) {
  InflateStream in(compressed);
  std::vector<uint8_t> out;
  uint8_t buf[kWindowSize];
  for (;;) {
    size_t n = in.Read(buf);
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

}  // namespace eng
