// Varidi's second fight: one fixed step of the arena "demo_varidi" in a spin-jump fan (the boss in
// the air firing a shot of his sweeping fan, the fan's earlier shots in flight, the ship waiting).
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "level/level_build_logic.h"
#include "physics_combat/projectile_logic.h"

namespace {

constexpr float kStep = 0.02f;
using K2 = Q1BossKobold2Logic::STATE;

void BM_OneStepOfVaridiInASpinJumpFan(benchmark::State& state) {
  qmbench::FreshEngine("qm-varidi-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(0);
  QM2::level_builder->OpenLevel("demo_varidi", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  QM2::vizu_script->GetTransform()->SetPosition({56, 107.4f, 0});
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  Q1BossKobold2Logic* boss = nullptr;
  for (eng::Object* o : e.pools().Live(Q1BossKobold2Logic::kTemplate)) boss = o->GetComponent<Q1BossKobold2Logic>();
  if (!boss) {
    state.SkipWithError("the arena has no boss");
    return;
  }
  // The leap at its fan: mid-air, the fan turning, a shot due on the measured step.
  auto leap = [&] {
    boss->transform().SetPosition({44, 112, 0});
    boss->_velocity = {8, 6, 0};
    boss->_wait_time = 0.5f;
    boss->_misc_counter = 24;
    boss->_spin_fire_angle = 300;
    boss->_spin_fire_offset = -20;
  };
  boss->_GoToState(K2::SPIN_JUMP_FIRE_2);
  boss->_GoToState(K2::SPIN_JUMP_FIRE_3);
  for (int i = 0; i < 8; ++i) {  // earlier shots of the fan in flight
    leap();
    e.RunFrames(1, kStep);
  }
  for (auto _ : state) {
    state.PauseTiming();
    leap();
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  state.counters["shots"] = static_cast<double>(e.pools().Live("Projectile").size());
  if (boss->_state != K2::SPIN_JUMP_FIRE_3 || boss->IsRecycled()) state.SkipWithError("the boss left its leap");
}
BENCHMARK(BM_OneStepOfVaridiInASpinJumpFan)->Unit(benchmark::kMicrosecond);

}  // namespace
