// The haze tint of the screen covers, the sprite flashes of the juice service and the camera's
// stolen focus.
#include <gtest/gtest.h>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/screen_covers_logic.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Gives each test its own screen covers, juice service and sprite in the fixture's engine. Time
// moves only through Frames, at 60 frames a second, so 6 frames are 0.1 s and every expectation is
// tied to a frame count.
class ScreenFlashTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Copied before the components exist, because creating the covers changes QM2::services: the
    // first test finds them there without assigning them.
    saved_ = QM2::services;
    covers = E().CreateObject("ScreenCovers")->AddComponent<ScreenCoversLogic>();
    juicer = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    sprite = E().CreateObject("Sprite")->AddComponent<eng::SpriteRenderer>();
  }
  void TearDown() override {
    // The saved copy covers only the services struct; juicer and screen_covers are separate
    // globals and have to be cleared by hand, or the next test would start with this test's
    // pointers.
    QM2::services = saved_;
    QM2::juicer = nullptr;
    QM2::screen_covers = nullptr;
    EngineTest::TearDown();
  }
  CoreServices saved_{};
  ScreenCoversLogic* covers = nullptr;
  JuiceEngine* juicer = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
};

TEST_F(ScreenFlashTest, TheHazeRisesHoldsAndFades) {
  EXPECT_EQ(QM2::services.screen_covers, covers);
  covers->HazeScreen("ff0000", 0.8f, 0.2f, 0.4f);
  Frames(6);  // 0.1 s: half way up
  EXPECT_NEAR(covers->HazeColor().a, 0.4f, 0.06f);
  Frames(30);  // 0.6 s: holding
  // 204/255 is the peak alpha of 0.8. The exact comparison works only because the rise is over
  // after 36 frames.
  EXPECT_EQ(covers->HazeColor(), eng::Color(1, 0, 0, 204.f / 255.f));
  Frames(30);  // the fade starts at 0.8 s and is over at 1 s
  EXPECT_EQ(covers->HazeColor(), eng::Color::Clear());
  covers->HazeScreen("00ff00", 1.f, 1.f, 1.f);
  Frames(30);
  EXPECT_GT(covers->HazeColor().a, 0.f);
  // Cancelled in mid-haze, at 0.5 s; no frame runs before the next check, so the call itself has
  // to clear the colour.
  covers->CancelHazeScreen();
  EXPECT_EQ(covers->HazeColor(), eng::Color::Clear());
}

TEST_F(ScreenFlashTest, FlashesSwitchColoursByTheirPeriodAndEndOnTheRestoreColour) {
  const eng::Color red{1, 0, 0, 1};
  juicer->J_BCFlashAdvanced(sprite, true, red, eng::Color::White(), 0.5f, 4, eng::Ease::Linear, nullptr,
                            true);
  Frames(2);  // inside the first 0.08 s
  EXPECT_EQ(sprite->color(), red);
  Frames(5);  // 0.117 s: second period
  EXPECT_EQ(sprite->color(), eng::Color::White());
  // 32 frames in all, about 0.53 s, which outlasts the 0.5 s flash. White also shows during the
  // flash, so the colour alone would not prove the end; the count of active slaves does.
  Frames(25);
  EXPECT_EQ(sprite->color(), eng::Color::White());
  EXPECT_EQ(juicer->ActiveSlaves(), 0);

  bool done = false;
  juicer->J_BlinkFlash(sprite, true, 2.f, eng::Ease::Linear, [&done] { done = true; });
  Frames(3);
  EXPECT_EQ(sprite->color(), eng::Color::Clear());
  Frames(6);  // 0.15 s
  EXPECT_EQ(sprite->color(), eng::Color::White());
  // Brings the total to 124 frames, about 2.07 s, just past the 2 s blink, so the callback has run
  // while done is still in scope.
  Frames(115);
  EXPECT_TRUE(done);
  EXPECT_EQ(sprite->color(), eng::Color::White());
}

TEST_F(ScreenFlashTest, StolenFocusGlidesOutHoldsAndGlidesBackToTheTarget) {
  auto* cam = E().CreateObject("Cam")->AddComponent<CameraLogic>();
  cam->SetOuterboxLimits(0, -1, 200, 200, 0, -100, 100, -100, 100, 0);
  cam->SwitchCameraConfig(0, 0, true, -1);
  eng::Object* thing = E().CreateObject("Thing");
  thing->transform().SetPosition({5, 6, 0});
  eng::Object* other = E().CreateObject("Other");
  other->transform().SetPosition({-3, 1, 0});
  Frames(1);  // the camera has started
  cam->current_target = &other->transform();
  Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, -3.f);
  cam->ActionStealFocus(&thing->transform(), 0.1f);
  Frames(1);  // a tenth of the way each frame
  // From x = -3 to x = 5 is 8 units, so the first step is 0.8 and the camera stands at -2.2.
  EXPECT_NEAR(cam->transform().position().x, -3.f + 0.8f, 1e-3f);
  // MoveFn holds the camera's current movement method, so comparing it shows which phase the
  // camera is in.
  ASSERT_TRUE(E().RunUntil([&] { return cam->MoveFn == &CameraLogic::_MOVE_TempFocusStay; }, 180));
  EXPECT_NEAR(cam->transform().position().x, 5.f, 0.1f);
  ASSERT_TRUE(E().RunUntil([&] { return cam->MoveFn == &CameraLogic::_MOVE_ReturnToPlayer; }, 10));
  ASSERT_TRUE(E().RunUntil([&] { return cam->MoveFn == &CameraLogic::_MOVE_FollowPlayer; }, 180));
  // One frame of following puts the camera exactly on its target, as before the steal.
  Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, -3.f);
}

}  // namespace
