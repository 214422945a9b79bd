#pragma once
// Level tests: a scene with the level builder and the services it calls, a data folder whose
// Levels/ holds the game's rooms plus files the tests write, and helpers that write level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/base64.h"
#include "engine/formats/zlib_stream.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/tilemap.h"
#include "level/level_build_logic.h"
#include "level/terrain_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "world/placed_world_content.h"
#include "world/world_content.h"

namespace leveltest {

namespace fs = std::filesystem;

using qmtest::ResetHub;  // the hub starts empty for every room test

// The bytes of tile ids as a layer's data text: Base64 of a zlib stream of 32-bit little-endian ids.
inline std::string TileData(const std::vector<uint32_t>& ids) {
  std::vector<uint8_t> raw;
  for (uint32_t g : ids)
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(g >> (8 * b)));
  std::vector<uint8_t> z = eng::Deflate(raw);
  return eng::Base64Encode(std::span<const uint8_t>(z));
}

inline std::string LayerXml(const std::string& name, int w, int h, const std::string& data,
                            const std::string& properties = {}) {
  std::string s = " <layer name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                  std::to_string(h) + "\">\n";
  if (!properties.empty()) s += "  <properties>\n" + properties + "  </properties>\n";
  s += "  <data encoding=\"base64\" compression=\"zlib\">\n   " + data + "\n  </data>\n </layer>\n";
  return s;
}

inline std::string Layer(const std::string& name, int w, int h, const std::vector<uint32_t>& ids,
                         const std::string& properties = {}) {
  return LayerXml(name, w, h, TileData(ids), properties);
}

inline std::string Property(const std::string& name, const std::string& value) {
  return "   <property name=\"" + name + "\" value=\"" + value + "\"/>\n";
}

inline std::string MapXml(int w, int h, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" tilewidth=\"16\" tileheight=\"16\">\n <tileset firstgid=\"1\" name=\"q1_tiles\" "
         "tilewidth=\"16\" "
         "tileheight=\"16\" tilecount=\"4096\" columns=\"64\"/>\n" +
         body + "</map>\n";
}

inline std::string Objects(const std::string& group, const std::string& objects) {
  return " <objectgroup name=\"" + group + "\">\n" + objects + " </objectgroup>\n";
}

inline std::string Obj(const std::string& attrs) { return "  <object " + attrs + "/>\n"; }

