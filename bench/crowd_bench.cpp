// Foe crowds: one fixed step of the creatures' demo room holding 0, 50, 100, 200 or 400 extra foes of
// six kinds (slimes, bats, bees, slugs, jellies and aviads) around an invincible hero. The cost of
// a foe should not grow with the crowd: compare the time per extra foe of the sizes. A run whose
// room changed or whose foes did not all stay ends with an error instead of a figure.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/crowd_support.h"

namespace {

constexpr float kStep = 0.02f;

void BM_CreatureRoomStepWithCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  qmbench::OpenRoomWithInvincibleHero("qm-crowd-bench", "demo_creatures", {18, 112, 0});
  std::vector<FoeFrame*> crowd;
  for (int i = 0; i < n; ++i) crowd.push_back(qmbench::PlaceCreature(i, i % 6));
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  for (auto _ : state) e.RunFrames(1, kStep);
  state.counters["foes"] = n;
  qmbench::CrowdHeld(state, "demo_creatures", crowd);
}
BENCHMARK(BM_CreatureRoomStepWithCrowd)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
