// The juice service and the light units: one frame with 1,000 running juice effects (shakes, scale
// wobbles and colour lerps, a third each) beside one frame with 1,000 bare value tweens of the
// tweening library that move the same objects, and one fixed step with 64 light units running behaviour and
// colour routines beside one with the same units idle. Compare each pair: the ratio is the cost of the
// effects' bookkeeping over the library's own.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/light_unit_logic.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kEffects = 1000;
constexpr int kUnits = 64;
constexpr float kForever = 1e6f;  // seconds: nothing ends while the benchmark runs

void FreshEngine() { qmbench::FreshEngine("qm-juice-bench"); }

// The same scene for both frames: 1,000 objects with a sprite each.
std::vector<eng::SpriteRenderer*> Targets() {
  std::vector<eng::SpriteRenderer*> out;
  for (int i = 0; i < kEffects; ++i)
    out.push_back(eng::engine().CreateObject("target")->AddComponent<eng::SpriteRenderer>());
  return out;
}

void BM_FrameWith1000JuiceEffects(benchmark::State& state) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  auto* juicer = e.CreateObject("Juice")->AddComponent<JuiceEngine>();
  const std::vector<eng::SpriteRenderer*> targets = Targets();
  for (int i = 0; i < kEffects; ++i) {
    eng::SpriteRenderer* sprite = targets[static_cast<size_t>(i)];
    eng::Object* o = sprite->object();
    switch (i % 3) {
      case 0:
        juicer->J_ShakeZero(&o->transform(), kForever, 0.1f, eng::Ease::Linear, nullptr);
        break;
      case 1:
        juicer->J_ScaleSineWobble(&o->transform(), kForever, 0.2f, 1000000, eng::Ease::Linear, nullptr, 0.f);
        break;
      default:
        juicer->J_ColorLerp(sprite, false, eng::Color::White(), eng::Color::Black(), kForever, 0.f,
                            eng::Ease::Linear, nullptr, true, 1000.f);
        break;
    }
  }
  e.Step(1.f / 60.f);
  for (auto _ : state) e.Step(1.f / 60.f);
  state.counters["slaves"] = static_cast<double>(juicer->ActiveSlaves());
}
BENCHMARK(BM_FrameWith1000JuiceEffects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000BareValueTweens(benchmark::State& state) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  const std::vector<eng::SpriteRenderer*> targets = Targets();
  for (eng::SpriteRenderer* sprite : targets)
    e.tweens().Value(0.f, 1.f, kForever, [sprite](float v) {
      sprite->transform().SetLocalPosition({v, 0, 0});
    });
  e.Step(1.f / 60.f);
  for (auto _ : state) e.Step(1.f / 60.f);
}
BENCHMARK(BM_FrameWith1000BareValueTweens)->Unit(benchmark::kMicrosecond);

// 64 units as placed lights: a behaviour (pulsing, erratic, rotating, sines by turn) and a colour
// routine each; idle units keep their light with processing off.
void FixedStepWithUnits(benchmark::State& state, bool running) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  auto* lights = e.CreateObject("LightEngine")->AddComponent<LightEngine>();
  using B = LightUnitLogic::LIGHT_OBJ_BEHAVIOR;
  using C = LightUnitLogic::COLOR_BEHAVIOR;
  const B behaviors[] = {B::PULSATE_RANGE,     B::PULSATE_INTENSITY, B::ERRATIC,    B::ROTATE,
                         B::ROTATE_BACK_FORTH, B::SINE_RANGE,        B::SINE_ROTATE};
  const C colours[] = {C::BACK_N_FORTH, C::RANDOM, C::BINARY, C::SINE};
  for (int i = 0; i < kUnits; ++i) {
    eng::Light2D* l = lights->RequestBulbLight(eng::Color::White(), 5.f, 2.f);
    auto* unit = l->GetComponent<LightUnitLogic>();
    unit->SetEnabled(false);
    if (!running) continue;
    unit->SetLightBehavior(behaviors[i % 7], 1.f, 6.f, 0.05f, 1.f);
    unit->SetColorBehavior(colours[i % 4], eng::Color::White(), eng::Color{1, 0, 0, 1}, 0.f, 0.5f);
  }
  e.Step(0.02f);
  for (auto _ : state) e.Step(0.02f);  // one fixed step per frame
}

void BM_FixedStepWith64RunningLightUnits(benchmark::State& state) { FixedStepWithUnits(state, true); }
BENCHMARK(BM_FixedStepWith64RunningLightUnits)->Unit(benchmark::kMicrosecond);

void BM_FixedStepWith64IdleLightUnits(benchmark::State& state) { FixedStepWithUnits(state, false); }
BENCHMARK(BM_FixedStepWith64IdleLightUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
