// Quitting a game to the file select, seen in the desktop window: after the options' quit line the
// title room's art and the four slot boxes are drawn again, not a black screen, and the other boxes
// show their roles.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdlib>
#include <memory>

#include "engine/render/camera.h"
#include "engine/window/window.h"
#include "level/level_build_logic.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace openingtest {
namespace {

class WindowQuitToFileSelectTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    OpeningMenuTest::TearDown();
  }
  // The captured colour at a world point seen by the HUD camera.
  uint32_t At(eng::Vec3 world) {
    const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint(world);
    const eng::RectInt c = shots.window->contentRect();
    return shots.Rgb({s.x * static_cast<float>(c.width) / static_cast<float>(E().screen().width),
                      s.y * static_cast<float>(c.height) / static_cast<float>(E().screen().height)});
  }
  static int Brightness(uint32_t rgb) { return static_cast<int>(((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff)); }
  static bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
        return false;
    return true;
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowQuitToFileSelectTest, TheFileSelectIsDrawnAfterQuittingAGame) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);
  ToFileSelect();
  Confirm();  // slot 0
  Confirm();  // start it
  ASSERT_EQ(menu->state, STATE::LOADING_SAVE);
  ASSERT_TRUE(E().RunUntil([] { return LevelBuildLogic::level_name == "cutscene_intro" && !QM2::level_load_in_progress; },
                           900))
      << qmtest::RecentErrors();
  Frames(120);

  director->QuitToSelectFile();  // the options' quit page, confirmed
  ASSERT_TRUE(E().RunUntil([this] { return (menu = director->current_opening_menu) != nullptr; }, 600))
      << qmtest::RecentErrors();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  Frames(120);  // settled
  shots.Shoot(E());
  shots.Save("file_select_after_quit");

  const eng::Vec3 centre = menu->transform().position();
  int lit = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const eng::Vec3 box = Box(i)->transform().position() + eng::Vec3{4.f, 0, 0};
    const uint32_t beside = At({centre.x + 12.f, box.y, 0});  // only the art there
    EXPECT_GT(Brightness(beside), 40) << "the title art is drawn, not a black screen";
    EXPECT_FALSE(Near(At(box), beside, 12)) << "slot box " << i << " is drawn over the art";
    lit += Brightness(At(box)) > 40;
  }
  EXPECT_EQ(lit, 4);
  // The boxes the rebuilt menu keeps from its scene show their roles: the copy, erase and options
  // icons, and on file confirm the cancel and confirm boxes side by side (not slot boxes piled up).
  EXPECT_EQ(BoxSprite(4), HudSprite(69));
  EXPECT_EQ(BoxSprite(5), HudSprite(70));
  EXPECT_EQ(BoxSprite(9), HudSprite(71));
  EXPECT_FALSE(menu->loginButton->activeInHierarchy()) << "the title's login button";
  Confirm();  // slot 0
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  Frames(60);
  shots.Shoot(E());
  shots.Save("file_confirm_after_quit");
  EXPECT_EQ(BoxSprite(7), HudSprite(68));
  EXPECT_EQ(BoxSprite(8), HudSprite(68));
  const eng::Rect cancel = Box(7)->_box_sprite->bounds(), start = Box(8)->_box_sprite->bounds();
  EXPECT_TRUE(cancel.xMax() <= start.x || start.xMax() <= cancel.x || cancel.yMax() <= start.y ||
              start.yMax() <= cancel.y)
      << "the cancel and confirm boxes overlap";
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
