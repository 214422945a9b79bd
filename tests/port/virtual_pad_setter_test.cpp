// The pad layout editor and its touch-layout file: defaults, the older five-field lines, bad
// lines, slider limits, drags, reverting, saving and a failed save.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/db.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "port/logcat_file.h"
#include "port/toast_utils.h"
#include "port/virtual_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

// The tables a language change reloads, put back as they were for the tests after this one.
struct LanguageTables {
  std::string language = DB::GAME_LANGUAGE;
  decltype(DB::lines) lines = DB::lines;
  decltype(DB::line_id_map) line_ids = DB::line_id_map;
  decltype(DB::ITEM_DEFS) items = DB::ITEM_DEFS;
  decltype(DB::TRANSLATE_map) translations = DB::TRANSLATE_map;
  decltype(DB::BADGE_DEFS) badges = DB::BADGE_DEFS;
  decltype(DB::MISSION_DEFS) missions = DB::MISSION_DEFS;
  void PutBack() const {
    DB::GAME_LANGUAGE = language;
    DB::lines = lines;
    DB::line_id_map = line_ids;
    DB::ITEM_DEFS = items;
    DB::TRANSLATE_map = translations;
    DB::BADGE_DEFS = badges;
    DB::MISSION_DEFS = missions;
  }
};

class PadSetterTest : public qmtest::EngineTest {
 protected:
  void Start(const std::string* file_text = nullptr) {
    if (file_text) E().files().WriteText("VirtualPadSet.dat", *file_text);
    vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
    Frames(1);
  }
  VirtualPadSetter& Pad() { return vc->padSetter(); }
  VirtualPadUnit& Unit(int i) { return *Pad().GetVirtualPadUnitData(i); }
  std::string File() { return E().files().ReadText("VirtualPadSet.dat").value_or("(none)"); }
  VirtualController* vc = nullptr;
};

TEST_F(PadSetterTest, WithoutAFileOneDefaultLinePerUnitIsWritten) {
  Start();
  const std::string file = File();
  size_t lines = 0;
  for (char c : file) lines += c == '\n';
  EXPECT_EQ(lines, vc->padUnits().size());
  EXPECT_EQ(file.substr(0, 16), "0,0,0,1,0.5,0,0\n");
  EXPECT_NE(file.find("\n3,0,0,1,0.5,0,0\n"), std::string::npos);
  EXPECT_EQ(Pad().path, "VirtualPadSet.dat");
  LogcatFile::package_name = "com.example.quill";
  EXPECT_EQ(VirtualPadSetter::FileName(), "com.example.quill.dat");
  LogcatFile::package_name.clear();
}

TEST_F(PadSetterTest, TheFileIsReadLineByLineAndBadLinesAreSkipped) {
  const std::string text =
      "2,10,-4,0.8,0.6\n"          // the older five-field form: aspect offset taken as the applied one
      "1,5,5,0.5,0.25,-30,12.5\n"
      "99,1,2,0.3,0.4,7,8\n"        // no such unit: kept, written back, never applied
      "4,1,2,3\n"                   // four fields
      "3,x,0,1,0.5,0,0\n"           // a number that does not parse
      "1,0,0,1,0.5,0,0\n";          // a repeated id
  Start(&text);
  EXPECT_EQ(Unit(2).anchoredPositionOffset, eng::Vec3(10, -4, 0));
  EXPECT_FLOAT_EQ(Unit(2).alphaValue, 0.8f);
  EXPECT_FLOAT_EQ(Unit(2).localScale.x, 1.2f);  // 2 x scale
  EXPECT_EQ(Unit(1).anchoredPositionOffset, eng::Vec3(-30, 12.5f, 0));
  EXPECT_EQ(Unit(1).position, Unit(1).originPos + eng::Vec3(-30, 12.5f, 0));
  // The element follows its unit: the jump button moved with unit 1.
  EXPECT_EQ(vc->FindButton("Btn_Jump")->position, eng::Vec2(1790 - 30, 130 + 12.5f));
  EXPECT_FLOAT_EQ(vc->FindButton("Btn_Jump")->alpha, 0.5f);
  EXPECT_EQ(Unit(3).anchoredPositionOffset, eng::Vec3(0, 0, 0));  // the bad line: default
  EXPECT_FLOAT_EQ(Unit(4).scaleValue, 0.5f);
  ASSERT_NE(Pad().Find(Pad().setData, 99), nullptr);
  int skipped = 0;
  for (const eng::LogEntry& e : eng::Log::Recent()) skipped += e.message.find("skipped") != std::string::npos;
  EXPECT_EQ(skipped, 3);
  Pad().Save();
  const std::string file = File();
  EXPECT_EQ(file.substr(0, 46), "2,10,-4,0.8,0.6,10,-4\n1,5,5,0.5,0.25,-30,12.5\n");
  EXPECT_NE(file.find("\n99,1,2,0.3,0.4,7,8\n"), std::string::npos);
}

