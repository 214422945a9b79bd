// The harpy's demo room in the desktop window: the perched harpy and the harpy the arrival calls
// in are drawn where they stand, and the called harpy's health bar along the bottom of the screen.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <fstream>

#include "engine/formats/png_codec.h"
#include "foes/creatures/harpy_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/creatures/foe_window_fixture.h"
#include "ui/enemy_health_hud_logic.h"

namespace groundfoes {
namespace {

using HarpyWindowTest = FoeWindowTest;

TEST_F(HarpyWindowTest, BothHarpiesAndTheCalledOnesHealthBarAreDrawn) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_harpy")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Frames(40);  // the arrival's trigger calls the second harpy; its bar slides in
  ASSERT_EQ(Live<HarpyLogic>().size(), 2u);
  EnemyHealthHudLogic* bar = nullptr;
  for (HarpyLogic* h : Live<HarpyLogic>())
    if (h->_my_health_bar) bar = dynamic_cast<EnemyHealthHudLogic*>(h->_my_health_bar);
  ASSERT_NE(bar, nullptr);
  ExpectDrawn<HarpyLogic>("harpy", {19.5f, 119});

  // The bar, seen through the GUI camera: the gauge just right of its left end, the frame's right
  // end beyond the gauge.
  LookAt({19.5f, 119});
  Shoot();
  const std::vector<uint8_t> png = eng::EncodePng(img.width, img.height, img.rgba, false);
  std::ofstream(::testing::TempDir() + "window_harpy.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  shots.cam = QM2::gui_camera;
  const eng::Rect frame = bar->_holder_graphic->bounds();
  const struct {
    const char* what;
    eng::SpriteRenderer* sprite;
    eng::Vec3 at;
  } parts[] = {{"gauge", bar->_bar_graphic, bar->_bar_graphic_transform->position() + eng::Vec3{1, 0, 0}},
               {"frame", bar->_holder_graphic, {frame.x + frame.w - 0.1f, frame.y + frame.h / 2, 0}}};
  std::vector<eng::Color32> shown;
  for (const auto& p : parts) shown.push_back(At(p.at));
  for (const auto& p : parts) p.sprite->SetEnabled(false);
  Shoot();
  for (size_t i = 0; i < std::size(parts); ++i) {
    const eng::Color32 hidden = At(parts[i].at);
    EXPECT_FALSE(shown[i].r == hidden.r && shown[i].g == hidden.g && shown[i].b == hidden.b)
        << parts[i].what << " at " << parts[i].at.x << ", " << parts[i].at.y;
  }
}

}  // namespace
}  // namespace groundfoes

#endif  // QM_HAVE_WINDOW
