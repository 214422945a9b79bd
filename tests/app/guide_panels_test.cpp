// The play guide's panels and the save-error panel in the main scene: the pause screen's links 701
// and 702 open the guide's instructions, the hover warp inside the lab rooms its confirmation, a
// set-aside save the save-error panel; each is made from its template once and closes by its own
// button.
#include <gtest/gtest.h>

#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/ui/selectable.h"
#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/virtual_controller.h"
#include "tests/app/main_scene_fixture.h"

namespace {

class GuidePanelsTest : public qmtest::MainSceneTest {
 protected:
  ViewMgr& Views() {
    Mgr7151* mgr = Mgr7151::Instance();
    EXPECT_NE(mgr, nullptr);
    return *mgr->ViewMgr;
  }
};

TEST_F(GuidePanelsTest, EachPanelOpensFromWhereTheGameOpensItAndClosesByItsButton) {
  ViewMgr& views = Views();
  DirectorLogic& director = *QM2::director;
  // the instructions: links 701 and 702 of the pause screen's text
  director.OnPointerRichTextClick(1, 701);
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  auto* guide = views.GetView(EnumViewName::GuidePanel)->GetComponent<GuidePanel>();
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->closeButton, nullptr);
  director.OnPointerRichTextClick(1, 702);
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::HandlePanel));
  auto* handle = views.GetView(EnumViewName::HandlePanel)->GetComponent<HandlePanel>();
  ASSERT_NE(handle, nullptr);
  handle->closeButton->onClick.Invoke();
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::HandlePanel));
  // the guide's panel answers its button once it has been up a second of real time
  guide->closeButton->onClick.Invoke();
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  E().RunUntil([&] { return guide->CloseArmed(); }, 600);
  guide->closeButton->onClick.Invoke();
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));

  // the hover warp's confirmation, inside a lab room; cancel closes it
  ASSERT_NE(director.control, nullptr);
  ASSERT_NE(director.control->vc, nullptr);
  director.control->vc->visualChanger.SetCurrentLevelName("q1_phoenix_lab_01");
  director._OptionsExecuteCmd("__OPT_HOVER_WARP");
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::TipPanel));
  auto* tip = views.GetView(EnumViewName::TipPanel)->GetComponent<TipPanel>();
  ASSERT_NE(tip, nullptr);
  tip->BtnConcel->onClick.Invoke();
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::TipPanel));

  // the save-error panel, as the save loader opens it
  views.OpenView(EnumViewName::SaveError);
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::SaveError));
  auto* error = views.GetView(EnumViewName::SaveError)->GetComponent<SaveErrorPanel>();
  ASSERT_NE(error, nullptr);
  error->BtnClose->onClick.Invoke();
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::SaveError));
  // opened again, each is the instance made first
  eng::Object* first = views.GetView(EnumViewName::SaveError);
  views.OpenView(EnumViewName::SaveError);
  EXPECT_EQ(views.GetView(EnumViewName::SaveError), first);
  EXPECT_TRUE(views.SomeViewOpen());
}

// At the desk the instruction panels close by the keyboard, the guide's only once its button
// answers; the options menu under them waits meanwhile (the key that closes a panel moves nothing
// there).
TEST_F(GuidePanelsTest, TheInstructionPanelsCloseByKeyOverTheWaitingOptions) {
  ViewMgr& views = Views();
  DirectorLogic& director = *QM2::director;
  TestMgr::bHandleMode = true;
  ASSERT_TRUE(Arrive("q1_phoenix_lab_01"));
  QM2::save_file->guideSeqProgress = 999;  // the guide skipped
  Frames(65);  // past the room's first second
  Press(eng::Key::P);
  ASSERT_TRUE(QM2::game_paused);
  const int line = director._curr_options_index;
  director.OnPointerRichTextClick(1, 702);
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::HandlePanel));
  Press(eng::Key::DownArrow);  // the options wait under the panel
  EXPECT_EQ(director._curr_options_index, line);
  Press(eng::Key::Backspace);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::HandlePanel));
  EXPECT_TRUE(QM2::game_paused);  // the cancel closed the panel only
  EXPECT_EQ(director._curr_options_index, line);

  director.OnPointerRichTextClick(1, 701);
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  Press(eng::Key::E);  // too early: its button does not answer yet
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  auto* guide = views.GetView(EnumViewName::GuidePanel)->GetComponent<GuidePanel>();
  ASSERT_TRUE(E().RunUntil([&] { return guide->CloseArmed(); }, 600));
  Press(eng::Key::E);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(director._curr_options_index, line);  // the E ran no options line
}

}  // namespace
