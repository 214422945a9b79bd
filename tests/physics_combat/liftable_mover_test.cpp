// The carried-object mover: following, lifting, carrying, setting down, pushing chains and the
// outside pushes, with the test playing the player's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"
#include "tests/physics_combat/liftable_fixture.h"

namespace lifttest {
namespace {

// Drives one mover by hand: a test grabs a liftable, sets a behaviour, steps frames and counts the
// commands that reach the player stub. The stub stays silent unless its answer flag is set, so a
// report the mover repeats while it waits can be counted.
class LiftableMoverTest : public LiftableTest {
 protected:
  // The base SetUp comes first because it creates the player and the mover. The floor ends flush
  // with the player's right edge, so a liftable at the default x = 1.7 has nothing beneath it
  // unless the test adds a second floor.
  void SetUp() override {
    LiftableTest::SetUp();
    Block({-3.25f, -2}, {7.5f, 2});  // the floor under the player: top at y = -1, from x = -7 to 0.5
  }
  // A liftable resting on a floor beside the player, grabbed.
  BoxLogic* Grab(W kind, Vec3 at = {1.7f, -0.5f, 0}) {
    BoxLogic* b = Spawn(kind, at);
    // Attaching makes the body kinematic and fires the grabbed hook, but leaves the choice of
    // behaviour to the test.
    mover->SnapObject(b->object(), &vizu->transform());
    return b;
  }
  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) E().Step(dt);
  }
  float X(BoxLogic* b) const { return b->transform().position().x; }
};

TEST_F(LiftableMoverTest, ABoulderFollowsOnlyWithEnoughPowerAndACrateAlways) {
  Block({4, -2}, {6, 2});  // floor under the liftables
  struct Case {
    W kind;
    float power;
    bool follows;
  };
  // The boulder case is tried on both sides of its limit, 4 and 5, while the crate follows even at
  // zero power.
  for (const Case& c : {Case{W::Q1_BOULDER_S_BLUE, 4.f, false}, Case{W::Q1_BOULDER_S_BLUE, 5.f, true},
                        Case{W::Q1_WOOD_S, 0.f, true}}) {
    SCOPED_TRACE(c.power);
    vizu->lift_power = c.power;
    BoxLogic* b = Grab(c.kind);
    EXPECT_EQ(Hooks(b)->calls, std::vector<std::string>{"grabbed"});
    EXPECT_TRUE(b->_rb->isKinematic());
    mover->SetBehavior(MB::FOLLOW_VIZU);
    // For a crate this leaves a gap of 0.1875 to the player: 1.1875 less the two half widths of
    // 0.5.
    EXPECT_FLOAT_EQ(mover->_ideal_distance, 1.1875f);
    Frames(1);
    // The liftable starts at 1.7, further out than the ideal distance, so following shows as a
    // move to the left; the 0.01 margin keeps rounding from counting as movement.
    EXPECT_EQ(X(b) < 1.69f, c.follows);
    mover->BreakConnection({0, 0}, false);
    E().pools().Recycle(b->object());
    // The pool can hand the same object out again with its recorder still filled, and the next
    // case expects exactly one call in the list.
    Hooks(b)->calls.clear();
  }
}

