// Rigid bodies: falling, one-way platforms, masses set directly, materials, the rope joint, moves and
// teleports, solid collision reports, bad data and degenerate shapes.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/engine/physics/physics_test_util.h"

namespace phys_test {
namespace {

class Dynamics : public PhysicsTest {
 protected:
  BoxCollider2D* Crate(const char* name, Vec2 pos, float size = 0.5f, const char* layer = "Liftable") {
    BoxCollider2D* c = Box(name, pos, {size, size}, layer);
    Body(c, RigidbodyType2D::Dynamic);
    return c;
  }
  Rigidbody2D* RB(Collider2D* c) { return c->object()->GetComponent<Rigidbody2D>(); }
};

TEST_F(Dynamics, BodiesFallAndRestOnGroundAndTheTransformFollows) {
  Box("ground", {0, -0.5f}, {20, 1}, "Ground");
  BoxCollider2D* crate = Crate("crate", {0, 5});
  Steps(25);  // 0.5 s of free fall: 5 - g t^2 / 2 = 3.775 (a little lower with per-step integration)
  EXPECT_NEAR(Pos(crate).y, 3.775f, 0.06f);
  EXPECT_LT(RB(crate)->velocity().y, -4.5f);
  Steps(100);
  EXPECT_NEAR(Pos(crate).y, 0.25f, 0.03f);
  EXPECT_NEAR(RB(crate)->velocity().y, 0, 0.05f);
  EXPECT_NEAR(RB(crate)->position().y, Pos(crate).y, 1e-5f);
}

TEST_F(Dynamics, BodySettingsForcesAndTheSimulatedSwitch) {
  BoxCollider2D* floater = Crate("floater", {0, 0});
  BoxCollider2D* heavy = Crate("heavy", {5, 0});
  BoxCollider2D* draggy = Crate("draggy", {10, 0});
  BoxCollider2D* spinner = Crate("spinner", {15, 0});
  BoxCollider2D* pushed = Crate("pushed", {20, 0});
  BoxCollider2D* kicked = Crate("kicked", {25, 0});
  BoxCollider2D* frozen = Crate("frozen", {40, 0});
  RB(floater)->SetGravityScale(0);
  RB(heavy)->SetGravityScale(2);
  RB(draggy)->SetDrag(5);
  for (auto* c : {spinner, pushed, kicked}) RB(c)->SetGravityScale(0);
  RB(spinner)->SetAngularDrag(0);
  RB(spinner)->SetAngularVelocity(90);
  RB(pushed)->SetMass(2);
  RB(pushed)->AddForce({10, 0});  // over one step: dv = F / m * dt
  RB(kicked)->SetMass(2);
  RB(kicked)->AddForce({10, 0}, ForceMode2D::Impulse);  // at once: dv = J / m
  RB(frozen)->SetSimulated(false);
  EXPECT_EQ(Physics2D::OverlapPoint({40, 0}, kAllLayers), nullptr);
  Steps(1);
  EXPECT_NEAR(RB(pushed)->velocity().x, 10.f / 2 * 0.02f, 1e-4f);
  EXPECT_NEAR(RB(kicked)->velocity().x, 5, 1e-4f);
  Steps(49);
  EXPECT_NEAR(Pos(floater).y, 0, 1e-5f);
  EXPECT_NEAR(Pos(heavy).y, -9.8f, 0.3f);  // 2 g for 1 s
  EXPECT_GT(Pos(draggy).y, -2.5f);         // drag: well short of the 4.9 of free fall
  EXPECT_NEAR(spinner->transform().rotationZ(), 90, 0.5f);
  EXPECT_NEAR(RB(spinner)->angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(RB(pushed)->velocity().x, 0.1f, 1e-4f);  // the force did not last
  EXPECT_EQ(Pos(frozen).y, 0);
  RB(frozen)->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({40, 0}, kAllLayers), frozen);
  Steps(10);
  EXPECT_LT(Pos(frozen).y, -0.1f);
}

TEST_F(Dynamics, OneWayPlatformHoldsFromAboveAndLetsThroughFromBelow) {
  struct Case {
    const char* what;
    bool box_platform;
    bool one_way;
  };
  const Case cases[] = {
      {"edge platform", false, true}, {"box platform", true, true}, {"plain edge", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Engine::Reset(EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    engine_ = &Engine::Get();
    Object* plat = Make("platform", {0, 0}, "OneWayPlatform");
    Collider2D* pc;
    if (k.box_platform) {
      auto* b = plat->AddComponent<BoxCollider2D>();
      b->SetSize({4, 0.2f});
      pc = b;
    } else {
      auto* e = plat->AddComponent<EdgeCollider2D>();
      e->SetPoints({{-2, 0}, {2, 0}});
      pc = e;
    }
    pc->SetOneWay(k.one_way);
    BoxCollider2D* dropped = Crate("dropped", {-1, 2});
    Recorder* rd = Rec(dropped);
    BoxCollider2D* thrown = Crate("thrown", {1, -2});
    RB(thrown)->SetVelocity({0, 10});
    Steps(15);  // 0.3 s: the thrown crate is well past y = 0 if nothing stopped it
    if (k.one_way) {
      EXPECT_GT(Pos(thrown).y, 0.5f);
    } else {
      EXPECT_LT(Pos(thrown).y, -0.2f);
    }
    Steps(150);
    float top = k.box_platform ? 0.1f : 0.f;
    EXPECT_NEAR(Pos(dropped).y, top + 0.25f, 0.03f);  // stands on it
    EXPECT_EQ(rd->collision_enters, 1);
    if (k.one_way) {
      EXPECT_NEAR(Pos(thrown).y, top + 0.25f, 0.03f);  // passed up, fell back, stands on it
    }
  }
}

TEST_F(Dynamics, MassSetDirectlyReadsBackAndPushes) {
  W().SetGravity({0, 0});
  BoxCollider2D* heavy = Crate("heavy", {0, 0});
  BoxCollider2D* light = Crate("light", {2, 0});
  Rigidbody2D* h = RB(heavy);
  h->SetMass(20);
  // Box2D forgets mass on type, collider and rotation-lock changes; ours does not.
  h->SetIsKinematic(true);
  EXPECT_EQ(h->mass(), 20);
  h->SetIsKinematic(false);
  h->SetFixedRotation(true);
  heavy->SetSize({0.6f, 0.6f});
  Steps(1);
  heavy->SetSize({0.5f, 0.5f});
  EXPECT_EQ(h->mass(), 20);
  h->SetVelocity({5, 0});
  Steps(50);
  // Momentum 100 shared by 21: both move on at about 4.76, the light one ahead.
  EXPECT_NEAR(h->velocity().x, 100.f / 21, 0.3f);
  EXPECT_GT(RB(light)->velocity().x, 4.4f);
  EXPECT_GT(Pos(light).x, Pos(heavy).x + 0.49f);

  // Equal masses: the pusher gives up half its speed or more.
  Engine::Reset(EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  engine_ = &Engine::Get();
  W().SetGravity({0, 0});
  BoxCollider2D* a = Crate("a", {0, 0});
  Crate("b", {2, 0});
  RB(a)->SetVelocity({5, 0});
  Steps(50);
  EXPECT_LT(RB(a)->velocity().x, 2.6f);
}

TEST_F(Dynamics, NamedMaterialsGiveBouncinessAndFriction) {
  auto bouncy = Physics2D::Material("Materials/Fruit_Bouncy");
  auto dead = Physics2D::Material("Materials/Carcass_NoBounce");
  auto slick = Physics2D::Material("Materials/Particle_Frictionless");
  auto crate = Physics2D::Material("Materials/Liftable_CrateRegular");
  ASSERT_TRUE(bouncy && dead && slick && crate);
  EXPECT_FLOAT_EQ(bouncy->bounciness, 0.7f);
  EXPECT_EQ(E().resources().Get<PhysicsMaterial2D>("Materials/Fruit_Bouncy").get(), bouncy.get());
  EXPECT_EQ(Physics2D::Material("Materials/Nope"), nullptr);

  BoxCollider2D* ground = Box("ground", {0, -0.5f}, {60, 1}, "Ground");
  ground->SetSharedMaterial(crate);
  // Bounciness: drop two balls from 3 units and see how high each comes back.
  CircleCollider2D* b1 = Circle("bouncy", {-10, 3}, 0.25f, "Pickup");
  CircleCollider2D* b2 = Circle("dead", {-5, 3}, 0.25f, "Pickup");
  b1->SetSharedMaterial(bouncy);
  b2->SetSharedMaterial(dead);
  Body(b1, RigidbodyType2D::Dynamic);
  Body(b2, RigidbodyType2D::Dynamic);
  float peak1 = 0, peak2 = 0;
  bool landed1 = false, landed2 = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    if (Pos(b1).y < 0.3f) landed1 = true;
    if (Pos(b2).y < 0.3f) landed2 = true;
    if (landed1) peak1 = std::max(peak1, Pos(b1).y);
    if (landed2) peak2 = std::max(peak2, Pos(b2).y);
  }
  EXPECT_GT(peak1, 1.2f);
  EXPECT_LT(peak2, 0.35f);

  // Friction: two crates slide at 5 units/s, one frictionless, one of the crate material.
  BoxCollider2D* s1 = Crate("slick", {5, 0.25f});
  BoxCollider2D* s2 = Crate("rough", {15, 0.25f});
  RB(s1)->SetFixedRotation(true);
  RB(s2)->SetFixedRotation(true);
  Steps(5);
  // Given while resting on the ground: the touching contacts take the new friction too.
  s1->SetSharedMaterial(slick);
  s2->SetSharedMaterial(crate);
  RB(s1)->SetVelocity({5, 0});
  RB(s2)->SetVelocity({5, 0});
  Steps(50);
  EXPECT_NEAR(RB(s1)->velocity().x, 5, 0.1f);
  EXPECT_NEAR(RB(s2)->velocity().x, 0, 0.05f);
}

TEST_F(Dynamics, DistanceJointIsARopeThatOnlyStopsAtItsLength) {
  CircleCollider2D* bob = Circle("bob", {0, -1}, 0.2f, "Enemy");
  Rigidbody2D* rb = Body(bob, RigidbodyType2D::Dynamic);
  auto* rope = bob->object()->AddComponent<DistanceJoint2D>();
  rope->SetConnectedAnchor({0, 0});
  rope->SetDistance(3);
  Steps(100);
  EXPECT_NEAR(Pos(bob).y, -3, 0.05f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.1f);
  // Slack rope: a body inside its length is not pushed out.
  W().SetGravity({0, 0});
  rb->SetVelocity({0, 0});
  MoveTo(bob, {1, 0});
  Steps(20);
  EXPECT_NEAR(Pos(bob).x, 1, 1e-3f);
  // A rod (not max-only) holds the body at its length.
  rope->SetMaxDistanceOnly(false);
  Steps(60);
  EXPECT_NEAR(Vec2::Distance(Pos(bob), {0, 0}), 3, 0.05f);
  // Kinematic body: the joint does nothing.
  rb->SetIsKinematic(true);
  rb->SetVelocity({0, -5});
  Steps(20);
  EXPECT_GT(Vec2::Distance(Pos(bob), {0, 0}), 3.5f);
}

TEST_F(Dynamics, MovePositionTakesEffectInTheNextStep) {
  BoxCollider2D* mover = Box("mover", {0, 0}, {1, 1}, "Enemy");
  Rigidbody2D* rb = Body(mover, RigidbodyType2D::Kinematic);
  rb->MovePosition({1, 0});
  EXPECT_EQ(rb->position(), Vec2(0, 0));
  rb->MovePosition({0.5f, 0.25f});  // replaces the target
  Steps(1);
  EXPECT_NEAR(Pos(mover).x, 0.5f, 1e-5f);
  EXPECT_NEAR(Pos(mover).y, 0.25f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
  Steps(1);
  EXPECT_NEAR(Pos(mover).x, 0.5f, 1e-5f);
  // Past the per-step travel cap the target is still reached in one step.
  rb->MovePosition({10, 0});
  Steps(1);
  EXPECT_NEAR(Pos(mover).x, 10, 1e-5f);
  // A dynamic body moved this way collides on its way (the map walker).
  Box("wall", {12, 0}, {1, 4}, "Ground");
  BoxCollider2D* walker = Crate("walker", {10, 2}, 0.5f, "Player");
  Rigidbody2D* w = RB(walker);
  w->SetGravityScale(0);
  for (int i = 0; i < 40; ++i) {
    w->MovePosition(w->position() + Vec2{0.1f, 0});
    Steps(1);
  }
  EXPECT_LT(Pos(walker).x, 11.3f);
  EXPECT_GT(Pos(walker).x, 11.1f);
}

TEST_F(Dynamics, WritingTheTransformTeleportsAndKinematicNeighboursWakeNobody) {
  Box("ground", {0, -0.5f}, {40, 1}, "Ground");
  BoxCollider2D* crate = Crate("crate", {0, 5});
  Steps(10);
  float vy = RB(crate)->velocity().y;
  MoveTo(crate, {8, 6});
  Steps(1);
  EXPECT_NEAR(Pos(crate).x, 8, 1e-4f);
  EXPECT_LT(Pos(crate).y, 6);
  EXPECT_GT(Pos(crate).y, 5.9f);
  EXPECT_LT(RB(crate)->velocity().y, vy);  // velocity kept
  // A crate resting on a kinematic lift falls when the lift is teleported away.
  BoxCollider2D* lift = Box("lift", {20, 2}, {2, 0.5f}, "Ground");
  Body(lift, RigidbodyType2D::Kinematic);
  BoxCollider2D* rider = Crate("rider", {20, 2.6f});
  Steps(100);
  EXPECT_NEAR(Pos(rider).y, 2.5f, 0.03f);
  MoveTo(lift, {30, 2});
  Steps(60);
  EXPECT_NEAR(Pos(rider).y, 0.25f, 0.03f);
}

TEST_F(Dynamics, CollisionsReportContactPointsToBothSidesAndHonourTheMatrix) {
  BoxCollider2D* ground = Box("ground", {0, -0.5f}, {20, 1}, "Ground");
  Recorder* rg = Rec(ground);
  BoxCollider2D* crate = Crate("crate", {0, 2});
  Recorder* rc = Rec(crate);
  BoxCollider2D* coin = Crate("coin", {3, 2}, 0.3f, "Interactive");  // the matrix lets it fall through
  Steps(80);
  ASSERT_EQ(rc->collision_enters, 1);
  const Collision2D& c = rc->collisions[0];
  EXPECT_EQ(c.collider, ground);
  EXPECT_EQ(c.otherCollider, crate);
  EXPECT_EQ(c.otherRigidbody, RB(crate));
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.03f);
  EXPECT_GT(c.relativeVelocity.y, 3);  // the ground comes up at the falling crate
  ASSERT_EQ(rg->collision_enters, 1);
  EXPECT_NEAR(rg->collisions[0].contacts[0].normal.y, -1, 1e-3f);
  EXPECT_GT(rc->collision_stays, 10);
  EXPECT_LT(Pos(coin).y, -5);
  // Lifting the crate away: exit.
  MoveTo(crate, {0, 5});
  Steps(1);
  EXPECT_EQ(rc->collision_exits, 1);
  EXPECT_EQ(rg->collision_exits, 1);
  // Ignoring the pair: the crate falls through the ground.
  Physics2D::IgnoreCollision(crate, ground);
  Steps(150);
  EXPECT_LT(Pos(crate).y, -5);
  // Disabling a touching collider reports the exit at once.
  BoxCollider2D* c2 = Crate("second", {5, 0.25f});
  Recorder* r2 = Rec(c2);
  Steps(10);
  ASSERT_EQ(r2->collision_enters, 1);
  ground->SetEnabled(false);
  EXPECT_EQ(r2->collision_exits, 1);
}

// Ground far from every moving body joins the simulation only when one comes near: whichever way a
// body arrives (falling fast, thrown, teleported, or the ground spawned or moved under it), it is met.
TEST_F(Dynamics, GroundFarFromEveryBodyIsMetHoweverTheBodyArrives) {
  BoxCollider2D* far_ground = Box("far ground", {200, -0.5f}, {20, 1}, "Ground");
  Recorder* rg = Rec(far_ground);
  Box("wall", {260, 5}, {1, 10}, "Ground");
  Box("ledge", {-300, 40}, {4, 1}, "Ground");
  // Dropped from high above at speed: about 2 units a step at the end, no tunnelling.
  BoxCollider2D* faller = Crate("faller", {200, 120});
  RB(faller)->SetVelocity({0, -60});
  Steps(150);
  EXPECT_NEAR(Pos(faller).y, 0.25f, 0.03f);
  EXPECT_EQ(rg->collision_enters, 1);
  // Thrown sideways at 90 units a second at a wall 55 units off: it stops against the wall.
  BoxCollider2D* thrown = Crate("thrown", {205, 0.3f});
  RB(thrown)->SetGravityScale(0);
  RB(thrown)->SetVelocity({90, 0});
  Steps(60);
  EXPECT_NEAR(Pos(thrown).x, 259.25f, 0.05f);
  // Teleported onto a ledge 500 units away: it rests there.
  MoveTo(faller, {-300, 41});
  Steps(60);
  EXPECT_NEAR(Pos(faller).y, 40.75f, 0.03f);
  // Ground spawned under a falling crate, and ground moved under another.
  BoxCollider2D* drop = Crate("drop", {0, 10});
  BoxCollider2D* drop2 = Crate("drop2", {50, 10});
  BoxCollider2D* mover = Box("moved ground", {500, 0}, {4, 1}, "Ground");
  Steps(10);
  Box("new ground", {0, 5}, {4, 1}, "Ground");
  MoveTo(mover, {50, 5});
  Steps(80);
  EXPECT_NEAR(Pos(drop).y, 5.75f, 0.03f);
  EXPECT_NEAR(Pos(drop2).y, 5.75f, 0.03f);
}

TEST_F(Dynamics, GroundTurnedIntoATriggerInPlayLetsGoAndTurnedBackHoldsAgain) {
  BoxCollider2D* ground = Box("ground", {0, -0.5f}, {20, 1}, "Ground");
  Recorder* rg = Rec(ground);
  BoxCollider2D* crate = Crate("crate", {0, 2});
  Steps(80);
  ASSERT_EQ(rg->collision_enters, 1);
  ASSERT_NEAR(Pos(crate).y, 0.25f, 0.03f);
  // A trigger: the crate sinks into it, the collision ends and a trigger contact begins.
  ground->SetIsTrigger(true);
  Steps(25);
  EXPECT_LT(Pos(crate).y, -0.5f);
  EXPECT_EQ(rg->collision_exits, 1);
  EXPECT_EQ(rg->trigger_enters, 1);
  // Solid again with the crate dropped from above: it rests on it and the trigger contact ends.
  ground->SetIsTrigger(false);
  MoveTo(crate, {0, 2});
  RB(crate)->SetVelocity({0, 0});
  Steps(80);
  EXPECT_EQ(rg->trigger_exits, 1);
  EXPECT_EQ(rg->collision_enters, 2);
  EXPECT_NEAR(Pos(crate).y, 0.25f, 0.03f);
}

TEST_F(Dynamics, CollisionCallbacksMayDestroyRetypeAndReparent) {
  struct Breaker : Component {
    int mode = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (mode == 0) Engine::Get().Destroy(object());                              // breaks on landing
      if (mode == 1) object()->GetComponent<Rigidbody2D>()->SetIsKinematic(true);  // freezes
      if (mode == 2) c.collider->object()->SetActive(false);                       // knocks the floor away
    }
  };
  BoxCollider2D* floor1 = Box("floor1", {0, -0.5f}, {4, 1}, "Ground");
  Box("floor2", {10, -0.5f}, {4, 1}, "Ground");
  Box("floor3", {20, -0.5f}, {4, 1}, "Ground");
  Recorder* rf1 = Rec(floor1);
  BoxCollider2D* a = Crate("breaks", {0, 1});
  BoxCollider2D* b = Crate("freezes", {10, 1});
  BoxCollider2D* c = Crate("knocks", {20, 1});
  BoxCollider2D* d = Crate("bystander", {1.2f, 1});
  a->object()->AddComponent<Breaker>()->mode = 0;
  b->object()->AddComponent<Breaker>()->mode = 1;
  c->object()->AddComponent<Breaker>()->mode = 2;
  Recorder* rd = Rec(d);
  Steps(60);
  EXPECT_EQ(rf1->collision_enters, 2);  // the breaking crate and the bystander
  EXPECT_EQ(rf1->collision_exits, 1);   // the broken one left at once
  EXPECT_EQ(rd->collision_exits, 0);
  EXPECT_TRUE(RB(b)->isKinematic());
  EXPECT_EQ(RB(b)->mass(), 1);
  float frozen_y = Pos(b).y;
  Steps(10);
  EXPECT_EQ(Pos(b).y, frozen_y);
  EXPECT_LT(Pos(c).y, -1);  // its floor went away under it
  // A collider added under an existing body joins it; taken out of its parent it becomes static.
  Object* child = E().CreateObject("child", &d->transform());
  child->transform().SetLocalPosition({0, 0.5f, 0});
  auto* cc = child->AddComponent<CircleCollider2D>();
  cc->SetRadius(0.1f);
  EXPECT_EQ(cc->attachedRigidbody(), RB(d));
  Steps(5);
  EXPECT_NEAR(Pos(cc).y, Pos(d).y + 0.5f, 1e-4f);
  child->transform().SetParent(nullptr);
  EXPECT_EQ(cc->attachedRigidbody(), nullptr);
  Vec2 left = Pos(cc);
  Steps(5);
  EXPECT_EQ(Pos(cc), left);
  EXPECT_EQ(Physics2D::OverlapPoint(left, kAllLayers), cc);
}

TEST_F(Dynamics, DegenerateShapesAreDroppedAndLoggedNotFatal) {
  Log::ClearRecent();
  Object* o = Make("sliver", {0, 0}, "Ground");
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPathCount(2);
  poly->SetPath(0, {{0, 0}, {1, 0}, {2, 0}, {3, 1e-7f}});
  poly->SetPath(1, {{0, 0}, {0.001f, 0}, {0, 0.001f}});
  BoxCollider2D* flat = Crate("flat", {5, 5});
  flat->SetSize({0, 0.5f});
  CircleCollider2D* dot = Circle("dot", {8, 5}, 0, "Liftable");
  Body(dot, RigidbodyType2D::Dynamic);
  Object* e = Make("edge", {0, 0}, "Ground");
  e->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}, {1.001f, 1}});
  Steps(5);
  EXPECT_GT(Log::CountOf(LogKind::Warning), 0u);
  // The warning names the collider's kind as it is written, not as the compiler spells it.
  bool named = false;
  for (const LogEntry& w : Log::Recent())
    named = named || w.message == "dropped 1 degenerate piece(s) of the collider BoxCollider2D on 'flat'";
  EXPECT_TRUE(named);
  EXPECT_LT(Pos(flat).y, 5);  // still a body falling under gravity
  EXPECT_EQ(RB(flat)->mass(), 1);
  EXPECT_FALSE(Physics2D::Raycast({-1, 0.5f}, {1, 0}, 10));
  // Mirroring a level polygon (scale y -1, as level files give them) keeps it solid.
  Object* lp = Make("level_poly", {0, -10}, "Ground");
  lp->transform().SetLocalScale({1, -1, 1});
  lp->AddComponent<PolygonCollider2D>()->SetPoints({{-5, 0}, {5, 0}, {5, 1}, {0, 2}, {-5, 1}});
  BoxCollider2D* onto = Crate("onto", {3, -9});
  Steps(100);
  EXPECT_NEAR(Pos(onto).y, -10 + 0.25f, 0.03f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -11.9f}, kAllLayers)->object(), lp);
}

