// Cast regions answer exactly as the world's ray casts, also after things moved, appeared, vanished
// or changed shape since the gathering; the physics world's Translate keeps queries current.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_test_util.h"

namespace phys_test {
namespace {

// A small room like a mover's surroundings: a floor, a 30 degree slope, a circle, a one-way edge, a
// rotated box, a trigger, and two crates stacked on the floor (one a child of the other).
class RegionRoom : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor = Box("floor", {0, -1}, {20, 2}, "Ground");
    Object* so = Make("slope", {0, 0}, "Ground");
    slope = so->AddComponent<PolygonCollider2D>();
    slope->SetPoints({{2, 0}, {6, 2.3094f}, {6, 0}});
    Circle("ball", {-3, 1}, 0.75f, "Ground");
    Object* eo = Make("ledge", {0, 0}, "OneWayPlatform");
    eo->AddComponent<EdgeCollider2D>()->SetPoints({{-6, 2}, {-2, 2.5f}});
    Box("tilted", {7.5f, 3}, {1, 1}, "Ground")->transform().SetLocalEulerAngles({0, 0, 30});
    Box("water", {-7, 1}, {2, 2}, "Water", true);
    crate = Box("crate", {-0.5f, 0.5f}, {1, 1}, "Liftable");
    Object* top = E().CreateObject("top", &crate->transform());
    top->SetLayer(L("Liftable"));
    top->transform().SetLocalPosition({0, 1, 0});
    top_crate = top->AddComponent<BoxCollider2D>();
  }

  // Rays from a grid of origins in eight directions and three lengths (one unlimited), some
  // reaching out of the region [-8, 8] x [-3, 6]: each region answer must equal the world's.
  void ExpectSameAnswers(CastRegion& region, int mask, const std::string& when) {
    const float lengths[] = {0.2f, 3.f, kInfinity};
    int hits = 0;
    for (float x = -7.75f; x <= 7.75f; x += 0.5f)
      for (float y = -2.5f; y <= 5.5f; y += 0.5f)
        for (int k = 0; k < 8; ++k) {
          float a = static_cast<float>(k) * 0.7853982f;
          Vec2 dir{std::cos(a), std::sin(a)};
          for (float len : lengths) {
            RaycastHit2D want = W().Raycast({x, y}, dir, len, mask);
            RaycastHit2D got = region.Raycast({x, y}, dir, len, mask);
            std::string ray = when + ": ray from (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") dir " + std::to_string(k) + " length " + std::to_string(len);
            ASSERT_EQ(got.collider, want.collider) << ray;
            if (!want) continue;
            ++hits;
            ASSERT_EQ(got.rigidbody, want.rigidbody) << ray;
            ASSERT_EQ(got.point, want.point) << ray;
            ASSERT_EQ(got.normal, want.normal) << ray;
            ASSERT_EQ(got.distance, want.distance) << ray;
            ASSERT_EQ(got.fraction, want.fraction) << ray;
          }
        }
    EXPECT_GT(hits, 500) << when;  // the rays do meet the room
  }

  BoxCollider2D* floor = nullptr;
  PolygonCollider2D* slope = nullptr;
  BoxCollider2D* crate = nullptr;
  BoxCollider2D* top_crate = nullptr;
};

TEST_F(RegionRoom, RegionCastsAnswerAsTheWorldDoesAfterEveryKindOfChange) {
  const int all = kAllLayers;
  const int solid = Mask({"Ground", "OneWayPlatform", "Liftable"});
  CastRegion region;
  region.Gather({-8, -3}, {8, 6}, all);
  EXPECT_EQ(region.size(), 8u);  // everything in the room
  ExpectSameAnswers(region, all, "as gathered");
  ExpectSameAnswers(region, solid, "a narrower mask");
  ExpectSameAnswers(region, Mask({"Water"}), "the trigger alone");

  crate->transform().SetPosition({1, 3, 0});  // moved by code, its child along
  ExpectSameAnswers(region, all, "after a move");
  floor->SetSize({12, 1});
  ExpectSameAnswers(region, all, "after a size change");
  top_crate->SetEnabled(false);
  ExpectSameAnswers(region, all, "after a collider was disabled");
  Box("new box", {4, 4}, {1, 2}, "Ground");
  ExpectSameAnswers(region, all, "after a collider appeared");
  E().Destroy(slope->object());
  ExpectSameAnswers(region, all, "after an object was destroyed");
  Body(crate, RigidbodyType2D::Dynamic);
  Steps(5);  // the crate falls
  ExpectSameAnswers(region, all, "after steps");
}

