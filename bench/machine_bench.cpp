// Machine foes: one fixed step of the robot hangar's demo room holding 20 hard turrets sweeping, 60
// easy turrets on their firing beat, 60 armed bit bots riding their rails and 20 beam drones beaming.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "bench/crowd_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"

namespace {

constexpr float kStep = 0.02f;

// The demo room filled with 160 machines. crowd lists them all, while sweepers and drones list the
// 40 that Hold keeps in their state. The machines come from the engine's pools, so these are plain
// pointers and nothing is deleted here.
struct MachineRoom {
  std::vector<FoeFrame*> crowd;
  std::vector<TurretGunLogic*> sweepers;
  std::vector<RobotFlyerLogic*> drones;

  MachineRoom() {
    qmbench::FreshEngine("qm-machine-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, 1.f / 60.f);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_flyers", [&done] { done = true; });
    // The end of the load is reported through the callback, so frames run until it has set done,
    // 120 at most, which is two seconds of game time.
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, 1.f / 60.f);
    if (auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script)) hero->_DEBUG_IS_INVINCIBLE = true;
    eng::Pools& pools = e.pools();
    // A place of the room's inside (columns 3 to 24, rows 2 to 10).
    auto at = [](int i) {
      // Fills a row of 22 and then the next one down, 198 places before one repeats. n runs on
      // through the four loops, so each machine has its own: number 80, the first bit bot, gets
      // column 14 and row 3, which is (17.5, 122).
      return eng::Vec3{3.5f + static_cast<float>(i % 22), 125.f - static_cast<float>((i / 22) % 9), 0};
    };
    int n = 0;
    for (int i = 0; i < 20; ++i) {
      auto* t = pools.Spawn(TurretGunLogic::kTemplate, at(n++))->GetComponent<TurretGunLogic>();
      t->Initialize_Turret(DIRECTION::DOWN, "", "", "", "");
      t->_GoToState(TurretGunLogic::STATE::PATROL_SWEEP);
      sweepers.push_back(t);
      crowd.push_back(t);
    }
    for (int i = 0; i < 60; ++i) {
      auto* t = pools.Spawn(TurretGunLogic::kTemplate, at(n++))->GetComponent<TurretGunLogic>();
      t->Initialize_EasyTurret(DIRECTION::DOWN, "", "", "start_armed", true);
      t->_Easy_GoToState(TurretGunLogic::EASY_STATE::GUN_DOWN);
      crowd.push_back(t);
    }
    for (int i = 0; i < 60; ++i) {
      const eng::Vec3 p = at(n++);
      auto* b = pools.Spawn(RobotFlyerLogic::kTemplate, p)->GetComponent<RobotFlyerLogic>();
      // The rail is two points, the bot's own place and one 2 to the right: 17.5 to 19.5 at height
      // 122 for the first bot. p is kept because a second at(n++) would give the next place.
      const std::string rail = "vec3(" + std::to_string(p.x) + "/" + std::to_string(p.y) + "/0)!vec3(" +
                               std::to_string(p.x + 2) + "/" + std::to_string(p.y) + "/0)";
      b->Initialize_BitBot(rail, static_cast<float>(i % 6), "", "", true, false, "", true, false);
      crowd.push_back(b);
    }
    for (int i = 0; i < 20; ++i) {
      auto* d = pools.Spawn(RobotFlyerLogic::kTemplate, at(n++))->GetComponent<RobotFlyerLogic>();
      d->Initialize_BeamDrone("", "", "start_armed", true);
      d->_Drone_GoToState(RobotFlyerLogic::DRONE_STATE::SHOOTING_BEAM);
      drones.push_back(d);
      crowd.push_back(d);
    }
  }

  // Keeps every sweeper sweeping and every drone beaming.
  void Hold() {
    // Only machines that have left the state are sent back, so the others do not enter it anew at
    // each step. Easy turrets and bit bots are left to themselves.
    for (TurretGunLogic* t : sweepers)
      if (t->_state != TurretGunLogic::STATE::PATROL_SWEEP)
        t->_GoToState(TurretGunLogic::STATE::PATROL_SWEEP);
    for (RobotFlyerLogic* d : drones)
      if (d->_drone_state != RobotFlyerLogic::DRONE_STATE::SHOOTING_BEAM)
        d->_Drone_GoToState(RobotFlyerLogic::DRONE_STATE::SHOOTING_BEAM);
  }
};

void BM_MachineRoomStep(benchmark::State& state) {
  MachineRoom room;
  eng::Engine& e = eng::engine();
  e.RunFrames(5, kStep);
  for (auto _ : state) {
    // This is inside the timing: forty comparisons, plus a state change for each machine that had
    // left.
    room.Hold();
    e.RunFrames(1, kStep);
  }
  // The length of the spawn list, 20 + 60 + 60 + 20 = 160, whatever has become of the machines
  // since.
  state.counters["machines"] = static_cast<double>(room.crowd.size());
  qmbench::CrowdHeld(state, "demo_flyers", room.crowd);
}
BENCHMARK(BM_MachineRoomStep)->Unit(benchmark::kMicrosecond);

}  // namespace
