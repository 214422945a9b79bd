// Fans of line casts, box corners, surface scans, the rider search and the simple movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/core/gl_room_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class CastsTest : public qmtest::RoomTest {};

bool Has(const GL::ColliderSet& set, eng::Collider2D* c) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

TEST_F(CastsTest, FanReturnsTheFirstRayThatHits) {
  // Two walls: the near one only in front of the upper rays, the far one in front of all.
  eng::BoxCollider2D* near_wall = Ground({3, 3}, {1, 2});  // y 2..4
  eng::BoxCollider2D* far_wall = Ground({6, 2}, {1, 4});   // y 0..4
  // Ray 0 starts at y 0.5 (only the far wall), ray 3 at y 3.5.
  eng::RaycastHit2D hit = GL::C_CastMultiRays({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 4);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, far_wall);  // ray 0 hits first and ends the fan
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
  hit = GL::C_CastMultiRays({0, 3.5f}, {0, 0.5f}, {10, 0}, GL::mask_GROUND, 4);
  EXPECT_EQ(hit.collider, near_wall);
  // The scan vector is also the length.
  EXPECT_FALSE(GL::C_CastMultiRays({0, 0.5f}, {0, 3.5f}, {2, 0}, GL::mask_GROUND, 4));
  EXPECT_FALSE(GL::C_CastMultiRays({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 0));
  // A fan of one ray casts from the start point.
  hit = GL::C_CastMultiRays({0, 3.5f}, {0, 0.5f}, {10, 0}, GL::mask_GROUND, 1);
  EXPECT_EQ(hit.collider, near_wall);
  EXPECT_FALSE(GL::C_CastMultiRays({0, 3.5f}, {0, 0.5f}, {10, 0}, GL::mask_OWP, 4));
}

TEST_F(CastsTest, AllHitsGivesOneHitPerRayNotPerCollider) {
  eng::BoxCollider2D* wall = Ground({5, 2}, {1, 4});
  eng::BoxCollider2D* behind = Ground({8, 2}, {1, 4});
  GL::HitSet first =
      GL::C_CastMultiRaysAllHits({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 4, "ff0000", false);
  ASSERT_EQ(first.size(), 4u);
  for (const auto& h : first) EXPECT_EQ(h.collider, wall);
  EXPECT_NE(first[0].point, first[1].point);
  GL::HitSet all =
      GL::C_CastMultiRaysAllHits({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 4, "ff0000", true);
  EXPECT_EQ(all.size(), 8u);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](auto& h) { return h.collider == behind; }), 4);
  // The same ray twice (a fan whose ends coincide) gives one hit: hits compare by value.
  GL::HitSet same = GL::C_CastMultiRaysAllHits({0, 1}, {0, 1}, {10, 0}, GL::mask_GROUND, 3, "", false);
  EXPECT_EQ(same.size(), 1u);

  GL::ObjectSet objects = GL::C_CastMultiRaysAll({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 4, false);
  EXPECT_EQ(objects, (GL::ObjectSet{wall->gameObject()}));
  objects = GL::C_CastMultiRaysAll({0, 0.5f}, {0, 3.5f}, {10, 0}, GL::mask_GROUND, 4, true);
  EXPECT_EQ(objects, (GL::ObjectSet{wall->gameObject(), behind->gameObject()}));
}

TEST_F(CastsTest, BoundsCornersAndCircleFans) {
  eng::BoxCollider2D* wall = Ground({5, 2}, {1, 4});
  eng::Bounds2D b{{0, 0}, {2, 1}};
  // From the top-left corner (0, 1) to the bottom-left (0, 0), scanning right.
  EXPECT_EQ(GL::C_CastRaysAllByBounds(b, true, true, true, false, {10, 0}, GL::mask_GROUND, 3),
            (GL::ObjectSet{wall->gameObject()}));
  EXPECT_TRUE(GL::C_CastRaysAllByBounds(b, true, true, false, true, {0, 5}, GL::mask_GROUND, 3).empty());

  eng::Object* ball = eng::engine().CreateObject("ball");
  ball->transform().SetPosition({2, 2, 0});
  auto* cc = ball->AddComponent<eng::CircleCollider2D>();
  cc->SetRadius(1);
  // Rays start on the circle from 0 to 90 degrees: (3, 2) ... (2, 3).
  eng::RaycastHit2D hit = GL::C_CastMultiRaysCircle(cc, 0, 90, {5, 0}, GL::mask_GROUND, 3);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);  // from (3, 2) to the wall at x 4.5
  EXPECT_EQ(GL::C_CastMultiRaysCircleAll(cc, 0, 90, {5, 0}, GL::mask_GROUND, 3).size(), 3u);
}

TEST_F(CastsTest, BoxCornerAndSurfaceScan) {
  eng::BoxCollider2D* bc = Box("box", GL::num_layer_PLAYER, {1, 0.5f}, {2, 1});  // bounds (0, 0) to (2, 1)
  EXPECT_EQ(GL::C_GetBoxCorner(bc, true, false, 0.1f, 0.2f), (Vec2{1.9f, 0.2f}));
  EXPECT_EQ(GL::C_GetBoxCorner(bc, false, true, 0.1f, 0.2f), (Vec2{0.1f, 0.8f}));

  EXPECT_EQ(GL::C_ScanXY_ForSurface({0, 0, 0}, {1, -1}, GL::mask_GROUND, 3), (Vec2{3, 3}));
  Ground({2.5f, 0}, {1, 10});  // wall from x 2
  Ground({0, -1.5f}, {1, 1});  // floor under the point at y -1
  Vec2 free = GL::C_ScanXY_ForSurface({0, 0, 5}, {1, -1}, GL::mask_GROUND, 3);
  EXPECT_NEAR(free.x, 2.f, 1e-5f);
  EXPECT_NEAR(free.y, 1.f, 1e-5f);
}