TEST_F(PadSetterTest, SlidersClampAndDragsStopAtTheLimits) {
  Start();
  Pad().limitBoundaries = {1920, 0, 1080, 0};
  Unit(5).Init(Pad());
  vc->visualChanger.SetPadConfig(true);
  Unit(5).OnPointerClick();
  EXPECT_EQ(Pad().curSetIndex, 5);
  EXPECT_EQ(Pad().dropTitle, "自定义按钮");
  Pad().ScaleChange(0.03f);
  Pad().AlphaChange(1.2f);
  EXPECT_FLOAT_EQ(Pad().setData[5].scale, 0.05f);
  EXPECT_FLOAT_EQ(Pad().setData[5].alpha, 1.f);
  EXPECT_FLOAT_EQ(Unit(5).localScale.x, 0.1f);
  Unit(5).OnDrag({5000, -300});
  EXPECT_EQ(Unit(5).position.x, 1920 - 60.f);  // the pivot stops where the rect stays inside
  EXPECT_EQ(Unit(5).position.y, 60.f);
  Unit(5).OnPointerUp({1000, 500});
  Frames(12);  // the drag's end lands 100 ms later
  EXPECT_EQ(Pad().setData[5].anchorPosOffsetWithoutAspect, eng::Vec2(1000 - 1510, 500 - 130));
  EXPECT_FALSE(Pad().CheckIsSame());
}

// At the desk: confirm picks the next unit, up and down choose the slider, left and right move it
// by a step (the toolkit slider's change edits the unit), cancel leaves as the leave control does.
TEST_F(PadSetterTest, TheKeysPickAUnitMoveTheSlidersAndLeave) {
  Start();
  ASSERT_NE(Pad().scaleSlider, nullptr);
  ASSERT_NE(Pad().alphaSlider, nullptr);
  vc->visualChanger.SetPadConfig(true);
  using Keys = VirtualController::PadKeys;
  vc->PadEditorKeys(Keys{.right = true});  // nothing picked: the sliders are locked
  EXPECT_FLOAT_EQ(Pad().scaleSlider->value(), 0.5f);
  vc->PadEditorKeys(Keys{.confirm = true});
  vc->PadEditorKeys(Keys{.confirm = true});
  EXPECT_EQ(Pad().curSetIndex, 1);
  EXPECT_TRUE(Unit(1).onSelectTagShown);
  EXPECT_FALSE(Unit(0).onSelectTagShown);
  Frames(60);  // the panel drops down and unlocks the sliders
  ASSERT_EQ(Pad().curDropOptionsState, VirtualPadSetter::DropOptionsState::Open);
  vc->PadEditorKeys(Keys{.right = true});
  EXPECT_NEAR(Pad().scaleSlider->value(), 0.55f, 1e-5f);
  EXPECT_NEAR(Unit(1).localScale.x, 1.1f, 1e-5f);
  vc->PadEditorKeys(Keys{.down = true});
  for (int i = 0; i < 30; ++i) vc->PadEditorKeys(Keys{.left = true});
  EXPECT_FLOAT_EQ(Pad().alphaSlider->value(), 0.f);  // the slider stops at its end
  EXPECT_FLOAT_EQ(Pad().Find(Pad().setData, 1)->alpha, 0.f);
  EXPECT_NEAR(Pad().Find(Pad().setData, 1)->scale, 0.55f, 1e-5f);
  // Down at the bottom of the scale: the unit stops at the smallest scale and the slider shows it,
  // so the next step up is seen.
  vc->PadEditorKeys(Keys{.up = true});
  for (int i = 0; i < 12; ++i) vc->PadEditorKeys(Keys{.left = true});
  EXPECT_FLOAT_EQ(Pad().Find(Pad().setData, 1)->scale, 0.05f);
  EXPECT_FLOAT_EQ(Pad().scaleSlider->value(), 0.05f);
  vc->PadEditorKeys(Keys{.right = true});
  EXPECT_NEAR(Pad().scaleSlider->value(), 0.1f, 1e-5f);
  EXPECT_NEAR(Unit(1).localScale.x, 0.2f, 1e-5f);
  vc->PadEditorKeys(Keys{.cancel = true});
  EXPECT_FALSE(vc->visualChanger.OnSet());
  EXPECT_FALSE(Pad().optionsShown);
  EXPECT_FALSE(vc->SilenceVirtualButtons);
}

