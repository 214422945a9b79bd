// The window on rooms the level builder opens in the main scene: the demo rooms' tiles, read from
// their level files by the game's own builder, land in the captured frame where the files put them,
// with their class colours and their mirroring.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/render/color_text.h"
#include "engine/render/tilemap.h"
#include "engine/window/placeholder_art.h"
#include "engine/window/window.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "tests/app/game_run.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/virtual_display.h"

namespace {

using eng::Color32;
using eng::placeholder::TileClass;

std::string Hex(Color32 c) {
  char s[16];
  std::snprintf(s, sizeof s, "%02x%02x%02x", c.r, c.g, c.b);
  return s;
}

// A cell by column and row from the top of the level file (as in tools/levels/*.lvl).
struct Cell {
  const char* what;
  int col, row;
  TileClass cls;
  bool mirrored;
};

class WindowRoomTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
    builder = QM2::level_builder;
  }
  void TearDown() override {
    window.reset();
    EngineTest::TearDown();
    QM2::services = CoreServices{};
    LevelBuildLogic::templates_in_memory.clear();
  }

  // Opens a room through the builder, then looks at it from a fixed place: the game camera's own
  // follow logic is off, the player is parked left of the view.
  void OpenAndLookAt(const std::string& room, eng::Vec2 centre) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, std::nullopt, 2, 2)) << room;
    ASSERT_EQ(LevelBuildLogic::level_name, room);
    // The title's splash left the screen fader black; a room opened straight through the builder
    // is looked at clear.
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    cam = eng::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    cam->GetComponent<CameraLogic>()->SetEnabled(false);
    E().tweens().CancelAll(cam->object());  // a zoom glide of the room's configuration ends here
    cam->transform().SetPosition({centre.x, centre.y, -10});
    cam->SetZoom(2.25f);  // 20 units high
    QM2::vizu_script->GetTransform()->SetPosition({centre.x - 30, centre.y, 0});
  }

  // Draws two frames and captures the last one.
  void Shoot() {
    std::string err;
    if (!window) {
      // Not 16:9, so the content is letterboxed inside the window.
      window = eng::Window::Open(E(), {.width = 1024, .height = 700}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    // The window draws the game camera's view (a free-camera offset would move it).
    ASSERT_EQ(window->freeCameraOffset(), eng::Vec2(0, 0));
    img = window->CaptureFrame();
    ASSERT_EQ(img.width, window->width());
    ASSERT_EQ(img.height, window->height());
  }

  // The captured colour at a point given in tile units from the centre of a level cell.
  Color32 At(int col, int row, float dx, float dy) const {
    const float x = static_cast<float>(col) + dx;
    const float y = static_cast<float>(eng::TileMap::kHeight - 1 - row) + dy;
    const eng::Vec3 s = cam->WorldToScreenPoint({x, y, 0});  // content pixels from the bottom-left
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x);
    const int py = img.height - 1 - (c.y + static_cast<int>(s.y));  // image rows go from the top
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }

  // A tile shows its class colour and the light mark in its top-left corner, top-right when mirrored.
  void ExpectTile(const Cell& c) const {
    SCOPED_TRACE(std::string(c.what) + " at column " + std::to_string(c.col) + ", row " +
                 std::to_string(c.row));
    const float s = c.mirrored ? -1.f : 1.f;
    const Color32 fill = eng::placeholder::TileClassColor(c.cls),
                  mark = eng::placeholder::TileMarkColor(c.cls);
    EXPECT_EQ(Hex(At(c.col, c.row, 0.3f * s, -0.3f)), Hex(fill));
    EXPECT_EQ(Hex(At(c.col, c.row, -0.34f * s, 0.34f)), Hex(mark));
    EXPECT_EQ(Hex(At(c.col, c.row, 0.34f * s, 0.34f)), Hex(fill));
  }

  // No tile of any class anywhere in the cell.
  void ExpectEmpty(int col, int row) const {
    SCOPED_TRACE("empty cell at column " + std::to_string(col) + ", row " + std::to_string(row));
    for (TileClass k : {TileClass::Ground, TileClass::Platform, TileClass::Water, TileClass::Background,
                        TileClass::Decoration})
      for (float dx : {-0.34f, 0.f, 0.34f})
        for (float dy : {-0.34f, 0.f, 0.34f}) {
          const std::string got = Hex(At(col, row, dx, dy));
          EXPECT_NE(got, Hex(eng::placeholder::TileClassColor(k)));
          EXPECT_NE(got, Hex(eng::placeholder::TileMarkColor(k)));
        }
  }

  LevelBuildLogic* builder = nullptr;
  eng::Camera2D* cam = nullptr;
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowRoomTest, DemoRoomShowsItsLevelFileAndAFlippedTileShowsMirrored) {
  QM_REQUIRE_DISPLAY();
  // Columns 10.2 .. 45.8, rows 0 .. 19 of the 48 x 24 room: the top rows, the ledge, both slopes and
  // the one-way platform.
  OpenAndLookAt("demo_room_01", {28, 117.5f});
  Shoot();
  const Cell cells[] = {
      {"floor", 24, 18, TileClass::Ground, false},
      {"slope up (tile 3)", 21, 16, TileClass::Ground, false},
      {"slope down (tile 3 mirrored)", 28, 16, TileClass::Ground, true},
      {"one-way platform (tile 16)", 42, 14, TileClass::Platform, false},
      {"back wall (tile 32)", 18, 12, TileClass::Background, false},
      {"back wall beside the ledge (tile 32)", 16, 15, TileClass::Background, false},
      {"back wall in the top rows (tile 32)", 20, 1, TileClass::Background, false},
      {"back wall in the top corner (tile 32)", 44, 0, TileClass::Background, false},
  };
  for (const Cell& c : cells) ExpectTile(c);

  // Mirroring a plain tile and un-mirroring a mirrored one, in the builder's own tile map.
  eng::TileMap* map = builder->tile_map;
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->GetTile(24, 127 - 18, 1), 0);
  ASSERT_EQ(map->GetTileFlags(28, 127 - 16, 1), eng::kTileFlipX);
  map->SetTileFlags(24, 127 - 18, 1, eng::kTileFlipX);
  map->SetTileFlags(28, 127 - 16, 1, 0);
  // Emptied cells show no tile at all.
  map->ClearTile(20, 127 - 1, 0);
  map->ClearTile(44, 127 - 0, 0);
  map->Build();
  Shoot();
  ExpectEmpty(20, 1);
  ExpectEmpty(44, 0);
  ExpectTile({"floor, now mirrored", 24, 18, TileClass::Ground, true});
  ExpectTile({"slope down, no longer mirrored", 28, 16, TileClass::Ground, false});
  ExpectTile({"one-way platform, untouched", 42, 14, TileClass::Platform, false});
}

