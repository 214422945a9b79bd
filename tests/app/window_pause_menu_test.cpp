// The pause menu on the desktop window over the HUD demo room: the start button opens it on the
// tools-and-items page with the items, their counts, the capacity and the wheel beside the grid,
// and each of the five pages draws its sheet, title and pictures.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/window/window.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "tests/app/pause_menu_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/thing_wheel_logic.h"

namespace apptest {
namespace {

class WindowPauseMenuTest : public PauseMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    PauseMenuTest::TearDown();
  }
  void Shoot(const std::string& name) {
    shots.Shoot(E());
    shots.Save(name);
  }
  // The captured colour at a content pixel (origin bottom-left).
  uint32_t At(eng::Vec2 px) const { return shots.Rgb(px); }
  std::vector<uint32_t> Around(eng::Vec3 world, int r = 6) const {
    return shots.Around(QM2::gui_camera->WorldToScreenPoint(world).xy(), r);
  }
  // Some pixel around the place differs from the sheet's own colour.
  bool Drawn(eng::Vec3 world) const {
    for (uint32_t c : Around(world))
      if (c != sheet) return true;
    return false;
  }
  // Some pixel of a label's line (80 pixels to each side of its place, 12 up and down) differs from
  // the sheet's colour.
  bool Drawn(const eng::RichText* label) const {
    const eng::Vec2 at = QM2::gui_camera->WorldToScreenPoint(label->transform().position()).xy();
    for (float y = at.y - 12; y <= at.y + 12; y += 1)
      for (float x = std::max(0.f, at.x - 80); x <= std::min(1279.f, at.x + 80); x += 1)
        if (At({x, y}) != sheet) return true;
    return false;
  }
  qmtest::WindowShots shots;
  uint32_t sheet = 0;
};

TEST_F(WindowPauseMenuTest, TheOpenMenuAndItsFivePagesAreDrawn) {
  QM_REQUIRE_DISPLAY();
  Seconds(1.f);
  OpenMenu();
  Seconds(0.5f);
  Shoot("window_pause_menu_tools");
  // the sheet's colour where nothing stands on it (its lower left part)
  const eng::Vec3 cam = QM2::gui_camera->transform().position();
  sheet = Around(cam + eng::Vec3{-17.f, -8.5f, 10}, 0)[0];
  const uint32_t want_sheet = (0x29u << 16) | (0x33u << 8) | 0x5cu;  // the page sheet's navy
  EXPECT_EQ(sheet, want_sheet);
  ItemGridLogic& grid = Grid();
  ThingWheelLogic& wheel = *QM2::thing_wheel;
  const int slot = SlotOf(kEgg);
  ASSERT_GE(slot, 0);
  struct Piece {
    const char* what;
    eng::Vec3 at;
  };
  const Piece tools[] = {
      {"second item (the first is under the cursor)", grid._item_sprites[1]->transform().position()},
      {"its count", grid._number_sprites[1]->transform().position()},
      {"wheel slot", wheel._wheel_sprites[static_cast<size_t>(slot)]->transform().position()},
  };
  for (const Piece& p : tools) EXPECT_TRUE(Drawn(p.at)) << p.what;
  EXPECT_TRUE(Drawn(grid._capacity_text)) << "capacity";
  EXPECT_TRUE(Drawn(grid.menu_name_text)) << "title";

  // each page: the page sheet in place
  const MT pages[] = {MT::Q1_STATUS, MT::Q1_ALBUM, MT::Q1_MISSIONS, MT::Q1_BADGES};
  const Key keys[] = {Key::LeftControl, Key::LeftControl, Key::Q, Key::Q};
  for (size_t i = 0; i < std::size(pages); ++i) {
    if (pages[i] == MT::Q1_MISSIONS) {
      for (int k = 0; k < 3; ++k) {
        Press(Key::Q);
        Seconds(0.4f);
      }
    } else {
      Press(keys[i]);
      Seconds(0.5f);
    }
    ASSERT_EQ(Menu().CurrentMenuType(), pages[i]);
    Seconds(0.1f);
    Shoot("window_pause_menu_" + std::to_string(static_cast<int>(pages[i])));
    EXPECT_EQ(Around(cam + eng::Vec3{-17.f, -8.5f, 10}, 0)[0], want_sheet) << static_cast<int>(pages[i]);
    EXPECT_TRUE(Drawn(grid.menu_name_text)) << static_cast<int>(pages[i]);
  }
  // the badges page shows its 33 pictures, earned or not
  EXPECT_TRUE(Drawn(grid._item_sprites[5]->transform().position()));

  // closed, the room shows again where the sheet was
  Press(Key::Tab);
  Seconds(0.5f);
  Shoot("window_pause_menu_closed");
  EXPECT_NE(Around(cam + eng::Vec3{-17.f, -8.5f, 10}, 0)[0], want_sheet);
}

