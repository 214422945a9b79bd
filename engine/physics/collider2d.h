#pragma once
// 2D colliders: box, circle, polygon (several paths, concave allowed) and edge (open polylines).
//
// Geometry follows the object's transform: world position, z rotation and the accumulated world scale
// (mirroring included). A collider belongs to the nearest Rigidbody2D on its object or a parent; one
// without any is static. Triggers meet everything the layer-collision matrix allows (static, kinematic
// and dynamic alike); solid colliders collide when at least one side is a dynamic body.
//
// Contact callbacks go to the components of the collider's object, and of its body's object when that
// is another object. Exits: a trigger or collision exit for separation comes in the physics step after
// the separation; when either collider is disabled, deactivated, recycled or destroyed, or its body
// leaves the simulation, the exits are sent AT ONCE (from inside that call), to the side that is still
// active. Enter comes at the next physics step after a collider is switched on, moved off an ignored
// layer or spawned while overlapping. Ignore pairs (Physics2D::IgnoreCollision) last until either
// collider is destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/geometry2d.h"
#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
class World;
struct ColliderRec;
}  // namespace physics_detail

// A collider's shape in its own object's space, before the transform (for the world's use).
struct LocalShape2D {
  geom::Shape::Kind kind = geom::Shape::Kind::Polygon;
  std::vector<Vec2> points;  // convex polygon (counter-clockwise), segment ends, or circle centre
  float radius = 0;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  const std::shared_ptr<const PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<const PhysicsMaterial2D> m);
  // One-way platform: bodies pass through from below and from the sides and stand on it from above
  // (above = the transform's rotated +y). Used with edge and box colliders.
  bool oneWay() const { return one_way_; }
  void SetOneWay(bool on);

  Rigidbody2D* attachedRigidbody() const;
  // World bounds of the current geometry (follows the transform at once).
  Bounds2D bounds() const;
  // Is the world point inside this collider (edges contain nothing)?
  bool OverlapPoint(Vec2 point) const;

  // The collider's shape in its object's space (offset applied, not yet scaled).
  virtual void GetLocalShapes(std::vector<LocalShape2D>& out) const = 0;
  // A collider that is one box gives its corners (counter-clockwise from the lower left), as
  // GetLocalShapes would, without building the list.
  virtual bool GetLocalBox(Vec2 corners[4]) const {
    (void)corners;
    return false;
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void ShapeChanged() {
    ++version_;
    if (world_) NotifyWorld();
  }
  uint64_t shapeVersion() const { return version_; }

 private:
  friend class physics_detail::World;
  void Unregister();
  void NotifyWorld();
  bool is_trigger_ = false;
  bool one_way_ = false;
  Vec2 offset_{};
  std::shared_ptr<const PhysicsMaterial2D> material_;
  uint64_t version_ = 1;
  uint64_t material_version_ = 0;
  physics_detail::World* world_ = nullptr;
  physics_detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  std::string TypeName() const override { return "BoxCollider2D"; }
  void SetSize(Vec2 s);
  void GetLocalShapes(std::vector<LocalShape2D>& out) const override;
  bool GetLocalBox(Vec2 corners[4]) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  std::string TypeName() const override { return "CircleCollider2D"; }
  void SetRadius(float r);
  void GetLocalShapes(std::vector<LocalShape2D>& out) const override;

 private:
  float radius_ = 0.5f;
};

// Closed outlines (level polygons): each path may be concave; it is split into convex pieces of at
// most 8 vertices. Contacts and hits are per collider, never per piece.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  std::string TypeName() const override { return "PolygonCollider2D"; }
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int n);
  const std::vector<Vec2>& GetPath(int i) const { return paths_.at(static_cast<size_t>(i)); }
  void SetPath(int i, std::vector<Vec2> points);
  // Path 0 (the collider has one path unless told otherwise).
  const std::vector<Vec2>& points() const { return paths_.at(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }
  void GetLocalShapes(std::vector<LocalShape2D>& out) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  mutable std::vector<std::vector<Vec2>> pieces_;  // convex pieces of all paths
  mutable uint64_t pieces_version_ = 0;
};

// An open polyline of two-sided segments (one-way platforms, javelins stuck in walls).
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  std::string TypeName() const override { return "EdgeCollider2D"; }
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  void GetLocalShapes(std::vector<LocalShape2D>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace eng
