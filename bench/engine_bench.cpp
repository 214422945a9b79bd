// Engine core costs: one frame with many updating objects, many running tweens, pool churn.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"

namespace {

eng::EngineSettings Quiet() {
  eng::EngineSettings s;
  s.data_dir = std::string(QM_SOURCE_DIR) + "/data";
  s.log_echo = false;
  return s;
}

struct Mover : eng::Component {
  float v = 0;
  void Update() override {
    v += eng::time().deltaTime;
    transform().SetLocalPosition({v, 0, 0});
  }
  void FixedUpdate() override { v *= 0.999f; }
};

// One frame (1/50 s: exactly one fixed step) with 2,000 active objects that have Update and
// FixedUpdate callbacks.
void BM_FrameWith2000Objects(benchmark::State& state) {
  eng::Engine& e = eng::Engine::Reset(Quiet());
  for (int i = 0; i < 2000; ++i) e.CreateObject("mover")->AddComponent<Mover>();
  e.Step(0.02f);  // Start everything first
  for (auto _ : state) e.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * 2000);
  eng::Engine::Reset(Quiet());
}
BENCHMARK(BM_FrameWith2000Objects);

// One frame with 1,000 running tweens (moves on objects and value tweens, looping forever).
void BM_FrameWith1000Tweens(benchmark::State& state) {
  eng::Engine& e = eng::Engine::Reset(Quiet());
  float sink = 0;
  for (int i = 0; i < 500; ++i) {
    eng::Object* o = e.CreateObject("t");
    e.tweens().Move(o, {10, 5, 0}, 2.f).SetEase(eng::Ease::InOutQuad).SetLoops(-1, eng::LoopType::PingPong);
    e.tweens().Value(0.f, 1.f, 1.5f, [&sink](float v) { sink += v; }).SetLoops(-1, eng::LoopType::Restart);
  }
  for (auto _ : state) e.Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 1000);
  eng::Engine::Reset(Quiet());
}
BENCHMARK(BM_FrameWith1000Tweens);

// 10,000 spawn/recycle pairs from a warm pool.
struct Shot : eng::Component {
  int hits = 0;
  void OnEnable() override { ++hits; }
};
void BM_SpawnRecycle10000(benchmark::State& state) {
  eng::Engine& e = eng::Engine::Reset(Quiet());
  e.templates().Register("shot", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("shot");
    o->AddComponent<Shot>();
    en.CreateObject("trail", &o->transform());
    return o;
  });
  e.pools().CreatePool("shot", 64);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      eng::Object* o = e.pools().Spawn("shot", {static_cast<float>(i), 0, 0});
      e.pools().Recycle(o);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  eng::Engine::Reset(Quiet());
}
BENCHMARK(BM_SpawnRecycle10000)->Unit(benchmark::kMillisecond);

}  // namespace
