// Body-box fitting: growth within the free room, the one-way allowance, moving stuck bodies out of
// walls and the fit test with its ignore list.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/core/gl_room_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class BoxFitTest : public qmtest::RoomTest {
 protected:
  // A player-style body box of size (1, 1) with its bottom at y 0, centred on x 0.
  eng::BoxCollider2D* Body(Vec2 center = {0, 0.5f}, Vec2 size = {1, 1}) {
    return Box("body", GL::num_layer_PLAYER, center, size);
  }
  // The player's masks and skins.
  void Grow(eng::BoxCollider2D* bc, Vec2 size, Vec2 offset, bool all_at_once) {
    GL::C_SetHitbox(bc, size, offset, GL::mask_GROUND_LIFTABLE_ENEMY, GL::mask_GROUND_LIFTABLE_OWP_ENEMY,
                    GL::mask_GROUND_LIFTABLE_ENEMY, 0.2f, 0.015f, 0.01f, all_at_once);
  }
  static void ExpectBounds(eng::BoxCollider2D* bc, Vec2 lo, Vec2 hi) {
    eng::Bounds2D b = bc->bounds();
    EXPECT_NEAR(b.min.x, lo.x, 1e-4f);
    EXPECT_NEAR(b.min.y, lo.y, 1e-4f);
    EXPECT_NEAR(b.max.x, hi.x, 1e-4f);
    EXPECT_NEAR(b.max.y, hi.y, 1e-4f);
  }
};

TEST_F(BoxFitTest, UnderALowCeilingTheBoxGrowsOnlyIntoTheRoomThereIs) {
  Ground({0, -0.5f}, {10, 1});  // floor, top at 0
  eng::BoxCollider2D* ceiling =
      Box("ceiling", GL::num_layer_GROUND, {0, 1.8f}, {10, 1});  // 0.3 above the box
  eng::BoxCollider2D* bc = Body();
  Vec2 g = GL::_CalculateGrowthInY(bc, {1, 2}, GL::mask_GROUND, GL::mask_GROUND, 0.2f, 0.01f);
  EXPECT_NEAR(g.x, 0.3f, 1e-5f);
  EXPECT_EQ(g.y, 0.f);  // standing on the floor

  Grow(bc, {1, 2}, {0, 0}, true);  // the whole height must fit: nothing happens
  ExpectBounds(bc, {-0.5f, 0}, {0.5f, 1});
  EXPECT_EQ(bc->size(), (Vec2{1, 1}));

  Grow(bc, {1, 2}, {0, 0}, false);  // as far as it can: 0.3 upward
  ExpectBounds(bc, {-0.5f, 0}, {0.5f, 1.3f});
  EXPECT_NEAR(bc->size().y, 1.3f, 1e-5f);
  // Later calls go on once the ceiling is gone.
  eng::engine().Destroy(ceiling->gameObject());
  Grow(bc, {1, 2}, {0, 0}, false);
  EXPECT_NEAR(bc->size().y, 2.f, 1e-5f);
}

TEST_F(BoxFitTest, GrowthSplitsBetweenTheSides) {
  struct Case {
    const char* what;
    float above, below;  // free room (a ceiling / floor that far away; < 0: none)
    Vec2 growth;         // (up, down) for a growth of 1
  };
  for (Case c : {Case{"2 above, 0.2 below", 2, 0.2f, {0.8f, 0.2f}}, Case{"open", -1, -1, {0.5f, 0.5f}},
                 Case{"0.3 above, 0.4 below", 0.3f, 0.4f, {0.3f, 0.4f}}, Case{"boxed in", 0, 0, {0, 0}},
                 Case{"0.1 above, open below", 0.1f, -1, {0.1f, 0.9f}}}) {
    SCOPED_TRACE(c.what);
    eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    eng::BoxCollider2D* bc = Body({0, 5.5f});  // y 5..6
    if (c.above >= 0) Ground({0, 6 + c.above + 0.5f}, {10, 1});
    if (c.below >= 0) Ground({0, 5 - c.below - 0.5f}, {10, 1});
    Vec2 g = GL::_CalculateGrowthInY(bc, {1, 2}, GL::mask_GROUND, GL::mask_GROUND, 0.2f, 0.01f);
    EXPECT_NEAR(g.x, c.growth.x, 1e-5f);
    EXPECT_NEAR(g.y, c.growth.y, 1e-5f);
  }
}

