// The developer tools: switches and the command panel, the console, the debug text queue, the
// frame-time display, the screen copy, the hit-shape editor, the mission table and the controller view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "port/blit_to_screen.h"
#include "port/console_toggler.h"
#include "port/debug_texter.h"
#include "port/fps_display.h"
#include "port/gm_input_panel.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/mission_data_override_menu.h"
#include "port/param_edit_menu.h"
#include "port/port_services.h"
#include "port/toast_utils.h"
#include "port/tween_test_logic.h"
#include "port/vc_debugger.h"
#include "port/virtual_controller.h"
#include "tests/core/sheets_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {
namespace {

// Base fixture for the tools. Nearly everything they keep is static: switches, toasts, console
// log, command table, debug texts. SetUp therefore starts each test from a known state, and
// TearDown turns the switches off again so that later suites do not run with them on.
class DevToolsTest : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    // The panel test reaches the view manager through Mgr7151::Instance(), so the port manager has
    // to exist before a test body runs.
    port::EnsurePortManager(E());
    ToastUtils::Reset();
    TestMgr::bInvincibility = TestMgr::bHegemony = TestMgr::bStamina = false;
    TestMgr::bOpenAllAchi = TestMgr::bOpenAllTools = false;
    TestMgr::TestBtnDataList.clear();
    ConsoleToggler::consoleEnabled = false;
    ConsoleLog::Instance().log.clear();
    ConsoleCommandsRepository::Instance().repository.clear();
    ConsoleSubmitAction::executed_once = false;
    DebugTexter::Clear();
  }
  void TearDown() override {
    TestMgr::bInvincibility = TestMgr::bHegemony = TestMgr::bStamina = false;
    TestMgr::bOpenAllAchi = TestMgr::bOpenAllTools = false;
    // The screen-copy test turns this switch on and can stop early at a failed ASSERT, so it is
    // reset here and not just in the test.
    TestMgr::SetTestRenderScale(false);
    TestMgr::TestBtnDataList.clear();
    ConsoleToggler::consoleEnabled = false;
    Mgr7151::EventSendMgr_ = EventSendMgr{};
    SheetsTest::TearDown();
  }
  // Gives an empty string when nothing was shown, so a missing toast fails the comparison instead
  // of calling back() on an empty list.
  static std::string LastToast() {
    return ToastUtils::shown.empty() ? std::string() : ToastUtils::shown.back();
  }
};

TEST_F(DevToolsTest, CommandsFlipSwitchesAndToastTheirNewState) {
  GmInputPanel::RunGmCode("2");
  EXPECT_EQ(LastToast(), "霸体(开)");
  EXPECT_TRUE(TestMgr::bHegemony);
  // The same command flips the switch back, and the toast names the state after the flip: 开 for
  // on, 关 for off.
  GmInputPanel::RunGmCode("2");
  EXPECT_EQ(LastToast(), "霸体(关)");
  EXPECT_FALSE(TestMgr::bHegemony);
  struct Case {
    const char* command;
    bool* flag;
    const char* toast;
  };
  // SetUp left these flags false, so a single run of each command must turn its flag on.
  const Case cases[] = {{"1", &TestMgr::bInvincibility, "无敌(开)"},
                        {"3", &TestMgr::bStamina, "无限耐力(开)"},
                        {"6", &TestMgr::bOpenAllAchi, "成就都解锁(开)"},
                        {"7", &TestMgr::bOpenAllTools, "开启所有主动道具(开)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    GmInputPanel::RunGmCode(c.command);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(LastToast(), c.toast);
  }
}

TEST_F(DevToolsTest, MoneyAndMoonstonesStopAt9999) {
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::MONEY, 9500);
  GmInputPanel::RunGmCode("4");
  // 9500 + 999 = 10499 is cut to 9999, yet the toast still names the full 999.
  EXPECT_EQ(S().GeneralInt(SaveFile::SAVE_ENUMS::MONEY), 9999);
  EXPECT_EQ(LastToast(), "金币添加999");
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::MOONSTONES_CURR, 10);
  GmInputPanel::RunGmCode("5");
  // 10 + 999 stays below the limit, so the whole amount arrives.
  EXPECT_EQ(S().GeneralInt(SaveFile::SAVE_ENUMS::MOONSTONES_CURR), 1009);
  EXPECT_EQ(LastToast(), "月光石添加999");
}

