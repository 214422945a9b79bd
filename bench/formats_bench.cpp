// Data formats: tile-map decoding (Base64 + zlib, one id at a time) against zlib's plain uncompress of
// the same bytes, and the save envelope.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/base64.h"
#include "engine/formats/envelope.h"
#include "engine/formats/zlib_stream.h"

namespace {

constexpr int kWidth = 400, kHeight = 128, kLayers = 6;
constexpr size_t kIdsPerLayer = static_cast<size_t>(kWidth) * kHeight;
constexpr size_t kRawBytes = kIdsPerLayer * 4 * kLayers;

struct TileMap {
  std::vector<std::string> base64;         // the layers' <data> texts, wrapped as in a level file
  std::vector<std::vector<uint8_t>> zlib;  // the same layers, decoded from Base64
};

// Six layers that look like rooms: empty stretches, runs of ground, scattered decoration, flip bits.
const TileMap& Map() {
  static const TileMap map = [] {
    TileMap m;
    uint32_t rng = 2024;
    for (int l = 0; l < kLayers; ++l) {
      std::vector<uint8_t> raw;
      raw.reserve(kIdsPerLayer * 4);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          rng = rng * 1664525u + 1013904223u;
          uint32_t id = 0;
          if (y > 100 - l * 6)
            id = 1 + (x % 8) + 8 * (y % 4);  // ground
          else if ((rng >> 24) < 20)
            id = 1 + ((rng >> 8) % 600);                       // decoration
          if (id && ((rng >> 4) & 7) == 0) id |= 0x80000000u;  // mirrored
          for (int i = 0; i < 4; ++i) raw.push_back(static_cast<uint8_t>(id >> (8 * i)));
        }
      }
      uLongf size = compressBound(raw.size());
      std::vector<uint8_t> z(size);
      compress2(z.data(), &size, raw.data(), raw.size(), Z_DEFAULT_COMPRESSION);
      z.resize(size);
      std::string b64 = eng::Base64Encode(z);
      std::string wrapped;
      for (size_t i = 0; i < b64.size(); i += 76) wrapped += "\n   " + b64.substr(i, 76);
      wrapped += "\n  ";
      m.base64.push_back(std::move(wrapped));
      m.zlib.push_back(std::move(z));
    }
    return m;
  }();
  return map;
}

void ReportBytes(benchmark::State& state, size_t bytes_per_iteration) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes_per_iteration));
  state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes_per_iteration) / 1e6,
                                            benchmark::Counter::kIsIterationInvariantRate);
}

// What the level reader does: Base64 text -> zlib stream -> ids one at a time.
void BM_TileMapDecode_Base64ZlibIds(benchmark::State& state) {
  const TileMap& map = Map();
  for (auto _ : state) {
    uint64_t sum = 0;
    for (const std::string& text : map.base64) {
      const std::vector<uint8_t> z = eng::Base64Decode(text);
      eng::InflateStream in(z);
      for (size_t i = 0; i < kIdsPerLayer; ++i) sum += in.ReadUInt32LE();
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportBytes(state, kRawBytes);
}
BENCHMARK(BM_TileMapDecode_Base64ZlibIds);

// The stream alone (Base64 already decoded).
void BM_TileMapDecode_ZlibIds(benchmark::State& state) {
  const TileMap& map = Map();
  for (auto _ : state) {
    uint64_t sum = 0;
    for (const auto& z : map.zlib) {
      eng::InflateStream in(z);
      for (size_t i = 0; i < kIdsPerLayer; ++i) sum += in.ReadUInt32LE();
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportBytes(state, kRawBytes);
}
BENCHMARK(BM_TileMapDecode_ZlibIds);

// Baseline: zlib's one-call uncompress of the same compressed layers into a full buffer.
void BM_TileMapDecode_PlainUncompress(benchmark::State& state) {
  const TileMap& map = Map();
  std::vector<uint8_t> out(kIdsPerLayer * 4);
  for (auto _ : state) {
    for (const auto& z : map.zlib) {
      uLongf size = out.size();
      if (uncompress(out.data(), &size, z.data(), z.size()) != Z_OK) state.SkipWithError("uncompress failed");
      benchmark::DoNotOptimize(out.data());
    }
  }
  ReportBytes(state, kRawBytes);
}
BENCHMARK(BM_TileMapDecode_PlainUncompress);

std::string SaveLikeText(size_t size) {
  std::string text;
  text.reserve(size);
  for (int i = 0; text.size() < size; ++i) text += std::to_string(i * 37 % 1000) + ",";
  text.resize(size);
  return text;
}

void BM_EnvelopeWrite64KiB(benchmark::State& state) {
  const std::optional<std::string> text = SaveLikeText(64 * 1024);
  for (auto _ : state) {
    std::vector<uint8_t> bytes = eng::WriteEnvelope(text);
    benchmark::DoNotOptimize(bytes.data());
  }
  ReportBytes(state, text->size());
}
BENCHMARK(BM_EnvelopeWrite64KiB);

void BM_EnvelopeRead64KiB(benchmark::State& state) {
  const std::string text = SaveLikeText(64 * 1024);
  const std::vector<uint8_t> bytes = eng::WriteEnvelope(text);
  for (auto _ : state) {
    std::optional<std::string> back = eng::ReadEnvelope(bytes);
    benchmark::DoNotOptimize(back->data());
  }
  ReportBytes(state, text.size());
}
BENCHMARK(BM_EnvelopeRead64KiB);

}  // namespace
