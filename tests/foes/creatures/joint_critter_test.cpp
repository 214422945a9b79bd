// The hanging critters in a room: the spider's sight box, drop, bottom wait and climb, its swing
// when hit; the punching bags' wear, tint, armour and defeat; the speed bag's script packs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/joint_critter_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using CT = JointCritterLogic::CRITTER_TYPE;

class CritterTest : public GroundFoeTest {
 protected:
  // A ceiling over rows 0 to 3 (its underside at y 123.5) and the critter hung from column 10, row 4
  // (its anchor at (10, 123)).
  JointCritterLogic* OpenWithCritter(const std::string& settings, const std::string& pack = "") {
    EXPECT_TRUE(
        OpenRoom("critters", Foe("type=q1_spider;" + settings, 10, 4), Box(1, 0, kWidth - 2, 4), pack))
        << AllErrors();
    return Only<JointCritterLogic>();
  }
  static constexpr eng::Vec2 kAnchor{10, 123};
};

TEST_F(CritterTest, TheSpiderSeesABox4WideReachingItsThreadAndOneMoreBelow) {
  // Thread 5: the box spans x 8 .. 12 and y 117 .. 123. A 0.5 x 0.5 body just in or out of it.
  struct Case {
    float x, y;
    bool seen;
  };
  for (const Case& c : {Case{12.2f, 120, true}, Case{12.3f, 120, false}, Case{7.8f, 120, true},
                        Case{10, 116.8f, true}, Case{10, 116.7f, false}}) {
    JointCritterLogic* spider = OpenWithCritter("instruction=5");
    ASSERT_NE(spider, nullptr);
    SendPlayerAway();
    eng::Object* body = Body({c.x, c.y, 0}, {0.5f, 0.5f});
    Steps(15);  // past the first look (every 0.2 s, the timer starting below 0.25)
    EXPECT_EQ(spider->_InState(&JointCritterLogic::_STATE_AmbushWait), !c.seen) << c.x << ", " << c.y;
    E().Destroy(body);
  }
}

TEST_F(CritterTest, TheSpiderDropsItsThreadWaitsAtLeastTwoSecondsAndClimbsBack) {
  JointCritterLogic* spider = OpenWithCritter("instruction=5");
  ASSERT_NE(spider, nullptr);
  SendPlayerAway();
  eng::Object* body = Body({10, 118, 0}, {0.5f, 0.5f});
  int guard = 0;
  while (spider->_InState(&JointCritterLogic::_STATE_AmbushWait) && ++guard < 30) Steps(1);
  ASSERT_TRUE(spider->_InState(&JointCritterLogic::_STATE_Descending));
  E().Destroy(body);
  // 12 units a second: 0.24 a step, 5 units in 21 steps.
  const float y0 = spider->transform().position().y;
  Steps(1);
  EXPECT_NEAR(y0 - spider->transform().position().y, 0.24f, 1e-3f);
  Steps(20);
  ASSERT_TRUE(spider->_InState(&JointCritterLogic::_STATE_BottomWait));
  EXPECT_NEAR(spider->transform().position().y, kAnchor.y - 5, 1e-3f);
  // The wait starts at 2 s and ends past 4 s: about 2 s.
  Seconds(1.9f);
  EXPECT_TRUE(spider->_InState(&JointCritterLogic::_STATE_BottomWait));
  Seconds(0.2f);
  ASSERT_TRUE(spider->_InState(&JointCritterLogic::_STATE_Ascending));
  EXPECT_FLOAT_EQ(spider->transform().position().x, kAnchor.x);
  // 4 units a second back up.
  const float y1 = spider->transform().position().y;
  Steps(10);
  EXPECT_NEAR(spider->transform().position().y - y1, 0.8f, 1e-3f);
  Seconds(1.2f);
  EXPECT_TRUE(spider->_InState(&JointCritterLogic::_STATE_AmbushWait));
  EXPECT_FLOAT_EQ(spider->transform().position().y, kAnchor.y);
}

TEST_F(CritterTest, AHitSwingsTheSpiderOnARopeOfAtLeast3AndAnotherHitRestartsTheWait) {
  JointCritterLogic* spider = OpenWithCritter("instruction=5");
  ASSERT_NE(spider, nullptr);
  SendPlayerAway();
  Steps(5);
  Hit(spider, 10, 6, 0);  // knocked to the right at the anchor
  EXPECT_EQ(spider->hp, 5);
  EXPECT_TRUE(spider->_InState(&JointCritterLogic::_STATE_BottomWait));
  EXPECT_FLOAT_EQ(spider->_joint->distance(), 3.f);
  EXPECT_EQ(spider->_rb->bodyType(), eng::RigidbodyType2D::Dynamic);
  Seconds(1);
  EXPECT_LE(spider->_DistanceToAnchor(), 3.05f);  // the rope holds it
  EXPECT_GT(spider->_DistanceToAnchor(), 2.f);    // and it fell onto it
  Seconds(2);
  Hit(spider, 2, 4, 180);
  EXPECT_EQ(spider->hp, 3);
  EXPECT_LT(spider->_wait_time, 0.1f);  // the wait starts again
  Seconds(3.5f);
  EXPECT_TRUE(spider->_InState(&JointCritterLogic::_STATE_BottomWait));
  // It climbs only once it swings within 0.1 of under its anchor, 4 s after the hit.
  int guard = 0;
  while (spider->_InState(&JointCritterLogic::_STATE_BottomWait) && ++guard < 2000) Steps(1);
  ASSERT_TRUE(spider->_InState(&JointCritterLogic::_STATE_Ascending));
  EXPECT_FLOAT_EQ(spider->transform().position().x, kAnchor.x);
}