TEST_F(DevToolsTest, CommandsMatchTheTextExactly) {
  // Spaces are not trimmed, so neither " 1" nor "1 " may reach command 1; an unknown command and
  // an empty line get the same refusal toast.
  for (const char* text : {" 1", "1 ", "PJ", "8", ""}) {
    SCOPED_TRACE(text);
    ToastUtils::Reset();
    GmInputPanel::RunGmCode(text);
    EXPECT_EQ(LastToast(), "无效命令");
    EXPECT_FALSE(TestMgr::bInvincibility);
  }
}

TEST_F(DevToolsTest, PixelSetsTheRenderScaleAndRefusesANonNumber) {
  float scale = 0.8f;
  // The command writes through this pointer, so the local variable shows what was stored.
  QM2::services.low_render_scale = &scale;
  GmInputPanel::RunGmCode("pixel0.5");
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_EQ(LastToast(), "渲染分辨率倍率0.5");
  ToastUtils::Reset();
  eng::Log::ClearRecent();
  GmInputPanel::RunGmCode("pixelhalf");
  // Text that is no number leaves the 0.5 of the previous command in place, logs an error and
  // shows no toast.
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_TRUE(ToastUtils::shown.empty());
  EXPECT_NE(RecentErrors().find("pixel"), std::string::npos);
}

TEST_F(DevToolsTest, PixelTakesOnlyAScaleAScreenCanUseAndShowsTheStoredNumber) {
  float scale = 0.8f;
  QM2::services.low_render_scale = &scale;
  // the stored number's own text: a tiny scale no longer throws out of the toast
  struct Taken {
    const char* text;
    float scale;
    const char* toast;
  };
  // The edges of what is accepted: 1e-40 lies below the smallest normal float and must survive as
  // a subnormal, 1 is the largest scale taken, and a leading plus is read but does not appear in
  // the toast.
  for (Taken c : {Taken{"pixel1e-40", 1e-40f, "渲染分辨率倍率1E-40"}, Taken{"pixel1", 1.f, "渲染分辨率倍率1"},
                  Taken{"pixel+0.25", 0.25f, "渲染分辨率倍率0.25"}}) {
    SCOPED_TRACE(c.text);
    ToastUtils::Reset();
    GmInputPanel::RunGmCode(c.text);
    // Compared exactly: the parsed text has to give the same float as the literal.
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(LastToast(), c.toast);
  }
  // A known value that none of the refused texts spells, so a write by mistake would be seen.
  scale = 0.5f;
  // Refused for being above 1 (100, 1e30, 1.01), not finite (nan, inf), or not above zero (0, -1).
  // Together with the accepted cases this puts the range at above 0 up to and including 1.
  for (const char* refused :
       {"pixel100", "pixel1e30", "pixelnan", "pixelinf", "pixel0", "pixel-1", "pixel1.01"}) {
    SCOPED_TRACE(refused);
    ToastUtils::Reset();
    eng::Log::ClearRecent();
    GmInputPanel::RunGmCode(refused);
    EXPECT_EQ(scale, 0.5f);
    EXPECT_TRUE(ToastUtils::shown.empty());
    EXPECT_NE(RecentErrors().find("pixel:"), std::string::npos);
  }
}

TEST_F(DevToolsTest, InitSwitchesTheAccountCheckOnAndTheToggleListReflectsTheSwitches) {
  // Set to true first, since otherwise the check after Init could pass without Init doing
  // anything.
  TestMgr::bShowGM = true;
  TestMgr::Init();
  EXPECT_FALSE(TestMgr::bShowGM);
  EXPECT_TRUE(TestMgr::AccountCheckOn());
  // Switched on before the list is built, because the entry's Value must show the state the switch
  // already has.
  TestMgr::bHegemony = true;
  TestMgr::initTestBtnData();
  ASSERT_EQ(TestMgr::TestBtnDataList.size(), 3u);
  EXPECT_EQ(TestMgr::TestBtnDataList[0].Title, "无敌");
  EXPECT_EQ(TestMgr::TestBtnDataList[1].Title, "霸体");
  EXPECT_TRUE(TestMgr::TestBtnDataList[1].Value);
  EXPECT_EQ(TestMgr::TestBtnDataList[2].Title, "无限耐力");
  // The callback takes the toggle's new value and has to pass it on to the switch itself.
  TestMgr::TestBtnDataList[2].ClickFunc(true);
  EXPECT_TRUE(TestMgr::bStamina);
}

