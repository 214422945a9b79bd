// Aspect bars, the GUI camera's size and the safe area on screens of several shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {
namespace {

// Fixture for the bar and safe-area tests. Two records collect what the adjuster sends out:
// notices belongs to the fixture object, which gtest builds anew for each test, while instructions
// is static so that the captureless lambda can reach it, and therefore has to be cleared in SetUp.
class AspectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    QM2::services.gis_process_instructions = [](const std::string& text, eng::Vec3) { instructions.push_back(text); };
    instructions.clear();
  }
  void TearDown() override {
    // The event manager is static and would outlive the engine, so it is replaced to keep one
    // test's listeners out of the next.
    Mgr7151::EventSendMgr_ = EventSendMgr{};
    EngineTest::TearDown();
  }
  AspectAdjuster& Adjuster(int w, int h) {
    E().screen().SetSize(w, h);
    auto* a = E().CreateObject("AspectAdjuster")->AddComponent<AspectAdjuster>();
    // Subscribed before the first frame, so a notice sent while the adjuster starts would show up
    // in the exact lists the tests compare.
    a->AspectChangeAction.Add([this](bool on) { notices.push_back(on); });
    Frames(1);  // it starts: the fix is measured
    return *a;
  }
  // The mask's padding trims the bar's rectangle from both sides, and what is left is visible: 240
  // of 2400 means the left and right padding add up to 2160.
  static float BarWidth(const eng::RectTransform* bar, float W) {
    const eng::Vec4 p = bar->object()->GetComponent<eng::RectMask>()->padding();
    return W - p.x - p.z;
  }
  static float BarHeight(const eng::RectTransform* bar, float H) {
    const eng::Vec4 p = bar->object()->GetComponent<eng::RectMask>()->padding();
    return H - p.y - p.w;
  }
  static inline std::vector<std::string> instructions;
  std::vector<bool> notices;
};

TEST_F(AspectTest, AWideScreenGetsPillarBarsOfTheSpareWidth) {
  AspectAdjuster& a = Adjuster(2400, 1080);
  EXPECT_EQ(a.fixType, AspectAdjuster::FixType::PillarFix);
  // 16:9 at height 1080 is 1920 wide; the spare 480 is split into two bars of 240.
  EXPECT_FLOAT_EQ(a.viewportSize.x, 1920.f);
  EXPECT_NEAR(BarWidth(a.pillarBox[0], 2400), 240.f, 1e-3f);
  EXPECT_NEAR(BarWidth(a.pillarBox[1], 2400), 240.f, 1e-3f);
  EXPECT_NEAR(a.GetLeftAndTopPosition().x, 240.f, 1e-3f);
  // No bars lie at the top, so y is NaN, which equals nothing and needs isnan.
  EXPECT_TRUE(std::isnan(a.GetLeftAndTopPosition().y));
  EXPECT_FALSE(a.GetIsShowBox());  // prepared hidden
  a.EnablePillarAdjuster(false, false);
  EXPECT_TRUE(a.GetIsShowBox());
  EXPECT_TRUE(a.pillarBox[1]->object()->activeSelf());
  a.DisableAdjuster(false, false);
  EXPECT_FALSE(a.GetIsShowBox());
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
}

TEST_F(AspectTest, ANarrowScreenGetsLetterBarsAndAWiderGuiCamera) {
  AspectAdjuster& a = Adjuster(1440, 1080);
  EXPECT_EQ(a.fixType, AspectAdjuster::FixType::LetterFix);
  // 1440 * 9 / 16 = 810, which leaves 270 in height, 135 for each bar.
  EXPECT_NEAR(a.viewportSize.y, 810.f, 1e-3f);
  EXPECT_NEAR(BarHeight(a.letterBox[0], 1080), 135.f, 1e-3f);
  EXPECT_NEAR(BarHeight(a.letterBox[1], 1080), 135.f, 1e-3f);
  // A pillar request on a 4:3 screen does nothing, not even the notice.
  a.EnablePillarAdjuster(true, false);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(a.baseEnable);
  EXPECT_TRUE(instructions.empty());

  auto* cam = E().CreateObject("GUICamera")->AddComponent<eng::Camera2D>();
  auto* fitter = cam->object()->AddComponent<GuiAspectFitter>();
  fitter->guiCam = cam;
  Frames(1);
  EXPECT_NEAR(cam->orthographicSize(), 16.f, 1e-3f);
  GuiAspectFitter::NeedSetSpScale = true;  // the title room
  // No frame runs between the flag and the check, so the fitter must resize the camera inside
  // SendEvent.
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::RefreshGuiCamera);
  EXPECT_NEAR(cam->orthographicSize(), 14.f, 1e-3f);
  // The flag is static and would carry over into later tests.
  GuiAspectFitter::NeedSetSpScale = false;
  float radio = 0;
  EXPECT_TRUE(CommonUtils::NotEnoughWidth(radio));
  // 1440 is 0.75 of the 1920 that 16:9 needs at this height.
  EXPECT_NEAR(radio, 0.75f, 1e-4f);
}