TEST_F(CritterTest, ABagShowsWearByItsHitPointsAndTheArmouredOneTakesFiveLess) {
  struct Case {
    std::string behaviour;
    int first_hit, hp_after_first, wear_after_first, second_hit, hp_after_second, wear_after_second;
  };
  const eng::Color worn = GL::C_HexToColor("D1B8B5", 255);
  for (const Case& c : {Case{"punching_bag", 29, 71, 2, 32, 39, 3}, Case{"armored", 34, 71, 5, 37, 39, 6},
                        Case{"punching_bag", 20, 80, 1, 40, 40, 2}}) {
    JointCritterLogic* bag = OpenWithCritter("instruction=2;initial_behavior=" + c.behaviour);
    ASSERT_NE(bag, nullptr);
    SendPlayerAway();
    Steps(3);
    EXPECT_NEAR(bag->transform().position().y, kAnchor.y - 2, 0.05f);  // it hangs 2 below its anchor
    Hit(bag, c.first_hit);
    EXPECT_EQ(bag->hp, c.hp_after_first) << c.behaviour;
    EXPECT_EQ(bag->_anim->GetInteger(GL::anim), c.wear_after_first) << c.behaviour;
    Steps(10);
    Hit(bag, c.second_hit);
    EXPECT_EQ(bag->hp, c.hp_after_second) << c.behaviour;
    EXPECT_EQ(bag->_anim->GetInteger(GL::anim), c.wear_after_second) << c.behaviour;
    const eng::Color tint = bag->_sprite->color();
    const float t = 1.f - c.hp_after_second / 100.f;
    EXPECT_NEAR(tint.g, 1 + (worn.g - 1) * t, 1e-3f) << c.behaviour;
    EXPECT_NEAR(tint.b, 1 + (worn.b - 1) * t, 1e-3f) << c.behaviour;
  }
}

TEST_F(CritterTest, ABagSwingsByTheKnockBackOverItsPoiseAndItsLastHitLeavesItsRemains) {
  JointCritterLogic* bag = OpenWithCritter("instruction=2;initial_behavior=punching_bag;defeated_GIS=");
  ASSERT_NE(bag, nullptr);
  SendPlayerAway();
  Steps(3);
  Hit(bag, 10, 9, 0);
  // Poise 3: 9 / 3 = 3 units a second sideways, less what two steps of the rope and drag took.
  EXPECT_GT(bag->_rb->velocity().x, 2.f);
  EXPECT_LT(bag->_rb->velocity().x, 3.05f);
  const std::string code = bag->_object_code;
  Steps(20);
  Hit(bag, 95);
  EXPECT_TRUE(bag->IsRecycled());
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(E().pools().CountLive("Carcass"), 1);
}

TEST_F(CritterTest, TheSpeedBagRunsPackOneForEachSwingAndPackZeroOnceTheSwingsStop) {
  const std::string pack = leveltest::Property("0-done", "money_adjust,Q1_RAI,10") +
                           leveltest::Property("1-hit", "money_adjust,Q1_RAI,1");
  JointCritterLogic* bag = OpenWithCritter("initial_behavior=speed_bag", pack);
  ASSERT_NE(bag, nullptr);
  SendPlayerAway();
  Steps(3);
  EXPECT_NEAR(bag->_DistanceToAnchor(), 4.f, 0.05f);
  const int start = Money();
  for (int i = 0; i < 3; ++i) {
    Hit(bag, 5, 2, 0);
    Steps(25);  // half a second between swings
  }
  EXPECT_EQ(Money(), start + 3);
  Seconds(1.9f);  // 2.5 s after the last swing: not yet
  EXPECT_EQ(Money(), start + 3);
  Seconds(0.2f);
  EXPECT_EQ(Money(), start + 13);
  EXPECT_EQ(bag->hp, 0);
  Seconds(3);
  EXPECT_EQ(Money(), start + 13);  // once
  // A thrown object's hit runs pack 0 at once; nothing defeats the bag.
  Hit(bag, 50, 2, 0, Hitbox_ATK_CLASS::BODY);
  EXPECT_EQ(Money(), start + 23);
  EXPECT_FALSE(bag->IsRecycled());
}

}  // namespace
}  // namespace groundfoes
