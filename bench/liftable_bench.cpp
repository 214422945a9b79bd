// Liftables: one fixed step of 200 crates resting on one-way platforms (each runs its platform rays
// and the physics keeps it up), and one carried-object mover frame that pushes a chain of seven
// liftables sideways (the chain search, the weighing, the push and the carried crate's own move).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/liftable_mover.h"
#include "world/liftable_content.h"

namespace {

// The crates come from the liftable template, which draws through the sprite library.
void FreshEngine() {
  qmbench::FreshEngine("qm-liftable-bench", [](eng::Engine& e) {
    e.CreateObject("SpriteLib")->AddComponent<SpriteLib>();
    RegisterLiftableContent(e);
  });
}

BoxLogic* Crate(eng::Vec3 at) {
  BoxLogic* b = eng::engine().pools().Spawn<BoxLogic>("Liftable", at);
  b->MasterSetWhat(BoxLogic_WHAT::Q1_WOOD_S, "bench", std::nullopt, false, false, 0);
  return b;
}

void BM_FixedStepOf200LiftablesOnOneWayPlatforms(benchmark::State& state) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  std::vector<eng::Collider2D*> platforms;
  for (int row = 0; row < 20; ++row) {
    eng::Object* o = e.CreateObject("OWP");
    o->SetLayer(GL::num_layer_ONEWAYPLATFORM);
    auto* edge = o->AddComponent<eng::EdgeCollider2D>();
    edge->SetPoints({{0, row * 4.f}, {30, row * 4.f}});
    platforms.push_back(edge);
  }
  std::vector<BoxLogic*> crates;
  for (int row = 0; row < 20; ++row)
    for (int i = 0; i < 10; ++i) crates.push_back(Crate({1.5f + 3.f * i, row * 4.f + 1.f, 0}));
  // As the level builder does: every liftable ignores every platform until it lands on one.
  for (BoxLogic* b : crates)
    for (eng::Collider2D* p : platforms) eng::Physics2D::IgnoreCollision(b->ActiveCollider(), p, true);
  for (int i = 0; i < 100; ++i) e.Step(0.02f);
  int resting = 0;
  for (BoxLogic* b : crates) resting += b->_my_owp != nullptr;
  if (resting != 200) state.SkipWithError("the crates did not come to rest on their platforms");
  for (auto _ : state) e.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FixedStepOf200LiftablesOnOneWayPlatforms);

struct Hero : eng::Component, IVizuScript {
  LiftableMover* mover = nullptr;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  eng::Transform* GetTransform() override { return &transform(); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return true; }
  LiftableMover* GetLiftableMover() override { return mover; }
  float GetLiftPower() override { return 20.f; }
};

void BM_MoverFramePushingAChainOfSeven(benchmark::State& state) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  eng::Object* v = e.CreateObject("Vizu");
  v->SetLayer(GL::num_layer_PLAYER);
  v->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
  Hero* hero = v->AddComponent<Hero>();
  hero->mover = v->AddComponent<LiftableMover>();
  QM2::vizu_script = hero;
  std::vector<BoxLogic*> chain;
  for (int i = 0; i < 7; ++i) {
    BoxLogic* b = Crate({1.7f + 1.05f * i, 0.5f, 0});
    b->_rb->SetIsKinematic(true);
    chain.push_back(b);
  }
  LiftableMover* mover = hero->mover;
  mover->SnapObject(chain[0]->object(), &v->transform());
  mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::GET_AWAY_FROM_VIZU);
  std::vector<eng::Vec3> start;
  for (BoxLogic* b : chain) start.push_back(b->transform().position());
  for (auto _ : state) {
    eng::Vec3 step{0.1f, 0, 0};
    mover->MoveObstacles(step, true, 20.f, false);
    mover->Move(step, mover->carried_mask, false);
    state.PauseTiming();
    for (size_t i = 0; i < chain.size(); ++i) chain[i]->transform().SetPosition(start[i]);
    state.ResumeTiming();
  }
  QM2::vizu_script = nullptr;
}
BENCHMARK(BM_MoverFramePushingAChainOfSeven);

}  // namespace
