// Queries against boxes, circles, concave polygons, edges and triggers: ray and line casts, overlaps.
#include <cmath>

#include "tests/engine/physics/physics_test_util.h"

namespace phys_test {
namespace {

// A room of static shapes along y = 0: box A, circle B, a U-shaped polygon C (notch between x 10 and
// 12, above y 0), an edge D (x 15..19 at y 0, one-way layer), a water trigger E, and two transformed
// boxes: F mirrored (scale x = -1 with offset 1), G rotated by 45 degrees.
class QueryRoom : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    a = Box("A", {0, 0}, {2, 2}, "Ground");
    b = Circle("B", {5, 0}, 1, "Ground");
    Object* co = Make("C", {0, 0}, "Ground");
    c = co->AddComponent<PolygonCollider2D>();
    c->SetPoints({{9, -1}, {13, -1}, {13, 2}, {12, 2}, {12, 0}, {10, 0}, {10, 2}, {9, 2}});
    Object* dobj = Make("D", {0, 0}, "OneWayPlatform");
    d = dobj->AddComponent<EdgeCollider2D>();
    d->SetPoints({{15, 0}, {17, 0}, {19, 0}});
    e = Box("E", {25, 0}, {4, 4}, "Water", true);
    f = Box("F", {0, 10}, {1, 1}, "Ground");
    f->SetOffset({1, 0});
    f->transform().SetLocalScale({-1, 1, 1});
    g = Box("G", {0, 20}, {2, 2}, "Ground");
    g->transform().SetLocalEulerAngles({0, 0, 45});
  }
  BoxCollider2D *a, *e, *f, *g;
  CircleCollider2D* b;
  PolygonCollider2D* c;
  EdgeCollider2D* d;
};

TEST_F(QueryRoom, RayCastsHitTheFirstColliderWithExactDistanceAndNormal) {
  struct Case {
    const char* what;
    Vec2 origin, dir;
    float dist;
    const char* mask;  // nullptr: default mask; otherwise one layer name
    const char* hit;   // object name or nullptr
    float distance;
    Vec2 normal;
  };
  const float diag = 5 - (std::sqrt(2.f) - 0.1f);
  const Case cases[] = {
      {"box from the left", {-5, 0}, {1, 0}, kInfinity, nullptr, "A", 4, {-1, 0}},
      {"direction need not be unit", {-5, 0}, {5, 0}, kInfinity, nullptr, "A", 4, {-1, 0}},
      {"origin inside the box", {0, 0}, {1, 0}, 10, nullptr, "A", 0, {-1, 0}},
      {"circle", {3, 0}, {1, 0}, 10, nullptr, "B", 1, {-1, 0}},
      {"concave polygon from the left", {8, 1}, {1, 0}, 10, nullptr, "C", 1, {-1, 0}},
      {"down into the notch", {11, 3}, {0, -1}, 10, nullptr, "C", 3, {0, 1}},
      {"from inside the notch", {10.5f, 1}, {1, 0}, 10, nullptr, "C", 1.5f, {-1, 0}},
      {"edge from above", {17.5f, 3}, {0, -1}, 10, nullptr, "D", 3, {0, 1}},
      {"edge from below", {17.5f, -3}, {0, 1}, 10, nullptr, "D", 3, {0, -1}},
      {"trigger water", {20, 0}, {1, 0}, 10, nullptr, "E", 3, {-1, 0}},
      {"mask skips the ground", {-5, -0.5f}, {1, 0}, kInfinity, "Water", "E", 28, {-1, 0}},
      {"too short", {-5, 0}, {1, 0}, 3, nullptr, nullptr, 0, {}},
      {"mirrored box with offset", {-5, 10}, {1, 0}, 10, nullptr, "F", 3.5f, {-1, 0}},
      {"rotated box", {-5, 20.1f}, {1, 0}, 10, nullptr, "G", diag, {-0.7071f, 0.7071f}},
      {"zero length outside", {-5, 0}, {1, 0}, 0, nullptr, nullptr, 0, {}},
      {"zero direction inside", {0.5f, 0.5f}, {0, 0}, 10, nullptr, "A", 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    int mask = k.mask ? Mask({k.mask}) : kDefaultRaycastLayers;
    RaycastHit2D h = Physics2D::Raycast(k.origin, k.dir, k.dist, mask);
    if (!k.hit) {
      EXPECT_FALSE(h);
      continue;
    }
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject()->name(), k.hit);
    EXPECT_NEAR(h.distance, k.distance, 1e-4f);
    Vec2 dir = k.dir.Normalized();
    Vec2 expect_point = k.origin + dir * k.distance;
    EXPECT_NEAR(h.point.x, expect_point.x, 1e-4f);
    EXPECT_NEAR(h.point.y, expect_point.y, 1e-4f);
    EXPECT_NEAR(h.normal.x, k.normal.x, 1e-3f);
    EXPECT_NEAR(h.normal.y, k.normal.y, 1e-3f);
  }
  RaycastHit2D h = Physics2D::Raycast({3, 0}, {1, 0}, 10);
  EXPECT_NEAR(h.fraction, 0.1f, 1e-5f);
}

