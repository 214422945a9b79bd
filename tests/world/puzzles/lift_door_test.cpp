// Lift doors and elevators: locations (relative and absolute), the three messages, doors stopped by
// what is in their way, elevators carrying their riders, arriving exactly, and the profile table.
#include <gtest/gtest.h>

#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/terrain_logic.h"
#include "physics_combat/mover2.h"
#include "tests/support/engine_fixture.h"
#include "world/lift_door_logic.h"
#include "world/world_content.h"

namespace qmtest {
namespace {

using M = PUZZLE_MSG;

// Spawns lifts from a pool, starts them with puzzle messages and steps the engine by 0.02 s to
// check where they go and what blocks or rides them. A message picks a location index and turns it
// into a goal position at once; the following steps move the lift there and clear its moving flag
// on arrival. Plain boxes stand in for players and crates, told apart by their layer and by
// whether they have a mover. The table tests read the lift's fields directly, without stepping.
class LiftDoorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world::RegisterWorldContent(E());
    E().pools().CreatePool(LiftDoorLogic::kTemplate, 2);
  }
  // The spawn point matters, because a relative location list is counted from where the lift
  // stands when it is initialized. With an absolute list, the caller has to spawn the lift on the
  // first pair for index 0 to match its position.
  LiftDoorLogic* Lift(int profile, const std::string& locations, eng::Vec3 at = {10, 10, 0},
                      float speed = 4.f) {
    auto* lift = E().pools().Spawn<LiftDoorLogic>(LiftDoorLogic::kTemplate, at);
    lift->InitializeLiftDoor(profile, 1, locations, speed, "", "", 0, false);
    return lift;
  }
  eng::Object* Body(eng::Vec3 at, int layer, bool mover) {
    eng::Object* o = E().CreateObject("Body");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    if (mover) o->AddComponent<Mover2>();
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  float Y(LiftDoorLogic* l) { return l->transform().position().y; }
};

TEST_F(LiftDoorTest, RelativeLocationsCountRightAndDown) {
  LiftDoorLogic* down = Lift(-2, "relative,0,3");
  down->Activate(M::FLIP_ON);
  EXPECT_EQ(down->_goal_pos, eng::Vec3(10, 7, 0));
  LiftDoorLogic* up_right = Lift(-2, "relative,4,-2");
  up_right->Activate(M::FLIP_ON);
  EXPECT_EQ(up_right->_goal_pos, eng::Vec3(14, 12, 0));
  // Relative offsets are stored as absolute x, y pairs with the start first, and y is kept as a
  // row counted downwards from 127. The start at y 10 becomes row 117, two up is row 115, and the
  // goal turns back into 127 - 115 = 12.
  EXPECT_EQ(up_right->_locations, (std::vector<float>{10, 117, 14, 115}));
}

TEST_F(LiftDoorTest, ActivateCyclesEveryLocationWhileTheFlipsUseOnlyTheFirstTwo) {
  LiftDoorLogic* lift = Lift(-2, "10,100,10,96,10,92", {10, 27, 0});
  struct Step {
    M msg;
    int index;
    bool moves;
  } steps[] = {{M::FLIP_OFF, 0, false},  // already at 0: nothing, silently
               {M::ACTIVATE, 1, true},  {M::ACTIVATE, 2, true}, {M::FLIP_ON, 1, true},
               {M::FLIP_ON, 1, false},  {M::ACTIVATE, 2, true}, {M::ACTIVATE, 0, true}};
  for (const Step& s : steps) {
    // No step runs here, so the flag would stay set from the last accepted message. Clearing it
    // shows whether this message began a move; the index advances even though the lift itself
    // never leaves its spawn point.
    lift->_is_moving = false;
    lift->Activate(s.msg);
    EXPECT_EQ(lift->_location_index, s.index);
    EXPECT_EQ(lift->_is_moving, s.moves);
    if (s.moves) {
      EXPECT_EQ(lift->_goal_pos, eng::Vec3(10, 127.f - (100 - 4 * s.index), 0));
    }
  }
  EXPECT_EQ(MessageOf([&] { lift->Activate(M::SHUT_OFF); }),
            "LiftDoor can only work with three types of PUZZLE_MSGs! (ACTIVATE, FLIP_OFF, FLIP_ON)");
}

TEST_F(LiftDoorTest, AGateMovingDownWaitsWhileSomethingIsJustBelow) {
  LiftDoorLogic* gate = Lift(-2, "relative,0,3");  // 1 x 5, bottom at y 7.5
  // The player's centre is at 6.8 and its top at 7.3, which leaves a gap of 0.2 under the gate.
  eng::Object* player = Body({10, 7.5f - 0.2f - 0.5f, 0}, GL::num_layer_PLAYER, false);  // 0.2 below
  gate->Activate(M::FLIP_ON);
  Steps(10);
  EXPECT_EQ(Y(gate), 10.f);
  // A blocked gate keeps its goal and stays in the moving state, so it sets off once the way is
  // clear, with no second message.
  EXPECT_TRUE(gate->_is_moving);
  player->transform().SetPosition({20, 0, 0});
  Steps(10);
  EXPECT_NEAR(Y(gate), 10.f - 10 * 4 * 0.02f, 1e-4f);
}

TEST_F(LiftDoorTest, ADoorRisingUnderARiderStopsButAnElevatorCarriesItsStack) {
  LiftDoorLogic* gate = Lift(-2, "relative,0,-3");    // top at y 12.5
  Body({10, 13.1f, 0}, GL::num_layer_PLAYER, false);  // 0.1 above its top
  gate->Activate(M::FLIP_ON);
  Steps(5);
  EXPECT_EQ(Y(gate), 10.f);

  // This lift stands 20 units from the blocked gate, so the two cannot meet. Its top spans x 27.5
  // to 32.5, and the rider and the crate rest on it side by side without touching.
  LiftDoorLogic* elevator = Lift(-6, "relative,0,-3", {30, 10, 0});  // 5 x 1, top at y 10.5
  ASSERT_TRUE(elevator->_is_elevator);
  eng::Object* rider = Body({29, 11.f, 0}, GL::num_layer_PLAYER, true);
  eng::Object* crate = Body({31, 11.f, 0}, GL::num_layer_LIFTABLE, false);
  eng::Object* stacked = Body({31, 12.f, 0}, GL::num_layer_LIFTABLE, false);
  elevator->Activate(M::FLIP_ON);
  Steps(10);
  const float risen = Y(elevator) - 10.f;
  // Ten steps of 0.08 give a rise of 0.8. The passengers are then compared with the measured rise,
  // so the stacked crate fails if it is lifted twice or left behind.
  EXPECT_NEAR(risen, 10 * 4 * 0.02f, 1e-4f);
  EXPECT_NEAR(rider->transform().position().y, 11.f + risen, 1e-3f);
  EXPECT_NEAR(crate->transform().position().y, 11.f + risen, 1e-4f);
  EXPECT_NEAR(stacked->transform().position().y, 12.f + risen, 1e-4f);
}

TEST_F(LiftDoorTest, Speed4Over5ArrivesExactlyOnTheGoalAfterAbout125Seconds) {
  LiftDoorLogic* lift = Lift(-2, "relative,0,5");
  lift->Activate(M::FLIP_ON);
  int steps = 0;
  // The limit of 200 steps ends the loop if the lift never arrives, and the time check below then
  // fails.
  while (lift->_is_moving && steps < 200) {
    E().Step(0.02f);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.02f, 1.25f, 0.05f);
  // The comparison is exact on purpose. At 0.08 a step, 5 units take 62.5 steps: after 62 the lift
  // has 0.04 left, and a full last step would overshoot the goal.
  EXPECT_EQ(lift->transform().position(), eng::Vec3(10, 5, 0));
}

TEST_F(LiftDoorTest, TheProfileSetsRaysSpritesAndMaterials) {
  // The ray counts fit 2.5 rays per unit of width, rounded up: width 1.5 gives 3.75, so 4, and
  // width 5 gives 12.5, so 13. Profiles -22 and -23 both end up stored as -6, so code reading
  // _profile later cannot tell them apart.
  struct Case {
    int profile, reported;
    bool elevator;
    float width;
    int rays;
    Hurtbox_HURTBOX_MATERIAL hurt;
    int layer;
  } cases[] = {
      {-2, -2, false, 1.f, 3, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_GROUND},
      {-4, -4, false, 1.5f, 4, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_GROUND},
      {-16, -16, false, 2.f, 5, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_GROUND},
      {-17, -17, true, 5.f, 13, Hurtbox_HURTBOX_MATERIAL::LIFT_METAL_W, GL::num_layer_GROUND},
      {-1, -1, false, 1.f, 3, Hurtbox_HURTBOX_MATERIAL::CRYSTAL, GL::num_layer_GROUND},
      {-9, -9, false, 1.f, 3, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_LADDER},
      {-22, -6, true, 5.f, 13, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_GROUND},
      {-23, -6, true, 5.f, 13, Hurtbox_HURTBOX_MATERIAL::ROCK, GL::num_layer_GROUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    LiftDoorLogic* lift = Lift(c.profile, "relative,0,1");
    EXPECT_EQ(lift->_profile, c.reported);
    EXPECT_EQ(lift->_is_elevator, c.elevator);
    EXPECT_EQ(lift->_bc->size().x, c.width);
    EXPECT_EQ(lift->_num_vertical_rays, c.rays);
    EXPECT_EQ(lift->_terrain->_hurt_material, c.hurt);
    EXPECT_EQ(lift->object()->layer(), c.layer);
    E().pools().Recycle(lift->gameObject());
  }
  LiftDoorLogic* two_sprites = Lift(0, "relative,0,1");
  EXPECT_TRUE(two_sprites->_front_sprite->enabled() && two_sprites->_back_sprite->enabled());
  EXPECT_EQ(two_sprites->_front_graphic_transform->localPosition(), eng::Vec3(0, 0.5f, 0));
  // The higher order draws in front, so 55 against 35 leaves room between the two sprites for
  // things sorted in between.
  EXPECT_EQ(two_sprites->_front_sprite->sortingOrder(), 55);
  EXPECT_EQ(two_sprites->_back_sprite->sortingOrder(), 35);
}

}  // namespace
}  // namespace qmtest
