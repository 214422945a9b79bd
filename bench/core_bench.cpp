// The table store and QL: loading the sheets of one language with the shared sheets, and evaluating
// a five-phrase condition.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

void FreshEngine() { qmbench::FreshEngine("qm-core-bench"); }

void BM_LoadEverySheet(benchmark::State& state) {
  FreshEngine();
  SaveDataHandler store;
  // QM2 holds a bare pointer to this local, so it has to be cleared before the function returns.
  QM2::save_data_handler = &store;
  for (auto _ : state) {
    auto save = std::make_unique<SaveFile>();  // reads the booleans sheet
    QM2::save_file = save.get();
    // Both maps are emptied so no round starts with the last one's entries; this and making the
    // save count in the measured time.
    DB::AT_map.clear();
    DB::DROP_map.clear();
    DB::LoadGameData(false);
    benchmark::DoNotOptimize(DB::ITEM_DEFS.data());
    // `save` dies at the end of each round, so the global must let go of it first.
    QM2::save_file = nullptr;
    eng::Log::ClearRecent();
  }
  QM2::save_data_handler = nullptr;
}
BENCHMARK(BM_LoadEverySheet)->Unit(benchmark::kMillisecond);

void BM_QLFivePhrases(benchmark::State& state) {
  FreshEngine();
  SaveDataHandler store;
  QM2::save_data_handler = &store;
  auto save = std::make_unique<SaveFile>();
  QM2::save_file = save.get();
  DB::LoadGameData(false);
  // State for the phrases below to find: 120 money against the 100 asked for, and two of item 3 in
  // slot 0.
  save->OC_Write("q1_cave_door_12_40");
  save->MarkBool(save->TranslateSaveIndex("DEFEATED_VARIDI"), true);
  save->SetGeneralInts(SaveFile::SAVE_ENUMS::MONEY, 120);
  save->_item_IDs[0] = 3;
  save->_item_ID_count[0] = 2;
  const std::string expr =
      "OC_EXISTS,q1_cave_door_12_40 & SI_TRUE,DEFEATED_VARIDI & MONEY_HAVE,Q1_RAI,100 & "
      "ITEM_HAVE,int_list(3) & GEN_ID_GT,10,50";
  int64_t evaluations = 0;
  for (auto _ : state) {
    // One iteration is 100,000 evaluations, so a reported 50 ms means 0.5 microseconds each; the
    // items rate counts single evaluations.
    for (int k = 0; k < 100000; ++k) benchmark::DoNotOptimize(save->QL_EvaluateExpression(expr));
    evaluations += 100000;
  }
  state.SetItemsProcessed(evaluations);
  QM2::save_file = nullptr;
  QM2::save_data_handler = nullptr;
}
BENCHMARK(BM_QLFivePhrases)->Unit(benchmark::kMillisecond);

}  // namespace
