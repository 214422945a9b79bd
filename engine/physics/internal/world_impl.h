#pragma once
// Inside of the physics layer (includes Box2D; never included by game code).
//
// Box2D simulates the solid colliders only: one b2Body per Rigidbody2D, one static b2Body per solid
// collider without a body. Those static ones join Box2D only once a dynamic body comes near: a room's
// thousands of ground boxes cost the simulation nothing until something can touch them. Every collider that
// queries can see (solid or trigger) also has one proxy in our own AABB tree, and one in the tree for
// its layer and body state, where the trigger pass and (while those trees follow the layers) the
// queries find their candidates; both run exact geometry on the candidates. Box2D's category bits are not used: a contact filter applies
// our layer matrix and ignore pairs.
#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng::physics_detail {

struct BodyRec;

struct ColliderRec {
  Collider2D* c = nullptr;
  uint32_t id = 0;
  uint64_t serial = 0;  // creation order
  // The passes over every record (most of them pooled and off) read only this first line.
  bool live = false;     // enabled on an active object
  bool trigger = false;  // the collider's isTrigger
  int proxy = -1;        // entry in the query tree
  int layer_proxy = -1;  // entry in the trigger pass's trees (held exactly when proxy is)
  int tree_slot = 0;     // the tree holding it: 2 x layer, + 1 with a body
  // What the last sync saw.
  uint64_t struct_sig = 0, chain_sig = 0;
  bool synced = false;
  uint64_t version_seen = 0;
  uint64_t material_seen = 0;
  uint64_t layer_version_seen = ~0ull;
  // World geometry.
  std::vector<geom::Shape> shapes;
  geom::Aabb aabb;
  // Body: attached Rigidbody2D record, or none (static); blocked when the nearest Rigidbody2D is not
  // in the simulation (disabled component).
  BodyRec* body = nullptr;
  bool blocked = false;
  bool body_stale = true;
  b2Body* own_body = nullptr;  // static body of a solid collider without a Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  std::vector<geom::Shape> local;  // fixture shapes in body space
  bool fixtures_dirty = true;
  bool fixture_pending = true;   // geometry changed since the fixtures were built
  bool deferred = false;         // a static solid waiting for a dynamic body to come near
  bool visibility_dirty = true;  // query visibility may have changed
  int poll = -1;                 // index in the query poll list
};

// Live colliders as the queries poll them: a compact list, so that a query's check for objects moved
// by code touches little more than the transforms.
struct PollEntry {
  const Transform* t = nullptr;
  uint64_t sig = 0;
  ColliderRec* r = nullptr;
  bool dirty = true;
};

struct BodyRec {
  Rigidbody2D* rb = nullptr;
  uint32_t id = 0;
  bool live = false;
  b2Body* body = nullptr;
  uint64_t chain_sig = 0;
  bool synced = false;
  std::vector<ColliderRec*> colliders;
  bool mass_dirty = true;
  bool has_target = false;
  Vec2 target{};
  // Where the static solids are in the simulation for this body: its reach when last looked at, and
  // the World's statics_epoch_ then (0: never looked).
  geom::Aabb reach;
  uint64_t reach_epoch = 0;
  // Step bookkeeping.
  Vec2 saved_velocity{};
  bool moved_by_target = false;
  bool warned = false;
  bool simulated() const { return live && rb->simulated(); }
};

struct JointRec {
  DistanceJoint2D* j = nullptr;
  bool live = false;
  b2DistanceJoint* joint = nullptr;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;  // nullptr: the world
  uint64_t version_seen = 0;
};

struct TriggerPair {
  uint32_t a = 0, b = 0;  // a < b
  uint64_t gen = 0;
  uint64_t seen_pass = 0;
  bool announced = false;  // its enter went out: an exit is owed
};

struct CollisionPair {
  uint32_t a = 0, b = 0;
  int count = 0;
  uint64_t entered_step = 0;
};

struct Episode {
  bool counted = false;
  bool passing = false;
  uint64_t key = 0;
};

