#pragma once
// Fixture for the room objects (animated tiles, attackable objects, water, the recycler): a real
// level builder with the world objects' templates, the spawn hub, particles and juice, a sprite
// library of named placeholder pictures ("tile_7", "item_5" ...), and rooms written as level files
// and opened the way the game opens them. One Step is one fixed step of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sprite_lib.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/level/placed_world_support.h"

namespace roomtest {

using leveltest::Live;
using leveltest::Obj;
using leveltest::Objects;
using leveltest::Only;

class RoomObjectsTest : public leveltest::LevelTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    LevelTest::SetUp();
    services_ = std::make_unique<leveltest::PlacedObjectServices>(E());
    Fill(QM2::sprite_lib->q1_tiles, "tile_", 200);
    Fill(QM2::sprite_lib->all_item_sprites, "item_", 300);
    // The per-room holder of timed callbacks, which every room load cancels.
    QM2::OBJ_CLR_ON_LVL_LOAD = E().CreateObject("OBJ_CLR_ON_LVL_LOAD");
  }
  void TearDown() override {
    services_.reset();
    LevelTest::TearDown();
  }
  static void Fill(SpriteLib::Sprites& set, const std::string& prefix, int n) {
    set.clear();
    for (int i = 0; i < n; ++i) {
      auto s = std::make_shared<eng::Sprite>();
      s->name = prefix + std::to_string(i);
      set.push_back(s);
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(kStep);
  }
  // Writes a 40 x 8 room (ground along its bottom row) of one objects group and opens it.
  bool OpenObjects(const std::string& room, const std::string& objects) {
    Write(room, leveltest::MapXml(40, 8, Objects("objects", objects)));
    return Open(room);
  }
  bool HasError(const std::string& text) const { return AllErrors().find(text) != std::string::npos; }

  // A tile taken from the builder's pool and set up plainly (white, lit, speed 1) at a point.
  AnimatedTileLogic* Tile(eng::Vec3 at, int anim = -1, int sprite = 0, int loot = -1) {
    AnimatedTileLogic* t = builder->GetAnimatedTile(at);
    t->Set(anim, sprite, loot, "bg_tiles", 10, eng::Color::White(), 1.f, 0.f, 1.f, 1.f, false, 1.f);
    return t;
  }
  // The name of the picture a renderer shows ("" for none).
  static std::string Picture(const eng::SpriteRenderer* r) {
    return r && r->sprite() ? r->sprite()->name : "";
  }

  std::unique_ptr<leveltest::PlacedObjectServices> services_;
};

}  // namespace roomtest