// A photo taken with the camera button shows in its album position, framed by the cursor rather
// than hidden under it; the positions shown stand on the page sheet apart from each other, and
// the rows the sheet has no room for come into view as the cursor goes down to them.
TEST_F(WindowPauseMenuTest, APhotoShowsInTheAlbumWhosePositionsStayOnTheSheet) {
  QM_REQUIRE_DISPLAY();
  Seconds(1.f);
  Shoot("window_pause_menu_album_room");  // the photo is of the room in the window
  Save().guideSeqProgress = 999;
  auto* capture = E().FindObjectOfType<ScreenShotCapture>(true);
  ASSERT_NE(capture, nullptr);
  ASSERT_TRUE(capture->cameraButton->object()->activeInHierarchy());
  capture->cameraButton->onClick.Invoke();
  Seconds(0.5f);
  ASSERT_TRUE(ScreenShotFileManager::Instance()->FileExistInSlot(0));
  OpenMenu();
  for (int i = 0; i < 2; ++i) {
    Press(Key::LeftControl);
    Seconds(0.5f);
  }
  ASSERT_EQ(Menu().CurrentMenuType(), MT::Q1_ALBUM);
  Seconds(1.f);
  Shoot("window_pause_menu_album_photo");
  ItemGridLogic& grid = Grid();

  // the photo: the picture at position 0 has the thumbnail's own colours, on average
  const eng::SpriteRenderer& first = *grid._item_sprites[0]->spriteRenderer;
  ASSERT_TRUE(first.sprite() && first.sprite()->texture);
  const eng::Texture2D& thumb = *first.sprite()->texture;
  const eng::Rect at = first.bounds();
  double drawn[3] = {}, own[3] = {};
  int n = 0;
  for (float u = 0.1f; u < 0.95f; u += 0.1f)
    for (float v = 0.1f; v < 0.95f; v += 0.1f, ++n) {
      const uint32_t c = At(QM2::gui_camera->WorldToScreenPoint({at.x + u * at.w, at.y + v * at.h, 0}).xy());
      const eng::Color32 t = thumb.GetPixel32(static_cast<int>(u * static_cast<float>(thumb.width())),
                                              static_cast<int>(v * static_cast<float>(thumb.height())));
      drawn[0] += (c >> 16) & 0xff, drawn[1] += (c >> 8) & 0xff, drawn[2] += c & 0xff;
      own[0] += t.r, own[1] += t.g, own[2] += t.b;
    }
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(drawn[k] / n, own[k] / n, 16.0) << "colour channel " << k;

  // confirm on the photo opens its command list, whose lines are drawn on its panel
  Press(Key::E);
  Seconds(0.5f);
  ASSERT_TRUE(List().IsActive());
  Shoot("window_pause_menu_album_list");
  const eng::Rect panel = List()._bg_sprite->bounds();
  int ink = 0;
  for (float x = panel.x; x < panel.xMax(); x += 0.03f)
    for (float y = panel.y; y < panel.yMax(); y += 0.03f) {
      const uint32_t c = At(QM2::gui_camera->WorldToScreenPoint({x, y, 0}).xy());
      ink += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) < 240;  // the lines' dark blue
    }
  EXPECT_GT(ink, 20) << "the command lines are drawn";
  eng::RichText& lines = *List()._text;
  for (const eng::CharacterInfo& ch : lines.textInfo().characterInfo) {
    if (!ch.isVisible) continue;
    for (eng::Vec2 p : {ch.bottomLeft, ch.topRight}) {
      const eng::Vec3 w = lines.transform().TransformPoint({p.x, p.y, 0});
      EXPECT_TRUE(w.x >= panel.x && w.y >= panel.y && w.x <= panel.xMax() && w.y <= panel.yMax())
          << "a glyph at (" << w.x << ", " << w.y << ") outside the list's panel";
    }
  }
  Press(Key::Backspace);
  Seconds(0.5f);
  ASSERT_FALSE(List().IsActive());

  // the positions shown: whole rows, on the sheet, none over another
  const eng::Rect sheet = Menu()._FG_sprite->bounds();
  auto expect_on_the_sheet = [&] {
    std::vector<std::pair<int, eng::Rect>> shown;
    for (int i = 0; i < 100; ++i) {
      const eng::SpriteRenderer* r = grid._item_sprites[static_cast<size_t>(i)]->spriteRenderer;
      if (!r->object()->activeInHierarchy()) continue;
      const eng::Rect b = r->bounds();
      EXPECT_TRUE(b.y >= sheet.y && b.yMax() <= sheet.yMax()) << "position " << i << " runs off the sheet";
      for (const auto& [j, other] : shown)
        EXPECT_FALSE(b.x < other.xMax() && other.x < b.xMax() && b.y < other.yMax() && other.y < b.yMax())
            << "positions " << j << " and " << i << " overlap";
      shown.emplace_back(i, b);
    }
    EXPECT_GE(shown.size(), 18u);
    EXPECT_EQ(shown.size() % 6, 0u);
    return shown.front().first;
  };
  EXPECT_EQ(expect_on_the_sheet(), 0);
  for (int row = 0; row < 6; ++row) {
    Press(Key::DownArrow);
    Seconds(0.2f);
  }
  Seconds(1.f);
  Shoot("window_pause_menu_album_row_7");
  EXPECT_EQ(grid._cursor_index, 36);
  EXPECT_TRUE(grid._item_sprites[36]->object()->activeInHierarchy());
  EXPECT_GT(expect_on_the_sheet(), 0) << "the first row has scrolled away";
}

