/*
 * Answers containment, ray and overlap questions about small convex shapes, and builds such shapes
 * from raw points. A shape is treated as a core of one, two or more vertices plus a radius, so
 * Overlap first tests the cores and then compares their distance with the summed radii.
 * DecomposeConvex cleans an outline, turns it counter-clockwise, clips ears into triangles and
 * merges those back into larger convex pieces. MakeConvexPolygon instead takes the hull of its
 * points. Nearly every sign test here relies on counter-clockwise order, which both builders
 * establish. Nothing is kept between calls.
 */
#include "engine/physics/geometry2d.h"

#include <algorithm>
#include <cmath>

namespace eng::geom {

namespace {

// Positive when b lies counter-clockwise of a. Cross3 applies this to a triangle: twice its signed
// area, positive for a left turn at a.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross3(Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); }

float PointSegmentDistSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  float l2 = Dot(e, e);
  // Clamping keeps the nearest point between the ends, and a zero-length segment falls back to a.
  // For p (3, 1) and a segment from (0, 0) to (2, 0), t is 1.5 before clamping and 1 after, so the
  // squared distance is 2.
  float t = l2 > 0 ? std::clamp(Dot(p - a, e) / l2, 0.f, 1.f) : 0.f;
  Vec2 q = a + e * t;
  return (p - q).SqrLength();
}

// Segments ab and cd intersect (touching included).
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // Each value tells on which side of the other segment's line an end lies. Strictly opposite
  // signs for both pairs mean a proper crossing.
  float d1 = Cross3(c, d, a), d2 = Cross3(c, d, b), d3 = Cross3(a, b, c), d4 = Cross3(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto on = [](Vec2 p, Vec2 q, Vec2 r, float cr) {  // r on segment pq, given collinear
    return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // Touching and collinear overlap leave at least one value at exactly zero; the range check then
  // decides whether that end lies within the other segment.
  return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

bool PolygonContains(const Vec2* v, int n, Vec2 p) {
  for (int i = 0; i < n; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % n];
    // Left of or on every edge is inside. The vertices must run counter-clockwise, since a
    // clockwise polygon would reject its own interior.
    if (Cross(b - a, p - a) < 0) return false;
  }
  return true;
}

// Separating-axis test of two convex counter-clockwise polygons; touching counts as overlap.
bool PolygonsOverlap(const Vec2* a, int na, const Vec2* b, int nb) {
  auto separated = [](const Vec2* p, int np, const Vec2* q, int nq) {
    for (int i = 0; i < np; ++i) {
      Vec2 e = p[(i + 1) % np] - p[i];
      Vec2 n{e.y, -e.x};  // outward for counter-clockwise
      float best = INFINITY;
      // The normal is left unnormalised because only the sign matters. If even the nearest vertex
      // of q is strictly outside this edge, the edge separates the two.
      for (int j = 0; j < nq; ++j) best = std::min(best, Dot(n, q[j] - p[i]));
      if (best > 0) return true;
    }
    return false;
  };
  // Both directions are needed: the separating edge may belong to either polygon.
  return !separated(a, na, b, nb) && !separated(b, nb, a, na);
}

// Do the cores (vertices without radius) intersect?
bool CoresIntersect(const Shape& a, const Shape& b) {
  int na = a.count, nb = b.count;
  if (na >= 3 && nb >= 3) return PolygonsOverlap(a.v, na, b.v, nb);
  // Swapping puts the polygon first, so the cases below need only one order; the recursion goes
  // one level deep.
  if (na < 3 && nb >= 3) return CoresIntersect(b, a);
  if (na >= 3) {
    if (nb == 1) return PolygonContains(a.v, na, b.v[0]);
    // The end test catches a segment lying wholly inside, which crosses no edge.
    if (PolygonContains(a.v, na, b.v[0]) || PolygonContains(a.v, na, b.v[1])) return true;
    for (int i = 0; i < na; ++i)
      if (SegmentsIntersect(a.v[i], a.v[(i + 1) % na], b.v[0], b.v[1])) return true;
    return false;
  }
  if (na == 1 && nb == 1) return a.v[0] == b.v[0];
  if (na == 1) return PointSegmentDistSq(a.v[0], b.v[0], b.v[1]) == 0;
  if (nb == 1) return PointSegmentDistSq(b.v[0], a.v[0], a.v[1]) == 0;
  return SegmentsIntersect(a.v[0], a.v[1], b.v[0], b.v[1]);
}

// Squared distance between cores known not to intersect: vertex-to-edge both ways.
float CoreDistanceSq(const Shape& a, const Shape& b) {
  // The nearest points of two disjoint convex cores always include a vertex of one of them, so
  // testing vertices against edges in both directions finds the minimum.
  float best = INFINITY;
  auto vertices_to_edges = [&best](const Shape& p, const Shape& q) {
    // Two vertices make one edge, not two, and a lone point makes none and is compared directly.
    int edges = q.count >= 3 ? q.count : (q.count == 2 ? 1 : 0);
    for (int i = 0; i < p.count; ++i) {
      if (edges == 0) {
        best = std::min(best, (p.v[i] - q.v[0]).SqrLength());
        continue;
      }
      for (int j = 0; j < edges; ++j)
        best = std::min(best, PointSegmentDistSq(p.v[i], q.v[j], q.v[(j + 1) % q.count]));
    }
  };
  vertices_to_edges(a, b);
  vertices_to_edges(b, a);
  return best;
}

}  // namespace

Shape Shape::Circle(Vec2 centre, float r) {
  Shape s;
  s.kind = Kind::Circle;
  s.count = 1;
  s.v[0] = centre;
  s.radius = r;
  return s;
}

Shape Shape::Segment(Vec2 a, Vec2 b) {
  Shape s;
  s.kind = Kind::Segment;
  s.count = 2;
  s.v[0] = a;
  s.v[1] = b;
  return s;
}

Shape Shape::Point(Vec2 p) {
  Shape s;
  s.kind = Kind::Polygon;
  s.count = 1;
  s.v[0] = p;
  return s;
}

Shape Shape::Box(Vec2 c, Vec2 size, float angle_deg) {
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  float rad = angle_deg * mathf::Deg2Rad;
  Vec2 ax{std::cos(rad), std::sin(rad)}, ay{-ax.y, ax.x};
  // Flat boxes become a point or a segment, because a polygon without area would have edges of
  // zero length and no usable normals.
  if (hx <= 0 && hy <= 0) return Point(c);
  if (hx <= 0) return Segment(c - ay * hy, c + ay * hy);
  if (hy <= 0) return Segment(c - ax * hx, c + ax * hx);
  Shape s;
  s.kind = Kind::Polygon;
  s.count = 4;
  // Counter-clockwise from the box's own lower left. Size (4, 2) at 90 degrees gives ax (0, 1) and
  // ay (-1, 0), so the first corner is the centre plus (1, -2).
  s.v[0] = c - ax * hx - ay * hy;
  s.v[1] = c + ax * hx - ay * hy;
  s.v[2] = c + ax * hx + ay * hy;
  s.v[3] = c - ax * hx + ay * hy;
  return s;
}

namespace {

float SignedAreaOf(const Vec2* pts, size_t n) {
  // Measured from the first point: far from the origin the cross products of the points themselves
  // are large and cancel, and a small piece's area would be lost in their rounding.
  if (n < 3) return 0;
  float a = 0;
  // A fan of triangles around the first point. For (0, 0), (2, 0), (2, 1), (0, 1) the two cross
  // products are 2 and 2, and half their sum is the area 2. Clockwise input gives a negative
  // result.
  for (size_t i = 1; i + 1 < n; ++i) a += Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
  return a * 0.5f;
}

// MakeConvexPolygon on caller's room: kept holds n points, hull 2 n.
bool ConvexPolygonIn(const Vec2* pts, int n, Vec2* kept, Vec2* hull, Shape* out) {
  size_t nk = 0;
  const float weld2 = kWeldDistance * kWeldDistance;
  for (int i = 0; i < n; ++i) {
    // One non-finite coordinate rejects the whole polygon, unlike CleanOutline, which skips just
    // that point.
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
    bool unique = true;
    for (size_t j = 0; j < nk; ++j)
      if ((kept[j] - pts[i]).SqrLength() < weld2) {
        unique = false;
        break;
      }
    if (unique) kept[nk++] = pts[i];
  }
  if (nk < 3) return false;
  // Saved before the sort, which loses the caller's order.
  Vec2 first = kept[0];
  // Monotone-chain hull, collinear points removed.
  std::sort(kept, kept + nk, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // First the lower chain from left to right, then the upper chain back. Points that do not make a
  // strict left turn are popped, which leaves the hull counter-clockwise.
  size_t k = 0;
  for (size_t i = 0; i < nk; ++i) {
    while (k >= 2 && Cross3(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
    hull[k++] = kept[i];
  }
  // The limit t keeps the upper chain from popping points of the finished lower chain.
  for (size_t i = nk - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross3(hull[k - 2], hull[k - 1], kept[i - 1]) <= 0) --k;
    hull[k++] = kept[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is a repeat.
  const size_t nh = k > 0 ? k - 1 : 0;
  if (nh < 3 || nh > static_cast<size_t>(kMaxPolygonVertices)) return false;
  // Start at the vertex nearest the first input point, so that the order does not jump when a shape
  // turns a little (the simulation compares shapes to see whether they changed).
  size_t start = 0;
  float best = INFINITY;
  for (size_t i = 0; i < nh; ++i) {
    float d = (hull[i] - first).SqrLength();
    if (d < best) {
      best = d;
      start = i;
    }
  }
  std::rotate(hull, hull + start, hull + nh);
  if (SignedAreaOf(hull, nh) < kMinPieceArea) return false;
  out->kind = Shape::Kind::Polygon;
  out->count = static_cast<int>(nh);
  out->radius = 0;
  for (size_t i = 0; i < nh; ++i) out->v[i] = hull[i];
  return true;
}

}  // namespace

bool MakeConvexPolygon(const Vec2* pts, int n, Shape* out) {
  // Every collider piece is built here, several times per load: pieces of up to the polygon limit
  // stay off the heap.
  constexpr int kOnStack = 2 * kMaxPolygonVertices;
  // The hull buffer has twice the room because both chains are written into one array before the
  // repeated point is taken off.
  if (n <= kOnStack) {
    Vec2 kept[kOnStack], hull[2 * kOnStack];
    return ConvexPolygonIn(pts, n, kept, hull, out);
  }
  std::vector<Vec2> kept(static_cast<size_t>(n)), hull(2 * static_cast<size_t>(n));
  return ConvexPolygonIn(pts, n, kept.data(), hull.data(), out);
}

Aabb Bounds(const Shape& s) {
  // Reads v[0] without looking at count, so the shape should hold at least one vertex.
  Aabb b{s.v[0], s.v[0]};
  for (int i = 1; i < s.count; ++i) {
    b.lo = {std::min(b.lo.x, s.v[i].x), std::min(b.lo.y, s.v[i].y)};
    b.hi = {std::max(b.hi.x, s.v[i].x), std::max(b.hi.y, s.v[i].y)};
  }
  b.lo -= Vec2{s.radius, s.radius};
  b.hi += Vec2{s.radius, s.radius};
  return b;
}

bool ContainsPoint(const Shape& s, Vec2 p) {
  switch (s.kind) {
    case Shape::Kind::Circle:
      return (p - s.v[0]).SqrLength() <= s.radius * s.radius;
    case Shape::Kind::Segment:
      return false;
    case Shape::Kind::Polygon:
      // A lone point contains only exactly itself; two vertices contain nothing.
      if (s.count < 3) return s.count == 1 && s.v[0] == p;
      return PolygonContains(s.v, s.count, p);
  }
  return false;
}

// Requires a unit d: the circle case leaves out its squared length, and t is compared with max_len
// as a distance. The outputs are written only on a hit.
bool RayCast(const Shape& s, Vec2 p, Vec2 d, float max_len, float* t_out, Vec2* n_out) {
  switch (s.kind) {
    case Shape::Kind::Circle: {
      // Solves t * t + 2 * b * t + c = 0 for the nearer root. From (-3, 0) along (1, 0) towards a
      // unit circle at the origin, b is -3, c is 8 and disc is 1, so t is 2.
      Vec2 m = p - s.v[0];
      float b = Dot(m, d);
      float c = Dot(m, m) - s.radius * s.radius;
      if (c <= 0) return false;  // inside
      float disc = b * b - c;
      // No real root means the line misses; a positive b means the ray is heading away from the
      // centre.
      if (disc < 0 || b > 0) return false;
      float t = -b - std::sqrt(disc);
      if (t < 0) t = 0;
      if (t > max_len) return false;
      *t_out = t;
      *n_out = (p + d * t - s.v[0]).Normalized();
      return true;
    }
    case Shape::Kind::Segment: {
      Vec2 e = s.v[1] - s.v[0];
      float denom = Cross(d, e);
      // A parallel ray misses, even when it runs along the segment, and so does a segment of zero
      // length.
      if (std::fabs(denom) < 1e-12f) return false;
      Vec2 w = s.v[0] - p;
      // From p + d * t = v[0] + e * u: crossing both sides with e leaves t, crossing with d leaves
      // u.
      float t = Cross(w, e) / denom;
      float u = Cross(w, d) / denom;
      if (t < 0 || t > max_len || u < 0 || u > 1) return false;
      Vec2 n = Vec2{e.y, -e.x}.Normalized();
      // The segment is two-sided, so the normal is turned against the ray.
      if (Dot(n, d) > 0) n = -n;
      *t_out = t;
      *n_out = n;
      return true;
    }
    case Shape::Kind::Polygon: {
      if (s.count < 3) return false;
      // The ray is clipped against each edge's half-plane, and [lower, upper] is the part still
      // inside. For the box (0, 0) to (1, 1) and a ray from (-2, 0.5) along (1, 0), the left edge
      // raises lower to 2 and the right edge cuts upper to 3, so the hit is at 2.
      float lower = 0, upper = max_len;
      int entering = -1;
      for (int i = 0; i < s.count; ++i) {
        Vec2 a = s.v[i], b = s.v[(i + 1) % s.count];
        Vec2 e = b - a;
        Vec2 n{e.y, -e.x};
        float num = Dot(n, a - p);
        float den = Dot(n, d);
        if (den == 0) {
          // Parallel to this edge: a start outside it can never get in, and a start inside it is
          // not limited by it.
          if (num < 0) return false;
          continue;
        }
        float t = num / den;
        if (den < 0) {
          if (t > lower) {
            lower = t;
            entering = i;
          } else if (entering < 0 && t >= lower) {
            entering = i;  // the origin lies on this edge
          }
        } else if (t < upper) {
          upper = t;
        }
        if (upper < lower) return false;
      }
      // No edge was entered, as for an origin strictly inside the polygon.
      if (entering < 0) return false;
      Vec2 e = s.v[(entering + 1) % s.count] - s.v[entering];
      *t_out = lower;
      *n_out = Vec2{e.y, -e.x}.Normalized();
      return true;
    }
  }
  return false;
}

bool Overlap(const Shape& a, const Shape& b) {
  if (CoresIntersect(a, b)) return true;
  float r = a.radius + b.radius;
  // Without radii the core test was already the full answer.
  if (r <= 0) return false;
  // Touching counts: circles of radius 1 and 0.5 with centres 1.5 apart give 2.25 <= 2.25.
  return CoreDistanceSq(a, b) <= r * r;
}

float SignedArea(const std::vector<Vec2>& pts) { return SignedAreaOf(pts.data(), pts.size()); }

namespace {

bool IsConvexCcw(const std::vector<Vec2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

// Removes repeated, closing and collinear points.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& in) {
  std::vector<Vec2> p;
  const float weld2 = kWeldDistance * kWeldDistance;
  for (Vec2 v : in) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    if (!p.empty() && (p.back() - v).SqrLength() < weld2) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrLength() < weld2) p.pop_back();
  bool changed = true;
  // Removing a point gives its neighbours a new angle, so passes repeat until one removes nothing.
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      Vec2 ab = b - a, bc = c - b;
      // Scaling by both lengths makes the tolerance a limit on the sine of the turn, independent
      // of the outline's size.
      float len = std::sqrt(ab.SqrLength() * bc.SqrLength());
      // Collinear (straight on or a spike folding back on itself).
      if (std::fabs(Cross(ab, bc)) <= 1e-6f * len) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Looks at the same index again, now the next point. At 0 the unsigned value wraps, and
        // the loop's increment brings it back to 0.
        --i;
      }
    }
  }
  return p;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The border counts as inside, so a vertex that merely touches a candidate ear blocks it.
  return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles (indices into p).
std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& p) {
  std::vector<std::vector<int>> tris;
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  // Every pass removes one index, so this bound is a backstop rather than the usual way out.
  int guard = static_cast<int>(p.size() * p.size()) + 8;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
      int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
      Vec2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)], c = p[static_cast<size_t>(ic)];
      if (Cross3(a, b, c) <= 0) continue;  // reflex or flat
      bool ear = true;
      for (size_t j = 0; j < n && ear; ++j) {
        int ij = idx[j];
        if (ij == ia || ij == ib || ij == ic) continue;
        Vec2 q = p[static_cast<size_t>(ij)];
        // A vertex at the same position as a corner, as where an outline touches itself, must not
        // block the ear.
        if (q == a || q == b || q == c) continue;
        if (PointInTriangle(q, a, b, c)) ear = false;
      }
      if (!ear) continue;
      tris.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      // The erase shifted the indices, so the scan starts afresh with the shorter list.
      break;
    }
    if (!clipped) {
      // Not simple (or numerically stuck): clip the most convex corner and go on.
      size_t best = 0;
      float best_cross = -INFINITY;
      for (size_t i = 0; i < n; ++i) {
        float cr = Cross3(p[static_cast<size_t>(idx[(i + n - 1) % n])], p[static_cast<size_t>(idx[i])],
                          p[static_cast<size_t>(idx[(i + 1) % n])]);
        if (cr > best_cross) {
          best_cross = cr;
          best = i;
        }
      }
      if (best_cross > 0) tris.push_back({idx[(best + n - 1) % n], idx[best], idx[(best + 1) % n]});
      // The corner goes even when it gave no triangle, so the loop always moves on.
      idx.erase(idx.begin() + static_cast<long>(best));
    }
  }
  if (idx.size() == 3 && Cross3(p[static_cast<size_t>(idx[0])], p[static_cast<size_t>(idx[1])],
                                p[static_cast<size_t>(idx[2])]) > 0)
    tris.push_back(idx);
  return tris;
}

