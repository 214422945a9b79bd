// The save circle's white flash in the well (road_03) in the window: the flash covers the heart,
// the stamina bar and the health number alike, and the number is back as the flash clears.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/screen_covers_logic.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "level/level_build_logic.h"
#include "port/tv_hud_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "world/save_circle_logic.h"

namespace {

class WindowSaveFlashTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), "road_03", 9000, 0, 120, [] {
      QM2::_ChangeSceneCompletionAction()();
      if (QM2::services.enable_gameplay_elements) QM2::services.enable_gameplay_elements();
      QM2::hud_heart->HudVisualSet(true);
    }));
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    Frames(30);
  }
  void TearDown() override {
    shots.window.reset();
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowSaveFlashTest, TheHealthNumberGoesUnderTheFlashWithItsHeart) {
  QM_REQUIRE_DISPLAY();
  HeartHudLogic& hearts = *QM2::hud_heart;
  eng::RichText& number = *hearts.hp_display;
  // the circle heals to full: the number is blue-grey (white under a white flash would hide nothing)
  hearts.J_UpdateHealth(60, 60, false, false);
  Frames(30);  // counted up
  auto* circle = E().FindObjectOfType<SaveCircleLogic>();
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(QM2::screen_covers, nullptr);
  shots.Shoot(E(), 1280, 720, 3);
  // the HUD camera sees the game's screen, which the window shows scaled to its content
  const float k =
      static_cast<float>(shots.window->contentRect().width) / static_cast<float>(E().screen().width);
  auto on_window = [k](eng::Vec3 world) { return QM2::gui_camera->WorldToScreenPoint(world).xy() * k; };
  const eng::Vec2 digits = on_window(number.transform().position() + eng::Vec3{0.3f, 0, 0});
  const eng::Vec2 heart = on_window(hearts._heart_graphic_transform->position());
  const eng::Vec2 bar = on_window(QM2::hud_stamina->_main_stamina_bar->position() + eng::Vec3{0.3f, 0, 0});
  const std::vector<uint32_t> number_shown = shots.Around(digits, 10);
  auto all_white = [](const std::vector<uint32_t>& px) {
    for (uint32_t c : px)
      if ((c & 0xf0f0f0) != 0xf0f0f0) return false;
    return true;
  };
  ASSERT_FALSE(all_white(number_shown));

  // The book's second clip event: the white haze over the whole screen and the saved notice.
  circle->InformStringEvent("fx2");
  ASSERT_TRUE(E().RunUntil([] { return QM2::screen_covers->HazeAlpha() >= 1.f; }, 90));
  shots.Shoot(E(), 1280, 720, 1);
  shots.Save("window_save_flash");
  EXPECT_TRUE(all_white(shots.Around(heart, 6))) << "the heart";
  EXPECT_TRUE(all_white(shots.Around(bar, 6))) << "the stamina bar";
  EXPECT_TRUE(all_white(shots.Around(digits, 10))) << "the health number";

  // As the flash clears the number comes back with the heart.
  ASSERT_TRUE(E().RunUntil([] { return QM2::screen_covers->HazeAlpha() <= 0.f; }, 300));
  shots.Shoot(E(), 1280, 720, 3);
  EXPECT_EQ(shots.Around(digits, 10), number_shown);
}

}  // namespace

#endif  // QM_HAVE_WINDOW