TEST_F(LiftableMoverTest, ChainsMoveByTheRemainingPower) {
  struct Case {
    float power;   // chain weight: the carried crate and two in front, 3
    float factor;  // -1: the chain stops
  };
  for (const Case& c : {Case{4.5f, 0.65f}, Case{1.f, 0.05f}, Case{0.5f, -1.f}, Case{6.f, 1.f}}) {
    SCOPED_TRACE(c.power);
    BoxLogic* carried = Grab(W::Q1_WOOD_S, {1.7f, 5.5f, 0});
    // Crates are 1 wide and stand 1.05 apart, so each gap is 0.05, short enough for the 0.115
    // reach to find the next one. At y = 5.5 the row is clear of the player and the floor, and no
    // frame is stepped, so nothing falls.
    BoxLogic* a = Spawn(W::Q1_WOOD_S, {2.75f, 5.5f, 0});
    BoxLogic* b = Spawn(W::Q1_WOOD_S, {3.8f, 5.5f, 0});
    Vec3 v{0.1f, 0, 0};
    // The return value is the chain's weight, 1 for each crate, while the move itself is rewritten
    // in place through v.
    EXPECT_FLOAT_EQ(mover->MoveObstacles(v, true, c.power, false), 3.f);
    // The full step is 0.115, which is the requested 0.1 plus 0.015. With power 4.5 the factor
    // 0.65 gives 0.07475, so the crate at 2.75 ends at 2.82475; a stopped chain gives 0.
    const float s = c.factor < 0 ? 0.f : c.factor * 0.115f;
    EXPECT_NEAR(v.x, s, 1e-5);
    EXPECT_NEAR(X(a), 2.75f + s, 1e-5);
    EXPECT_NEAR(X(b), 3.8f + s, 1e-5);
    EXPECT_NEAR(X(carried), 1.7f, 1e-6);  // the carried one moves with its own move
    mover->BreakConnection({0, 0}, false);
    for (BoxLogic* o : {carried, a, b}) E().pools().Recycle(o->object());
  }
}

TEST_F(LiftableMoverTest, AFoeOrABallInTheChainMakesItImmovable) {
  BoxLogic* carried = Grab(W::Q1_WOOD_S, {1.7f, 5.5f, 0});
  BoxLogic* a = Spawn(W::Q1_WOOD_S, {2.75f, 5.5f, 0});
  eng::Object* foe = Block({3.8f, 5.5f}, {1, 1}, GL::num_layer_ENEMY);
  Vec3 v{0.1f, 0, 0};
  // The two crates weigh 1 each, so the foe accounts for the other 10. Power 20 is well above 12
  // and still moves nothing, so it is the foe and not the weight that blocks the chain.
  EXPECT_FLOAT_EQ(mover->MoveObstacles(v, true, 20.f, false), 12.f);
  EXPECT_FLOAT_EQ(v.x, 0.1f);  // unchanged: the ordinary collisions stop the liftable
  EXPECT_FLOAT_EQ(X(a), 2.75f);
  EXPECT_FLOAT_EQ(foe->transform().position().x, 3.8f);
  // The weight alone changes nothing.
  Vec3 w{0.1f, 0, 0};
  EXPECT_FLOAT_EQ(mover->MoveObstacles(w, true, 0.f, true), 12.f);
  EXPECT_FLOAT_EQ(w.x, 0.1f);
  (void)carried;
}

TEST_F(LiftableMoverTest, TheChainSearchStopsAtSevenObjects) {
  Grab(W::Q1_WOOD_S, {1.7f, 5.5f, 0});
  std::vector<BoxLogic*> row;
  // Nine crates are more than the search will collect, so the second count below is set by its own
  // limit and not by the length of the row.
  for (int i = 1; i <= 9; ++i) row.push_back(Spawn(W::Q1_WOOD_S, {1.7f + 1.05f * i, 5.5f, 0}));
  std::vector<eng::Transform*> chain;
  mover->_GetObstaclesInWay_HelpFn(mover->_liftable_transform, {0.115f, 0}, 4, chain);
  EXPECT_EQ(chain.size(), 4u);  // four levels
  // Emptied so that the next count comes from one search alone. That search allows 20 levels, yet
  // ends at seven objects.
  chain.clear();
  mover->_GetObstaclesInWay_HelpFn(mover->_liftable_transform, {0.115f, 0}, 20, chain);
  EXPECT_EQ(chain.size(), 7u);
}

TEST_F(LiftableMoverTest, ARiseUnderACeilingBreaksOnceItsTimerPassesThirty) {
  Block({4, -2}, {6, 2});
  // The underside is at y = 0.013 and the crate's top at 0.01, which leaves only 0.003 to rise.
  Block({1.7f, 0.513f}, {2, 1});  // ceiling: just above the crate
  vizu->lift_power = 5;
  Grab(W::Q1_WOOD_S, {1.7f, -0.49f, 0});
  mover->SetBehavior(MB::RISE_ABOVE_VIZU);
  int frame = 0;
  // The cap of 100 ends the loop if the report never comes, and the frame check below then fails
  // instead of the test hanging.
  while (vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE) == 0 && frame < 100) {
    Frames(1, 1.f / 60.f);
    ++frame;
  }
  EXPECT_EQ(frame, 30);  // half a second at 60 frames a second
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF), 0);
}

