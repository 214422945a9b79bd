// The particle service under load: one frame (one fixed step) with 512 live particles, a third each
// still, physics bodies and scripted paths, while five emitters make six requests a step; the same
// frame with nothing alive; and 10,000 requests refused by the budget.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace {

ParticleGenerator* Scene() {
  qmbench::FreshEngine("qm-bench-particles");
  eng::Engine& e = eng::engine();
  QM2::p_g = nullptr;
  CustomParticleLogic::PARTICLE_COUNTER = 0;
  auto* lib = e.CreateObject("SpriteLib")->AddComponent<SpriteLib>();
  for (int i = 0; i < 47; ++i)
    lib->custom_particles.push_back(
        e.Service<eng::RenderSystem>().GetSprite("particle_sprites/" + std::to_string(i)));
  e.CreateObject("LightEngine")->AddComponent<LightEngine>();
  return e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
}

void Fill(ParticleGenerator* pg) {
  constexpr float kLong = 1e6f;  // nothing ends while the benchmark runs
  for (int i = 0; i < 512; ++i) {
    CustomParticleLogic* p = pg->_Spawn({static_cast<float>(i % 32), static_cast<float>(i / 32), 0});
    p->SetGraphic_Static(9, eng::Color::White(), {1, 1, 1}, 0);
    p->SetRenderProperties(0, 1, false);
    switch (i % 3) {
      case 0:
        p->SetMotion_None(kLong, 0.5f);
        break;
      case 1:
        p->SetMotion_Box2DPhysics(0, pg->pm2d_wood_splinter, {1, 5}, kLong, 0.5f, 0, 10, true);
        break;
      default:
        p->SetMotion_CustomTweens({3, 2, 0}, kLong, 0.5f, 90, {0.5f, 0.5f, 1}, {1, 1, 1}, 0, {0, 1, 0}, 1);
        break;
    }
  }
  // Five box emitters at 300 particles a second: six requests every step (refused at this count).
  static const char* const kNames[] = {"e0", "e1", "e2", "e3", "e4"};
  for (int i = 0; i < 5; ++i)
    pg->CreateNewParticleEmitter(ParticleEmitterLogic::EMISSION_TYPE::FOREST_POLLEN, kNames[i], "", "",
                                 5.f * i, 5, 4, 4, 300, 0, 0, false);
}

void BM_FrameWith512Particles(benchmark::State& state) {
  ParticleGenerator* pg = Scene();
  Fill(pg);
  eng::Engine& e = eng::engine();
  for (auto _ : state) e.Step(0.02f);
  if (CustomParticleLogic::PARTICLE_COUNTER != 512) state.SkipWithError("the particles did not stay alive");
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_FrameWith512Particles)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  Scene();
  eng::Engine& e = eng::engine();
  for (auto _ : state) e.Step(0.02f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRefusedRequests(benchmark::State& state) {
  ParticleGenerator* pg = Scene();
  CustomParticleLogic::PARTICLE_COUNTER = 513;
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i)
      pg->GenerateCustomParticles(ParticleGenerator::C_PART::DUST_CLOUD, {0, 0, 0}, 1, {0, 0}, DIRECTION::UP,
                                  std::nullopt, false);
  if (eng::engine().pools().CountLive(CustomParticleLogic::kTemplateName) != 0)
    state.SkipWithError("a refused request spawned");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRefusedRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