struct CollisionEvent {
  enum Kind { Enter, Stay, Exit } kind = Enter;
  uint32_t a = 0, b = 0;
  Vec2 normal{};  // from a toward b
  std::vector<Vec2> points;
  std::vector<float> separations;
  Vec2 vel_a{}, vel_b{};
};

class World : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
 public:
  explicit World(Engine& e);
  ~World() override;

  // ---- registration (components call these) ----
  void ColliderEnabled(Collider2D* c);
  void ColliderDisabled(Collider2D* c);
  void ColliderDestroyed(Collider2D* c);
  void ColliderChanged(Collider2D* c);
  void BodyEnabled(Rigidbody2D* rb);
  void BodyDisabled(Rigidbody2D* rb);
  void BodyDestroyed(Rigidbody2D* rb);
  void BodyChanged(Rigidbody2D* rb);  // a setter ran
  void BodySimulatedChanged(Rigidbody2D* rb);
  void JointEnabled(DistanceJoint2D* j);
  void JointDisabled(DistanceJoint2D* j);
  void JointDestroyed(DistanceJoint2D* j);
  void Box3DEnabled(BoxCollider3D* b);
  void Box3DDisabled(BoxCollider3D* b);

  // ---- bodies ----
  Vec2 BodyVelocity(const Rigidbody2D* rb) const;
  float BodyAngularVelocity(const Rigidbody2D* rb) const;
  void SetBodyVelocity(Rigidbody2D* rb, Vec2 v);
  void SetBodyAngularVelocity(Rigidbody2D* rb, float deg);
  Vec2 BodyPosition(Rigidbody2D* rb);
  float BodyRotation(Rigidbody2D* rb);
  void MovePosition(Rigidbody2D* rb, Vec2 target);
  void AddForce(Rigidbody2D* rb, Vec2 f, ForceMode2D mode);
  void AddTorque(Rigidbody2D* rb, float t, ForceMode2D mode);

  // ---- colliders ----
  Rigidbody2D* AttachedBody(const Collider2D* c);
  // c's record, made (in creation order among the others) if it has none yet.
  ColliderRec* RecordFor(Collider2D* c);
  // The Rigidbody2D on o or its nearest parent that has one (what GetComponentInParent finds).
  static Rigidbody2D* NearestBody(const Object& o);
  Bounds2D ColliderBounds(const Collider2D* c);
  bool ColliderContains(const Collider2D* c, Vec2 p);
  static void ComputeWorldShapes(const Collider2D* c, std::vector<geom::Shape>& out, bool log_drops);
  // The bounds of the record's last sync, when neither the collider nor its transforms changed
  // since (false otherwise).
  static bool SyncedBounds(const ColliderRec& r, Bounds2D* out);

  // ---- settings ----
  void LoadSettings();
  bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool on);
  void IgnorePair(Collider2D* a, Collider2D* b, bool ignore);
  bool PairIgnored(uint32_t a, uint32_t b) const { return ignore_pairs_.count(Key(a, b)) != 0; }
  bool PairIgnoredC(const Collider2D* a, const Collider2D* b) const;
  std::shared_ptr<const PhysicsMaterial2D> Material(std::string_view name) const;

  // ---- queries ----
  void Sync();          // everything: bodies, geometry, fixtures, joints
  void SyncForQuery();  // geometry of moved colliders only
  // Transform::Translate, then the geometry under t when nothing else moved since the last scan.
  void Translate(Transform& t, Vec3 delta);
  RaycastHit2D Raycast(Vec2 origin, Vec2 dir, float distance, int mask, bool unlimited);
  // Cast regions: the gathering, and a cast over what was gathered.
  void Gather(CastRegion& g);
  RaycastHit2D Raycast(CastRegion& g, Vec2 origin, Vec2 dir, float distance, int mask);
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 dir, float distance, int mask, bool unlimited);
  std::vector<Collider2D*> Overlap(const geom::Shape& q, int mask, bool first_only);
  RaycastHit3D Raycast3D(Vec3 origin, Vec3 dir, float max_distance, int mask, std::vector<RaycastHit3D>* all);

  // ---- stepping ----
  void Step(float dt);

  // ---- Box2D callbacks ----
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact*) override {}
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  b2World& b2() { return *world_; }
  Engine& engine() { return engine_; }

  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }

 private:
  // Sync parts.
  void SyncBody(BodyRec& br);
  // geometry_current: no transform moved and no record was marked since the last full scan.
  void SyncCollider(ColliderRec& r, bool with_fixtures, bool geometry_current = false);
  void SyncSubtree(const Transform& t);  // the moved colliders on t and below
  void PollAdd(ColliderRec& r);
  void PollRemove(ColliderRec& r);
  void MarkDirty(ColliderRec& r);
  void SyncJoint(JointRec& jr);
  void CreateBody(BodyRec& br);
  void DestroyBody(BodyRec& br);
  void ApplyMass(BodyRec& br);
  void ResolveBody(ColliderRec& r);
  void DetachFromBody(ColliderRec& r);
  // moved: how far the collider's bounds moved since the last update (the entries reach ahead).
  void UpdateProxy(ColliderRec& r, Vec2 moved = {});
  void DropProxy(ColliderRec& r);
  // The trigger pass's tree for the record as it is now (its object's layer, whether it has a body).
  static int TreeSlot(const ColliderRec& r) {
    return (r.c->object() ? (r.c->object()->layer() & 31) : 0) * 2 + (r.body ? 1 : 0);
  }
  // Puts the record's entry in the trigger pass's tree for the layer its object has now.
  void PlaceByLayer(ColliderRec& r);
  void PlaceAllByLayer();
  void DestroyFixtures(ColliderRec& r);
  void BuildFixtures(ColliderRec& r);
  // Builds the waiting static solids that a dynamic body could reach within the step of dt.
  void BuildStaticsNearBodies(float dt);
  bool WantsFixtures(const ColliderRec& r) const;
  bool QueryVisible(const ColliderRec& r) const;
  void MarkSubtreeStale(Object* root);
  // Leaving the queries and contacts: exits at once.
  void Vanish(ColliderRec& r);
  void RemoveCollider(ColliderRec& r);

  // Contacts.
  void TriggerPass();
  void SendTrigger(ColliderRec& self, Collider2D* other, int kind);
  void DeliverTrigger(const std::vector<Component*>& targets, Collider2D* other, int kind);
  void FlushCollisionEvents();
  void QueueStays();
  void SendCollision(const CollisionEvent& e, bool side_a);
  bool OneWayPasses(b2Contact* contact, ColliderRec& ra, ColliderRec& rb);

  ColliderRec* FindCollider(uint32_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
  }
  template <class F>
  void ForEachCandidate(const geom::Aabb& box, F&& f);
  // Like ForEachCandidate, f(record, the bounds of its tree entry).
  template <class F>
  void ForEachCandidateBox(const geom::Aabb& box, F&& f);
  // f(tree) for the trees a query of the layers in `mask` searches: the trigger pass's trees of
  // those layers while they follow the layers, else the query tree (whose entries the query then
  // filters by layer itself).
  template <class F>
  void ForEachQueryTree(int mask, F&& f);

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // world anchor of joints
  b2DynamicTree tree_;
  // The same entries split by layer and by whether they have a body, for the trigger pass and the
  // queries: a trigger looks only in the trees of the layers it meets, and one without a body only
  // among bodies; a query only in those of its mask.
  // Entries follow the layers at every full sync and before the pass, and the bodies whenever
  // their entry in the query tree is updated (a collider that changes body always is).
  b2DynamicTree layer_trees_[64];
  // Object::LayerChanges() when every entry of the trees above last followed its object's layer
  // (a full sync, or the placing before the trigger pass): while it stands, a layer's trees hold
  // exactly the query tree's entries of that layer.
  uint64_t layers_placed_ = ~0ull;
  uint32_t next_id_ = 1;
  std::vector<std::unique_ptr<ColliderRec>> colliders_;  // sorted by serial
  std::unordered_map<uint32_t, ColliderRec*> by_id_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<PollEntry> poll_;
  uint64_t poll_seen_version_ = ~0ull;  // Transform::GlobalVersion() at the last full scan
  bool poll_any_dirty_ = true;
  // Transform::TouchLogEpoch() when this world last took the log: while it stands, the log holds
  // every transform changed since, and a scan looks under those only.
  uint64_t touch_epoch_ = ~0ull;
  std::vector<Transform*> touched_;                       // the log taken, kept for its storage
  eng::detail::TypeVerdicts<Collider2D> collider_types_;  // which component types SyncSubtree looks at
  // Bumped on every change of what queries see (geometry, tree proxies, visibility, records):
  // a cast region gathered at the same epoch is current.
  uint64_t epoch_ = 0;
  std::vector<geom::Shape> local_scratch_;  // BuildFixtures' body-space shapes
  // Bumped whenever a static solid starts waiting (or waits with new geometry): a body's reach looked
  // at since is still complete while the epoch stands.
  uint64_t statics_epoch_ = 1;
  std::vector<ColliderRec*> near_scratch_;
  std::vector<ColliderRec*> trigger_scratch_;  // a trigger's candidates in the trigger pass
  std::vector<BoxCollider3D*> boxes3d_;
  uint32_t matrix_[32]{};
  std::unordered_set<uint64_t> ignore_pairs_;
  std::unordered_map<std::string, std::shared_ptr<const PhysicsMaterial2D>> materials_;

  std::unordered_map<uint64_t, TriggerPair> trigger_pairs_;
  uint64_t pass_ = 0, pair_gen_ = 0;
  // Counts the drops of trigger pairs and records outside the trigger pass (Vanish, RemoveCollider).
  uint64_t pairs_dropped_ = 0;
  std::unordered_map<uint64_t, CollisionPair> collision_pairs_;
  std::unordered_map<b2Contact*, Episode> episodes_;
  std::unordered_set<uint64_t> announced_collisions_;  // enter sent, exit owed
  std::vector<CollisionEvent> queued_;
  uint64_t step_count_ = 0;
  uint64_t collision_sends_ = 0;  // collision reports delivered (the trigger pass looks at layers again)
  bool in_step_ = false;
  bool syncing_ = false;
};

