#pragma once
// A small room built in code for the window tests: a tile map with ground, a one-way platform,
// water, background tiles and one marked tile, a coin sprite and the main camera.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/tilemap.h"

namespace qmtest {

struct DemoRoom {
  eng::TileMap* map = nullptr;
  eng::Camera2D* camera = nullptr;
  eng::SpriteRenderer* coin = nullptr;

  // Tile numbers and where they are (cells; layer 2 unless told).
  static constexpr int kGround = 5;       // x 0..39, y 0..2
  static constexpr int kPlatform = 1554;  // x 10..14, y 7 (a four-digit number)
  static constexpr int kWater = 26;       // x 25..30, y 3..4, layer 3
  static constexpr int kBackground = 34;  // x 2..6, y 5..8, layer 0
  static constexpr int kMarked = 7;       // (20, 6) with the flags given
  static constexpr int kMarkedX = 20, kMarkedY = 6;
  static constexpr float kCoinX = 17, kCoinY = 5;
  static constexpr eng::Color kBackgroundColor{0.1f, 0.15f, 0.25f, 1};
};

// A temporary folder removed with its files when it goes out of scope.
struct ScopedTempDir {
  explicit ScopedTempDir(const std::string& tag);
  ~ScopedTempDir();
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Builds the room in the current engine; the camera looks at (20, 6) with a view 20 units high.
DemoRoom BuildDemoRoom(eng::Engine& e, uint8_t marked_flags = 0);

}  // namespace qmtest
