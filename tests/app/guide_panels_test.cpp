// The play guide's panels and the save-error panel in the main scene: the pause screen's links 701
// and 702 open the guide's instructions, the hover warp inside the lab rooms its confirmation, a
// set-aside save the save-error panel; each is made from its template once and closes by its own
// button, and at the desk by keys. The forest's sprint tip opens the guide's panel once per account;
// the key-settings page's lines reach both instruction panels by keys.
#include "port/guide_panels.h"

#include <gtest/gtest.h>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/input/input.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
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
  // The options menu over a room of the game, where the keys drive play (as at the desk).
  void PauseInARoomByKeys() {
    ASSERT_TRUE(Arrive("demo_room_01"));
    TestMgr::bHandleMode = true;
    ASSERT_NE(QM2::director, nullptr);
    QM2::director->SummonPauseMenu();
    Frames(2);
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

// At the desk the keys work each panel as its buttons do: confirm or cancel close the instruction
// panels (the guide's only once its button answers), the confirmation cancels by cancel, and what
// lies under a panel takes no key meanwhile.
TEST_F(GuidePanelsTest, TheKeysPressThePanelsButtons) {
  ASSERT_NO_FATAL_FAILURE(PauseInARoomByKeys());
  ViewMgr& views = Views();
  DirectorLogic& director = *QM2::director;
  ASSERT_EQ(director._CursorKey(), "_OPT_VIEWCONTROL");
  views.OpenView(EnumViewName::HandlePanel);
  Press(eng::Key::E);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::HandlePanel));
  EXPECT_EQ(director._curr_options_arr.at(0), "OPT_MAIN");  // the confirm went to the panel alone
  views.OpenView(EnumViewName::HandlePanel);
  Press(eng::Key::Backspace);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::HandlePanel));
  EXPECT_TRUE(QM2::game_paused);  // and the cancel too

  views.OpenView(EnumViewName::GuidePanel);
  Press(eng::Key::Return);  // its button does not answer yet
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  Press(eng::Key::DownArrow);  // the options under it stay as they are
  EXPECT_EQ(director._CursorKey(), "_OPT_VIEWCONTROL");
  Frames(60);
  Press(eng::Key::Return);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));

  views.OpenView(EnumViewName::TipPanel);
  Press(eng::Key::Escape);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::TipPanel));
  views.OpenView(EnumViewName::SaveError);
  Press(eng::Key::E);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::SaveError));
  EXPECT_EQ(director._curr_options_arr.at(0), "OPT_MAIN");
  TestMgr::bHandleMode = false;
}

// The key-settings page ends with its return line and two lines whose texts carry the links to the
// instruction panels: down reaches them, confirm opens the panel as a tap on the link does, cancel
// on the page still returns.
TEST_F(GuidePanelsTest, TheKeySettingsPageReachesBothPanelsByKeys) {
  ASSERT_NO_FATAL_FAILURE(PauseInARoomByKeys());
  ViewMgr& views = Views();
  DirectorLogic& director = *QM2::director;
  Press(eng::Key::E);
  ASSERT_EQ(director._curr_options_arr.at(0), "__OPT_CONTROL_text1");
  EXPECT_EQ(director._CursorKey(), "__OPT_CONTROL_return");
  for (const char* key : {"__OPT_CONTROL_guide", "__OPT_CONTROL_handle"})
    EXPECT_EQ(DirectorLogic::_PanelLinkOf(key), std::string(key) == "__OPT_CONTROL_guide" ? 701 : 702) << key;
  Press(eng::Key::DownArrow);
  ASSERT_EQ(director._CursorKey(), "__OPT_CONTROL_guide");
  Press(eng::Key::E);
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  Frames(60);
  Press(eng::Key::E);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));
  EXPECT_EQ(director._curr_options_arr.at(0), "__OPT_CONTROL_text1");
  Press(eng::Key::DownArrow);
  ASSERT_EQ(director._CursorKey(), "__OPT_CONTROL_handle");
  Press(eng::Key::E);
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::HandlePanel));
  Press(eng::Key::Backspace);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::HandlePanel));
  Press(eng::Key::DownArrow);  // past the last line to the return line
  EXPECT_EQ(director._CursorKey(), "__OPT_CONTROL_return");
  Press(eng::Key::DownArrow);
  Press(eng::Key::Backspace);  // cancel returns from any line
  EXPECT_EQ(director._curr_options_arr.at(0), "OPT_MAIN");
  TestMgr::bHandleMode = false;
}

