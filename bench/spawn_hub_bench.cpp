// The spawn hub's drop roll: 10,000 DropLoot rolls over a five-entry drop text whose entries all
// run the script keyword NOTHING, so the time is the roll, the walk and one short script run. The
// rate counter reports the time per roll.
// Projectiles: one fixed step of 300 shots in flight (kinds with trails and the homing ones), and the
// set-up chain summon, kind, movement; the rate counters report the time per projectile.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {

void FreshEngine() { qmbench::FreshEngine("qm-spawn-hub-bench"); }

void BM_DropLootRolls(benchmark::State& state) {
  FreshEngine();
  eng::engine().CreateObject("Director")->AddComponent<DirectorLogic>();  // installs the script run
  ItemGenerator* hub = eng::engine().CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();
  DB::DROP_map["BENCH_FIVE"] = "1#NOTHING;0.8#NOTHING;0.5#NOTHING;0.2#NOTHING;0.05#NOTHING";
  constexpr int kRolls = 10000;
  for (auto _ : state) {
    for (int i = 0; i < kRolls; ++i) hub->DropLoot({1, 2, 0}, "BENCH_FIVE", (i & 1) == 0);
  }
  state.counters["per_roll"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRolls,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DB::DROP_map.erase("BENCH_FIVE");
  QM2::item_gen = nullptr;
  QM2::director = nullptr;
  QM2::services = CoreServices{};
}
BENCHMARK(BM_DropLootRolls)->Unit(benchmark::kMillisecond);

using PT = ProjectileLogic::PROJECTILE_TYPE;
using MOVE = ProjectileLogic::PROJECTILE_MOVE;

// A fresh engine with the tables, the effect services, a sprite store and the spawn hub.
ItemGenerator* ProjectileScene() {
  FreshEngine();
  eng::Engine& e = eng::engine();
  {
    SaveDataHandler store;
    QM2::save_data_handler = &store;
    SaveFile save;  // the tables read the booleans sheet into it
    QM2::save_file = &save;
    DB::LoadGameData(false);
    QM2::save_file = nullptr;
    QM2::save_data_handler = nullptr;
  }
  e.CreateObject("Director")->AddComponent<DirectorLogic>();
  e.CreateObject("LightEngine")->AddComponent<LightEngine>();
  e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  e.CreateObject("Juice")->AddComponent<JuiceEngine>();
  SpriteLib* sprites = e.CreateObject("SpriteLib")->AddComponent<SpriteLib>();
  for (int i = 0; i < 40; ++i) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "projectile_" + std::to_string(i);
    sprites->projectile_sprites.push_back(sprite);
  }
  return e.CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();
}

void Unhook() {
  QM2::item_gen = nullptr;
  QM2::director = nullptr;
  QM2::light_eng = nullptr;
  QM2::p_g = nullptr;
  QM2::juicer = nullptr;
  QM2::sprite_lib = nullptr;
  QM2::services = CoreServices{};
  CustomParticleLogic::PARTICLE_COUNTER = 0;
}

void BM_ProjectilesInFlightOneFixedStep(benchmark::State& state) {
  ItemGenerator* hub = ProjectileScene();
  // Trails of every routine and the three homing kinds, spread over the sky, flying slowly.
  constexpr PT kKinds[] = {PT::Q1_LAVA_ROCK,         PT::Q1_TURRET_BULLET,   PT::Q1_JAVELIN_CHARGED,
                           PT::Q1_QUEEN_WEB,         PT::Q1_MOTHER_MISSILE,  PT::Q1_ACID_SPIT_V2,
                           PT::PHALANX_HOMING,       PT::PHALANX_HOMING_ALT, PT::PHALANX_CLUSTER,
                           PT::PHALANX_CLUSTER_SHARD};
  constexpr int kShots = 300;
  for (int i = 0; i < kShots; ++i) {
    const PT kind = kKinds[i % std::size(kKinds)];
    const float x = static_cast<float>(i % 30) * 3.f, y = 50.f + static_cast<float>(i / 30) * 3.f;
    ProjectileLogic* p = hub->SummonProjectile({x, y, 0})
                             ->SetProjectileType(kind, nullptr)
                             ->SetMovement(MOVE::STRAIGHT, {0.5f, 0.25f}, 0, 0, 0, true, 5, 0);
    p->_life_duration = 1e9f;  // they fly for the whole run
    p->_hitbox->Deactivate(1e9f);
  }
  for (auto _ : state) eng::engine().Step(0.02f);
  state.counters["per_projectile"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kShots,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Unhook();
}
BENCHMARK(BM_ProjectilesInFlightOneFixedStep)->Unit(benchmark::kMicrosecond);

void BM_SummonTypeMovement(benchmark::State& state) {
  ItemGenerator* hub = ProjectileScene();
  int kind = 0;
  for (auto _ : state) {
    ProjectileLogic* p = hub->SummonProjectile({1, 2, 0})
                             ->SetProjectileType(static_cast<PT>(kind), nullptr)
                             ->SetMovement(MOVE::GRAVITY_THROWN, {4, 6}, 45, 0, -15, true, 10, 0);
    benchmark::DoNotOptimize(p);
    p->_CleanUp();
    kind = (kind + 1) % 80;
  }
  state.counters["per_projectile"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Unhook();
}
BENCHMARK(BM_SummonTypeMovement)->Unit(benchmark::kMicrosecond);

}  // namespace
