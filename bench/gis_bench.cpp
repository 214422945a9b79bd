// The script run: 100,000 runs of a short control-and-variable text, beside the bare cost of
// removing its spaces and cutting it into instructions and arguments.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

const std::string kText = "ABORT_IF,ALWAYS_FALSE|VAR_ADD,a,1|VAR_SET,b,2|VAR_MINUS,a,1|NOTHING";
constexpr int kRuns = 100000;

void BM_RunTextHundredThousandTimes(benchmark::State& state) {
  qmbench::FreshEngine("qm-gis-bench");
  auto save = std::make_unique<SaveFile>();
  QM2::save_file = save.get();
  eng::engine().CreateObject("Director")->AddComponent<DirectorLogic>();
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) GisInterpreter::GIS_ProcessInstructions(kText, {0, 0, 0});
    benchmark::DoNotOptimize(QM2::director->var_int_map.size());
  }
  state.SetItemsProcessed(state.iterations() * kRuns);
  QM2::director = nullptr;
  QM2::save_file = nullptr;
}
BENCHMARK(BM_RunTextHundredThousandTimes)->Unit(benchmark::kMillisecond);

// What every run pays before any keyword: the spaces removed, then the cuts at "|" and ",".
void BM_RemoveSpacesAndCutHundredThousandTimes(benchmark::State& state) {
  for (auto _ : state) {
    size_t pieces = 0;
    for (int i = 0; i < kRuns; ++i) {
      std::string text;
      text.reserve(kText.size());
      for (char c : kText)
        if (c != ' ') text += c;
      for (std::string_view instruction : gis::SplitChar(text, '|')) {
        std::vector<std::string> args;
        for (std::string_view a : gis::SplitChar(instruction, ',')) args.emplace_back(a);
        pieces += args.size();
      }
    }
    benchmark::DoNotOptimize(pieces);
  }
  state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_RemoveSpacesAndCutHundredThousandTimes)->Unit(benchmark::kMillisecond);

}  // namespace