// The controller goes (a scene change) within the 100 ms after a drag: its end never comes.
TEST_F(PadSetterTest, ADragsEndIsDroppedWithTheControllerThatOwnsTheUnit) {
  Start();
  Pad().EnableSetMode();
  Unit(1).OnPointerClick();
  Unit(1).OnDrag({1700, 200});
  Unit(1).OnPointerUp({1700, 200});
  const int with_call = E().tweens().ActiveCount();
  E().Destroy(vc->gameObject());
  vc = nullptr;
  Frames(1);
  EXPECT_LE(E().tweens().ActiveCount(), with_call - 1);  // the pending end went with its owner
  Frames(12);                                            // past the 100 ms: nothing runs on the freed unit
}

TEST_F(PadSetterTest, LeavingAfterADragAsksAndNoRevertsYesSaves) {
  Start();
  const std::string before = File();
  Pad().EnableSetMode();
  Unit(1).OnPointerClick();
  Unit(1).OnDrag({1700, 200});
  Unit(1).OnPointerUp({1700, 200});
  Frames(12);
  ASSERT_FALSE(Pad().CheckIsSame());
  Pad().ReStore();  // NO
  EXPECT_TRUE(Pad().CheckIsSame());
  EXPECT_EQ(Unit(1).anchoredPositionOffset, eng::Vec3(0, 0, 0));
  EXPECT_EQ(vc->FindButton("Btn_Jump")->position, eng::Vec2(1790, 130));
  EXPECT_EQ(File(), before);

  Unit(1).OnPointerClick();
  Unit(1).OnDrag({1700, 200});
  Unit(1).OnPointerUp({1700, 200});
  Frames(12);
  ToastUtils::Reset();
  Pad().Save();  // YES
  EXPECT_TRUE(ToastUtils::IsRecent("保存成功"));
  EXPECT_TRUE(Pad().CheckIsSame());
  EXPECT_NE(File().find("\n1,0,0,1,0.5,-90,70\n"), std::string::npos);
  EXPECT_EQ(vc->FindButton("Btn_Jump")->position, eng::Vec2(1700, 200));
  EXPECT_FALSE(Pad().onSaving);

  // Reset then leaving asks again; a write that fails leaves the file, says in the game's language
  // that the layout was not saved, logs the file and the cause, and frees the editor.
  Pad().ResetPad();
  EXPECT_FALSE(Pad().CheckIsSame());
  const std::string saved = File();
  E().files().fault_hook = [](std::string_view step) {
    if (step == "written") throw std::runtime_error("disk full");
  };
  const LanguageTables tables;
  for (const auto& [lang, notice] : {std::pair{"CHINESE", "触屏布局未能保存"},
                                     std::pair{"ENGLISH", "The touch layout could not be saved"}}) {
    DB::GAME_LANGUAGE = lang;
    DB::ReloadGameData();
    ToastUtils::Reset();
    eng::Log::ClearRecent();
    Pad().Save();
    EXPECT_FALSE(ToastUtils::IsRecent("保存成功")) << lang;
    EXPECT_TRUE(ToastUtils::IsRecent(notice)) << lang;
    EXPECT_EQ(File(), saved);
    EXPECT_FALSE(Pad().onSaving);
    EXPECT_NE(qmtest::RecentErrors().find("touch-layout file " + E().files().FullPath("VirtualPadSet.dat") +
                                          " not saved: disk full"),
              std::string::npos)
        << qmtest::RecentErrors();
    EXPECT_FALSE(Pad().CheckIsSame());  // still unsaved: the next leave asks again
  }
  E().files().fault_hook = nullptr;
  tables.PutBack();
}


