/*
 * Fills the caller's engine with a fixed scene whose cells and colours tests can check by
 * position, and manages a scratch folder on disk. The returned DemoRoom holds plain pointers to
 * components attached to objects created in that engine, so it must not be used after they are
 * gone.
 */
#include "tests/engine/window/demo_room.h"

#include "engine/render/render_system.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

ScopedTempDir::ScopedTempDir(const std::string& tag) : path(MakeTempDir(tag)) {}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal through ec instead of throwing, which a
  // destructor must not do.
  std::filesystem::remove_all(path, ec);
}

DemoRoom BuildDemoRoom(eng::Engine& e, uint8_t marked_flags) {
  DemoRoom room;
  eng::Object* cam = e.CreateObject("Main Camera");
  cam->transform().SetPosition({20, 6, -10});
  room.camera = cam->AddComponent<eng::Camera2D>();
  room.camera->SetZoom(2.25f);
  room.camera->SetBackgroundColor(DemoRoom::kBackgroundColor);
  room.camera->SetAsMain();

  eng::Object* tiles = e.CreateObject("AllTiles Render Data");
  room.map = tiles->AddComponent<eng::TileMap>();
  const int bg = e.tables().SortingLayerNameToID("bg_tiles");
  const int fg = e.tables().SortingLayerNameToID("fg_tiles");
  room.map->SetLayerSorting(0, bg, 0);
  room.map->SetLayerSorting(2, bg, 10);
  room.map->SetLayerSorting(3, fg, 0);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 3; ++y) room.map->SetTile(x, y, 2, DemoRoom::kGround);
  for (int x = 10; x <= 14; ++x) room.map->SetTile(x, 7, 2, DemoRoom::kPlatform);
  // Rests directly on the ground, whose top row is y 2.
  for (int x = 25; x <= 30; ++x)
    for (int y = 3; y <= 4; ++y) room.map->SetTile(x, y, 3, DemoRoom::kWater);
  for (int x = 2; x <= 6; ++x)
    for (int y = 5; y <= 8; ++y) room.map->SetTile(x, y, 0, DemoRoom::kBackground);
  // No loop above fills this cell: the platform ends at x 14 and the water starts at x 25.
  room.map->SetTile(DemoRoom::kMarkedX, DemoRoom::kMarkedY, 2, DemoRoom::kMarked);
  room.map->SetTileFlags(DemoRoom::kMarkedX, DemoRoom::kMarkedY, 2, marked_flags);
  // Comes after every tile and flag is set; a later edit needs another Build, as the mirrored-tile
  // test does.
  room.map->Build();

  eng::Object* coin = e.CreateObject("Coin");
  coin->transform().SetPosition({DemoRoom::kCoinX, DemoRoom::kCoinY, 0});
  room.coin = coin->AddComponent<eng::SpriteRenderer>();
  room.coin->SetSpriteByName("coin");
  room.coin->SetSortingLayerName("game_objects");
  return room;
}

}  // namespace qmtest
