// Splitting level outlines into convex pieces, and the exact shape tests under the queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/geometry2d.h"

namespace {

using eng::Vec2;
namespace geom = eng::geom;

// Walks the corners with wrap-around and fails at the first right turn. A straight corner has a
// cross product of 0 and passes, so pieces may keep collinear points. An empty list passes too,
// which is why the caller checks the point count separately.
bool ConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Vec2::Cross(b - a, c - b) < -1e-6f) return false;
  }
  return true;
}

TEST(DecomposeConvex, PiecesAreConvexSmallAndCoverTheOutline) {
  std::vector<Vec2> circle12;
  for (int i = 0; i < 12; ++i)
    circle12.push_back({std::cos(i * 3.14159265f / 6), std::sin(i * 3.14159265f / 6)});
  std::vector<Vec2> comb{{0, 0}, {9, 0}};  // a bar with five teeth, then turned clockwise
  // Goes right to left along the top: each tooth adds its tip from (2t + 1, 3) to (2t, 3), then
  // the gap floor at y 1. For t = 4 that is (9, 3), (8, 3), (8, 1), (7, 1). The last tooth has no
  // gap after it, and the outline closes back to (0, 0).
  for (int t = 4; t >= 0; --t) {
    comb.push_back({2.f * t + 1, 3});
    comb.push_back({2.f * t, 3});
    if (t > 0) {
      comb.push_back({2.f * t, 1});
      comb.push_back({2.f * t - 1, 1});
    }
  }
  std::reverse(comb.begin(), comb.end());
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
  };
  const Case cases[] = {
      {"U shape", {{9, -1}, {13, -1}, {13, 2}, {12, 2}, {12, 0}, {10, 0}, {10, 2}, {9, 2}}},
      {"L shape clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}},
      {"convex 12-gon", circle12},
      {"comb", comb},
      {"closed with a repeated first point and duplicates",
       {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}}},
      {"collinear points on the sides", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto pieces = geom::DecomposeConvex(k.outline);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (const auto& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_GE(p.size(), 3u);
      EXPECT_TRUE(ConvexCcw(p));
      EXPECT_GT(geom::SignedArea(p), 0);
      area += geom::SignedArea(p);
      geom::Shape s;
      // A piece is only useful if the shape builder takes it, so its limits on size and area must
      // hold for the output of the split as well.
      EXPECT_TRUE(geom::MakeConvexPolygon(p.data(), static_cast<int>(p.size()), &s));
    }
    // The areas must add up to the whole outline: a lost piece lowers the sum and a doubled one
    // raises it. The U, for instance, gives 4 for its base and 2 for each arm, 8 in all. The
    // absolute value is needed because clockwise outlines have a negative signed area.
    EXPECT_NEAR(area, std::fabs(geom::SignedArea(k.outline)), 1e-4f);
  }
  // The bar is 9 by 1 and each of the five teeth is 1 by 2, so 9 + 10 = 19.
  EXPECT_NEAR(std::fabs(geom::SignedArea(comb)), 19, 1e-5f);
  // Outlines without usable area give an empty list: points on one line, fewer than three points,
  // and a triangle of area 5e-8.
  EXPECT_EQ(geom::DecomposeConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).size(), 0u);
  EXPECT_EQ(geom::DecomposeConvex({{0, 0}, {1, 0}}).size(), 0u);
  EXPECT_EQ(geom::DecomposeConvex({{0, 0}, {1, 0}, {1, 1e-7f}}).size(), 0u);
  EXPECT_EQ(geom::DecomposeConvex({{0, 0}, {4, 0}, {4, 4}, {0, 4}}).size(), 1u);
}

