// The final computer's arena at its fullest: one fixed step with the eye out, four bit bots on their
// rail, four turrets, three borgs and all twelve panels denying floor and ceiling; and one count of
// the machines out (the eye, the bots and the turrets).
#include <benchmark/benchmark.h>

#include <string>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "bosses/second_gen/great_mother_logic.h"
#include "core/game_enums.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "foes/machines/robot_flyer_logic.h"
#include "level/level_build_logic.h"

namespace {

constexpr float kStep = 0.02f;
using S = GreatMotherLogic::STATE;

GreatMotherLogic* OpenArena() {
  qmbench::FreshEngine("qm-great-mother-bench");
  eng::Engine& e = eng::engine();
  qm::BuildMainScene(e);
  e.RunFrames(5, 1.f / 60.f);
  bool done = false;
  QM2::level_builder->SetDoorEndId(9000);
  QM2::level_builder->OpenLevel("demo_great_mother", [&done] { done = true; });
  for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  eng::Transform* t = BossFrame::NamedObject("great_mother");
  return t ? t->object()->GetComponent<GreatMotherLogic>() : nullptr;
}

// Everything out at once, the denial held open.
void Fill(GreatMotherLogic* boss) {
  eng::Engine& e = eng::engine();
  e.RunFrames(60, kStep);  // the spawners take no request in their first second
  boss->InformStringEvent("battle_shortcut");
  boss->_attack_order_index = 7;  // the floor denial
  boss->_ChooseNextAttack();
  boss->_state_DURATION = 1e9f;
  boss->_InstructPanelsFloorDeny(1e9f, true);
  if (boss->moving_eye) boss->moving_eye->GreatMother_PopEyeOutOfSocket({79, 95.5f, 0});
  for (int i = 0; i < 4; ++i) boss->_SpawnOneTank();
  boss->_SpawnOneTurret(true, true);
  boss->_SpawnOneTurret(true, false);
  boss->_SpawnOneTurret(false, true);
  boss->_SpawnOneTurret(false, false);
  for (int s = 1; s <= 3; ++s) {
    BossFrame::RunGis("send_message,spawner" + std::to_string(s) + ",change_to_borg", {0, 0, 0});
    LevelBuildLogic::BroadcastPuzzleMsg(10 + s, PUZZLE_MSG::ACTIVATE);
  }
  e.RunFrames(200, kStep);  // the borgs out of their spawners, the panels live
}

void BM_GreatMotherStepAtItsFullest(benchmark::State& state) {
  GreatMotherLogic* boss = OpenArena();
  if (!boss) {
    state.SkipWithError("the computer is not in its arena");
    return;
  }
  QM2::vizu_script->GetTransform()->SetPosition({55, 91, 0});
  Fill(boss);
  eng::Engine& e = eng::engine();
  // Checked before the timing: the turrets' shots and the hero thin the machines out later.
  int denying = 0;
  for (ShockPanelLogic* p : boss->shock_panels) denying += p->_state == ShockPanelLogic::STATE::FLOOR_DENIAL;
  const int borgs = static_cast<int>(e.pools().Live("EnemyBorg").size());
  if (denying != 12 || borgs != 3 || GreatMotherLogic::_CountBots() != 9)
    state.SkipWithError(("the arena is not at its fullest: " + std::to_string(denying) + " panels, " +
                         std::to_string(borgs) + " borgs, " + std::to_string(GreatMotherLogic::_CountBots()) +
                         " machines")
                            .c_str());
  state.counters["borgs"] = borgs;
  state.counters["machines"] = GreatMotherLogic::_CountBots();
  for (auto _ : state) e.RunFrames(1, kStep);
}
BENCHMARK(BM_GreatMotherStepAtItsFullest)->Unit(benchmark::kMicrosecond);

void BM_GreatMotherCountBots(benchmark::State& state) {
  GreatMotherLogic* boss = OpenArena();
  if (!boss) {
    state.SkipWithError("the computer is not in its arena");
    return;
  }
  Fill(boss);
  int count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(count = GreatMotherLogic::_CountBots());
  if (count != 9) state.SkipWithError("not nine machines out");
  state.counters["machines"] = count;
}
BENCHMARK(BM_GreatMotherCountBots)->Unit(benchmark::kNanosecond);

}  // namespace
