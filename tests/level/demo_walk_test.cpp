// A body walks through the first demo room as the level builder builds it from its level file:
// flat floor, the wall of the ledge, onto the ledge and off it, up the 45 degree slope, over the
// plateau, down the 4-in-7 slope, into the concave rock, over its pillars, up through the one-way
// edge and down through it again. The body is the player's: box 0.5625 x 1.4375, its mover on the
// friendly rule with the mover's own ray counts and slope limits, moved on the fixed step.
//
// Room geometry in world units (a tile is 1; column c spans [c - 0.5, c + 0.5], row r from the top
// spans [126.5 - r, 127.5 - r]), read from tools/levels/demo_room_01.lvl:
//   floor top 107.5; walls end at x 1.5 and begin at x 45.5
//   ledge x 9.5..15.5, top 111.5
//   45 degree slope from (17.5, 107.5) up to (21.5, 111.5); plateau x 21.5..27.5, top 111.5
//   slope down from (27.5, 111.5) to (34.5, 107.5): 4 down in 7 across
//   concave rock: pillars x 35.5..36.5 and 40.5..41.5 up to 111.5, the hollow between them at 108.5
//   the gap x 41.5..43.5 on the floor; the breakable block x 43.5..45.5 up to 109.5
//   one-way edge at y 113.5 from x 41.5 to 45.5
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/gl.h"
#include "physics_combat/mover2.h"
#include "tests/level/level_test_support.h"

namespace leveltest {
namespace {

using eng::Vec3;

constexpr float kFloor = 107.5f;
constexpr float kLedgeTop = 111.5f;
constexpr float kHollow = 108.5f;
constexpr float kOwp = 113.5f;
constexpr float kHalfW = 0.5625f / 2, kHalfH = 1.4375f / 2;
constexpr float kSkin = Mover2::skin_width;
constexpr float kDt = 0.02f;
constexpr float kWalk = 5.f;      // units per second: 0.1 per step
constexpr float kGravity = 40.f;  // units per second squared
// The slope down: 4 in 7, about 29.74 degrees; cos^2 = 49/65.
constexpr float kDownTan = 4.f / 7.f;
constexpr float kDownCos2 = 49.f / 65.f;
const float kDownAngle = static_cast<float>(std::atan(4.0 / 7.0) * 180.0 / 3.14159265358979323846);

// The owner of the mover: on each fixed step, the walk speed and gravity (a jump when asked for and
// standing) make the displacement of the step. Hovering moves by nothing.
class Walker : public eng::Component {
 public:
  Mover2* mover = nullptr;
  float vx = 0.f, vy = 0.f;
  float jump = 0.f;  // take-off speed of the next jump from the ground
  bool hover = false;
  int steps = 0;
  Vec3 last{};

  void FixedUpdate() override {
    const Mover2::CollisionInfo& ci = mover->collision_info;
    if (hover) {
      vy = 0.f;
      last = mover->Move({0, 0, 0});
    } else {
      if (ci.below || (ci.above && vy > 0.f)) vy = 0.f;
      if (jump > 0.f && ci.below) {
        vy = jump;
        jump = 0.f;
      }
      vy = std::max(vy - kGravity * eng::time().deltaTime, -15.f);
      last = mover->Move({vx * eng::time().deltaTime, vy * eng::time().deltaTime, 0});
    }
    ++steps;
  }
};

class DemoWalk : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
    ASSERT_EQ(AllErrors(), "");
    eng::Object* body = E().CreateObject("Vizu");
    body->SetLayer(GL::num_layer_PLAYER);
    body->AddComponent<eng::BoxCollider2D>()->SetSize({2 * kHalfW, 2 * kHalfH});
    m = body->AddComponent<Mover2>();
    m->is_vizu = true;
    m->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_FRIENDLY);
    w = body->AddComponent<Walker>();
    w->mover = m;
  }

  // Puts the body's bottom centre at (x, bottom).
  void Place(float x, float bottom) { m->transform().SetPosition({x, bottom + kHalfH, 0}); }
  // Places the body standing still above (x, ground) and lets it land there.
  void Land(float x, float ground) {
    Place(x, ground + 0.2f);
    w->hover = false;
    w->vx = 0.f;
    Step();
    ASSERT_TRUE(Until([&] { return ci().below; }, 100));
    ASSERT_NEAR(Bottom(), ground, 2e-4f);
  }
  // One frame with exactly one fixed step.
  void Step() {
    const int before = w->steps;
    Frames(1, kDt);
    ASSERT_EQ(w->steps, before + 1);
  }
  // Steps until `done` holds, at most `max` steps; whether it held. `each` runs after every step.
  bool Until(const std::function<bool()>& done, int max = 400, const std::function<void()>& each = {}) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Step();
      if (each) each();
    }
    return done();
  }
  float X() const { return m->transform().position().x; }
  float Bottom() const { return m->transform().position().y - kHalfH; }
  const Mover2::CollisionInfo& ci() const { return m->collision_info; }
  // Flat ground under the body: the step went its full way sideways and none down.
  void ExpectWalkingOnFlat(float ground) {
    EXPECT_TRUE(ci().below);
    EXPECT_FALSE(ci().climbing_slope);
    EXPECT_FALSE(ci().descending_slope);
    EXPECT_FALSE(ci().left || ci().right || ci().above);
    EXPECT_EQ(ci().slope_angle, 0.f);
    EXPECT_NEAR(w->last.x, w->vx * kDt, 1e-5f);
    EXPECT_NEAR(w->last.y, 0.f, 1e-4f);
    EXPECT_NEAR(Bottom(), ground, 2e-4f);
  }

  Mover2* m = nullptr;
  Walker* w = nullptr;
};

