// The game-over screen in the desktop window: after the hero falls in the HUD demo room the screen
// is the limbo room behind the black bars with the falling hero, and no HUD number or stray
// picture is left over from the room; the question and its choices stand whole at the top middle
// of the screen, above the falling hero, spoken by no one (no tail).
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdint>
#include <string>

#include "core/save_file.h"
#include "engine/ui/rect_transform.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "engine/window/window.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "engine/input/input.h"
#include "level/level_build_logic.h"
#include "port/manager/test_mgr.h"
#include "port/mini_map.h"
#include "port/screen_shot_capture.h"
#include "port/tv_hud_logic.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "core/qm2.h"
#include "effects/screen_covers_logic.h"
#include "engine/render/renderer.h"
#include "tests/app/bubble_glyphs.h"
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
  E().screen().SetSize(1280, 720);  // the window's size
  Save().GoToGameOverScreen();
  Seconds(3.f);
  shots.Shoot(E());
  shots.Save("game_over");
  // the question and its two choices in one bubble, whole on the screen, at its top middle
  DialoguerLogic* bubble = QM2::director->curr_dialoguer;
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->object()->activeInHierarchy());
  EXPECT_EQ(bubble->owner_transform, nullptr);
  EXPECT_FALSE(bubble->_text_tail_img->enabled()) << "a tail points at no one";
  const std::string text = bubble->text_renderer->text();
  EXPECT_NE(text.find("再试一次"), std::string::npos) << text;
  EXPECT_NE(text.find("回到标题"), std::string::npos) << text;
  const float w = 1280, h = 720;
  const auto b = bubble->text_bubble->GetWorldCorners();
  EXPECT_TRUE(b[0].x >= 0 && b[0].y >= 0 && b[2].x <= w && b[2].y <= h)
      << "bubble (" << b[0].x << ", " << b[0].y << ") to (" << b[2].x << ", " << b[2].y << ")";
  EXPECT_NEAR((b[0].x + b[2].x) / 2, w / 2, w * 0.05f) << "the bubble is centred";
  EXPECT_GT(b[0].y, h / 2) << "the bubble stands above the falling hero in the middle";
  EXPECT_GT(ExpectGlyphsInsideBubble(*bubble), 8);
  // count near-white pixels outside the bubble
  int white = 0;
  const eng::RectInt c = shots.window->contentRect();
  for (int y = 0; y < c.height; y += 2)
    for (int x = 0; x < c.width; x += 2) {
      const uint32_t p = shots.Rgb({static_cast<float>(x), static_cast<float>(y)});
      const bool in_bubble = x >= b[0].x && x <= b[2].x && y >= b[0].y && y <= b[2].y;  // its white question
      if (!in_bubble && ((p >> 16) & 0xff) > 230 && ((p >> 8) & 0xff) > 230 && (p & 0xff) > 230) ++white;
    }
  // The developer build's hit-shape editor outlines the hero's hit shape in white over every screen.
  if (!TestMgr::DeveloperBuild()) {
    EXPECT_LT(white, 50) << "white pixels in the game-over picture";
  }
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