// Geometry helpers shared by the .cpp files.
struct Affine2 {
  Vec2 o{}, ex{1, 0}, ey{0, 1};
  Vec2 Apply(Vec2 p) const { return o + ex * p.x + ey * p.y; }
  float Det() const { return ex.x * ey.y - ex.y * ey.x; }
};
Affine2 WorldAffine(const Transform& t);

template <class F>
void World::ForEachCandidateBox(const geom::Aabb& box, F&& f) {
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
  } cb{&tree_, &f};
  b2AABB b;
  b.lowerBound = {box.lo.x, box.lo.y};
  b.upperBound = {box.hi.x, box.hi.y};
  tree_.Query(&cb, b);
}

template <class F>
void World::ForEachQueryTree(int mask, F&& f) {
  if (layers_placed_ != Object::LayerChanges()) {
    f(static_cast<const b2DynamicTree&>(tree_));
    return;
  }
  for (uint32_t layers = static_cast<uint32_t>(mask); layers; layers &= layers - 1) {
    const int layer = std::countr_zero(layers);
    f(static_cast<const b2DynamicTree&>(layer_trees_[2 * layer]));
    f(static_cast<const b2DynamicTree&>(layer_trees_[2 * layer + 1]));
  }
}

template <class F>
void World::ForEachCandidate(const geom::Aabb& box, F&& f) {
  ForEachCandidateBox(box, [&f](ColliderRec* r, const geom::Aabb&) { f(r); });
}

}  // namespace eng::physics_detail
