#pragma once
// Value types of the 2D physics layer: materials, bounds, ray-cast hits and contact reports.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;
class Transform;
class Collider2D;
class Rigidbody2D;

// Friction and bounciness shared by colliders. Named materials ("Materials/Liftable_CrateRegular" …)
// are project data in data/engine/physics.json (Physics2D::Material).
struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// Axis-aligned world bounds.
struct Bounds2D {
  Vec2 min{}, max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Result of a ray or line cast; empty (false) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // body the collider is attached to, if any
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;  // from the ray's start
  float fraction = 0;  // distance / the cast's length (0 for an unlimited ray)
  explicit operator bool() const { return collider != nullptr; }
  Object* gameObject() const;
  Transform* transform() const;
  // Hits compare by value: same collider, point, normal and distance.
  bool operator==(const RaycastHit2D& o) const {
    return collider == o.collider && point == o.point && normal == o.normal && distance == o.distance;
  }
};

struct ContactPoint2D {
  Vec2 point{};
  Vec2 normal{};  // from the other collider toward this one
  float separation = 0;
};

// A solid contact as seen by one side: `collider` is the other collider, `otherCollider` this side's.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body
  Rigidbody2D* otherRigidbody = nullptr;  // this side's body
  Vec2 relativeVelocity{};                // the other's velocity minus this side's
  std::vector<ContactPoint2D> contacts;   // empty in exit reports
  Object* gameObject() const;
  Transform* transform() const;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the coming step. Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr int kAllLayers = -1;
// Every layer but 2, the built-in "Ignore Raycast" layer.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

}  // namespace eng