TEST_F(DemoWalk, WalksClimbsDropsAndLandsThroughTheRoom) {
  // The mover as built: the friendly rule's mask, its own ray counts and slope limits.
  EXPECT_EQ(m->obs_react_mask, int(GL::mask_GROUND_LIFTABLE_OWP_ENEMY));
  EXPECT_EQ(m->horizontal_ray_count, 4);
  EXPECT_EQ(m->vertical_ray_count, 4);
  EXPECT_EQ(m->max_climb_angle, 80.f);
  EXPECT_EQ(m->max_descend_angle, 75.f);

  // Dropped half a unit above the floor: lands on it.
  Place(5.f, kFloor + 0.5f);
  ASSERT_TRUE(Until([&] { return ci().below; }));
  EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
  EXPECT_NEAR(X(), 5.f, 1e-5f);
  EXPECT_FALSE(m->PerformLedgeDrop(0.25f, false));  // solid ground: nothing to drop through
  EXPECT_LE(m->_ignore_owp_time, 0.f);

  // Walks the floor to the ledge's wall (90 degrees, steeper than the climb limit): stopped flush.
  w->vx = kWalk;
  Step();
  ExpectWalkingOnFlat(kFloor);
  ASSERT_TRUE(Until([&] { return ci().right; }));
  EXPECT_NEAR(X() + kHalfW, 9.5f, 1e-4f);
  Step();
  EXPECT_TRUE(ci().right);
  EXPECT_TRUE(ci().below);
  EXPECT_FALSE(ci().climbing_slope);
  EXPECT_NEAR(w->last.x, 0.f, 1e-4f);
  EXPECT_NEAR(X() + kHalfW, 9.5f, 1e-4f);

  // Jumps up the wall while holding right: held out of it until clear of its top, then onto it.
  w->jump = 20.f;
  bool entered_wall = false;
  ASSERT_TRUE(Until([&] { return ci().below && Bottom() > kFloor + 1.f; }, 200,
                    [&] {
                      if (Bottom() < kLedgeTop - 0.02f && X() + kHalfW > 9.5f + 1e-4f) entered_wall = true;
                    }));
  EXPECT_FALSE(entered_wall);
  EXPECT_NEAR(Bottom(), kLedgeTop, 2e-4f);
  EXPECT_GT(X() - kHalfW, 9.5f);
  Step();
  ExpectWalkingOnFlat(kLedgeTop);

  // Walks off the ledge's far end: the first step with no ground is the one whose leftmost ray
  // (the bottom-left corner moved by the step) has passed x 15.5.
  ASSERT_TRUE(Until([&] { return !ci().below; }));
  const float corner = X() - kHalfW + kSkin;
  EXPECT_GT(corner, 15.5f);
  EXPECT_LE(corner - w->last.x, 15.5f + 1e-4f);
  EXPECT_FALSE(ci().left || ci().right || ci().above);
  // The ground scans look from the corners of the last move: that move began with the back corner
  // still over the ledge's end.
  EXPECT_NEAR(m->DistanceToGround(1.f), kSkin, 1e-4f);
  EXPECT_EQ(m->VizuScanSlopeAngles().x, 0.f);
  EXPECT_EQ(m->VizuScanSlopeAngles().y, -1.f);

  // Lets go of right: falls straight down the 4 units and lands on the floor.
  w->vx = 0.f;
  Step();
  EXPECT_NEAR(m->DistanceToGround(10.f), (Bottom() - w->last.y) + kSkin - kFloor, 2e-4f);
  EXPECT_EQ(m->DistanceToGround(1.f), 100.f);
  EXPECT_EQ(m->VizuScanSlopeAngles().x, -1.f);
  EXPECT_EQ(m->VizuScanSlopeAngles().y, -1.f);
  const float x_off = X();
  ASSERT_TRUE(Until([&] { return ci().below; }, 100));
  EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
  EXPECT_NEAR(X(), x_off, 1e-5f);
  EXPECT_GT(-w->vy * kDt, -w->last.y);  // the landing step was cut short

  // Up the 45 degree slope. Its first step walks to the foot and climbs the rest; on the slope the
  // inset bottom-right corner stays on the surface (x cos^2 45 across, as much up).
  w->vx = kWalk;
  ASSERT_TRUE(Until([&] { return ci().climbing_slope; }, 100));
  auto on_45 = [&] { return kFloor + (X() + kHalfW - kSkin - 17.5f); };
  EXPECT_NEAR(ci().slope_angle, 45.f, 1e-3f);
  EXPECT_NEAR(Bottom(), on_45(), 1e-3f);
  ASSERT_TRUE(Until([&] { return X() > 19.5f; }, 100));
  Step();
  EXPECT_TRUE(ci().climbing_slope);
  EXPECT_TRUE(ci().below);
  EXPECT_FALSE(ci().right);
  EXPECT_NEAR(ci().slope_angle, 45.f, 1e-3f);
  EXPECT_NEAR(ci().slope_angle_old, 45.f, 1e-3f);
  EXPECT_NEAR(w->last.x, 0.05f, 1e-4f);
  EXPECT_NEAR(w->last.y, 0.05f, 1e-4f);
  EXPECT_NEAR(Bottom(), on_45(), 1e-3f);
  // Under the feet: the front corner touches the slope, the back one is over 0.5 above it.
  EXPECT_EQ(m->VizuScanSlopeAngles().x, -1.f);
  EXPECT_NEAR(m->VizuScanSlopeAngles().y, 45.f, 1e-3f);

  // Over the top onto the plateau, level again.
  ASSERT_TRUE(Until([&] { return X() > 23.5f; }, 100));
  Step();
  ExpectWalkingOnFlat(kLedgeTop);

  // Down the far slope, following its surface: the step goes x cos^2(a) across and the surface's
  // drop under it down, with the inset bottom-left corner on the surface.
  ASSERT_TRUE(Until([&] { return ci().descending_slope && X() > 30.5f; }, 100));
  Step();
  EXPECT_TRUE(ci().descending_slope);
  EXPECT_TRUE(ci().below);
  EXPECT_FALSE(ci().climbing_slope);
  EXPECT_NEAR(ci().slope_angle, kDownAngle, 1e-3f);
  EXPECT_NEAR(w->last.x, 0.1f * kDownCos2, 1e-4f);
  EXPECT_NEAR(w->last.y, -0.1f * kDownCos2 * kDownTan, 1e-4f);
  EXPECT_NEAR(Bottom(), kLedgeTop - (X() - kHalfW + kSkin - 27.5f) * kDownTan, 1e-3f);
  EXPECT_NEAR(m->VizuScanSlopeAngles().x, kDownAngle, 1e-3f);

  // Onto the floor and into the rock's first pillar.
  ASSERT_TRUE(Until([&] { return ci().right; }, 100));
  EXPECT_NEAR(X() + kHalfW, 35.5f, 1e-4f);
  EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
  EXPECT_TRUE(ci().below);
  EXPECT_FALSE(ci().descending_slope);

  // Over the pillar into the rock's hollow, then against the second pillar.
  w->jump = 20.f;
  ASSERT_TRUE(Until([&] { return ci().below && X() > 36.5f; }, 200));
  EXPECT_NEAR(Bottom(), kHollow, 2e-4f);
  EXPECT_GT(X() - kHalfW, 36.5f);
  EXPECT_LT(X() + kHalfW, 40.5f);
  ASSERT_TRUE(Until([&] { return ci().right; }, 100));
  EXPECT_NEAR(X() + kHalfW, 40.5f, 1e-4f);
  EXPECT_NEAR(Bottom(), kHollow, 2e-4f);

  // Over the second pillar; right is let go once the body is clear of it, and it drops into the
  // gap before the breakable block.
  w->jump = 18.f;
  Step();
  ASSERT_TRUE(Until([&] { return X() - kHalfW > 41.55f; }, 100));
  EXPECT_FALSE(ci().below);
  EXPECT_GT(Bottom(), kLedgeTop);
  w->vx = 0.f;
  const float x_gap = X();
  ASSERT_TRUE(Until([&] { return ci().below; }, 100));
  EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
  EXPECT_NEAR(X(), x_gap, 1e-5f);
  EXPECT_LT(X() + kHalfW, 43.5f);

  // Straight up through the one-way edge: never stopped on the way up; lands on it from above.
  w->jump = 25.f;
  bool stopped_going_up = false;
  float peak = Bottom();
  Step();
  ASSERT_TRUE(Until([&] { return ci().below; }, 200,
                    [&] {
                      if (w->last.y > 0.f && w->vy > 0.f && (ci().above || w->last.y < w->vy * kDt - 1e-4f))
                        stopped_going_up = true;
                      peak = std::max(peak, Bottom());
                    }));
  EXPECT_FALSE(stopped_going_up);
  EXPECT_GT(peak, kOwp + 1.f);
  EXPECT_NEAR(Bottom(), kOwp, 2e-4f);
  EXPECT_NEAR(X(), x_gap, 1e-5f);
  Step();
  ExpectWalkingOnFlat(kOwp);

  // A ledge drop falls through it to the floor of the gap.
  EXPECT_TRUE(m->PerformLedgeDrop(0.1f, true));
  EXPECT_LE(m->_ignore_owp_time, 0.f);  // only asked
  ASSERT_TRUE(m->PerformLedgeDrop(0.1f, false));
  EXPECT_FLOAT_EQ(m->_ignore_owp_time, 0.1f);
  Step();
  EXPECT_FALSE(ci().below);
  EXPECT_LT(Bottom(), kOwp);
  ASSERT_TRUE(Until([&] { return ci().below; }, 100));
  EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
  EXPECT_NEAR(X(), x_gap, 1e-5f);
}

