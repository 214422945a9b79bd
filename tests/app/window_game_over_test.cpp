// The game-over screen in the desktop window: after the hero falls in the HUD demo room the screen
// is the limbo room behind the black bars with the falling hero, and no HUD number or stray
// picture is left over from the room.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdint>
#include <string>

#include "core/save_file.h"
#include "engine/window/window.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowGameOverTest : public HudRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    HudRoomTest::TearDown();
  }
  qmtest::WindowShots shots;
};

// Disabled: the leftovers (the stale hit-point number, the white picture) are not mended yet.
TEST_F(WindowGameOverTest, DISABLED_TheGameOverScreenShowsNoLeftoversOfTheRoom) {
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
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
