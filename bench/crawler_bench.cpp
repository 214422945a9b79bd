// Crawler bugs: one fixed step of the bugs' demo room with 100 crawlers following the closed outline
// of its rock block (each step a linecast along the surface and a sight test, the player out of
// sight so that every test runs and fails), beside one fixed step of the same room without bugs.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "level/level_build_logic.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBugs = 100;

// The demo room open in the main scene with its own nest and bugs put away and the player far
// from the block.
struct BugRoom {
  BugRoom() {
    qmbench::FreshEngine("qm-crawler-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_bugs", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    eng::Pools& pools = e.pools();
    for (CrawlerLogic* c : e.FindObjectsOfType<CrawlerLogic>())
      if (!pools.IsRecycled(c->gameObject())) pools.Recycle(c->gameObject());
    for (NestLogic* n : e.FindObjectsOfType<NestLogic>())
      if (!pools.IsRecycled(n->gameObject())) pools.Recycle(n->gameObject());
    Park();
  }
  static void Park() { QM2::vizu_script->GetTransform()->SetPosition({5, 112, 0}); }

  // 100 bugs spread along the block's outline (x 19.5 .. 27.5, y 116.5 .. 120.5): its top, right
  // side, underside and left side, spike and acid bugs and shooting drones in turn.
  void Fill() {
    const char* kinds[] = {"SPIKE", "ACID", "SHOOT_DRONE"};
    for (int i = 0; i < kBugs; ++i) {
      const float d = 24.f * static_cast<float>(i) / kBugs;  // along the 24 units of outline
      eng::Vec3 at;
      DIRECTION wall;
      if (d < 8) {
        at = {19.5f + d, 120.5f, 0}, wall = DIRECTION::DOWN;
      } else if (d < 12) {
        at = {27.5f, 120.5f - (d - 8), 0}, wall = DIRECTION::LEFT;
      } else if (d < 20) {
        at = {27.5f - (d - 12), 116.5f, 0}, wall = DIRECTION::UP;
      } else {
        at = {19.5f, 116.5f + (d - 20), 0}, wall = DIRECTION::RIGHT;
      }
      eng::Object* o =
          QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_CRAWLER_BUG, at);
      auto* bug = o->GetComponent<CrawlerLogic>();
      bug->Initialize_Crawlie(kinds[i % 3], wall, true, "", "", "");
      bugs.push_back(bug);
    }
  }
  std::vector<CrawlerLogic*> bugs;
};

void BM_BugRoomStepWithoutBugs(benchmark::State& state) {
  BugRoom room;
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  for (auto _ : state) {
    BugRoom::Park();
    e.RunFrames(1, kStep);
  }
}
BENCHMARK(BM_BugRoomStepWithoutBugs)->Unit(benchmark::kMicrosecond);

void BM_BugRoomStepWith100CrawlersOnARockOutline(benchmark::State& state) {
  BugRoom room;
  room.Fill();
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  for (auto _ : state) {
    BugRoom::Park();
    e.RunFrames(1, kStep);
  }
  int crawling = 0;
  for (CrawlerLogic* b : room.bugs)
    crawling += b->_InState(&CrawlerLogic::_STATE_Crawling) || b->_InState(&CrawlerLogic::_STATE_Rotating);
  state.counters["bugs"] = kBugs;
  state.counters["on_surface"] = crawling;
}
BENCHMARK(BM_BugRoomStepWith100CrawlersOnARockOutline)->Unit(benchmark::kMicrosecond);

}  // namespace
