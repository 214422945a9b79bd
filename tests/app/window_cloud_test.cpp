// The master HUD's cloud-save screen and confirm dialog on the desktop window: the eight entries
// over the title, and the upload question over them.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include "engine/ui/rich_text.h"
#include "port/cloud_choice.h"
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

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
