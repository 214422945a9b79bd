// The raycast mover: 200 bodies walking under gravity through a demo room (floor, 30 and 45 degree
// slopes, a wall, one-way platforms and a ledge), each moved by Mover2 for one fixed step per body
// per iteration; the rate counter per_body reports the time per body. Beside it the yardstick:
// single ray casts in the same room, per_ray the time per ray (a step should cost at most five).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gl.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/mover2.h"

namespace {

void FreshEngine() { qmbench::FreshEngine("qm-movement-bench"); }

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

constexpr int kBodies = 200;
constexpr float kDt = 0.02f;

// The demo room with 200 bodies walking left and right, warmed up until everybody has landed.
struct Walkers {
  std::vector<Mover2*> movers;
  std::vector<float> vx, vy;

  Walkers() {
    FreshEngine();
    BuildDemoRoom();
    for (int i = 0; i < kBodies; ++i) {
      eng::Object* o = Piece("body", GL::num_layer_PLAYER);
      o->transform().SetPosition({2.f + 0.38f * i, 8.f + (i % 5), 0});
      o->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.4f});
      auto* m = o->AddComponent<Mover2>();
      m->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_FRIENDLY);
      movers.push_back(m);
      vx.push_back(i % 2 ? 6.f : -6.f);
    }
    vy.assign(kBodies, 0.f);
    eng::time().deltaTime = kDt;
    for (int step = 0; step < 200; ++step) Step();
  }

  // One fixed step of every body, as a walking foe's logic drives its mover.
  void Step() {
    for (int i = 0; i < kBodies; ++i) {
      Mover2* m = movers[i];
      const Mover2::CollisionInfo& ci = m->collision_info;
      if (ci.left || ci.right) vx[i] = -vx[i];
      vy[i] = ci.below ? -1.f : (ci.above ? 0.f : vy[i] - 40.f * kDt);
      benchmark::DoNotOptimize(m->Move({vx[i] * kDt, vy[i] * kDt, 0}));
    }
  }
};

void BM_Mover2_200Bodies(benchmark::State& state) {
  Walkers w;
  for (auto _ : state) w.Step();
  state.counters["per_body"] = benchmark::Counter(
      kBodies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mover2_200Bodies)->Unit(benchmark::kMicrosecond);

// The yardstick for the movers: single ray casts in the same room, one per body, of the kinds a
// step casts (the slope probe 5 down, a sideways ray and a short ray down, from the box's edges,
// with the movers' obstacle mask). Nothing moves between the casts.
void BM_RayCast_SameRoom(benchmark::State& state) {
  Walkers w;
  const int mask = Mover2::MaskOfRule(Mover2::MOVER_COLLISION_RULE::TEAM_FRIENDLY);
  struct Ray {
    eng::Vec2 origin, dir;
    float length;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < kBodies; ++i) {
    eng::Bounds2D b = w.movers[i]->_bc->bounds();
    const float skin = Mover2::skin_width;
    eng::Vec2 bottom_left = b.min + eng::Vec2{skin, skin};
    eng::Vec2 bottom_right{b.max.x - skin, b.min.y + skin};
    switch (i % 3) {
      case 0:
        rays.push_back({bottom_left, {0, -1}, 5.f});
        break;
      case 1:
        rays.push_back({bottom_right, {1, 0}, 6.f * kDt + skin});
        break;
      default:
        rays.push_back({bottom_left, {0, -1}, 1.f * kDt + skin});
        break;
    }
  }
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& r : rays)
      if (eng::Physics2D::Raycast(r.origin, r.dir, r.length, mask)) ++hits;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["per_ray"] = benchmark::Counter(
      kBodies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RayCast_SameRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