TEST_F(PhysicsTest, TheProjectMatrixFollowsTheLayerPlan) {
  struct Case {
    const char *a, *b;
    bool collide;
  };
  const Case cases[] = {
      {"Hitbox", "Hurtbox", true},         {"Hitbox", "Hitbox", true},
      {"Hitbox", "Ground", true},          {"Hitbox", "Water", true},
      {"Hitbox", "Ladder", false},         {"Interacter", "NPC", true},
      {"Interacter", "Ladder", true},      {"Interacter", "Ground", false},
      {"Liftable", "Hurtbox", true},       {"Liftable", "Liftable", true},
      {"Liftable", "Enemy", true},         {"Pickup", "OneWayPlatform", true},
      {"DeadRested", "Ground", true},      {"Pickup", "Player", false},
      {"FishLure", "Water", true},         {"FishLure", "Liftable", false},
      {"Enemy", "AI_Zone", true},          {"Enemy", "Ground", false},
      {"CustomParticle", "Ground", true},  {"CustomParticle", "Liftable", false},
      {"Player", "Ladder", true},          {"Player", "NPC", true},
      {"Ignore Raycast", "Ground", false}, {"Ignore Raycast", "Hitbox", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.a) + " / " + k.b);
    EXPECT_EQ(W().LayersCollide(L(k.a), L(k.b)), k.collide);
    EXPECT_EQ(W().LayersCollide(L(k.b), L(k.a)), k.collide);
  }
  EXPECT_NEAR(W().gravity().y, -9.8f, 1e-6f);
}

