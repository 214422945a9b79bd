// The raycast mover in rooms built from level-style colliders: slopes, walls, one-way platforms,
// ledge drops and the team rules.
#include "physics_combat/mover2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/i_vizu_jumpable.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/liftable_mover.h"
#include "tests/core/gl_room_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using Rule = Mover2::MOVER_COLLISION_RULE;

// The player's side of a landing: the reactions the mover forwards.
struct JumpListener : IVizuScript {
  std::vector<std::pair<VIZU_JUMP_RXN, Vec3>> reactions;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  eng::Transform* GetTransform() override { return nullptr; }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  void InformVizuOfJumpRxn(VIZU_JUMP_RXN rxn, Vec3 v) override { reactions.emplace_back(rxn, v); }
};

// A foe that can be landed on: answers BOUNCE_FREE and asks for a bounce of (4, 7).
struct Bouncy : eng::Component, IVizuJumpable {
  int calls = 0;
  eng::Transform* bouncer = nullptr;
  std::vector<Vec3> seen;  // the displacement each call was handed
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* t, Vec3& velocity) override {
    ++calls;
    bouncer = t;
    seen.push_back(velocity);
    velocity = {4, 7, 0};
    return VIZU_JUMP_RXN::BOUNCE_FREE;
  }
};

class MoverTest : public qmtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    eng::time().deltaTime = 0.02f;
  }

  // A body box centred at `center` with a mover.
  Mover2* Body(Vec2 center, Vec2 size = {1, 1}, Rule rule = Rule::TEAM_FRIENDLY, int layer = -1,
               const std::string& tag = "Untagged") {
    auto* bc = Box("body", layer < 0 ? int(GL::num_layer_PLAYER) : layer, center, size, tag);
    auto* m = bc->gameObject()->AddComponent<Mover2>();
    m->SetCollisionRule(rule);
    return m;
  }
  static Vec2 Pos(Mover2* m) { return m->transform().position().xy(); }
  // Falls until the body stands (at most 200 steps of 0.1).
  static void Settle(Mover2* m) {
    for (int i = 0; i < 200; ++i) {
      m->Move({0, -0.1f, 0});
      if (m->collision_info.below) return;
    }
  }
  static float Tan(float deg) { return std::tan(deg * 3.14159265f / 180.f); }
};

// ---- slopes ----

TEST_F(MoverTest, DescendingAThirtyDegreeSlopeFollowsItsSurface) {
  // Slope rising to the right at 30 degrees; the body stands on it and walks left, down the slope.
  Poly("slope", {{0, 0}, {10, 10 * Tan(30)}, {10, 0}});
  Mover2* m = Body({6, 6});
  Settle(m);
  Vec2 before = Pos(m);
  Vec3 applied = m->Move({-1, -0.01f, 0});
  EXPECT_NEAR(applied.x, -0.75f, 1e-4f);
  EXPECT_NEAR(applied.y, -0.4330f, 1e-3f);
  EXPECT_NEAR(Pos(m).x - before.x, -0.75f, 1e-4f);
  EXPECT_TRUE(m->collision_info.descending_slope);
  EXPECT_TRUE(m->collision_info.below);
  EXPECT_NEAR(m->collision_info.slope_angle, 30.f, 1e-3f);
  EXPECT_EQ(m->collision_info.velocity_old, (Vec3{-1, -0.01f, 0}));

  // Steeper than max_descend_angle: the body walks off and falls instead of following.
  m->max_descend_angle = 29.f;
  m->Move({0, -0.1f, 0});
  m->Move({-1, -0.01f, 0});
  EXPECT_FALSE(m->collision_info.descending_slope);
}

TEST_F(MoverTest, DescentOnlyWhileMovingDown) {
  Poly("slope", {{0, 0}, {10, 10 * Tan(30)}, {10, 0}});
  Mover2* m = Body({6, 6});
  Settle(m);
  Vec3 applied = m->Move({-1, 0, 0});  // no downward component: no descent this step
  EXPECT_FALSE(m->collision_info.descending_slope);
  EXPECT_FLOAT_EQ(applied.x, -1.f);
  EXPECT_FLOAT_EQ(applied.y, 0.f);
}

