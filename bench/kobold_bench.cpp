// The kobold fight's content: one fixed step of the auto-pilot hall with 100 mines at work (50
// rolling mines chasing, 50 flying mines homing), and one fixed step of the kobold arena mid-fight
// (the boss playing his moves, the ship waiting above).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "foes/machines/mine_logic.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"

namespace {

constexpr float kStep = 0.02f;
using RT = LevelBuildLogic_RUNTIME_OBJ;

// A room open in the main scene with the hero unbeatable at the point.
void OpenRoom(const char* room, eng::Vec3 hero) {
  qmbench::FreshEngine("qm-kobold-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(0);
  QM2::level_builder->OpenLevel(room, [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  QM2::vizu_script->GetTransform()->SetPosition(hero);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
}

void BM_OneStepHundredMinesChasingAndHoming(benchmark::State& state) {
  const eng::Vec3 hero{48, 124, 0};  // above the hall: out of every mine's reach for a step
  OpenRoom("demo_kobold_ship", hero);
  eng::Engine& e = eng::engine();
  std::vector<MineLogic*> rollers, flyers;
  for (int i = 0; i < 50; ++i) {
    eng::Object* r = QM2::level_builder->CreateObjectAtRuntime(RT::Q1_ROLLO_MINE, {0, 0, 0}, DIRECTION::NONE);
    eng::Object* f = QM2::level_builder->CreateObjectAtRuntime(RT::Q1_FLYING_MINE, {0, 0, 0}, DIRECTION::NONE);
    if (!r || !f) break;
    rollers.push_back(r->GetComponent<MineLogic>());
    flyers.push_back(f->GetComponent<MineLogic>());
  }
  // Rolling mines 1.8 apart on the floor (the look ahead falls between them), flying mines in a row
  // above, the hero high over them; all put back before every step.
  auto place = [&] {
    QM2::vizu_script->GetTransform()->SetPosition(hero);
    for (size_t i = 0; i < rollers.size(); ++i) {
      MineLogic* m = rollers[i];
      const float x = 3 + 1.8f * static_cast<float>(i);
      if (m->_roller_state != MineLogic::ROLLER_STATE::CHASING || m->IsRecycled()) continue;
      m->transform().SetPosition({x, 104.1f, 0});
      m->_wait_time = 0.45f;
      m->_effective_dx = 0.1f;  // rolling: not blocked
      m->_misc_counter = static_cast<int>(i) % 60;
    }
    for (size_t i = 0; i < flyers.size(); ++i) {
      MineLogic* m = flyers[i];
      m->transform().SetPosition({3 + 1.8f * static_cast<float>(i), 114, 0});
      m->_wait_time = 1;
    }
  };
  for (size_t i = 0; i < rollers.size(); ++i) {
    rollers[i]->transform().SetPosition({3 + 1.8f * static_cast<float>(i), 104.1f, 0});
    rollers[i]->GIS_SpawnRollingMine(true, false, true, false);
    rollers[i]->_Rollo_GoToState(MineLogic::ROLLER_STATE::CHASING);
    flyers[i]->Initialize_Q1Flyer("", "NOTHING", "", true);
    flyers[i]->_Flyer_GoToState(MineLogic::FLYER_STATE::HOMING);
  }
  place();
  e.RunFrames(2, kStep);
  for (auto _ : state) {
    state.PauseTiming();
    place();
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  int chasing = 0, homing = 0;
  for (MineLogic* m : rollers) chasing += !m->IsRecycled() && m->_roller_state == MineLogic::ROLLER_STATE::CHASING;
  for (MineLogic* m : flyers) homing += !m->IsRecycled() && m->_flyer_state == MineLogic::FLYER_STATE::HOMING;
  state.counters["chasing"] = chasing;
  state.counters["homing"] = homing;
  if (chasing != 50 || homing != 50) state.SkipWithError("the mines are no longer all chasing and homing");
}
BENCHMARK(BM_OneStepHundredMinesChasingAndHoming)->Unit(benchmark::kMicrosecond);

void BM_OneStepOfTheKoboldArenaMidFight(benchmark::State& state) {
  OpenRoom("demo_kobold_boss", {63.5f, 61.3f, 0});
  eng::Engine& e = eng::engine();
  Q1BossKoboldLogic* boss = nullptr;
  Q1KoboldShipLogic* ship = nullptr;
  for (eng::Object* o : e.pools().Live(Q1BossKoboldLogic::kTemplate)) boss = o->GetComponent<Q1BossKoboldLogic>();
  for (eng::Object* o : e.pools().Live(Q1KoboldShipLogic::kTemplate)) ship = o->GetComponent<Q1KoboldShipLogic>();
  if (!boss || !ship) {
    state.SkipWithError("the arena has no boss or no ship");
    return;
  }
  GisInterpreter::GIS_ProcessInstructions("send_message,varidi,start_fight", {0, 0, 0});
  e.RunFrames(200, kStep);
  for (auto _ : state) {
    state.PauseTiming();
    boss->hp = boss->max_hp;  // the fight goes on whatever the hero's hits
    state.ResumeTiming();
    e.RunFrames(1, kStep);
  }
  const bool fighting = !boss->IsRecycled() && boss->_state != Q1BossKoboldLogic::STATE::DEFEATED &&
                        boss->_state != Q1BossKoboldLogic::STATE::ENTRANCE_1 && !ship->IsRecycled();
  state.counters["state"] = static_cast<double>(boss->_state);
  if (!fighting) state.SkipWithError("the fight is not going on");
}
BENCHMARK(BM_OneStepOfTheKoboldArenaMidFight)->Unit(benchmark::kMicrosecond);

}  // namespace