// The forest's sprint tip opens the guide's panel the first time the hero walks into it and marks
// the account record; neither a second visit nor a save read back opens it again.
TEST_F(GuidePanelsTest, TheSprintTipOpensTheGuidePanelOncePerAccount) {
  ViewMgr& views = Views();
  SaveFile& save = *QM2::save_file;
  save.initSaveParam();
  ASSERT_TRUE(Arrive("q1_duri_forest_01"));
  auto walk = [&](eng::Key key, int frames) {
    Dev().PressKey(key);
    Frames(frames);
    Dev().ReleaseKey(key);
    Frames(10);
  };
  TestMgr::bHandleMode = true;
  Frames(30);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));
  walk(eng::Key::D, 60);  // into the tip
  ASSERT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  EXPECT_TRUE(save.saveParam()->isTriggerGuidePanel_1);
  Frames(60);
  Press(eng::Key::E);
  ASSERT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));
  walk(eng::Key::A, 90);  // out of the tip and back in
  walk(eng::Key::D, 90);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));

  const std::string text = save._NS_CompactSaveDataAsString();
  EXPECT_NE(text.find("\"isTriggerGuidePanel_1\":true"), std::string::npos);
  save.initSaveParam();  // the record of a new start, until the save is read
  ASSERT_FALSE(save.saveParam()->isTriggerGuidePanel_1);
  save._NS_ProcessSaveDataString(text, false);
  ASSERT_TRUE(RunUntilBuilt("q1_duri_forest_01"));
  EXPECT_TRUE(save.saveParam()->isTriggerGuidePanel_1);
  Frames(30);
  walk(eng::Key::D, 60);
  EXPECT_FALSE(views.IsViewOpen(EnumViewName::GuidePanel));
  TestMgr::bHandleMode = false;
}

}  // namespace

namespace {

// The panels' texts and buttons read in the game's language each time they show, also after the
// language changed while they were closed.
TEST_F(GuidePanelsTest, ThePanelsTextsFollowTheLanguage) {
  ViewMgr& views = Views();
  DirectorLogic& director = *QM2::director;
  auto texts = [&views](const char* panel) {
    std::vector<std::string> out;
    for (eng::RichText* t : views.GetView(panel)->GetComponentsInChildren<eng::RichText>())
      out.push_back(t->text());
    return out;
  };
  const struct {
    const char* language;
    std::vector<std::string> guide, handle;
  } cases[] = {
      {"ENGLISH",
       {"Sprint: hold the sprint key to run; jump while running to leap farther.", "Got it"},
       {"The on-screen pad: the stick or the arrows on the left; jump, attack, confirm and cancel on the "
        "right.\nThe control mode is switched under Difficulty and controls.",
        "Got it"}},
      {"CHINESE",
       {"冲刺：按住冲刺键奔跑，跑动中按跳跃键可以跳得更远。", "知道了"},
       {"虚拟手柄：左边是摇杆或方向键，右边是跳跃、攻击、确认和取消；\n在“难度及操作设置”里可以切换控制模式"
        "。",
        "知道了"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    DB::GAME_LANGUAGE = c.language;
    director.ChangeLang();
    director.OnPointerRichTextClick(1, 701);
    director.OnPointerRichTextClick(1, 702);
    EXPECT_EQ(texts(EnumViewName::GuidePanel), c.guide);
    EXPECT_EQ(texts(EnumViewName::HandlePanel), c.handle);
    views.CloseView(EnumViewName::GuidePanel);
    views.CloseView(EnumViewName::HandlePanel);
  }
}

}  // namespace
