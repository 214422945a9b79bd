// The spawn hub's drop roll: 10,000 DropLoot rolls over a five-entry drop text whose entries all
// run the script keyword NOTHING, so the time is the roll, the walk and one short script run. The
// rate counter reports the time per roll.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"

namespace {

void FreshEngine() {
  namespace fs = std::filesystem;
  static const std::string persistent = [] {
    fs::path p = fs::temp_directory_path() / "qm-spawn-hub-bench";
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

}  // namespace
