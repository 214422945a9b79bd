// Queries: exact geometry on the candidates of our AABB trees, filtered by layer mask. Every query
// syncs first, so objects moved by code since the last step are found where their transforms say.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/internal/world_impl.h"

namespace eng::physics_detail {

namespace {

// Length of an unlimited ray.
constexpr float kRayCap = 1e5f;

bool InMask(const ColliderRec& r, int mask) {
  int layer = r.c->object() ? (r.c->object()->layer() & 31) : 0;
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

// Box2D's tree asserts on a ray of no length (and NaN would fail it too).
bool RayUsable(const b2RayCastInput& in) {
  b2Vec2 r = in.p2 - in.p1;
  return in.p1.IsValid() && in.p2.IsValid() && r.LengthSquared() > 0;
}

bool Contains(const ColliderRec& r, Vec2 p) {
  if (!r.aabb.Contains(p)) return false;
  for (const geom::Shape& s : r.shapes)
    if (geom::ContainsPoint(s, p)) return true;
  return false;
}

RaycastHit2D MakeHit(ColliderRec& r, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = r.c;
  h.rigidbody = r.body ? r.body->rb : nullptr;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// The nearest hit of a ray so far: the smallest distance, ties to the earliest-created collider. Hits
// at the current best distance count, so the answer does not depend on the order colliders are tried.
struct RayBest {
  ColliderRec* r = nullptr;
  float t = 0;
  Vec2 n{};
};

// Tries one collider's shapes against the ray (o, unit d) up to len.
inline void RayTest(ColliderRec& r, Vec2 o, Vec2 d, float len, int mask, RayBest& best) {
  if (!InMask(r, mask)) return;
  float limit = best.r ? best.t : len;
  for (const geom::Shape& s : r.shapes) {
    float t;
    Vec2 n;
    if (!geom::RayCast(s, o, d, limit, &t, &n)) continue;
    if (!best.r || t < best.t || (t == best.t && r.serial < best.r->serial)) {
      best.r = &r;
      best.t = t;
      best.n = n;
      limit = t;
    }
  }
}

// The earliest-created collider of the mask that holds the point so far.
inline void InsideTest(ColliderRec& r, Vec2 p, int mask, ColliderRec*& inside) {
  if (!InMask(r, mask) || (inside && inside->serial < r.serial)) return;
  if (Contains(r, p)) inside = &r;
}

// What a ray cast works with, shared by the world's tree and a cast region: the unit direction, the
// length searched and the segment the tree walks.
struct RayPlan {
  Vec2 d{};
  float len = 0;
  bool castable = false;  // a ray to walk at all (else only the origin is tested)
  b2RayCastInput in{};
  RayPlan(Vec2 origin, Vec2 dir, float distance, bool unlimited) {
    float dlen = dir.Length();
    d = dlen > 0 && std::isfinite(dlen) ? dir / dlen : Vec2{};
    len = unlimited ? kRayCap : distance;
    in.p1 = {origin.x, origin.y};
    in.p2 = {origin.x + d.x * len, origin.y + d.y * len};
    in.maxFraction = 1;
    castable = dlen > 0 && distance > 0 && std::isfinite(origin.x + origin.y) && RayUsable(in);
  }
  RaycastHit2D Result(Vec2 origin, const RayBest& best, float distance, bool unlimited) const {
    if (!best.r) return {};
    return MakeHit(*best.r, origin + d * best.t, best.n, best.t, unlimited ? 0 : best.t / distance);
  }
};

// f(record, the bounds of its entry) for the entries of `tree` whose bounds meet box.
template <class F>
void QueryTree(const b2DynamicTree& tree, const geom::Aabb& box, F&& f) {
  using Fn = std::remove_reference_t<F>;
  struct Callback {
    const b2DynamicTree* tree;
    Fn* f;
    bool QueryCallback(int32 id) {
      const b2AABB& b = tree->GetFatAABB(id);
      (*f)(static_cast<ColliderRec*>(tree->GetUserData(id)),
           geom::Aabb{{b.lowerBound.x, b.lowerBound.y}, {b.upperBound.x, b.upperBound.y}});
      return true;
    }
  } cb{&tree, &f};
  b2AABB b;
  b.lowerBound = {box.lo.x, box.lo.y};
  b.upperBound = {box.hi.x, box.hi.y};
  tree.Query(&cb, b);
}

}  // namespace

RaycastHit2D World::Raycast(Vec2 origin, Vec2 dir, float distance, int mask, bool unlimited) {
  SyncForQuery();
  RayPlan plan(origin, dir, distance, unlimited);
  // The origin first: a cast that starts inside a collider hits it at distance 0.
  ColliderRec* inside = nullptr;
  geom::Aabb at{origin, origin};
  ForEachQueryTree(mask, [&](const b2DynamicTree& tree) {
    QueryTree(tree, at, [&](ColliderRec* r, const geom::Aabb&) { InsideTest(*r, origin, mask, inside); });
  });
  if (inside) return MakeHit(*inside, origin, -plan.d, 0, 0);
  if (!plan.castable) return {};
  struct Callback {
    const b2DynamicTree* tree;
    Vec2 o, d;
    float len;
    int mask;
    RayBest best;
    float Clip(float whole) const { return best.r ? std::max(best.t / len, 1e-9f) : whole; }
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
      RayTest(*static_cast<ColliderRec*>(tree->GetUserData(id)), o, d, len, mask, best);
      return Clip(input.maxFraction);
    }
  } cb{nullptr, origin, plan.d, plan.len, mask, {}};
  // Tree after tree, each walked only as far as the nearest hit so far (hits at that distance
  // still count: ties go to the earliest-created collider).
  ForEachQueryTree(mask, [&](const b2DynamicTree& tree) {
    b2RayCastInput in = plan.in;
    in.maxFraction = cb.Clip(1);
    cb.tree = &tree;
    tree.RayCast(&cb, in);
  });
  return plan.Result(origin, cb.best, distance, unlimited);
}

void World::Gather(CastRegion& g) {
  SyncForQuery();
  g.world_ = this;
  g.epoch_ = epoch_;
  g.stale_ = false;
  g.recs_.clear();
  // A little wider than the box, so that a ray ending on the box's edge still meets what touches it.
  // The tree's bounds hold each collider's own with room to spare.
  constexpr float kMargin = 1e-3f;
  geom::Aabb box{g.lo_ - Vec2{kMargin, kMargin}, g.hi_ + Vec2{kMargin, kMargin}};
  // The order gathered does not matter: the casts over the region break ties by creation order.
  ForEachQueryTree(g.mask_, [&](const b2DynamicTree& tree) {
    QueryTree(tree, box, [&](ColliderRec* r, const geom::Aabb& fat) {
      if (InMask(*r, g.mask_)) g.recs_.push_back({fat.lo, fat.hi, r});
    });
  });
}

RaycastHit2D World::Raycast(CastRegion& g, Vec2 origin, Vec2 dir, float distance, int mask) {
  bool unlimited = std::isinf(distance);
  SyncForQuery();
  RayPlan plan(origin, dir, distance, unlimited);
  geom::Aabb region{g.lo_, g.hi_};
  if (unlimited || (mask & ~g.mask_) != 0 || !region.Contains(origin) ||
      (plan.castable && !region.Contains({plan.in.p2.x, plan.in.p2.y})))
    return Raycast(origin, dir, distance, mask, unlimited);
  if (g.stale_ || g.epoch_ != epoch_) Gather(g);  // something changed since the gathering
  // Only colliders whose bounds touch the ray's own box (a little wider against rounding) can
  // hold its origin or be hit.
  Vec2 end = plan.castable ? Vec2{plan.in.p2.x, plan.in.p2.y} : origin;
  constexpr float kSlack = 1e-3f;
  geom::Aabb ray_box{{std::min(origin.x, end.x) - kSlack, std::min(origin.y, end.y) - kSlack},
                     {std::max(origin.x, end.x) + kSlack, std::max(origin.y, end.y) + kSlack}};
  ColliderRec* near[16];
  size_t n_near = 0;
  bool overflow = false;
  ColliderRec* inside = nullptr;
  for (const CastRegion::Entry& e : g.recs_) {
    if (!ray_box.Overlaps({e.lo, e.hi})) continue;
    ColliderRec* r = e.rec;
    InsideTest(*r, origin, mask, inside);
    if (n_near < std::size(near))
      near[n_near++] = r;
    else
      overflow = true;
  }
  if (inside) return MakeHit(*inside, origin, -plan.d, 0, 0);
  if (!plan.castable) return {};
  RayBest best;
  if (overflow) {
    for (const CastRegion::Entry& e : g.recs_)
      if (ray_box.Overlaps({e.lo, e.hi})) RayTest(*e.rec, origin, plan.d, plan.len, mask, best);
  } else {
    for (size_t i = 0; i < n_near; ++i) RayTest(*near[i], origin, plan.d, plan.len, mask, best);
  }
  return plan.Result(origin, best, distance, unlimited);
}

std::vector<RaycastHit2D> World::RaycastAll(Vec2 origin, Vec2 dir, float distance, int mask, bool unlimited) {
  SyncForQuery();
  std::vector<std::pair<uint64_t, RaycastHit2D>> hits;
  float dlen = dir.Length();
  Vec2 d = dlen > 0 && std::isfinite(dlen) ? dir / dlen : Vec2{};
  float len = unlimited ? kRayCap : distance;
  auto consider = [&](ColliderRec* r) {
    if (!InMask(*r, mask)) return;
    for (auto& h : hits)
      if (h.second.collider == r->c) return;
    if (Contains(*r, origin)) {
      hits.emplace_back(r->serial, MakeHit(*r, origin, -d, 0, 0));
      return;
    }
    if (!(dlen > 0) || !(distance > 0)) return;
    bool found = false;
    float best = len;
    Vec2 best_n{};
    for (const geom::Shape& s : r->shapes) {
      float t;
      Vec2 n;
      if (geom::RayCast(s, origin, d, best, &t, &n) && (!found || t < best)) {
        found = true;
        best = t;
        best_n = n;
      }
    }
    if (found)
      hits.emplace_back(r->serial,
                        MakeHit(*r, origin + d * best, best_n, best, unlimited ? 0 : best / distance));
  };
  geom::Aabb at{origin, origin};
  ForEachQueryTree(mask, [&](const b2DynamicTree& tree) {
    QueryTree(tree, at, [&](ColliderRec* r, const geom::Aabb&) { consider(r); });
  });
  if (dlen > 0 && distance > 0 && std::isfinite(origin.x + origin.y)) {
    struct Callback {
      const b2DynamicTree* tree;
      decltype(consider)* f;
      float RayCastCallback(const b2RayCastInput& input, int32 id) {
        (*f)(static_cast<ColliderRec*>(tree->GetUserData(id)));
        return input.maxFraction;
      }
    } cb{nullptr, &consider};
    b2RayCastInput in;
    in.p1 = {origin.x, origin.y};
    in.p2 = {origin.x + d.x * len, origin.y + d.y * len};
    in.maxFraction = 1;
    if (RayUsable(in))
      ForEachQueryTree(mask, [&](const b2DynamicTree& tree) {
        cb.tree = &tree;
        tree.RayCast(&cb, in);
      });
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

std::vector<Collider2D*> World::Overlap(const geom::Shape& q, int mask, bool first_only) {
  SyncForQuery();
  std::vector<ColliderRec*> found;
  geom::Aabb qb = geom::Bounds(q);
  bool point = q.kind == geom::Shape::Kind::Polygon && q.count == 1;
  ColliderRec* first = nullptr;
  ForEachQueryTree(mask, [&](const b2DynamicTree& tree) {
  QueryTree(tree, qb, [&](ColliderRec* r, const geom::Aabb&) {
    if (!InMask(*r, mask) || !qb.Overlaps(r->aabb)) return;
    if (first_only && first && first->serial < r->serial) return;
    bool hit = false;
    if (point) {
      hit = Contains(*r, q.v[0]);
    } else {
      for (const geom::Shape& s : r->shapes) {
        if (qb.Overlaps(geom::Bounds(s)) && geom::Overlap(q, s)) {
          hit = true;
          break;
        }
      }
    }
    if (!hit) return;
    if (first_only)
      first = r;
    else
      found.push_back(r);
  });
  });
  std::vector<Collider2D*> out;
  if (first_only) {
    if (first) out.push_back(first->c);
    return out;
  }
  std::sort(found.begin(), found.end(), [](ColliderRec* x, ColliderRec* y) { return x->serial < y->serial; });
  out.reserve(found.size());
  for (ColliderRec* r : found) out.push_back(r->c);
  return out;
}

RaycastHit3D World::Raycast3D(Vec3 origin, Vec3 dir, float max_distance, int mask,
                              std::vector<RaycastHit3D>* all) {
  RaycastHit3D best;
  float dl = dir.Length();
  if (!(dl > 0) || !std::isfinite(dl)) return best;
  Vec3 d = dir / dl;
  float maxd = std::isfinite(max_distance) ? max_distance : kRayCap;
  std::vector<std::pair<uint64_t, RaycastHit3D>> hits;
  for (BoxCollider3D* b : boxes3d_) {
    if (!b->live_ || !b->isActiveAndEnabled()) continue;
    if (!((static_cast<uint32_t>(mask) >> (b->object()->layer() & 31)) & 1u)) continue;
    const Transform& t = b->transform();
    Vec3 pos = t.position();
    Vec3 s = t.lossyScale();
    float rz = t.rotationZ() * mathf::Deg2Rad;
    float cs = std::cos(rz), sn = std::sin(rz);
    // The ray in the box's rotated frame (unscaled), the box scaled in that frame.
    Vec3 rel = origin - pos;
    Vec3 o{cs * rel.x + sn * rel.y, -sn * rel.x + cs * rel.y, rel.z};
    Vec3 ld{cs * d.x + sn * d.y, -sn * d.x + cs * d.y, d.z};
    Vec3 c = Vec3::Scale(b->center(), s);
    Vec3 half{std::fabs(b->size().x * s.x) * 0.5f, std::fabs(b->size().y * s.y) * 0.5f,
              std::fabs(b->size().z * s.z) * 0.5f};
    float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z};
    float hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
    float oo[3] = {o.x, o.y, o.z}, dd[3] = {ld.x, ld.y, ld.z};
    float tmin = 0, tmax = maxd;
    int axis = -1;
    float sign = 0;
    bool miss = false;
    for (int k = 0; k < 3 && !miss; ++k) {
      if (std::fabs(dd[k]) < 1e-12f) {
        if (oo[k] < lo[k] || oo[k] > hi[k]) miss = true;
        continue;
      }
      float t1 = (lo[k] - oo[k]) / dd[k], t2 = (hi[k] - oo[k]) / dd[k];
      float sgn = -1;
      if (t1 > t2) {
        std::swap(t1, t2);
        sgn = 1;
      }
      if (t1 > tmin) {
        tmin = t1;
        axis = k;
        sign = sgn;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) miss = true;
    }
    if (miss) continue;
    RaycastHit3D h;
    h.collider = b;
    h.distance = tmin;
    h.point = origin + d * tmin;
    if (axis < 0) {
      h.normal = -d;  // started inside
    } else {
      Vec3 ln{axis == 0 ? sign : 0.f, axis == 1 ? sign : 0.f, axis == 2 ? sign : 0.f};
      h.normal = {cs * ln.x - sn * ln.y, sn * ln.x + cs * ln.y, ln.z};
    }
    hits.emplace_back(b->serial(), h);
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  if (all)
    for (auto& h : hits) all->push_back(h.second);
  return hits.empty() ? best : hits.front().second;
}

}  // namespace eng::physics_detail
