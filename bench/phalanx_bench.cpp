// The phalanx: one fixed step of its arena at its busiest (the bullet wings at level 5 firing, a
// full swarm of seven shield drones about, the beam mill's four scorch casts on every step and the
// twelve platforms moving), and the live-varmint count with 40 varmints out.
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/second_gen/phalanx_logic.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"

namespace {

constexpr float kStep = 0.02f;
using S = PhalanxLogic::STATE;

PhalanxLogic* OpenArena() {
  qmbench::FreshEngine("qm-phalanx-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel("demo_phalanx", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  eng::Transform* t = BossFrame::NamedObject("phalanx");
  return t ? t->object()->GetComponent<PhalanxLogic>() : nullptr;
}

void BM_PhalanxArenaStepAtItsBusiest(benchmark::State& state) {
  PhalanxLogic* p = OpenArena();
  if (!p) {
    state.SkipWithError("the phalanx is not in its arena");
    return;
  }
  eng::Engine& e = eng::engine();
  p->InformStringEvent("start_battle_debug");
  p->_hp = p->_max_hp = 1000000;
  p->_StateGoTo(S::ATK_BULLET_WINGS);
  p->_bullet_wings_difficulty_level = 5;
  p->_state_phase = 30;
  p->_shields_to_summon = 7;
  p->_SummonShieldDrone();
  e.RunFrames(100, kStep);  // the swarm out, the bullets flying
  int n = 0;
  for (auto _ : state) {
    if (n++ % 30 == 0) p->_MovePlatformsToNewConfig(n % 4, false);
    for (int k = 0; k < 4; ++k) p->_BeamsScorchGroundFx();  // a casting step among them
    e.RunFrames(1, kStep);
    p->_wait_time = 1;  // the bullets go on
  }
  if (p->_state != S::ATK_BULLET_WINGS || p->NumVarmints(true) != 7)
    state.SkipWithError("the fight is not the one named");
  state.counters["drones"] = p->NumVarmints(true);
}
BENCHMARK(BM_PhalanxArenaStepAtItsBusiest)->Unit(benchmark::kMicrosecond);

void BM_PhalanxNumVarmintsWith40Out(benchmark::State& state) {
  PhalanxLogic* p = OpenArena();
  if (!p) {
    state.SkipWithError("the phalanx is not in its arena");
    return;
  }
  for (int i = 0; i < 40; ++i)
    QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_KRILL, {20.f + i, 100, 0});
  eng::engine().RunFrames(2, kStep);
  int count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(count = p->NumVarmints(false) + p->NumVarmints(true));
  if (count != 40) state.SkipWithError("not 40 varmints out");
  state.counters["varmints"] = count;
}
BENCHMARK(BM_PhalanxNumVarmintsWith40Out)->Unit(benchmark::kMicrosecond);

}  // namespace
