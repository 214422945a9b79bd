// The game camera follows the hero in a demo room: on the axis the room's camera box follows, kept
// inside the box, and not while a pan holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/camera_logic.h"
#include "tests/player/hero_fixture.h"

namespace {

class FrameRoomTest : public qmtest::HeroTest {};

TEST_F(FrameRoomTest, TheCameraFollowsTheHeroAlongTheFollowedAxis) {
  // Door 1 of the second demo room opens camera configuration 1, which follows horizontally.
  ASSERT_TRUE(OpenRoom("demo_room_02", 1)) << AllErrors();
  CameraLogic* camera = QM2::camera_control;
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->current_target, &hero->transform());
  ASSERT_EQ(camera->_curr_camera_config, 1);
  ASSERT_EQ(camera->ConfigValue(1, CameraLogic::FOLLOW_BEHAVIOR), 2.f);
  struct {
    float left, right, bottom, top;
  } box{camera->_outer_min_x, camera->_outer_max_x, camera->_outer_min_y, camera->_outer_max_y};
  // The box keeps the view the screen shows at the zoom level in use inside the room.
  const float half_width = camera->_ViewExtentsAt(camera->_zoom_config_index).x * 0.5f;
  ASSERT_LT(2.f * half_width, box.right - box.left);  // the room is wider than the view
  const float middle_y = (box.bottom + box.top) * 0.5f;
  const float middle_x = (box.left + box.right) * 0.5f;
  // Inside the box the camera's centre is on the hero; at the box's edges it stops.
  for (float x : {middle_x - 3.f, middle_x + 4.f, box.left + 1.f, box.right - 1.f}) {
    hero->transform().SetPosition({x, Pos().y, 0.f});
    Step(1);
    const eng::Vec3 cam = camera->transform().position();
    const float expected = std::clamp(Pos().x, box.left + half_width, box.right - half_width);
    EXPECT_NEAR(cam.x, expected, 1e-3f) << x;
    EXPECT_NEAR(cam.y, middle_y, 1e-3f) << x;  // y is not followed: the box's middle
    EXPECT_EQ(cam.z, -10.f);                   // the camera keeps its depth
  }
  // A pan suspends following for its duration.
  camera->ActionPanCameraAway({0.f, 0.f, 0.f}, 0.5f, eng::Ease::Linear);
  const float held_x = camera->transform().position().x;
  hero->transform().SetPosition({middle_x, Pos().y, 0.f});
  Step(5);
  EXPECT_NEAR(camera->transform().position().x, held_x, 1e-3f);
  Step(30);
  EXPECT_NEAR(camera->transform().position().x, Pos().x, 1e-3f);
}

}  // namespace
