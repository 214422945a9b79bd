#pragma once
// Exact 2D geometry for the physics layer: convex pieces, circles and segments in world space, the
// tests the queries and the trigger pass run on them, and the split of level outlines into convex
// pieces. No skin anywhere: a point on a boundary is inside, touching shapes overlap.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng::geom {

inline constexpr int kMaxPolygonVertices = 8;
// Points closer than this are one point (a little more than the simulation welds).
inline constexpr float kWeldDistance = 0.004f;
// Convex pieces smaller than this are slivers and are dropped.
inline constexpr float kMinPieceArea = 1e-5f;
// Edge segments shorter than this are dropped.
inline constexpr float kMinSegmentLength = 0.005f;

struct Aabb {
  Vec2 lo{}, hi{};
  bool Overlaps(const Aabb& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
  bool Contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
  Aabb Union(const Aabb& o) const {
    return {{std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)},
            {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)}};
  }
};

// One convex piece: a polygon (3..8 vertices, counter-clockwise), a circle (centre v[0], radius) or a
// segment (v[0]..v[1], two-sided). Query shapes may also be a lone point (a polygon of count 1).
struct Shape {
  enum class Kind : uint8_t { Polygon, Circle, Segment };
  Kind kind = Kind::Polygon;
  int count = 0;
  Vec2 v[kMaxPolygonVertices]{};
  float radius = 0;

  static Shape Circle(Vec2 centre, float r);
  static Shape Segment(Vec2 a, Vec2 b);
  static Shape Point(Vec2 p);
  // A box (centre, full size, angle in degrees) for queries; a zero-size box is a point or a segment.
  static Shape Box(Vec2 centre, Vec2 size, float angle_deg);
};

// Welds the points, rebuilds their convex hull counter-clockwise and checks the area. False when
// fewer than 3 points remain, more than 8 hull points result, or the area is a sliver.
bool MakeConvexPolygon(const Vec2* pts, int n, Shape* out);

Aabb Bounds(const Shape& s);
bool ContainsPoint(const Shape& s, Vec2 p);  // segments contain nothing
// Entry of a ray (unit direction) into the shape within max_len. A ray that starts inside a polygon or
// circle reports nothing here: callers test the origin first.
bool RayCast(const Shape& s, Vec2 origin, Vec2 dir, float max_len, float* t, Vec2* normal);
bool Overlap(const Shape& a, const Shape& b);

float SignedArea(const std::vector<Vec2>& pts);
// Splits a simple polygon outline (either winding, optionally closed by repeating the first point) into
// convex counter-clockwise pieces of at most max_vertices vertices: duplicate and collinear points go,
// ears are clipped, neighbouring pieces merge while they stay convex. Slivers are dropped.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline,
                                               int max_vertices = kMaxPolygonVertices);

}  // namespace eng::geom
