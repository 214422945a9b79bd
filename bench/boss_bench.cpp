// Bosses: one fixed step of the toad's arena with the toad sucking in five objects (every gullet
// slot held and drawn to its mouth, the pull area and the mouth box searched); and 1,000 cycles of
// taking the toad from its pool, setting it up and recycling it.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"

namespace {

constexpr float kStep = 0.02f;
using S = Q1BossToadLogic::BOSS_TOAD_STATE;

// The arena open in the main scene, the hero behind the toad (out of its pull).
struct ToadArena {
  Q1BossToadLogic* toad = nullptr;

  ToadArena() {
    qmbench::FreshEngine("qm-boss-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_toad", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    QM2::vizu_script->GetTransform()->SetPosition({78, 78, 0});
    for (eng::Object* o : e.pools().Live(Q1BossToadLogic::kTemplate))
      toad = o->GetComponent<Q1BossToadLogic>();
  }
};

void BM_ToadArenaStepSuckingFiveObjects(benchmark::State& state) {
  ToadArena arena;
  eng::Engine& e = eng::engine();
  Q1BossToadLogic* toad = arena.toad;
  e.RunFrames(5, kStep);
  std::vector<FruitLogic*> fruits;
  for (int i = 0; i < 5; ++i) {
    eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_DURI_FRUIT,
                                                               {40.f + i, 79, 0}, DIRECTION::NONE);
    auto* f = o->GetComponent<FruitLogic>();
    f->Initialize(0, "drop", "", "", DIRECTION::NONE);
    fruits.push_back(f);
  }
  toad->_GoToState(S::SUCTION_2);
  for (auto _ : state) {
    state.PauseTiming();
    // Five objects in front of the mouth, each far enough to stay in its slot for this step.
    toad->_ClearSuctionedThings();
    const eng::Vec3 t = toad->transform().position();
    for (int i = 0; i < 5; ++i) {
      fruits[static_cast<size_t>(i)]->transform().SetPosition(
          {t.x - 4 - 1.5f * static_cast<float>(i), t.y, 0});
      toad->_AddNewItemDestinedForGullet(&fruits[static_cast<size_t>(i)]->transform());
    }
    toad->_wait_time = 1;  // the suction goes on
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  state.counters["in_gullet"] = 5;
}
BENCHMARK(BM_ToadArenaStepSuckingFiveObjects)->Unit(benchmark::kMicrosecond);

void BM_Boss1000SetUpRecycleCycles(benchmark::State& state) {
  ToadArena arena;
  eng::Pools& pools = eng::engine().pools();
  pools.Recycle(arena.toad->gameObject());
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto* toad = pools.Spawn<Q1BossToadLogic>(Q1BossToadLogic::kTemplate, {55.5f, 79, 0});
      toad->Initialize_BossToad("", "", 1, i % 2 == 0, "tmx(31/49),tmx(80/49)");
      pools.Recycle(toad->gameObject());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Boss1000SetUpRecycleCycles)->Unit(benchmark::kMillisecond);

}  // namespace
