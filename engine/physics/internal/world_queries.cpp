// Queries: exact geometry on the candidates of our AABB tree, filtered by layer mask. Every query
// syncs first, so objects moved by code since the last step are found where their transforms say.
#include <algorithm>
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

}  // namespace

RaycastHit2D World::Raycast(Vec2 origin, Vec2 dir, float distance, int mask, bool unlimited) {
  SyncForQuery();
  float dlen = dir.Length();
  Vec2 d = dlen > 0 && std::isfinite(dlen) ? dir / dlen : Vec2{};
  // The origin first: a cast that starts inside a collider hits it at distance 0.
  ColliderRec* inside = nullptr;
  geom::Aabb at{origin, origin};
  ForEachCandidate(at, [&](ColliderRec* r) {
    if (!InMask(*r, mask) || (inside && inside->serial < r->serial)) return;
    if (Contains(*r, origin)) inside = r;
  });
  if (inside) return MakeHit(*inside, origin, -d, 0, 0);
  if (!(dlen > 0) || !(distance > 0) || !std::isfinite(origin.x + origin.y)) return {};
  float len = unlimited ? kRayCap : distance;
  struct Callback {
    World* w;
    Vec2 o, d;
    float len;
    int mask;
    ColliderRec* best = nullptr;
    float best_t = 0;
    Vec2 best_n{};
    float RayCastCallback(const b2RayCastInput& input, int32 id) {
      auto* r = static_cast<ColliderRec*>(w->tree_.GetUserData(id));
      if (!InMask(*r, mask)) return input.maxFraction;
      float limit = best ? best_t : len;
      for (const geom::Shape& s : r->shapes) {
        float t;
        Vec2 n;
        if (!geom::RayCast(s, o, d, limit, &t, &n)) continue;
        if (!best || t < best_t || (t == best_t && r->serial < best->serial)) {
          best = r;
          best_t = t;
          best_n = n;
          limit = t;
        }
      }
      return best ? std::max(best_t / len, 1e-9f) : input.maxFraction;
    }
  } cb{this, origin, d, len, mask};
  b2RayCastInput in;
  in.p1 = {origin.x, origin.y};
  in.p2 = {origin.x + d.x * len, origin.y + d.y * len};
  in.maxFraction = 1;
  if (!RayUsable(in)) return {};
  tree_.RayCast(&cb, in);
  if (!cb.best) return {};
  return MakeHit(*cb.best, origin + d * cb.best_t, cb.best_n, cb.best_t,
                 unlimited ? 0 : cb.best_t / distance);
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
  ForEachCandidate(at, consider);
  if (dlen > 0 && distance > 0 && std::isfinite(origin.x + origin.y)) {
    struct Callback {
      World* w;
      decltype(consider)* f;
      float RayCastCallback(const b2RayCastInput& input, int32 id) {
        (*f)(static_cast<ColliderRec*>(w->tree_.GetUserData(id)));
        return input.maxFraction;
      }
    } cb{this, &consider};
    b2RayCastInput in;
    in.p1 = {origin.x, origin.y};
    in.p2 = {origin.x + d.x * len, origin.y + d.y * len};
    in.maxFraction = 1;
    if (RayUsable(in)) tree_.RayCast(&cb, in);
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
  ForEachCandidate(qb, [&](ColliderRec* r) {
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