TEST(MakeConvexPolygon, RefusesWhatTheSimulationCannotTake) {
  geom::Shape s;
  const Vec2 welded[] = {{0, 0}, {0.001f, 0}, {0, 0.001f}, {0.002f, 0.002f}};
  EXPECT_FALSE(geom::MakeConvexPolygon(welded, 4, &s));
  const Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_FALSE(geom::MakeConvexPolygon(line, 3, &s));
  const Vec2 sliver[] = {{0, 0}, {1, 0}, {1, 0.000001f}};
  EXPECT_FALSE(geom::MakeConvexPolygon(sliver, 3, &s));
  // Comparisons with NaN are false, so a check such as "area below the limit" would not catch this
  // point by itself.
  const Vec2 nan[] = {{0, 0}, {1, 0}, {NAN, 1}};
  EXPECT_FALSE(geom::MakeConvexPolygon(nan, 3, &s));
  // A small piece far from the origin is no sliver: its area is measured where it stands.
  const Vec2 far_small[] = {
      {76.297821f, 61.481445f}, {76.314941f, 61.481445f}, {76.314941f, 61.498558f}, {76.297821f, 61.498558f}};
  // The sides are about 0.017 and the area about 0.0003. Products of the raw coordinates are near
  // 4700, where floats lie about 0.0005 apart, so an area summed from them could vanish in
  // rounding.
  EXPECT_TRUE(geom::MakeConvexPolygon(far_small, 4, &s));
  const Vec2 far_sliver[] = {{76.3f, 61.48f}, {77.3f, 61.48f}, {77.3f, 61.480005f}};
  EXPECT_FALSE(geom::MakeConvexPolygon(far_sliver, 3, &s));
  // Clockwise input is accepted, but the stored points must run counter-clockwise, with none
  // dropped.
  const Vec2 cw[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  ASSERT_TRUE(geom::MakeConvexPolygon(cw, 4, &s));
  EXPECT_EQ(s.count, 4);
  std::vector<Vec2> out(s.v, s.v + s.count);
  EXPECT_GT(geom::SignedArea(out), 0);
}

TEST(ShapeTests, TouchingCountsAndSeparatedDoesNot) {
  // Spans -1 to 1 on both axes, as the second argument is the full size.
  geom::Shape box = geom::Shape::Box({0, 0}, {2, 2}, 0);
  struct Case {
    const char* what;
    geom::Shape other;
    bool overlap;
  };
  // The two corner circles both reach past x 1 and y 1, so only the distance to the corner (1, 1)
  // tells them apart: 0.7 * sqrt(2) = 0.99 exceeds the radius 0.9, while 0.6 * sqrt(2) = 0.85 does
  // not.
  const Case cases[] = {
      {"box sharing an edge", geom::Shape::Box({2, 0}, {2, 2}, 0), true},
      {"box 0.001 away", geom::Shape::Box({2.001f, 0}, {2, 2}, 0), false},
      {"circle touching", geom::Shape::Circle({2, 0}, 1), true},
      {"circle near the corner", geom::Shape::Circle({1.7f, 1.7f}, 0.9f), false},
      {"circle over the corner", geom::Shape::Circle({1.6f, 1.6f}, 0.9f), true},
      {"segment crossing", geom::Shape::Segment({-3, 0.5f}, {3, 0.5f}), true},
      {"segment inside", geom::Shape::Segment({-0.5f, 0}, {0.5f, 0}), true},
      {"segment outside", geom::Shape::Segment({-3, 1.1f}, {3, 1.1f}), false},
      {"point inside", geom::Shape::Point({0.2f, 0.3f}), true},
      {"point outside", geom::Shape::Point({1.2f, 0.3f}), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(geom::Overlap(box, k.other), k.overlap);
    // The answer must not depend on the argument order, even when the two shapes are of different
    // kinds.
    EXPECT_EQ(geom::Overlap(k.other, box), k.overlap);
  }
  EXPECT_TRUE(geom::Overlap(geom::Shape::Segment({0, 0}, {2, 2}), geom::Shape::Segment({0, 2}, {2, 0})));
  EXPECT_FALSE(
      geom::Overlap(geom::Shape::Segment({0, 0}, {1, 0}), geom::Shape::Segment({0, 0.1f}, {1, 0.1f})));
  EXPECT_TRUE(geom::Overlap(geom::Shape::Segment({0, 0}, {1, 0}), geom::Shape::Circle({0.5f, 0.5f}, 0.5f)));
}

}  // namespace