TEST_F(LiftableMoverTest, AFreeRiseReportsEveryFrameUntilAnswered) {
  Block({4, -2}, {6, 2});
  vizu->lift_power = 5;
  BoxLogic* b = Grab(W::Q1_WOOD_S);
  mover->SetBehavior(MB::RISE_ABOVE_VIZU);
  int frame = 0;
  while (vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF) == 0 && frame < 100) {
    Frames(1);
    ++frame;
  }
  // The carry height is the player's top at 1, plus the crate's half height of 0.5, plus 0.1125.
  EXPECT_GE(b->transform().position().y, 1.6125f);
  Frames(3);
  // One report ended the loop and three more frames brought one each, because the stub has not
  // answered yet.
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF), 4);
  // Answered: over the head, then carried, as the player does.
  vizu->answer = true;
  // The stub answers from inside the command, so the behaviour changes while the mover is still in
  // its own update.
  Frames(1);
  EXPECT_EQ(mover->curr_move_behavior, MB::GET_OVER_VIZU_HEAD);
  const int reports = vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF);
  Frames(30);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF), reports);
  EXPECT_EQ(mover->curr_move_behavior, MB::CARRIED_BY_VIZU);
  EXPECT_NEAR(X(b), 0.f, 0.05f);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 0);
  // Carried in the air: the special behaviour hears of it every frame.
  vizu->on_ground = false;
  Frames(2);
  EXPECT_EQ(std::count(Hooks(b)->calls.begin(), Hooks(b)->calls.end(), "air"), 2);
}

// The director's input snapshot with its on-screen controller; the inputs themselves stay idle.
class IdleControl : public eng::Component, public IControlAdapter {
 public:
  // Both stick queries report a stick at rest, in line with the button queries below that report
  // nothing pressed.
  bool IsControlStickDeadZone(float, bool) const override { return true; }
  bool IsControlStickDeadZoneAxis(float, bool, bool) const override { return true; }
  void ResetPulseChecking() override {}
  void SilenceAllInputsThisFrame() override {}
  void SilenceAndResetAllInputs() override {}
  bool OneTimeButtonCheck(int) const override { return false; }
  bool InputGetKey(eng::Key) const override { return false; }
  bool InputGetKeyDown(eng::Key) const override { return false; }
  bool KeyboardIsPrimaryController() const override { return true; }
  std::string ParseControlPrompts(const std::string& text) const override { return text; }
  std::string ReplaceControlPromptsFromSwitch(const std::string& text) const override { return text; }
  void ResetMouse() override {}
  std::string ReadKeyBindingByType(eng::ControllerType, const std::string&, bool) const override {
    return "";
  }
  bool controller_exists(bool) const override { return false; }
  bool ShouldCloseWheel() const override { return false; }
};

