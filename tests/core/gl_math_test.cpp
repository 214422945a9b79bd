/*
 * Pins down the helper functions in GL with worked numbers: angles and vectors, projectile launch
 * and easing, random offsets, text conversions, and debug printing and drawing. Angles are in
 * degrees, counted anticlockwise from the positive x axis. The random helpers draw from the
 * engine's generator, so their test runs on the fixture and can reseed it to replay the draws. The
 * drawing tests replace GL's line sink with a lambda that stores what it is given, and then
 * inspect the stored lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/gl.h"
#include "engine/core/numtext.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(GLAngles, Vector2ToAngleAtTheAxesAndBetween) {
  // The results do not share one range: (-1, -1) gives -135, but straight down gives 270. Code
  // that compares such angles has to normalise them first, for instance with M_PositiveFloatMod,
  // which turns -135 into 225.
  struct Case {
    eng::Vec2 v;
    float deg;
  } cases[] = {{{0, 0}, 0}, {{0, 5}, 90}, {{0, -5}, 270}, {{-3, 0}, 180},
               {{2, 0}, 0}, {{1, 1}, 45}, {{1, -1}, -45}, {{-1, -1}, -135}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GL::M_Vector2ToAngle(c.v), c.deg) << c.v.x << "," << c.v.y;
  // Straight down is 270 while a direction just right of it is about -90.
  EXPECT_NEAR(GL::M_Vector2ToAngle({0.001f, -1}), -90.f, 0.1f);
}

TEST(GLAngles, AngleToQuadrantPutsBoundariesInTheLowerSector) {
  // Sectors are centred on multiples of 360 / n. With n = 4, sector 0 runs from -45 to 45, so 45.5
  // falls in sector 1 and 315.5 is back in sector 0. Angles outside one turn are wrapped: -500
  // equals 220, which lies between 135 and 225, hence sector 2. A sector count of 0 gives 0.
  struct Case {
    float angle;
    int n;
    int sector;
  } cases[] = {{0, 4, 0},   {45, 4, 0},     {45.5f, 4, 1}, {90, 4, 1},   {180, 4, 2},
               {270, 4, 3}, {315.5f, 4, 0}, {-46, 4, 3},   {-44, 4, 0},  {22.5f, 8, 0},
               {23, 8, 1},  {-400, 4, 0},   {720, 4, 0},   {-500, 4, 2}, {100, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GL::M_AngleToQuadrant(c.angle, c.n), c.sector) << c.angle << " with " << c.n;
}

TEST(GLAngles, MirrorsModAndLeftTest) {
  // This mirror swaps left and right: 180 minus the angle, brought into one turn. For 200 that is
  // -20, hence 340.
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis(30), 150);
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis(180), 0);
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis(200), 340);
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis(-30), 210);
  // This one swaps up and down: 360 minus the angle. An input of 0 yields 360, not 0, so the upper
  // end is a possible result.
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis2(30), 330);
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis2(0), 360);
  EXPECT_FLOAT_EQ(GL::M_MirrorAngle_X_axis2(400), 320);
  EXPECT_FLOAT_EQ(GL::M_PositiveFloatMod(-30, 360), 330);
  EXPECT_FLOAT_EQ(GL::M_PositiveFloatMod(360, 360), 0);
  // Both limits are exclusive: straight up and straight down do not count as left.
  EXPECT_FALSE(GL::IsLeft(90));
  EXPECT_FALSE(GL::IsLeft(270));
  EXPECT_TRUE(GL::IsLeft(90.01f));
  EXPECT_TRUE(GL::IsLeft(269.9f));
}

TEST(GLVectors, SumOneDirectionsAreNotUnitVectors) {
  // The absolute components add up to the second argument, so 45 degrees with 1 gives 0.5 and 0.5,
  // a vector about 0.71 long. C_GetVector2FromAngle below gives the true length instead.
  eng::Vec2 v = GL::M_AngleToVector2(45, 1);
  EXPECT_NEAR(v.x, 0.5f, 1e-6);
  EXPECT_NEAR(v.y, 0.5f, 1e-6);
  eng::Vec2 w = GL::M_AngleToVector2(180, 3);
  EXPECT_NEAR(w.x, -3.f, 1e-5);
  EXPECT_NEAR(w.y, 0.f, 1e-5);
  eng::Vec2 c = GL::C_GetVector2FromAngle(45, 2);
  EXPECT_NEAR(c.Length(), 2.f, 1e-5);

  // |3| + |-1| = 4, so the components become 3/4 and -1/4. A zero vector has a sum of 0 and comes
  // back as zero instead of being divided.
  EXPECT_EQ(GL::M_Vector2MakeSum1({3, -1}), eng::Vec2(0.75f, -0.25f));
  EXPECT_EQ(GL::M_Vector2MakeSum1({0, 0}), eng::Vec2(0, 0));
  EXPECT_EQ(GL::M_Vector3MakeSum1({1, 1, 50}), eng::Vec2(0.5f, 0.5f));  // z takes no part
  EXPECT_EQ(GL::M_Vector3MakeSum1({0, 0, 50}), eng::Vec2(0, 0));
  EXPECT_EQ(GL::M_Vec2VelocityChange({0, 0}, {10, -4}, 1.5f), eng::Vec2(15, -6));  // unclamped
  eng::Vec2 p = GL::M_GetPointOnCircle({1, 2, 7}, 2, 90);
  EXPECT_NEAR(p.x, 1.f, 1e-5);
  EXPECT_NEAR(p.y, 4.f, 1e-5);
  // The limit is inclusive on both sides. 0.25 has an exact binary form, so no rounding blurs the
  // comparison.
  EXPECT_TRUE(GL::M_InRange(0, 0.25f, 0.25f));
  EXPECT_TRUE(GL::M_InRange(0, 0.25f, -0.25f));
  EXPECT_FALSE(GL::M_InRange(0, 0.25f, 0.2501f));
}

TEST(GLMotion, LaunchVelocityPassesThroughTheTarget) {
  eng::Vec3 start{1, 2, 0}, target{7, -6, 0};
  float speed = 5, g = -25;
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(start, target, speed, g);
  // The offsets 6 and -8 give the distance 10, so the flight takes 2 seconds. Putting the velocity
  // back into the motion equation must end at the target: with v = (3, 21), x is 1 + 6 = 7 and y
  // is 2 + 42 - 50 = -6.
  float t = 10.f / speed;  // distance 10
  EXPECT_NEAR(start.x + v.x * t, target.x, 1e-4);
  EXPECT_NEAR(start.y + v.y * t + g * t * t / 2, target.y, 1e-4);
  // Zero flight time and zero speed give no velocity rather than infinities.
  EXPECT_EQ(GL::M_CalculateProjectileArcVelocity(start, start, speed, g), eng::Vec2(0, 0));
  EXPECT_EQ(GL::M_CalculateProjectileArcVelocity(start, target, 0, g), eng::Vec2(0, 0));
}

TEST(GLMotion, EasingEquations) {
  // t elapsed, b start, c change, d duration.
  EXPECT_FLOAT_EQ(GL::EQ_EaseOutQuad(0, 2, 10, 4), 2);
  EXPECT_FLOAT_EQ(GL::EQ_EaseOutQuad(4, 2, 10, 4), 12);
  // At half time ease-out has covered three quarters of the change, 2 + 7.5, and ease-in one
  // quarter, 2 + 2.5.
  EXPECT_FLOAT_EQ(GL::EQ_EaseOutQuad(2, 2, 10, 4), 9.5f);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInQuad(2, 2, 10, 4), 4.5f);
  // At a quarter of the time the quadratic form has covered 1/8 of the change and the cubic 1/16.
  // The values at three quarters mirror these: 10 - 1.25 and 10 - 0.625.
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutQuad(1, 0, 10, 4), 1.25f);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutQuad(2, 0, 10, 4), 5);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutQuad(3, 0, 10, 4), 8.75f);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutCubic(1, 0, 10, 4), 0.625f);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutCubic(3, 0, 10, 4), 9.375f);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutCirc(2, 0, 10, 4), 5);
  EXPECT_FLOAT_EQ(GL::EQ_EaseInOutCirc(4, 0, 10, 4), 10);
  // (8 / 4) squared is 4, far past the end value of 1, so the caller has to stop at the duration.
  EXPECT_FLOAT_EQ(GL::EQ_EaseInQuad(8, 0, 1, 4), 4);  // t is not clamped
  EXPECT_NEAR(GL::EQ_SineBackAndForth(1, 2), 1.f, 1e-6);
  EXPECT_NEAR(GL::EQ_SineBackAndForth(2, 2), 0.f, 1e-6);
}

class GLRandomTest : public qmtest::EngineTest {};

TEST_F(GLRandomTest, RandomOffsetsStayInTheirRanges) {
  for (int i = 0; i < 200; ++i) {
    float p = GL::M_RandomPitch(1, 0.1f);
    EXPECT_GE(p, 0.9f - 1e-6f);
    EXPECT_LE(p, 1.1f + 1e-6f);
    eng::Vec2 pick = GL::M_PickupStyleVec2(3, 8);
    EXPECT_LE(std::fabs(pick.x), 3.f + 1e-5f);
    // The height lies between half of the second argument and all of it, here 4 to 8, so the
    // vector points upwards.
    EXPECT_GE(pick.y, 4.f - 1e-5f);
    EXPECT_LE(pick.y, 8.f + 1e-5f);
    eng::Vec3 loc = GL::M_GetLocationWithDevi({10, 20, 5}, {1, 2});
    EXPECT_EQ(loc.z, 0.f);
    EXPECT_LE(std::fabs(loc.x - 10), 1.f + 1e-5f);
    EXPECT_LE(std::fabs(loc.y - 20), 2.f + 1e-5f);
    eng::Vec2 unit = GL::M_GetRandomVec2(4, true);
    // A zero vector has no direction and cannot be scaled to length 1, so it is exempt.
    if (unit.x != 0 || unit.y != 0) {
      EXPECT_NEAR(unit.Length(), 1.f, 1e-5);
    }
    eng::Color c = GL::C_GetNearbyColor({0.5f, 0.5f, 0.5f, 1}, 0.1f, 0.3f);
    EXPECT_EQ(c.a, 0.3f);
    EXPECT_LE(std::fabs(c.r - 0.5f), 0.1f + 1e-5f);
  }
  // Same seed, same draws: the order of draws is part of the behaviour.
  E().random().Seed(7);
  eng::Vec2 a = GL::M_GetRandomVec2(1, false);
  E().random().Seed(7);
  // Declarators in one declaration are initialised from left to right, so r1 is the first draw and
  // r2 the second. Each is mapped from 0..1 to -1..1 by 2r - 1.
  float r1 = E().random().Value(), r2 = E().random().Value();
  EXPECT_FLOAT_EQ(a.x, 2 * r1 - 1);
  EXPECT_FLOAT_EQ(a.y, 2 * r2 - 1);
}

TEST(GLTexts, PolyLineParsing) {
  // Each coordinate is divided by the last argument: (16, -32) becomes (1, -2).
  std::vector<eng::Vec2> pts = GL::P_ParsePolyLine("0,0 16,-32 8.5,4", 16);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[1], eng::Vec2(1, -2));
  EXPECT_FLOAT_EQ(pts[2].x, 8.5f / 16);
  EXPECT_THROW(GL::P_ParsePolyLine("0,0 16", 16), eng::FormatError);
  EXPECT_THROW(GL::P_ParsePolyLine("0,0 1,x", 16), eng::FormatError);
  EXPECT_THROW(GL::P_ParsePolyLine("0,0  1,1", 16), eng::FormatError);  // empty point between two spaces
}

TEST(GLTexts, SmallConversions) {
  // The counter is a global, so it is set to a known start. The results cycle through ten values,
  // with 0 after 9.
  GL::_wait_frame_count = 0;
  std::vector<int> frames;
  for (int i = 0; i < 11; ++i) frames.push_back(GL::C_GetWaitFrame());
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));

  // The separator follows the last element too, so the text ends in ", ".
  EXPECT_EQ(GL::C_GetHashSetStringInt(std::vector<int>{3, -1}), "3, -1, ");
  EXPECT_EQ(GL::C_GetHashSetStringInt(std::set<int>{}), "");
  EXPECT_EQ(GL::C_GetHashSetStringString(std::vector<std::string>{"a", "b"}), "a, b, ");
  // An empty text contains no non-digit and passes, so code that goes on to convert it must test
  // for empty first.
  EXPECT_TRUE(GL::M_IsDigitsOnly(""));
  EXPECT_TRUE(GL::M_IsDigitsOnly("0123"));
  EXPECT_FALSE(GL::M_IsDigitsOnly("12a"));
  EXPECT_FALSE(GL::M_IsDigitsOnly("-1"));
  EXPECT_EQ(GL::ByteArrayToString({0x00, 0xab, 0x7F}), "00AB7F");
  EXPECT_EQ(GL::BitArrayToString({true, false, false, true}), "1001");

  std::vector<std::string> args{"a", "b", "c", "d"};
  EXPECT_EQ(GL::SubArray(args, 1, 2), (std::vector<std::string>{"b", "c"}));
  // A start equal to the size is accepted with a count of 0, whereas 3 + 2 in the next line runs
  // past the 4 elements.
  EXPECT_EQ(GL::SubArray(args, 4, 0), std::vector<std::string>{});
  EXPECT_THROW(GL::SubArray(args, 3, 2), std::out_of_range);
  EXPECT_THROW(GL::SubArray(args, -1, 1), std::out_of_range);
  EXPECT_THROW(GL::SubArray(args, 0, -1), std::out_of_range);
}

class GLDebugTest : public qmtest::EngineTest {
 protected:
  struct Line {
    eng::Vec2 a, b;
    eng::Color c;
    float t;
  };
  std::vector<Line> lines;
  void SetUp() override {
    EngineTest::SetUp();
    GL::debug_line_sink = [this](eng::Vec2 a, eng::Vec2 b, eng::Color c, float t) {
      lines.push_back({a, b, c, t});
    };
  }
  void TearDown() override {
    // The lambda captures this, so a draw after the fixture is destroyed would write into a dead
    // object. Clearing the sink prevents that.
    GL::debug_line_sink = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(GLDebugTest, PrintsArraysAndMasks) {
  // The second argument is the number of items per row; 0 turns the row breaks off.
  EXPECT_EQ(GL::D_PrintIntArrayToString({1, 2, 3}, 2), "1, 2, \n3, ");
  EXPECT_EQ(GL::D_PrintIntArrayToString({1, 2, 3}, 0), "1, 2, 3, ");
  EXPECT_EQ(GL::D_PrintMaskToString(GL::mask_PLAYER | GL::mask_GROUND), "Ground, Player");
  // A mask keeps no record of the order it was built in. Names come out by rising layer number, so
  // Water, layer 4, precedes Enemy.
  EXPECT_EQ(GL::D_PrintMaskToString(GL::mask_ENEMY_N_LISTENERS | GL::mask_WATER), "Water, Enemy, Listeners");
  EXPECT_EQ(GL::D_PrintMaskToString(0), "");
}

TEST_F(GLDebugTest, DrawsRectanglesAndPointsAsLines) {
  GL::D_DrawRect({0, 0}, {2, 1}, std::nullopt, 3.f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].a, eng::Vec2(0, 0));
  EXPECT_EQ(lines[0].b, eng::Vec2(2, 0));
  EXPECT_EQ(lines[1].b, eng::Vec2(2, 1));
  EXPECT_EQ(lines[2].b, eng::Vec2(0, 1));
  EXPECT_EQ(lines[3].b, eng::Vec2(0, 0));
  EXPECT_EQ(lines[0].c, eng::Color(1, 1, 1, 1));
  EXPECT_EQ(lines[0].t, 3.f);

  lines.clear();
  GL::D_DrawRect2({1, 1}, {2, 4}, GL::red_color, 0);
  ASSERT_EQ(lines.size(), 4u);
  // D_DrawRect2 takes a centre and a size, unlike D_DrawRect with its two corners: (1, 1) and (2,
  // 4) span (0, -1) to (2, 3).
  EXPECT_EQ(lines[0].a, eng::Vec2(0, -1));
  EXPECT_EQ(lines[1].b, eng::Vec2(2, 3));
  EXPECT_EQ(lines[0].c, eng::Color(1, 0, 0, 1));

  lines.clear();
  GL::D_DrawPoint({5, 5}, 1, 0.5f);
  // A point is drawn as two crossing diagonals, reaching half a unit to each side of (5, 5) here.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].a, eng::Vec2(4.5f, 5.5f));
  EXPECT_EQ(lines[0].b, eng::Vec2(5.5f, 4.5f));
  EXPECT_EQ(lines[0].c, eng::Color(0, 1, 1, 1));
  EXPECT_THROW(GL::D_DrawPoint({0, 0}, 1, 1, "nothex"), std::invalid_argument);
}

}  // namespace
