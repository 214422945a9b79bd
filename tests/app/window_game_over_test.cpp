// The game-over screen in the desktop window: after the hero falls in the HUD demo room the screen
// is the limbo room behind the black bars with the falling hero, and no HUD number or stray
// picture is left over from the room.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdint>
#include <string>

#include "core/save_file.h"
#include "engine/window/window.h"
#include "ui/heart_hud_logic.h"
#include "engine/ui/rich_text.h"
#include "core/qm2.h"
#include "effects/screen_covers_logic.h"
#include "engine/render/renderer.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowGameOverTest : public HudRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    SaveFile::file_0_string_data.reset();
    HudRoomTest::TearDown();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowGameOverTest, TheGameOverScreenShowsNoLeftoversOfTheRoom) {
  QM_REQUIRE_DISPLAY();
  Save().GoToGameOverScreen();
  Seconds(3.f);
  shots.Shoot(E());
  shots.Save("game_over");
  // the picture's middle band: count near-white pixels
  int white = 0;
  const eng::RectInt c = shots.window->contentRect();
  for (int y = 0; y < c.height; y += 2)
    for (int x = 0; x < c.width; x += 2) {
      const uint32_t p = shots.Rgb({static_cast<float>(x), static_cast<float>(y)});
      if (((p >> 16) & 0xff) > 230 && ((p >> 8) & 0xff) > 230 && (p & 0xff) > 230) ++white;
    }
  EXPECT_LT(white, 50) << "white pixels in the game-over picture";
  // the hearts' number is not drawn over the cover
  EXPECT_FALSE(QM2::hud_heart->hp_display->object()->activeInHierarchy()) << QM2::hud_heart->hp_display->text();
  // the falling hero is a picture of the hero, not the covers' white square
  const eng::SpriteRenderer* figure = nullptr;
  for (eng::SpriteRenderer* r : QM2::screen_covers->object()->GetComponentsInChildren<eng::SpriteRenderer>())
    if (r->object()->name() == "MenuVizu") figure = r;
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->object()->activeInHierarchy());
  EXPECT_EQ(figure->sprite()->texture, nullptr) << "the art draws the hero";
  // a retry brings the hearts back with the save's hit points
  SaveFile::save_file_index = 0;
  SaveFile::file_0_string_data = Save()._NS_CreateEmptySaveString(false);
  Save().ReloadLastSave();
  EXPECT_TRUE(QM2::hud_heart->hp_display->object()->activeInHierarchy());
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
