// The HUD on the desktop window in the HUD demo room: the hearts, the stamina bar, the tool HUD
// with its stack digit, the money counter after the arrival's pick-up, the opened wheel and a
// door's banner each show in the captured frame, and are gone when hidden; a boss's health bar and
// a shield bar show how much is left.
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
#include "physics_combat/item_generator.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/enemy_health_hud_logic.h"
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

// Three digits of health fit beside the heart: the number ends before the stamina bar begins, and
// the bar's start looks the same with the number shown and hidden.
TEST_F(WindowHudTest, AThreeDigitHealthNumberEndsBeforeTheStaminaBar) {
  QM_REQUIRE_DISPLAY();
  const eng::Camera2D& hud = *QM2::gui_camera;
  HeartHudLogic& hearts = *QM2::hud_heart;
  eng::RichText& number = *hearts.hp_display;
  const eng::Vec3 bar = QM2::hud_stamina->_background->position();
  for (int hp : {30, 125, 250}) {
    SCOPED_TRACE(hp);
    hearts.J_UpdateHealth(hp, hp, false, false);
    Seconds(0.5f);
    ASSERT_EQ(number.text(), std::to_string(hp));
    EXPECT_LT(number.transform().position().x + number.preferredWidth() * number.transform().lossyScale().x,
              bar.x);
    Shoot();
    if (hp == 250) shots.Save("window_hud_250");
    const eng::Vec2 bar_start = Through(hud, bar + eng::Vec3{0.25f, 0, 0});
    const eng::Vec2 digits = Through(hud, number.transform().position() + eng::Vec3{0.4f, 0, 0});
    const std::vector<uint32_t> with_bar = Around(bar_start, 8), with_digits = Around(digits, 8);
    number.object()->SetActive(false);
    Shoot();
    EXPECT_EQ(Around(bar_start, 8), with_bar);  // nothing of the number over the bar
    EXPECT_NE(Around(digits, 8), with_digits);  // while the number itself shows
    number.object()->SetActive(true);
  }
}

// A health bar at half: the gauge shows over its left half, and its right half shows what is
// behind the bar, in the current look (gauge over frame) and the first-generation look of shield
// bars (frame over gauge, white gauge).
TEST_F(WindowHudTest, HealthBarsAtHalfShowTheirGaugeOnlyOverTheLeftHalf) {
  QM_REQUIRE_DISPLAY();
  auto bar = [](int slot, const char* color, bool qm1) {
    return dynamic_cast<EnemyHealthHudLogic*>(QM2::item_gen->GetEnemyHealthBar(slot, color, 1, false, qm1));
  };
  EnemyHealthHudLogic* const bars[] = {bar(0, "ff0000", false), bar(1, "ffffff", true)};
  for (EnemyHealthHudLogic* b : bars) ASSERT_NE(b, nullptr);
  Seconds(1.f);  // both slid in
  for (EnemyHealthHudLogic* b : bars) b->UpdateHealth(1, 2, false);
  const eng::Camera2D& hud = *QM2::gui_camera;
  struct Spot {
    const char* what;
    eng::Vec2 px;
    bool gauge;  // the gauge covers it
  };
  std::vector<Spot> spots;
  // the GUI camera sees the game's screen (1920 wide), which the window shows scaled to its content
  auto on_window = [&](eng::Vec3 world) {
    const float k =
        static_cast<float>(shots.window->contentRect().width) / static_cast<float>(E().screen().width);
    return Through(hud, world) * k;
  };
  Shoot();  // the window open
  for (EnemyHealthHudLogic* b : bars) {
    // the middle of the gauge's half, and halfway from its right end to the frame's
    const eng::Rect gauge = b->_bar_graphic->bounds(), frame = b->_holder_graphic->bounds();
    const float y = frame.y + frame.h * 0.5f, right = gauge.x + gauge.w;
    const bool qm1 = b->_use_qm1_hud;
    spots.push_back(
        {qm1 ? "shield gauge" : "health gauge", on_window({gauge.x + gauge.w * 0.5f, y, 0}), true});
    spots.push_back({qm1 ? "shield bar's emptied half" : "health bar's emptied half",
                     on_window({(right + frame.x + frame.w) * 0.5f, y, 0}), false});
  }
  Shoot();
  shots.Save("window_health_bars");
  std::vector<uint32_t> shown;
  for (const Spot& s : spots) shown.push_back(At(s.px));
  // the shield gauge is white (its colour), the health gauge red
  EXPECT_EQ(shown[2] & 0xf0f0f0, 0xf0f0f0u) << std::hex << shown[2];
  EXPECT_EQ(shown[0] & 0xf0f0, 0u) << std::hex << shown[0];
  EXPECT_GE(shown[0] >> 16, 0xc0u) << std::hex << shown[0];

  for (EnemyHealthHudLogic* b : bars) {
    b->_bar_graphic->SetEnabled(false);
    b->_holder_graphic->SetEnabled(false);
  }
  Shoot();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (spots[i].gauge)
      EXPECT_NE(At(spots[i].px), shown[i]) << spots[i].what;
    else
      EXPECT_EQ(At(spots[i].px), shown[i]) << spots[i].what;
  }
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
