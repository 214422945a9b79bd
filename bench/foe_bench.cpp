// Creature foes: one fixed step of the creatures' demo room holding 200 more foes of the slime and
// varmint kinds (slimes looking with their sight boxes, bats, bees, slugs, jellies and aviads), with
// an alert sent from a foe of the crowd every step; and 1,000 cycles of taking a foe from its pool,
// setting it up and recycling it, over the kinds.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "level/level_build_logic.h"

namespace {

constexpr int kFoes = 200;
constexpr float kStep = 0.02f;

// The demo room open in the main scene, the player in the middle of the crowd.
struct FoeRoom {
  std::vector<FoeFrame*> crowd;

  FoeRoom() {
    qmbench::FreshEngine("qm-foe-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_creatures", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    QM2::vizu_script->GetTransform()->SetPosition({18, 112, 0});
  }

  // One foe of kind k (of six) at a place of the room's inside (columns 3 to 32, rows 3 to 14).
  FoeFrame* Place(int i, int k) {
    eng::Pools& pools = eng::engine().pools();
    const eng::Vec3 at{3.f + static_cast<float>(i % 30), 124.f - static_cast<float>((i / 30) % 12), 0};
    if (k == 0) {
      auto* s = pools.Spawn<SlimeLogic>(SlimeLogic::kTemplate, at);
      s->InitializeQ1Slime("bench_slime", "", i % 2 ? std::optional<std::string>("hang") : std::nullopt,
                           i % 3 == 0);
      return s;
    }
    auto* v = pools.Spawn<VarmintLogic>(VarmintLogic::kTemplate, at);
    switch (k) {
      case 1:
        v->InitializeCaveBat("bench_bat", i % 2 == 0);
        break;
      case 2:
        v->InitializeBee("tmx(6/5),tmx(12/6),tmx(9/9)", "", "");
        break;
      case 3:
        v->InitializeQ1Slug(DIRECTION::DOWN, "tmx(3/15),tmx(9/15)", "", "bench_slug", "");
        break;
      case 4:
        v->InitializeJelly(i % 2 ? "" : "0", "bench_jelly", "");
        break;
      default:
        v->InitializeAviad("bench_aviad", i % 2 == 0, "", false, 0);
        break;
    }
    return v;
  }
};

void BM_FoeRoomStepWith200Foes(benchmark::State& state) {
  FoeRoom room;
  for (int i = 0; i < kFoes; ++i) room.crowd.push_back(room.Place(i, i % 6));
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  int n = 0;
  for (auto _ : state) {
    const eng::Vec3 from = room.crowd[static_cast<size_t>(n++ % kFoes)]->transform().position();
    GL::E_AlertNearbyAllies(911, from, {10, 8});
    e.RunFrames(1, kStep);
  }
  state.counters["foes"] = static_cast<double>(kFoes);
}
BENCHMARK(BM_FoeRoomStepWith200Foes)->Unit(benchmark::kMicrosecond);

void BM_Foe1000SpawnSetUpRecycleCycles(benchmark::State& state) {
  FoeRoom room;
  eng::Pools& pools = eng::engine().pools();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      FoeFrame* f = room.Place(i, i % 6);
      pools.Recycle(f->gameObject());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Foe1000SpawnSetUpRecycleCycles)->Unit(benchmark::kMillisecond);

}  // namespace
