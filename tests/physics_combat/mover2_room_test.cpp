// A body walking through a demo room: floor, a 30 degree slope up to a plateau ending in a ledge,
// a one-way platform to jump through and drop down from, a 45 degree slope, a 30 degree descent and
// a wall. Each phase checks what the mover reports on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_combat/mover2.h"
#include "tests/core/gl_room_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kTan30 = 0.57735027f;

class DemoRoomWalk : public qmtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    eng::time().deltaTime = dt;
    Ground({30, -1}, {60, 2});                                       // floor, top at 0
    Poly("slope30_up", {{5, 0}, {10, 5 * kTan30}, {10, 0}});         // 30 degrees up
    Ground({12.5f, 5 * kTan30 / 2}, {5, 5 * kTan30});                // plateau to x 15, then the ledge
    Owp({{20, 2}, {26, 2}});                                         // a one-way platform
    Poly("slope45_up", {{30, 0}, {34, 4}, {34, 0}});                 // 45 degrees up
    Ground({35, 2}, {2, 4});                                         // top from x 34 to 36
    Poly("slope30_down", {{36, 4}, {36 + 4 / kTan30, 0}, {36, 0}});  // 30 degrees down
    Ground({50.5f, 5}, {1, 10});                                     // the wall at x 50
    auto* bc = Box("walker", GL::num_layer_PLAYER, {2, 0.7f}, {0.8f, 1.4f});
    m = bc->gameObject()->AddComponent<Mover2>();
    m->is_vizu = true;
  }

  // One fixed step of a simple walker: gravity, ground contact, a jump request.
  void Step(bool jump = false) {
    const Mover2::CollisionInfo& ci = m->collision_info;
    if (ci.below)
      vy = jump ? 14.f : -1.f;
    else if (ci.above)
      vy = 0.f;
    else
      vy -= 40.f * dt;
    last = m->Move({vx * dt, vy * dt, 0});
  }
  // Steps until `done` holds (at most max steps); returns whether it held.
  bool Until(const std::function<bool()>& done, int max = 2000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  float X() const { return m->transform().position().x; }
  float Bottom() const { return m->transform().position().y - 0.7f; }

  const float dt = 0.02f;
  float vx = 5.f, vy = 0.f;
  Vec3 last{};
  Mover2* m = nullptr;
};

TEST_F(DemoRoomWalk, WalksClimbsDropsAndLandsAsTheRulesSay) {
  const Mover2::CollisionInfo& ci = m->collision_info;
  // Lands and walks on the floor.
  ASSERT_TRUE(Until([&] { return ci.below; }));
  EXPECT_NEAR(Bottom(), 0.f, 1e-4f);

  // Up the 30 degree slope: the horizontal step is |x| cos^2(30).
  ASSERT_TRUE(Until([&] { return ci.climbing_slope && X() > 6.5f; }));
  Step();
  EXPECT_TRUE(ci.climbing_slope);
  EXPECT_NEAR(ci.slope_angle, 30.f, 1e-3f);
  EXPECT_NEAR(last.x, 0.1f * 0.75f, 1e-4f);
  EXPECT_NEAR(last.y, 0.1f * 0.75f * kTan30, 1e-4f);
  EXPECT_TRUE(ci.below);

  // Onto the plateau, level again.
  ASSERT_TRUE(Until([&] { return X() > 12.f; }));
  EXPECT_TRUE(ci.below);
  EXPECT_FALSE(ci.climbing_slope);
  EXPECT_NEAR(Bottom(), 5 * kTan30, 1e-3f);

  // Off the ledge: falling, then back on the floor.
  ASSERT_TRUE(Until([&] { return !ci.below; }));
  EXPECT_GT(X(), 15.f - 0.4f);
  ASSERT_TRUE(Until([&] { return ci.below; }));
  EXPECT_NEAR(Bottom(), 0.f, 1e-4f);

  // Jump under the one-way platform: rises through it unhindered and lands on top.
  ASSERT_TRUE(Until([&] { return X() > 21.f; }));
  Step(true);
  float peak = Bottom();
  bool stopped_going_up = false;
  for (int i = 0; i < 200 && !(ci.below && Bottom() > 1.f); ++i) {
    Step();
    if (vy > 0 && ci.above) stopped_going_up = true;
    peak = std::max(peak, Bottom());
  }
  EXPECT_FALSE(stopped_going_up);
  EXPECT_GT(peak, 2.f);
  EXPECT_TRUE(ci.below);
  EXPECT_NEAR(Bottom(), 2.f, 1e-4f);

  // A ledge drop: through the platform to the floor.
  vx = 0.f;
  ASSERT_TRUE(m->PerformLedgeDrop(0.25f, false));
  ASSERT_TRUE(Until([&] { return ci.below && Bottom() < 1.f; }, 200));
  EXPECT_NEAR(Bottom(), 0.f, 1e-4f);
  EXPECT_FALSE(m->PerformLedgeDrop(0.25f, true));  // floor: nothing to drop through

  // Up the 45 degree slope.
  vx = 5.f;
  ASSERT_TRUE(Until([&] { return ci.climbing_slope && X() > 31.f; }));
  Step();
  EXPECT_NEAR(ci.slope_angle, 45.f, 1e-3f);
  EXPECT_NEAR(last.x, 0.05f, 1e-4f);  // 0.1 cos^2(45)
  EXPECT_NEAR(last.y, 0.05f, 1e-4f);

  // Down the 30 degree slope on the other side, following its surface.
  ASSERT_TRUE(Until([&] { return ci.descending_slope && X() > 38.f; }));
  Step();
  EXPECT_TRUE(ci.descending_slope);
  EXPECT_TRUE(ci.below);
  EXPECT_NEAR(ci.slope_angle, 30.f, 1e-3f);
  EXPECT_NEAR(last.x, 0.075f, 1e-4f);
  EXPECT_NEAR(last.y, -0.1f * 0.75f * kTan30 - 0.0f, 2e-3f);

  // Into the wall: stopped flush against it.
  ASSERT_TRUE(Until([&] { return ci.right; }));
  EXPECT_NEAR(X() + 0.4f, 50.f, 1e-4f);
  Step();
  EXPECT_TRUE(ci.right);
  EXPECT_NEAR(last.x, 0.f, 1e-4f);
}

}  // namespace
