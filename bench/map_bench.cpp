// The map view: one frame of the largest sample room (demo_kobold_boss) with the minimap open
// against the same frame with the map closed. The open map pans its picture, places the player icon
// and records exploration as the closed one does; the difference is the view's own cost. A run
// whose map did not open (or did not close) ends with an error instead of a figure.
#include <benchmark/benchmark.h>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "port/mini_map.h"

namespace {

MiniMap* OpenRoom() {
  qmbench::FreshEngine("qm-map-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel("demo_kobold_boss", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  e.RunFrames(5, 1.f / 60.f);
  return e.FindObjectOfType<MiniMap>(true);
}

void BM_RoomFrame(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  MiniMap* map = OpenRoom();
  if (!map) return state.SkipWithError("no map in the scene");
  if (open) map->MapOpen(true);
  eng::Engine& e = eng::engine();
  e.RunFrames(2, 1.f / 60.f);
  if (map->isMinimapActive() != open) return state.SkipWithError("the minimap is not in the asked state");
  for (auto _ : state) e.RunFrames(1, 1.f / 60.f);
  if (map->isMinimapActive() != open) state.SkipWithError("the minimap changed state during the run");
  state.SetLabel(open ? "minimap open" : "map closed");
}
BENCHMARK(BM_RoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