TEST_F(DemoWalk, ALedgeDropLastsUntilItsTimerRunsOut) {
  // On the one-way edge above the gap. The drop's time counts down in every move, also in moves of
  // nothing; the fall starts after `waits` such moves.
  struct Case {
    int waits;
    bool falls_through;
  };
  for (Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{6, false}}) {
    SCOPED_TRACE(c.waits);
    Land(42.5f, kOwp);
    ASSERT_TRUE(m->PerformLedgeDrop(0.09f, false));
    w->hover = true;
    for (int i = 0; i < c.waits; ++i) Step();
    if (c.waits > 0) {
      EXPECT_FALSE(ci().below);  // a move of nothing clears the contacts
    }
    EXPECT_NEAR(Bottom(), kOwp, 2e-4f);
    w->hover = false;
    Step();
    if (c.falls_through) {
      EXPECT_FALSE(ci().below);
      EXPECT_LT(Bottom(), kOwp);
      ASSERT_TRUE(Until([&] { return ci().below; }, 100));
      EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
    } else {
      EXPECT_TRUE(ci().below);
      EXPECT_NEAR(Bottom(), kOwp, 2e-4f);
      EXPECT_LE(m->_ignore_owp_time, 0.f);
    }
  }
}

TEST_F(DemoWalk, TheClimbLimitDecidesWhetherThe45DegreeSlopeIsAWall) {
  // A slope of exactly the limit is climbed; a steeper one stops the body at its foot.
  for (float limit : {45.f, 44.f}) {
    SCOPED_TRACE(limit);
    m->max_climb_angle = limit;
    Land(16.5f, kFloor);
    w->vx = kWalk;
    ASSERT_TRUE(Until([&] { return ci().right || ci().climbing_slope; }, 50));
    if (limit == 45.f) {
      EXPECT_TRUE(ci().climbing_slope);
      EXPECT_FALSE(ci().right);
      ASSERT_TRUE(Until([&] { return X() > 20.f; }, 100));
      EXPECT_NEAR(Bottom(), kFloor + (X() + kHalfW - kSkin - 17.5f), 1e-3f);
    } else {
      EXPECT_FALSE(ci().climbing_slope);
      EXPECT_NEAR(X() + kHalfW, 17.5f + kSkin, 1e-4f);
      EXPECT_NEAR(Bottom(), kFloor, 2e-4f);
      for (int i = 0; i < 5; ++i) Step();
      EXPECT_TRUE(ci().right);
      EXPECT_NEAR(X() + kHalfW, 17.5f + kSkin, 1e-4f);
    }
  }
}

TEST_F(DemoWalk, TheRoomClockCountsFromTheBuildersLoadTime) {
  ASSERT_EQ(QM2::services.time_level_loaded, &LevelBuildLogic::time_level_loaded);
  Frames(10, kDt);
  EXPECT_NEAR(GL::SecsSinceLevelLoaded(), 0.2f, kDt + 1e-4f);
}

}  // namespace
}  // namespace leveltest
