// The port shell in the main scene: the port manager made first, the aspect bars per room (the
// intro shows them and makes that its base, other rooms play full screen) and the GUI camera's size
// on a narrow screen, recomputed at every room opening.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "port/aspect_adjuster.h"
#include "port/manager/mgr7151.h"
#include "tests/app/notices_room_fixture.h"

namespace apptest {
namespace {

class PortRoomsTest : public NoticesRoomTest {
 protected:
  void Travel(const std::string& room) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, 9000, 3, 3)) << qmtest::RecentErrors();
  }
};

TEST_F(PortRoomsTest, TheIntroShowsTheBarsOnAWideScreenAndOrdinaryRoomsPlayFullScreen) {
  E().screen().SetSize(2400, 1080);
  Open("cutscene_intro");
  ASSERT_NE(Mgr7151::Instance(), nullptr);
  EXPECT_NE(E().Find("NetMgrObj"), nullptr);
  AspectAdjuster& a = *AspectAdjuster::Instance();
  EXPECT_EQ(a.fixType, AspectAdjuster::FixType::PillarFix);
  EXPECT_TRUE(a.GetIsShowBox());
  EXPECT_TRUE(a.LevelAspectEnable());
  Travel("demo_room_01");
  EXPECT_FALSE(a.GetIsShowBox());
  EXPECT_FALSE(a.LevelAspectEnable());
  a.EnablePillarAdjuster(false, false);  // a guide page of the pause menu
  a.RecoveryAdjuster();                  // back to the room's base
  EXPECT_FALSE(a.GetIsShowBox());
}

TEST_F(PortRoomsTest, ANarrowScreenWidensTheGuiCameraExceptOnTheTitle) {
  E().screen().SetSize(1440, 1080);
  Open("demo_room_01");
  EXPECT_NEAR(QM2::gui_camera->orthographicSize(), 16.f, 1e-3f);
  Travel("game_start");
  EXPECT_NEAR(QM2::gui_camera->orthographicSize(), 14.f, 1e-3f);
  Travel("demo_room_01");
  EXPECT_NEAR(QM2::gui_camera->orthographicSize(), 16.f, 1e-3f);
}

}  // namespace
}  // namespace apptest