TEST_F(DevToolsTest, ThePanelRefusesCharactersItsFontLacksAndClosesOnCancel) {
  // The template is registered before OpenView, which needs something to build the panel from.
  GmInputPanel::RegisterTemplate(E());
  Mgr7151::Instance()->ViewMgr->OpenView(EnumViewName::GmInputPanel);
  eng::Object* view = Mgr7151::Instance()->ViewMgr->GetView(EnumViewName::GmInputPanel);
  ASSERT_NE(view, nullptr);
  auto* panel = view->GetComponent<GmInputPanel>();
  // A font limited to Latin script makes the Chinese character below an unsupported one, whatever
  // fonts are installed.
  panel->fontAsset =
      std::make_shared<eng::FontAsset>("latin", std::set<eng::FontScript>{eng::FontScript::Latin});
  eng::Log::ClearRecent();
  EXPECT_EQ(panel->ValidateInput("", 0, U'a'), U'a');
  // Returning 0 drops the character from the input; the refusal is also logged with the character
  // and its code point.
  EXPECT_EQ(panel->ValidateInput("", 0, U'跳'), 0u);
  bool logged = false;
  for (const eng::LogEntry& l : eng::Log::Recent())
    logged = logged || l.message == "已屏蔽不支持的字符: '跳' (Unicode: U+8DF3)";
  EXPECT_TRUE(logged);
  panel->inputField->SetText("3");
  panel->BtnSubmit->onClick.Invoke();
  EXPECT_TRUE(TestMgr::bStamina);
  EXPECT_TRUE(view->activeSelf());  // a command leaves the panel open
  panel->BtnCancel->onClick.Invoke();
  // Closing deactivates the view and does not destroy it, so view and panel can still be read
  // here. The typed text is emptied as well, and the next opening starts blank.
  EXPECT_FALSE(view->activeSelf());
  EXPECT_EQ(panel->inputField->text(), "");
}

// ---- console ----

class ConsoleTest : public DevToolsTest {
 protected:
  // Builds the console by hand. The toggler and the actions sit on the root and the window on a
  // child, so hiding the window leaves the toggler active to hear the opening key. The toggler and
  // the window's escape share one close action, so both ways of closing end in the same state.
  void SetUp() override {
    DevToolsTest::SetUp();
    eng::Object* root = E().CreateObject("Console");
    toggler = root->AddComponent<ConsoleToggler>();
    gui_obj = E().CreateObject("ConsoleGUI", &root->transform());
    // Hidden before the window component is added, so the console starts closed.
    gui_obj->SetActive(false);
    gui = gui_obj->AddComponent<ConsoleGUI>();
    auto* open = root->AddComponent<ConsoleOpenAction>();
    open->ConsoleGui = gui_obj;
    auto* close = root->AddComponent<ConsoleCloseAction>();
    close->ConsoleGui = gui_obj;
    submit = root->AddComponent<ConsoleSubmitAction>();
    submit->consoleGUI = gui;
    toggler->ConsoleOpenAction_ = open;
    toggler->ConsoleCloseAction_ = close;
    gui->submitAction = submit;
    gui->escapeAction = close;
    // One frame lets the components start before a test presses a key.
    Frames(1);
  }
  // Sends the text through the event system instead of writing gui->input, so the window's own
  // text handling is tested too.
  void Type(const std::string& text) {
    E().Service<eng::EventSystem>().SubmitText(text);
    Frames(2);
  }
  ConsoleToggler* toggler = nullptr;
  eng::Object* gui_obj = nullptr;
  ConsoleGUI* gui = nullptr;
  ConsoleSubmitAction* submit = nullptr;
};

