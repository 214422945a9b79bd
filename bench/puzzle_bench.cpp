// One fixed step of a built room with 60 weight switches and 40 lasers (20 lines, 20 blocks, half of
// them blinking) watching, beside the same room without them; ten crates rest on switches and a box
// on the player layer stands in one laser. BM_Ratio times both rooms in turn and reports with / without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "script/director_logic.h"
#include "world/liftable_content.h"
#include "world/placed_world_content.h"
#include "world/world_content.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 120, kH = 24, kSwitches = 60, kLasers = 40, kCrates = 10;
constexpr int kFloorRow = kH - 2;  // the floor's top row

std::string DataDir() {
  const char* env = std::getenv("QM_DATA_DIR");
  return env && *env ? env : std::string(QM_SOURCE_DIR) + "/data";
}

std::string Rect(const char* name, int tx, int ty, int tw, int th, const std::string& type) {
  return "  <object name=\"" + std::string(name) + "\" x=\"" + std::to_string(tx * 16) + "\" y=\"" +
         std::to_string(ty * 16) + "\" width=\"" + std::to_string(tw * 16) + "\" height=\"" +
         std::to_string(th * 16) + "\"" + (type.empty() ? "" : " type=\"" + type + "\"") + "/>\n";
}

// The room: a floor, a few ledges and crates, with or without the checkers.
std::string Room(bool checkers) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
      std::to_string(kW) + "\" height=\"" + std::to_string(kH) +
      "\" tilewidth=\"16\" tileheight=\"16\">\n <objectgroup name=\"solid_collisions\">\n";
  s += Rect("-", 0, kFloorRow, kW, 2, "");
  for (int i = 0; i < 12; ++i) s += Rect("-", 4 + i * 9, 10, 4, 1, "");
  s += " </objectgroup>\n <objectgroup name=\"objects_main\">\n";
  for (int i = 0; i < kCrates; ++i) s += Rect("L", 2 + i * 6, kFloorRow - 1, 1, 1, "type=Q1_WOOD_L");
  if (checkers) {
    // 20 on the floor, every third column (the crates stand on ten of them), 40 on the ledges.
    for (int i = 0; i < kSwitches; ++i) {
      const int j = i - 20;
      const int tx = i < 20 ? 2 + i * 3 : 4 + (j / 4) * 9 + j % 4, ty = i < 20 ? kFloorRow - 1 : 9;
      s += Rect("puzzle", tx, ty, 1, 1, "type=p_weightswitch;puzzle_id=" + std::to_string(i % 20));
    }
    for (int i = 0; i < kLasers; ++i) {
      const std::string blink = i % 2 ? ";instruction=intervals,0,40,40" : "";
      if (i < kLasers / 2)
        s += "  <object name=\"puzzle\" x=\"" + std::to_string((3 + i * 5) * 16) + "\" y=\"" +
             std::to_string((kFloorRow - 1) * 16) +
             "\" type=\"type=p_triplaser;puzzle_id=" + std::to_string(i % 20) + blink +
             "\">\n   <polyline points=\"0,0 48,0\"/>\n  </object>\n";
      else
        s += Rect("puzzle", 4 + (i - kLasers / 2) * 5, 14, 2, 2,
                  "type=p_triplaserblock;puzzle_id=" + std::to_string(i % 20) + blink);
    }
  }
  s += " </objectgroup>\n</map>\n";
  return s;
}

struct Scene {
  std::string dir;
  std::unique_ptr<SaveFile> save;
  LevelBuildLogic* builder = nullptr;

  Scene() {
    dir =
        (fs::temp_directory_path() / ("qm-puzzle-bench-" + std::to_string(std::random_device{}()))).string();
    fs::create_directories(fs::path(dir) / "Levels");
    for (const char* sub : {"engine", "Data", "Anim"})
      fs::create_directory_symlink(fs::path(DataDir()) / sub, fs::path(dir) / sub);
    fs::copy_file(fs::path(DataDir()) / "Levels" / "game_start.xml",
                  fs::path(dir) / "Levels" / "game_start.xml");
    std::ofstream(fs::path(dir) / "Levels" / "with_checkers.xml", std::ios::binary) << Room(true);
    std::ofstream(fs::path(dir) / "Levels" / "without_checkers.xml", std::ios::binary) << Room(false);
    eng::EngineSettings s;
    s.data_dir = dir;
    s.log_echo = false;
    eng::Engine& e = eng::Engine::Reset(s);
    eng::Log::SetEcho(false);
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    QM2::OBJ_CLR_ON_LVL_LOAD = e.CreateObject("OBJ_CLR_ON_LVL_LOAD");
    e.CreateObject("Director")->AddComponent<DirectorLogic>();
    e.CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    e.CreateObject("LightEngine")->AddComponent<LightEngine>();
    e.CreateObject("MainCam")->AddComponent<CameraLogic>();
    qm::FillSpriteLib(e, *e.CreateObject("SpriteLib")->AddComponent<SpriteLib>());
    RegisterLiftableContent(e);
    world::RegisterWorldContent(e);
    RegisterPlacedWorldObjects(e);
    builder = e.CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
    e.RunFrames(2);
    // The player's stand-in: a box on the player layer inside the first laser.
    eng::Object* hero = e.CreateObject("Vizu");
    hero->SetLayer(GL::num_layer_PLAYER);
    hero->transform().SetPosition({4.f, 127.5f - kFloorRow + 0.7f, 0});  // on the floor
    hero->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 1.4f});
  }
  void Open(const char* room) {
    eng::Log::ClearRecent();
    builder->OpenLevel(room, nullptr);
    for (const eng::LogEntry& l : eng::Log::Recent())  // a room that does not build says so
      if (l.kind == eng::LogKind::Error || l.kind == eng::LogKind::Exception)
        std::fprintf(stderr, "%s: %s\n", room, l.message.c_str());
    for (int i = 0; i < 60; ++i) eng::engine().Step(0.02f);  // crates land, switches settle
  }
  ~Scene() {
    QM2::save_file = nullptr;
    QM2::OBJ_CLR_ON_LVL_LOAD = nullptr;
    QM2::sprite_lib = nullptr;
    eng::Engine::Reset(eng::EngineSettings{DataDir(), "", 0.02f, 12345, false});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Frames of one fixed step each (0.02 s).
void BM_FixedStep(benchmark::State& state) {
  Scene scene;
  const bool with = state.range(0) != 0;
  scene.Open(with ? "with_checkers" : "without_checkers");
  for (auto _ : state) eng::engine().Step(0.02f);
  state.SetLabel(with ? "60 weight switches + 40 lasers" : "without them");
  state.counters["checkers"] = static_cast<double>(eng::engine().pools().CountLive("PuzzleMassChecker"));
}
BENCHMARK(BM_FixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both rooms timed in turn over 500 steps each; "ratio" is the room with the checkers over the one
// without.
void BM_Ratio(benchmark::State& state) {
  Scene scene;
  using Clock = std::chrono::steady_clock;
  auto time_room = [&](const char* room) {
    scene.Open(room);
    const auto t0 = Clock::now();
    for (int i = 0; i < 500; ++i) eng::engine().Step(0.02f);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / 500.0;
  };
  double with = 0, without = 0;
  for (auto _ : state) {
    with += time_room("with_checkers");
    without += time_room("without_checkers");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["with_us"] = with / n;
  state.counters["without_us"] = without / n;
  state.counters["ratio"] = with / without;
}
BENCHMARK(BM_Ratio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
