// The pointer aim: from the on-screen tool button to the pointer or the nearest touch, from the
// left touch stick, and from the fishing game's centre.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/player/control_adapter_fixture.h"

namespace {

using qmtest::ControlAdapterTest;

class PointerAimTest : public ControlAdapterTest {
 protected:
  void SetUp() override {
    ControlAdapterTest::SetUp();
    eng::Object* cam = E().CreateObject("MainCam");
    cam->transform().SetPosition({30, 20, -10});
    cam->AddComponent<eng::Camera2D>()->SetAsMain();
    origin = Button(KeyRole::TOOL).UnitPosition;
  }
  void PointAt(float x, float y) {
    Dev().SetPointer({x, y});
    Frame();
  }
  eng::Vec3 origin;
};

TEST_F(PointerAimTest, CrossbowAimFromTheToolButton) {
  PointAt(origin.x, origin.y + 200);
  EXPECT_TRUE(ca->TrackMouseForCrossBow(false));
  EXPECT_NEAR(ca->mouse_angle, 90.f, 1e-3f);
  PointAt(origin.x, origin.y - 200);
  EXPECT_TRUE(ca->TrackMouseForCrossBow(false));
  EXPECT_NEAR(ca->mouse_angle, 270.f, 1e-3f);  // never -90
  PointAt(origin.x - 100, origin.y - 100);
  EXPECT_TRUE(ca->TrackMouseForCrossBow(false));
  EXPECT_NEAR(ca->mouse_angle, 225.f, 1e-3f);

  // Half a pixel is no move; forcing takes it anyway.
  PointAt(origin.x - 100.5f, origin.y - 100);
  EXPECT_FALSE(ca->TrackMouseForCrossBow(false));
  EXPECT_NEAR(ca->mouse_angle, 225.f, 1e-3f);
  PointAt(origin.x + 300, origin.y);
  EXPECT_TRUE(ca->TrackMouseForCrossBow(true));
  EXPECT_NEAR(ca->mouse_angle, 0.f, 1e-3f);
  EXPECT_EQ(ca->_prev_mouse_position.x, origin.x - 100);

  // ResetMouse: both stored positions are the pointer; the next half-pixel move is no move.
  ca->ResetMouse();
  EXPECT_EQ(ca->_prev_mouse_position.x, origin.x + 300);
  PointAt(origin.x + 300.5f, origin.y);
  EXPECT_FALSE(ca->TrackMouseForCrossBow(false));
}

TEST_F(PointerAimTest, TwoTouchesAimWithTheOneNearestTheToolButton) {
  Dev().TouchBegin(0, {200, 300});                        // on the move stick
  Dev().TouchBegin(1, {origin.x + 100, origin.y + 100});  // dragging away from the tool button
  Frame();
  ASSERT_EQ(Dev().touchCount(), 2);
  EXPECT_TRUE(ca->TrackMouseForCrossBow(true));
  EXPECT_NEAR(ca->mouse_angle, 45.f, 1e-3f);
}

TEST_F(PointerAimTest, WithoutAToolButtonTheAimStays) {
  Vc().ButtonList(KeyRole::TOOL).buttons.push_back(&Button(KeyRole::ATTACK));  // two buttons: none
  PointAt(10, 10);
  EXPECT_FALSE(ca->TrackMouseForCrossBow(true));
  EXPECT_EQ(ca->mouse_angle, 0.f);
}

TEST_F(PointerAimTest, FishingAimFromTheStickAndFromTheCentre) {
  StickOf(Stick::Left).Touch({100, 100}, {100, 40});
  EXPECT_TRUE(ca->TrackLeftStickForFishing());
  EXPECT_NEAR(ca->mouse_angle, 270.f, 1e-3f);

  const eng::Screen& s = E().screen();
  const float cx = s.width * 0.21245f, cy = s.height * 0.55534f;
  PointAt(cx - 50, cy);
  EXPECT_TRUE(ca->TrackMouseForFishing());
  EXPECT_NEAR(ca->mouse_angle, 180.f, 1e-3f);
  PointAt(cx - 50.5f, cy);
  EXPECT_FALSE(ca->TrackMouseForFishing());
}

}  // namespace
