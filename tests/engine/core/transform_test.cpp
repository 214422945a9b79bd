// Parent/child placement: world and local conversions, rotation, scale and mirroring.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Builds small parent and child trees and compares placement, child order and the log of changed
// transforms with values worked out by hand. A child's local point is scaled by its parent, then
// rotated, then moved, and the inverse calls must undo that in reverse. The log is reached through
// static functions, not through one object, so its test empties it before making changes of its
// own.
class TransformTest : public qmtest::EngineTest {};

// Compares with a tolerance because a 90 degree turn computed in floats rarely gives exact zeros.
// The text names the case that failed.
void ExpectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(TransformTest, WorldAndLocalThroughRotatedScaledAndMirroredParents) {
  struct Case {
    const char* name;
    Vec3 parent_pos, parent_euler, parent_scale;
    Vec3 child_local;
    Vec3 child_world;
  };
  // For "rotated+scaled", (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2).
  // "mirrored+rotated" fixes the order: (1, 0) becomes (-1, 0) and then (0, -1), while turning
  // before scaling would give (0, 1).
  const Case cases[] = {
      {"plain", {10, 5, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 0}, {11, 7, 0}},
      {"rotated", {10, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {10, 1, 0}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
      {"rotated+scaled", {10, 0, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {10, 2, 0}},
      {"mirrored", {5, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {2, 1, 0}, {3, 1, 0}},
      {"mirrored+rotated", {0, 0, 0}, {0, 0, 90}, {-1, 1, 1}, {1, 0, 0}, {0, -1, 0}},
      {"depth", {0, 0, 2}, {0, 0, 0}, {1, 1, 3}, {0, 0, 1}, {0, 0, 5}},
  };
  for (const Case& c : cases) {
    eng::Object* p = E().CreateObject("p");
    p->transform().SetLocalPosition(c.parent_pos);
    p->transform().SetLocalEulerAngles(c.parent_euler);
    p->transform().SetLocalScale(c.parent_scale);
    eng::Object* ch = E().CreateObject("c", &p->transform());
    ch->transform().SetLocalPosition(c.child_local);
    ExpectNear(ch->transform().position(), c.child_world, c.name);
    ExpectNear(p->transform().TransformPoint(c.child_local), c.child_world, c.name);
    ExpectNear(p->transform().InverseTransformPoint(c.child_world), c.child_local, c.name);
    // Setting the world position gives the local one back.
    ch->transform().SetLocalPosition({0, 0, 0});
    // The local position was zeroed just before, so the match below can come only from this call.
    ch->transform().SetPosition(c.child_world);
    ExpectNear(ch->transform().localPosition(), c.child_local, c.name);
    E().Destroy(p);
  }
}

TEST_F(TransformTest, MirroringShowsInLossyScaleAndVectorsButNotInDirections) {
  eng::Object* p = E().CreateObject("p");
  p->transform().SetLocalScale({-1, 1, 1});
  eng::Object* c = E().CreateObject("c", &p->transform());
  c->transform().SetLocalScale({2, 2, 1});
  // Scales multiply axis by axis down the tree: -1 * 2 = -2 on x.
  EXPECT_EQ(c->transform().lossyScale(), (Vec3{-2, 2, 1}));
  // A vector takes on scale and rotation, so it shows the mirror, unlike the direction below.
  Vec2 v = c->transform().TransformVector({1, 0});
  EXPECT_NEAR(v.x, -2.f, 1e-5f);
  EXPECT_NEAR(v.y, 0.f, 1e-5f);
  Vec2 d = c->transform().TransformDirection({1, 0});  // rotation only
  EXPECT_NEAR(d.x, 1.f, 1e-5f);
  // Re-parenting with the world placement kept undoes the mirror in the local scale.
  c->transform().SetParent(nullptr, true);
  // Without a parent, local and world scale are the same, so the mirrored -2 moves into the local
  // scale. Back under the mirrored parent it becomes -2 / -1 = 2.
  EXPECT_EQ(c->transform().localScale(), (Vec3{-2, 2, 1}));
  c->transform().SetParent(&p->transform(), true);
  EXPECT_EQ(c->transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
  eng::Object* a = E().CreateObject("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetLocalEulerAngles({0, 0, 30});
  eng::Object* c = E().CreateObject("c");
  c->transform().SetPosition({12, 3, 0});
  c->transform().SetLocalEulerAngles({0, 0, 45});

  c->transform().SetParent(&a->transform(), true);
  ExpectNear(c->transform().position(), {12, 3, 0}, "world kept");
  EXPECT_NEAR(c->transform().eulerAngles().z, 45.f, 1e-4f);
  // The world angle stays at 45, so the local one is 45 - 30 = 15.
  EXPECT_NEAR(c->transform().localEulerAngles().z, 15.f, 1e-4f);

  Vec3 local = c->transform().localPosition();
  // With false the local numbers are kept and the object may jump in the world; at the root those
  // numbers are its world position.
  c->transform().SetParent(nullptr, false);
  ExpectNear(c->transform().position(), local, "local kept");

  // Cycles are refused.
  c->transform().SetParent(&a->transform(), false);
  // c already hangs under a, so this would close a loop. The call changes nothing: a stays at the
  // root and c stays its child.
  a->transform().SetParent(&c->transform(), true);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(c->transform().IsChildOf(&a->transform()));
}

TEST_F(TransformTest, WorldRotationAndSelfSpaceTranslate) {
  eng::Object* p = E().CreateObject("p");
  p->transform().SetLocalEulerAngles({0, 0, 90});
  eng::Object* c = E().CreateObject("c", &p->transform());
  c->transform().SetEulerAngles({0, 0, 180});
  // 180 in the world under a parent turned by 90 leaves 90 as the local angle.
  EXPECT_NEAR(c->transform().localEulerAngles().z, 90.f, 1e-4f);
  c->transform().Translate({1, 0, 0});  // along its own +x, which points to world -x
  ExpectNear(c->transform().position(), {-1, 0, 0}, "translate");
  Vec2 r = c->transform().right();
  EXPECT_NEAR(r.x, -1.f, 1e-5f);
  EXPECT_NEAR(r.y, 0.f, 1e-5f);
  EXPECT_NEAR(p->transform().eulerAngles().z, 90.f, 1e-4f);
  p->transform().SetLocalEulerAngles({0, 0, -90});
  EXPECT_NEAR(p->transform().eulerAngles().z, 270.f, 1e-4f);  // world angles are 0..360
}

TEST_F(TransformTest, FindBySlashPathAndSiblingOrder) {
  eng::Object* root = E().CreateObject("root");
  eng::Object* arm = E().CreateObject("arm", &root->transform());
  eng::Object* hand = E().CreateObject("hand", &arm->transform());
  eng::Object* leg = E().CreateObject("leg", &root->transform());
  EXPECT_EQ(root->transform().Find("arm/hand"), &hand->transform());
  EXPECT_EQ(E().Find("root/arm/hand"), hand);
  EXPECT_EQ(root->transform().Find("hand"), nullptr);  // direct children only
  EXPECT_EQ(leg->transform().GetSiblingIndex(), 1);
  leg->transform().SetAsFirstSibling();
  EXPECT_EQ(leg->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(root->transform().GetChild(1), &arm->transform());
  arm->SetActive(false);
  // The hand itself is still switched on, but its parent is off, and that is enough for Find to
  // pass over it.
  EXPECT_EQ(E().Find("root/arm/hand"), nullptr);
  // A bare name is matched at any depth here, unlike Transform::Find above.
  EXPECT_EQ(E().FindIncludingInactive("hand"), hand);
}

// Children taken off anywhere (front, middle, back, in runs) leave the others in order, whatever is
// asked next: the list, a child by index, a sibling index, a reorder, a search, a switch-off.
TEST_F(TransformTest, ChildrenTakenOffLeaveTheRestInOrder) {
  eng::Object* root = E().CreateObject("root");
  std::vector<eng::Object*> kids;
  for (int i = 0; i < 10; ++i) kids.push_back(E().CreateObject("k" + std::to_string(i), &root->transform()));
  auto names = [&] {
    std::string s;
    for (const eng::Transform* t : root->transform().children()) s += t->object()->name() + " ";
    return s;
  };
  // Leaves k2 k3 k4 k6 k7 k8, so k2 is child 0 and k6 has index 3.
  for (int i : {0, 1, 5, 9}) kids[static_cast<size_t>(i)]->transform().SetParent(nullptr);
  EXPECT_EQ(root->transform().childCount(), 6u);
  EXPECT_EQ(root->transform().GetChild(0), &kids[2]->transform());
  EXPECT_EQ(kids[6]->transform().GetSiblingIndex(), 3);
  kids[2]->transform().SetParent(nullptr);
  kids[8]->transform().SetAsFirstSibling();
  kids[3]->transform().SetAsLastSibling();
  kids[0]->transform().SetParent(&root->transform());
  // From k3 k4 k6 k7 k8, moving k8 first and k3 last gives k8 k4 k6 k7 k3, and k0 joins at the
  // end.
  EXPECT_EQ(names(), "k8 k4 k6 k7 k3 k0 ");
  EXPECT_EQ(root->transform().Find("k7"), &kids[7]->transform());
  root->SetActive(false);
  for (int i : {8, 4, 6, 7, 3, 0}) EXPECT_FALSE(kids[static_cast<size_t>(i)]->activeInHierarchy()) << i;
  // k5 was taken off earlier, so switching off its former parent must not reach it.
  EXPECT_TRUE(kids[5]->activeInHierarchy());
  // A long run given up from the front, as a pool recycles a room's pieces.
  eng::Object* holder = E().CreateObject("holder");
  std::vector<eng::Object*> run;
  for (int i = 0; i < 300; ++i)
    run.push_back(E().CreateObject("r" + std::to_string(i), &holder->transform()));
  // Nothing is asked between the removals, so all 299 gaps are still to be accounted for when the
  // count and child 0 are read.
  for (int i = 0; i < 299; ++i) run[static_cast<size_t>(i)]->transform().SetParent(nullptr);
  ASSERT_EQ(holder->transform().childCount(), 1u);
  EXPECT_EQ(holder->transform().GetChild(0), &run.back()->transform());
}

}  // namespace

namespace {

// The log of changed transforms: each once however often it changed, a parent change counted, a
// freed transform's slot emptied, and a new epoch every time it is taken.
TEST_F(TransformTest, TheTouchLogHoldsEachChangedTransformOnce) {
  using eng::Transform;
  eng::Object* a = E().CreateObject("a");
  eng::Object* b = E().CreateObject("b");
  std::vector<Transform*> taken;
  // Empties the log of whatever was there before, so the entries checked below come from this
  // test. The epoch returned stays current until the next take.
  const uint64_t epoch = Transform::TakeTouchLog(&taken);
  EXPECT_EQ(Transform::TouchLogEpoch(), epoch);
  EXPECT_TRUE(Transform::TouchLog().empty());
  a->transform().SetPosition({1, 2, 0});
  a->transform().SetLocalScale({2, 2, 1});
  b->transform().SetParent(&a->transform());
  a->transform().Translate({1, 0, 0});
  // a changed three times and b once; each is listed once, in the order of its first change.
  EXPECT_EQ(Transform::TouchLog(), (std::vector<Transform*>{&a->transform(), &b->transform()}));
  E().Destroy(b);
  E().Step(E().time().fixedDeltaTime);
  // (The step may move transforms of its own after these two.)
  ASSERT_GE(Transform::TouchLog().size(), 2u);
  EXPECT_EQ(Transform::TouchLog()[0], &a->transform());
  // The slot of a destroyed transform is set to null, not removed, so later entries keep their
  // place and readers must skip nulls.
  EXPECT_EQ(Transform::TouchLog()[1], nullptr);
  // The epoch rises with each take, so code that remembers an older one can tell that the log has
  // been emptied since.
  EXPECT_GT(Transform::TakeTouchLog(&taken), epoch);
  EXPECT_EQ(taken[0], &a->transform());
  EXPECT_TRUE(Transform::TouchLog().empty());
  a->transform().SetLocalPosition({0, 0, 0});
  a->transform().SetLocalPosition({1, 0, 0});
  // Taking the log must also let a transform be listed again; if a still counted as logged, these
  // changes would be lost.
  EXPECT_EQ(Transform::TouchLog(), std::vector<Transform*>{&a->transform()});
}

}  // namespace
