// Bosses: one fixed step of the toad's arena with the toad sucking in five objects (every gullet
// slot held and drawn to its mouth, the pull area and the mouth box searched); 1,000 cycles of
// taking the toad from its pool, setting it up and recycling it; one fixed step of the bug queen's
// arena mid-fight (the queen aiming, five nests, 20 crawlers about); and one fixed step of the slime
// bosses' hall with two slime bosses fighting the hero; one fixed step of the drakes' pair in a
// duo chomp, each drake holding five fruits and pulling them to its mouth.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "bosses/first_gen/slime_boss_logic.h"
#include "bosses/second_gen/queen_bug_logic.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"

namespace {

constexpr float kStep = 0.02f;
using S = Q1BossToadLogic::BOSS_TOAD_STATE;

// A room open in the main scene at its arrival point, the hero unbeatable.
void OpenRoom(const char* room) {
  qmbench::FreshEngine("qm-boss-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel(room, [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
}

template <class Logic>
Logic* Named(const std::string& name) {
  eng::Transform* t = BossFrame::NamedObject(name);
  return t ? t->object()->GetComponent<Logic>() : nullptr;
}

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

void BM_BugQueenArenaStepMidFight(benchmark::State& state) {
  OpenRoom("demo_bug_queen");
  eng::Engine& e = eng::engine();
  auto* queen = Named<QueenBugLogic>("queen");
  if (!queen) {
    state.SkipWithError("the queen is not in her arena");
    return;
  }
  QM2::vizu_script->GetTransform()->SetPosition({15, 107, 0});
  queen->_GoToState(QueenBugLogic::STATE::IDLE);
  queen->_BattleMusicAndHealthHud(true);
  // Four bugs from each nest: 20 crawlers about the arena.
  for (int n = 1; n <= 5; ++n)
    if (auto* nest = Named<NestLogic>("nest" + std::to_string(n)))
      for (int k = 0; k < 4; ++k) nest->InformStringEvent(k % 2 ? "A" : "S");
  e.RunFrames(10, kStep);
  queen->_GoToState(QueenBugLogic::STATE::WEB_ATK_1);
  queen->_travel_chance = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // She keeps aiming: the turn, the animation speed and the crawlers' steps run every step.
    queen->_GoToState(QueenBugLogic::STATE::WEB_ATK_1);
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  const int crawlers = QueenBugLogic::CrawlerCount();
  if (queen->IsRecycled() || crawlers < 20) state.SkipWithError("the fight is not the one named");
  state.counters["crawlers"] = crawlers;
}
BENCHMARK(BM_BugQueenArenaStepMidFight)->Unit(benchmark::kMicrosecond);

void BM_SlimeHallStepTwoSlimeBosses(benchmark::State& state) {
  OpenRoom("demo_slime_boss");
  eng::Engine& e = eng::engine();
  auto* a = Named<SlimeBossLogic>("slime_a");
  auto* b = Named<SlimeBossLogic>("slime_b");
  if (!a || !b) {
    state.SkipWithError("the slime bosses are not in their hall");
    return;
  }
  QM2::vizu_script->GetTransform()->SetPosition({42, 102, 0});  // between them
  a->InformStringEvent("awaken");
  b->InformStringEvent("awaken");
  e.RunFrames(150, kStep);
  for (auto _ : state) e.RunFrames(1, kStep);
  if (a->IsRecycled() || b->IsRecycled() || a->StateFn == nullptr || b->StateFn == nullptr)
    state.SkipWithError("the slime bosses are no longer fighting");
}
BENCHMARK(BM_SlimeHallStepTwoSlimeBosses)->Unit(benchmark::kMicrosecond);

void BM_DrakeDuoStepInAChomp(benchmark::State& state) {
  using D = Q1BossDrakeLogic::BOSS_DRAKE_STATE;
  OpenRoom("demo_drake_duo");
  eng::Engine& e = eng::engine();
  auto* d1 = Named<Q1BossDrakeLogic>("drake1");
  auto* d2 = Named<Q1BossDrakeLogic>("drake2");
  if (!d1 || !d2) {
    state.SkipWithError("the drakes are not in their arena");
    return;
  }
  for (Q1BossDrakeLogic* d : {d1, d2}) {
    d->_GoToState(D::CHOMP_3);
    for (int i = 0; i < 5; ++i) {
      eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(
          LevelBuildLogic_RUNTIME_OBJ::Q1_DURI_FRUIT, d->transform().position() + eng::Vec3{i - 2.f, 1, 0},
          DIRECTION::NONE);
      if (o) d->_AddNewEnsnaredObjectToArray(&o->transform());
    }
  }
  e.RunFrames(2, kStep);
  for (auto _ : state) {
    d1->_wait_time = d2->_wait_time = 0;  // the chomp goes on
    e.RunFrames(1, kStep);
  }
  if (d1->_state != D::CHOMP_3 || d2->_state != D::CHOMP_3) state.SkipWithError("the chomp ended");
}
BENCHMARK(BM_DrakeDuoStepInAChomp)->Unit(benchmark::kMicrosecond);

}  // namespace