TEST_F(BoxFitTest, ShrinkingTakesEquallyFromBothSides) {
  eng::BoxCollider2D* bc = Body({0, 5}, {1, 2});
  EXPECT_EQ(GL::_CalculateGrowthInY(bc, {1, 1}, GL::mask_GROUND, GL::mask_GROUND, 0.2f, 0.01f),
            (Vec2{-0.5f, -0.5f}));
  Grow(bc, {0.5f, 1}, {0, 0}, true);
  ExpectBounds(bc, {-0.25f, 4.5f}, {0.25f, 5.5f});
  EXPECT_EQ(bc->transform().position(), (Vec3{0, 5, 0}));
}

TEST_F(BoxFitTest, OneWayPlatformWithinTheAllowanceGivesNoRoomBelow) {
  Owp({{-5, 5}, {5, 5}});  // 0.15 below the box
  eng::BoxCollider2D* bc = Body({0, 5.65f});
  EXPECT_EQ(GL::_CalculateGrowthInY(bc, {1, 2}, GL::mask_GROUND, GL::mask_GROUND_OWP, 0.2f, 0.01f),
            (Vec2{1, 0}));
  // Beyond the allowance it is room like any other.
  bc->transform().SetPosition({0, 5.75f, 0});
  Vec2 g = GL::_CalculateGrowthInY(bc, {1, 2}, GL::mask_GROUND, GL::mask_GROUND_OWP, 0.2f, 0.01f);
  EXPECT_NEAR(g.x, 0.75f, 1e-5f);
  EXPECT_NEAR(g.y, 0.25f, 1e-5f);
  // Ground that close still counts as room.
  eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  Ground({0, 4.5f}, {10, 1});
  bc = Body({0, 5.65f});
  g = GL::_CalculateGrowthInY(bc, {1, 2}, GL::mask_GROUND, GL::mask_GROUND_OWP, 0.2f, 0.01f);
  EXPECT_NEAR(g.x, 0.85f, 1e-5f);
  EXPECT_NEAR(g.y, 0.15f, 1e-5f);
}

TEST_F(BoxFitTest, WidthGrowsWithinTheWalls) {
  Ground({-1.2f, 2}, {1, 10});  // wall 0.2 to the left (x up to -0.7 ... body from -0.5)
  eng::BoxCollider2D* bc = Body({0, 5.5f});
  Vec2 g = GL::_CalculateGrowthInX(bc, {2, 1}, GL::mask_GROUND, 0.015f);
  EXPECT_NEAR(g.x, 0.2f, 1e-5f);
  EXPECT_NEAR(g.y, 0.8f, 1e-5f);
  GL::C_SetHitbox(bc, {2, 1}, {0, 0}, GL::mask_GROUND, GL::mask_GROUND, GL::mask_GROUND, 0.2f, 0.015f, 0.01f,
                  true);
  ExpectBounds(bc, {-0.7f, 5}, {1.3f, 6});
}

