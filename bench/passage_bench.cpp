// Passages and carriers: one fixed step of a room with 20 elevators, each carrying a stack of three
// crates, and 10 running conveyors with two riders each; beside it the same room at rest (the lifts
// parked, the belts stopped), so the two figures give the cost of the carrying as a ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "world/conveyer_logic.h"
#include "world/lift_door_logic.h"
#include "world/world_content.h"

namespace {

struct Room {
  std::vector<LiftDoorLogic*> lifts;
  std::vector<ConveyerLogic*> belts;
};

eng::Object* Crate(eng::Vec3 at) {
  eng::Object* o = eng::engine().CreateObject("Crate");
  o->SetLayer(GL::num_layer_LIFTABLE);
  o->transform().SetPosition(at);
  o->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
  return o;
}

Room Build(bool running) {
  qmbench::FreshEngine("qm-passage-bench");
  eng::Engine& e = eng::engine();
  world::RegisterWorldContent(e);
  e.pools().CreatePool(LiftDoorLogic::kTemplate, 20);
  e.pools().CreatePool(ConveyerLogic::kTemplate, 10);
  Room room;
  for (int i = 0; i < 20; ++i) {
    const eng::Vec3 at{10.f * i, 10.f, 0.f};
    auto* lift = e.pools().Spawn<LiftDoorLogic>(LiftDoorLogic::kTemplate, at);
    lift->InitializeLiftDoor(-6, 1, "relative,0,-40", 4.f, "", "", 1, false);  // 5 x 1, silent
    for (int k = 0; k < 3; ++k) Crate({at.x, at.y + 1.f + k, 0.f});
    if (running) lift->Activate(PUZZLE_MSG::FLIP_ON);
    room.lifts.push_back(lift);
  }
  for (int i = 0; i < 10; ++i) {
    const eng::Vec3 at{10.f * i, -20.f, 0.f};
    auto* belt = e.pools().Spawn<ConveyerLogic>(ConveyerLogic::kTemplate, at);
    belt->Initialize(0, 2, 4.f, running ? DIRECTION::RIGHT : DIRECTION::NONE, "left_right");
    Crate({at.x - 1.f, at.y + 1.f, 0.f});
    Crate({at.x + 1.f, at.y + 1.f, 0.f});
    room.belts.push_back(belt);
  }
  for (int i = 0; i < 3; ++i) e.Step(0.02f);
  return room;
}

void Run(benchmark::State& state, bool running) {
  Room room = Build(running);
  eng::Engine& e = eng::engine();
  int step = 0;
  for (auto _ : state) {
    e.Step(0.02f);
    if (!running) continue;
    // Keep everything under way: the lifts turn at each end, the belts reverse every 20 steps.
    for (LiftDoorLogic* l : room.lifts)
      if (!l->_is_moving) l->Activate(l->_location_index == 1 ? PUZZLE_MSG::FLIP_OFF : PUZZLE_MSG::FLIP_ON);
    if (++step % 20 == 0)
      for (ConveyerLogic* b : room.belts) b->Activate(PUZZLE_MSG::ACTIVATE);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FixedStepOf20ElevatorsWithStacksAnd10RunningBelts(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_FixedStepOf20ElevatorsWithStacksAnd10RunningBelts);

void BM_FixedStepOfTheSameRoomAtRest(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_FixedStepOfTheSameRoomAtRest);

}  // namespace
