// The town: one fixed step of a room with 60 pacing characters and 60 small animals (birds and
// mice hopping, pecking and scurrying on a floor), beside one step of the same room without them
// (the difference is what the people and critters add to a step).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/enemy_kinds.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "town/animal_life_small_logic.h"
#include "town/npc_logic.h"
#include "town/town_content.h"

namespace {

constexpr int kPeople = 60;
constexpr int kCritters = 60;

struct Room {
  explicit Room(bool busy) {
    qmbench::FreshEngine("qm-town-bench");
    eng::Engine& e = eng::engine();
    QM2::level_builder = nullptr;
    QM2::light_eng = nullptr;
    QM2::sprite_lib = nullptr;
    QM2::vizu_script = nullptr;
    EnemyKinds kinds;
    RegisterTownContent(e, kinds);
    // A floor 200 wide under everyone.
    eng::Object* floor = e.CreateObject("Floor");
    floor->SetLayer(GL::num_layer_GROUND);
    floor->transform().SetPosition({100, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({200, 1});
    if (!busy) {
      e.Step(0.02f);
      return;
    }
    e.pools().CreatePool("Npc", kPeople);
    e.pools().CreatePool(AnimalLifeSmallLogic::kTemplate, kCritters);
    for (int i = 0; i < kPeople; ++i) {
      auto* npc = e.pools().Spawn<NpcLogic>("Npc", {3.f + 3.f * i, 1.f, 0});
      npc->InitializeNpc("panselo_man", "1", true, "pace,1,1,>", true, 0, 0.5f, 2.f, "", 1.f, 1.f, 1.f, 1.5f,
                         0.f, false, "", "", "", "", "", false, false, false, false);
    }
    for (int i = 0; i < kCritters; ++i) {
      auto* a =
          e.pools().Spawn<AnimalLifeSmallLogic>(AnimalLifeSmallLogic::kTemplate, {4.f + 3.f * i, 0.5f, 0});
      if (i % 2)
        a->InitializeMouse("vec3(" + std::to_string(4 + 3 * i + 1) + "/0.5/0)", "", "m" + std::to_string(i),
                           "", "");
      else
        a->InitializeFreeBird("", std::nullopt, "b" + std::to_string(i), "");
    }
    e.Step(0.02f);
  }
};

void Step(benchmark::State& state, bool busy) {
  Room room(busy);
  eng::Engine& e = eng::engine();
  for (auto _ : state) e.Step(0.02f);
  state.counters["people"] = static_cast<double>(e.pools().CountLive("Npc"));
  state.counters["critters"] = static_cast<double>(e.pools().CountLive(AnimalLifeSmallLogic::kTemplate));
}

void BM_StepWithPeopleAndCritters(benchmark::State& state) { Step(state, true); }
BENCHMARK(BM_StepWithPeopleAndCritters)->Unit(benchmark::kMicrosecond);

void BM_StepOfTheEmptyRoom(benchmark::State& state) { Step(state, false); }
BENCHMARK(BM_StepOfTheEmptyRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
