// Fishing: one fixed step of a pond with 20 fish hovering about a lure and the reel game running,
// beside one step of the same pond with the lure alone (the difference is what the fish and the
// reel game add to a step).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/enemy_kinds.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "town/fish_logic.h"
#include "town/fish_lure_logic.h"
#include "town/fishing_game_logic.h"
#include "town/town_content.h"

namespace {

// Both benchmarks go through Step, which builds a Pond, counts the fish that took an interest in
// the lure, then times single engine steps. Pond keeps no members: its constructor leaves the
// scene in the global engine and the QM2 pointers, and Step picks it up from there. The pond must
// therefore be built before anything is looked up or timed.
constexpr int kFish = 20;

// The angler: fishing, reeling, its lure free in the water.
class Angler : public eng::Component, public IVizuScript {
 public:
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  // True for these three statuses only; a caller asking about any other gets false.
  bool QueryStatus(VIZU_QUERY_STATUS q) override {
    return q == VIZU_QUERY_STATUS::IS_FISHING || q == VIZU_QUERY_STATUS::LURE_IS_FREE ||
           q == VIZU_QUERY_STATUS::IS_FISHING_FIGHTING;
  }
  eng::Transform* GetTransform() override { return &transform(); }
};

struct Pond {
  explicit Pond(bool busy) {
    qmbench::FreshEngine("qm-fishing-bench");
    eng::Engine& e = eng::engine();
    QM2::level_builder = nullptr;
    QM2::light_eng = nullptr;
    QM2::sprite_lib = nullptr;
    QM2::director = nullptr;
    EnemyKinds kinds;
    RegisterTownContent(e, kinds);
    eng::Object* water = e.CreateObject("Water");
    water->SetLayer(GL::num_layer_WATER);
    auto* box = water->AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({60, 20});
    // Centred at y -10 and 20 high, the box spans y -20 to 0: the lure at -5 is under water, the
    // angler at 2 above it.
    water->transform().SetPosition({0, -10, 0});
    auto* angler = e.CreateObject("Angler")->AddComponent<Angler>();
    angler->transform().SetPosition({-28, 2, 0});
    QM2::vizu_script = angler;
    auto* game = e.CreateObject("FishingGame")->AddComponent<FishingGameLogic>();
    auto* lure = e.templates().Instantiate(FishLureLogic::kTemplate)->GetComponent<FishLureLogic>();
    lure->transform().SetPosition({0, -5, 0});
    lure->GoToState(FishLureLogic::LURE_STATE::IN_AIR);
    // Kinematic, so gravity does not pull the lure away from the spot where the fish gather.
    lure->_rb->SetIsKinematic(true);
    e.Step(0.02f);
    if (!busy) return;
    e.pools().CreatePool(FishLogic::kTemplate, kFish);
    for (int i = 0; i < kFish; ++i) {
      // Even fish go left of the lure, odd ones right, and i / 2 is an integer division, so each
      // pair shares a height: fish 4 and 5 sit at x -1.2 and 1.2, both at y -4.8.
      const float side = i % 2 ? 1.f : -1.f;
      auto* fish = e.pools().Spawn<FishLogic>(FishLogic::kTemplate, {side * 1.2f, -5.f + 0.1f * (i / 2), 0});
      fish->Initialize(i % 3 ? "FISH_M" : "FISH_S", "WANDER", side < 0, "", "f" + std::to_string(i), "",
                       "decorative", false);
    }
    game->StartMiniGame(&lure->transform(), false, 1e9f, 70, 0.25f, 4, 1.75f,
                        FishingGameLogic::SECTION_WIDTH::DEGREES_22);
    // Two seconds of game time, spent here so that they stay out of the timing.
    for (int i = 0; i < 100; ++i) e.Step(0.02f);  // the fish notice the lure
  }
};

void Step(benchmark::State& state, bool busy) {
  Pond pond(busy);
  eng::Engine& e = eng::engine();
  int interested = 0;
  for (const FishLogic* f : e.FindObjectsOfType<FishLogic>())
    interested += f->state == FishLogic::STATE::INTERESTED;
  // Fewer than 10 of the 20 fish following fails the busy run, and the loop below then makes no
  // iterations.
  if (busy && interested < kFish / 2) state.SkipWithError("the fish did not notice the lure");
  for (auto _ : state) {
    e.Step(0.02f);
    if (QM2::fishing_game) benchmark::DoNotOptimize(QM2::fishing_game->QueryReelingStatus());
  }
  // Counted before the loop, so it tells how many followed at the start of the timing.
  state.counters["fish_following"] = interested;
}

void BM_StepWithTwentyFishAndTheReelGame(benchmark::State& state) { Step(state, true); }
BENCHMARK(BM_StepWithTwentyFishAndTheReelGame)->Unit(benchmark::kMicrosecond);

// Here the constructor returns after its first step: no fish are spawned and StartMiniGame is not
// called, though the FishingGameLogic component is present.
void BM_StepOfTheIdlePond(benchmark::State& state) { Step(state, false); }
BENCHMARK(BM_StepOfTheIdlePond)->Unit(benchmark::kMicrosecond);

}  // namespace