TEST_F(QueryRoom, AllHitCastsGiveOneHitPerColliderSortedByDistance) {
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({-5, -0.5f}, {1, 0}, 100);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject()->name());
  // C is split into convex pieces, yet it is hit once, where the ray enters it.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "E"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[2].distance, 14, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 10 - std::sqrt(0.75f), 1e-4f);

  // Through both arms of the U: still one hit for C, at its first entry.
  hits = Physics2D::RaycastAll({8, 1}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 1, 1e-4f);

  // A line cast that starts inside A reports A at distance 0 first.
  hits = Physics2D::LinecastAll({0, -0.5f}, {9.5f, -0.5f});
  names.clear();
  for (auto& h : hits) names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(hits[0].distance, 0);

  RaycastHit2D first = Physics2D::Linecast({-5, -0.5f}, {20, -0.5f});
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider, a);
  EXPECT_FALSE(Physics2D::Linecast({-5, -0.5f}, {-1.5f, -0.5f}));
  // A zero-length line cast tests its point only.
  EXPECT_EQ(Physics2D::Linecast({0.2f, 0.2f}, {0.2f, 0.2f}).collider, a);
  EXPECT_FALSE(Physics2D::Linecast({-3, 0}, {-3, 0}));
}

TEST_F(QueryRoom, OverlapsAreExactWithoutSkin) {
  struct Case {
    const char* what;
    Collider2D* got;
    const char* expect;
  };
  const Case cases[] = {
      {"point in box", Physics2D::OverlapPoint({0.5f, 0.5f}), "A"},
      {"point on the box edge", Physics2D::OverlapPoint({1, 0.3f}), "A"},
      {"point in the notch", Physics2D::OverlapPoint({11, 1}), nullptr},
      {"point in an arm", Physics2D::OverlapPoint({9.5f, 1.5f}), "C"},
      {"point in circle", Physics2D::OverlapPoint({5, 0.9f}), "B"},
      {"point on an edge", Physics2D::OverlapPoint({17, 0}), nullptr},
      {"point in water trigger", Physics2D::OverlapPoint({25, 0}), "E"},
      {"area overlapping by 0.01", Physics2D::OverlapArea({0.99f, -3}, {3, 3}), "A"},
      {"area 0.001 clear of A", Physics2D::OverlapArea({1.001f, -3}, {3.9f, 3}), nullptr},
      {"area corners given backwards", Physics2D::OverlapArea({3, 3}, {0.99f, -3}), "A"},
      {"area inside the notch", Physics2D::OverlapArea({10.05f, 0.05f}, {11.95f, 1.95f}), nullptr},
      {"area across the edge", Physics2D::OverlapArea({16, -0.5f}, {16.5f, 0.5f}), "D"},
      {"circle touching the circle", Physics2D::OverlapCircle({3, 0}, 1), "B"},
      {"circle just short", Physics2D::OverlapCircle({3, 0}, 0.99f), nullptr},
      {"box over the edge", Physics2D::OverlapBox({17, 0}, {1, 1}, 0), "D"},
      {"box reaching A", Physics2D::OverlapBox({1.6f, 0}, {1.3f, 1}, 0), "A"},
      {"rotated box short of A", Physics2D::OverlapBox({1.75f, 0}, {1, 1}, 45), nullptr},
      {"rotated box reaching A", Physics2D::OverlapBox({1.6f, 0}, {1, 1}, 45), "A"},
      {"mirrored box", Physics2D::OverlapPoint({-1, 10}), "F"},
      {"mirrored box's old side", Physics2D::OverlapPoint({1, 10}), nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!k.expect) {
      EXPECT_EQ(k.got, nullptr);
    } else {
      ASSERT_NE(k.got, nullptr);
      EXPECT_EQ(k.got->object()->name(), k.expect);
    }
  }
  std::vector<std::string> names;
  for (Collider2D* col : Physics2D::OverlapAreaAll({-10, -10}, {30, 30}))
    names.push_back(col->object()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
  auto water = Physics2D::OverlapCircleAll({20, 0}, 100, Mask({"Water"}));
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0], e);
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, Mask({"Water"})).empty());
  // Boxes 0.02 apart never touch.
  Box("H", {2.02f, 5}, {1, 1}, "Ground");
  Box("I", {1, 5}, {1, 1}, "Ground");
  EXPECT_EQ(Physics2D::OverlapArea({0.5f, 4.5f}, {1.5f, 5.5f})->object()->name(), "I");
  EXPECT_EQ(Physics2D::OverlapAreaAll({0.5f, 4.5f}, {1.5f, 5.5f}).size(), 1u);
}