TEST_F(ConsoleTest, TheBackQuoteOpensTheConsoleUntilItIsPressedAgain) {
  Press(eng::Key::BackQuote);
  EXPECT_TRUE(ConsoleToggler::consoleEnabled);
  EXPECT_TRUE(gui_obj->activeSelf());
  Frames(3);
  EXPECT_TRUE(ConsoleToggler::consoleEnabled);  // the opening key did not close it again
  // These are the draw commands of the latest frame, with the window itself expected first.
  const auto& cmds = E().Service<eng::ImmediateGui>().commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds[0].kind, eng::GuiCommand::Kind::Window);
  EXPECT_EQ(cmds[0].text, "Console");
  EXPECT_EQ(cmds[0].id, 50);
  EXPECT_FLOAT_EQ(cmds[0].rect.h, 300.f);
  Press(eng::Key::BackQuote);
  EXPECT_FALSE(ConsoleToggler::consoleEnabled);
  EXPECT_FALSE(gui_obj->activeSelf());
  // Opened again, so that Escape is tried on an open window.
  Press(eng::Key::BackQuote);
  Press(eng::Key::Escape);  // escape inside the window closes it too
  EXPECT_FALSE(ConsoleToggler::consoleEnabled);
  EXPECT_FALSE(gui_obj->activeSelf());
}

TEST_F(ConsoleTest, TheCommandIsTheFirstPieceStrippedOfBackQuotesInLowerCase) {
  std::vector<std::string> got;
  ConsoleCommandsRepository::Instance().RegisterCommand("echo", [&](const std::vector<std::string>& args) {
    got = args;
    return std::string("echoed");
  });
  // Traced: the line splits at the space, the first piece `Help` loses its back quotes and becomes
  // help, which is not registered. The log still echoes the line as it was typed.
  gui->input = "`Help` alpha";
  submit->Activate();
  EXPECT_EQ(ConsoleLog::Instance().log, "> `Help` alpha\nCommand help not found\n");
  gui->input = "`ECHO a  b";
  submit->Activate();
  // Two spaces in a row enclose an empty piece, and it is kept as an argument, so positions after
  // it do not shift.
  EXPECT_EQ(got, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ConsoleLog::Instance().log, "> `Help` alpha\nCommand help not found\n> `ECHO a  b\nechoed\n");
  // Emptied so that the next check can pass only if the redo really runs the command again with
  // its old arguments.
  got.clear();
  ConsoleSubmitAction::RedoLastCommand();
  EXPECT_EQ(got, (std::vector<std::string>{"a", "", "b"}));
  // Asked directly, the repository answers without the command's name; the log line seen above,
  // written on submit, includes it.
  EXPECT_EQ(ConsoleCommandsRepository::Instance().ExecuteCommand("nope", {}), "Command not found");
}

TEST_F(ConsoleTest, TypedTextAndReturnSubmitTheLineFromTheWindow) {
  Press(eng::Key::BackQuote);
  Type("Help me");
  EXPECT_EQ(gui->input, "Help me");
  Press(eng::Key::Return);
  // Submitting empties the input line, so the next command starts from nothing.
  EXPECT_EQ(gui->input, "");
  EXPECT_EQ(ConsoleLog::Instance().log, "> Help me\nCommand help not found\n");
}

// ---- debug text ----

TEST_F(DevToolsTest, DebugTextsExpireInOrderAndInformOnlyRaisesForFilterOne) {
  // Called with its default filter Inform raises; with filter 0 it neither raises nor queues a
  // text.
  EXPECT_EQ(MessageOf([] { DebugTexter::Inform("x", "ffffff"); }), "Clean up these stray Inform calls!");
  EXPECT_EQ(MessageOf([] { DebugTexter::Inform("x", "ffffff", false, false, 1.f, 0); }), "(no error)");
  EXPECT_TRUE(DebugTexter::_text_messages.empty());
  // The component draws the overlay text as a label, which is checked further down; the static
  // calls before that work on the queues directly.
  E().CreateObject("DebugTexter")->AddComponent<DebugTexter>();
  const float now = E().time().time;
  // Two parallel queues: the text at an index expires at the time at the same index. Pruning "b"
  // must remove entries 1 and 2 from both, or "c" would inherit the time of a "b".
  DebugTexter::_text_messages = {"a", "b", "b", "c"};
  DebugTexter::_text_expiration_times = {now + 0.5f, now + 1.f, now + 1.5f, now + 2.f};
  DebugTexter::_PruneOutAllCopies("b");
  EXPECT_EQ(DebugTexter::_text_messages, (std::deque<std::string>{"a", "c"}));
  EXPECT_EQ(DebugTexter::_text_expiration_times, (std::deque<float>{now + 0.5f, now + 2.f}));
  DebugTexter::_ReconstructText();
  EXPECT_EQ(DebugTexter::overlay_text, "a\nc\n");
  DebugTexter::_RenderDebugTexts();  // not yet due
  EXPECT_EQ(DebugTexter::_text_messages.size(), 2u);
  // 40 frames of 1/60 s are about 0.67 s: past the 0.5 of "a", well before the 2 of "c".
  Frames(40);
  DebugTexter::_RenderDebugTexts();
  EXPECT_EQ(DebugTexter::overlay_text, "c\n");
  Frames(1);
  EXPECT_EQ(E().Service<eng::ImmediateGui>().LabelTexts(), (std::vector<std::string>{"c\n"}));
  // With the 41 frames before, 131 frames make about 2.18 s, so "c" has expired too.
  Frames(90);
  DebugTexter::_RenderDebugTexts();
  EXPECT_EQ(DebugTexter::overlay_text, "");
  EXPECT_TRUE(DebugTexter::_text_messages.empty());
}