TEST_F(WindowRoomTest, SecondDemoRoomShowsItsRaisedBlockAsMirroredGround) {
  QM_REQUIRE_DISPLAY();
  // Columns 2.2 .. 37.8, rows 4 .. 23 of the 40 x 24 room.
  OpenAndLookAt("demo_room_02", {20, 113.5f});
  Shoot();
  const Cell cells[] = {
      {"floor", 10, 20, TileClass::Ground, false},
      {"raised block's left side (mirrored)", 24, 17, TileClass::Ground, true},
      {"raised block's right side", 31, 17, TileClass::Ground, false},
      {"raised block's inside", 27, 17, TileClass::Ground, false},
      {"one-way bridge (tile 16)", 16, 12, TileClass::Platform, false},
      {"cave wall (tile 34)", 10, 8, TileClass::Background, false},
  };
  for (const Cell& c : cells) ExpectTile(c);
}

// The well (road_03) shows what the player climbs and swims without F3: its ladder's column of
// rails and rungs from the ledge down to the floor, and its pool filled with water below the
// surface, not only a surface line.
TEST_F(WindowRoomTest, TheWellShowsItsLadderAndItsPoolFilled) {
  QM_REQUIRE_DISPLAY();
  // Columns 12.2 .. 47.8, rows -2 .. 17 of the 48 x 16 room.
  OpenAndLookAt("road_03", {30, 119.5f});
  Shoot();
  const Color32 rail = eng::placeholder::TileClassColor(TileClass::Ladder);
  // A rail's lit side is the fifth pixel of sixteen; row 10 of 16 from the bottom is between rungs.
  for (int row = 6; row <= 11; ++row) {
    SCOPED_TRACE("ladder row " + std::to_string(row));
    EXPECT_EQ(Hex(At(33, row, 4.5f / 16 - 0.5f, 10.5f / 16 - 0.5f)), Hex(rail));
    EXPECT_EQ(Hex(At(33, row, 13.5f / 16 - 0.5f, 10.5f / 16 - 0.5f)), Hex(rail));
    // Between the rails the wall behind shows.
    EXPECT_NE(Hex(At(33, row, 8.5f / 16 - 0.5f, 10.5f / 16 - 0.5f)), Hex(rail));
  }
  EXPECT_NE(Hex(At(32, 9, 4.5f / 16 - 0.5f, 10.5f / 16 - 0.5f)), Hex(rail));  // no ladder beside it
  // The pool, columns 24 .. 31, rows 12 .. 14: the same point of the wall's brick is bluer under
  // the water than beside the pool (the same brick of the row above the floor).
  const Color32 dry = At(20, 11, 0.3f, -0.3f);
  for (int col : {24, 27, 31})
    for (int row : {12, 13, 14}) {
      SCOPED_TRACE("pool column " + std::to_string(col) + ", row " + std::to_string(row));
      const Color32 wet = At(col, row, 0.3f, -0.3f);
      EXPECT_GT(wet.b, dry.b + 12) << Hex(wet) << " over " << Hex(dry);
      EXPECT_LT(wet.r + 10, dry.r) << Hex(wet) << " over " << Hex(dry);
      EXPECT_GT(wet.b, wet.r + 60) << Hex(wet);
    }
}

