// The log file: 1,000 enciphered lines each opening and closing the file (LogcatFile::Log), next to
// the same 1,000 through the held writer (LogInfinite, closed by LogInfiniteEnd).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "port/logcat_file.h"

namespace {

constexpr int kLines = 1000;

void StartRun() {
  qmbench::FreshEngine("qm-log-file-bench");
  eng::engine().files().Delete("LogcatFile_log.txt");
  LogcatFile::Reset();
  LogcatFile::isEncrypt = true;
  LogcatFile::Init();
}

void BM_LogLinesOpeningTheFileEach(benchmark::State& state) {
  StartRun();
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) LogcatFile::Log("tipChanging start", false, "LogColor", 712);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  LogcatFile::Reset();
}
BENCHMARK(BM_LogLinesOpeningTheFileEach)->Unit(benchmark::kMillisecond);

void BM_LogLinesThroughTheHeldWriter(benchmark::State& state) {
  StartRun();
  for (auto _ : state) {
    for (int i = 0; i < kLines - 1; ++i) LogcatFile::LogInfinite("tipChanging start", "LogColor", 712);
    LogcatFile::LogInfiniteEnd("tipChanging end", "LogColor", 712);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  LogcatFile::Reset();
}
BENCHMARK(BM_LogLinesThroughTheHeldWriter)->Unit(benchmark::kMillisecond);

}  // namespace