// Each answer to the question, picked by the keyboard, brings the hearts, the stamina bar and the
// tool display back in the next game played: hidden under the cover, they stayed hidden for the
// rest of the run after "回到标题" and a game started from the title.
TEST_F(WindowGameOverTest, EachAnswerShowsTheHeartsStaminaAndToolDisplayAgain) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);
  TestMgr::bHandleMode = true;  // the keyboard answers
  SaveFile::save_file_index = 0;
  SaveFile::file_0_string_data = Save()._NS_CreateEmptySaveString(false);
  struct Answer {
    const char* name;
    int downs;         // from the first choice
    const char* room;  // where the answer leads
  };
  for (const Answer& a : {Answer{"retry", 0, "cutscene_intro"}, Answer{"quit", 1, "game_start"}}) {
    SCOPED_TRACE(a.name);
    Save().GoToGameOverScreen();
    Seconds(3.f);
    ASSERT_TRUE(QM2::director->_in_CHOICE_mode);
    EXPECT_FALSE(QM2::hud_stamina->root->activeSelf());
    EXPECT_FALSE(QM2::thing_wheel->_tool_hud_shown);
    for (int i = 0; i < a.downs; ++i) {
      Press(eng::Key::DownArrow);
      Frames(2);
    }
    Press(eng::Key::E);
    ASSERT_TRUE(E().RunUntil(
        [&] { return LevelBuildLogic::level_name == a.room && !QM2::level_load_in_progress; }, 600))
        << LevelBuildLogic::level_name;
    if (std::string(a.room) == "game_start") {
      // the title by its keys, as the game starts it: the consent box, the login, file select's
      // slot 0 and its confirm start a new game in the opening scene
      const struct {
        int frame;
        eng::Key key;
        int hold;
      } keys[] = {{60, eng::Key::E, 1},  {70, eng::Key::DownArrow, 6}, {80, eng::Key::E, 1},
                  {110, eng::Key::E, 1}, {140, eng::Key::E, 1},        {170, eng::Key::E, 1}};
      int frame = 0;
      for (const auto& k : keys) {
        Frames(k.frame - frame);
        Dev().PressKey(k.key);
        Frames(k.hold);
        Dev().ReleaseKey(k.key);
        frame = k.frame + k.hold;
      }
      ASSERT_TRUE(E().RunUntil(
          [] { return LevelBuildLogic::level_name == "cutscene_intro" && !QM2::level_load_in_progress; },
          600))
          << LevelBuildLogic::level_name;
    }
    Seconds(2.f);
    EXPECT_TRUE(QM2::hud_heart->root->activeSelf());
    EXPECT_TRUE(QM2::hud_stamina->root->activeSelf());
    EXPECT_TRUE(QM2::thing_wheel->_tool_hud_shown);
    EXPECT_TRUE(QM2::thing_wheel->toolHud->object()->activeSelf());
  }
  shots.Shoot(E());
  shots.Save("game_over_quit_title");
}

// The camera button stands on the room it photographs: it darkens with the room under the fader,
// is gone while the screen is black, while the map is shown and on the game-over screen, and
// comes back with the room.
TEST_F(WindowGameOverTest, TheCameraButtonGoesWithTheFadeTheMapAndTheGameOverScreen) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);
  auto* capture = E().FindObjectOfType<ScreenShotCapture>(true);
  ASSERT_NE(capture, nullptr);
  eng::Object* button = capture->cameraButton->object();
  eng::Image* backing = button->GetComponent<eng::Image>();
  eng::RichText* label = button->GetComponentInChildren<eng::RichText>();
  ASSERT_TRUE(backing && label);
  Seconds(1.f);
  ASSERT_TRUE(button->activeInHierarchy()) << "in the room";
  const float full = backing->color().a;
  EXPECT_GT(full, 0.5f);
  EXPECT_FLOAT_EQ(label->alpha(), 1.f);
  // half faded: half as bright; black: gone, and the picture is black where it stood
  QM2::tv_hud->DirectSetScreen(0.5f);
  Frames(2);
  EXPECT_TRUE(button->activeInHierarchy());
  EXPECT_NEAR(backing->color().a, full / 2, 0.01f);
  EXPECT_NEAR(label->alpha(), 0.5f, 0.01f);
  QM2::tv_hud->DirectSetScreen(1.f);
  Frames(2);
  EXPECT_FALSE(button->activeInHierarchy()) << "on the black screen";
  shots.Shoot(E());
  const eng::Rect at = eng::RectTransformOf(button).screenRect();
  const uint32_t c = shots.Rgb({at.x + at.w / 2, at.y + at.h / 2});
  EXPECT_LT(((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff), 30u) << std::hex << c;
  QM2::tv_hud->DirectSetScreen(0.f);
  Frames(2);
  EXPECT_TRUE(button->activeInHierarchy());
  EXPECT_FLOAT_EQ(backing->color().a, full);
  // the map
  MiniMap* map = E().FindObjectOfType<MiniMap>(true);
  ASSERT_NE(map, nullptr);
  map->MapOpen(true);
  Frames(2);
  EXPECT_FALSE(button->activeInHierarchy()) << "over the map";
  map->MapOpen(false);
  Frames(2);
  EXPECT_TRUE(button->activeInHierarchy());
  // the game-over screen
  Save().GoToGameOverScreen();
  Seconds(3.f);
  ASSERT_EQ(LevelBuildLogic::level_name, "limbo");
  EXPECT_FALSE(button->activeInHierarchy()) << "on the game-over screen";
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