TEST_F(MoverTest, ASlopeOfExactlyMaxClimbAngleIsClimbedASteeperOneStops) {
  struct Case {
    float max_climb;
    bool climbs;
  };
  for (Case c : {Case{45.f, true}, Case{44.9f, false}}) {
    SCOPED_TRACE(c.max_climb);
    eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    eng::time().deltaTime = 0.02f;
    Ground({0, -0.5f}, {40, 1});
    Poly("slope45", {{5, 0}, {15, 10}, {15, 0}});
    Mover2* m = Body({4, 0.5f});
    m->max_climb_angle = c.max_climb;
    Settle(m);
    Vec3 applied = m->Move({1, -0.01f, 0});  // the slope's foot is 0.5 ahead
    EXPECT_EQ(m->collision_info.climbing_slope, c.climbs);
    if (c.climbs) {
      EXPECT_TRUE(m->collision_info.below);
      EXPECT_NEAR(m->collision_info.slope_angle, 45.f, 1e-3f);
      EXPECT_GT(applied.y, 0.f);
      EXPECT_FALSE(m->collision_info.right);
    } else {
      EXPECT_TRUE(m->collision_info.right);
      // Stopped where the lowest ray (0.015 above the floor) meets the face.
      EXPECT_NEAR(Pos(m).x + 0.5f, 5.015f, 1e-3f);
    }
  }
}

TEST_F(MoverTest, ClimbingScalesTheStepAlongTheSlope) {
  // Already on a 30 degree slope (slope_angle_old = 30): the whole step goes along it.
  Poly("slope", {{0, 0}, {20, 20 * Tan(30)}, {20, 0}});
  Mover2* m = Body({8, 8});
  Settle(m);
  m->Move({0.2f, -0.01f, 0});  // first climbing step sets slope_angle
  Vec3 applied = m->Move({1, -0.01f, 0});
  EXPECT_TRUE(m->collision_info.climbing_slope);
  EXPECT_NEAR(applied.x, 0.75f, 1e-3f);  // |x| cos^2(30)
  EXPECT_NEAR(applied.y, 0.4330f, 1e-3f);
  // Jumping up the slope: a rise larger than the climb height is kept.
  applied = m->Move({1, 2, 0});
  EXPECT_FALSE(m->collision_info.climbing_slope);
  EXPECT_FLOAT_EQ(applied.y, 2.f);
}

TEST_F(MoverTest, OnlyTheLowestSidewaysRayStartsAClimb) {
  Ground({0, -0.5f}, {40, 1});
  // A 30 degree face that starts 0.4 above the floor: the lowest ray passes under it.
  Poly("raised_slope", {{5, 0.4f}, {10, 0.4f + 5 * Tan(30)}, {10, 0.4f}});
  Mover2* m = Body({4, 0.5f});
  Settle(m);
  Vec3 applied = m->Move({1.2f, -0.01f, 0});
  EXPECT_FALSE(m->collision_info.climbing_slope);
  EXPECT_TRUE(m->collision_info.right);
  EXPECT_LT(applied.x, 1.2f);
  // Rays 0 and 1 pass under the face; ray 2 (0.015 + 2 x 0.97 / 3 above the floor) meets it and is
  // treated as a wall.
  EXPECT_NEAR(Pos(m).x + 0.5f, 5.f + (0.015f + 2 * 0.97f / 3 - 0.4f) / Tan(30), 1e-3f);
}

TEST_F(MoverTest, WallsStopTheBodyAtTheSkin) {
  Ground({0, -0.5f}, {40, 1});
  Ground({6.5f, 3}, {1, 6});  // wall from x 6
  Mover2* m = Body({4, 0.5f});
  Settle(m);
  Vec3 applied = m->Move({3, -0.01f, 0});
  EXPECT_TRUE(m->collision_info.right);
  EXPECT_FALSE(m->collision_info.left);
  EXPECT_NEAR(Pos(m).x + 0.5f, 6.f, 1e-4f);  // the box touches the wall
  EXPECT_NEAR(applied.x, 1.5f, 1e-4f);
}

// ---- one-way platforms ----

TEST_F(MoverTest, MovingUpThroughAOneWayPlatformIsNeverStopped) {
  Owp({{0, 2}, {10, 2}});
  Mover2* m = Body({5, 1});
  Vec3 applied = m->Move({0.3f, 3, 0});
  EXPECT_FLOAT_EQ(applied.y, 3.f);
  EXPECT_FALSE(m->collision_info.above);
  // Sideways while moving up: not even the lowest ray is stopped by a platform in the way.
  Owp({{7, 3}, {7.5f, 6}});
  applied = m->Move({3, 0.5f, 0});
  EXPECT_FLOAT_EQ(applied.x, 3.f);
}

