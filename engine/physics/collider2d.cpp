/*
 * Turns collider settings into local shapes and keeps the physics world told of changes. A setter
 * that alters the shape or the material bumps a version counter, then notifies the world if the
 * collider has met it, which happens at the first enable. The GetLocalShapes overrides append
 * pieces with the offset already applied. bounds and OverlapPoint get world-space shapes from a
 * static helper of the world, so they do not depend on registration.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

// ---- Collider2D ----

Collider2D::~Collider2D() { Unregister(); }

void Collider2D::Unregister() {
  // The world is told while rec_ is still set; clearing both pointers afterwards makes a repeated
  // call harmless.
  if (world_) world_->ColliderDestroyed(this);
  world_ = nullptr;
  rec_ = nullptr;
}

// Needs a non-null world_, so callers test it first.
void Collider2D::NotifyWorld() { world_->ColliderChanged(this); }

void Collider2D::OnEnable() {
  if (!world_) world_ = &Engine::Get().Service<PhysicsWorld>().impl();
  world_->ColliderEnabled(this);
}

void Collider2D::OnDisable() {
  if (world_) world_->ColliderDisabled(this);
}

void Collider2D::OnDestroy() { Unregister(); }

void Collider2D::SetIsTrigger(bool on) {
  if (is_trigger_ == on) return;
  is_trigger_ = on;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
  if (offset_ == o) return;
  offset_ = o;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> m) {
  material_ = std::move(m);
  // Counted apart from the shape version, so a new material does not make a polygon collider split
  // its paths again.
  ++material_version_;
  if (world_) NotifyWorld();
}

void Collider2D::SetOneWay(bool on) { one_way_ = on; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return object() ? physics_detail::World::NearestBody(*object()) : nullptr;
}

Bounds2D Collider2D::bounds() const {
  // What the world computed at its last sync, while that is current.
  Bounds2D synced;
  if (rec_ && physics_detail::World::SyncedBounds(*rec_, &synced)) return synced;
  std::vector<geom::Shape> shapes;
  physics_detail::World::ComputeWorldShapes(this, shapes, false);
  Vec2 p = transform().position().xy();
  // With no shapes the result is a zero-size box at the object's position, offset not included.
  if (shapes.empty()) return {p, p};
  geom::Aabb box = geom::Bounds(shapes[0]);
  for (size_t i = 1; i < shapes.size(); ++i) box = box.Union(geom::Bounds(shapes[i]));
  return {box.lo, box.hi};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  std::vector<geom::Shape> shapes;
  physics_detail::World::ComputeWorldShapes(this, shapes, false);
  for (const auto& s : shapes)
    if (geom::ContainsPoint(s, point)) return true;
  return false;
}

// ---- shapes ----

void BoxCollider2D::SetSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  ShapeChanged();
}

bool BoxCollider2D::GetLocalBox(Vec2 corners[4]) const {
  // The absolute value keeps the corners counter-clockwise for a negative size. Size (2, 1) with
  // offset (1, 0) gives (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Vec2 o = offset();
  corners[0] = o + Vec2{-hx, -hy};
  corners[1] = o + Vec2{hx, -hy};
  corners[2] = o + Vec2{hx, hy};
  corners[3] = o + Vec2{-hx, hy};
  return true;
}

void BoxCollider2D::GetLocalShapes(std::vector<LocalShape2D>& out) const {
  Vec2 corners[4];
  GetLocalBox(corners);
  LocalShape2D s;
  s.kind = geom::Shape::Kind::Polygon;
  s.points.assign(corners, corners + 4);
  out.push_back(std::move(s));
}

void CircleCollider2D::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void CircleCollider2D::GetLocalShapes(std::vector<LocalShape2D>& out) const {
  LocalShape2D s;
  s.kind = geom::Shape::Kind::Circle;
  s.points = {offset()};
  s.radius = std::fabs(radius_);
  out.push_back(std::move(s));
}

// One empty path from the start, because points() reads path 0 with a bounds-checked at().
PolygonCollider2D::PolygonCollider2D() : paths_(1) {}

void PolygonCollider2D::SetPathCount(int n) {
  paths_.resize(static_cast<size_t>(std::max(0, n)));
  ShapeChanged();
}

void PolygonCollider2D::SetPath(int i, std::vector<Vec2> points) {
  if (i < 0) return;
  // Setting path 2 on a collider with one path grows the list to three and leaves path 1 empty.
  if (static_cast<size_t>(i) >= paths_.size()) paths_.resize(static_cast<size_t>(i) + 1);
  paths_[static_cast<size_t>(i)] = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::GetLocalShapes(std::vector<LocalShape2D>& out) const {
  // Splitting is done once per change of the paths or the offset, in the collider's own space.
  if (pieces_version_ != shapeVersion()) {
    pieces_.clear();
    Vec2 o = offset();
    int dropped = 0;
    for (const auto& path : paths_) {
      std::vector<Vec2> moved;
      moved.reserve(path.size());
      for (Vec2 p : path) moved.push_back(p + o);
      auto pieces = geom::DecomposeConvex(moved);
      // An empty path is not counted as dropped, only one that has points but yields no piece.
      if (pieces.empty() && !path.empty()) ++dropped;
      for (auto& piece : pieces) pieces_.push_back(std::move(piece));
    }
    if (dropped > 0)
      Log::Warning("dropped " + std::to_string(dropped) + " degenerate path(s) of the polygon collider on '" +
                       (object() ? object()->name() : std::string("?")) + "'",
                   "physics");
    // The cache version starts at 0 and the shape version at 1, so the first call always splits.
    pieces_version_ = shapeVersion();
  }
  for (const auto& piece : pieces_) {
    LocalShape2D s;
    s.kind = geom::Shape::Kind::Polygon;
    s.points = piece;
    out.push_back(std::move(s));
  }
}

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.f}, {0.5f, 0.f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::GetLocalShapes(std::vector<LocalShape2D>& out) const {
  Vec2 o = offset();
  // n points give n - 1 segments; the test is written as i + 1 < size because size - 1 would wrap
  // around on an empty list.
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    LocalShape2D s;
    s.kind = geom::Shape::Kind::Segment;
    s.points = {points_[i] + o, points_[i + 1] + o};
    out.push_back(std::move(s));
  }
}

}  // namespace eng