// ---- frame time ----

TEST_F(DevToolsTest, TheFrameTimeTurnsRedAndLargeBelow58Fps) {
  // The limit is exclusive: a frame of 1/57 s is too long, one of exactly 1/58 s still counts as
  // good. The sizes follow the screen height: 1080 * 5 / 60 = 90 and 1080 * 2 / 60 = 36.
  EXPECT_EQ(FPSDisplay::TextColor(1.f / 57.f), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(FPSDisplay::FontSize(1.f / 57.f, 1080), 90);
  EXPECT_EQ(FPSDisplay::TextColor(1.f / 58.f), (eng::Color{0, 1, 1, 1}));
  EXPECT_EQ(FPSDisplay::FontSize(1.f / 58.f, 1080), 36);
  // 0.02 s gives 20.0 ms, and 1 / 0.02 gives 50 fps.
  EXPECT_EQ(FPSDisplay::Text(0.02f, -1.f), "20.0 ms [50 fps] // -1.000");
  auto* fps = E().CreateObject("FPS")->AddComponent<FPSDisplay>();
  // Enough equal frames for the displayed time to settle within 0.01 fps of 57 before it is read.
  Frames(300, 1.f / 57.f);
  EXPECT_NEAR(1.f / fps->deltaTime, 57.f, 0.01f);
  const auto& cmds = E().Service<eng::ImmediateGui>().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].font_size, E().screen().height * 5 / 60);
  EXPECT_EQ(cmds[0].anchor, eng::GuiAnchor::UpperCenter);
  // Compared from the bracket on, which leaves the milliseconds in front out of the check.
  EXPECT_EQ(cmds[0].text.substr(cmds[0].text.find('[')), "[57 fps] // 0.000");
}

// ---- screen copy ----

TEST_F(DevToolsTest, TheScreenCopyShowsTheSourceTargetOnlyWhileTheSwitchIsOn) {
  eng::Object* off = E().CreateObject("Blit");
  off->AddComponent<BlitToScreen>();
  Frames(1);
  EXPECT_EQ(E().Find("Blit"), nullptr);  // switch off: it removed itself
  // Must be on before the second BlitToScreen starts, or that one would remove its object as the
  // first did.
  TestMgr::SetTestRenderScale(true);
  eng::Object* src = E().CreateObject("Low");
  auto* low = src->AddComponent<eng::Camera2D>();
  low->SetTargetTexture(std::make_shared<eng::RenderTexture>(64, 36));
  eng::Object* on = E().CreateObject("Blit2");
  auto* cam = on->AddComponent<eng::Camera2D>();
  // Disabled by hand, so that finding it enabled a frame later proves the component did it.
  cam->SetEnabled(false);
  on->AddComponent<BlitToScreen>()->sourceCamera = low;
  Frames(1);
  EXPECT_TRUE(cam->enabled());
  const auto& cmds = E().Service<eng::ImmediateGui>().commands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, eng::GuiCommand::Kind::Picture);
  // The picture must be the very texture the source camera renders into, not a copy, stretched
  // from 64 pixels to the screen's width.
  EXPECT_EQ(cmds[0].picture.get(), low->targetTexture().get());
  EXPECT_FLOAT_EQ(cmds[0].rect.w, static_cast<float>(E().screen().width));
  TestMgr::SetTestRenderScale(false);
  Frames(1);
  EXPECT_TRUE(E().Service<eng::ImmediateGui>().commands().empty());
}

