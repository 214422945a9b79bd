#pragma once
// The 2D physics world: an engine service (Engine::Service<PhysicsWorld>()) that steps after every
// FixedUpdate phase, writes body results back to transforms, then reports contacts:
//   1. solid collisions (enter / stay / exit), queued during the step and sent after it;
//   2. triggers, from its own pass over every enabled trigger collider (enter, stay every fixed step of
//      overlap, exit), in creation order: all enters and stays first, then the exits. Each pair is
//      evaluated once per pass and each side gets one callback.
// Callbacks are sent over a snapshot: a callback may disable, recycle, move or destroy objects; later
// reports to objects that became inactive or destroyed are skipped.
//
// Layers: 32 layers and a 32x32 collision matrix, project data in data/engine/physics.json (it governs
// contacts only), plus pairwise ignores. Queries filter by their layer mask only and find triggers too.
// Queries see current transforms: objects moved by code since the last step are found where their
// transforms say. Geometry is exact (no skin).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics/box_collider3d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

class Engine;

namespace physics_detail {
class World;
struct ColliderRec;
}  // namespace physics_detail

// Many short casts near one spot, such as the rays of one mover step: Gather collects the colliders
// of some layers around a box once, and Raycast then tests only those. The answers are exactly those
// of PhysicsWorld::Raycast: a cast that leaves the box, has no length limit or looks for layers
// outside the gathered ones goes to the world, and a cast after anything moved, appeared, vanished
// or changed shape gathers afresh first. Layers are read when gathering: after code that may change
// an object's layer ran, call Invalidate. Belongs to the world it gathered on.
class CastRegion {
 public:
  // Gathers on the current engine's world the colliders of the mask's layers that may meet the box
  // between corners lo and hi.
  void Gather(Vec2 lo, Vec2 hi, int layer_mask);
  // The next cast gathers afresh.
  void Invalidate() { stale_ = true; }
  // Like PhysicsWorld::Raycast (before any gathering: on the current engine's world).
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layer_mask);
  // How many colliders the last gathering found.
  size_t size() const { return recs_.size(); }

 private:
  friend class physics_detail::World;
  // A gathered collider with the bounds its search-tree entry had, kept side by side so that a
  // cast passes over the far ones without touching them.
  struct Entry {
    Vec2 lo, hi;
    physics_detail::ColliderRec* rec;
  };
  physics_detail::World* world_ = nullptr;
  Vec2 lo_{}, hi_{};
  int mask_ = 0;
  uint64_t epoch_ = 0;
  bool stale_ = false;
  std::vector<Entry> recs_;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // ---- layer matrix and ignore pairs (take effect for contacts at once) ----
  bool LayersCollide(int layer_a, int layer_b) const;
  void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer_a, int layer_b) const;
  void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

  // Named material from data/engine/physics.json (also registered in Resources under its name);
  // nullptr for an unknown name.
  std::shared_ptr<const PhysicsMaterial2D> Material(std::string_view name) const;

  // ---- queries (layer mask: bit n = layer n) ----
  // A cast whose origin lies inside a collider reports it at distance 0 (point = origin,
  // normal = -direction). A zero direction or length only tests the origin.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                       int layer_mask = kDefaultRaycastLayers);
  // One hit per collider, nearest first (ties in creation order).
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       int layer_mask = kDefaultRaycastLayers);
  RaycastHit2D Linecast(Vec2 start, Vec2 end, int layer_mask = kDefaultRaycastLayers);
  std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, int layer_mask = kDefaultRaycastLayers);
  // Overlaps: the first is the earliest-created collider that overlaps; the lists are in creation order.
  Collider2D* OverlapPoint(Vec2 point, int layer_mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layer_mask = kDefaultRaycastLayers);
  Collider2D* OverlapArea(Vec2 corner_a, Vec2 corner_b, int layer_mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> OverlapAreaAll(Vec2 corner_a, Vec2 corner_b,
                                          int layer_mask = kDefaultRaycastLayers);
  Collider2D* OverlapCircle(Vec2 center, float radius, int layer_mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            int layer_mask = kDefaultRaycastLayers);
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle_deg, int layer_mask = kDefaultRaycastLayers);
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle_deg,
                                         int layer_mask = kDefaultRaycastLayers);

  // ---- stepping ----
  // One physics step of dt seconds with its contact reports (the engine hook calls it).
  void Step(float dt);
  // Brings the simulation up to date with transforms and components (queries and steps do it).
  void SyncTransforms();
  // Transform::Translate(delta), and when nothing else moved since the last query the colliders on
  // t and below are brought up to date at once, so that the next query need not look for objects
  // moved by code. For code that moves many bodies one after another between queries (movers).
  void Translate(Transform& t, Vec3 delta);

  physics_detail::World& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::World> impl_;
  Engine& engine_;
  int hook_ = 0;
};

// Shorthands on the current engine's physics world.
class Physics2D {
 public:
  static PhysicsWorld& World();
  static Vec2 gravity() { return World().gravity(); }
  static void SetGravity(Vec2 g) { World().SetGravity(g); }
  static std::shared_ptr<const PhysicsMaterial2D> Material(std::string_view name) {
    return World().Material(name);
  }

  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    World().IgnoreLayerCollision(a, b, ignore);
  }
  static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true) {
    World().IgnoreCollision(a, b, ignore);
  }
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return World().GetIgnoreCollision(a, b);
  }

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layer_mask = kDefaultRaycastLayers) {
    return World().Raycast(origin, direction, distance, layer_mask);
  }
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layer_mask = kDefaultRaycastLayers) {
    return World().RaycastAll(origin, direction, distance, layer_mask);
  }
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layer_mask = kDefaultRaycastLayers) {
    return World().Linecast(start, end, layer_mask);
  }
  static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, int layer_mask = kDefaultRaycastLayers) {
    return World().LinecastAll(start, end, layer_mask);
  }
  static Collider2D* OverlapPoint(Vec2 p, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapPoint(p, layer_mask);
  }
  static std::vector<Collider2D*> OverlapPointAll(Vec2 p, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapPointAll(p, layer_mask);
  }
  static Collider2D* OverlapArea(Vec2 a, Vec2 b, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapArea(a, b, layer_mask);
  }
  static std::vector<Collider2D*> OverlapAreaAll(Vec2 a, Vec2 b, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapAreaAll(a, b, layer_mask);
  }
  static Collider2D* OverlapCircle(Vec2 c, float r, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapCircle(c, r, layer_mask);
  }
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 c, float r, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapCircleAll(c, r, layer_mask);
  }
  static Collider2D* OverlapBox(Vec2 c, Vec2 size, float angle, int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapBox(c, size, angle, layer_mask);
  }
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 c, Vec2 size, float angle,
                                                int layer_mask = kDefaultRaycastLayers) {
    return World().OverlapBoxAll(c, size, angle, layer_mask);
  }
};

}  // namespace eng
