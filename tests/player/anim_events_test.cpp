// The hero's numbered animation events: the end of an action, the throw of a held object, the
// ladder steps, and the numbers that do nothing.
#include "effects/sound_generator.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/liftable_mover.h"
#include "tests/player/water_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {
namespace {

// Calls the hero's event handler directly with chosen numbers and checks what each one changes.
// Every test starts from a hero standing on the room's floor, forces a state with Go, fires
// InformEvent, then reads back the state, velocity or the last recorded sound. Since no animation
// has to play, the state, ground flag and facing that a case depends on are set just before the
// event.
class AnimEventsTest : public WaterRoomTest {
 protected:
  void SetUp() override {
    WaterRoomTest::SetUp();
    StandOnFloor(20.f);
  }
  // Null while nothing has been recorded. The pointer goes into the live record, so read it before
  // another sound is played.
  const qmtest::SfxPlay* LastPlay() const {
    return qmtest::SfxPlays().empty() ? nullptr : &qmtest::SfxPlays().back();
  }
};

TEST_F(AnimEventsTest, ActionFinishedOnTheGroundGoesToDefaultExceptWhenKnockedOut) {
  for (VS state : {VS::ATK_ONE, VS::THROWING, VS::EATING_STATE, VS::HURT, VS::ON_LADDER}) {
    SCOPED_TRACE(static_cast<int>(state));
    Go(state, -1.f);
    hero->InformEvent(0);
    EXPECT_EQ(State(), VS::DEFAULT);
  }
  // The ground flag is set by hand so that being knocked out is the sole reason the state stays.
  hero->_mover2->collision_info.below = true;
  Go(VS::KNOCKED_OUT_ON_FLOOR, 0.f);
  for (int id : {0, 101, 102, 104}) hero->InformEvent(id);
  EXPECT_EQ(State(), VS::KNOCKED_OUT_ON_FLOOR);

  // In the air: IN_AIR, or the leap after a sprint leap.
  Place(45.f, 112.f);
  hero->_mover2->collision_info.below = false;
  Go(VS::ATK_FAIR);
  // Both air cases start from the same attack; the sprint flag decides between leaping and plain
  // IN_AIR.
  hero->_is_sprinting = true;
  hero->InformEvent(0);
  EXPECT_EQ(State(), VS::IN_AIR_LEAPING_STATE);
  hero->_mover2->collision_info.below = false;
  Go(VS::ATK_FAIR);
  hero->_is_sprinting = false;
  hero->InformEvent(104);
  EXPECT_EQ(State(), VS::IN_AIR);
}

TEST_F(AnimEventsTest, NumbersOutsideTheTableChangeNothing) {
  Go(VS::ATK_ONE, -0.5f);
  hero->velocity = {1.f, 2.f};
  // Comparing the count also catches a sound that leaves state, timer and velocity alone.
  const size_t plays = qmtest::SfxPlays().size();
  for (int id : {13, 50, 99, -1, -100, 108, 149, 151, 1000}) hero->InformEvent(id);
  EXPECT_EQ(State(), VS::ATK_ONE);
  EXPECT_EQ(hero->_wait_time, -0.5f);
  EXPECT_EQ(hero->velocity, (eng::Vec2{1.f, 2.f}));
  EXPECT_EQ(qmtest::SfxPlays().size(), plays);
}

TEST_F(AnimEventsTest, TheLadderStepIsHigherWhileClimbingUp) {
  struct Case {
    eng::Key key;
    bool held;
    float low, high;
  };
  // Each range is a centre plus or minus 0.075: 1.2 with W held, 0.8 otherwise.
  for (const Case& c : {Case{eng::Key::W, true, 1.125f, 1.275f}, Case{eng::Key::S, true, 0.725f, 0.875f},
                        Case{eng::Key::W, false, 0.725f, 0.875f}}) {
    if (c.held) Hold(c.key);
    Step();
    hero->InformEvent(4);
    ASSERT_NE(LastPlay(), nullptr);
    EXPECT_EQ(LastPlay()->slot, 110);
    EXPECT_GE(LastPlay()->pitch, c.low);
    EXPECT_LE(LastPlay()->pitch, c.high);
    Release(c.key);
    // Lets the release register, or W could still count as held in the next case.
    Step();
  }
  hero->InformEvent(5);
  EXPECT_GE(LastPlay()->pitch, 0.525f);
  EXPECT_LE(LastPlay()->pitch, 0.675f);
}

TEST_F(AnimEventsTest, TheThrowEventReleasesTheHeldObjectWithoutLeavingTheState) {
  // The room's light crate, held over the head.
  std::vector<eng::Object*> crates = E().pools().Live(builder->liftable_template);
  ASSERT_FALSE(crates.empty());
  eng::Object* crate = crates.front();
  crate->transform().SetPosition(Pos() + eng::Vec3{0.f, 1.5f, 0.f});
  hero->_liftable_mover->SnapObject(crate, &hero->transform());
  Go(VS::THROWING, 0.f);
  // A positive x scale faces the hero right, which makes the expected throw speed +14 rather than
  // -14.
  hero->transform().SetLocalScale({1.f, 1.f, 1.f});
  hero->InformEvent(8);
  EXPECT_EQ(State(), VS::THROWING);
  EXPECT_EQ(LastPlay()->slot, 228);
  EXPECT_FALSE(hero->_liftable_mover->enabled());
  auto* body = crate->GetComponent<eng::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->velocity(), (eng::Vec2{14.f, 6.f}));  // facing right
}

}  // namespace
}  // namespace qmtest
