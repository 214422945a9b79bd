#pragma once
// Rooms of puzzle elements for the puzzle tests: a level builder with the services the elements
// call (sounds through the real sound service, read back from the mixer's record), a floor along the
// room's bottom row, a stand-in player (a box on the player layer that records the commands it is
// sent), a listener on the bus that records what an id receives, and a log of particle requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/i_puzzle_element.h"
#include "core/i_vizu_script.h"
#include "core/senses_services.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/level/level_test_support.h"
#include "tests/level/placed_world_support.h"
#include "tests/support/sfx_record.h"

namespace puzzletest {

using leveltest::MapXml;
using leveltest::Objects;

// The player's stand-in: a 0.5 x 1.4 box on the player layer.
struct Hero : eng::Component, IVizuScript {
  std::vector<VIZU_CMD> commands;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD c, float) override { commands.push_back(c); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Transform* GetTransform() override { return &transform(); }
  int Count(VIZU_CMD c) const {
    int n = 0;
    for (VIZU_CMD x : commands) n += x == c;
    return n;
  }
};

// What one bus id received, in order.
struct BusListener : IPuzzleElement {
  std::vector<PUZZLE_MSG> got;
  void Activate(PUZZLE_MSG msg) override { got.push_back(msg); }
};

struct ParticleLog : IParticleService {
  struct Request {
    ParticleGenerator_C_PART kind;
    eng::Vec3 at;
    std::optional<std::string> color;
  };
  std::vector<Request> requests;
  void GenerateCustomParticles(ParticleGenerator_C_PART kind, eng::Vec3 at, int, eng::Vec2, DIRECTION,
                               std::optional<std::string> color, bool) override {
    requests.push_back({kind, at, std::move(color)});
  }
  int Count(ParticleGenerator_C_PART kind) const {
    int n = 0;
    for (const Request& r : requests) n += r.kind == kind;
    return n;
  }
};

class PuzzleRoomTest : public leveltest::LevelTest {
 protected:
  static constexpr int kWidth = 16, kHeight = 8;
  // World height of the floor's top (the room's bottom row is solid).
  static constexpr float kFloorTop = 127.5f - (kHeight - 1);

  void SetUp() override {
    LevelTest::SetUp();
    // The room tests' scratch folder links the animation controllers of the elements' templates
    // (their events pace the spawners).
    services_ = std::make_unique<leveltest::PlacedObjectServices>(E());
    // The holder every room load cancels, as the hub's start-up makes it.
    QM2::OBJ_CLR_ON_LVL_LOAD = E().CreateObject("OBJ_CLR_ON_LVL_LOAD");
    saved_particles_ = QM2::services.particles;
    QM2::services.particles = &particles;
    // Named placeholder pictures, so that tests can tell which slot a sprite shows.
    SpriteLib& lib = *QM2::sprite_lib;
    for (auto [set, name] : {std::pair{&lib.puzzle_sprites, "puzzle"},
                             {&lib.hud_sprites, "hud"},
                             {&lib.projectile_sprites, "projectile"},
                             {&lib.liftable_sprites, "liftable"}}) {
      set->clear();
      for (int i = 0; i < 128; ++i)
        set->push_back(
            E().Service<eng::RenderSystem>().GetSprite(std::string(name) + "_sprites/" + std::to_string(i)));
    }
  }
  // Whether the renderer shows slot `slot` of the puzzle pictures.
  static bool Shows(const eng::SpriteRenderer* sprite, int slot) {
    return sprite && sprite->sprite() == QM2::sprite_lib->puzzle_sprites[static_cast<size_t>(slot)];
  }
  void TearDown() override {
    QM2::services.particles = saved_particles_;
    QM2::vizu_script = nullptr;
    services_.reset();
    LevelTest::TearDown();
  }

  // A puzzle object over the tiles (tx, ty) .. (tx + tw - 1, ty + th - 1) with a settings text.
  static std::string Puzzle(int tx, int ty, const std::string& settings, int tw = 1, int th = 1,
                            const std::string& name = "puzzle") {
    return leveltest::Obj("name=\"" + name + "\" x=\"" + std::to_string(tx * 16) + "\" y=\"" +
                          std::to_string(ty * 16) + "\" width=\"" + std::to_string(tw * 16) + "\" height=\"" +
                          std::to_string(th * 16) + "\" type=\"" + settings + "\"");
  }
  // A point puzzle object at pixel (x, y) with a polyline (pixels from the point).
  static std::string Line(int x, int y, const std::string& points, const std::string& settings) {
    return "  <object name=\"puzzle\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" type=\"" + settings + "\">\n   <polyline points=\"" + points + "\"/>\n  </object>\n";
  }
  // World centre of a tile (column, row from the top).
  static eng::Vec3 TileCentre(int tx, int ty) { return {tx * 1.f, 127.f - ty, 0.f}; }

  // Writes and opens a room with the floor and the objects; no errors allowed.
  void Build(const std::string& room, const std::string& objects) {
    const std::string floor = "  <object x=\"0\" y=\"" + std::to_string((kHeight - 1) * 16) + "\" width=\"" +
                              std::to_string(kWidth * 16) + "\" height=\"16\"/>\n";
    Write(room, MapXml(kWidth, kHeight, Objects("solid_collisions", floor) + Objects("objects_a", objects)));
    ASSERT_TRUE(Open(room));
    ASSERT_EQ(AllErrors(), "");
  }
  // The error message of building a room with the objects.
  std::string BuildError(const std::string& room, const std::string& objects) {
    Write(room, MapXml(kWidth, kHeight, Objects("objects_a", objects)));
    Open(room);
    return AllErrors();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  // Steps until the load is more than `seconds` old.
  void SettleFor(float seconds) {
    while (E().time().time - LevelBuildLogic::time_level_loaded <= seconds) Steps(1);
  }

  Hero* PlaceHero(eng::Vec3 at) {
    eng::Object* o = E().CreateObject("Vizu");
    o->SetLayer(GL::num_layer_PLAYER);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 1.4f});
    hero = o->AddComponent<Hero>();
    QM2::vizu_script = hero;
    return hero;
  }
  // Listens on a bus id of the built room.
  BusListener& Listen(int id) {
    listeners_.push_back(std::make_unique<BusListener>());
    LevelBuildLogic::_AddPuzzleElement(listeners_.back().get(), id);
    return *listeners_.back();
  }
  template <class T>
  std::vector<T*> Live(const char* template_name) {
    std::vector<T*> out;
    for (eng::Object* o : E().pools().Live(template_name))
      if (T* t = o->GetComponent<T>()) out.push_back(t);
    return out;
  }
  template <class T>
  T* One(const char* template_name) {
    std::vector<T*> all = Live<T>(template_name);
    return all.size() == 1 ? all[0] : nullptr;
  }
  static PUZZLE_MSG Last(int id) { return LevelBuildLogic::_last_puzzle_messages[static_cast<size_t>(id)]; }
  // Plays of an uncommon sound, and of a common slot, since the last ClearSfxPlays.
  static int Plays(const std::string& name) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += !p.common && p.name == name;
    return n;
  }
  static int CommonPlays(int slot) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }

  ParticleLog particles;
  Hero* hero = nullptr;

 private:
  std::unique_ptr<leveltest::PlacedObjectServices> services_;
  IParticleService* saved_particles_ = nullptr;
  std::vector<std::unique_ptr<BusListener>> listeners_;
};

}  // namespace puzzletest
