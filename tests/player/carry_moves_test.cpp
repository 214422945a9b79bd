// The hero and the crates of the practice room, driven frame by frame: the reach at head height,
// a grab that walks off a ledge, the quick lift's first quarter second, and throws.
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "port/virtual_gestures.h"
#include "tests/player/moves_fixture.h"

namespace qmtest {
namespace {

class HeroCarryTest : public HeroMovesTest {
 protected:
  int Animation() const { return hero->_anim->GetInteger(hero->anim_state); }
  // Stands right of the floor crate facing it, grabs it and lifts it quickly (it is light).
  bool LiftFloorCrate() {
    if (!PlaceAt(25.1f, kStandY + 0.3f, false)) return false;
    Tap(eng::Key::F);
    if (State() != VS::GRAB) return false;
    Hold(eng::Key::W);
    const bool lifted = StepUntil([&] { return State() == VS::LIFTING; }, 5);
    Release(eng::Key::W);
    return lifted && hero->_RoutineIs(&VizuLogicOne::_STATE_Carrying);
  }
};

TEST_F(HeroCarryTest, ACrateAtHeadHeightIsFoundByTheSecondCast) {
  ASSERT_TRUE(PlaceAt(46.7f, kStandY + 0.3f, true));
  const eng::Vec2 at = Pos().xy();
  EXPECT_FALSE(eng::Physics2D::Linecast(at, at + eng::Vec2{1.1f, -0.6f}, GL::mask_LIFTABLE))
      << "the low cast passes under the crate";
  EXPECT_TRUE(hero->IsExistGrabObjectInReach());
  hero->_Face(false);
  EXPECT_FALSE(hero->IsExistGrabObjectInReach()) << "nothing behind";
  hero->_Face(true);
  Tap(eng::Key::F);
  EXPECT_EQ(State(), VS::GRAB);
  EXPECT_EQ(Lifter()._liftable_transform, Named("crate_shelf"));
  EXPECT_EQ(Lifter().curr_move_behavior, LiftableMover::MOVE_BEHAVIOR::FOLLOW_VIZU);
}

TEST_F(HeroCarryTest, AGrabPressWithNothingInReachIsAnEmptyGrab) {
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.3f, true));
  EXPECT_FALSE(hero->IsExistGrabObjectInReach());
  Tap(eng::Key::F);
  EXPECT_EQ(State(), VS::GRAB_WHIFF);
  EXPECT_FALSE(Lifter().enabled());
}

TEST_F(HeroCarryTest, PullingACrateOffTheLedgeEndsTheGrab) {
  ASSERT_TRUE(PlaceAt(39.1f, kLedgeY + 1.f, false));
  Hold(eng::Key::F);
  Step(1);
  ASSERT_EQ(State(), VS::GRAB);
  Stick(1.f);  // away from the crate: a pull
  Step(10);
  EXPECT_EQ(State(), VS::GRAB);
  EXPECT_EQ(Animation(), 45);
  EXPECT_NEAR(hero->velocity.x, 3.5f, 0.2f) << "pushing and pulling are capped at 3.5";
  ASSERT_TRUE(StepUntil([&] { return State() != VS::GRAB; }, 120));
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_GT(Pos().x, 43.5f) << "it ended past the ledge's edge";
  EXPECT_FALSE(Lifter().enabled());
  Release(eng::Key::F);
}

TEST_F(HeroCarryTest, AQuickLiftHoldsStillForAQuarterSecond) {
  ASSERT_TRUE(LiftFloorCrate());
  EXPECT_NEAR(hero->_wait_time, -0.25f, 0.02f);
  const float x = Pos().x;
  Stick(1.f);
  int still = 0;
  for (; still < 30; ++still) {
    // A grab press now sets nothing down (every other frame a fresh press).
    if (still % 2 == 0)
      Tap(eng::Key::F);
    else
      Step(1);
    ASSERT_EQ(State(), VS::LIFTING);
    if (hero->_wait_time >= 0.f) break;
    EXPECT_NEAR(Pos().x, x, 1e-4f) << "no movement during the quick lift";
  }
  EXPECT_NEAR(still, 14, 1);
  Step(5);
  EXPECT_GT(Pos().x, x + 0.1f) << "then it carries at walking speed";
  EXPECT_EQ(Animation(), 22);
  Stick(0.f);
  Tap(eng::Key::F);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_MovingLiftable)) << "now a grab press sets it down";
}