// The line of the first occurrence of `needle` in `text` (1-based; 0 when it is not there).
inline int LineOf(const std::string& text, const std::string& needle) {
  size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// An attack with the bomb effect (breaks pieces destroyed by bombs).
inline Hitbox_AttackStat Bomb() {
  Hitbox_AttackStat a;
  a.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
  return a;
}

// The active components of a kind in the scene, and the one of them (none unless exactly one).
template <class T>
std::vector<T*> Live() {
  return eng::engine().FindObjectsOfType<T>();
}
template <class T>
T* Only() {
  std::vector<T*> all = Live<T>();
  return all.size() == 1 ? all[0] : nullptr;
}

class LevelTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    scratch_ = qmtest::MakeTempDir("qm-levels");
    const std::string data = qmtest::DataDir();
    fs::create_directory_symlink(fs::path(data) / "engine", fs::path(scratch_) / "engine");
    fs::create_directory_symlink(fs::path(data) / "Data", fs::path(scratch_) / "Data");
    fs::create_directory_symlink(fs::path(data) / "Anim", fs::path(scratch_) / "Anim");  // the door, belt and node animators
    fs::create_directories(fs::path(scratch_) / "Levels");
    for (const auto& f : fs::directory_iterator(fs::path(data) / "Levels"))
      fs::copy_file(f.path(), fs::path(scratch_) / "Levels" / f.path().filename());
    E().resources().SetDataDir(scratch_);

    save_ = std::make_unique<SaveFile>();
    QM2::save_file = save_.get();
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    lights = E().CreateObject("LightEngine")->AddComponent<LightEngine>();
    eng::Object* cam = E().CreateObject("MainCam");
    cam->AddComponent<eng::Camera2D>();
    camera = cam->AddComponent<CameraLogic>();
    world::RegisterWorldContent(E());
    RegisterPlacedWorldObjects(E());  // the world objects' fixed pools (water, pipes, zones, ...)
    builder = E().CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
    Frames(2);  // the builder's start opens the title room, which settles a frame later
  }
  void TearDown() override {
    ResetHub();
    save_.reset();
    EngineTest::TearDown();
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }

  void Write(const std::string& level, const std::string& text) {
    std::ofstream(fs::path(scratch_) / "Levels" / (level + ".xml"), std::ios::binary) << text;
  }
  // Opens a room and lets the load settle; true when the completion action ran.
  bool Open(const std::string& level) {
    eng::Log::ClearRecent();
    bool done = false;
    builder->OpenLevel(level, [&done] { done = true; });
    Frames(1);
    return done;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const eng::LogEntry& e : eng::Log::Recent())
      if (e.kind == eng::LogKind::Error || e.kind == eng::LogKind::Exception) out.push_back(e.message);
    return out;
  }
  std::string AllErrors() const {
    std::string s;
    for (const std::string& e : Errors()) s += e + "\n";
    return s;
  }
  // Writes and opens a room that fails to build: one error that holds `message` and names the file
  // and the line of `needle` in `text` (where the reader stood).
  void ExpectBuildError(const std::string& room, const std::string& text, const std::string& message,
                        const std::string& needle) {
    Write(room, text);
    EXPECT_TRUE(Open(room));  // the load settles either way
    ASSERT_EQ(Errors().size(), 1u) << AllErrors();
    EXPECT_NE(Errors()[0].find(message), std::string::npos) << Errors()[0];
    const std::string where = "Levels/" + room + ".xml, line " + std::to_string(LineOf(text, needle));
    EXPECT_NE(Errors()[0].find(where), std::string::npos) << Errors()[0];
  }
  std::vector<TerrainLogic*> LiveTerrain() const {
    std::vector<TerrainLogic*> out;
    for (eng::Object* o : eng::engine().pools().Live(builder->terrain_template))
      if (auto* t = o->GetComponent<TerrainLogic>()) out.push_back(t);
    return out;
  }
  TerrainLogic* TerrainWithCode(const std::string& code) const {
    for (TerrainLogic* t : LiveTerrain())
      if (t->_object_code == code) return t;
    return nullptr;
  }
  // A tile-map cell by column and row counted from the top of the map.
  int Tile(int column, int row, int layer) const {
    return builder->tile_map->GetTile(column, 127 - row, layer);
  }
  uint8_t Flags(int column, int row, int layer) const {
    return builder->tile_map->GetTileFlags(column, 127 - row, layer);
  }

  std::string scratch_;
  std::unique_ptr<SaveFile> save_;
  DirectorLogic* director = nullptr;
  SoundGenerator* sound = nullptr;
  LightEngine* lights = nullptr;
  CameraLogic* camera = nullptr;
  LevelBuildLogic* builder = nullptr;
};

// A room with the game data, the impact reactions, particles, juice and the spawn hub.
class HubRoomTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    store_ = std::make_unique<SaveDataHandler>();
    QM2::save_data_handler = store_.get();
    DB::LoadGameData(false);
    Hurtbox::_ipeas_map.clear();
    Hurtbox::Load_IPEAS_RxnsFromCSV();
    E().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
    E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    hub = E().CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();
  }
  void TearDown() override {
    Hurtbox::_ipeas_map.clear();
    QM2::item_gen = nullptr;
    QM2::juicer = nullptr;
    QM2::p_g = nullptr;
    QM2::save_data_handler = nullptr;
    LevelTest::TearDown();
    store_.reset();
  }

  std::unique_ptr<SaveDataHandler> store_;
  ItemGenerator* hub = nullptr;
};

}  // namespace leveltest
