// Room load: OpenLevel of a 400 x 128 room with six tile layers, 2,000 collision boxes and 300
// placed objects, beside the bare cost of reading the same file's XML and inflating its tile data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/base64.h"
#include "engine/formats/xml_reader.h"
#include "engine/formats/zlib_stream.h"
#include "level/level_build_logic.h"
#include "script/director_logic.h"
#include "world/placed_world_content.h"
#include "world/world_content.h"

namespace {

namespace fs = std::filesystem;
// The room's size in tiles and how much goes into it. Both benchmarks build their text from these
// numbers, and the XML benchmark reads kW * kH ids per layer, so the two stay in step when one
// changes. The config object in BenchRoom does not follow: its 6400 by 2048 is kW * 16 by kH * 16
// written out.
constexpr int kW = 400, kH = 128, kLayers = 6, kBoxes = 2000, kObjects = 300;

// An unset and an empty QM_DATA_DIR count the same: both fall back to the data folder of the
// source tree.
std::string DataDir() {
  const char* env = std::getenv("QM_DATA_DIR");
  return env && *env ? env : std::string(QM_SOURCE_DIR) + "/data";
}

// Gives one layer's tile ids as the room file stores them: 51,200 four-byte ids, deflated and then
// turned into base64 text. The ids are a fixed formula of row, column and layer, so each run loads
// the same tiles.
std::string TileData(int layer) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(kW) * kH * 4);
  for (int r = 0; r < kH; ++r)
    for (int c = 0; c < kW; ++c) {
      // One cell in five is 0, the others hold 1 to 900. In row 0 of layer 0, column 0 gives 0 and
      // column 1 gives 1 + 1 = 2. The layer number shifts the pattern, so the layers differ from
      // each other.
      uint32_t g =
          ((r * 7 + c * 3 + layer) % 5 == 0) ? 0u : static_cast<uint32_t>(1 + (r * kW + c + layer) % 900);
      if ((c + r) % 11 == 0) g |= 0x80000000u;
      // Lowest byte first, the order in which ReadUInt32LE takes them back. Row 0, column 11 of
      // layer 0 is 12 with the top bit set, written as 0C 00 00 80.
      for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(g >> (8 * b)));
    }
  std::vector<uint8_t> z = eng::Deflate(raw);
  return eng::Base64Encode(std::span<const uint8_t>(z));
}

