// The HUD's camera button in a room of a started game (the HUD demo room): it steps aside while the
// director shows a speech bubble or a question, dims under the save circle's white flash and reads
// its caption from the language sheet of the game's language.
#include <gtest/gtest.h>

#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/screen_shot_capture.h"
#include "script/director_logic.h"
#include "tests/app/hud_fixture.h"

namespace apptest {
namespace {

class CameraButtonTest : public HudRoomTest {
 protected:
  void SetUp() override {
    HudRoomTest::SetUp();
    capture = E().FindObjectOfType<ScreenShotCapture>(true);
    ASSERT_NE(capture, nullptr);
    ASSERT_NE(capture->cameraButton, nullptr);
    button = capture->cameraButton->object();
    label = button->GetComponentInChildren<eng::RichText>(true);
    ASSERT_NE(label, nullptr);
    Seconds(1.f);
    ASSERT_TRUE(Shown()) << "in the room";
  }
  void TearDown() override {
    if (DB::GAME_LANGUAGE != "CHINESE" && QM2::director) {
      DB::GAME_LANGUAGE = "CHINESE";
      QM2::director->ChangeLang();
    }
    HudRoomTest::TearDown();
  }
  bool Shown() const { return button->activeInHierarchy(); }

  ScreenShotCapture* capture = nullptr;
  eng::Object* button = nullptr;
  eng::RichText* label = nullptr;
};

// The save circle's message and flash come together: the button is gone while the message's bubble
// shows, and after it the flash still covers the screen, the button dimmed with it until it clears.
TEST_F(CameraButtonTest, StepsAsideForTheDirectorsBubbleAndDimsUnderTheSaveFlash) {
  DirectorLogic* director = QM2::director;
  ASSERT_NE(QM2::services.screen_covers, nullptr);
  QM2::services.screen_covers->HazeScreen("ffffff", 1.f, 0.75f, 0.f);
  director->StartCommand(DB::GetLine("SAVE_GAME_TEXT"), nullptr, true);
  Frames(2);
  ASSERT_TRUE(director->is_directing);
  ASSERT_NE(director->curr_dialoguer, nullptr);
  EXPECT_FALSE(Shown()) << "over the save message";
  // The message closes by itself after a second, while the flash still whitens the screen whole;
  // as the flash clears the button comes back, as faint as the flash is strong.
  ASSERT_TRUE(E().RunUntil([director] { return !director->is_directing; }, 180));
  Frames(1);
  EXPECT_FLOAT_EQ(QM2::services.screen_covers->HazeAlpha(), 1.f);
  EXPECT_FALSE(Shown()) << "under the whole flash";
  ASSERT_TRUE(E().RunUntil([] { return QM2::services.screen_covers->HazeAlpha() < 0.6f; }, 120));
  Frames(1);
  const float haze = QM2::services.screen_covers->HazeAlpha();
  ASSERT_GT(haze, 0.1f);
  ASSERT_TRUE(Shown());
  EXPECT_NEAR(label->alpha(), 1.f - haze, 0.05f);
  Seconds(2.f);
  EXPECT_FLOAT_EQ(QM2::services.screen_covers->HazeAlpha(), 0.f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(label->alpha(), 1.f);
}

TEST_F(CameraButtonTest, TheCaptionIsTheGamesLanguages) {
  const struct {
    const char* language;
    const char* caption;
  } cases[] = {{"CHINESE", "拍照"}, {"ENGLISH", "Photo"}, {"CHINESE", "拍照"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    if (DB::GAME_LANGUAGE != c.language) {
      DB::GAME_LANGUAGE = c.language;
      QM2::director->ChangeLang();
    }
    Frames(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(label->text(), c.caption);
    EXPECT_EQ(label->text(), DB::_Translate(ScreenShotCapture::kCaptionKey));
  }
}

}  // namespace
}  // namespace apptest
