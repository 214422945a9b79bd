// The hero's grab area in a room with crates: walking up to road_02's two crates raises the
// controller's grab icon and the snapshot's canGrab; walking away lowers both.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "player/control_adapter.h"
#include "engine/input/input.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "port/virtual_gestures.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"

namespace apptest {
namespace {

class GrabReachTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
  eng::Transform& Hero() { return dynamic_cast<VizuLogicOne*>(QM2::vizu_script)->object()->transform(); }
  bool GrabRaised() const {
    const auto& requests = QM2::director->control->vc->visualChanger.confirmButtonSpriteRequest;
    return requests[static_cast<size_t>(ConfirmButtonType::Grab)];
  }
  // Holds a key until `done` or `frames` run out.
  template <class F>
  bool WalkUntil(eng::Key key, F done, int frames) {
    Dev().PressKey(key);
    bool ok = false;
    for (int i = 0; i < frames && !(ok = done()); ++i) Frames(1);
    Dev().ReleaseKey(key);
    Frames(3);
    return ok;
  }
};

TEST_F(GrabReachTest, TheGrabIconFollowsACrateInReach) {
  Open("road_02");
  TestMgr::bHandleMode = true;  // the keyboard walks
  eng::Transform* area = Hero().Find("GrabTrigger");
  ASSERT_NE(area, nullptr);
  auto* trigger = area->object()->GetComponent<GrabTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(area->object()->layer(), E().tables().NameToLayer("GrabTrigger"));
  auto& control = dynamic_cast<ControlAdapter&>(*QM2::director->control);
  ASSERT_NE(control.vc, nullptr);
  // At the arrival door the crates are three tiles off, out of reach.
  EXPECT_FALSE(control.canGrab);
  EXPECT_FALSE(GrabRaised());
  EXPECT_TRUE(trigger->contactList.empty());

  ASSERT_TRUE(WalkUntil(eng::Key::A, [&] { return control.canGrab; }, 240)) << "no crate came in reach; the hero at x " << Hero().position().x << " directing " << QM2::director->is_directing;
  EXPECT_TRUE(GrabRaised());
  ASSERT_NE(trigger->GetFirstGrabObject(), nullptr);
  EXPECT_EQ(trigger->GetFirstGrabObject()->object()->layer(), GL::num_layer_LIFTABLE);
  // The nearer crate (x 5.5) has just come into the grab area, 1.1 either side of the hero's middle:
  // its middle is at most half a tile further.
  const float gap = Hero().position().x - trigger->GetFirstGrabObject()->transform().position().x;
  EXPECT_GT(gap, 0.9f);
  EXPECT_LT(gap, 1.6f);

  ASSERT_TRUE(WalkUntil(eng::Key::D, [&] { return !control.canGrab; }, 240)) << "the crate stayed in reach";
  EXPECT_FALSE(GrabRaised());
  EXPECT_TRUE(trigger->contactList.empty());
  EXPECT_EQ(trigger->contactIndex, 0);
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

}  // namespace
}  // namespace apptest
