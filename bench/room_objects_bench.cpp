// Room objects: one fixed step of a room with 400 animated tiles running sine effects (alpha, colour,
// rocking and float pulses) and 20 splash rings following colliders that wade along a pool, beside
// one step of the same room whose tiles stand still and whose colliders stay out of the water (the
// ratio of the two is what the effects and the rings add to a step).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "world/objects/water_circle_logic.h"
#include "world/placed_world_content.h"
#include "world/water_logic.h"

namespace {

constexpr int kTiles = 400;
constexpr int kWaders = 20;
constexpr const char* kEffects[] = {"alpha_sine,0.2,1,2,0.5", "color_sine,Hff0000,H0000ff,4",
                                    "rotate_sine,-10,10,1.5", "float,-0.25,0.25,2"};

struct Room {
  std::vector<eng::Object*> waders;
  float dir = 1.f;

  explicit Room(bool busy) {
    qmbench::FreshEngine("qm-room-objects-bench");
    eng::Engine& e = eng::engine();
    QM2::level_builder = nullptr;
    QM2::light_eng = nullptr;
    QM2::sprite_lib = nullptr;
    WaterLogic::colliders_with_circles.clear();
    RegisterPlacedWorldObjects(e);
    e.templates().Register("BenchTile", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("BenchTile");
      o->AddComponent<eng::SpriteRenderer>();
      o->AddComponent<eng::Animator>()->SetEnabled(false);
      o->AddComponent<AnimatedTileLogic>()->SetEnabled(false);
      return o;
    });
    e.pools().CreatePool("BenchTile", kTiles);
    e.pools().CreatePool(WaterLogic::kRingTemplate, kWaders);
    for (int i = 0; i < kTiles; ++i) {
      auto* t =
          e.pools().Spawn<AnimatedTileLogic>("BenchTile", {static_cast<float>(i % 40), 10.f + i / 40, 0});
      t->Set(-1, 0, -1, "bg_tiles", 10, eng::Color::White(), 1.f, 0.f, 1.f, 1.f, false, 1.f);
      if (busy) t->ApplyAdditionalEffects(kEffects[i % 4]);
    }
    // A pool 40 wide whose surface is at y = 2; waders 1 wide across it, in it or above it.
    eng::Object* pool = e.CreateObject("Pool");
    pool->transform().SetPosition({20, 0, 0});
    pool->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    pool->AddComponent<WaterLogic>()->SetWater("Q1_CLEAR_WATER", 40, 4, 1, 1, "649ea8", "91dfe0", "649ea8",
                                               "", 0, "", "", false, 0, false, false);
    for (int i = 0; i < kWaders; ++i) {
      eng::Object* w = e.CreateObject("Wader");
      w->SetLayer(GL::num_layer_LIFTABLE);
      w->transform().SetPosition({1.f + 1.9f * i, busy ? 2.f : 6.f, 0});
      w->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
      w->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
      waders.push_back(w);
    }
    e.Step(0.02f);  // the waders enter the pool
  }
  // The waders walk back and forth along the surface.
  void Walk() {
    dir = -dir;
    for (eng::Object* w : waders)
      w->transform().SetPosition(w->transform().position() + eng::Vec3{0.01f * dir, 0, 0});
  }
};

void Step(benchmark::State& state, bool busy) {
  Room room(busy);
  eng::Engine& e = eng::engine();
  for (auto _ : state) {
    room.Walk();
    e.Step(0.02f);
  }
  state.counters["rings"] = static_cast<double>(e.pools().CountLive(WaterLogic::kRingTemplate));
  state.counters["running_tiles"] = busy ? kTiles : 0;
}

void BM_StepWithSineTilesAndWadingRings(benchmark::State& state) { Step(state, true); }
BENCHMARK(BM_StepWithSineTilesAndWadingRings)->Unit(benchmark::kMicrosecond);

void BM_StepWithStillTiles(benchmark::State& state) { Step(state, false); }
BENCHMARK(BM_StepWithStillTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
