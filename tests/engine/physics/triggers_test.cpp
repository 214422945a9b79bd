// Trigger contacts from our own pass: kinematic movers, static ground, enable/disable, recycling,
// stays per fixed step, the layer matrix and ignore pairs.
#include "engine/core/pool.h"
#include "tests/engine/physics/physics_test_util.h"

namespace phys_test {
namespace {

// A hitbox on one kinematic mover and a hurtbox on another, 3 units apart.
class Combat : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    hit = Box("hitbox", {0, 0}, {1, 1}, "Hitbox", true);
    Body(hit, RigidbodyType2D::Kinematic);
    hurt = Box("hurtbox", {3, 0}, {1, 1}, "Hurtbox", true);
    Body(hurt, RigidbodyType2D::Kinematic);
    rh = Rec(hit);
    ru = Rec(hurt);
  }
  BoxCollider2D *hit, *hurt;
  Recorder *rh, *ru;
};

TEST_F(Combat, KinematicHitboxMeetsKinematicHurtbox) {
  Steps(2);
  EXPECT_EQ(rh->trigger_enters, 0);
  MoveTo(hit, {2.5f, 0});
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(ru->trigger_enters, 1);
  ASSERT_EQ(rh->entered.size(), 1u);
  EXPECT_EQ(rh->entered[0], hurt);
  EXPECT_EQ(ru->entered[0], hit);
  Steps(4);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(rh->trigger_stays, 4);
  EXPECT_EQ(ru->trigger_stays, 4);
  MoveTo(hit, {1.99f, 0});  // 0.01 apart: no skin, so no contact
  Steps(1);
  EXPECT_EQ(rh->trigger_exits, 1);
  EXPECT_EQ(ru->trigger_exits, 1);
  EXPECT_EQ(rh->trigger_stays, 4);
}

TEST_F(Combat, StayComesOncePerFixedStepWhateverTheFrameRate) {
  struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* fc = hit->object()->AddComponent<FixedCounter>();
  MoveTo(hit, {2.5f, 0});
  Frames(47);  // 1/60 s frames against 0.02 s steps: some frames have no step
  ASSERT_GT(fc->n, 30);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(rh->trigger_stays, fc->n - 1);
}

TEST_F(Combat, KinematicTriggerMeetsStaticGround) {
  BoxCollider2D* ground = Box("ground", {0, -2}, {10, 1}, "Ground");
  Recorder* rg = Rec(ground);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 0);
  MoveTo(hit, {0, -1.2f});
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(rg->trigger_enters, 1);  // the solid side hears it too
  EXPECT_EQ(rh->entered[0], ground);
  // Two colliders without bodies never meet: a static trigger zone on static ground.
  BoxCollider2D* zone = Box("zone", {4, -2}, {2, 2}, "Hitbox", true);
  Recorder* rz = Rec(zone);
  Steps(2);
  EXPECT_EQ(rz->trigger_enters, 0);
}

TEST_F(Combat, EnterOnEnableAndExitAtOnceOnDisable) {
  hurt->SetEnabled(false);
  MoveTo(hit, {2.5f, 0});
  Steps(2);
  EXPECT_EQ(rh->trigger_enters, 0);
  hurt->SetEnabled(true);
  EXPECT_EQ(rh->trigger_enters, 0);  // at the next pass
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(ru->trigger_enters, 1);
  // Disabling the hurtbox's collider: both sides hear the exit inside the call (the hurtbox's object is
  // still active, so its components do too).
  hurt->SetEnabled(false);
  EXPECT_EQ(rh->trigger_exits, 1);
  EXPECT_EQ(ru->trigger_exits, 1);
  Steps(2);
  EXPECT_EQ(rh->trigger_exits, 1);
  EXPECT_EQ(rh->trigger_stays, 0);
  // Deactivating an object: exit at once to the other side only.
  hurt->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 2);
  hit->object()->SetActive(false);
  EXPECT_EQ(ru->trigger_exits, 2);
  EXPECT_EQ(rh->trigger_exits, 1);
  // Destroying: exit at once.
  hit->object()->SetActive(true);
  Steps(1);
  EXPECT_EQ(ru->trigger_enters, 3);
  E().Destroy(hit->object());
  EXPECT_EQ(ru->trigger_exits, 3);
  Steps(2);
  EXPECT_EQ(ru->trigger_exits, 3);
}

TEST_F(Combat, RecycledObjectsExitAtOnceAndEnterAgainWhenSpawnedOverlapping) {
  E().templates().Register("Hurt", [](Engine& e) {
    Object* o = e.CreateObject("pooled_hurtbox");
    o->SetLayer(e.tables().NameToLayer("Hurtbox"));
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetIsTrigger(true);
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    o->AddComponent<Recorder>();
    return o;
  });
  E().pools().CreatePool("Hurt", 1);
  Object* o = E().pools().Spawn("Hurt", {0.5f, 0, 0});
  auto* r = o->GetComponent<Recorder>();
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);
  EXPECT_EQ(r->trigger_enters, 1);
  E().pools().Recycle(o);
  EXPECT_EQ(rh->trigger_exits, 1);
  EXPECT_EQ(r->trigger_exits, 0);  // inactive: told nothing
  Object* again = E().pools().Spawn("Hurt", {-0.5f, 0, 0});
  ASSERT_EQ(again, o);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 2);
  EXPECT_EQ(r->trigger_enters, 2);
}