TEST_F(HeroCarryTest, AThrowFromALeapCarryEndsInTheLeap) {
  ASSERT_TRUE(LiftFloorCrate());
  Step(20);
  Tap(eng::Key::Space);
  ASSERT_EQ(State(), VS::IN_AIR_CARRY);
  hero->_is_sprinting = true;  // the carry jump started from a sprint leap
  Tap(eng::Key::K);
  ASSERT_EQ(State(), VS::THROWING);
  ASSERT_TRUE(StepUntil([&] { return State() != VS::THROWING; }, 60));
  EXPECT_EQ(State(), VS::IN_AIR_LEAPING_STATE);
  EXPECT_FALSE(Lifter().enabled());
}

TEST_F(HeroCarryTest, TheThrowAnimationLetsGoEarlyAndTheObjectIsThrownOnce) {
  ASSERT_TRUE(LiftFloorCrate());
  Step(20);
  Tap(eng::Key::K);
  ASSERT_EQ(State(), VS::THROWING);
  eng::Rigidbody2D* crate = Named("crate_floor")->object()->GetComponent<eng::Rigidbody2D>();
  ClearSfx();
  // The throw clip's event 8 releases the crate before the half second is up.
  ASSERT_TRUE(StepUntil([&] { return !Lifter().enabled(); }, 30));
  EXPECT_EQ(State(), VS::THROWING);
  EXPECT_EQ(SfxCount(228), 1);
  EXPECT_NEAR(crate->velocity().x, -14.f, 0.5f) << "thrown the way the hero faces";
  EXPECT_NEAR(crate->velocity().y, 6.f, 0.5f);
  ASSERT_TRUE(StepUntil([&] { return State() != VS::THROWING; }, 60));
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(SfxCount(228), 2) << "the sound plays again at half a second";
  EXPECT_LT(crate->velocity().y, 5.f) << "but the crate is not thrown a second time";
}

TEST_F(HeroCarryTest, TheThrowSlideOnTheGroundDecaysByAFixedFactorPerFrame) {
  ASSERT_TRUE(LiftFloorCrate());
  Step(20);
  Tap(eng::Key::K);
  ASSERT_EQ(State(), VS::THROWING);
  hero->velocity.x = 4.f;
  Step(1);
  EXPECT_NEAR(hero->velocity.x, 4.f * 0.85f, 1e-4f);
  Step(1);
  EXPECT_NEAR(hero->velocity.x, 4.f * 0.85f * 0.85f, 1e-4f);
}

// A grab area on the hero (as wide as the grab cast reaches) raises the touch controller's grab icon beside a crate; a lifted crate
// that leaves the area keeps it raised while it is carried, though nothing is in reach.
TEST_F(HeroCarryTest, TheGrabIconStaysRaisedWhileCarrying) {
  auto& control = dynamic_cast<ControlAdapter&>(*QM2::director->control);
  eng::Object* area = E().CreateObject("GrabTrigger", &hero->transform());
  area->SetLayer(GL::num_layer_HURTBOX);
  auto* box = area->AddComponent<eng::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize({2.2f, 1.4375f});
  area->AddComponent<GrabTrigger>();
  ASSERT_NE(control.vc, nullptr);
  const auto& requests = control.vc->visualChanger.confirmButtonSpriteRequest;
  const size_t grab = static_cast<size_t>(ConfirmButtonType::Grab);
  ASSERT_TRUE(PlaceAt(kRunX + 5.f, kStandY + 0.3f, true));
  Step(2);
  EXPECT_FALSE(control.canGrab);
  EXPECT_FALSE(requests[grab]);
  ASSERT_TRUE(PlaceAt(25.1f, kStandY + 0.3f, false));
  Step(2);
  EXPECT_TRUE(control.canGrab) << "the floor crate is in reach";
  EXPECT_TRUE(requests[grab]);
  ASSERT_TRUE(LiftFloorCrate());
  ASSERT_TRUE(StepUntil([&] { return !control.canGrab; }, 60)) << "the lifted crate leaves the area";
  EXPECT_TRUE(hero->QueryStatus(VIZU_QUERY_STATUS::IS_CARRYING_LIFTABLE));
  EXPECT_TRUE(requests[grab]) << "still raised while carrying";
}

}  // namespace
}  // namespace qmtest