// Leafing from the album back to the status page leaves none of the album's hundred positions on
// the status sheet: the status page's three rows stand alone, and the lower half, where the
// album's empty frames were, shows the bare sheet.
TEST_F(WindowPauseMenuTest, TheStatusPageAfterTheAlbumShowsNoneOfTheAlbumsFrames) {
  QM_REQUIRE_DISPLAY();
  Seconds(1.f);
  OpenMenu();
  for (int i = 0; i < 2; ++i) {
    Press(Key::LeftControl);
    Seconds(0.5f);
  }
  ASSERT_EQ(Menu().CurrentMenuType(), MT::Q1_ALBUM);
  ItemGridLogic& grid = Grid();
  Press(Key::Q);
  Seconds(1.f);
  ASSERT_EQ(Menu().CurrentMenuType(), MT::Q1_STATUS);
  Shoot("window_pause_menu_status_after_album");
  const eng::Vec3 cam = QM2::gui_camera->transform().position();
  sheet = Around(cam + eng::Vec3{-17.f, -8.5f, 10}, 0)[0];

  for (int i = grid._L_PANE_MAX_ITEMS; i < ItemGridLogic::kItemSprites; ++i) {
    const ItemSpriteLogic& s = *grid._item_sprites[static_cast<size_t>(i)];
    if (s.PanelDirec() != ItemSpriteLogic::PanelDirection::left) continue;  // the unused right pane
    const eng::SpriteRenderer& r = *s.spriteRenderer;
    EXPECT_FALSE(r.enabled() && r.sprite() && r.object()->activeInHierarchy())
        << "sprite " << i << " still draws a picture in the left pane";
    EXPECT_FALSE(s.lockIcon->enabled()) << "sprite " << i;
  }
  // album position 38 (its seventh row, third column) lies under the status rows, on the sheet;
  // the square around it takes in the whole frame's outline, not only its hollow middle
  const eng::Vec2 frame_at =
      QM2::gui_camera->WorldToScreenPoint(grid._item_sprites[38]->transform().position()).xy();
  ASSERT_GT(frame_at.y, 60.f) << "the place is on the window, above its lower border";
  for (uint32_t c : shots.Around(frame_at, 30))
    ASSERT_EQ(c, sheet) << "an album frame is drawn on the status page";
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