// At the desk the editor takes the mouse on the canvas's reference pixels whatever the window's
// size: a click picks a unit and unlocks the panel, a drag moves it, the sliders and the panel's
// buttons answer, and the controller's own buttons take nothing meanwhile.
TEST_F(PadSetterTest, TheMousePicksDragsAndSizesAUnitOnASmallerScreen) {
  E().screen().SetSize(1280, 720);
  Start();
  const eng::Vec2 k{1.5f, 1.5f};  // reference pixels per screen pixel
  auto at = [&](eng::Vec2 ref) { Dev().SetPointer({ref.x / k.x, ref.y / k.y}); };
  auto click = [&](eng::Vec2 ref) {
    at(ref);
    Dev().PressPointer();
    Frames(1);
    Dev().ReleasePointer();
    Frames(1);
  };
  EXPECT_EQ(Pad().limitBoundaries, eng::Vec4(1920, 0, 1080, 0));
  vc->visualChanger.SetPadConfig(true);
  Frames(1);
  click({1790, 130});  // unit 1 over the jump button
  EXPECT_EQ(Pad().curSetIndex, 1);
  EXPECT_TRUE(Unit(1).onSelectTagShown);
  EXPECT_FALSE(vc->FindButton("Btn_Jump")->pressed);
  Frames(60);
  EXPECT_EQ(Pad().curDropOptionsState, VirtualPadSetter::DropOptionsState::Open);

  // A drag from unit 2 stops at the clamp box and lands 100 ms after the lift.
  at({1650, 130});
  Dev().PressPointer();
  Frames(1);
  at({1590, 130});
  Frames(1);
  at({-300, 400});
  Frames(1);
  EXPECT_EQ(Pad().curSetIndex, 1);  // not yet: the drop selects
  EXPECT_EQ(Unit(2).position.x, 60.f);
  Dev().ReleasePointer();
  Frames(12);
  EXPECT_EQ(Pad().curSetIndex, 2);
  EXPECT_EQ(Pad().setData[2].anchorPosOffsetWithoutAspect, eng::Vec2(60 - 1650, 400 - 130));

  const eng::Rect scale = vc->PadControlRect(VirtualController::PadControl::ScaleSlider);
  click({scale.x, scale.y + 10});  // the left end: the least scale
  EXPECT_FLOAT_EQ(Pad().setData[2].scale, 0.05f);
  EXPECT_FLOAT_EQ(Unit(2).localScale.x, 0.1f);
  const eng::Rect openClose = vc->PadControlRect(VirtualController::PadControl::OpenClose);
  click({openClose.x + 5, openClose.y + 5});
  EXPECT_EQ(Pad().curDropOptionsState, VirtualPadSetter::DropOptionsState::Closing);
  const eng::Rect reset = vc->PadControlRect(VirtualController::PadControl::Reset);
  click({reset.x + 5, reset.y + 5});
  EXPECT_EQ(Unit(2).anchoredPositionOffset, eng::Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(Unit(2).scaleValue, 0.5f);
}

}  // namespace
