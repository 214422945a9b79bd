// Save text speed: writing and reading a full save text (291 fields, a minimap region of 414,788
// cells with explored areas spread over it), as text only, through the save envelope, and through
// the save store with the file system (atomic replace, flushed to the device). Beside them the
// floor: the same text written and read with nothing but std::to_chars / std::from_chars for its
// 276 integer fields and memcpy for the rest; a write and a read together should stay within a
// small multiple of it.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/formats/envelope.h"

namespace {

// The room the reader loads and the writer names; nothing else of the scene is needed.
struct BenchRoom : ILevelBuildLogic, IPersistLevelState {
  void OpenLevel(std::string_view, std::function<void()>) override {}
  void SetDoorEndId(int) override {}
  bool ReleaseTemplateFromMemory(std::string_view) override { return false; }
  std::string GetLevelName() const override { return "q1_panselo_village_01"; }
  std::string GetLevelHoverWarp() const override { return "q1_phoenix_lab_02"; }
  void SetLevelHoverWarp(const std::string&) override {}
  void VideoSettings_Set(std::string_view, bool) override {}
};

struct BenchWorld {
  BenchWorld() {
    dir = (std::filesystem::temp_directory_path() / "qm-persistence-bench").string();
    std::filesystem::create_directories(dir);
    eng::EngineSettings s;
    s.data_dir = std::string(QM_SOURCE_DIR) + "/data";
    s.persistent_dir = dir;
    s.log_echo = false;
    eng::Engine::Reset(s);
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    QM2::save_data_handler = &store;
    QM2::services.level_builder = &room;
    QM2::services.persist_level = &room;
    for (size_t i = 0; i < save->_visited_minimap.size(); i += 3) save->_visited_minimap[i] = true;
    for (int i = 0; i < SaveFile::kBooleans; i += 2) save->_booleans[i] = true;
    for (auto& list : save->mission_appearance) list.assign(6, true);
    for (auto& list : save->mission_complete) list.assign(6, false);
    text = save->_NS_CompactSaveDataAsString();
  }
  ~BenchWorld() {
    QM2::services = CoreServices{};
    QM2::save_data_handler = nullptr;
    QM2::save_file = nullptr;
    save.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  BenchRoom room;
  SaveDataHandler store;
  std::unique_ptr<SaveFile> save;
  std::string text;
};

void BM_SaveTextWrite(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(w.save->_NS_CompactSaveDataAsString());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveTextRead(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) {
    QM2::level_load_in_progress = false;
    w.save->_NS_ProcessSaveDataString(w.text, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextRead)->Unit(benchmark::kMicrosecond);

void BM_SaveTextWriteAndRead(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) {
    const std::string text = w.save->_NS_CompactSaveDataAsString();
    QM2::level_load_in_progress = false;
    w.save->_NS_ProcessSaveDataString(text, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextWriteAndRead)->Unit(benchmark::kMicrosecond);

// The floor of a write and a read of the same text: the room and the 276 integers written with
// to_chars, everything after them copied in one piece; then the integers read back with from_chars
// and the rest copied out again.
void BM_SaveTextFloorWriteAndRead(benchmark::State& state) {
  BenchWorld w;
  constexpr int kInts = 276;
  const std::string& text = w.text;
  const size_t room_end = text.find(',');
  size_t rest_at = room_end;
  std::array<int, kInts> ints{};
  for (int k = 0; k < kInts; ++k) {
    const size_t from = rest_at + 1;
    rest_at = text.find(',', from);
    std::from_chars(text.data() + from, text.data() + rest_at, ints[static_cast<size_t>(k)]);
  }
  const std::string_view room(text.data(), room_end);
  const std::string_view rest(text.data() + rest_at, text.size() - rest_at);  // from the comma on
  std::string out;
  std::array<int, kInts> back{};
  std::string back_rest(rest.size(), '\0');
  for (auto _ : state) {
    out.clear();
    out.reserve(text.size() + 16);
    out.append(room);
    char buf[16];
    for (int v : ints) {
      out += ',';
      out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
    }
    const size_t at = out.size();
    out.resize(at + rest.size());
    std::memcpy(out.data() + at, rest.data(), rest.size());
    benchmark::DoNotOptimize(out.data());
    const char* p = out.data() + room_end;
    const char* end = out.data() + out.size();
    for (int k = 0; k < kInts; ++k) p = std::from_chars(p + 1, end, back[static_cast<size_t>(k)]).ptr;
    std::memcpy(back_rest.data(), p, back_rest.size());
    benchmark::DoNotOptimize(back.data());
    benchmark::DoNotOptimize(back_rest.data());
    benchmark::ClobberMemory();
  }
  if (out != text || back != ints) state.SkipWithError("the floor's text is not the save text");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextFloorWriteAndRead)->Unit(benchmark::kMicrosecond);

void BM_SaveTextThroughEnvelope(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) {
    std::vector<uint8_t> bytes = eng::WriteEnvelope(w.save->_NS_CompactSaveDataAsString());
    std::optional<std::string> back = eng::ReadEnvelope(bytes);
    QM2::level_load_in_progress = false;
    w.save->_NS_ProcessSaveDataString(*back, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextThroughEnvelope)->Unit(benchmark::kMicrosecond);

void BM_SaveTextThroughFiles(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) {
    w.store.save(w.save->_NS_CompactSaveDataAsString(), "file_0");
    std::string back;
    w.store.load(back, "file_0");
    QM2::level_load_in_progress = false;
    w.save->_NS_ProcessSaveDataString(back, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.text.size()));
}
BENCHMARK(BM_SaveTextThroughFiles)->Unit(benchmark::kMillisecond);

}  // namespace