// ---- hit-shape editor ----

class ShapeEditorTest : public DevToolsTest {
 protected:
  // A player with three triangles as hit shapes. The last corner of triangle i lies at y = 1 + i,
  // so that single value (1, 2 or 3) tells which shape the editor is showing.
  void SetUp() override {
    DevToolsTest::SetUp();
    player = E().CreateObject("Vizu");
    player->SetTag("Player");
    player->SetLayer(11);
    const char* names[] = {"HitA", "HitB", "HitC"};
    for (int i = 0; i < 3; ++i) {
      eng::Object* c = E().CreateObject(names[i], &player->transform());
      c->SetLayer(13);
      auto* shape = c->AddComponent<eng::PolygonCollider2D>();
      shape->SetPoints({{0, 0}, {1, 0}, {1, 1 + static_cast<float>(i)}});
      shapes.push_back(shape);
    }
    // Also a polygon under the player, but left off the hit shapes' layer; the editor must not
    // list it.
    eng::Object* other = E().CreateObject("NotAHitBox", &player->transform());
    other->AddComponent<eng::PolygonCollider2D>();
  }
  ParamEditMenu* MakeMenu() {
    auto* m = E().CreateObject("ParamEditMenu")->AddComponent<ParamEditMenu>();
    // The menu looks for the player and the shapes when it starts, so its lists are filled only
    // after this frame.
    Frames(1);
    return m;
  }
  eng::Object* player = nullptr;
  std::vector<eng::PolygonCollider2D*> shapes;
};

TEST_F(ShapeEditorTest, TheSelectionWrapsBothWaysAndTheLineFollowsTheShape) {
  ParamEditMenu* menu = MakeMenu();
  ASSERT_EQ(menu->colliders.size(), 3u);
  EXPECT_EQ(menu->colliderNames, (std::vector<std::string>{"HitA", "HitB", "HitC"}));
  EXPECT_EQ(menu->transform().parent(), &player->transform());
  // From index 0 one step down wraps to 2, the last of the three shapes.
  menu->DecreaseColliderIndex();
  EXPECT_EQ(menu->colliderIndex, 2);
  // Corner 2 of HitC is at y = 1 + 2, so the outline has followed the selection.
  EXPECT_EQ(menu->drawer->GetLineCoords()[2].y, 3.f);
  menu->IncreaseColliderIndex();
  EXPECT_EQ(menu->colliderIndex, 0);
  auto* line = menu->drawerObject->GetComponent<eng::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->loop());
  // The points are in local space, and the menu hangs under the player, so the outline moves along
  // with it.
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_FLOAT_EQ(menu->drawerObject->transform().localPosition().z, -0.01f);
  // One editing row for each corner of the triangle.
  ASSERT_EQ(menu->vertChangerInstances.size(), 3u);
}

TEST_F(ShapeEditorTest, TenPlusPressesMoveAPointByOne) {
  ParamEditMenu* menu = MakeMenu();
  auto* row = menu->vertChangerInstances[1]->GetComponent<VertexValueChanger>();
  // Each press moves the value by 0.1, so ten take x from 1 to 2. The collider and the drawn line
  // must both change; the tolerance is there because 0.1 has no exact float form.
  for (int i = 0; i < 10; ++i) row->ChangeXValue(true);
  EXPECT_NEAR(shapes[0]->GetPath(0)[1].x, 2.f, 1e-5f);
  EXPECT_NEAR(menu->drawer->GetLineCoords()[1].x, 2.f, 1e-5f);
  row->ChangeYValue(false);
  // The minus button takes y from 0 to -0.1, so a value may go below zero.
  EXPECT_NEAR(shapes[0]->GetPath(0)[1].y, -0.1f, 1e-5f);
}

