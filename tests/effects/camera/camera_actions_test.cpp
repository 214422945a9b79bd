// Shakes, kicks, rolls and pans riding on the camera's follow.
#include <cmath>

#include "tests/effects/camera/camera_fixture.h"

namespace {

class CameraActionsTest : public qmtest::CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Config(0, 400, 400, 0);
    cam->SwitchCameraConfig(0, 0, true, -1);
    player->transform().SetPosition({100, 100, 0});
    Steps(1);
  }
  eng::Vec3 Offset() { return cam->transform().position() - eng::Vec3{100, 100, -10}; }
};

TEST_F(CameraActionsTest, WithScreenShakeSwitchedOffAShakeChangesNothing) {
  cam->ActionShake(1.f, 0.5f, 2, 1, false);
  player->on.insert(VIZU_QUERY_STATUS::ACCESS_SCREEN_SHAKE);
  cam->ActionShake(3.f, 1.f, 1, 0, false);
  EXPECT_FLOAT_EQ(cam->_shake_duration, 1.f);
  EXPECT_FLOAT_EQ(cam->_shake_intensity, 0.25f);
  EXPECT_EQ(cam->_shake_axis_xy_x_y, 1);
  EXPECT_EQ(cam->_shake_interval, 2);
  cam->ClearActions();
  cam->ActionShake(3.f, 1.f, 1, 0, false);
  EXPECT_FALSE(cam->_shake_on);
}

TEST_F(CameraActionsTest, ARunningShakeMergesWithAnotherButNotWithAPlayerShake) {
  cam->ActionShake(0.5f, 0.25f, 4, 1, false);  // strong, short, x only
  cam->ActionShake(1.f, 0.0625f, 2, 2, true);  // the player's own: dropped
  EXPECT_FLOAT_EQ(cam->_shake_duration, 0.5f);
  EXPECT_EQ(cam->_shake_interval, 4);
  cam->ActionShake(1.f, 0.0625f, 2, 2, false);  // weak and long
  EXPECT_FLOAT_EQ(cam->_shake_intensity, 0.125f);
  EXPECT_FLOAT_EQ(cam->_shake_duration, 1.f);
  EXPECT_EQ(cam->_shake_interval, 2);
  EXPECT_EQ(cam->_shake_axis_xy_x_y, 0);
  cam->ClearActions();
  cam->ActionShake(1.f, 0.0625f, 2, 2, true);  // with nothing running a player shake starts
  EXPECT_TRUE(cam->_shake_on);
  EXPECT_EQ(cam->_shake_axis_xy_x_y, 2);
}

TEST_F(CameraActionsTest, AShakeStepsRightLeftUpDownAndAnIntervalOfZeroHoldsOneOffset) {
  cam->_wait_frames = 0;  // the shake clock counts from here
  cam->ActionShake(0.2f, 0.5f, 2, 0, false);
  const eng::Vec3 R{0.25f, 0, 0}, L{-0.25f, 0, 0}, U{0, 0.25f, 0}, D{0, -0.25f, 0};
  // The direction turns whenever the step count is a multiple of 2.
  const eng::Vec3 expected[8] = {R, L, L, U, U, D, D, R};
  for (int i = 0; i < 8; ++i) {
    Steps(1);
    EXPECT_NEAR(Offset().x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(Offset().y, expected[i].y, 1e-5f) << i;
  }
  Steps(3);
  EXPECT_FALSE(cam->_shake_on);
  EXPECT_EQ(Offset(), eng::Vec3{});

  for (int interval : {0, -3}) {
    SCOPED_TRACE(interval);
    cam->ActionShake(0.3f, 0.5f, interval, 1, false);
    std::set<float> xs;
    for (int i = 0; i < 12; ++i) {
      Steps(1);
      xs.insert(Offset().x);
    }
    if (interval == 0)
      EXPECT_EQ(xs, std::set<float>{0.25f});
    else
      EXPECT_EQ(xs.size(), 2u);  // a negative interval turns like its absolute value
    Steps(10);
  }
}

TEST_F(CameraActionsTest, AKickDecaysBeforeItIsShownAndStopsAfterTwelveSteps) {
  cam->ActionKick({0, 0.25f}, 0.75f);
  float expected = 0.25f;
  for (int i = 1; i <= 12; ++i) {
    Steps(1);
    expected *= 0.75f;
    EXPECT_NEAR(Offset().y, expected, 1e-5f) << i;
    EXPECT_EQ(cam->_kick_on, i < 12) << i;
  }
  Steps(1);
  EXPECT_EQ(Offset(), eng::Vec3{});
}

TEST_F(CameraActionsTest, ARollLastsItsDurationTimesOnePointTwoAndSettlesUpright) {
  cam->ActionRotate(0.25f, 10.f, 2.f, true);
  Steps(1);
  // t = 0.02 of T = 0.3: a clockwise roll turns negative first.
  EXPECT_NEAR(cam->transform().localEulerAngles().z,
              -std::sin(0.02f / 0.3f * 2.f * eng::mathf::PI) * 10.f * (0.3f - 0.02f) / 0.3f, 1e-3f);
  Steps(13);  // 0.28 s
  EXPECT_TRUE(cam->_rotate_on);
  Steps(2);  // the first step at 0.3 s (up to the step sum's rounding) ends it
  EXPECT_FALSE(cam->_rotate_on);
  EXPECT_FLOAT_EQ(cam->transform().localEulerAngles().z, 0.f);
}

TEST_F(CameraActionsTest, APanSuspendsFollowingAndThePanBackEndsOnThePlayer) {
  cam->ActionPanCameraAway({5, 0, 0}, 0.5f, eng::Ease::Linear);
  player->transform().SetPosition({120, 100, 0});
  Frames(15);
  EXPECT_GT(cam->transform().position().x, 100.f);
  EXPECT_LT(cam->transform().position().x, 105.f);
  Frames(20);  // the suspension ran out: following again
  EXPECT_FLOAT_EQ(cam->transform().position().x, 120.f);

  cam->ActionPanCameraToVizu({110, 90, -10}, 0.5f, eng::Ease::Linear);
  Frames(15);
  EXPECT_GT(cam->_temporarily_suspend_updates_timer, 0.f);
  EXPECT_GT(cam->transform().position().x, 110.f);
  EXPECT_LT(cam->transform().position().x, 120.f);
  Frames(16);  // the tween reached exactly 1: the suspension ends with it
  EXPECT_FLOAT_EQ(cam->_temporarily_suspend_updates_timer, 0.f);
  player->transform().SetPosition({125, 100, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, 125.f);
}

TEST_F(CameraActionsTest, ASpinTurnsOverItsTimeAndAConfigurationSwitchStopsItTilted) {
  cam->SpinCamera(360.f, 1.f);
  Frames(15);
  EXPECT_NEAR(cam->transform().localEulerAngles().z, 90.f, 3.f);
  cam->SwitchCameraConfig(0, 0, true, -1);
  const float tilted = cam->transform().localEulerAngles().z;
  Frames(60);
  EXPECT_FLOAT_EQ(cam->transform().localEulerAngles().z, tilted);
  cam->_RealignCameraAngle();
  EXPECT_FLOAT_EQ(cam->transform().localEulerAngles().z, 0.f);
}

}  // namespace
