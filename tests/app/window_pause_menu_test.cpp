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

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