// A carry that breaks: the on-screen controller stops asking for the confirm button's grab icon
// and the grab button's grate icon (its other requests stay), the log says so and the player hears
// LIFT_CONNECTION_BROKE.
TEST_F(LiftableMoverTest, ABrokenCarryWithdrawsTheGrabAndGrateIconRequests) {
  // Copied after the fixture's SetUp, so restoring it brings back the fixture's particle recorder
  // as well.
  const CoreServices saved = QM2::services;
  eng::Object* d = E().CreateObject("Director");
  auto* control = d->AddComponent<IdleControl>();
  VirtualController* vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
  control->vc = vc;
  d->AddComponent<DirectorLogic>()->SetEnabled(false);  // only its snapshot is used
  // The control is added to the object before the director, and this confirms the director picked
  // up that very one; the icon requests are withdrawn through its vc.
  ASSERT_EQ(QM2::director->control, control);
  auto confirm = [&](ConfirmButtonType t) { return vc->confirmButtonSpriteRequest[static_cast<size_t>(t)]; };
  auto grab = [&](GrabButtonType t) { return vc->GrabButtonSpriteRequest[static_cast<size_t>(t)]; };

  BoxLogic* b = Grab(W::Q1_WOOD_S);
  mover->SetBehavior(MB::CARRIED_BY_VIZU);
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Grab);
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Talk);
  vc->SwapGrabType(true, GrabButtonType::Grate);
  vc->SwapGrabType(true, GrabButtonType::Door);
  Frames(2);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 0);
  EXPECT_TRUE(confirm(ConfirmButtonType::Grab));  // still carried: the requests stand
  EXPECT_TRUE(grab(GrabButtonType::Grate));

  b->transform().SetPosition({9, 3, 0});  // torn far from the player
  // Cleared just before the breaking frame, so the message searched for below can only come from
  // that frame.
  eng::Log::ClearRecent();
  Frames(1);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 1);
  EXPECT_FALSE(confirm(ConfirmButtonType::Grab));
  EXPECT_FALSE(grab(GrabButtonType::Grate));
  EXPECT_TRUE(confirm(ConfirmButtonType::Talk));
  EXPECT_TRUE(grab(GrabButtonType::Door));
  const auto& log = eng::Log::Recent();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const eng::LogEntry& e) {
    return e.message == "LiftableMover.  CarriedByVizu";
  }));

  E().Destroy(d);
  // These are globals that outlive the test. The director pointer would otherwise still refer to
  // the destroyed object when the next test runs.
  QM2::director = nullptr;
  QM2::services = saved;
  gis::SetNamePositionLookup({});
}

TEST_F(LiftableMoverTest, AFollowedCrateOffALedgeBreaksOnItsThirdAirborneFrame) {
  // The fixture's floor ends at x = 0.5. Even at the ideal distance of 1.1875 the crate's left
  // edge is at 0.6875, so following never brings it back onto ground.
  Grab(W::Q1_WOOD_S, {1.7f, -0.5f, 0});  // nothing under it
  mover->SetBehavior(MB::FOLLOW_VIZU);
  Frames(2);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 0);
  Frames(1);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 1);
}

TEST_F(LiftableMoverTest, ARoundLiftableTurnsByItsTravelOnTheFirstFollowFrame) {
  Block({4, -2}, {6, 2});
  BoxLogic* ball = Grab(W::TEST_PING_PONG);
  EXPECT_FLOAT_EQ(mover->_liftable_half_height, 0.5f);
  mover->SetBehavior(MB::FOLLOW_VIZU);
  const float before = X(ball);
  Frames(1);
  const float travel = X(ball) - before;
  // Real travel is required first, since a ball that neither moved nor turned would satisfy the
  // angle check as well.
  ASSERT_LT(travel, -0.1f);
  // Rolling without slipping: travel divided by the radius, turned into degrees. A move of -0.1
  // gives 0.1 / 0.5 x 57.29578, about 11.46 degrees, positive because the ball goes left.
  EXPECT_NEAR(ball->_sprite->transform().localEulerAngles().z, -travel / 0.5f * 57.29578f, 1e-2);
}

TEST_F(LiftableMoverTest, OutsidePushesClipAtWallsAndIgnoreDownwardWhileFollowing) {
  Block({4, -2}, {6, 2});
  Block({3, 0}, {1, 4});  // wall: left face at x = 2.5
  BoxLogic* b = Grab(W::Q1_WOOD_S);
  mover->SetBehavior(MB::FOLLOW_VIZU);
  Vec3 applied = mover->OutsideForceMove({1, 0, 0});
  // The crate's right edge starts at 2.2 and the wall at 2.5, so 0.3 of the requested 1 is
  // applied, and the return value says so.
  EXPECT_NEAR(applied.x, 0.3f, 1e-3);
  EXPECT_NEAR(X(b), 2.0f, 1e-3);
  EXPECT_EQ(mover->OutsideForceMove({0, -1, 0}).y, 0.f);
  EXPECT_NEAR(b->transform().position().y, -0.5f, 1e-5);
  mover->SetBehavior(MB::CARRIED_BY_VIZU);
  // Once carried, the same downward push is reported in full.
  EXPECT_FLOAT_EQ(mover->OutsideForceMove({0, -1, 0}).y, -1.f);
}

