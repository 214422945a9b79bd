// The HUD on the desktop window in the HUD demo room: the hearts, the stamina bar, the tool HUD
// with its stack digit, the money counter after the arrival's pick-up, the opened wheel and a
// door's banner each show in the captured frame, and are gone when hidden.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/db.h"
#include "effects/camera_logic.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "ui/heart_hud_logic.h"
#include "ui/level_name_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

namespace apptest {
namespace {

class WindowHudTest : public HudRoomTest {
 protected:
  void TearDown() override {
    window.reset();
    HudRoomTest::TearDown();
  }
  void Shoot() {
    std::string err;
    if (!window) {
      window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  // The captured colours around a content pixel (origin bottom-left), within r pixels.
  std::vector<uint32_t> Around(eng::Vec2 px, int r) const {
    std::vector<uint32_t> out;
    for (int dy = -r; dy <= r; dy += 2)
      for (int dx = -r; dx <= r; dx += 2)
        out.push_back(At({px.x + static_cast<float>(dx), px.y + static_cast<float>(dy)}));
    return out;
  }
  // The captured colour at a content pixel (origin bottom-left).
  uint32_t At(eng::Vec2 px) const {
    const eng::RectInt c = window->contentRect();
    const int x = c.x + static_cast<int>(px.x);
    const int y = img.height - 1 - (c.y + static_cast<int>(px.y));
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{img.rgba[i]} << 16) | (uint32_t{img.rgba[i + 1]} << 8) | img.rgba[i + 2];
  }
  static eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
  static eng::Vec2 Through(const eng::Camera2D& cam, eng::Vec3 world) {
    return cam.WorldToScreenPoint(world).xy();
  }

  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowHudTest, TheHudPiecesShowInTheWindow) {
  QM_REQUIRE_DISPLAY();
  ThingWheelLogic& wheel = *QM2::thing_wheel;
  wheel.SetActiveTime(10.f);  // the wheel open
  Seconds(1.5f);              // the coins counted, the tool HUD grown in
  MapNameLogic* town = QM2::level_name->Banner(DB::TRANSLATE_map.at("HUD_DEMO_TOWN"));
  ASSERT_NE(town, nullptr);
  // the game camera on the near town door, the hero out of the way
  eng::Camera2D& cam = *eng::Camera2D::main();
  cam.GetComponent<CameraLogic>()->SetEnabled(false);
  const eng::Vec3 door = town->transform().position();
  cam.transform().SetPosition({door.x + 4, door.y + 2, -10});
  const eng::Camera2D& hud = *QM2::gui_camera;
  const int slot = SlotOf(kEgg);
  ASSERT_GE(slot, 0);

  struct Piece {
    const char* what;
    eng::Vec2 px;
  };
  Shoot();
  const Piece pieces[] = {
      {"heart", Through(hud, QM2::hud_heart->_heart_graphic_transform->position())},
      {"health number",
       Through(hud, QM2::hud_heart->hp_display->transform().position() + eng::Vec3{0.4f, 0, 0})},
      {"stamina fill", Through(hud, QM2::hud_stamina->_main_stamina_bar->position() + eng::Vec3{0.2f, 0, 0})},
      {"tool HUD icon", Through(hud, wheel.tool_hud_graphic->transform().position())},
      {"tool HUD digit", Through(hud, wheel.tool_hud_number_graphic->transform().position())},
      {"wheel slot", Through(hud, wheel._wheel_sprites[slot]->transform().position())},
      {"wheel slot digit", Through(hud, wheel._num_sprites[slot]->transform().position())},
      {"money counter", Centre(QM2::hud_screenMoney->_text->rectTransform().screenRect())},
      {"door banner", Through(cam, town->transform().position())},
  };
  std::vector<std::vector<uint32_t>> shown;
  for (const Piece& p : pieces) shown.push_back(Around(p.px, 8));
  // the frame, for a look (build/test/.../window_hud.png)
  const std::vector<uint8_t> png = eng::EncodePng(img.width, img.height, img.rgba, false);
  std::ofstream(::testing::TempDir() + "window_hud.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  // everything hidden: each place shows what is behind it
  QM2::hud_heart->HudVisualSet(false);
  QM2::hud_stamina->HudVisualSet(false);
  wheel.IsShowToolHud(false);
  wheel.SetActiveTime(0.f);
  QM2::hud_screenMoney->HudVisualSet(false);
  QM2::level_name->HideAllMapName();
  Shoot();
  for (size_t i = 0; i < std::size(pieces); ++i)
    EXPECT_NE(Around(pieces[i].px, 8), shown[i])
        << pieces[i].what << " at " << pieces[i].px.x << ", " << pieces[i].px.y;
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