// road_02's two crates stand on the floor in front of the back wall: where each stands, the picture
// changes when the crates are taken away (drawn behind the wall, both pictures would be the wall's).
TEST_F(WindowRoomTest, TheCrateYardShowsItsCratesInFrontOfTheWall) {
  QM_REQUIRE_DISPLAY();
  OpenAndLookAt("road_02", {12, 119.5f});
  Frames(30);  // the crates settle on the floor
  std::vector<BoxLogic*> crates = E().FindObjectsOfType<BoxLogic>();
  ASSERT_EQ(crates.size(), 2u);
  Shoot();
  const eng::RgbaImage with = img;
  for (BoxLogic* c : crates) c->object()->SetActive(false);
  Shoot();
  for (BoxLogic* c : crates) {
    const eng::Vec3 at = c->transform().position();
    SCOPED_TRACE("crate at x " + std::to_string(at.x));
    EXPECT_GT(at.x, 3.5f);  // in view, right of the west wall
    EXPECT_LT(at.x, 6.5f);
    const eng::Vec3 s = cam->WorldToScreenPoint(at);
    const eng::RectInt r = window->contentRect();
    const size_t i = (static_cast<size_t>(img.height - 1 - (r.y + static_cast<int>(s.y))) * img.width +
                      static_cast<size_t>(r.x + static_cast<int>(s.x))) *
                     4;
    const Color32 shown{with.rgba[i], with.rgba[i + 1], with.rgba[i + 2], 255},
        behind{img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], 255};
    EXPECT_NE(Hex(shown), Hex(behind));
  }
}

