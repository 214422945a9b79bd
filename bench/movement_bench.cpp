// The raycast mover: 200 bodies walking under gravity through a demo room (floor, 30 and 45 degree
// slopes, a wall, one-way platforms and a ledge), each moved by Mover2 for one fixed step per body
// per iteration. The rate counter reports the time per body.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/mover2.h"

namespace {

void FreshEngine() {
  namespace fs = std::filesystem;
  static const std::string persistent = [] {
    fs::path p = fs::temp_directory_path() / "qm-movement-bench";
    fs::create_directories(p);
    return p.string();
  }();
  eng::EngineSettings s;
  s.persistent_dir = persistent;
  const char* env = std::getenv("QM_DATA_DIR");
  s.data_dir = env && *env ? env : std::string(QM_SOURCE_DIR) + "/data";
  s.log_echo = false;
  eng::Engine::Reset(s);
}

eng::Object* Piece(const char* name, int layer) {
  eng::Object* o = eng::engine().CreateObject(name);
  o->SetLayer(layer);
  return o;
}

// The demo room, built as the level builder builds level collisions: boxes and polygons on the
// ground layer, polylines on the one-way platform layer.
void BuildDemoRoom() {
  auto box = [](float cx, float cy, float w, float h) {
    auto* bc = Piece("ground", GL::num_layer_GROUND)->AddComponent<eng::BoxCollider2D>();
    bc->transform().SetPosition({cx, cy, 0});
    bc->SetSize({w, h});
  };
  auto poly = [](std::vector<eng::Vec2> pts) {
    Piece("slope", GL::num_layer_GROUND)->AddComponent<eng::PolygonCollider2D>()->SetPoints(std::move(pts));
  };
  auto owp = [](std::vector<eng::Vec2> pts) {
    Piece("owp", GL::num_layer_ONEWAYPLATFORM)
        ->AddComponent<eng::EdgeCollider2D>()
        ->SetPoints(std::move(pts));
  };
  box(40, -1, 80, 2);                       // floor, top at 0
  poly({{10, 0}, {20, 5.7735f}, {20, 0}});  // 30 degrees up to a plateau
  box(25, 2.88675f, 10, 5.7735f);           // plateau, ending in a ledge at x 30
  poly({{45, 0}, {50, 5}, {50, 0}});        // 45 degrees up
  box(52, 2.5f, 4, 5);                      // block after the 45 degree slope
  box(79.5f, 10, 1, 20);                    // wall on the right
  box(0.5f, 10, 1, 20);                     // wall on the left
  owp({{56, 3}, {64, 3}});                  // one-way platforms
  owp({{60, 6}, {70, 6}});
  owp({{64, 1.5f}, {72, 2.5f}});
}

void BM_Mover2_200Bodies(benchmark::State& state) {
  FreshEngine();
  BuildDemoRoom();
  constexpr int kBodies = 200;
  std::vector<Mover2*> movers;
  std::vector<float> vx;
  for (int i = 0; i < kBodies; ++i) {
    eng::Object* o = Piece("body", GL::num_layer_PLAYER);
    o->transform().SetPosition({2.f + 0.38f * i, 8.f + (i % 5), 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.4f});
    auto* m = o->AddComponent<Mover2>();
    m->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_FRIENDLY);
    movers.push_back(m);
    vx.push_back(i % 2 ? 6.f : -6.f);
  }
  const float dt = 0.02f;
  eng::time().deltaTime = dt;
  std::vector<float> vy(kBodies, 0.f);
  // Warm up: everybody lands.
  for (int step = 0; step < 200; ++step)
    for (int i = 0; i < kBodies; ++i) {
      vy[i] = movers[i]->collision_info.below ? -1.f : vy[i] - 40.f * dt;
      movers[i]->Move({vx[i] * dt, vy[i] * dt, 0});
    }
  for (auto _ : state) {
    for (int i = 0; i < kBodies; ++i) {
      Mover2* m = movers[i];
      const Mover2::CollisionInfo& ci = m->collision_info;
      if (ci.left || ci.right) vx[i] = -vx[i];
      vy[i] = ci.below ? -1.f : (ci.above ? 0.f : vy[i] - 40.f * dt);
      benchmark::DoNotOptimize(m->Move({vx[i] * dt, vy[i] * dt, 0}));
    }
  }
  state.counters["per_body"] = benchmark::Counter(
      kBodies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mover2_200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