TEST_F(MoverTest, LandingOnALevelOneWayPlatformIsDecidedByTheEndRays) {
  struct Case {
    const char* what;
    float from_x, to_x;  // the platform's extent under the body (body from 4.5 to 5.5)
    bool lands;
  };
  // Ray x positions of a 1-wide body with 4 rays: 4.515, 4.838, 5.162, 5.485.
  for (Case c : {Case{"wide", 0, 10, true}, Case{"under the middle rays only", 4.7f, 5.3f, false},
                 Case{"under the first ray only", 4.0f, 4.6f, true},
                 Case{"under the last ray only", 5.4f, 6.f, true}}) {
    SCOPED_TRACE(c.what);
    eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    eng::time().deltaTime = 0.02f;
    Owp({{c.from_x, 2}, {c.to_x, 2}});
    Mover2* m = Body({5, 2.7f});
    Vec3 applied = m->Move({0, -0.5f, 0});
    EXPECT_EQ(m->collision_info.below, c.lands);
    if (c.lands)
      EXPECT_NEAR(m->transform().position().y - 0.5f, 2.f, 1e-4f);
    else
      EXPECT_FLOAT_EQ(applied.y, -0.5f);
  }
}

TEST_F(MoverTest, ALeaningPlatformCountsOnlyForTheRayOnItsHighSide) {
  // Rising to the right: the normal leans left (x < 0), so only the last (rightmost) ray lands.
  struct Case {
    float from_x, to_x;
    bool lands;
  };
  for (Case c : {Case{5.3f, 6.f, true}, Case{4.f, 4.7f, false}}) {
    eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    eng::time().deltaTime = 0.02f;
    Owp({{c.from_x, 2}, {c.to_x, 2.1f}});
    Mover2* m = Body({5, 2.8f});
    m->Move({0, -0.6f, 0});
    EXPECT_EQ(m->collision_info.below, c.lands) << c.from_x;
  }
}

TEST_F(MoverTest, SidewaysAPlatformBlocksOnlyTheLowestRayWhileNotRising) {
  Ground({0, -0.5f}, {40, 1});
  // A steep platform piece standing in the way at x 6: its face meets the rays.
  Owp({{6, 0}, {6.2f, 3}});
  Mover2* m = Body({4, 0.5f});
  Settle(m);
  m->Move({3, -0.01f, 0});
  EXPECT_TRUE(m->collision_info.right);  // the lowest ray hit it
  // Dropping through: ignored.
  eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  eng::time().deltaTime = 0.02f;
  Ground({0, -0.5f}, {40, 1});
  Owp({{6, 0}, {6.2f, 3}});
  m = Body({4, 0.5f});
  Settle(m);
  m->_ignore_owp_time = 1.f;
  Vec3 applied = m->Move({3, -0.01f, 0});
  EXPECT_FALSE(m->collision_info.right);
  EXPECT_FLOAT_EQ(applied.x, 3.f);
}

TEST_F(MoverTest, AfterALedgeDropTheBodyFallsThroughPlatformsUntilTheTimerEnds) {
  Owp({{0, 3}, {10, 3}});
  Owp({{0, 2.5f}, {10, 2.5f}});
  Owp({{0, 1}, {10, 1}});
  Mover2* m = Body({5, 3.6f});
  Settle(m);
  ASSERT_NEAR(m->transform().position().y, 3.5f, 1e-4f);
  float timer = m->_ignore_owp_time;
  EXPECT_TRUE(m->PerformLedgeDrop(0.05f, true));
  EXPECT_FLOAT_EQ(m->_ignore_owp_time, timer);  // only asked
  ASSERT_TRUE(m->PerformLedgeDrop(0.05f, false));
  EXPECT_FLOAT_EQ(m->_ignore_owp_time, 0.05f);
  // Each move counts the timer down by the frame time (0.02): 0.03, 0.01, -0.01.
  m->Move({0, -0.3f, 0});  // through the first platform
  EXPECT_FALSE(m->collision_info.below);
  m->Move({0, -0.3f, 0});  // through the second (timer 0.01 left)
  EXPECT_FALSE(m->collision_info.below);
  EXPECT_NEAR(m->transform().position().y, 2.9f, 1e-4f);
  Settle(m);  // the timer has run out: the lowest platform holds
  EXPECT_NEAR(m->transform().position().y, 1.5f, 1e-4f);
}

