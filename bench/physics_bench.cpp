// 2D physics: one fixed step of 200 dynamic bodies over a room of 3,000 static collision boxes, and
// 10,000 ray casts and 10,000 overlap-area tests in that room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace eng;

// The fixed seed and unsigned wrap-around modulo 2^32 give the same sequence on each run.
struct Lcg {
  uint32_t s = 2024;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so the lowest 8 are dropped. The 24 left
    // fit a float exactly, giving 0 up to but not including 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // Rounding can still return b itself: with (62, 90) the largest draw gives 90.
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// A long room: a floor of 1,000 tiles, two walls and 1,800 scattered platform tiles (3,000 boxes),
// with 200 crates dropped over it.
class Room {
 public:
  Room() {
    EngineSettings s;
    s.data_dir = std::string(QM_SOURCE_DIR) + "/data";
    s.log_echo = false;
    engine_ = &Engine::Reset(s);
    int ground = engine_->tables().NameToLayer("Ground");
    int liftable = engine_->tables().NameToLayer("Liftable");
    auto tile = [&](float x, float y) {
      Object* o = engine_->CreateObject("tile");
      o->SetLayer(ground);
      o->transform().SetPosition({x, y, 0});
      o->AddComponent<BoxCollider2D>();
    };
    for (int i = 0; i < 1000; ++i) tile(static_cast<float>(i), 0);
    // The walls stand just outside the floor's x range of 0 to 999.
    for (int i = 0; i < 100; ++i) {
      tile(-1, static_cast<float>(i));
      tile(1000, static_cast<float>(i));
    }
    // One generator feeds tiles, crates and rays in turn, so changing a count or adding a draw
    // shifts everything drawn after it.
    Lcg r;
    // Rounding down puts tiles on whole coordinates, x 0 to 998 and y 4 to 59; two may share a
    // place.
    for (int i = 0; i < 1800; ++i) tile(std::floor(r.Range(0, 999)), std::floor(r.Range(4, 60)));
    for (int i = 0; i < 200; ++i) {
      Object* o = engine_->CreateObject("crate");
      o->SetLayer(liftable);
      o->transform().SetPosition({r.Range(5, 995), r.Range(62, 90), 0});
      o->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
      o->AddComponent<Rigidbody2D>()->SetMass(2);
    }
    for (int i = 0; i < 10000; ++i) {
      origins.push_back({r.Range(0, 1000), r.Range(1, 60)});
      float a = r.Range(0, 6.2831853f);
      dirs.push_back({std::cos(a), std::sin(a)});
    }
    // The first step after building is taken here, outside the timed loops.
    engine_->Step(engine_->time().fixedDeltaTime);
  }
  ~Room() { Engine::Reset(EngineSettings{std::string(QM_SOURCE_DIR) + "/data", "", 0.02f, 1, false}); }
  Engine* engine_;
  std::vector<Vec2> origins, dirs;
};

// Built on the first call and then shared, so crates keep the positions earlier steps left them
// in, and the query benchmarks meet them there.
Room& TheRoom() {
  static std::unique_ptr<Room> room = std::make_unique<Room>();
  return *room;
}

void BM_FixedStep200BodiesOver3000Boxes(benchmark::State& state) {
  Room& room = TheRoom();
  for (auto _ : state) room.engine_->Step(room.engine_->time().fixedDeltaTime);
}
BENCHMARK(BM_FixedStep200BodiesOver3000Boxes)->Unit(benchmark::kMicrosecond);

void BM_10000RayCasts(benchmark::State& state) {
  Room& room = TheRoom();
  int mask = room.engine_->tables().GetMask({"Ground", "Liftable"});
  // One iteration casts all the rays: a reading of 1 ms means 100 ns per ray.
  for (auto _ : state) {
    int hits = 0;
    for (size_t i = 0; i < room.origins.size(); ++i)
      if (Physics2D::Raycast(room.origins[i], room.dirs[i], 6, mask)) ++hits;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_10000RayCasts)->Unit(benchmark::kMillisecond);

void BM_10000OverlapAreas(benchmark::State& state) {
  Room& room = TheRoom();
  int mask = room.engine_->tables().GetMask({"Ground", "Liftable"});
  for (auto _ : state) {
    int hits = 0;
    for (size_t i = 0; i < room.origins.size(); ++i) {
      Vec2 a = room.origins[i];
      // The origin is the lower left corner: (10, 20) tests up to (10.985, 20.985).
      if (Physics2D::OverlapArea(a, a + Vec2{0.985f, 0.985f}, mask)) ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_10000OverlapAreas)->Unit(benchmark::kMillisecond);

}  // namespace
