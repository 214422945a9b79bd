// The reduced-resolution render target of the developer switch.
#include "effects/camera/camera_low_render.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "port/manager/test_mgr.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs CameraLowRender in a test engine and compares its target with the camera's target and the
// renderer's count of temporary targets. The switch and the scale are set through the classes, not
// an instance, so they outlast one test's engine and TearDown has to put them back.
class LowRenderTest : public qmtest::EngineTest {
 protected:
  void TearDown() override {
    TestMgr::SetTestRenderScale(false);
    CameraLowRender::SetRenderScale(0.8f);
    EngineTest::TearDown();
  }
  CameraLowRender* MakeCamera() {
    eng::Object* o = E().CreateObject("Cam");
    cam = o->AddComponent<eng::Camera2D>();
    return o->AddComponent<CameraLowRender>();
  }
  eng::Camera2D* cam = nullptr;
};

TEST_F(LowRenderTest, WithTheSwitchOffNothingHappensAtAll) {
  E().screen().targetFrameRate = 30;
  CameraLowRender* low = MakeCamera();
  Frames(3);
  EXPECT_EQ(E().screen().targetFrameRate, 30);
  EXPECT_EQ(low->rt, nullptr);
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_EQ(E().Service<eng::RenderSystem>().TemporaryInUse(), 0);
}

TEST_F(LowRenderTest, TheTargetIsTheScaledScreenRoundedHalfToEvenAndRemadeOnlyWhenItsSizeChanges) {
  TestMgr::SetTestRenderScale(true);
  E().screen().SetSize(1080, 2400);
  // No scale is set in this test: it relies on 0.8, the value TearDown restores, which gives 1080
  // x 0.8 = 864 and 2400 x 0.8 = 1920.
  CameraLowRender* low = MakeCamera();
  Frames(1);
  EXPECT_EQ(E().screen().targetFrameRate, 60);
  ASSERT_NE(low->rt, nullptr);
  EXPECT_EQ(low->rt->width(), 864);
  EXPECT_EQ(low->rt->height(), 1920);
  EXPECT_EQ(low->rt->depth(), 24);
  EXPECT_EQ(low->rt->filterMode(), eng::FilterMode::Point);
  EXPECT_EQ(cam->targetTexture(), low->rt);
  const auto first = low->rt;
  Frames(2);
  EXPECT_EQ(low->rt, first);
  CameraLowRender::SetRenderScale(0.5f);  // 540 x 1200
  E().screen().SetSize(1081, 2400);       // 540.5 goes to the even 540
  // Scale and screen both change before this single frame, so one remake covers both. Rounding
  // halves up would give a width of 541.
  Frames(1);
  EXPECT_EQ(low->rt->width(), 540);
  EXPECT_EQ(E().Service<eng::RenderSystem>().TemporaryInUse(), 1);  // the old one was handed back
  E().Destroy(low->gameObject());
  Frames(1);
  EXPECT_EQ(E().Service<eng::RenderSystem>().TemporaryInUse(), 0);
}

TEST_F(LowRenderTest, AScaleNoScreenCanUseKeepsTheTargetBetweenOnePixelAndTheScreen) {
  TestMgr::SetTestRenderScale(true);
  E().screen().SetSize(1920, 1080);
  CameraLowRender* low = MakeCamera();
  struct Case { float scale; int w, h; };
  // Infinity, NaN and 1920 x 1e30 have no defined conversion to int, so the limits must apply
  // before the size becomes one. The last case stays inside them: 1920 x 0.001 = 1.92 rounds to 2
  // and 1080 x 0.001 = 1.08 to 1.
  for (Case c : {Case{100.f, 1920, 1080}, Case{1e30f, 1920, 1080}, Case{std::numeric_limits<float>::infinity(), 1920, 1080},
                 Case{1e-40f, 1, 1}, Case{-2.f, 1, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 1, 1},
                 Case{0.001f, 2, 1}}) {
    SCOPED_TRACE(c.scale);
    CameraLowRender::SetRenderScale(c.scale);
    Frames(1);
    ASSERT_NE(low->rt, nullptr);
    EXPECT_EQ(low->rt->width(), c.w);
    EXPECT_EQ(low->rt->height(), c.h);
    // A count of one after each case shows that a remake leaves no earlier target behind.
    EXPECT_EQ(E().Service<eng::RenderSystem>().TemporaryInUse(), 1);
  }
}

}  // namespace