std::vector<Vec2> ToPoints(const std::vector<int>& piece, const std::vector<Vec2>& p) {
  std::vector<Vec2> out;
  out.reserve(piece.size());
  for (int i : piece) out.push_back(p[static_cast<size_t>(i)]);
  return out;
}

// Joins a and b across their shared edge (a has u->v, b has v->u); empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
  size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    int u = a[i], v = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      std::vector<int> out;
      // a from v round to u, then b's vertices strictly between u and v.
      for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
      // Starts at 2 because b[j] and b[j + 1] are v and u, already taken from a. Joining [0, 1, 2]
      // and [0, 2, 3] over the edge 2 to 0 gives [0, 1, 2, 3].
      for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
      return out;
    }
  }
  return {};
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int max_vertices) {
  std::vector<std::vector<Vec2>> result;
  std::vector<Vec2> p = CleanOutline(outline);
  if (p.size() < 3) return result;
  // Ear clipping and the convexity test both expect counter-clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (std::fabs(SignedArea(p)) < kMinPieceArea) return result;
  if (static_cast<int>(p.size()) <= max_vertices && IsConvexCcw(p)) {
    result.push_back(p);
    return result;
  }
  std::vector<std::vector<int>> pieces = EarClip(p);
  // Merge neighbours while the union stays convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        // The two shared vertices are counted once: two triangles join to 3 + 3 - 2 = 4.
        if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > max_vertices) continue;
        std::vector<int> joined = Join(pieces[i], pieces[j]);
        if (joined.empty() || !IsConvexCcw(ToPoints(joined, p))) continue;
        // After a merge both loops end and the search restarts, since the grown piece may now fit
        // a neighbour that was passed over before.
        pieces[i] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<long>(j));
        merged = true;
      }
    }
  }
  for (const auto& piece : pieces) {
    std::vector<Vec2> pts = ToPoints(piece, p);
    if (SignedArea(pts) < kMinPieceArea) continue;  // sliver
    result.push_back(std::move(pts));
  }
  return result;
}

}  // namespace eng::geom
