// The robots: one fixed step of their demo room holding 50 more borgs (a third of them hovering
// near the player, gliding and counting to their eye-laser volleys with gravity off; the others
// idling, pacing and looking with their sight boxes and floor probes), 50 zombots of the three
// types (idling, wandering, looking behind) and 50 peaceful wreckers looking 12 ahead with a line
// of sight. The hero watches from the arrival ledge, invincible.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "bench/crowd_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/wrecker_logic.h"
#include "foes/machines/zombot_logic.h"

namespace {

constexpr float kStep = 0.02f;

struct RobotRoom {
  std::vector<BorgLogic*> borgs;
  std::vector<ZombotLogic*> zombots;
  std::vector<WreckerLogic*> wreckers;

  RobotRoom() {
    qmbench::OpenRoomWithInvincibleHero("qm-robot-bench", "demo_robots", {4, 124.5f, 0});
    eng::Pools& pools = eng::engine().pools();
    // The floors' columns (the left floor, the middle floor, the right floor).
    static constexpr float kFloorX[] = {3, 4, 5, 6, 12, 13, 14, 15, 16, 21, 22};
    for (int i = 0; i < 50; ++i) {
      const float x = kFloorX[i % 11];
      auto* b = pools.Spawn<BorgLogic>(BorgLogic::kTemplate, {x, 117.f, 0});
      b->Initialize_Borg("", "", "", i % 2 == 0, i % 4 == 0 ? "sentry_alt" : "", std::nullopt, "", false);
      borgs.push_back(b);
      auto* z = pools.Spawn<ZombotLogic>(ZombotLogic::kTemplate, {x + 0.25f, 117.f, 0});
      z->Initialize_Zombot(i % 3, "", "", "", i % 2 == 1);
      zombots.push_back(z);
      auto* w = pools.Spawn<WreckerLogic>(WreckerLogic::kTemplate, {x + 0.5f, 118.f, 0});
      w->Initialize_Wrecker("", "", i % 2 == 0, "peaceful", "");
      wreckers.push_back(w);
    }
    eng::engine().RunFrames(5, kStep);
  }
};

void BM_RobotRoomStepWith150Robots(benchmark::State& state) {
  RobotRoom room;
  eng::Engine& e = eng::engine();
  for (auto _ : state) {
    state.PauseTiming();
    QM2::vizu_script->GetTransform()->SetPosition({4, 124.5f, 0});
    for (size_t i = 0; i < room.borgs.size(); ++i) {
      BorgLogic* b = room.borgs[i];
      if (i % 3 == 0 && !b->_InState(&BorgLogic::_STATE_HoverBlast3))
        b->_GoToState(BorgLogic::BORG_STATE::ATK_HOVER_BLAST_3, 0);
    }
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  state.counters["foes"] = 150;
  std::vector<FoeFrame*> crowd(room.borgs.begin(), room.borgs.end());
  crowd.insert(crowd.end(), room.zombots.begin(), room.zombots.end());
  crowd.insert(crowd.end(), room.wreckers.begin(), room.wreckers.end());
  qmbench::CrowdHeld(state, "demo_robots", crowd);
}
BENCHMARK(BM_RobotRoomStepWith150Robots)->Unit(benchmark::kMicrosecond);

}  // namespace
