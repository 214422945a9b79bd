// The shadow: one fixed step of its arena with the master and three servants fighting the hero
// (their scans, rays, moves and attack choices).
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/second_gen/shadow_logic.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"

namespace {

constexpr float kStep = 0.02f;

void BM_ShadowArenaStepMasterAndThreeServants(benchmark::State& state) {
  qmbench::FreshEngine("qm-shadow-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel("demo_shadow", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  eng::Transform* t = BossFrame::NamedObject("vizu_shadow");
  auto* master = t ? t->object()->GetComponent<ShadowLogic>() : nullptr;
  if (!master) {
    state.SkipWithError("the master is not in its arena");
    return;
  }
  QM2::vizu_interacter->stats.max_hp = 200;  // room for three servants
  QM2::vizu_script->GetTransform()->SetPosition({32, 112, 0});
  e.RunFrames(5, kStep);
  for (int k = 0; k < 3; ++k) master->_SpawnNewShadow();
  // Their own bombs hurt them too: they are kept alive (and from warping) for the measure.
  for (eng::Object* o : eng::engine().pools().Live(ShadowLogic::kTemplate))
    if (auto* s = o->GetComponent<ShadowLogic>()) s->hp = s->max_hp = s->warp_hp = 1000000;
  e.RunFrames(100, kStep);
  for (auto _ : state) e.RunFrames(1, kStep);
  const int live = eng::engine().pools().CountLive(ShadowLogic::kTemplate);
  if (master->IsRecycled() || live != 4) state.SkipWithError("the fight is not the one named");
  state.counters["shadows"] = live;
}
BENCHMARK(BM_ShadowArenaStepMasterAndThreeServants)->Unit(benchmark::kMicrosecond);

}  // namespace
