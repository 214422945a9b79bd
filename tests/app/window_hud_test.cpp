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
#include "tests/support/window_shots.h"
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
    shots.window.reset();
    HudRoomTest::TearDown();
  }
  void Shoot() { shots.Shoot(E()); }
  // The captured colours around a content pixel (origin bottom-left), within r pixels.
  std::vector<uint32_t> Around(eng::Vec2 px, int r) const { return shots.Around(px, r); }
  // The captured colour at a content pixel (origin bottom-left).
  uint32_t At(eng::Vec2 px) const { return shots.Rgb(px); }
  static eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
  static eng::Vec2 Through(const eng::Camera2D& cam, eng::Vec3 world) {
    return cam.WorldToScreenPoint(world).xy();
  }

  qmtest::WindowShots shots;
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
  shots.Save("window_hud");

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
