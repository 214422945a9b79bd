// road_04, the road's first foe room: a hero who arrives without a bat is handed one at the door,
// so the attack key raises it against the foes ahead.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "tests/app/notices_room_fixture.h"

namespace apptest {
namespace {

class RoadFoeRoomTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
};

TEST_F(RoadFoeRoomTest, TheArrivalHandsTheHeroItsBatAndTheAttackKeyRaisesIt) {
  Open("road_04");
  TestMgr::bHandleMode = true;  // the keyboard plays
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  Frames(150);  // the hero lands at the door
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);
  eng::Transform* graphic = hero->object()->transform().Find("Graphic");
  ASSERT_NE(graphic, nullptr);
  auto* anim = graphic->object()->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  bool swung = false;
  std::string seen;
  Dev().PressKey(eng::Key::J);  // a tap: held on, the bat charges instead
  for (int i = 0; i < 12 && !swung; ++i) {
    if (i == 3) Dev().ReleaseKey(eng::Key::J);
    Frames(1);
    if (anim->hasState()) seen += anim->currentStateInfo().clip + " ";
    // The first ground swing or the bat's charge: both drawn in the hero's attacking pose.
    swung = anim->hasState() &&
            (anim->currentStateInfo().clip == "vizu_17" || anim->currentStateInfo().clip == "vizu_28");
  }
  Dev().ReleaseKey(eng::Key::J);
  EXPECT_TRUE(swung) << seen;
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

}  // namespace
}  // namespace apptest