TEST_F(Combat, MatrixIgnorePairsAndTheIgnoreLayerKeepPairsApart) {
  // Hitboxes do not meet ladders.
  BoxCollider2D* ladder = Box("ladder", {0, 0}, {1, 3}, "Ladder", true);
  Recorder* rl = Rec(ladder);
  MoveTo(hurt, {0.5f, 0});
  Physics2D::IgnoreCollision(hit, hurt);
  Steps(2);
  EXPECT_EQ(rh->trigger_enters, 0);
  EXPECT_EQ(rl->trigger_enters, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(hurt, hit));
  Physics2D::IgnoreCollision(hit, hurt, false);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);
  // A hurtbox switched off by moving it to the ignore layer: exit, then enter when it comes back.
  hurt->object()->SetLayer(L("Ignore Raycast"));
  Steps(1);
  EXPECT_EQ(rh->trigger_exits, 1);
  hurt->object()->SetLayer(L("Hurtbox"));
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 2);
  // A layer pair switched off at run time.
  Physics2D::IgnoreLayerCollision(L("Hitbox"), L("Hurtbox"));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(L("Hurtbox"), L("Hitbox")));
  Steps(1);
  EXPECT_EQ(rh->trigger_exits, 2);
  Physics2D::IgnoreLayerCollision(L("Hitbox"), L("Hurtbox"), false);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 3);
}

TEST_F(Combat, OneEnterPerColliderAndNoneBetweenCollidersOfOneBody) {
  // A concave trigger whose pieces all overlap the hurtbox.
  Object* u = Make("u", {3, 0}, "Hitbox");
  u->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* poly = u->AddComponent<PolygonCollider2D>();
  poly->SetIsTrigger(true);
  poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, 0}, {-0.5f, 0}, {-0.5f, 1}, {-1, 1}});
  Recorder* rp = Rec(poly);
  // A second collider on the hurtbox's own body must not meet it.
  auto* extra = hurt->object()->AddComponent<CircleCollider2D>();
  extra->SetIsTrigger(true);
  Steps(3);
  EXPECT_EQ(rp->trigger_enters, 2);  // the hurtbox and its circle, once each
  EXPECT_EQ(ru->trigger_enters, 2);  // the box and the circle of one body both report to its object
  EXPECT_EQ(ru->entered[0], poly);
}

TEST_F(Combat, CallbacksMayDisableWhatTheSnapshotStillHolds) {
  // The hitbox meets two hurtboxes in one pass; meeting the first switches the second off.
  struct Killer : Component {
    Object* victim = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
      if (victim) victim->SetActive(false);
      victim = nullptr;
    }
  };
  BoxCollider2D* second = Box("second", {2.5f, 0.3f}, {1, 1}, "Hurtbox", true);
  Body(second, RigidbodyType2D::Kinematic);
  Recorder* rs = Rec(second);
  auto* k = hit->object()->AddComponent<Killer>();
  k->victim = second->object();
  MoveTo(hit, {2.2f, 0});
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 1);  // the first only
  EXPECT_EQ(rs->trigger_enters, 0);
  EXPECT_EQ(rh->trigger_exits, 0);  // no exit for a pair whose enter never went out
  second->object()->SetActive(true);
  Steps(1);
  EXPECT_EQ(rh->trigger_enters, 2);
  EXPECT_EQ(rs->trigger_enters, 1);
}

TEST_F(Combat, AStayThatSwitchesAColliderOffWithholdsTheLaterReportsOfItsPairs) {
  // The hitbox stays in three hurtboxes: the plain one, one whose object hears nothing, and one the
  // first stay switches off. A stay handler that comes from a class between the component and its
  // base still hears.
  struct Middle : Component {
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
  };
  struct Leaf : Middle {};
  struct SwitchOff : Component {
    Object* victim = nullptr;
    void OnTriggerStay2D(Collider2D*) override {
      if (victim) victim->SetActive(false);
      victim = nullptr;
    }
  };
  BoxCollider2D* quiet = Box("quiet", {2.4f, -0.3f}, {1, 1}, "Hurtbox", true);
  Body(quiet, RigidbodyType2D::Kinematic);
  BoxCollider2D* second = Box("second", {2.5f, 0.3f}, {1, 1}, "Hurtbox", true);
  Body(second, RigidbodyType2D::Kinematic);
  Recorder* rs = Rec(second);
  auto* leaf = hurt->object()->AddComponent<Leaf>();
  MoveTo(hit, {2.2f, 0});
  Steps(1);
  ASSERT_EQ(rh->trigger_enters, 3);
  EXPECT_EQ(rs->trigger_enters, 1);
  hit->object()->AddComponent<SwitchOff>()->victim = second->object();
  Steps(1);
  EXPECT_EQ(rh->trigger_stays, 2);  // the plain one and the quiet one
  EXPECT_EQ(ru->trigger_stays, 1);
  EXPECT_EQ(leaf->stays, 1);
  EXPECT_EQ(rs->trigger_stays, 0);  // its pair went before its stay came up
  ASSERT_EQ(rh->exited.size(), 1u);
  EXPECT_EQ(rh->exited[0], second);
  EXPECT_EQ(rs->trigger_exits, 0);  // switched off with its object: nothing on it hears
  Steps(2);
  EXPECT_EQ(rh->trigger_stays, 6);
  EXPECT_EQ(leaf->stays, 3);
  EXPECT_EQ(rh->trigger_exits, 1);
}

}  // namespace
}  // namespace phys_test