TEST_F(MoverTest, LedgeDropNeedsOneWayPlatformsOnlyUnderTheFeet) {
  struct Case {
    const char* what;
    std::string foe_tag;  // "" for no foe
    bool ground_under;
    bool drops;
  };
  for (Case c :
       {Case{"platform only", "", false, true}, Case{"ordinary foe beside", "Untagged", false, true},
        Case{"enemy_wall foe beside", "enemy_wall", false, false}, Case{"ground beside", "", true, false}}) {
    SCOPED_TRACE(c.what);
    eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
    eng::time().deltaTime = 0.02f;
    Owp({{0, 2}, {5.2f, 2}});
    if (!c.foe_tag.empty()) Box("foe", GL::num_layer_ENEMY, {5.6f, 1.8f}, {0.6f, 0.4f}, c.foe_tag);
    if (c.ground_under) Ground({5.6f, 1.8f}, {0.6f, 0.4f});
    Mover2* m = Body({5, 2.6f});
    Settle(m);
    float timer = m->_ignore_owp_time;
    EXPECT_EQ(m->PerformLedgeDrop(0.3f, false), c.drops);
    EXPECT_FLOAT_EQ(m->_ignore_owp_time, c.drops ? 0.3f : timer);
  }
  // On plain ground there is nothing to drop through.
  eng::Engine::Reset({qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  Ground({0, -0.5f}, {40, 1});
  Mover2* m = Body({4, 0.6f});
  Settle(m);
  EXPECT_FALSE(m->PerformLedgeDrop(0.3f, true));
}

// ---- team rules ----

TEST_F(MoverTest, ThePlayerLandingOnAPassableFoeBouncesAndStandsEvenWhileInjured) {
  JumpListener player;
  QM2::vizu_script = &player;
  for (const char* own_tag : {"Untagged", "player_injured"}) {
    SCOPED_TRACE(own_tag);
    player.reactions.clear();
    eng::BoxCollider2D* foe = Box("foe", GL::num_layer_ENEMY, {5, 0.5f}, {2, 1}, GL::tag_enemy_pass);
    Bouncy* b = foe->gameObject()->AddComponent<Bouncy>();
    Mover2* m = Body({5, 1.6f}, {1, 1}, Rule::TEAM_FRIENDLY, -1, own_tag);  // 0.1 above the foe
    m->is_vizu = true;
    Vec3 applied = m->Move({0, -0.5f, 0});
    EXPECT_TRUE(m->collision_info.below);
    EXPECT_NEAR(m->transform().position().y - 0.5f, 1.f, 1e-4f);  // stands on it
    EXPECT_NEAR(applied.y, -0.1f, 1e-4f);                         // its own displacement is only clipped
    ASSERT_GE(b->calls, 1);
    EXPECT_EQ(b->bouncer, &m->transform());
    EXPECT_EQ(b->seen[0], (Vec3{0, -0.5f, 0}));  // a copy of the displacement as asked
    ASSERT_FALSE(player.reactions.empty());
    EXPECT_EQ(player.reactions[0].first, VIZU_JUMP_RXN::BOUNCE_FREE);
    EXPECT_EQ(player.reactions[0].second, (Vec3{4, 7, 0}));
    eng::engine().Destroy(foe->gameObject());
    eng::engine().Destroy(m->gameObject());
  }
}

TEST_F(MoverTest, APassableFoeFarBelowIsPassedThrough) {
  JumpListener player;
  QM2::vizu_script = &player;
  eng::BoxCollider2D* foe = Box("foe", GL::num_layer_ENEMY, {5, 0.5f}, {2, 1}, GL::tag_enemy_pass);
  Bouncy* b = foe->gameObject()->AddComponent<Bouncy>();
  Mover2* m = Body({5, 2.0f});  // the corner is 0.5 above the foe's top
  m->is_vizu = true;
  Vec3 applied = m->Move({0, -1, 0});
  EXPECT_FALSE(m->collision_info.below);
  EXPECT_FLOAT_EQ(applied.y, -1.f);
  EXPECT_EQ(b->calls, 0);
  // Sideways a friendly body walks through it.
  applied = m->Move({2, 0, 0});
  EXPECT_FLOAT_EQ(applied.x, 2.f);
  EXPECT_FALSE(m->collision_info.right);
}

TEST_F(MoverTest, AnInjuredPlayerPassesThroughOrdinaryFoesAHealthyOneBounces) {
  JumpListener player;
  QM2::vizu_script = &player;
  eng::BoxCollider2D* foe = Box("foe", GL::num_layer_ENEMY, {5, 0.5f}, {2, 1});
  Bouncy* b = foe->gameObject()->AddComponent<Bouncy>();
  Mover2* m = Body({5, 1.6f}, {1, 1}, Rule::TEAM_FRIENDLY, -1, GL::tag_player_injured);
  m->is_vizu = true;
  Vec3 applied = m->Move({0, -0.5f, 0});
  EXPECT_FLOAT_EQ(applied.y, -0.5f);
  EXPECT_EQ(b->calls, 0);

  m->gameObject()->SetTag("Untagged");
  m->transform().SetPosition({5, 1.6f, 0});
  applied = m->Move({0, -0.5f, 0});
  EXPECT_TRUE(m->collision_info.below);
  EXPECT_GE(b->calls, 1);
  EXPECT_FALSE(player.reactions.empty());
  // A body that is not the player stands on the foe without any reaction.
  int calls = b->calls;
  Mover2* other = Body({2, 1.6f}, {1, 1}, Rule::TEAM_FRIENDLY, GL::num_layer_NPC);
  other->transform().SetPosition({5, 3.6f, 0});
  other->Move({0, -2.5f, 0});
  EXPECT_TRUE(other->collision_info.below);
  EXPECT_EQ(b->calls, calls);
}

TEST_F(MoverTest, FoesPassThroughAnInjuredPlayerSidewaysAndVertically) {
  eng::BoxCollider2D* player = Box("player", GL::num_layer_PLAYER, {6, 0.5f}, {1, 1}, GL::tag_player_injured);
  Mover2* foe = Body({4, 0.5f}, {1, 1}, Rule::TEAM_ENEMY, GL::num_layer_ENEMY);
  Vec3 applied = foe->Move({3, 0, 0});
  EXPECT_FLOAT_EQ(applied.x, 3.f);
  foe->transform().SetPosition({6, 2.5f, 0});
  applied = foe->Move({0, -2, 0});
  EXPECT_FLOAT_EQ(applied.y, -2.f);
  // A healthy player is an obstacle.
  player->gameObject()->SetTag("Untagged");
  foe->transform().SetPosition({4, 0.5f, 0});
  applied = foe->Move({3, 0, 0});
  EXPECT_TRUE(foe->collision_info.right);
  EXPECT_NEAR(applied.x, 1.f, 1e-4f);
  // A foe tagged enemy_passable passes through it as well.
  foe->gameObject()->SetTag(GL::tag_enemy_pass);
  applied = foe->Move({3, 0, 0});
  EXPECT_FLOAT_EQ(applied.x, 3.f);
}

TEST_F(MoverTest, GhostFoesAreNeverSolidForFriendlyBodies) {
  Box("ghost", GL::num_layer_ENEMY, {5, 0.5f}, {2, 1}, GL::tag_enemy_ghost);
  Ground({0, -0.5f}, {40, 1});
  Mover2* m = Body({5, 2.0f});
  m->is_vizu = true;
  Settle(m);
  EXPECT_NEAR(m->transform().position().y, 0.5f, 1e-4f);  // fell through to the ground
}

// ---- the rest of the interface ----

TEST_F(MoverTest, AZeroMoveClearsTheContactsAndCountsTheTimerDown) {
  Ground({0, -0.5f}, {40, 1});
  Mover2* m = Body({4, 0.6f});
  Settle(m);
  ASSERT_TRUE(m->collision_info.below);
  m->_ignore_owp_time = 0.5f;
  Vec2 before = Pos(m);
  Vec3 applied = m->Move({0, 0, 0});
  EXPECT_FALSE(m->collision_info.below);
  EXPECT_FLOAT_EQ(m->_ignore_owp_time, 0.48f);
  EXPECT_EQ(applied, (Vec3{0, 0, 0}));
  EXPECT_EQ(Pos(m), before);
}

TEST_F(MoverTest, RayCountsBelowTwoBecomeTwo) {
  Mover2* m = Body({0, 0}, {1, 2});
  m->horizontal_ray_count = 0;
  m->vertical_ray_count = 1;
  m->CalculateRaySpacing();
  EXPECT_EQ(m->horizontal_ray_count, 2);
  EXPECT_EQ(m->vertical_ray_count, 2);
  EXPECT_NEAR(m->horizontal_ray_spacing, 2 - 0.03f, 1e-5f);
  EXPECT_NEAR(m->vertical_ray_spacing, 1 - 0.03f, 1e-5f);
}

TEST_F(MoverTest, CollisionRulesSelectTheirMasks) {
  Mover2* m = Body({0, 0});
  m->SetCollisionRule(Rule::TEAM_ENEMY_NO_LIFTABLE);
  EXPECT_EQ(m->obs_react_mask, GL::mask_GROUND_OWP | GL::mask_PLAYER);
  m->ModifyCollisionRule(GL::mask_LIFTABLE, true);
  EXPECT_EQ(m->obs_react_mask, GL::mask_GROUND_OWP | GL::mask_PLAYER | GL::mask_LIFTABLE);
  m->ModifyCollisionRule(GL::mask_PLAYER, false);
  EXPECT_EQ(m->obs_react_mask, GL::mask_GROUND_LIFTABLE_OWP);
  m->SetCollisionRule(Rule::TEAM_NPC);
  EXPECT_EQ(m->obs_react_mask, GL::mask_GROUND_OWP);
  try {
    m->SetCollisionRule(static_cast<Rule>(9));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unimplemented MOVER COLLISION RULE!!!");
  }
  EXPECT_EQ(m->collision_rule, Rule::TEAM_NPC);
}

TEST_F(MoverTest, GroundDistanceAndSlopeScans) {
  Ground({0, -0.5f}, {10, 1});                           // ground up to x 5
  Poly("slope", {{-5, 0}, {-1, 0}, {-5, 4 * Tan(30)}});  // descending to the right at 30
  Mover2* m = Body({5, 2});                              // half over the ground's edge
  m->Move({0, 0, 0});
  EXPECT_NEAR(m->DistanceToGround(3), 1.515f, 1e-4f);  // from the corners, 0.015 inside the box
  EXPECT_FLOAT_EQ(m->DistanceToGround(1), 100.f);
  Settle(m);
  Vec2 angles = m->VizuScanSlopeAngles();
  EXPECT_FLOAT_EQ(angles.x, 0.f);   // the left corner is over the ground
  EXPECT_FLOAT_EQ(angles.y, -1.f);  // the right one over the gap
  m->transform().SetPosition({-3, 3, 0});
  Settle(m);
  EXPECT_NEAR(m->VizuScanSlopeAngles().x, 30.f, 1e-3f);
}

TEST_F(MoverTest, OutsideForceMoveKeepsTheContactsAndCarriesTheLiftable) {
  Ground({0, -0.5f}, {40, 1});
  Ground({6.5f, 3}, {1, 6});
  Mover2* m = Body({4, 0.6f});
  m->is_vizu = true;
  Settle(m);
  ASSERT_TRUE(m->collision_info.below);
  auto* carried = m->gameObject()->AddComponent<LiftableMover>();
  eng::Object* crate = eng::engine().CreateObject("crate");
  crate->SetLayer(GL::num_layer_LIFTABLE);
  crate->transform().SetPosition({0, 0.6f, 0});
  crate->AddComponent<eng::BoxCollider2D>();
  crate->AddComponent<eng::Rigidbody2D>();
  crate->AddComponent<BoxLogic>();
  carried->SnapObject(crate, &m->transform());

  Vec3 applied = m->OutsideForceMove({3, 0.25f, 0});
  EXPECT_TRUE(m->collision_info.below);  // not reset
  EXPECT_TRUE(m->collision_info.right);
  EXPECT_NEAR(applied.x, 1.5f, 1e-4f);  // clipped at the wall
  EXPECT_FLOAT_EQ(applied.y, 0.25f);    // y unchanged
  EXPECT_EQ(m->collision_info.velocity_old, (Vec3{3, 0.25f, 0}));
  EXPECT_NEAR(crate->transform().position().x, 1.5f, 1e-4f);  // the same clipped push

  carried->SetEnabled(false);
  m->OutsideForceMove({-1, 0, 0});
  EXPECT_NEAR(crate->transform().position().x, 1.5f, 1e-4f);
}

}  // namespace