// With F3's overlay on, each demo room's floor collider is outlined along the top of the floor's
// tiles: the floor's top row of tiles is under the line, and nothing of the ground is above it.
TEST_F(WindowRoomTest, OverlayOutlinesEachFloorAlongTheTopOfItsTiles) {
  QM_REQUIRE_DISPLAY();
  struct Room {
    const char* name;
    std::vector<int> open_floor;  // columns where nothing stands on the floor
  } rooms[] = {{"demo_room_01", {8, 16, 35, 42}}, {"demo_room_02", {8, 20, 34}}};
  const Color32 outline = eng::ToColor32(eng::DebugLayerColor(8));  // the ground layer
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.name);
    OpenAndLookAt(room.name, {24, 110});
    if (!window) {
      std::string err;
      window = eng::Window::Open(E(), {.width = 1024, .height = 700}, &err);
      ASSERT_TRUE(window) << err;
    }
    window->SetDebugOverlay(true);
    Shoot();
    for (int col : room.open_floor) {
      SCOPED_TRACE("column " + std::to_string(col));
      // The floor's collider begins at row 20 from the top (tools/levels/*.lvl: ty=20).
      bool lined = false;
      for (float dy : {0.46f, 0.5f, 0.54f}) lined |= Hex(At(col, 20, 0.1f, dy)) == Hex(outline);
      EXPECT_TRUE(lined) << Hex(At(col, 20, 0.1f, 0.5f));
      ExpectTile({"floor's top row", col, 20, TileClass::Ground, false});
      for (float dx : {-0.34f, 0.f, 0.34f})
        for (float dy : {-0.34f, 0.f, 0.34f}) {
          const std::string above = Hex(At(col, 19, dx, dy));
          EXPECT_NE(above, Hex(eng::placeholder::TileClassColor(TileClass::Ground)));
          EXPECT_NE(above, Hex(eng::placeholder::TileMarkColor(TileClass::Ground)));
        }
    }
  }
}

// The game itself shows a room of one's choice: `quillmere --room NAME --frames 60 --screenshot
// FILE` pictures that room (the free camera looks at its middle while no player is drawn).
TEST(GameRoomOption, ScreenshotsTheRoomAskedFor) {
  QM_REQUIRE_DISPLAY();
  QM_REQUIRE_GAME();
  const std::string dir = qmtest::MakeTempDir("qm-shots");
  struct Room {
    const char* name;
    bool shows_platform;  // the one-way bridge of the second room is in the middle of the view
  } rooms[] = {{"demo_room_01", false}, {"demo_room_02", true}};
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.name);
    const std::string shot = dir + "/" + room.name + ".png";
    const apptest::GameRun r =
        apptest::RunGame("--room " + std::string(room.name) + " --frames 60 --screenshot '" + shot + "'");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("quillmere: ran 60 frames"), std::string::npos) << r.output;
    const std::string png = apptest::ReadText(shot);
    const eng::RgbaImage img =
        eng::DecodePng(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    auto count = [&img](TileClass c) {
      const Color32 want = eng::placeholder::TileClassColor(c);
      int n = 0;
      for (size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7)
        n += img.rgba[i] == want.r && img.rgba[i + 1] == want.g && img.rgba[i + 2] == want.b;
      return n;
    };
    EXPECT_GT(count(TileClass::Ground), 1000);
    EXPECT_GT(count(TileClass::Background), 1000);
    if (room.shows_platform)
      EXPECT_GT(count(TileClass::Platform), 200);
    else
      EXPECT_EQ(count(TileClass::Platform), 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The first demo room is lit DIFFUSE by its lights with the lighting option on: far from its lamps
// the back wall takes the room's dim ambient colour, beside the lamp it shows bright; with the
// option off the same tiles show their own colours again.
TEST_F(WindowRoomTest, TheFirstDemoRoomIsLitByItsLampsAndUnlitWithTheOptionOff) {
  QM_REQUIRE_DISPLAY();
  builder->VideoSettings_Set("lighting_effects", false);  // lighting effects on
  OpenAndLookAt("demo_room_01", {28, 117.5f});
  Shoot();
  const Color32 wall = eng::placeholder::TileClassColor(TileClass::Background);
  const Color32 far = At(40, 5, 0.3f, -0.3f), near = At(12, 11, 0.3f, -0.3f);
  EXPECT_LT(far.b, wall.b / 2) << Hex(far);
  EXPECT_GT(near.r + near.g, far.r + far.g + 40) << Hex(near) << " " << Hex(far);
  builder->VideoSettings_Set("lighting_effects", true);  // off
  Shoot();
  ExpectTile({"back wall far from the lamps", 40, 5, TileClass::Background, false});
  ExpectTile({"back wall under the lamp", 12, 11, TileClass::Background, false});
}

}  // namespace

#endif  // QM_HAVE_WINDOW