TEST_F(BoxFitTest, OffsetsAndFacing) {
  // Same size, same offset: nothing changes.
  eng::BoxCollider2D* bc = Body({0, 5.5f});
  Grow(bc, {1, 1}, {0, 0}, true);
  EXPECT_EQ(bc->transform().position(), (Vec3{0, 5.5f, 0}));
  // Same size, new offset: the box stays where it is and the object moves.
  Grow(bc, {1, 1}, {0.1f, -0.2f}, true);
  ExpectBounds(bc, {-0.5f, 5}, {0.5f, 6});
  EXPECT_EQ(bc->offset(), (Vec2{0.1f, -0.2f}));
  EXPECT_NEAR(bc->transform().position().x, -0.1f, 1e-5f);
  EXPECT_NEAR(bc->transform().position().y, 5.7f, 1e-5f);

  // Facing left (mirrored), growing in open space: placed at (cx + 0.1, cy + 0.2).
  eng::BoxCollider2D* left = Box("left", GL::num_layer_PLAYER, {10, 5.5f}, {1, 1});
  left->transform().SetLocalScale({-1, 1, 1});
  left->transform().SetPosition({10, 5.5f, 3});
  Grow(left, {1, 2}, {0.1f, -0.2f}, true);
  EXPECT_NEAR(left->transform().position().x, 10.1f, 1e-5f);
  EXPECT_NEAR(left->transform().position().y, 5.7f, 1e-5f);
  EXPECT_EQ(left->transform().position().z, 3.f);
  ExpectBounds(left, {9.5f, 4.5f}, {10.5f, 6.5f});
}

TEST_F(BoxFitTest, StuckBodiesAreMovedOutOfWalls) {
  Ground({-5.3f, 0}, {10, 100});             // a tall wall whose right face is at -0.3
  eng::BoxCollider2D* bc = Body({0, 0.5f});  // box from x -0.5: 0.2 inside the wall
  bc->transform().SetPosition({0, 0.5f, 4});
  GL::C_UnstickPlatbox(bc, GL::mask_GROUND);
  // Up stays in the wall; up-right (0.33, 0.33) comes before right and is free.
  EXPECT_NEAR(bc->transform().position().x, 0.33f, 1e-5f);
  EXPECT_NEAR(bc->transform().position().y, 0.83f, 1e-5f);
  EXPECT_EQ(bc->transform().position().z, 0.f);
  // A free body stays where it is.
  GL::C_UnstickPlatbox(bc, GL::mask_GROUND);
  EXPECT_NEAR(bc->transform().position().x, 0.33f, 1e-5f);
  // Buried deep: no free probe within 24 rings, it stays.
  Ground({0, 0}, {100, 100});
  bc->transform().SetPosition({1, 1, 0});
  GL::C_UnstickPlatbox(bc, GL::mask_GROUND);
  EXPECT_EQ(bc->transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(BoxFitTest, FitTestIgnoresListedTags) {
  eng::BoxCollider2D* foe = Box("ghost", GL::num_layer_ENEMY, {0, 1.5f}, {1, 1}, GL::tag_enemy_ghost);
  Vec3 at{0, 1, 0};
  int mask = GL::mask_GROUND_LIFTABLE_ENEMY;
  EXPECT_TRUE(
      GL::C_PlatboxWillNotCollide(at, {1, 1}, {0, 0}, mask, 0.02f, GL::overhead_collisions_to_ignore));
  EXPECT_FALSE(GL::C_PlatboxWillNotCollide(at, {1, 1}, {0, 0}, mask, 0.02f));
  foe->gameObject()->SetTag("Untagged");
  EXPECT_FALSE(
      GL::C_PlatboxWillNotCollide(at, {1, 1}, {0, 0}, mask, 0.02f, GL::overhead_collisions_to_ignore));
  foe->gameObject()->SetTag(GL::tag_enemy_ghost);
  Ground({0.3f, 1.2f}, {0.2f, 0.2f});  // an untagged wall among the overlaps
  EXPECT_FALSE(
      GL::C_PlatboxWillNotCollide(at, {1, 1}, {0, 0}, mask, 0.02f, GL::overhead_collisions_to_ignore));
  // The offset moves the box (not mirrored): clear of everything.
  EXPECT_TRUE(GL::C_PlatboxWillNotCollide(at, {1, 1}, {5, 0}, mask, 0.02f));
  // The skin keeps touching boxes apart: a box flush against the foe's bottom fits.
  EXPECT_TRUE(GL::C_PlatboxWillNotCollide({0, 0.5f, 0}, {1, 1}, {0, 0}, GL::mask_ENEMY, 0.02f));
}

}  // namespace
