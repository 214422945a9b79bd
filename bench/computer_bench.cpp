// The first computer's arena: one fixed step in a floor denial (nine panels testing their strips,
// the platforms flipping in their groups, the close guard watching) and one count of the machines
// out with 20 of them about (ten bit bots, ten turrets).
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/first_gen/super_comp_logic.h"
#include "core/game_enums.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"

namespace {

constexpr float kStep = 0.02f;
using S = SuperCompLogic::STATE;
using RUNTIME_OBJ = LevelBuildLogic_RUNTIME_OBJ;

SuperCompLogic* OpenArena() {
  qmbench::FreshEngine("qm-computer-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel("demo_super_comp", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  eng::Transform* t = BossFrame::NamedObject("super_comp");
  return t ? t->object()->GetComponent<SuperCompLogic>() : nullptr;
}

void BM_ComputerArenaStepInFloorDenial(benchmark::State& state) {
  SuperCompLogic* boss = OpenArena();
  if (!boss) {
    state.SkipWithError("the computer is not in its arena");
    return;
  }
  eng::Engine& e = eng::engine();
  QM2::vizu_script->GetTransform()->SetPosition({60, 91, 0});  // on the floor strip
  boss->InformStringEvent("start_battle");
  boss->_GoToState(S::ATK_FLOOR_DENIAL);
  e.RunFrames(120, kStep);  // the panels live, the platforms under way
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 500 == 0) {  // a fresh denial before this one ends
      state.PauseTiming();
      boss->_GoToState(S::ATK_FLOOR_DENIAL);
      e.RunFrames(120, kStep);
      state.ResumeTiming();
    }
    e.RunFrames(1, kStep);
  }
  if (boss->_state != S::ATK_FLOOR_DENIAL || boss->shock_panels.size() != 9u)
    state.SkipWithError("the denial is not the one named");
}
BENCHMARK(BM_ComputerArenaStepInFloorDenial)->Unit(benchmark::kMicrosecond);

void BM_ComputerCountBotsWithTwentyOut(benchmark::State& state) {
  SuperCompLogic* boss = OpenArena();
  if (!boss) {
    state.SkipWithError("the computer is not in its arena");
    return;
  }
  for (int i = 0; i < 10; ++i) {
    QM2::level_builder->CreateObjectAtRuntime(RUNTIME_OBJ::Q1_BIT_BOT, {46.f + i, 100, 0});
    QM2::level_builder->CreateObjectAtRuntime(RUNTIME_OBJ::Q1_EASY_TURRET, {50.f + i, 100, 0});
  }
  int count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(count = SuperCompLogic::_CountBots());
  if (count != 20) state.SkipWithError("not 20 machines out");
  state.counters["machines"] = count;
}
BENCHMARK(BM_ComputerCountBotsWithTwentyOut)->Unit(benchmark::kNanosecond);

}  // namespace
