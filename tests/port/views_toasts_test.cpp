// The panel registry and the network mask, toasts on the director's clock and the message box.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/dialog_manager.h"
#include "port/manager/mgr7151.h"
#include "port/manager/net_mask_panel.h"
#include "port/port_services.h"
#include "port/toast_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {
namespace {

class ViewsToastsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    port::EnsurePortManager(E());
    views = Mgr7151::Instance()->ViewMgr.get();
  }
  void TearDown() override {
    Mgr7151::EventSendMgr_ = EventSendMgr{};
    EngineTest::TearDown();
  }
  ViewMgr* views = nullptr;
};

TEST_F(ViewsToastsTest, PanelsAreMadeOnceAndOnlyShownAndHidden) {
  EXPECT_FALSE(views->IsViewOpen(EnumViewName::MaskPanel));
  EXPECT_EQ(views->GetView(EnumViewName::MaskPanel), nullptr);
  views->OpenView(EnumViewName::MaskPanel);
  eng::Object* mask = views->GetView(EnumViewName::MaskPanel);
  ASSERT_NE(mask, nullptr);
  views->OpenView(EnumViewName::MaskPanel);
  EXPECT_EQ(views->GetView(EnumViewName::MaskPanel), mask);
  EXPECT_EQ(views->AllView.size(), 1u);
  EXPECT_TRUE(views->SomeViewOpen());
  views->CloseAllView();
  EXPECT_FALSE(views->SomeViewOpen());
  views->OpenView(EnumViewName::MaskPanel);
  EXPECT_EQ(views->GetView(EnumViewName::MaskPanel), mask);
  eng::Log::ClearRecent();
  views->OpenView(EnumViewName::GmInputPanel);  // no template in this scene
  EXPECT_NE(RecentErrors().find("无法打开界面GmInputPanel"), std::string::npos);
}

TEST_F(ViewsToastsTest, TheDarkCoverComesOnlyAfterOneAndAHalfSecondsOfGameTime) {
  views->OpenView(EnumViewName::MaskPanel);
  auto* panel = views->GetView(EnumViewName::MaskPanel)->GetComponent<NetMaskPanel>();
  Frames(84);  // 1.4 s
  views->CloseView(EnumViewName::MaskPanel);
  Frames(60);
  EXPECT_FALSE(panel->BlackPanel->activeSelf());  // a short request never darkens the screen
  views->OpenView(EnumViewName::MaskPanel);
  E().time().timeScale = 0.f;
  Frames(200);
  EXPECT_FALSE(panel->BlackPanel->activeSelf());  // the wait stands still while time is frozen
  E().time().timeScale = 1.f;
  Frames(95);
  EXPECT_TRUE(panel->BlackPanel->activeSelf());
  // Showing it again while shown changes nothing; NotShowMask holds for one showing.
  views->CloseView(EnumViewName::MaskPanel);
  NetMaskPanel::NotShowMask = true;
  views->OpenView(EnumViewName::MaskPanel);
  Frames(120);
  EXPECT_FALSE(panel->BlackPanel->activeSelf());
  views->CloseView(EnumViewName::MaskPanel);
  EXPECT_FALSE(NetMaskPanel::NotShowMask);
}

TEST_F(ViewsToastsTest, OneTextShowsOnceInItsWindowAndAgainAfterTheDirectorsNextFrame) {
  // Without a director the clock is real time.
  ToastUtils::showToast("请先完成新手教程");
  ToastUtils::showToast("请先完成新手教程");
  ToastUtils::showToast("你还未解锁传送装置");
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"请先完成新手教程", "你还未解锁传送装置"}));
  Frames(90);  // 1.5 s
  ToastUtils::CheckNeedRemove();
  ToastUtils::showToast("请先完成新手教程");
  EXPECT_EQ(ToastUtils::shown.size(), 2u);
  Frames(60);  // past 2 s: the window passed, but the director has not forgotten the text yet
  ToastUtils::showToast("请先完成新手教程");
  EXPECT_EQ(ToastUtils::shown.size(), 2u);
  ToastUtils::CheckNeedRemove();  // the director's next frame
  ToastUtils::showToast("请先完成新手教程");
  EXPECT_EQ(ToastUtils::shown.size(), 3u);
}

TEST_F(ViewsToastsTest, APhoneShowsTheQueuedToastsOneAfterAnother) {
  E().screen().platform = eng::RuntimePlatform::Android;
  ToastUtils::showToast("第一");
  ToastUtils::showToast("第二");
  ToastOverlay* overlay = ToastOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->current(), "第一");
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"第一"}));
  Frames(125);  // past the short toast time
  EXPECT_EQ(overlay->current(), "第二");
  Frames(125);
  EXPECT_EQ(overlay->current(), "");
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"第一", "第二"}));
}

// At the desk the texts go to the log as they are raised and wait on the same queue as a phone's;
// the overlay shows them one after another, the same text again once its window has passed.
TEST_F(ViewsToastsTest, AtTheDeskTheOverlayShowsTheToastsOneAfterAnother) {
  ASSERT_FALSE(E().screen().IsMobile());
  eng::Log::ClearRecent();
  ToastUtils::showToast("第一");
  ToastUtils::showToast("第二");
  ToastUtils::showToast("第一");  // within its window: dropped
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"第一", "第二"}));
  std::vector<std::string> logged;
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.where == "ToastUtils") logged.push_back(e.message);
  EXPECT_EQ(logged, (std::vector<std::string>{"Toast: 第一", "Toast: 第二"}));
  ToastOverlay* overlay = ToastOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->current(), "第一");
  EXPECT_EQ(ToastUtils::_toastQueue, (std::deque<std::string>{"第二"}));
  Frames(125);
  EXPECT_EQ(overlay->current(), "第二");
  EXPECT_TRUE(ToastUtils::_toastQueue.empty());
  Frames(125);
  EXPECT_EQ(overlay->current(), "");
  ToastUtils::CheckNeedRemove();
  ToastUtils::showToast("第一");
  EXPECT_EQ(overlay->current(), "第一");
  EXPECT_EQ(ToastUtils::shown.size(), 3u);
}

TEST_F(ViewsToastsTest, TheMessageBoxKeepsItsOldButtonsForAnEntryCountItsTypeDoesNotTake) {
  DialogManager& box = DialogManager::Instance();
  EXPECT_EQ(E().Find("DialogManager"), box.object());
  EXPECT_FALSE(box.IsOpened());
  int yes = 0, no = 0;
  box.Show(DialogManager::Type::Button2, "标题", "正文", {{"是", [&] { ++yes; }}, {"否", [&] { ++no; }}});
  box.Press(1);
  EXPECT_EQ(no, 1);
  EXPECT_FALSE(box.IsOpened());
  box.Show(DialogManager::Type::Button2, "", "again", {{"只有一个", [] {}}});
  EXPECT_TRUE(box.type1ButtonObject->activeSelf());
  EXPECT_FALSE(box.type2ButtonObject->activeSelf());
  EXPECT_EQ(box.type1buttonTexts[0]->text(), "是");
  EXPECT_EQ(box.mainText->text(), "again");
  box.Press(0);  // the old action
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(box.IsOpened());
}

}  // namespace
}  // namespace qmtest
