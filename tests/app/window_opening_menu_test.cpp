// The opening menu in the desktop window: the title with its login button over the art, then
// file select with its slot boxes, both drawn through the HUD camera over the title room.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>

#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/window/window.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"

namespace openingtest {
namespace {

class WindowOpeningMenuTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    window.reset();
    OpeningMenuTest::TearDown();
  }
  void Shoot() {
    std::string err;
    if (!window) {
      window = eng::Window::Open(E(), {.width = 960, .height = 540}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  // The captured colour at a world point seen by the HUD camera.
  eng::Color32 At(eng::Vec3 world) {
    const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint(world);
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x * static_cast<float>(c.width) / static_cast<float>(E().screen().width));
    const int py = img.height - 1 -
                   (c.y + static_cast<int>(s.y * static_cast<float>(c.height) / static_cast<float>(E().screen().height)));
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
  static bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowOpeningMenuTest, TheTitleAndFileSelectAreDrawnOverTheRoom) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);  // the splash has faded
  Shoot();
  const eng::Color32 white{255, 255, 255, 255};
  const eng::Vec3 login = menu->loginButton->transform().position();
  EXPECT_TRUE(Near(At(login), white));
  const eng::Color32 sky = At(menu->transform().position() + eng::Vec3{12.f, -10.f, 0});
  EXPECT_FALSE(Near(sky, white));
  EXPECT_FALSE(Near(sky, {0, 0, 0, 255}, 4));  // the art, not the black splash

  LogIn();
  Frames(30);
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  Frames(60);
  Shoot();
  EXPECT_FALSE(Near(At(login), white));  // the login button is gone
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const eng::Color32 box = At(Box(i)->transform().position() + eng::Vec3{-2.f, 0, 0});
    EXPECT_FALSE(Near(box, sky)) << int(box.r) << "," << int(box.g) << "," << int(box.b);
  }
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
