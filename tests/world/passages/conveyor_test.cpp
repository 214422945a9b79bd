// Conveyor belts: how each behaviour turns the puzzle messages into a direction, what the belt
// shows, and what it carries (liftables, stacks of them, movers), by how much per step.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "physics_combat/mover2.h"
#include "tests/support/engine_fixture.h"
#include "world/conveyer_logic.h"
#include "world/world_content.h"

namespace qmtest {
namespace {

using D = DIRECTION;
using M = PUZZLE_MSG;

// Spawns a pooled belt at the origin, drives it with puzzle messages and fixed steps of 0.02 s,
// and compares its direction, its animation and how far it carries unit boxes. SetUp registers the
// world content and then makes the pool that Belt draws from; Initialize follows the spawn and
// gives the belt its speed, direction and behaviour. An accepted message settles both the
// direction and the stored movement per step, which later steps apply to what rests on the belt.
class ConveyorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world::RegisterWorldContent(E());
    E().pools().CreatePool(ConveyerLogic::kTemplate, 2);
  }
  // A belt centred at (0, 0): its surface is the top of a 5 x 1 box, y 0.5.
  ConveyerLogic* Belt(D dir, const std::string& behaviour = "", float speed = 4.f) {
    auto* belt = E().pools().Spawn<ConveyerLogic>(ConveyerLogic::kTemplate, {0, 0, 0});
    belt->Initialize(0, 1, speed, dir, behaviour);
    return belt;
  }
  // The box is 1 x 1 around its centre, so one placed at y 1 has its underside at 0.5, level with
  // the belt's surface.
  eng::Object* Box(eng::Vec3 at, int layer = GL::num_layer_LIFTABLE) {
    eng::Object* o = E().CreateObject("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
};

TEST_F(ConveyorTest, EachBehaviourTurnsTheMessagesIntoItsDirections) {
  // The expected directions build on one another, since ACTIVATE depends on what the message
  // before it left. In left_off, FLIP_OFF leaves NONE, so the next ACTIVATE gives LEFT and the one
  // after it NONE again. With an empty behaviour both flips give NONE, even on a belt that started
  // LEFT.
  struct Case {
    const char* behaviour;
    D start;
    std::vector<M> messages;
    std::vector<D> directions;
  } cases[] = {
      {"", D::NONE, {M::ACTIVATE, M::ACTIVATE, M::ACTIVATE}, {D::RIGHT, D::LEFT, D::NONE}},
      {"", D::LEFT, {M::FLIP_ON, M::FLIP_OFF}, {D::NONE, D::NONE}},
      {"left_right",
       D::NONE,
       {M::FLIP_ON, M::FLIP_OFF, M::ACTIVATE, M::ACTIVATE},
       {D::RIGHT, D::LEFT, D::RIGHT, D::LEFT}},
      {"right_left", D::NONE, {M::FLIP_ON, M::FLIP_OFF, M::ACTIVATE}, {D::LEFT, D::RIGHT, D::LEFT}},
      {"left_off",
       D::NONE,
       {M::FLIP_ON, M::FLIP_OFF, M::ACTIVATE, M::ACTIVATE},
       {D::LEFT, D::NONE, D::LEFT, D::NONE}},
      {"right_off",
       D::LEFT,
       {M::ACTIVATE, M::ACTIVATE, M::FLIP_ON, M::FLIP_OFF},
       {D::RIGHT, D::NONE, D::RIGHT, D::NONE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    ConveyerLogic* belt = Belt(c.start, c.behaviour);
    for (size_t i = 0; i < c.messages.size(); ++i) {
      belt->Activate(c.messages[i]);
      EXPECT_EQ(belt->_curr_flow_direction, c.directions[i]) << "message " << i;
    }
    E().pools().Recycle(belt->gameObject());
  }
}

TEST_F(ConveyorTest, BadWordsAndMessagesNameThemselves) {
  EXPECT_EQ(MessageOf([&] { Belt(D::NONE, "sideways"); }),
            "Unrecognized behavior requested of ConveyorLogic. Culprit: 'sideways'");
  ConveyerLogic* belt = Belt(D::NONE);
  EXPECT_EQ(
      MessageOf([&] { belt->Activate(M::SHUT_OFF); }),
      "Conveyor Belts can only only process PUZZLE_MSG values of FLIP_ON, FLIP_OFF, and ACTIVATE!! Received: "
      "SHUT_OFF");
  // A refused message must leave the direction as it was.
  EXPECT_EQ(belt->_curr_flow_direction, D::NONE);
}

TEST_F(ConveyorTest, EveryDirectionButRightCarriesLeftAndTheBeltShowsIt) {
  struct Case {
    D dir;
    int anim;
    float dx_per_step;
  } cases[] = {{D::RIGHT, 1, 0.08f}, {D::LEFT, 0, -0.08f}, {D::UP, 0, -0.08f}, {D::NONE, 2, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    ConveyerLogic* belt = Belt(c.dir);
    EXPECT_EQ(belt->_bc->size(), eng::Vec2(5, 1));
    EXPECT_EQ(belt->_animator->GetInteger(GL::anim), c.anim);
    eng::Object* crate = Box({0, 1, 0});       // on the belt
    eng::Object* stacked = Box({0.2f, 2, 0});  // on the crate
    eng::Object* beside = Box({4, 1, 0});      // off the belt
    // Ten steps at speed 4 come to 10 * 4 * 0.02 = 0.8, so the crate stays within the belt's x
    // range of -2.5 to 2.5. The stacked box must keep its 0.2 offset, which it would lose if it
    // were carried twice in a step or not at all.
    Steps(10);
    EXPECT_NEAR(crate->transform().position().x, 10 * c.dx_per_step, 1e-4f);
    EXPECT_NEAR(stacked->transform().position().x, 0.2f + 10 * c.dx_per_step, 1e-4f);
    EXPECT_EQ(beside->transform().position().x, 4.f);
    // The next case puts its belt at the same origin, where leftover boxes would overlap the new
    // ones.
    for (eng::Object* o : {crate, stacked, beside}) E().Destroy(o);
    E().pools().Recycle(belt->gameObject());
  }
}

TEST_F(ConveyorTest, AMoverRidesAndTheStepIsTheOneOfTheLastMessage) {
  ConveyerLogic* belt = Belt(D::RIGHT, "", 2.f);
  eng::Object* foe = Box({0, 1.02f, 0}, GL::num_layer_ENEMY);  // resting a hair above, as movers do
  foe->AddComponent<Mover2>()->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY);
  Steps(5);
  EXPECT_NEAR(foe->transform().position().x, 5 * 2 * 0.02f, 1e-4f);
  // A new fixed step length changes nothing until the next message.
  E().time().fixedDeltaTime = 0.01f;
  // Still 2 * 0.02: speed is multiplied by the step length when a message arrives, so the 0.01
  // first shows after Activate, as 2 * 0.01 to the left.
  EXPECT_NEAR(belt->_movement_per_frame.x, 0.04f, 1e-6f);
  belt->Activate(M::ACTIVATE);  // right becomes left
  EXPECT_NEAR(belt->_movement_per_frame.x, -0.02f, 1e-6f);
  E().time().fixedDeltaTime = 0.02f;
}

}  // namespace
}  // namespace qmtest
