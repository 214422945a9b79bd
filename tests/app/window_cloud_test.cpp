// The master HUD's cloud-save screen and confirm dialog on the desktop window: the eight entries
// over the title, and the upload question over them.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/ui/rich_text.h"
#include "port/cloud_choice.h"
#include "script/director_logic.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace openingtest {
namespace {

class WindowCloudTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    OpeningMenuTest::TearDown();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowCloudTest, TheCloudScreenShowsItsEightEntriesAndTheConfirmDialog) {
  QM_REQUIRE_DISPLAY();
  WriteSlot(1, MoneyAndGemsText());
  LogIn();
  KVSDKManager* m = KVSDKManager::Instance();
  m->allSaveData.SetFileData(0, MoneyAndGemsText());
  m->allSaveData.SetFileData(2, ClearedGameText());
  menu->CloudHandle();
  TVHudLogic& hud = *QM2::tv_hud;
  ASSERT_TRUE(hud._cloudScreen->activeSelf());
  ASSERT_EQ(hud.CloudLeftChoices.size(), 4u);
  ASSERT_EQ(hud.CloudRightChoices.size(), 4u);
  EXPECT_EQ(hud.CloudRightChoices[1]->_text->text(), "空文档\n");
  EXPECT_NE(hud.CloudRightChoices[0]->_text->text().find("<#7bb4c8>"), std::string::npos);
  hud.LeftSaveClick(1);
  hud.RightSaveClick(0);
  shots.Shoot(E());
  shots.Save("cloud_screen");
  const uint32_t centre_before = shots.Rgb({640, 360});
  hud.ShowConfirmDialog(4);  // over a filled cloud slot: the question
  ASSERT_TRUE(hud._confirm_dialog->activeSelf());
  EXPECT_EQ(hud.confirm_question->text(), "你确定要上传覆盖该云端存档？");
  shots.Shoot(E());
  shots.Save("cloud_confirm");
  EXPECT_NE(shots.Rgb({640, 360}), centre_before);  // the dialog's panel stands in the middle
  hud.CancelSure();
  EXPECT_FALSE(hud._confirm_dialog->activeSelf());
}

// The quit question is the game's own fixed text; the dialog's two buttons speak the game's
// language, read again each time the dialog shows.
TEST_F(WindowCloudTest, TheConfirmDialogsButtonsSpeakTheGamesLanguage) {
  QM_REQUIRE_DISPLAY();
  TVHudLogic& hud = *QM2::tv_hud;
  ASSERT_NE(QM2::director, nullptr);
  ASSERT_NE(hud.confirm_sure_label, nullptr);
  ASSERT_NE(hud.confirm_cancel_label, nullptr);
  const struct {
    const char* language;
    const char* sure;
    const char* cancel;
  } cases[] = {{"ENGLISH", "OK", "Cancel"}, {"CHINESE", "确定", "取消"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    DB::GAME_LANGUAGE = c.language;
    QM2::director->ChangeLang();
    hud.ShowConfirmDialog(1);
    ASSERT_TRUE(hud._confirm_dialog->activeSelf());
    EXPECT_EQ(hud.confirm_question->text(), "是否退出游戏");
    EXPECT_EQ(hud.confirm_sure_label->text(), c.sure);
    EXPECT_EQ(hud.confirm_cancel_label->text(), c.cancel);
    shots.Shoot(E());
    shots.Save(std::string("confirm_quit_") + c.language);
    hud.CancelSure();
    EXPECT_FALSE(hud._confirm_dialog->activeSelf());
  }
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