TEST_F(ShapeEditorTest, ARangeErrorChangesNothingAndAMissingPlayerOrShapeIsReported) {
  ParamEditMenu* menu = MakeMenu();
  const auto before = menu->drawer->GetLineCoords();
  eng::Log::ClearRecent();
  // A triangle has corners 0 to 2, so 3 is the first index out of range.
  menu->drawer->SetCoordination(3, {9, 9});
  EXPECT_NE(RecentErrors().find("PolygonColiderEdit : index out of range"), std::string::npos);
  EXPECT_EQ(menu->drawer->GetLineCoords().size(), before.size());
  EXPECT_EQ(menu->drawer->GetLineCoords()[2].y, before[2].y);
  // Off their layer the shapes are no longer found, though the player is. A new menu is made for
  // each case, because the search belongs to the start.
  for (eng::PolygonCollider2D* s : shapes) s->object()->SetLayer(0);
  eng::Log::ClearRecent();
  MakeMenu();
  EXPECT_NE(RecentErrors().find("No Collider Detected"), std::string::npos);
  // The player keeps its tag here, so the tag alone is not enough for it to be found.
  player->SetLayer(0);
  eng::Log::ClearRecent();
  MakeMenu();
  EXPECT_NE(RecentErrors().find("No Player(VizuOne) Detected"), std::string::npos);
}

// ---- mission table ----

TEST_F(DevToolsTest, TheMissionTableReadsAndOverwritesTheSaveFlags) {
  // A mission holds a list of flags, and its toggle is on when none of them is false. Row 5 starts
  // mixed and therefore reads as off.
  S().mission_appearance[5] = {true, false};
  S().mission_complete[5] = {false};
  S().mission_complete[50] = {false, false};
  auto* menu = E().CreateObject("MissionTable")->AddComponent<MissionDataOverrideMenu>();
  Frames(1);
  ASSERT_EQ(menu->elemArray.size(), 154u);
  // Rows 0 to 42 are main missions and sub missions count from 0 again at row 43, so row 50 below
  // is SUB 7.
  EXPECT_EQ(MissionDataOverrideElements::RowLabel(42), "MAIN 42");
  EXPECT_EQ(MissionDataOverrideElements::RowLabel(43), "SUB 0");
  EXPECT_FALSE(menu->elemArray[5]->appearance->isOn());
  EXPECT_TRUE(menu->elemArray[6]->appearance->isOn());  // an empty list counts as set
  menu->RefreshAll();
  // Refreshing reads the save into the toggles and must not write the mixed list back as all on or
  // all off.
  EXPECT_EQ(S().mission_appearance[5], (std::vector<bool>{true, false}));
  menu->AllSubMissionClear();
  // Both flags are set and the list keeps its length, while main row 5 stays as it was.
  EXPECT_EQ(S().mission_complete[50], (std::vector<bool>{true, true}));
  EXPECT_TRUE(menu->elemArray[50]->cleared->isOn());
  EXPECT_EQ(S().mission_complete[5], (std::vector<bool>{false}));
  EXPECT_FALSE(menu->elemArray[5]->cleared->isOn());
  menu->elemArray[5]->appearance->SetIsOn(true);  // ticked as the user ticks it
  // One tick writes the toggle's value to both flags of the mission.
  EXPECT_EQ(S().mission_appearance[5], (std::vector<bool>{true, true}));
  menu->AllMainMissionClear();
  EXPECT_TRUE(menu->elemArray[5]->cleared->isOn());
}

// ---- controller view ----