TEST_F(LiftableMoverTest, AThrowNudgesTheLiftableAndFreesIt) {
  BoxLogic* b = Grab(W::Q1_WOOD_S, {1.7f, 3, 0});
  mover->BreakConnection({6, 2}, true);
  // The nudge is 0.0625 on each axis and does not scale with the throw, whose speeds here are 6
  // and 2.
  EXPECT_NEAR(X(b), 1.7625f, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 3.0625f, 1e-5);
  EXPECT_TRUE(b->thrown_by_player());
  EXPECT_FALSE(b->_rb->isKinematic());
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(mover->_logic, b);  // the one last carried
  EXPECT_EQ(Hooks(b)->calls.back(), "thrown");
  mover->BreakConnection({1, 1}, true);  // nothing attached: nothing happens
  EXPECT_NEAR(X(b), 1.7625f, 1e-5);

  BoxLogic* c = Grab(W::Q1_WOOD_S, {5, 3, 0});
  mover->BreakConnection({0, 2}, true);
  // A throw with no horizontal speed is nudged to the left: 5 - 0.0625.
  EXPECT_NEAR(X(c), 4.9375f, 1e-5);
}

TEST_F(LiftableMoverTest, ACarriedLiftableRisingFastKnocksALightOneLoose) {
  for (W above_kind : {W::Q1_WOOD_S, W::Q1_BOULDER_S_BLUE}) {
    SCOPED_TRACE(static_cast<int>(above_kind));
    BoxLogic* carried = Grab(W::Q1_WOOD_S, {0, 1.2f, 0});
    BoxLogic* above = Spawn(above_kind, {0.3f, 2.35f, 0});
    // Kinematic, so gravity gives it no speed and any velocity read after the frame comes from the
    // knock.
    above->_rb->SetIsKinematic(true);
    // Must come before the carried behaviour, which rises towards the height set here: 1.6125 -
    // 1.2 leaves the 0.4125 used below.
    mover->SetBehavior(MB::SKIP_TO_TOP_OF_VIZU);  // the carry height
    mover->SetBehavior(MB::CARRIED_BY_VIZU);
    Frames(1);  // up by 0.7 x 0.4125 > 0.1
    const Vec2 v = above->_rb->velocity();
    if (above_kind == W::Q1_WOOD_S) {
      EXPECT_NEAR(v.x, 0.9f, 1e-4);
      EXPECT_FLOAT_EQ(v.y, 7.f);
    } else {
      EXPECT_FLOAT_EQ(v.y, 0.f);  // a boulder weighs 20
    }
    mover->BreakConnection({0, 0}, false);
    E().pools().Recycle(carried->object());
    E().pools().Recycle(above->object());
  }
}

TEST_F(LiftableMoverTest, SettingDownReportsUntilAnswered) {
  Block({4, -2}, {6, 2});
  BoxLogic* b = Grab(W::Q1_WOOD_S, {0, 1.6125f, 0});
  EXPECT_TRUE(mover->SpaceInFrontOfVizuClear());
  // The spot lies 0.0625 clear of the player's side and of the floor line: 0.5 + 0.5 + 0.0625
  // across, and -1 + 0.5 + 0.0625 up.
  EXPECT_NEAR(mover->_location_to_drop_box.x, 1.0625f, 1e-5);
  EXPECT_NEAR(mover->_location_to_drop_box.y, -0.4375f, 1e-5);
  EXPECT_TRUE(mover->HeadSpaceAboveVizuClear());
  // Its underside at y = 2 cuts into the space of a carried crate, whose top would be at 2.1125.
  Block({0, 2.5f}, {1, 1});
  EXPECT_FALSE(mover->HeadSpaceAboveVizuClear());
  mover->SetBehavior(MB::SKIP_TO_BOTTOM_OF_VIZU);
  Frames(9);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_DROPPING_PT2), 0);
  Frames(2);
  const int after = vizu->Count(VIZU_CMD::LIFT_DROPPING_PT2);
  // Only a range is checked, the first report falling on frame 10 or 11; from then on each
  // unanswered frame must add exactly one.
  EXPECT_GE(after, 1);
  Frames(3);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_DROPPING_PT2), after + 3);
  (void)b;
}

}  // namespace
}  // namespace lifttest