TEST_F(QueryRoom, DisabledCollidersAndInactiveObjectsAreNotFound) {
  a->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, b);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  b->object()->SetActive(false);
  EXPECT_EQ(Physics2D::Raycast({-5, -0.5f}, {1, 0}).collider, c);
  a->SetEnabled(true);
  b->object()->SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, a);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), b);
  // A destroyed object is gone for queries at once.
  E().Destroy(a->object());
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, b);
}

TEST_F(QueryRoom, QueriesSeeObjectsMovedByCodeBeforeAnyStep) {
  MoveTo(a, {0, 5});
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, b);
  RaycastHit2D h = Physics2D::Raycast({-5, 5}, {1, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider, a);
  EXPECT_NEAR(h.distance, 4, 1e-5f);
  // A child follows its parent; a collider on a body too.
  Object* parent = E().CreateObject("parent");
  b->transform().SetParent(&parent->transform());
  parent->transform().SetPosition({0, -30, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, -30}), b);
  Body(a, RigidbodyType2D::Dynamic);
  MoveTo(a, {50, 50});
  EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), a);
  // Size changes count at once too.
  a->SetSize({10, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({54, 50}), a);
  EXPECT_NEAR(a->bounds().min.x, 45, 1e-5f);
  EXPECT_NEAR(a->bounds().max.y, 50.5f, 1e-5f);
}

// Between queries only what moved is looked at again: every way of moving reaches the queries, after
// a query, after a step, and past a destroyed object that had moved.
TEST_F(QueryRoom, QueriesFollowEveryWayOfMovingBetweenThem) {
  Object* grand = E().CreateObject("grand");
  Object* parent = E().CreateObject("parent");
  parent->transform().SetParent(&grand->transform());
  b->transform().SetParent(&parent->transform());
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), b);
  // Moved by a grandparent.
  grand->transform().SetPosition({0, -30, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, -30}), b);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  // Taken to another parent that moved first, keeping its place, then the new parent moves.
  Object* other = E().CreateObject("other");
  other->transform().SetPosition({100, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, -30}), b);
  b->transform().SetParent(&other->transform());
  EXPECT_EQ(Physics2D::OverlapPoint({5, -30}), b);
  other->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::OverlapPoint({5, -30}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({130, -95}), b);
  // Moved while inactive, then active again.
  b->object()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({130, -95}), nullptr);
  b->transform().SetPosition({-40, 0, 0});
  b->object()->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({-40, 0}), b);
  // A teleport right after a step, and a moved object destroyed before the next query.
  Steps(1);
  MoveTo(a, {0, 400});
  Object* gone = Make("gone", {0, 0}, "Ground");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 400}), a);
  gone->transform().SetPosition({3, 3, 0});
  E().Destroy(gone);
  Steps(1);
  MoveTo(f, {-200, -200});
  EXPECT_EQ(Physics2D::OverlapPoint({-201, -200}), f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 400}), a);
}

TEST_F(QueryRoom, LayerChangesApplyToQueriesAtOnce) {
  int ground = Mask({"Ground"});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ground), a);
  a->object()->SetLayer(L("Ignore Raycast"));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ground), nullptr);
  // The default mask leaves out "Ignore Raycast".
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, kAllLayers), a);
}

TEST_F(PhysicsTest, TouchBoxesAreHitByRaysFromTheCamera) {
  Object* slot = E().CreateObject("slot");
  slot->transform().SetPosition({3, 0, 0});
  Object* child = E().CreateObject("touch", &slot->transform());
  auto* box = child->AddComponent<BoxCollider3D>();
  box->SetSize({2, 1.3f, 0.5f});
  RaycastHit3D h = Physics3D::Raycast({3.5f, 0.2f, -10}, {0, 0, 1});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.transform()->parent(), &slot->transform());
  EXPECT_NEAR(h.distance, 9.75f, 1e-5f);
  EXPECT_NEAR(h.point.z, -0.25f, 1e-5f);
  EXPECT_NEAR(h.normal.z, -1, 1e-5f);
  EXPECT_FALSE(Physics3D::Raycast({5, 0, -10}, {0, 0, 1}));
  EXPECT_FALSE(Physics3D::Raycast({3.5f, 0.2f, -10}, {0, 0, 1}, 5));
  // Turned a quarter, the box is 1.3 wide: x 3.8 misses.
  EXPECT_TRUE(Physics3D::Raycast({3.8f, 0, -10}, {0, 0, 1}));
  child->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(Physics3D::Raycast({3.8f, 0, -10}, {0, 0, 1}));
  EXPECT_TRUE(Physics3D::Raycast({3, 0.9f, -10}, {0, 0, 1}));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics3D::Raycast({3, 0, -10}, {0, 0, 1}));
  box->SetEnabled(true);
  slot->SetActive(false);
  EXPECT_FALSE(Physics3D::Raycast({3, 0, -10}, {0, 0, 1}));
}

}  // namespace
}  // namespace phys_test