std::string BenchRoom() {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
      std::to_string(kW) + "\" height=\"" + std::to_string(kH) + "\" tilewidth=\"16\" tileheight=\"16\">\n";
  for (int l = 0; l < kLayers; ++l)
    s += " <layer name=\"" + std::string(l % 2 ? "front_" : "back_") + std::to_string(l) + "\" width=\"" +
         std::to_string(kW) + "\" height=\"" + std::to_string(kH) +
         "\">\n  <data encoding=\"base64\" compression=\"zlib\">\n   " + TileData(l) +
         "\n  </data>\n </layer>\n";
  s += " <objectgroup name=\"meta\">\n  <object name=\"lighting\" type=\"shader=diffuse;intensity=1\" "
       "x=\"0\" y=\"0\" "
       "width=\"16\" height=\"16\"/>\n  <object name=\"config\" x=\"0\" y=\"0\" width=\"6400\" "
       "height=\"2048\"/>\n"
       " </objectgroup>\n <objectgroup name=\"solid_collisions\">\n";
  for (int i = 0; i < kBoxes; ++i) {
    // The moduli leave room for the largest box, 4 tiles wide and 2 high: x ends at 395 and y at
    // 125, so the far edges reach 399 and 127 at most. A pair of x and y first repeats after 2,772
    // boxes, so these 2,000 all have different corners.
    int x = (i * 37) % (kW - 4), y = (i * 13) % (kH - 2);
    s += "  <object x=\"" + std::to_string(x * 16) + "\" y=\"" + std::to_string(y * 16) + "\" width=\"" +
         std::to_string(16 * (1 + i % 4)) + "\" height=\"32\"" + (i % 3 ? " type=\"profile=DIRT\"" : "") +
         "/>\n";
  }
  s += " </objectgroup>\n <objectgroup name=\"objects_main\">\n";
  // A mix of the placed kinds: lights, animated tiles, doors, arrival points, triggers, spikes, tutorial
  // zones, puzzle walls and switches (16 elements on the bus: 6 walls and 10 switches), attackable
  // objects, block fields, AI zones and song fields.
  for (int i = 0; i < kObjects; ++i) {
    int x = (i * 21) % kW, y = (i * 5) % kH;
    std::string kind, type;
    switch (i % 10) {
      case 0:
        kind = "bulb";
        type = "color=ffd080;intensity=2";
        break;
      case 1:
        kind = "AT";
        type = "anim=2;sort=fg_tiles,20";
        break;
      case 2:
        kind = "door";
        type = "open=bench_room;id=" + std::to_string(i);
        break;
      case 3:
        kind = "end_door";
        type = "id=" + std::to_string(i) + ";facing=right";
        break;
      case 4:
        kind = "trigger";
        type = "GIS=NOTHING;timeout=2";
        break;
      case 5:
        kind = "spike";
        type = "attack=SPIKES;kb_angle=90";
        break;
      case 6:
        kind = "tutorial_trigger";
        type = "tut_msg=JUMP_TUT";
        break;
      case 7:
        kind = "trigger";
        type = "GIS=NOTHING;behavior=LOOT_ONLY";
        break;
      case 8: {  // 6 walls; the rest attackable objects, AI zones, block fields and song fields
        static const char* const kOthers[][2] = {{"AONC", "type=CACTI_S"},
                                                 {"AIZ", "avoid"},
                                                 {"block_field", ""},
                                                 {"song_field", "desired_song=1"}};
        const auto& other = kOthers[(i / 10) % 4];
        // Within this case i % 25 is 8 only for 8, 58, 108, 158, 208 and 258, whose puzzle ids i /
        // 25 are the even numbers 0 to 10. The other 24 take turns by their tens: 18 gives entry
        // 1, an AI zone, and 28 gives entry 2, a block field.
        kind = i % 25 == 8 ? "puzzle" : other[0];
        type = i % 25 == 8 ? "type=p_solidwall;profile=0;puzzle_id=" + std::to_string(i / 25) : other[1];
        break;
      }
      default:  // 10 switches, the rest animated tiles
        kind = i % 30 == 9 ? "puzzle" : "AT";
        // The ids start at 12, past the walls' highest of 10: object 9 gets 12, 39 gets 13, and so
        // on to 279 with 21. No switch shares an id with a wall.
        type = i % 30 == 9 ? "type=p_hitswitch;profile=1;puzzle_id=" + std::to_string(12 + i / 30) : "anim=2";
        break;
    }
    s += "  <object name=\"" + kind + "\" type=\"" + type + "\" x=\"" + std::to_string(x * 16) + "\" y=\"" +
         std::to_string(y * 16) + "\" width=\"16\" height=\"16\"/>\n";
  }
  s += " </objectgroup>\n</map>\n";
  return s;
}

// A temporary data folder holding the generated room, and an engine running on that folder. The
// files have to be in place before the engine is reset onto them, and the engine has to leave the
// folder before it is deleted.
struct Scene {
  std::string dir;
  std::string text;
  std::unique_ptr<SaveFile> save;
  LevelBuildLogic* builder = nullptr;