TEST_F(RegionRoom, ARegionGatheredForSomeLayersAsksTheWorldForOthers) {
  CastRegion region;
  region.Gather({-8, -3}, {8, 6}, Mask({"Ground"}));
  EXPECT_EQ(region.Raycast({-0.5f, 3}, {0, -1}, 5, Mask({"Ground"})).collider, floor);
  // Liftable is outside the gathered layers: the world answers (the top crate).
  EXPECT_EQ(region.Raycast({-0.5f, 3}, {0, -1}, 5, Mask({"Ground", "Liftable"})).collider, top_crate);
  ExpectSameAnswers(region, Mask({"Ground"}), "gathered layers");
  ExpectSameAnswers(region, kAllLayers, "all layers");
  // A layer change is seen once the region is told.
  crate->object()->SetLayer(L("Ground"));
  region.Invalidate();
  EXPECT_EQ(region.Raycast({-0.5f, 0.8f}, {0, -1}, 5, Mask({"Ground"})).collider, crate);
  ExpectSameAnswers(region, Mask({"Ground"}), "after a layer change");
}

// Gathering reads the layers as they are now, whether or not a step ran since they changed, and
// layer changes back and forth between steps leave the gathered sets right.
TEST_F(RegionRoom, AGatheringSeesLayersChangedBetweenSteps) {
  const int ground = Mask({"Ground"}), liftable = Mask({"Liftable"});
  CastRegion region;
  Steps(1);
  region.Gather({-8, -3}, {8, 6}, liftable);
  EXPECT_EQ(region.size(), 2u);  // the two crates
  region.Gather({-8, -3}, {8, 6}, ground);
  EXPECT_EQ(region.size(), 4u);  // floor, slope, ball, tilted box
  crate->object()->SetLayer(L("Ground"));
  region.Gather({-8, -3}, {8, 6}, ground);  // no step since the change
  EXPECT_EQ(region.size(), 5u);
  EXPECT_EQ(region.Raycast({-0.5f, 0.8f}, {0, -1}, 5, ground).collider, crate);
  Steps(1);
  region.Gather({-8, -3}, {8, 6}, ground);  // a step since
  EXPECT_EQ(region.size(), 5u);
  ExpectSameAnswers(region, ground, "a step after a layer change");
  region.Gather({-8, -3}, {8, 6}, liftable);
  EXPECT_EQ(region.size(), 1u);
  EXPECT_EQ(region.Raycast({-0.5f, 3}, {0, -1}, 5, liftable).collider, top_crate);
  // Back again, and a step between each change.
  crate->object()->SetLayer(L("Liftable"));
  Steps(1);
  top_crate->object()->SetLayer(L("Ground"));
  region.Gather({-8, -3}, {8, 6}, liftable);
  EXPECT_EQ(region.size(), 1u);
  EXPECT_EQ(region.Raycast({-0.5f, 3}, {0, -1}, 5, liftable).collider, crate);
  Steps(1);
  region.Gather({-8, -3}, {8, 6}, ground);
  EXPECT_EQ(region.size(), 5u);
  ExpectSameAnswers(region, ground, "the top crate on the ground layer");
  region.Gather({-8, -3}, {8, 6}, kAllLayers);
  EXPECT_EQ(region.size(), 8u);
  ExpectSameAnswers(region, kAllLayers, "all layers after the changes");
}

TEST_F(RegionRoom, ARegionNeverGatheredCastsOnTheWorld) {
  CastRegion region;
  EXPECT_EQ(region.size(), 0u);
  ExpectSameAnswers(region, kAllLayers, "not gathered");
}

TEST_F(RegionRoom, TranslateKeepsQueriesCurrentForTheMovedObjectAndItsChildren) {
  int liftable = Mask({"Liftable"});
  ASSERT_EQ(W().Raycast({-0.5f, 5}, {0, -1}, 10, liftable).collider, top_crate);  // a query: all current
  W().Translate(crate->transform(), {3, 0, 0});
  EXPECT_EQ(W().Raycast({-0.5f, 5}, {0, -1}, 10, liftable).collider, nullptr);
  RaycastHit2D h = W().Raycast({2.5f, 5}, {0, -1}, 10, liftable);
  EXPECT_EQ(h.collider, top_crate);
  EXPECT_FLOAT_EQ(h.distance, 3);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.5f}, liftable), crate);
  EXPECT_FLOAT_EQ(top_crate->bounds().min.x, 2);
  // With something else moved first, the next query still finds both where they are.
  floor->transform().SetPosition({0, -5, 0});
  W().Translate(crate->transform(), {0, 2, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2.5f}, liftable), crate);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -5}), floor);
  // Moving a child alone.
  W().Translate(top_crate->transform(), {1, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 3.5f}, liftable), top_crate);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 3.5f}, liftable), nullptr);
}

}  // namespace
}  // namespace phys_test