TEST_F(AspectTest, SixteenByNineNeedsNoBarsYetTheNoticeAndTheHudInstructionRun) {
  AspectAdjuster& a = Adjuster(1920, 1080);
  EXPECT_EQ(a.fixType, AspectAdjuster::FixType::NoNeedFix);
  a.EnableAdjuster(true, true);
  EXPECT_FALSE(a.GetIsShowBox());
  EXPECT_EQ(notices, (std::vector<bool>{true}));
  EXPECT_EQ(instructions, (std::vector<std::string>{"hud_on_screen"}));
  float radio = 0;
  EXPECT_FALSE(CommonUtils::NotEnoughWidth(radio));
  // 1921 x 1080 is already a pillar fix for the adjuster.
  E().screen().SetSize(1921, 1080);
  // The resize alone is not awaited; this call measures the fix again, and one pixel too many is
  // enough.
  a.EnableAdjusterFix();
  EXPECT_EQ(a.fixType, AspectAdjuster::FixType::PillarFix);
}

TEST_F(AspectTest, TheRoomsBaseSettingIsWhatRecoveryReturnsTo) {
  AspectAdjuster& a = Adjuster(2400, 1080);
  a.EnableAdjuster(true, true);  // the intro makes the bars its base
  // With false as its first argument the call hides the bars but leaves the stored base on, so
  // recovery shows them again.
  a.DisableAdjuster(false, false);
  a.RecoveryAdjuster();
  EXPECT_TRUE(a.GetIsShowBox());
  a.DisableAdjuster(true, false);  // an ordinary room
  a.EnablePillarAdjuster(false, false);
  a.RecoveryAdjuster();
  EXPECT_FALSE(a.GetIsShowBox());
  // A second adjuster removes itself.
  E().CreateObject("Second")->AddComponent<AspectAdjuster>();
  Frames(1);
  EXPECT_EQ(AspectAdjuster::Instance(), &a);
}

TEST_F(AspectTest, ABrokenSafeAreaFallsBackToMargins) {
  E().screen().SetSize(2400, 1080);
  auto* area = E().CreateObject("SafeArea")->AddComponent<UISafeArea>();
  EXPECT_EQ(area->rect->anchorMin(), (eng::Vec2{0, 0}));
  EXPECT_EQ(area->rect->anchorMax(), (eng::Vec2{1, 1}));
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // Each row breaks one condition: negative x, negative y, x past the right edge, wider than the
  // screen, infinite x, NaN y, NaN height, negative width.
  const eng::Rect broken[] = {{-5, 0, 2400, 1080}, {0, -1, 10, 10}, {2401, 0, 0, 0}, {0, 0, 2500, 1080},
                              {inf, 0, 10, 10},   {0, nan, 10, 10}, {0, 0, 10, nan}, {0, 0, -1, 10}};
  for (const eng::Rect& r : broken) {
    E().screen().safeArea = r;
    EXPECT_NEAR(UISafeAreaConst::GetSafeArea().x, 2400 / 18.45f, 1e-3f);
  }
  E().screen().safeArea = {-5, 0, 2400, 1080};
  area->Refresh();
  EXPECT_NEAR(area->lastSafeArea.x, 130.08f, 0.01f);
  // Anchors are fractions of the screen: 130.08 / 2400 is about 0.054.
  EXPECT_NEAR(area->rect->anchorMin().x, 130.08f / 2400, 1e-4f);
  EXPECT_EQ(area->rect->anchorMax().x, 1.f);  // landscape-left keeps the right edge
  // A turn of the screen refreshes it.
  E().screen().safeArea = {100, 0, 2200, 1080};
  E().screen().orientation = eng::ScreenOrientation::LandscapeRight;
  Frames(1);
  EXPECT_EQ(area->rect->anchorMin().x, 0.f);
  // The area spans x 100 to 2300. Turned this way, the left edge stays at 0 and the right one is
  // pulled in.
  EXPECT_NEAR(area->rect->anchorMax().x, 2300.f / 2400, 1e-4f);
}

}  // namespace
}  // namespace qmtest