  Scene() {
    dir = (fs::temp_directory_path() / ("qm-level-bench-" + std::to_string(std::random_device{}()))).string();
    // Levels is a real folder and not a link, because bench_room.xml is written into it: through a
    // link the file would land in the bundled data.
    fs::create_directories(fs::path(dir) / "Levels");
    // Everything but the rooms is the bundled data's own.
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDir()))
      if (entry.is_directory() && entry.path().filename() != "Levels")
        fs::create_directory_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    fs::copy_file(fs::path(DataDir()) / "Levels" / "game_start.xml",
                  fs::path(dir) / "Levels" / "game_start.xml");
    text = BenchRoom();
    // The stream is a temporary, closed at the end of this statement, so the room is complete on
    // disk before the engine starts.
    std::ofstream(fs::path(dir) / "Levels" / "bench_room.xml", std::ios::binary) << text;
    eng::EngineSettings s;
    s.data_dir = dir;
    s.log_echo = false;
    eng::Engine& e = eng::Engine::Reset(s);
    eng::Log::SetEcho(false);
    save = std::make_unique<SaveFile>();
    // QM2 gets a bare pointer while the Scene keeps ownership, so the destructor clears it before
    // save is freed.
    QM2::save_file = save.get();
    e.CreateObject("Director")->AddComponent<DirectorLogic>();
    e.CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    e.CreateObject("LightEngine")->AddComponent<LightEngine>();
    e.CreateObject("MainCam")->AddComponent<CameraLogic>();
    world::RegisterWorldContent(e);
    RegisterPlacedWorldObjects(e);
    builder = e.CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
    e.RunFrames(2);
  }
  ~Scene() {
    QM2::save_file = nullptr;
    eng::Engine::Reset(eng::EngineSettings{DataDir(), "", 0.02f, 12345, false});
    std::error_code ec;
    // Deletes the links themselves, not the bundled folders they point to. The error_code form
    // reports a failed removal without throwing, which a destructor must not do.
    fs::remove_all(dir, ec);
  }
};

void BM_OpenLevel(benchmark::State& state) {
  Scene scene;
  // The first load also makes the pools' pieces and the tile map's chunks, once a session: the
  // loads measured are those that follow.
  scene.builder->OpenLevel("bench_room", nullptr);
  eng::engine().Step(1.f / 60.f);
  // Drops what the warm-up load logged, so that the check after the loop looks at the timed loads.
  eng::Log::ClearRecent();
  for (auto _ : state) {
    scene.builder->OpenLevel("bench_room", nullptr);
    eng::engine().Step(1.f / 60.f);
  }
  // A room that stopped half-way would be measured short.
  for (const eng::LogEntry& entry : eng::Log::Recent())
    if (entry.kind == eng::LogKind::Error || entry.kind == eng::LogKind::Exception) {
      state.SkipWithError(entry.message.substr(0, 400).c_str());
      return;
    }
  // Read once after the last load: the counters show the pools as they stand then and are not
  // added up over the iterations.
  state.counters["terrain"] =
      static_cast<double>(eng::engine().pools().CountLive(scene.builder->terrain_template));
  state.counters["triggers"] =
      static_cast<double>(eng::engine().pools().CountLive(scene.builder->trigger_template));
  state.counters["doors"] =
      static_cast<double>(eng::engine().pools().CountLive(scene.builder->door_template));
  state.counters["puzzle_elements"] = LevelBuildLogic::_puzzle_element_index;
  state.counters["attackables"] =  // attackable objects and block fields
      static_cast<double>(eng::engine().pools().CountLive(scene.builder->AONC_template));
  state.counters["zones"] =
      static_cast<double>(eng::engine().pools().CountLive(scene.builder->ai_zone_template));
  state.counters["file_MB"] = static_cast<double>(scene.text.size()) / 1e6;
}
BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);

// Reading the file's XML node by node and inflating every layer's ids, without building anything.
void BM_ReadXmlAndInflate(benchmark::State& state) {
  // Made once outside the loop, so neither generating the text nor any disk access is in the time.
  std::string text = BenchRoom();
  for (auto _ : state) {
    eng::XmlReader reader(text);
    uint64_t sum = 0;
    while (reader.Read()) {
      if (!reader.IsElement("data")) continue;
      std::vector<uint8_t> z = eng::Base64Decode(reader.ReadElementContentAsString());
      eng::InflateStream s(z);
      // Adding up every id, 307,200 over the six layers, and handing the sum to DoNotOptimize
      // keeps the compiler from dropping the reads.
      for (int i = 0; i < kW * kH; ++i) sum += s.ReadUInt32LE();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadXmlAndInflate)->Unit(benchmark::kMillisecond);

}  // namespace
