// The options' touch-layout page (触屏布局) in the desktop window, played by keys alone: P, S four
// times and E open it from a room; Backspace or Escape leave it as its "<" does, back on the
// options page; E picks a unit, up and down choose a slider and left and right move it, the unit's
// scale and alpha following; leaving after a change asks to save, and E writes the touch-layout file,
// whose look the move stick takes then and at the next start.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdint>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "port/manager/test_mgr.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "port/virtual_stick.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"

namespace {

class WindowPadLayoutTest : public apptest::NoticesRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
  // A room with the guide past its lessons, and the options' main page opened by P.
  void OpenOptions() {
    E().screen().SetSize(1280, 720);
    Open("road_01");
    TestMgr::bHandleMode = true;
    QM2::save_file->guideSeqProgress = 4;
    shots.Shoot(E(), 1280, 720, 65);
    Press(eng::Key::P);
    ASSERT_TRUE(QM2::game_paused);
    vc = QM2::director->control ? QM2::director->control->vc : nullptr;
    ASSERT_NE(vc, nullptr);
  }
  // From the main page's first line: S four times to 触屏布局 (unless the cursor is there), then E.
  void EnterPage() {
    DirectorLogic& d = *QM2::director;
    if (d._CursorKey() != "__OPT_ACCESS_SETPAD")
      for (int i = 0; i < 4; ++i) Press(eng::Key::S);
    ASSERT_EQ(d._CursorKey(), "__OPT_ACCESS_SETPAD");
    Press(eng::Key::E);
    ASSERT_TRUE(vc->pad_config_editing);
    ASSERT_TRUE(vc->padSetter().optionsShown);
  }
  // Back on the options' main page, its texts shown, the game still paused.
  void ExpectOptionsPage() {
    DirectorLogic& d = *QM2::director;
    EXPECT_FALSE(vc->pad_config_editing);
    EXPECT_FALSE(vc->padSetter().optionsShown);
    EXPECT_TRUE(QM2::game_paused);
    EXPECT_TRUE(d._is_SELECT_PAUSE);
    EXPECT_EQ(d._curr_options_arr.at(0), "OPT_MAIN");
    EXPECT_EQ(d._CursorKey(), "__OPT_ACCESS_SETPAD");
    ASSERT_NE(d.options_text, nullptr);
    EXPECT_TRUE(d.options_text->enabled());
    EXPECT_FALSE(vc->SilenceVirtualButtons);
  }
  // The on-screen box of an object of the controller's canvas.
  static eng::Rect ScreenBox(eng::Object* o) {
    const auto c = eng::RectTransformOf(o).GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  qmtest::WindowShots shots;
  VirtualController* vc = nullptr;
};

TEST_F(WindowPadLayoutTest, ThePageOpensByKeysAndBackspaceOrEscapeLeaveIt) {
  QM_REQUIRE_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_page");
  // The leave control stands clear of the HUD's hearts.
  eng::Object* leave = E().Find("PadLeave");
  ASSERT_NE(leave, nullptr);
  EXPECT_TRUE(leave->activeInHierarchy());
  const eng::Rect box = ScreenBox(leave);
  const std::vector<eng::Rect> hud = apptest::HudScreenBoxes();
  EXPECT_FALSE(hud.empty());
  for (const eng::Rect& h : hud)
    EXPECT_FALSE(box.x < h.xMax() && h.x < box.xMax() && box.y < h.yMax() && h.y < box.yMax())
        << "the leave control is under the HUD at " << h.x << ", " << h.y;

  Press(eng::Key::Backspace);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_page_backspace");
  ExpectOptionsPage();

  ASSERT_NO_FATAL_FAILURE(EnterPage());
  Press(eng::Key::Escape);
  shots.Shoot(E(), 1280, 720, 3);
  ExpectOptionsPage();
}

TEST_F(WindowPadLayoutTest, TheKeysMoveTheSelectedSliderAndTheUnitFollows) {
  QM_REQUIRE_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  VirtualPadSetter& pad = vc->padSetter();
  ASSERT_NE(pad.scaleSlider, nullptr);
  ASSERT_NE(pad.alphaSlider, nullptr);
  Press(eng::Key::E);  // the first unit, the move stick's home: the panel drops down
  EXPECT_EQ(pad.curSetIndex, 0);
  shots.Shoot(E(), 1280, 720, 60);
  ASSERT_EQ(pad.curDropOptionsState, VirtualPadSetter::DropOptionsState::Open);
  VirtualPadUnit& unit = *pad.GetVirtualPadUnitData(0);
  EXPECT_FLOAT_EQ(pad.scaleSlider->value(), unit.scaleValue);

  // Right twice on the scale slider, then down to the alpha slider and left three times.
  Press(eng::Key::RightArrow);
  Press(eng::Key::D);
  EXPECT_NEAR(pad.scaleSlider->value(), 0.6f, 1e-4f);
  EXPECT_NEAR(unit.scaleValue, 0.6f, 1e-4f);
  EXPECT_NEAR(unit.localScale.x, 1.2f, 1e-3f);
  Press(eng::Key::DownArrow);
  for (int i = 0; i < 3; ++i) Press(eng::Key::A);
  EXPECT_NEAR(pad.alphaSlider->value(), 0.85f, 1e-4f);
  EXPECT_NEAR(unit.alphaValue, 0.85f, 1e-4f);
  EXPECT_NEAR(pad.Find(pad.setData, 0)->alpha, 0.85f, 1e-4f);
  EXPECT_NEAR(unit.localScale.x, 1.2f, 1e-3f);  // the scale stays
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_sliders_by_keys");
  // The game under the page took none of those keys: the options' cursor stayed on its line.
  EXPECT_EQ(QM2::director->_CursorKey(), "__OPT_ACCESS_SETPAD");

  // Leaving after a change asks to save; E saves and the stick's home takes the new look.
  Press(eng::Key::Backspace);
  EXPECT_FALSE(vc->pad_config_editing);
  EXPECT_EQ(QM2::director->_CursorKey(), "__OPT_SAVE_YES");
  EXPECT_FALSE(pad.CheckIsSame());  // the prompt waits with the change kept
  Press(eng::Key::E);
  shots.Shoot(E(), 1280, 720, 3);
  EXPECT_EQ(QM2::director->_curr_options_arr.at(0), "OPT_MAIN");
  EXPECT_TRUE(pad.CheckIsSame());
  EXPECT_NEAR(pad.Find(pad.setData, 0)->alpha, 0.85f, 1e-4f);  // YES by key kept the change
  const std::string file = E().files().ReadText(VirtualPadSetter::FileName()).value_or("");
  EXPECT_EQ(file.rfind("0,0,0,0.85,0.6,0,0\n", 0), 0u) << file;
  // The move stick itself took the saved look: twice the scale (0.5 is its natural size), and the
  // alpha.
  const VirtualStick* stick = vc->GetStick(Stick::Left);
  EXPECT_NEAR(stick->layoutScale, 1.2f, 1e-3f);
  EXPECT_NEAR(stick->alpha, 0.85f, 1e-4f);

  // The next start of the game reads the file: the stick starts with the saved look.
  shots.window.reset();
  qmtest::ResetHub();
  eng::EngineSettings settings;
  settings.data_dir = qmtest::DataDir();
  settings.persistent_dir = persistent_dir_;
  settings.log_echo = false;
  engine_ = &eng::Engine::Reset(settings);
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_NEAR(vc->padSetter().GetVirtualPadUnitData(0)->scaleValue, 0.6f, 1e-4f);
  stick = vc->GetStick(Stick::Left);
  EXPECT_NEAR(stick->layoutScale, 1.2f, 1e-3f);
  EXPECT_NEAR(stick->alpha, 0.85f, 1e-4f);
  // On the page again, the stick's unit stands at its saved size.
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_after_restart");
  EXPECT_NEAR(ScreenBox(E().Find("PadUnit0")).w, 200 * 1.2f * 1280 / 1920, 2.f);
}

// The slider the keys move is framed, whatever its value: at opacity 1 the alpha slider's bar is
// filled end to end, and the frame beside its ends still tells which slider up and down chose.
TEST_F(WindowPadLayoutTest, TheSliderTheKeysMoveIsFramedAtAnyValue) {
  QM_REQUIRE_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  VirtualPadSetter& pad = vc->padSetter();
  Press(eng::Key::E);  // the move stick's unit: the panel drops down
  shots.Shoot(E(), 1280, 720, 60);
  ASSERT_EQ(pad.curDropOptionsState, VirtualPadSetter::DropOptionsState::Open);
  ASSERT_FLOAT_EQ(pad.alphaSlider->value(), 1.f);
  // Just outside both ends of a slider, half way up.
  auto beside = [&](const char* name) {
    eng::Object* o = E().Find(name);
    if (!o) {
      ADD_FAILURE() << "no " << name;
      return std::vector<uint32_t>{};
    }
    const eng::Rect box = ScreenBox(o);
    const float mid = box.y + box.h / 2;
    return std::vector<uint32_t>{shots.Rgb({box.x - 2, mid}), shots.Rgb({box.xMax() + 2, mid}),
                                 shots.Rgb({box.x - 2, mid + 8}), shots.Rgb({box.xMax() + 2, mid - 8})};
  };
  auto light = [](uint32_t c) {
    return ((c >> 16) & 255) > 170 && ((c >> 8) & 255) > 170 && (c & 255) > 120;
  };
  auto expect_framed = [&](const char* chosen, const char* other) {
    for (uint32_t c : beside(chosen)) EXPECT_TRUE(light(c)) << chosen << " is not framed: " << std::hex << c;
    for (uint32_t c : beside(other)) EXPECT_FALSE(light(c)) << other << " is framed too: " << std::hex << c;
  };
  Press(eng::Key::DownArrow);  // the alpha slider, filled to its end
  ASSERT_EQ(vc->padKeySlider, VirtualController::PadControl::AlphaSlider);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_alpha_slider_chosen");
  expect_framed("PadAlphaSlider", "PadScaleSlider");
  Press(eng::Key::W);  // back to the scale slider
  ASSERT_EQ(vc->padKeySlider, VirtualController::PadControl::ScaleSlider);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_scale_slider_chosen");
  expect_framed("PadScaleSlider", "PadAlphaSlider");
}

// While the page asks for a unit (on entering it, and on entering it again after a unit was
// edited) the sliders show no unit's values: their captions carry no number and their bars no fill.
// The reset and slider captions are the language sheet's; the panel's title is the game's own.
TEST_F(WindowPadLayoutTest, WithNoUnitPickedTheSlidersShowNoValueInEitherLanguage) {
  QM_REQUIRE_DISPLAY();
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  VirtualPadSetter& pad = vc->padSetter();
  auto label = [&](const char* name) {
    eng::Object* o = E().Find(name);
    const eng::RichText* text = o ? o->GetComponentInChildren<eng::RichText>() : nullptr;
    return text ? text->text() : std::string("(no ") + name + ")";
  };
  auto fill_alpha = [&](const char* name) {
    eng::Object* o = E().Find(name);
    return o ? o->transform().GetChild(0)->object()->GetComponent<eng::Image>()->color().a : -1.f;
  };
  auto expect_asking = [&](const char* reset, const char* alpha, const char* scale) {
    EXPECT_EQ(pad.curSetIndex, -1);
    EXPECT_EQ(label("PadOptions"), "请选择要修改的按钮");
    EXPECT_EQ(label("PadReset"), reset);
    EXPECT_EQ(label("PadAlphaSlider"), alpha);
    EXPECT_EQ(label("PadScaleSlider"), scale);
    EXPECT_FLOAT_EQ(fill_alpha("PadAlphaSlider"), 0.f);
    EXPECT_FLOAT_EQ(fill_alpha("PadScaleSlider"), 0.f);
  };
  shots.Shoot(E(), 1280, 720, 3);
  expect_asking("重置", "透明度", "大小");

  // A unit picked: its values show; its scale changed, kept, and the page entered again.
  Press(eng::Key::E);
  shots.Shoot(E(), 1280, 720, 60);
  Press(eng::Key::D);
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_EQ(label("PadOptions"), "自定义按钮");
  EXPECT_EQ(label("PadScaleSlider"), "大小 0.55");
  EXPECT_EQ(label("PadAlphaSlider"), "透明度 1");
  EXPECT_GT(fill_alpha("PadScaleSlider"), 0.f);
  Press(eng::Key::Backspace);
  ASSERT_EQ(QM2::director->_CursorKey(), "__OPT_SAVE_YES");
  Press(eng::Key::E);
  ASSERT_NO_FATAL_FAILURE(EnterPage());
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_reentered_chinese");
  expect_asking("重置", "透明度", "大小");

  // In English the captions follow; the title stays the game's own.
  QM2::director->ChooseNextLanguage();
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("pad_layout_reentered_english");
  expect_asking("Reset", "Opacity", "Size");
  Press(eng::Key::E);
  shots.Shoot(E(), 1280, 720, 3);
  EXPECT_EQ(label("PadScaleSlider"), "Size 0.55");
  shots.Save("pad_layout_picked_english");
  QM2::director->ChooseNextLanguage();  // back to Chinese for the tests after this one
}

}  // namespace

#endif  // QM_HAVE_WINDOW