TEST_F(CastsTest, RecursiveBoxGrabCollectsRidersBreadthFirst) {
  eng::BoxCollider2D* lift = Ground({0, 0}, {4, 1});  // top at 0.5
  int riders = GL::mask_PLAYER | GL::mask_ENEMY | GL::mask_LIFTABLE;
  eng::BoxCollider2D* crate = Box("crate", GL::num_layer_LIFTABLE, {-1, 1}, {1, 1});  // on the lift
  eng::BoxCollider2D* foe = Box("foe", GL::num_layer_ENEMY, {1, 1}, {1, 1});          // on the lift
  eng::BoxCollider2D* top = Box("top", GL::num_layer_LIFTABLE, {-1, 2}, {1, 1});      // on the crate
  eng::BoxCollider2D* aside = Box("aside", GL::num_layer_PLAYER, {5, 1}, {1, 1});     // elsewhere
  // The lift's area moved up by the scan vector overlaps what rests on it.
  GL::ColliderSet one = GL::C_RecursiveBoxGrab(lift, {0, 0.1f}, riders, 0.015f, 1);
  EXPECT_EQ(one.size(), 3u);
  EXPECT_EQ(one[0], lift);
  EXPECT_TRUE(Has(one, crate));
  EXPECT_TRUE(Has(one, foe));
  EXPECT_FALSE(Has(one, top));
  GL::ColliderSet all = GL::C_RecursiveBoxGrab(lift, {0, 0.1f}, riders, 0.015f, 12);
  EXPECT_EQ(all.size(), 4u);
  EXPECT_TRUE(Has(all, top));
  EXPECT_FALSE(Has(all, aside));
  // Limit 0 examines nothing: only the lift itself.
  EXPECT_EQ(GL::C_RecursiveBoxGrab(lift, {0, 0.1f}, riders, 0.015f, 0), (GL::ColliderSet{lift}));
}

TEST_F(CastsTest, MoveTowardsNormalisesBySumAndSnapsOntoTheGoal) {
  eng::Object* o = eng::engine().CreateObject("slug");
  eng::Transform* t = &o->transform();
  eng::time().deltaTime = 0.1f;
  // Step length 0.1 (speed 1 for 0.1 s); the goal 0.05 away: snap and report 0.05.
  t->SetPosition({1, 1, 3});
  EXPECT_NEAR(GL::C_MoveTowards(t, {1.05f, 1, 7}, 1), 0.05f, 1e-5f);
  EXPECT_EQ(t->position(), (Vec3{1.05f, 1, 7}));  // z included
  // On the goal: nothing moves.
  EXPECT_EQ(GL::C_MoveTowards(t, {1.05f, 1, 7}, 1), 0.f);
  EXPECT_EQ(t->position(), (Vec3{1.05f, 1, 7}));
  // Diagonal: |x| + |y| of the step is 0.1, so it covers 0.1 / sqrt(2) of straight line.
  t->SetPosition({0, 0, 2});
  float moved = GL::C_MoveTowards(t, {10, 10, 0}, 1);
  EXPECT_NEAR(moved, 0.0707107f, 1e-5f);
  EXPECT_NEAR(t->position().x, 0.05f, 1e-6f);
  EXPECT_NEAR(t->position().y, 0.05f, 1e-6f);
  EXPECT_EQ(t->position().z, 2.f);  // kept while stepping
}

TEST_F(CastsTest, ElasticAndStepMovers) {
  eng::Object* o = eng::engine().CreateObject("mover");
  eng::Transform* t = &o->transform();
  t->SetPosition({1, 2, 5});
  GL::C_ElasticMoveTransform(t, {3, 4, 9}, 1, false);
  EXPECT_EQ(t->position(), (Vec3{3, 4, 0}));
  GL::C_ElasticMoveTransform(t, {5, 4, 0}, 0.5f, false);
  EXPECT_EQ(t->position(), (Vec3{4, 4, 0}));
  // Local variant under a moved parent.
  eng::Object* parent = eng::engine().CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  o->transform().SetParent(&parent->transform(), false);
  o->transform().SetLocalPosition({1, 1, 1});
  GL::C_ElasticMoveTransform(t, {3, 1, 0}, 0.5f, true);
  EXPECT_EQ(t->localPosition(), (Vec3{2, 1, 0}));

  eng::Object* d = eng::engine().CreateObject("old");
  d->transform().SetPosition({0, 0, 4});
  EXPECT_FLOAT_EQ(GL::C_MoveTransform_DEPRECed(&d->transform(), {0.5f, -0.05f, 0}, 0.1f), 0.55f);
  EXPECT_NEAR(d->transform().position().x, 0.1f, 1e-6f);
  EXPECT_NEAR(d->transform().position().y, -0.05f, 1e-6f);
  EXPECT_EQ(d->transform().position().z, 0.f);

  // The body's kinematic move arrives with the next physics step.
  eng::Object* b = eng::engine().CreateObject("body");
  auto* rb = b->AddComponent<eng::Rigidbody2D>();
  rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
  b->transform().SetPosition({0, 0, 0});
  GL::C_ElasticMoveToPos(rb, {2, 4, 0}, 0.5f);
  eng::Physics2D::World().Step(0.02f);
  EXPECT_NEAR(b->transform().position().x, 1.f, 1e-4f);
  EXPECT_NEAR(b->transform().position().y, 2.f, 1e-4f);
}

}  // namespace
