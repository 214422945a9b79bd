// The window on the game's own rooms: a demo room's tile layers, read from its level file, in a
// screenshot; and the game executable's screenshot option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/formats/base64.h"
#include "engine/formats/png_codec.h"
#include "engine/formats/zlib_stream.h"
#include "engine/render/camera.h"
#include "engine/render/tilemap.h"
#include "engine/window/placeholder_art.h"
#include "engine/window/window.h"
#include "tests/engine/window/demo_room.h"
#include "tests/support/virtual_display.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

RgbaImage ReadPng(const std::string& path) {
  const std::string s = ReadText(path);
  return DecodePng(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

Color32 PixelAt(const RgbaImage& img, int x, int y_from_bottom) {
  const size_t i = (static_cast<size_t>(img.height - 1 - y_from_bottom) * static_cast<size_t>(img.width) +
                    static_cast<size_t>(x)) *
                   4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// One tile layer of a level file: ids row by row from the top, as the file stores them.
struct FileLayer {
  std::string name;
  std::vector<uint32_t> ids;
};

struct LevelTiles {
  int width = 0, height = 0;
  std::vector<FileLayer> layers;
};

LevelTiles ReadLevelTiles(const fs::path& path) {
  const std::string xml = ReadText(path);
  LevelTiles lv;
  std::smatch m;
  if (std::regex_search(xml, m, std::regex(R"re(<map [^>]*\bwidth="(\d+)" height="(\d+)")re"))) {
    lv.width = std::stoi(m[1]);
    lv.height = std::stoi(m[2]);
  }
  const std::regex layer(R"re(<layer name="([^"]+)"[\s\S]*?<data[^>]*>\s*([A-Za-z0-9+/=]+)\s*</data>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), layer); it != std::sregex_iterator(); ++it) {
    FileLayer fl;
    fl.name = (*it)[1];
    const std::vector<uint8_t> raw = Inflate(Base64Decode((*it)[2].str()));
    for (size_t i = 0; i + 3 < raw.size(); i += 4)
      fl.ids.push_back(raw[i] | raw[i + 1] << 8 | raw[i + 2] << 16 | static_cast<uint32_t>(raw[i + 3]) << 24);
    lv.layers.push_back(std::move(fl));
  }
  return lv;
}

// Cell flags by the top three bits of a file id (the editor's mirror and diagonal bits).
constexpr std::array<uint8_t, 8> kFileFlags{0,
                                            kTileFlipX | kTileRotate90,
                                            kTileFlipY,
                                            kTileFlipX | kTileFlipY | kTileRotate90,
                                            kTileFlipX,
                                            kTileRotate90,
                                            kTileFlipX | kTileFlipY,
                                            kTileFlipY | kTileRotate90};

class RealRoomTest : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    window.reset();
    EngineTest::TearDown();
  }
  // Fills the tile map the way rooms are drawn: file row i, column j -> cell (j, 127 - i).
  void DrawLayers(TileMap& map, const LevelTiles& lv) {
    const int bg = E().tables().SortingLayerNameToID("bg_tiles");
    for (size_t k = 0; k < lv.layers.size(); ++k) {
      const int layer = static_cast<int>(k);
      map.SetLayerSorting(layer, bg, 10 * layer);
      for (int i = 0; i < lv.height; ++i)
        for (int j = 0; j < lv.width; ++j) {
          const uint32_t g = lv.layers[k].ids[static_cast<size_t>(i * lv.width + j)];
          if (!g) continue;
          map.SetTile(j, TileMap::kHeight - 1 - i, layer, static_cast<int>((g & 0x1fffffffu) - 1));
          map.SetTileFlags(j, TileMap::kHeight - 1 - i, layer, kFileFlags[g >> 29]);
        }
    }
    map.Build();
  }
  Color32 At(const RgbaImage& img, Vec2 world) {
    const Vec2 p = ViewSpec::OfCamera(*Camera2D::main()).WorldToPixel(world, img.width, img.height);
    return PixelAt(img, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  std::unique_ptr<Window> window;
};

TEST_F(RealRoomTest, DemoRoomScreenshotShowsItsTilesWhereTheLevelFilePutsThem) {
  QM_REQUIRE_DISPLAY();
  const fs::path file = fs::path(qmtest::DataDir()) / "Levels" / "demo_room_01.xml";
  if (!fs::exists(file)) GTEST_SKIP() << "no demo room in the data folder yet: " << file;
  const LevelTiles lv = ReadLevelTiles(file);
  ASSERT_GT(lv.width, 0);
  ASSERT_GE(lv.layers.size(), 2u);
  ASSERT_EQ(lv.layers[0].ids.size(), static_cast<size_t>(lv.width * lv.height));

  Object* tiles = E().CreateObject("AllTiles Render Data");
  TileMap* map = tiles->AddComponent<TileMap>();
  DrawLayers(*map, lv);
  Object* cam_obj = E().CreateObject("Main Camera");
  // Looking at the room's floor: 20 units high around the bottom third of the room.
  const float cam_x = lv.width / 2.f, cam_y = TileMap::kHeight - lv.height + 8.f;
  cam_obj->transform().SetPosition({cam_x, cam_y, -10});
  Camera2D* cam = cam_obj->AddComponent<Camera2D>();
  cam->SetZoom(2.25f);
  cam->SetAsMain();

  std::string err;
  window = Window::Open(E(), {}, &err);
  ASSERT_TRUE(window) << err;
  const qmtest::ScopedTempDir dir("qm-room");
  const std::string path = dir.File("demo_room_01.png");
  ASSERT_TRUE(RunWindowFrames(E(), *window, {2, path}, &err)) << err;
  const RgbaImage img = ReadPng(path);
  ASSERT_EQ(img.width, window->width());
  ASSERT_EQ(img.height, window->height());

  // Every cell in sight shows the class colour of its top tile; a mirrored tile shows its corner
  // mark top-right, any other top-left.
  const Rect view = cam->viewRect();
  int checked = 0, mirrored = 0;
  for (int i = 0; i < lv.height; ++i) {
    for (int j = 0; j < lv.width; ++j) {
      const float x = static_cast<float>(j), y = static_cast<float>(TileMap::kHeight - 1 - i);
      if (x - 0.5f < view.x || x + 0.5f > view.xMax() || y - 0.5f < view.y || y + 0.5f > view.yMax())
        continue;
      uint32_t g = 0;
      for (auto it = lv.layers.rbegin(); it != lv.layers.rend() && !g; ++it)
        g = it->ids[static_cast<size_t>(i * lv.width + j)];
      if (!g) continue;
      const int tile = static_cast<int>((g & 0x1fffffffu) - 1);
      const uint8_t flags = kFileFlags[g >> 29];
      if (flags & ~kTileFlipX) continue;  // only plain and mirrored tiles are in this room
      const placeholder::TileClass cls = placeholder::ClassOfTile(tile);
      const float s = (flags & kTileFlipX) ? -1.f : 1.f;
      SCOPED_TRACE("cell " + std::to_string(j) + "," + std::to_string(i) + " tile " + std::to_string(tile));
      EXPECT_EQ(At(img, {x + 0.3f * s, y - 0.3f}), placeholder::TileClassColor(cls));
      EXPECT_EQ(At(img, {x - 0.34f * s, y + 0.34f}), placeholder::TileMarkColor(cls));
      EXPECT_NE(At(img, {x + 0.34f * s, y + 0.34f}), placeholder::TileMarkColor(cls));
      ++checked;
      mirrored += (flags & kTileFlipX) != 0;
    }
  }
  EXPECT_GT(checked, 300);
  EXPECT_GT(mirrored, 3) << "the room's mirrored slope tiles are in sight";

  // A second run with one more tile mirrored: its mark moves to the other corner.
  int fx = -1, fy = -1;
  for (int x = static_cast<int>(view.x) + 1; x < static_cast<int>(view.xMax()) && fx < 0; ++x)
    for (int y = static_cast<int>(view.y) + 1; y < static_cast<int>(view.yMax()) && fx < 0; ++y)
      if (!map->IsEmpty(x, y, 1) && map->GetTileFlags(x, y, 1) == 0) fx = x, fy = y;
  ASSERT_GE(fx, 0);
  const Color32 mark = placeholder::TileMarkColor(placeholder::ClassOfTile(map->GetTile(fx, fy, 1)));
  map->SetTileFlags(fx, fy, 1, kTileFlipX);
  map->Build();
  ASSERT_TRUE(RunWindowFrames(E(), *window, {1, path}, &err)) << err;
  const RgbaImage again = ReadPng(path);
  const float x = static_cast<float>(fx), y = static_cast<float>(fy);
  EXPECT_EQ(At(img, {x - 0.34f, y + 0.34f}), mark);
  EXPECT_EQ(At(again, {x + 0.34f, y + 0.34f}), mark);
  EXPECT_NE(At(again, {x - 0.34f, y + 0.34f}), mark);
}

// The game itself, as CI runs it: `quillmere --frames N --screenshot FILE` writes the last frame.
TEST(GameExecutable, ScreenshotOptionWritesTheLastFrame) {
  QM_REQUIRE_DISPLAY();
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const fs::path game = fs::path(self).parent_path().parent_path() / "app" / "quillmere";
  if (!fs::exists(game)) GTEST_SKIP() << "the game is not built next to the tests: " << game;
  const qmtest::ScopedTempDir tmp("qm-game");
  const std::string dir = tmp.path;
  const std::string shot = dir + "/frame.png";
  // The system's GL driver and D-Bus keep a little memory at exit; leak reports of a sanitizer
  // build would only be about them (the test programs check our own code for leaks).
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 timeout 90 '" + game.string() + "' --data '" + qmtest::DataDir() +
                          "' --save-dir '" + dir + "/save' --room demo_room_02 --frames 60 --screenshot '" + shot + "' > '" +
                          dir + "/out.txt' 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << ReadText(dir + "/out.txt");
  EXPECT_NE(ReadText(dir + "/out.txt").find("quillmere: ran 60 frames"), std::string::npos)
      << ReadText(dir + "/out.txt");
  const RgbaImage img = ReadPng(shot);
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
  // The room's tiles are in the picture (drawn from the placeholder tile set).
  int tile_pixels = 0;
  for (placeholder::TileClass c : {placeholder::TileClass::Ground, placeholder::TileClass::Background})
    for (int y = 0; y < img.height; y += 4)
      for (int x = 0; x < img.width; x += 4)
        tile_pixels += PixelAt(img, x, y) == placeholder::TileClassColor(c);
  EXPECT_GT(tile_pixels, 1000);

  // With --headless the option is refused; without a display the game says so and runs headless.
  EXPECT_NE(
      std::system(
          ("'" + game.string() + "' --headless --frames 1 --screenshot x.png > /dev/null 2>&1").c_str()),
      0);
  const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 90 '" +
                                 game.string() + "' --data '" + qmtest::DataDir() + "' --save-dir '" + dir +
                                 "/save' --frames 2 > '" + dir + "/out2.txt' 2>&1";
  EXPECT_EQ(std::system(no_display.c_str()), 0) << ReadText(dir + "/out2.txt");
  const std::string out2 = ReadText(dir + "/out2.txt");
  EXPECT_NE(out2.find("running headless instead"), std::string::npos) << out2;
  EXPECT_NE(out2.find("quillmere: ran 2 frames"), std::string::npos) << out2;
}

}  // namespace
}  // namespace eng
