// A start of the title as the executable makes it: the boot scene's splash, then the loading scene
// with its picture fitted to cover the whole screen (for a frame drawn with it), then the main
// scene on the title. Headless on a 4:3 screen (the picture is wider), and in the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "port/game_boot_up_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"
#if QM_HAVE_WINDOW
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#endif

namespace {

// Steps until the active scene is `scene` (at most `limit` frames); the frames it took.
int StepUntilScene(eng::Engine& e, const std::string& scene, int limit, const std::function<void()>& step) {
  int n = 0;
  while (e.activeScene() != scene && n < limit) {
    step();
    ++n;
  }
  return n;
}

// Each run starts as a new process does (the login forgotten) and leaves it so.
class BootPlay : public ::testing::Test {
 protected:
  void SetUp() override { apptest::ResetTitleStatics(); }
  void TearDown() override { apptest::ResetTitleStatics(); }
};
using WindowBootTest = BootPlay;

TEST_F(BootPlay, TheTitleStartPassesThroughTheLoadingPictureFittedToCoverTheScreen) {
  apptest::RoomPlay play("qm-boot");
  eng::Engine& e = play.StartGame();
  e.screen().SetSize(1024, 768);  // 4:3, narrower than the picture
  e.LoadScene("Boot_scene");
  auto step = [&e] { e.Step(1.0f / 60.0f); };
  // The splash's 3.5 s, then the loading scene.
  const int splash = StepUntilScene(e, GameBootUpLogic::kLoadingScene, 400, step);
  EXPECT_NEAR(splash, 211, 2);
  ASSERT_EQ(e.activeScene(), GameBootUpLogic::kLoadingScene);
  step();  // the loading screen starts
  eng::Object* root = e.Find(GameBootUpLogic::kLoadingScene);
  ASSERT_NE(root, nullptr);
  auto* screen = root->GetComponent<LoadScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->image, nullptr);
  const eng::Rect own = eng::RectTransformOf(root).rect(), picture = screen->image->rect();
  ASSERT_GT(picture.w, 0);
  // Scaled by the larger of the two ratios: the height's here, so the picture's width overhangs.
  const float scale = own.h / picture.h;
  EXPECT_GT(scale, own.w / picture.w);
  EXPECT_FLOAT_EQ(screen->image->transform().localScale().x, scale);
  EXPECT_FLOAT_EQ(screen->image->transform().localScale().y, scale);
  EXPECT_GE(picture.w * scale, own.w);
  EXPECT_FLOAT_EQ(picture.h * scale, own.h);
  // Then the main scene, and in it the title room.
  EXPECT_LE(StepUntilScene(e, "Main_Game_scene", 3, step), 2);
  ASSERT_EQ(e.activeScene(), "Main_Game_scene");
  EXPECT_EQ(e.Find(GameBootUpLogic::kLoadingScene), nullptr);
  for (int i = 0; i < 120; ++i) step();
  EXPECT_NE(QM2::level_builder, nullptr);
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

#if QM_HAVE_WINDOW

TEST_F(WindowBootTest, TheLoadingPictureCoversTheScreenBetweenTheSplashAndTheTitle) {
  QM_REQUIRE_DISPLAY();
  apptest::RoomPlay play("qm-window-boot");
  eng::Engine& e = play.StartGame();
  e.LoadScene("Boot_scene");
  for (int i = 0; i < 200; ++i) e.Step(1.0f / 60.0f);  // most of the splash
  qmtest::WindowShots shots;
  auto shoot = [&] { shots.Shoot(e, 1024, 700, 1); };
  StepUntilScene(e, GameBootUpLogic::kLoadingScene, 600, shoot);
  ASSERT_EQ(e.activeScene(), GameBootUpLogic::kLoadingScene);
  shoot();  // the frame drawn with the picture fitted
  ASSERT_EQ(e.activeScene(), GameBootUpLogic::kLoadingScene);
  shots.Save("window_loading_picture");
  // The picture's slate everywhere, to the corners: nothing of the black screen behind it shows.
  const eng::RectInt c = shots.window->contentRect();
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  const uint32_t slate = shots.Rgb({w / 2, 8});
  EXPECT_NE(slate, 0u);
  for (eng::Vec2 at : {eng::Vec2{1, 1}, eng::Vec2{w - 2, 1}, eng::Vec2{1, h - 2}, eng::Vec2{w - 2, h - 2},
                       eng::Vec2{8, h / 2}, eng::Vec2{w - 9, h / 2}})
    EXPECT_EQ(shots.Rgb(at), slate) << at.x << ", " << at.y;
  // The picture's words stand in its middle.
  int words = 0;
  for (float x = w / 2 - 200; x < w / 2 + 200; x += 2) words += shots.Rgb({x, h / 2}) != slate;
  EXPECT_GT(words, 0);
  // The title follows.
  StepUntilScene(e, "Main_Game_scene", 3, shoot);
  EXPECT_EQ(e.activeScene(), "Main_Game_scene");
}

#endif  // QM_HAVE_WINDOW

}  // namespace