TEST(PhysicsSettings, BadMatrixDataFailsLoudlyNamingTheCulprit) {
  namespace fs = std::filesystem;
  std::string dir = qmtest::MakeTempDir("qm-phys");
  fs::create_directories(dir + "/engine");
  fs::copy_file(qmtest::DataDir() + "/engine/layers.json", dir + "/engine/layers.json");
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"collision_matrix": {"Hitbox": ["Nope"]}})",
       "Unknown layer in the physics collision matrix. Culprit: Nope"},
      {R"({"collision_matrix": {"Nowhere": []}})",
       "Unknown layer in the physics collision matrix. Culprit: Nowhere"},
      {R"({"materials": {"Materials/X": {"friction": -1}}})",
       "Bad physics material value. Culprit: Materials/X"},
      {R"({"collision_matrix": )", "physics settings are not valid JSON"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    std::ofstream(dir + "/engine/physics.json") << k.json;
    Engine& e = Engine::Reset(EngineSettings{dir, dir, 0.02f, 1, false});
    try {
      e.Service<PhysicsWorld>();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& ex) {
      EXPECT_NE(std::string(ex.what()).find(k.message), std::string::npos) << ex.what();
    }
  }
  Engine::Reset(EngineSettings{qmtest::DataDir(), dir, 0.02f, 1, false});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace phys_test
