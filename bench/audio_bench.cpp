// The sound service: 10,000 positional plays in turn over the thirty sources, and one frame with
// thirty sounding sources, twenty looping sources gliding after moving objects and four fading
// music players, beside an empty frame of the same engine (the ratio of the two is the service's
// share of a frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"

namespace {

SoundGenerator* FreshSound() {
  qmbench::FreshEngine("qm-audio-bench");
  QM2::sound_g = nullptr;
  auto* sound = eng::engine().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  sound->LoadAllCommonSfx(false);
  return sound;
}

void BM_TenThousandPositionalPlays(benchmark::State& state) {
  SoundGenerator* sound = FreshSound();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i)
      benchmark::DoNotOptimize(
          sound->PlayCommonSfx(30 + i % 15, {static_cast<float>(i % 40), 0, 0}, 1.f, 0.5f, 1.f, 0.f));
    state.PauseTiming();
    for (eng::AudioSource* s : sound->_audio_sources) s->Stop();  // the next round starts from quiet sources
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandPositionalPlays)->Unit(benchmark::kMillisecond);

// The busy frame's scene: `busy` false leaves the service idle.
void FrameScene(benchmark::State& state, bool busy) {
  SoundGenerator* sound = FreshSound();
  eng::Engine& e = eng::engine();
  std::vector<eng::Object*> movers;
  std::vector<LoopingAudioHandle> loops;
  if (busy) {
    for (int i = 0; i < 30; ++i)
      sound->PlayCommonSfx(214, {static_cast<float>(i), 0, 0}, 1.f, 0.5f, 1.f, 0.f);
    for (int i = 0; i < 30; ++i) sound->_audio_sources[i]->SetClip(sound->GetCommonAudioClip(214));
    for (int i = 0; i < 30; ++i) {
      sound->_audio_sources[i]->SetLoop(true);
      sound->_audio_sources[i]->Play();
    }
    for (int i = 0; i < 20; ++i) {
      eng::Object* m = e.CreateObject("mover");
      movers.push_back(m);
      LoopingAudioHandle h = sound->RequestLoopingAudioObj();
      h.Follow(&m->transform());
      h.SetUp(true, 93, "", true, 0.f, 1.f, 1.f, 50.f, true);
      h.AdjustVolumeGradually(1.f, 0.001f);
      loops.push_back(h);
    }
    sound->PlayMusic(
        "q1_demo_day,rate=0.0001;q1_demo_night,rate=0.0001;q1_intro,rate=0.0001;q1_title,rate=0.0001");
  }
  float t = 0;
  int64_t n = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < movers.size(); ++i)
      movers[i]->transform().SetPosition({t + static_cast<float>(i), 0, 0});
    if (++n % 500 == 0)  // the glides turn round before they end
      for (LoopingAudioHandle& h : loops) h.AdjustVolumeGradually(n % 1000 == 0 ? 1.f : 0.f, 0.001f);
    e.Step(0.02f);  // one frame of one fixed step
  }
}

void BM_BusyAudioFrame(benchmark::State& state) { FrameScene(state, true); }
void BM_EmptyFrame(benchmark::State& state) { FrameScene(state, false); }
BENCHMARK(BM_BusyAudioFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
