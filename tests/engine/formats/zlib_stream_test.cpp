#include "engine/formats/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <span>
#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<uint8_t> IdBytes(const std::vector<uint32_t>& ids) {
  std::vector<uint8_t> raw;
  raw.reserve(ids.size() * 4);
  for (uint32_t id : ids) {
    for (int i = 0; i < 4; ++i) raw.push_back(static_cast<uint8_t>(id >> (8 * i)));
  }
  return raw;
}

// Compressed by zlib's own compressor, not ours.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& raw, int level) {
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> z(size);
  EXPECT_EQ(compress2(z.data(), &size, raw.data(), raw.size(), level), Z_OK);
  z.resize(size);
  return z;
}

// A tile layer's worth of ids with runs and noise, larger than the inflate window.
std::vector<uint32_t> LayerIds(size_t n) {
  std::vector<uint32_t> ids(n);
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    ids[i] = (i / 37) % 3 == 0 ? 0 : ((x >> 16) % 900 + 1) | ((x & 0x7) << 29);
  }
  return ids;
}

TEST(InflateStream, ReadsIdsOneAtATimeFromZlibOutput) {
  const std::vector<uint32_t> ids = LayerIds(400 * 128);
  for (int level : {0, 1, 9}) {
    SCOPED_TRACE(level);
    const std::vector<uint8_t> z = ZlibCompress(IdBytes(ids), level);
    InflateStream in(z);
    size_t mismatches = 0;
    for (uint32_t id : ids) mismatches += in.ReadUInt32LE() != id;
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(in.Position(), ids.size() * 4);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(InflateStream, TruncatedStreamEndsWithEndOfStream) {
  const std::vector<uint32_t> ids = LayerIds(20000);
  const std::vector<uint8_t> z = ZlibCompress(IdBytes(ids), 6);
  for (size_t keep : {size_t{0}, size_t{1}, size_t{2}, z.size() / 2, z.size() - 4, z.size() - 1}) {
    SCOPED_TRACE(keep);
    // A copy of exactly `keep` bytes: reading past it would be caught by sanitizers.
    const std::vector<uint8_t> cut(z.begin(), z.begin() + static_cast<long>(keep));
    InflateStream in(cut);
    size_t good = 0;
    try {
      for (uint32_t id : ids) {
        ASSERT_EQ(in.ReadUInt32LE(), id);
        ++good;
      }
      // The whole payload came out: only the checksum was cut, which is still an unfinished stream.
      EXPECT_THROW(in.AtEnd(), EndOfStreamError);
    } catch (const EndOfStreamError& e) {
      EXPECT_LT(good, ids.size());
      EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
    }
  }
}

// Values read in batches are the ones single reads give, across window edges (the stream read off
// by one to three bytes first) and up to the same error after the same value.
TEST(InflateStream, BatchedReadsMatchSingleReads) {
  const std::vector<uint32_t> ids = LayerIds(20000);
  const std::vector<uint8_t> z = ZlibCompress(IdBytes(ids), 6);
  struct Outcome {
    std::vector<uint32_t> values;
    std::string error;
    uint64_t position = 0;
  };
  auto run = [](std::span<const uint8_t> data, size_t skip, bool batched) {
    Outcome o;
    InflateStream in(data);
    try {
      std::vector<uint8_t> head(skip);
      in.ReadExact(head);
      // More values than the stream holds: every run ends in an error.
      for (size_t batch : {size_t{1}, size_t{400}, size_t{4093}, size_t{50000}}) {
        if (batched)
          in.ReadUInt32LE(batch, [&o](uint32_t v) { o.values.push_back(v); });
        else
          for (size_t i = 0; i < batch; ++i) o.values.push_back(in.ReadUInt32LE());
      }
    } catch (const FormatError& e) {
      o.error = e.what();
    }
    o.position = in.Position();
    return o;
  };
  for (size_t keep : {z.size(), z.size() / 2, z.size() - 1}) {
    const std::vector<uint8_t> cut(z.begin(), z.begin() + static_cast<long>(keep));
    for (size_t skip : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "keep " << keep << ", skip " << skip);
      const Outcome single = run(cut, skip, false), batched = run(cut, skip, true);
      EXPECT_EQ(batched.values, single.values);
      EXPECT_EQ(batched.error, single.error);
      EXPECT_EQ(batched.position, single.position);
      EXPECT_FALSE(batched.error.empty());
      if (keep == z.size() && skip == 0) {
        EXPECT_EQ(batched.values, ids);
      }
    }
  }
}

TEST(InflateStream, CorruptStreamFailsClearly) {
  std::vector<uint8_t> z = ZlibCompress(IdBytes(LayerIds(5000)), 6);
  std::vector<uint8_t> bad_header = z;
  bad_header[0] = 0x12;  // not a zlib header
  std::vector<uint8_t> bad_body = z;
  for (size_t i = 10; i < 40; ++i) bad_body[i] ^= 0x5A;
  std::vector<uint8_t> bad_check = z;
  bad_check.back() ^= 1;  // Adler-32 mismatch
  for (const auto* data : {&bad_header, &bad_body, &bad_check}) {
    InflateStream in(*data);
    try {
      for (int i = 0; i < 5001; ++i) in.ReadUInt32LE();
      ADD_FAILURE() << "no error";
    } catch (const EndOfStreamError& e) {
      ADD_FAILURE() << "reported as end of stream: " << e.what();
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("corrupt"), std::string::npos) << e.what();
    }
  }
}

TEST(InflateStream, CompleteStreamShorterThanAsked) {
  const std::vector<uint8_t> z = ZlibCompress(IdBytes({1, 2, 3}), 6);
  InflateStream in(z);
  EXPECT_EQ(in.ReadUInt32LE(), 1u);
  EXPECT_EQ(in.ReadUInt32LE(), 2u);
  EXPECT_EQ(in.ReadUInt32LE(), 3u);
  EXPECT_THROW(in.ReadUInt32LE(), EndOfStreamError);

  // Ten bytes: two ids and half of a third.
  const std::vector<uint8_t> odd = ZlibCompress({1, 0, 0, 0, 2, 0, 0, 0, 3, 0}, 6);
  InflateStream in2(odd);
  in2.ReadUInt32LE();
  in2.ReadUInt32LE();
  EXPECT_THROW(in2.ReadUInt32LE(), EndOfStreamError);

  const std::vector<uint8_t> empty;
  InflateStream in3(empty);
  EXPECT_THROW(in3.ReadUInt32LE(), EndOfStreamError);
}

TEST(ZlibOneShot, DeflateInflateRoundTrip) {
  const std::vector<uint8_t> raw = IdBytes(LayerIds(30000));
  const std::vector<uint8_t> z = Deflate(raw, 9);
  EXPECT_LT(z.size(), raw.size());
  EXPECT_EQ(Inflate(z), raw);
  // Our output is a plain zlib stream: zlib's own uncompress reads it.
  std::vector<uint8_t> back(raw.size());
  uLongf size = back.size();
  ASSERT_EQ(uncompress(back.data(), &size, z.data(), z.size()), Z_OK);
  EXPECT_EQ(back, raw);
  EXPECT_TRUE(Inflate(Deflate({})).empty());
}

}  // namespace
}  // namespace eng