TEST_F(DevToolsTest, TheControllerViewColoursRolesByStateAndShowsTheSticks) {
  eng::Log::ClearRecent();
  auto* lone = E().CreateObject("LoneDebugger")->AddComponent<VCDebugger>();
  Frames(1);
  bool warned = false;
  for (const eng::LogEntry& l : eng::Log::Recent())
    warned = warned || l.message == "VCDebugger : VirtualController is not assigned!";
  EXPECT_TRUE(warned);
  // Removed so that it takes no part in the log and colour checks that follow.
  E().Destroy(lone->object());

  auto* vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
  eng::Object* o = E().CreateObject("VCDebugger");
  auto* dbg = o->AddComponent<VCDebugger>();
  dbg->vc = vc;
  dbg->keyRoleCheckView = E().CreateObject("Roles", &o->transform());
  dbg->physicalCheckView = E().CreateObject("Physical", &o->transform());
  // The images are indexed by the KeyRole value, so there must be more of them than the highest
  // role looked up below.
  for (int i = 0; i < 30; ++i)
    dbg->keyRoleImages.push_back(
        E().CreateObject("R", &dbg->keyRoleCheckView->transform())->AddComponent<eng::Image>());
  // Runs parallel to physicalButtonImages: index 0 is jump, index 1 is attack.
  dbg->buttonExts = {vc->FindButton("Btn_Jump"), vc->FindButton("Btn_Attack")};
  for (int i = 0; i < 2; ++i)
    dbg->physicalButtonImages.push_back(
        E().CreateObject("P", &dbg->physicalCheckView->transform())->AddComponent<eng::Image>());
  dbg->stickValue[0] = E().CreateObject("L", &o->transform())->AddComponent<eng::RichText>();
  dbg->stickValue[1] = E().CreateObject("Rt", &o->transform())->AddComponent<eng::RichText>();
  // The first switch selects the role view, and the second one further down goes back to the
  // physical buttons.
  dbg->SwitchPhysicalOrKeyRole();
  EXPECT_TRUE(dbg->checkKeyRole);
  EXPECT_TRUE(dbg->keyRoleCheckView->activeSelf());
  EXPECT_FALSE(dbg->physicalCheckView->activeSelf());
  vc->GetVirtualButton(KeyRole::ATTACK)->OnPointerDown();
  vc->GetVirtualButton(KeyRole::JUMP)->OnPointerDown();
  Frames(1);
  eng::Log::ClearRecent();
  Frames(1);  // the debugger ran after the controller's advance: JUMP and ATTACK are held now
  // Colours by state: green while held, white when idle, red in the frame of the press.
  EXPECT_EQ(dbg->keyRoleImages[static_cast<int>(KeyRole::ATTACK)]->color(), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(dbg->keyRoleImages[static_cast<int>(KeyRole::CANCEL)]->color(), (eng::Color{1, 1, 1, 1}));
  vc->GetVirtualButton(KeyRole::COOK_DOWN)->OnPointerDown();
  // A single frame, since the red and the log line belong to the fresh press; after a second frame
  // the role would count as held.
  Frames(1);
  EXPECT_EQ(dbg->keyRoleImages[static_cast<int>(KeyRole::COOK_DOWN)]->color(), (eng::Color{1, 0, 0, 1}));
  bool logged = false;
  for (const eng::LogEntry& l : eng::Log::Recent()) logged = logged || l.message == "Pressed -> COOK_DOWN";
  EXPECT_TRUE(logged);
  vc->GetVirtualButton(KeyRole::ATTACK)->OnPointerUp();
  dbg->SwitchPhysicalOrKeyRole();
  Frames(1);
  // Jump was never released and stays green, while attack, let go a frame ago, is white again.
  EXPECT_EQ(dbg->physicalButtonImages[0]->color(), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(dbg->physicalButtonImages[1]->color(), (eng::Color{1, 1, 1, 1}));
  vc->GetStick(Stick::Left)->Touch({0, 0}, {45, 0});  // half the stick's half-size of 90
  Frames(1);
  EXPECT_EQ(dbg->stickValue[0]->text(), "(0.50, 0.00)");
}

// ---- value-animation test ----

TEST_F(DevToolsTest, TheTweenTestFlipsBetweenItsTwoGoals) {
  eng::Object* o = E().CreateObject("Box");
  // The alpha animation works on the sprite's colour, so the object needs a renderer.
  o->AddComponent<eng::SpriteRenderer>();
  auto* t = o->AddComponent<TweenTestLogic>();
  t->SCALE_TWEEN = t->ALPHA_TWEEN = true;
  t->to_value = 2;
  t->from_value = 0.5f;
  t->time_value = 0.5f;
  t->_RunTweenEffects();
  EXPECT_TRUE(t->orientation);
  // 40 frames are about 0.67 s, more than the 0.5 s the animation takes, so the goal is reached.
  Frames(40);
  EXPECT_NEAR(o->transform().localScale().x, 2.f, 1e-4f);
  EXPECT_NEAR(o->GetComponent<eng::SpriteRenderer>()->color().a, 2.f, 1e-4f);  // alpha goes to the same value
  // Each run flips orientation and heads for the other goal: 2 while it is true, 0.5 while it is
  // false.
  t->_RunTweenEffects();
  EXPECT_FALSE(t->orientation);
  Frames(40);
  EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(o->GetComponent<eng::SpriteRenderer>()->color().a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace qmtest
