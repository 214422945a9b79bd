// Palette sprites: one frame of a scene with 1,000 palette sprites (their per-frame feed: the
// shader inputs on the property block and the packed colour) beside 1,000 plain sprites, against
// the same frame with the feeds switched off. The "ratio" counter is the frame time with the
// feeds over the frame time without them; "feed_ns_per_sprite" what each feed adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kSprites = 1000;

std::vector<DPSpritePalette*> BuildScene() {
  qmbench::FreshEngine("qm-palette-bench");
  eng::Engine& e = eng::engine();
  auto sheet = std::make_shared<eng::Texture2D>(64, 64);
  auto palette = std::make_shared<eng::Texture2D>(4, 32);
  std::vector<DPSpritePalette*> feeds;
  for (int i = 0; i < kSprites; ++i) {
    const float x = static_cast<float>(i % 40), y = static_cast<float>(i / 40);
    eng::Object* plain = e.CreateObject("plain");
    plain->transform().SetPosition({x, y, 0});
    plain->AddComponent<eng::SpriteRenderer>()->SetSprite(
        eng::Sprite::Create(sheet, {0, 0, 16, 16}, {0.5f, 0.5f}));
    eng::Object* swap = e.CreateObject("palette");
    swap->transform().SetPosition({x, y + 0.5f, 0});
    swap->AddComponent<eng::SpriteRenderer>()->SetSprite(
        eng::Sprite::Create(sheet, {16, 0, 16, 16}, {0.5f, 0.5f}));
    auto* p = swap->AddComponent<DPSpritePalette>();
    p->SetPalette(palette, false);
    p->SetPaletteIndex(i % 4);
    p->color = {1, 0.5f, 0.25f, 1};
    feeds.push_back(p);
  }
  e.RunFrames(2, 1.f / 60.f);  // started
  return feeds;
}

double MeanFrameSeconds(int frames) {
  const auto t0 = std::chrono::steady_clock::now();
  eng::engine().RunFrames(frames, 1.f / 60.f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_FrameWithPaletteFeeds(benchmark::State& state) {
  std::vector<DPSpritePalette*> feeds = BuildScene();
  for (DPSpritePalette* p : feeds) p->SetEnabled(false);
  const double without = MeanFrameSeconds(300);
  for (DPSpritePalette* p : feeds) p->SetEnabled(true);
  const auto t0 = std::chrono::steady_clock::now();
  int frames = 0;
  for (auto _ : state) {
    eng::engine().Step(1.f / 60.f);
    ++frames;
  }
  const double with =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / std::max(1, frames);
  state.counters["ratio"] = with / without;
  state.counters["feed_ns_per_sprite"] = (with - without) * 1e9 / kSprites;
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_FrameWithPaletteFeeds)->Unit(benchmark::kMicrosecond);

void BM_FrameWithFeedsOff(benchmark::State& state) {
  for (DPSpritePalette* p : BuildScene()) p->SetEnabled(false);
  for (auto _ : state) eng::engine().Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_FrameWithFeedsOff)->Unit(benchmark::kMicrosecond);

}  // namespace
