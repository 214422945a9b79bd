// The physics world: settings, registration of components, syncing with transforms, stepping.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "engine/physics/internal/world_impl.h"

namespace eng::physics_detail {

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  // Reached only when the value is none of the three enumerators; the body is then treated as
  // dynamic.
  return b2_dynamicBody;
}

// The remainder takes the difference to the nearest whole number of turns, so angles a full turn
// apart count as equal: 0 and 2.0f * b2_pi leave a remainder of 0. Box2D does not wrap a body's
// angle, so a plain comparison would see a turn that is not there. NaN compares as different.
bool SameAngleRad(float a, float b) { return std::fabs(std::remainder(a - b, 2.0f * b2_pi)) < 1e-6f; }

// Folds a transform and all its ancestors into one number, so SyncBody can tell with a single
// comparison whether the transform or any parent has changed since last time. The addresses are
// combined in order, so another parent changes the result; the versions are added up.
uint64_t ChainSig(const Transform& t0) {
  uint64_t st = 0, ch = 0;
  for (const Transform* t = &t0; t; t = t->parent()) {
    st = st * 31 + static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
    // With the same links, versions that only grow give a growing total. The multiplier is odd, so
    // two different totals also differ modulo 2^64. Versions 3 and 5 in a two-link chain add 8
    // times the multiplier plus 2.
    ch += t->version() * 0x9E3779B97F4A7C15ull + 1;
  }
  return ch ^ st;
}

// Compares piece by piece and vertex by vertex, in order. The same polygon starting from another
// vertex counts as different, which costs BuildFixtures a rebuild but leaves no stale fixture.
bool SameShapes(const std::vector<geom::Shape>& a, const std::vector<geom::Shape>& b, float eps) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const geom::Shape &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.count != y.count || std::fabs(x.radius - y.radius) > eps) return false;
    for (int k = 0; k < x.count; ++k)
      if (std::fabs(x.v[k].x - y.v[k].x) > eps || std::fabs(x.v[k].y - y.v[k].y) > eps) return false;
  }
  return true;
}

const char* kWhere = "physics";

// The longest move (|dx| + |dy|) that the trees' entries stretch ahead for.
constexpr float kAheadCap = 0.5f;

}  // namespace

// Samples the transform at its origin and along both unit axes, so rotation, scale and skew from
// every parent end up in the two axis vectors. A negative determinant of these means the shape is
// mirrored, which ComputeWorldShapes relies on.
Affine2 WorldAffine(const Transform& t) {
  Affine2 m;
  m.o = t.TransformPoint({0, 0, 0}).xy();
  m.ex = t.TransformVector({1, 0});
  m.ey = t.TransformVector({0, 1});
  return m;
}

// ---- construction and settings ----

World::World(Engine& e) : engine_(e) {
  // This gravity holds unless the settings file read by LoadSettings has its own.
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.8f));
  // Bodies stay awake, so a resting pair keeps its contact updated on every step; CreateBody
  // switches sleeping off for each body as well.
  world_->SetAllowSleeping(false);
  world_->SetContactFilter(this);
  world_->SetContactListener(this);
  world_->SetDestructionListener(this);
  // A default definition gives a static body at the origin, with no fixtures here. SyncJoint ties
  // a joint to it when there is no connected body, so that joint's second anchor is read in world
  // coordinates.
  b2BodyDef gd;
  ground_ = world_->CreateBody(&gd);
  LoadSettings();
}

// The components are not owned here and can outlive the world, so their pointers to it and to
// their records are cleared before the records are freed. The listeners come off before the Box2D
// world is destroyed, so its teardown has nothing here to call.
World::~World() {
  for (auto& r : colliders_) {
    r->c->world_ = nullptr;
    r->c->rec_ = nullptr;
  }
  for (auto& b : bodies_) {
    b->rb->world_ = nullptr;
    b->rb->rec_ = nullptr;
  }
  for (auto& j : joints_) {
    j->j->world_ = nullptr;
    j->j->registered_ = false;
  }
  for (BoxCollider3D* b : boxes3d_) {
    b->world_ = nullptr;
    b->live_ = false;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

// Fills the layer matrix, gravity and materials from the settings file. Without the file, the
// world still works on defaults; a file that is present but malformed, or that names an unknown
// layer, throws out of the constructor. The file can only switch layer pairs on: a pair it does
// not list keeps the value matrix_ started with.
void World::LoadSettings() {
  const Tables& tables = engine_.tables();
  int ignore_layer = tables.NameToLayer("Ignore Raycast");
  if (ignore_layer != 2)
    Log::Warning(
        "the layer table does not hold \"Ignore Raycast\" at layer 2: default query masks skip layer 2",
        kWhere);
  std::string path = engine_.settings().data_dir + "/engine/physics.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("no physics settings at " + path + ": every layer collides with every other", kWhere);
    for (int a = 0; a < 32; ++a) matrix_[a] = 0xFFFFFFFFu;
    // An unknown layer has a negative number, and SetLayersCollide masks its arguments with 31: -1
    // would become 31 and cut off a layer nobody named. Hence the check.
    if (ignore_layer >= 0)
      for (int a = 0; a < 32; ++a) SetLayersCollide(a, ignore_layer, false);
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ss.str());
  } catch (const std::exception& ex) {
    throw std::runtime_error("physics settings are not valid JSON (" + path + "): " + ex.what());
  }
  auto layer_of = [&](const std::string& name) {
    int l = tables.NameToLayer(name);
    if (l < 0) throw std::runtime_error("Unknown layer in the physics collision matrix. Culprit: " + name);
    return l;
  };
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
      throw std::runtime_error("physics gravity must be [x, y]. Culprit: " + g.dump());
    world_->SetGravity({g[0].get<float>(), g[1].get<float>()});
  }
  if (j.contains("collision_matrix")) {
    const auto& m = j["collision_matrix"];
    if (!m.is_object()) throw std::runtime_error("physics collision_matrix must be an object");
    for (auto& [name, list] : m.items()) {
      int a = layer_of(name);
      if (!list.is_array())
        throw std::runtime_error("physics collision_matrix entries must be lists of layers. Culprit: " +
                                 name);
      for (const auto& other : list) {
        if (!other.is_string())
          throw std::runtime_error("physics collision_matrix entries must be layer names. Culprit: " +
                                   other.dump());
        // SetLayersCollide writes both directions, so a pair listed under either of its layers is
        // enough.
        SetLayersCollide(a, layer_of(other.get<std::string>()), true);
      }
    }
  }
  if (j.contains("materials")) {
    const auto& mats = j["materials"];
    if (!mats.is_object()) throw std::runtime_error("physics materials must be an object");
    for (const auto& item : mats.items()) {
      const std::string& name = item.key();
      const auto& v = item.value();
      auto m = std::make_shared<PhysicsMaterial2D>();
      m->name = name;
      // Reads one optional number of the material being parsed; an absent key keeps the default
      // that PhysicsMaterial2D was constructed with.
      auto num = [&](const char* key, float dflt) {
        if (!v.contains(key)) return dflt;
        if (!v[key].is_number()) throw std::runtime_error("Bad physics material value. Culprit: " + name);
        float f = v[key].get<float>();
        // The negated comparison turns away NaN along with negative numbers, and isfinite turns
        // away a value too large for a float.
        if (!(f >= 0) || !std::isfinite(f))
          throw std::runtime_error("Bad physics material value. Culprit: " + name);
        return f;
      };
      // Has to come before the first use of num: contains answers false on anything but an object,
      // so a bare number or string would otherwise pass as a material made of defaults.
      if (!v.is_object()) throw std::runtime_error("Bad physics material. Culprit: " + name);
      m->friction = num("friction", m->friction);
      m->bounciness = num("bounciness", m->bounciness);
      materials_[name] = m;
      engine_.resources().Put<PhysicsMaterial2D>(name, m);
    }
  }
}

// Keeps the matrix symmetric: for layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
// Box2D keeps the contacts it has already accepted, so the fixtures on either layer are refiltered
// to have ShouldCollide asked again. Triggers need no such push, since TriggerPass reads the
// matrix on each pass.
void World::SetLayersCollide(int a, int b, bool on) {
  a &= 31;
  b &= 31;
  if (on) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  for (auto& r : colliders_) {
    int l = r->c->object() ? (r->c->object()->layer() & 31) : 0;
    if (l != a && l != b) continue;
    for (b2Fixture* f : r->fixtures) f->Refilter();
  }
}

std::shared_ptr<const PhysicsMaterial2D> World::Material(std::string_view name) const {
  auto it = materials_.find(std::string(name));
  return it == materials_.end() ? nullptr : it->second;
}

// The pair is stored by collider ids, so it survives disabling and enabling and ends when
// RemoveCollider drops either record. Null, the same collider twice, or a collider of another
// world changes nothing in the set of pairs. The refilter at the end makes Box2D reconsider
// contacts that exist already.
void World::IgnorePair(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b || a == b) return;
  for (Collider2D* c : {a, b}) {
    if (c->world_ && c->world_ != this) return;
    RecordFor(c);  // one not enabled yet gets its record now, so that the pair can be kept
  }
  uint64_t key = Key(a->rec_->id, b->rec_->id);
  if (ignore)
    ignore_pairs_.insert(key);
  else
    ignore_pairs_.erase(key);
  for (b2Fixture* f : a->rec_->fixtures) f->Refilter();
  for (b2Fixture* f : b->rec_->fixtures) f->Refilter();
}

bool World::PairIgnoredC(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || !a->rec_ || !b->rec_) return false;
  return PairIgnored(a->rec_->id, b->rec_->id);
}

// ---- colliders ----

Rigidbody2D* World::NearestBody(const Object& o) {
  // Rigidbody2D is final: comparing the exact type is the cast, without the cast's walk of the
  // class tree for every component on the way up.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const auto& owned : t->object()->components()) {
      // The search starts at the object itself, and a body that is switched off is returned too.
      // ResolveBody then blocks the collider instead of attaching it to a live body further up.
      Component* comp = owned.get();
      if (!comp->destroyed() && typeid(*comp) == typeid(Rigidbody2D)) return static_cast<Rigidbody2D*>(comp);
    }
  return nullptr;
}

// Rebuilds a collider's pieces in world space from its local ones. Pieces that are degenerate or
// not finite are left out and counted. The caller chooses whether to log them: SyncCollider asks
// for it on the first sync and after a settings change, so a moving collider does not repeat the
// warning.
void World::ComputeWorldShapes(const Collider2D* c, std::vector<geom::Shape>& out, bool log_drops) {
  out.clear();
  if (!c->object()) return;
  const Transform& t = c->transform();
  Affine2 m = WorldAffine(t);
  bool mirrored = m.Det() < 0;
  int dropped = 0;
  auto add_polygon = [&](const Vec2* local, int count) {
    Vec2 pts[geom::kMaxPolygonVertices];
    int n = std::min(count, geom::kMaxPolygonVertices);
    for (int i = 0; i < n; ++i) pts[i] = m.Apply(local[i]);
    // A mirroring transform reverses the winding of the points; turning the list round restores
    // the order they had locally. With a scale of (-1, 1), a counter-clockwise square would
    // otherwise arrive clockwise.
    if (mirrored) std::reverse(pts, pts + n);
    geom::Shape s;
    if (geom::MakeConvexPolygon(pts, n, &s))
      out.push_back(s);
    else
      ++dropped;
  };
  // Most colliders are plain boxes: their corners need no list of pieces.
  Vec2 corners[4];
  std::vector<LocalShape2D> locals;
  // When the box is taken, locals stays empty and the loop below does nothing, so a collider goes
  // through exactly one of the two ways.
  if (c->GetLocalBox(corners))
    add_polygon(corners, 4);
  else
    c->GetLocalShapes(locals);
  for (const LocalShape2D& l : locals) {
    switch (l.kind) {
      case geom::Shape::Kind::Polygon:
        add_polygon(l.points.data(), static_cast<int>(l.points.size()));
        break;
      case geom::Shape::Kind::Circle: {
        Vec3 ls = t.lossyScale();
        // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 under
        // scale (2, 3) becomes 1.5, not an ellipse.
        float r = l.radius * std::max(std::fabs(ls.x), std::fabs(ls.y));
        Vec2 ctr = m.Apply(l.points[0]);
        if (r > 0 && std::isfinite(r) && std::isfinite(ctr.x) && std::isfinite(ctr.y))
          out.push_back(geom::Shape::Circle(ctr, r));
        else
          ++dropped;
        break;
      }
      case geom::Shape::Kind::Segment: {
        Vec2 a = m.Apply(l.points[0]), b = m.Apply(l.points[1]);
        // One test covers four coordinates: a NaN or an infinity in any of them leaves the sum not
        // finite.
        if ((b - a).Length() >= geom::kMinSegmentLength && std::isfinite(a.x + a.y + b.x + b.y))
          out.push_back(geom::Shape::Segment(a, b));
        else
          ++dropped;
        break;
      }
    }
  }
  if (dropped > 0 && log_drops)
    Log::Warning("dropped " + std::to_string(dropped) + " degenerate piece(s) of the collider " +
                     c->TypeName() + " on '" + c->object()->name() + "'",
                 kWhere);
}

// Gives the collider its record on first need, enabled or not. Records are inserted by serial, so
// colliders_ stays in creation order, the order in which TriggerPass goes through them. Each
// record is its own heap allocation: pointers to it, such as those in by_id_ and in fixture user
// data, hold while the vector shifts.
ColliderRec* World::RecordFor(Collider2D* c) {
  if (c->rec_) return c->rec_;
  auto rec = std::make_unique<ColliderRec>();
  ColliderRec* r = rec.get();
  r->c = c;
  r->id = next_id_++;
  r->serial = c->serial();
  r->trigger = c->isTrigger();
  c->rec_ = r;
  c->world_ = this;
  by_id_[r->id] = r;
  auto pos =
      std::upper_bound(colliders_.begin(), colliders_.end(), r->serial,
                       [](uint64_t s, const std::unique_ptr<ColliderRec>& x) { return s < x->serial; });
  colliders_.insert(pos, std::move(rec));
  return r;
}

// Only marks work to do: shapes, body, tree entries and fixtures are made by the next sync.
// Clearing synced forces a full recomputation even if the transform has not changed while the
// collider was off.
void World::ColliderEnabled(Collider2D* c) {
  ColliderRec* r = RecordFor(c);
  r->live = true;
  r->trigger = c->isTrigger();
  r->synced = false;
  r->body_stale = true;
  r->fixtures_dirty = true;
  PollAdd(*r);
  MarkDirty(*r);
}

// The record stays, and with it the id and the ignored pairs. live is cleared before Vanish
// because Vanish runs callbacks: a repeated disable from one of them returns at the check above.
void World::ColliderDisabled(Collider2D* c) {
  ColliderRec* r = c->rec_;
  if (!r || !r->live) return;
  r->live = false;
  PollRemove(*r);
  Vanish(*r);
}

// Vanish comes first, while the record can still be found by id and the other side can be told of
// the exit. RemoveCollider then frees the record.
void World::ColliderDestroyed(Collider2D* c) {
  ColliderRec* r = c->rec_;
  if (!r) return;
  if (r->live) {
    r->live = false;
    Vanish(*r);
  }
  PollRemove(*r);
  RemoveCollider(*r);
}

// Takes out every trace of the record and then frees it, so r must not be used after the last
// loop. Raising pairs_dropped_ tells a TriggerPass that is still delivering to stop using its
// stored pointers and look things up by id. The pair keys hold one id in each half:
// 0x0000000700000009 is the pair of 7 and 9.
void World::RemoveCollider(ColliderRec& r) {
  ++epoch_;
  ++pairs_dropped_;
  DropProxy(r);
  DestroyFixtures(r);
  DetachFromBody(r);
  for (auto it = trigger_pairs_.begin(); it != trigger_pairs_.end();)
    it = (it->second.a == r.id || it->second.b == r.id) ? trigger_pairs_.erase(it) : std::next(it);
  for (auto it = ignore_pairs_.begin(); it != ignore_pairs_.end();) {
    uint32_t a = static_cast<uint32_t>(*it >> 32), b = static_cast<uint32_t>(*it & 0xFFFFFFFFu);
    it = (a == r.id || b == r.id) ? ignore_pairs_.erase(it) : std::next(it);
  }
  for (auto it = announced_collisions_.begin(); it != announced_collisions_.end();) {
    uint32_t a = static_cast<uint32_t>(*it >> 32), b = static_cast<uint32_t>(*it & 0xFFFFFFFFu);
    it = (a == r.id || b == r.id) ? announced_collisions_.erase(it) : std::next(it);
  }
  by_id_.erase(r.id);
  r.c->rec_ = nullptr;
  for (auto it = colliders_.begin(); it != colliders_.end(); ++it) {
    if (it->get() == &r) {
      colliders_.erase(it);
      break;
    }
  }
}

// Takes a collider out of the simulation and the queries but keeps its record. Destroying the
// fixtures makes Box2D report the end of touching contacts, which EndContact queues; the flush at
// the end sends them. Trigger pairs have no Box2D contact behind them, so their exits are sent
// from here.
void World::Vanish(ColliderRec& r) {
  MarkDirty(r);
  DropProxy(r);
  DestroyFixtures(r);
  // Trigger exits at once, to whichever side is still active.
  ++pairs_dropped_;
  std::vector<std::pair<uint32_t, uint32_t>> gone;
  for (auto it = trigger_pairs_.begin(); it != trigger_pairs_.end();) {
    if (it->second.a == r.id || it->second.b == r.id) {
      // A pair whose enter has not started going out gets no exit either.
      if (it->second.announced) gone.emplace_back(it->second.a, it->second.b);
      it = trigger_pairs_.erase(it);
    } else {
      ++it;
    }
  }
  // Fixes the order of the exits by id, whatever order the map gave them in.
  std::sort(gone.begin(), gone.end());
  for (auto [a, b] : gone) {
    ColliderRec* ra = FindCollider(a);
    ColliderRec* rb = FindCollider(b);
    if (!ra || !rb) continue;
    // The 2 is kExit of the enum in world_contacts.cpp, which is local to that file.
    SendTrigger(*ra, rb->c, 2);
    // The first callback may have removed either collider, so both are looked up again before the
    // other side is told.
    if ((ra = FindCollider(a)) && (rb = FindCollider(b))) SendTrigger(*rb, ra->c, 2);
  }
  FlushCollisionEvents();
}

void World::UpdateProxy(ColliderRec& r, Vec2 moved) {
  ++epoch_;
  if (!QueryVisible(r)) {
    DropProxy(r);
    return;
  }
  b2AABB box;
  box.lowerBound = {r.aabb.lo.x, r.aabb.lo.y};
  box.upperBound = {r.aabb.hi.x, r.aabb.hi.y};
  // Each layer has two trees, as TriggerPass reads them: 2 * layer for colliders without a body
  // and 2 * layer + 1 for those with one. Layer 5 with a body is slot 11.
  const int slot = TreeSlot(r);
  // A proxy id means something only in the tree that issued it, so a change of slot needs a
  // removal from the old tree before tree_slot is overwritten.
  if (r.layer_proxy >= 0 && slot != r.tree_slot) {
    layer_trees_[r.tree_slot].DestroyProxy(r.layer_proxy);
    r.layer_proxy = -1;
  }
  r.tree_slot = slot;
  // The entries reach ahead in the direction of a steady move, as Box2D's own do: a walking foe
  // is put in the trees again every few steps instead of every other one.
  const b2Vec2 ahead{moved.x, moved.y};
  if (r.proxy < 0) {
    r.proxy = tree_.CreateProxy(box, &r);
  } else {
    tree_.MoveProxy(r.proxy, box, ahead);
  }
  if (r.layer_proxy < 0)
    r.layer_proxy = layer_trees_[slot].CreateProxy(box, &r);
  else
    layer_trees_[slot].MoveProxy(r.layer_proxy, box, ahead);
}

// Ids go back to -1, so a second call does nothing. tree_slot must still name the tree that holds
// the entry at this point.
void World::DropProxy(ColliderRec& r) {
  if (r.proxy >= 0) tree_.DestroyProxy(r.proxy);
  r.proxy = -1;
  if (r.layer_proxy >= 0) layer_trees_[r.tree_slot].DestroyProxy(r.layer_proxy);
  r.layer_proxy = -1;
}

// Moves the entry to another layer tree without touching the geometry. Both proxies are made and
// dropped together, so a valid layer_proxy means that r.proxy, read below, is valid as well.
void World::PlaceByLayer(ColliderRec& r) {
  if (r.layer_proxy < 0) return;
  const int slot = TreeSlot(r);
  if (slot == r.tree_slot) return;
  // The fat bounds of the query tree's entry hold the collider's own.
  const b2AABB box = tree_.GetFatAABB(r.proxy);
  layer_trees_[r.tree_slot].DestroyProxy(r.layer_proxy);
  r.tree_slot = slot;
  r.layer_proxy = layer_trees_[slot].CreateProxy(box, &r);
}

void World::PlaceAllByLayer() {
  const uint64_t layer_changes = Object::LayerChanges();
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 8 < n) __builtin_prefetch(colliders_[i + 8].get());
    if (i + 4 < n && colliders_[i + 4]->layer_proxy >= 0) __builtin_prefetch(colliders_[i + 4]->c);
    PlaceByLayer(*colliders_[i]);
  }
  layers_placed_ = layer_changes;
}

// Triggers pass here but not in WantsFixtures: queries and TriggerPass find them in the trees,
// while Box2D is not told of them. blocked means that the nearest body above the collider is
// switched off.
bool World::QueryVisible(const ColliderRec& r) const {
  return r.live && !r.blocked && !r.shapes.empty() && (!r.body || r.body->simulated());
}

bool World::WantsFixtures(const ColliderRec& r) const {
  return r.live && !r.trigger && !r.blocked && !r.shapes.empty() && (!r.body || r.body->body);
}

// Also the way back to a collider that has nothing in Box2D: the private static body goes too. The
// mass flag is set before the list is cleared, since it depends on there having been fixtures.
// Leaving fixtures_dirty set keeps BuildFixtures from taking its early exit next time.
void World::DestroyFixtures(ColliderRec& r) {
  for (b2Fixture* f : r.fixtures) f->GetBody()->DestroyFixture(f);
  if (!r.fixtures.empty() && r.body) r.body->mass_dirty = true;
  r.fixtures.clear();
  r.local.clear();
  if (r.own_body) {
    world_->DestroyBody(r.own_body);
    r.own_body = nullptr;
  }
  r.deferred = false;
  r.fixtures_dirty = true;
}

void World::DetachFromBody(ColliderRec& r) {
  if (!r.body) return;
  ++epoch_;
  DestroyFixtures(r);
  auto& v = r.body->colliders;
  v.erase(std::remove(v.begin(), v.end(), &r), v.end());
  r.body->mass_dirty = true;
  r.body = nullptr;
}

// Three outcomes: no body above leaves the collider a static solid of its own; a live body takes
// it in; a body that is off, or belongs to another world, blocks it. If nothing has changed the
// function returns early, which keeps the fixtures and their contacts.
void World::ResolveBody(ColliderRec& r) {
  r.body_stale = false;
  Rigidbody2D* rb = NearestBody(*r.c->object());
  BodyRec* want = nullptr;
  bool blocked = false;
  if (rb) {
    if (rb->rec_ && rb->rec_->live && rb->world_ == this)
      want = rb->rec_;
    else
      blocked = true;
  }
  if (want == r.body && blocked == r.blocked) return;
  ++epoch_;
  DetachFromBody(r);
  // DetachFromBody returns at once for a collider without a body, so this call is what removes the
  // fixtures on its private static body.
  DestroyFixtures(r);
  r.body = want;
  r.blocked = blocked;
  if (want) {
    want->colliders.push_back(&r);
    want->mass_dirty = true;
  }
  r.fixtures_dirty = true;
}

void World::MarkSubtreeStale(Object* root) {
  if (!root) return;
  for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(true))
    if (c->rec_ && c->world_ == this) {
      c->rec_->body_stale = true;
      MarkDirty(*c->rec_);
    }
}

// Turns the world shapes into fixtures in the body's own space. A body and its colliders that move
// together give the same local points: a vertex at (10.5, 0.5) on an unrotated body at (10, 0) is
// (0.5, 0.5), and stays so when both move by 3. The fixtures are then kept, and their contacts
// with them.
void World::BuildFixtures(ColliderRec& r) {
  b2Body* body = nullptr;
  if (r.body) {
    body = r.body->body;
  } else {
    const Transform& t = r.c->transform();
    Vec2 p = t.position().xy();
    float ang = t.rotationZ() * mathf::Deg2Rad;
    // Without a finite place nothing is built; fixtures_dirty is left as it is, so a pending
    // rebuild is tried again on a later sync.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(ang)) return;
    if (!r.own_body) {
      b2BodyDef d;
      d.type = b2_staticBody;
      d.position = {p.x, p.y};
      d.angle = ang;
      r.own_body = world_->CreateBody(&d);
    } else {
      b2Vec2 cur = r.own_body->GetPosition();
      if (cur.x != p.x || cur.y != p.y || !SameAngleRad(r.own_body->GetAngle(), ang))
        r.own_body->SetTransform({p.x, p.y}, ang);
    }
    body = r.own_body;
  }
  if (!body) return;
  const b2Transform& xf = body->GetTransform();
  // Built in a scratch list that then trades places with r.local: neither allocates once warm.
  std::vector<geom::Shape>& local = local_scratch_;
  local.clear();
  for (const geom::Shape& s : r.shapes) {
    geom::Shape l = s;
    for (int i = 0; i < s.count; ++i) {
      b2Vec2 q = b2MulT(xf, b2Vec2(s.v[i].x, s.v[i].y));
      l.v[i] = {q.x, q.y};
    }
    local.push_back(l);
  }
  // The tolerance absorbs the rounding of going to world space and back. Without it a moving body
  // would have its fixtures rebuilt again and again, and each rebuild ends and restarts its
  // contacts.
  if (!r.fixtures_dirty && !r.fixtures.empty() && SameShapes(local, r.local, 2e-4f)) return;
  for (b2Fixture* f : r.fixtures) f->GetBody()->DestroyFixture(f);
  r.fixtures.clear();
  const PhysicsMaterial2D* mat = r.c->sharedMaterial().get();
  int dropped = 0;
  for (const geom::Shape& l : local) {
    b2FixtureDef fd;
    // Just a uniform starting weight: ApplyMass scales the result to the mass set on the rigid
    // body.
    fd.density = 1;
    fd.friction = mat ? mat->friction : 0.4f;
    fd.restitution = mat ? mat->bounciness : 0.f;
    // The way back from a Box2D fixture to its record; ShouldCollide and PreSolve read it through
    // RecOf.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    // CreateFixture clones the shape it is given, so these can live on the stack for one turn of
    // the loop.
    b2PolygonShape poly;
    b2CircleShape circle;
    b2EdgeShape edge;
    switch (l.kind) {
      case geom::Shape::Kind::Polygon: {
        // Checked again in body space: Box2D ends the process on a degenerate polygon.
        geom::Shape checked;
        if (l.count < 3 || !geom::MakeConvexPolygon(l.v, l.count, &checked)) {
          ++dropped;
          continue;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        for (int i = 0; i < checked.count; ++i) pts[i] = {checked.v[i].x, checked.v[i].y};
        poly.Set(pts, checked.count);
        fd.shape = &poly;
        break;
      }
      case geom::Shape::Kind::Circle:
        circle.m_p = {l.v[0].x, l.v[0].y};
        circle.m_radius = l.radius;
        fd.shape = &circle;
        break;
      case geom::Shape::Kind::Segment:
        if ((l.v[1] - l.v[0]).Length() < geom::kMinSegmentLength) {
          ++dropped;
          continue;
        }
        edge.SetTwoSided({l.v[0].x, l.v[0].y}, {l.v[1].x, l.v[1].y});
        fd.shape = &edge;
        break;
    }
    if (b2Fixture* f = body->CreateFixture(&fd)) r.fixtures.push_back(f);
  }
  if (dropped > 0)
    Log::Warning("dropped " + std::to_string(dropped) + " degenerate piece(s) of '" + r.c->object()->name() +
                     "' from the simulation",
                 kWhere);
  r.local.swap(local);
  // The new fixtures already carry the current material, so SyncCollider need not patch them.
  r.material_seen = r.c->material_version_;
  r.fixtures_dirty = false;
  if (r.body) r.body->mass_dirty = true;
}

namespace {
// Cheap signatures of a transform chain: its links, and their versions (versions only grow).
inline void ChainSigs(const Transform* t, uint64_t* st, uint64_t* ch) {
  // Two results instead of ChainSig's one: the links alone tell SyncCollider that the parents
  // changed and the body must be searched for again, while the second also changes on a plain
  // move.
  uint64_t s = 0, c = 0;
  for (; t; t = t->parent()) {
    s = s * 31 + static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
    c += t->version() * 0x9E3779B97F4A7C15ull + 1;
  }
  *st = s;
  *ch = c ^ s;
}
}  // namespace

// Hands out the stored bounds only if neither the settings nor the transform chain has changed
// since they were computed. False leaves *out untouched. A collider with no usable pieces gives a
// point at its position.
bool World::SyncedBounds(const ColliderRec& r, Bounds2D* out) {
  if (!r.synced || r.version_seen != r.c->version_) return false;
  uint64_t st, ch;
  ChainSigs(&r.c->object()->transform(), &st, &ch);
  if (st != r.struct_sig || ch != r.chain_sig) return false;
  if (r.shapes.empty()) {
    Vec2 p = r.c->transform().position().xy();
    *out = {p, p};
  } else {
    *out = {r.aabb.lo, r.aabb.hi};
  }
  return true;
}

// Brings one collider up to date in stages: signatures, body and world shapes, tree entries, then
// fixtures, material and layer. Query scans pass with_fixtures as false and stop after the trees,
// so a query does not create or destroy fixtures for a collider that merely moved.
void World::SyncCollider(ColliderRec& r, bool with_fixtures, bool geometry_current) {
  Object* o = r.c->object();
  bool config = r.c->version_ != r.version_seen;
  // Current geometry (nothing moved or was marked since the last full scan): the chain need not be
  // walked again.
  bool moved = false;
  uint64_t st = r.struct_sig, ch = r.chain_sig;
  if (!geometry_current || config || !r.synced || r.body_stale || r.visibility_dirty) {
    ChainSigs(&o->transform(), &st, &ch);
    moved = !r.synced || config || st != r.struct_sig || ch != r.chain_sig || r.body_stale;
  }
  Vec2 shift{};  // how far the bounds moved, for the trees
  if (moved) {
    const bool had_bounds = r.synced && !r.shapes.empty();
    const Vec2 before = had_bounds ? (r.aabb.lo + r.aabb.hi) * 0.5f : Vec2{};
    if (!r.synced || st != r.struct_sig) {
      r.struct_sig = st;
      // Under other parents the nearest body may be another one; a move with the same links skips
      // that search.
      r.body_stale = true;
    }
    if (r.body_stale) ResolveBody(r);
    ComputeWorldShapes(r.c, r.shapes, config || !r.synced);
    if (!r.shapes.empty()) {
      r.aabb = geom::Bounds(r.shapes[0]);
      for (size_t i = 1; i < r.shapes.size(); ++i) r.aabb = r.aabb.Union(geom::Bounds(r.shapes[i]));
      // A small move only: a jump across the room would leave a long entry behind.
      const Vec2 d = (r.aabb.lo + r.aabb.hi) * 0.5f - before;
      if (had_bounds && std::fabs(d.x) + std::fabs(d.y) < kAheadCap) shift = d;
    }
    r.chain_sig = ch;
    if (config) r.fixtures_dirty = true;
    r.version_seen = r.c->version_;
    r.synced = true;
    // Keeps the change for later: a query's scan returns before the fixtures, and the next full
    // sync would find the signatures already equal. This flag tells it that the fixtures are still
    // behind.
    r.fixture_pending = true;
  }
  if (r.poll >= 0 && !geometry_current) {
    poll_[static_cast<size_t>(r.poll)].sig = ch;
    poll_[static_cast<size_t>(r.poll)].dirty = false;
  }
  if (moved || r.visibility_dirty) {
    r.visibility_dirty = false;
    UpdateProxy(r, shift);
  }
  if (!with_fixtures) return;
  if (!WantsFixtures(r)) {
    r.deferred = false;
    if (!r.fixtures.empty() || r.own_body) DestroyFixtures(r);
  } else if (r.fixture_pending || r.fixtures_dirty) {
    // When such a collider is new to waiting or its geometry has changed, statics_epoch_ goes up.
    // That voids the area each body has already searched, so BuildStaticsNearBodies looks again.
    if (!r.body && !r.own_body) {
      // A static solid not yet in the simulation waits for a dynamic body to come near.
      if (!r.deferred || r.fixture_pending) ++statics_epoch_;
      r.deferred = true;
    } else {
      BuildFixtures(r);
    }
  }
  r.fixture_pending = false;
  if (r.c->material_version_ != r.material_seen) {
    // A new material: friction and bounciness change in place, touching contacts included.
    r.material_seen = r.c->material_version_;
    const PhysicsMaterial2D* mat = r.c->sharedMaterial().get();
    for (b2Fixture* f : r.fixtures) {
      f->SetFriction(mat ? mat->friction : 0.4f);
      f->SetRestitution(mat ? mat->bounciness : 0.f);
      // A contact keeps the mixed friction and restitution from when it was made, so it has to be
      // told to mix them again. The list holds the contacts of the whole body, hence the check for
      // this fixture.
      for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* ct = ce->contact;
        if (ct->GetFixtureA() != f && ct->GetFixtureB() != f) continue;
        ct->ResetFriction();
        ct->ResetRestitution();
      }
    }
  }
  if (o->layerVersion() != r.layer_version_seen) {
    r.layer_version_seen = o->layerVersion();
    for (b2Fixture* f : r.fixtures) f->Refilter();
    PlaceByLayer(r);
  }
}

// Called for queries: updates geometry and trees but not fixtures. syncing_ keeps a query made
// during a sync from starting another one.
void World::SyncForQuery() {
  if (world_->IsLocked() || syncing_) return;
  // Nothing moved and nothing changed since the last scan: the geometry is current.
  const uint64_t gv = Transform::GlobalVersion();
  if (gv == poll_seen_version_ && !poll_any_dirty_) return;
  syncing_ = true;
  // The log holds every transform changed since this world last took it: with nothing marked, the
  // colliders under those are all that can have moved. A log another world took, one dropped for
  // its length, or one about as long as the poll list is passed over for the scan of everything.
  const bool from_log = !poll_any_dirty_ && Transform::TouchLogEpoch() == touch_epoch_ &&
                        Transform::TouchLog().size() * 4 < poll_.size();
  // from_log must be worked out before this line, which overwrites touch_epoch_ and takes the log.
  // With 100 entries in the poll list, a log of 24 transforms is used and one of 25 leads to the
  // full scan.
  touch_epoch_ = Transform::TakeTouchLog(&touched_);
  if (from_log) {
    for (const Transform* t : touched_)
      if (t) SyncSubtree(*t);
  } else {
    const size_t n = poll_.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + 16 < n) {
        // The transforms live in their objects all over the heap: fetch ahead.
        const char* ahead = reinterpret_cast<const char*>(poll_[i + 16].t);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + sizeof(Transform) - 8);
        // A marked entry is synced whatever its transform says: its record and collider too (after
        // a room load, nearly all of them).
        if (poll_[i + 16].dirty) __builtin_prefetch(poll_[i + 16].r);
        if (poll_[i + 8].dirty) __builtin_prefetch(poll_[i + 8].r->c);
      }
      PollEntry& e = poll_[i];
      uint64_t st, ch;
      ChainSigs(e.t, &st, &ch);
      if (ch == e.sig && !e.dirty) continue;
      SyncCollider(*e.r, false);
    }
  }
  // gv was read before the scan, so a transform changed meanwhile leaves the versions different
  // and the next query scans again.
  poll_seen_version_ = gv;
  poll_any_dirty_ = false;
  syncing_ = false;
}

void World::Translate(Transform& t, Vec3 delta) {
  // The short cut holds only if everything was current before and the move raised the global
  // version by exactly one. From 40, a result of 41 syncs this subtree alone; 42 means something
  // else changed too, and the general scan is left to find it.
  const uint64_t gv = Transform::GlobalVersion();
  const bool current = gv == poll_seen_version_ && !poll_any_dirty_ && !world_->IsLocked() && !syncing_;
  t.Translate(delta);
  if (!current || Transform::GlobalVersion() != gv + 1) return;  // the next query searches
  // Only t changed since the last scan: the colliders under it are all that moved.
  syncing_ = true;
  SyncSubtree(t);
  syncing_ = false;
  poll_seen_version_ = Transform::GlobalVersion();
}

void World::SyncSubtree(const Transform& t) {
  for (const auto& comp : t.object()->components()) {
    Component* any = comp.get();
    auto* c = collider_types_.Cast(&typeid(*any), any);
    if (!c || c->world_ != this || !c->rec_ || c->rec_->poll < 0) continue;
    ColliderRec& r = *c->rec_;
    PollEntry& e = poll_[static_cast<size_t>(r.poll)];
    uint64_t st, ch;
    // A transform and its parent can both be in the log, so a collider may be visited twice; the
    // second time its signature matches and nothing is done.
    ChainSigs(e.t, &st, &ch);
    if (ch != e.sig || e.dirty) SyncCollider(r, false);
  }
  for (const Transform* child : t.children()) SyncSubtree(*child);
}

void World::PollAdd(ColliderRec& r) {
  if (r.poll >= 0) return;
  r.poll = static_cast<int>(poll_.size());
  // The entry starts dirty, so its first scan syncs the collider whatever its signature.
  poll_.push_back({&r.c->object()->transform(), 0, &r, true});
  poll_any_dirty_ = true;
}

void World::PollRemove(ColliderRec& r) {
  if (r.poll < 0) return;
  size_t i = static_cast<size_t>(r.poll);
  // Fills the gap with the last entry instead of shifting the list: removing index 1 of 5 puts
  // entry 4 there and corrects its record's index. If r is itself the last entry, the next line
  // writes r.poll once more, which is why -1 is set at the very end.
  poll_[i] = poll_.back();
  poll_[i].r->poll = static_cast<int>(i);
  poll_.pop_back();
  r.poll = -1;
}

// visibility_dirty has the trees refreshed even if nothing moved, and poll_any_dirty_ defeats the
// early return of SyncForQuery, which would otherwise see an unchanged transform version.
void World::MarkDirty(ColliderRec& r) {
  ++epoch_;
  r.visibility_dirty = true;
  if (r.poll >= 0) poll_[static_cast<size_t>(r.poll)].dirty = true;
  poll_any_dirty_ = true;
}

void World::ColliderChanged(Collider2D* c) {
  if (!c->rec_ || c->world_ != this) return;
  c->rec_->trigger = c->isTrigger();
  MarkDirty(*c->rec_);
}

// ---- bodies ----

void World::BodyEnabled(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br) {
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    rec->id = next_id_++;
    br = rec.get();
    rb->rec_ = br;
    bodies_.push_back(std::move(rec));
  }
  br->live = true;
  // Box2D allows no new bodies while it is stepping. One enabled then is created by SyncBody at
  // the next sync.
  if (!br->body && !world_->IsLocked()) CreateBody(*br);
  // Colliders below may have been blocked by this body while it was off, or attached to one
  // further up, so they all search again.
  MarkSubtreeStale(rb->object());
}

void World::BodyDisabled(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br || !br->live) return;
  ++epoch_;
  br->live = false;
  // Exits go out from here: callbacks may remove colliders, so they are looked up by id.
  std::vector<uint32_t> attached;
  for (ColliderRec* c : br->colliders) attached.push_back(c->id);
  // Empties br.colliders, so the ids had to be collected before this.
  DestroyBody(*br);
  for (uint32_t id : attached) {
    ColliderRec* c = FindCollider(id);
    if (!c) continue;
    c->body_stale = true;
    if (c->live) Vanish(*c);
  }
  if (rb->object()) MarkSubtreeStale(rb->object());
  FlushCollisionEvents();
}

void World::BodyDestroyed(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br) return;
  ++epoch_;
  if (br->live) BodyDisabled(rb);
  DestroyBody(*br);
  // Box2D destroys a body's joints along with it and SayGoodbye clears those handles. The record
  // pointers are cleared here, before the body record they name is freed.
  for (auto& j : joints_) {
    if (j->a == br) j->a = nullptr;
    if (j->b == br) j->b = nullptr;
  }
  Object* o = rb->object();
  rb->rec_ = nullptr;
  for (auto it = bodies_.begin(); it != bodies_.end(); ++it) {
    if (it->get() == br) {
      bodies_.erase(it);
      break;
    }
  }
  MarkSubtreeStale(o);
}

void World::CreateBody(BodyRec& br) {
  Rigidbody2D* rb = br.rb;
  const Transform& t = rb->transform();
  Vec3 p = t.position();
  float ang0 = t.rotationZ();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(ang0)) {
    // Sync tries again each time, so the flag limits the warning to one for each wait.
    if (!br.warned)
      Log::Warning("a body on '" + rb->object()->name() + "' waits for a finite position", kWhere);
    br.warned = true;
    return;
  }
  br.warned = false;
  b2BodyDef d;
  d.type = ToB2(rb->type_);
  d.position = {p.x, p.y};
  d.angle = t.rotationZ() * mathf::Deg2Rad;
  d.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
  d.angularVelocity = rb->angular_velocity_ * mathf::Deg2Rad;
  d.linearDamping = rb->drag_;
  d.angularDamping = rb->angular_drag_;
  d.gravityScale = rb->gravity_scale_;
  d.fixedRotation = rb->fixed_rotation_;
  d.allowSleep = false;
  d.awake = true;
  d.enabled = rb->simulated_;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&br);
  br.body = world_->CreateBody(&d);
  // Marks the present transform as already seen; SyncBody would otherwise take it for a move.
  br.chain_sig = ChainSig(t);
  br.synced = true;
  br.mass_dirty = true;
  ApplyMass(br);
  // Forces given before the body existed are applied now, after ApplyMass: an impulse changes the
  // velocity by impulse divided by mass, so 4 on a mass of 2 adds 2. For other body types they are
  // dropped below.
  if (rb->type_ == RigidbodyType2D::Dynamic) {
    if (rb->pending_force_ != Vec2{})
      br.body->ApplyForceToCenter({rb->pending_force_.x, rb->pending_force_.y}, true);
    if (rb->pending_impulse_ != Vec2{})
      br.body->ApplyLinearImpulseToCenter({rb->pending_impulse_.x, rb->pending_impulse_.y}, true);
    if (rb->pending_torque_ != 0) br.body->ApplyTorque(rb->pending_torque_, true);
    if (rb->pending_angular_impulse_ != 0) br.body->ApplyAngularImpulse(rb->pending_angular_impulse_, true);
  }
  rb->pending_force_ = rb->pending_impulse_ = {};
  rb->pending_torque_ = rb->pending_angular_impulse_ = 0;
}

void World::DestroyBody(BodyRec& br) {
  if (!br.body) return;
  // Saves the motion in the component, from which CreateBody starts the next body.
  b2Vec2 v = br.body->GetLinearVelocity();
  br.rb->velocity_ = {v.x, v.y};
  br.rb->angular_velocity_ = br.body->GetAngularVelocity() * mathf::Rad2Deg;
  std::vector<ColliderRec*> attached = br.colliders;
  // Fixtures go before the body, since destroying a Box2D body frees its fixtures and would leave
  // the records with dangling pointers. The colliders are marked to search for a body again.
  for (ColliderRec* c : attached) {
    DestroyFixtures(*c);
    c->body = nullptr;
    c->body_stale = true;
    MarkDirty(*c);
  }
  br.colliders.clear();
  world_->DestroyBody(br.body);
  br.body = nullptr;
  br.has_target = false;
}

void World::ApplyMass(BodyRec& br) {
  br.mass_dirty = false;
  if (!br.body || br.body->GetType() != b2_dynamicBody) return;
  br.body->ResetMassData();
  b2MassData md;
  br.body->GetMassData(&md);
  float m = std::max(br.rb->mass_, 1e-4f);
  // Box2D's mass comes from area at density 1, and inertia grows in proportion to mass. A 2 by 1
  // box weighs 2, so a requested mass of 3 scales the inertia by 1.5. A mass of 0 offers nothing
  // to scale, hence the other branch.
  if (md.mass > 0) {
    md.I *= m / md.mass;
  } else {
    md.center = b2Vec2_zero;
    md.I = m / 6.f;  // a unit box
  }
  md.mass = m;
  // Box2D asserts that the inertia about the centre stays positive; keep float rounding from eating it
  // when the colliders sit far from the body's origin.
  float cc = b2Dot(md.center, md.center);
  for (int i = 0; i < 64 && !(md.I - m * cc > 0); ++i) md.I = md.I * 1.001f + 1e-6f + m * cc * 1e-6f;
  if (!(md.I - m * cc > 0)) md.I = 0;  // no rotational inertia: treated as fixed rotation by Box2D
  br.body->SetMassData(&md);
}

void World::BodyChanged(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br || !br->body || world_->IsLocked()) return;
  b2Body* b = br->body;
  b2BodyType t = ToB2(rb->type_);
  if (b->GetType() != t) {
    b->SetType(t);
    br->mass_dirty = true;
  }
  b->SetLinearDamping(rb->drag_);
  b->SetAngularDamping(rb->angular_drag_);
  b->SetGravityScale(rb->gravity_scale_);
  if (b->IsFixedRotation() != rb->fixed_rotation_) b->SetFixedRotation(rb->fixed_rotation_);
  // SetType and SetFixedRotation recompute the mass from the fixtures, so the requested mass is
  // applied after both. A change of type also ends contacts, whose exits the flush below sends.
  br->mass_dirty = true;
  ApplyMass(*br);
  FlushCollisionEvents();
}

void World::BodySimulatedChanged(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br || !br->live || !br->body || world_->IsLocked()) return;
  br->body->SetEnabled(rb->simulated_);
  if (!rb->simulated_) {
    br->has_target = false;
    std::vector<uint32_t> attached;
    for (ColliderRec* c : br->colliders) attached.push_back(c->id);
    // Vanish runs callbacks that can remove colliders, so each is looked up again. It leaves the
    // rest attached, which lets the other branch find them when simulation is switched back on.
    for (uint32_t id : attached)
      if (ColliderRec* c = FindCollider(id); c && c->live) Vanish(*c);
  } else {
    br->chain_sig = 0;  // re-read the transform at the next sync
    for (ColliderRec* c : br->colliders) MarkDirty(*c);
  }
  FlushCollisionEvents();
}

// Moves the body when its transform was changed from outside. Step stores a new signature after
// writing its own results, so those are not read back as a teleport.
void World::SyncBody(BodyRec& br) {
  if (!br.body) CreateBody(br);
  if (!br.body) return;
  const Transform& t = br.rb->transform();
  uint64_t ch = ChainSig(t);
  if (ch == br.chain_sig) return;
  br.chain_sig = ch;
  // Moved by code: teleport (velocity kept).
  Vec2 p = t.position().xy();
  float ang = t.rotationZ() * mathf::Deg2Rad;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(ang)) return;
  b2Vec2 cur = br.body->GetPosition();
  float cur_ang = br.body->GetAngle();
  // Where the angles differ by whole turns, the body's own value is kept, so a mere change of
  // position does not unwind it.
  bool same_angle = SameAngleRad(cur_ang, ang);
  if (cur.x != p.x || cur.y != p.y || !same_angle)
    br.body->SetTransform({p.x, p.y}, same_angle ? cur_ang : ang);
}

Vec2 World::BodyVelocity(const Rigidbody2D* rb) const {
  if (rb->rec_ && rb->rec_->body) {
    b2Vec2 v = rb->rec_->body->GetLinearVelocity();
    return {v.x, v.y};
  }
  return rb->velocity_;
}

float World::BodyAngularVelocity(const Rigidbody2D* rb) const {
  if (rb->rec_ && rb->rec_->body) return rb->rec_->body->GetAngularVelocity() * mathf::Rad2Deg;
  return rb->angular_velocity_;
}

void World::SetBodyVelocity(Rigidbody2D* rb, Vec2 v) {
  if (rb->rec_ && rb->rec_->body) rb->rec_->body->SetLinearVelocity({v.x, v.y});
}

void World::SetBodyAngularVelocity(Rigidbody2D* rb, float deg) {
  if (rb->rec_ && rb->rec_->body) rb->rec_->body->SetAngularVelocity(deg * mathf::Deg2Rad);
}

Vec2 World::BodyPosition(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br || !br->body) return rb->transform().position().xy();
  // Lets a caller who has just moved the transform read the new position; during a step the body
  // is read as it stands.
  if (!world_->IsLocked()) SyncBody(*br);
  b2Vec2 p = br->body->GetPosition();
  return {p.x, p.y};
}

float World::BodyRotation(Rigidbody2D* rb) {
  BodyRec* br = rb->rec_;
  if (!br || !br->body) return rb->transform().rotationZ();
  if (!world_->IsLocked()) SyncBody(*br);
  return br->body->GetAngle() * mathf::Rad2Deg;
}

// Only stores the target. A second call before the next step replaces the first, and Step uses it
// up.
void World::MovePosition(Rigidbody2D* rb, Vec2 target) {
  BodyRec* br = rb->rec_;
  if (!br || !br->live) return;
  br->has_target = true;
  br->target = target;
}

// Without a body the amounts add up in the component until CreateBody applies them.
void World::AddForce(Rigidbody2D* rb, Vec2 f, ForceMode2D mode) {
  BodyRec* br = rb->rec_;
  if (!br || !br->body) {
    (mode == ForceMode2D::Force ? rb->pending_force_ : rb->pending_impulse_) += f;
    return;
  }
  if (mode == ForceMode2D::Force)
    br->body->ApplyForceToCenter({f.x, f.y}, true);
  else
    br->body->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

void World::AddTorque(Rigidbody2D* rb, float t, ForceMode2D mode) {
  BodyRec* br = rb->rec_;
  if (!br || !br->body) {
    (mode == ForceMode2D::Force ? rb->pending_torque_ : rb->pending_angular_impulse_) += t;
    return;
  }
  if (mode == ForceMode2D::Force)
    br->body->ApplyTorque(t, true);
  else
    br->body->ApplyAngularImpulse(t, true);
}

// ---- joints ----

void World::JointEnabled(DistanceJoint2D* j) {
  JointRec* jr = nullptr;
  for (auto& x : joints_)
    if (x->j == j) jr = x.get();
  if (!jr) {
    joints_.push_back(std::make_unique<JointRec>());
    jr = joints_.back().get();
    jr->j = j;
    j->registered_ = true;
  }
  // The Box2D joint is made by SyncJoint, since it needs a live body, and the connected one may
  // not be there yet.
  jr->live = true;
}

void World::JointDisabled(DistanceJoint2D* j) {
  for (auto& x : joints_) {
    if (x->j != j) continue;
    x->live = false;
    // During a step the joint cannot be destroyed; the cleared live flag makes the next SyncJoint
    // do it.
    if (x->joint && !world_->IsLocked()) {
      world_->DestroyJoint(x->joint);
      x->joint = nullptr;
    }
  }
}

void World::JointDestroyed(DistanceJoint2D* j) {
  JointDisabled(j);
  joints_.erase(std::remove_if(joints_.begin(), joints_.end(), [j](const auto& x) { return x->j == j; }),
                joints_.end());
  j->registered_ = false;
}

// Box2D calls this when a joint goes because its body was destroyed. Without it, SyncJoint would
// destroy the same joint again through a dead pointer.
void World::SayGoodbye(b2Joint* joint) {
  for (auto& x : joints_)
    if (x->joint == joint) x->joint = nullptr;
}

void World::SyncJoint(JointRec& jr) {
  DistanceJoint2D* j = jr.j;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool want = jr.live && j->isActiveAndEnabled();
  if (want) {
    Rigidbody2D* own = j->object()->GetComponent<Rigidbody2D>();
    if (own && own->rec_ && own->rec_->live && own->rec_->body) a = own->rec_;
    Rigidbody2D* other = j->connectedBody();
    if (other) {
      if (other->rec_ && other->rec_->live && other->rec_->body)
        b = other->rec_;
      else
        want = false;
    }
    if (!a) want = false;
  }
  // Box2D fixes a joint's bodies at creation, so another body or a change in the settings replaces
  // the joint instead of editing it.
  if (jr.joint && (!want || jr.a != a || jr.b != b || jr.version_seen != j->version_)) {
    world_->DestroyJoint(jr.joint);
    jr.joint = nullptr;
  }
  if (!want || jr.joint) return;
  b2DistanceJointDef d;
  d.bodyA = a->body;
  d.bodyB = b ? b->body : ground_;
  d.localAnchorA = {j->anchor_.x, j->anchor_.y};
  d.localAnchorB = {j->connected_anchor_.x, j->connected_anchor_.y};
  d.length = j->distance_;
  d.maxLength = j->distance_;
  // With distance 3, the limit-only form allows any length from 0 to 3, like a rope; otherwise
  // both limits are 3, like a rod. Zero stiffness means no spring acts between the limits.
  d.minLength = j->max_distance_only_ ? 0.f : j->distance_;
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = false;
  jr.joint = static_cast<b2DistanceJoint*>(world_->CreateJoint(&d));
  jr.a = a;
  jr.b = b;
  jr.version_seen = j->version_;
}

// ---- 3D touch boxes ----

void World::Box3DEnabled(BoxCollider3D* b) {
  if (std::find(boxes3d_.begin(), boxes3d_.end(), b) == boxes3d_.end()) boxes3d_.push_back(b);
  b->live_ = true;
}

void World::Box3DDisabled(BoxCollider3D* b) {
  boxes3d_.erase(std::remove(boxes3d_.begin(), boxes3d_.end(), b), boxes3d_.end());
  b->live_ = false;
}

// ---- sync and step ----

void World::Sync() {
  if (world_->IsLocked() || syncing_) return;
  syncing_ = true;
  // Taken before the pass: a layer changed meanwhile leaves the mark behind.
  const uint64_t layer_changes = Object::LayerChanges();
  // Bodies go first, because BuildFixtures needs the body to exist and to stand where its
  // transform is. Mass follows the colliders, whose fixtures it is computed from, and joints come
  // last, once their bodies are there.
  for (auto& b : bodies_)
    if (b->live) SyncBody(*b);
  // After a query's scan with nothing moved since, every live collider's geometry is current.
  const uint64_t gv = Transform::GlobalVersion();
  const bool geometry_current = gv == poll_seen_version_ && !poll_any_dirty_;
  // A full pass does the query scan's work too: what it marks meanwhile sets the flag again, and
  // what moves meanwhile goes in a fresh log.
  if (!geometry_current) {
    poll_any_dirty_ = false;
    touch_epoch_ = Transform::TakeTouchLog(&touched_);
  }
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    // Records live apart on the heap and most are off: fetch ahead.
    if (i + 8 < n) __builtin_prefetch(colliders_[i + 8].get());
    if (i + 4 < n && colliders_[i + 4]->live) __builtin_prefetch(colliders_[i + 4]->c);
    ColliderRec& c = *colliders_[i];
    if (c.live) SyncCollider(c, true, geometry_current);
  }
  // If a transform changed during the pass, the seen version stays behind and the next query scans
  // again.
  if (!geometry_current && Transform::GlobalVersion() == gv) poll_seen_version_ = gv;
  for (auto& b : bodies_)
    if (b->live && b->mass_dirty) ApplyMass(*b);
  for (auto& j : joints_) SyncJoint(*j);
  layers_placed_ = layer_changes;
  syncing_ = false;
}

// Gives waiting static colliders their fixtures just before a dynamic body can reach them; far
// ones cost the simulation nothing. The search is repeated only when the body leaves the area
// searched last or when statics_epoch_ has changed.
void World::BuildStaticsNearBodies(float dt) {
  // How far past its own sweep a body's reach goes: a body is looked at again once its sweep leaves
  // the reach, and everything within this much of the sweep is in the simulation before it can touch.
  constexpr float kReachMargin = 2.f;
  for (auto& up : bodies_) {
    BodyRec& br = *up;
    if (!br.live || !br.body || br.body->GetType() != b2_dynamicBody || !br.simulated()) continue;
    bool any = false;
    geom::Aabb box;
    for (const ColliderRec* r : br.colliders) {
      if (r->fixtures.empty()) continue;
      box = any ? box.Union(r->aabb) : r->aabb;
      any = true;
    }
    if (!any) continue;
    // Where the step can take it: the move at the present speed, a turn about its centre, and the
    // slack Box2D keeps around its own bounds.
    const b2Vec2 v = br.body->GetLinearVelocity();
    const Vec2 move{v.x * dt, v.y * dt};
    const Vec2 half = (box.hi - box.lo) * 0.5f;
    // A corner turns through at most the angle times the half diagonal. A 2 by 2 box turning at 5
    // radians per second for 0.02 s gets 0.1 * 1.414, about 0.14, plus the slack.
    const float turn = std::fabs(br.body->GetAngularVelocity() * dt) * half.Length() + 2 * b2_aabbExtension;
    geom::Aabb sweep = box.Union({box.lo + move, box.hi + move});
    sweep = {sweep.lo - Vec2{turn, turn}, sweep.hi + Vec2{turn, turn}};
    if (!std::isfinite(sweep.lo.x + sweep.lo.y + sweep.hi.x + sweep.hi.y)) continue;
    // At 5 units per second and a step of 0.02 s a body moves 0.1 per step, so the margin of 2
    // spares it the search for about 20 steps.
    if (br.reach_epoch == statics_epoch_ && br.reach.lo.x <= sweep.lo.x && br.reach.lo.y <= sweep.lo.y &&
        br.reach.hi.x >= sweep.hi.x && br.reach.hi.y >= sweep.hi.y)
      continue;
    geom::Aabb reach{sweep.lo - Vec2{kReachMargin, kReachMargin},
                     sweep.hi + Vec2{kReachMargin, kReachMargin}};
    near_scratch_.clear();
    ForEachCandidate(reach, [&](ColliderRec* r) {
      if (r->deferred) near_scratch_.push_back(r);
    });
    // In creation order, as they would have been built without waiting.
    std::sort(near_scratch_.begin(), near_scratch_.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    for (ColliderRec* r : near_scratch_) {
      r->deferred = false;
      if (WantsFixtures(*r)) BuildFixtures(*r);
    }
    br.reach = reach;
    br.reach_epoch = statics_epoch_;
  }
}

// One full step, in an order that matters: transforms go into Box2D, the simulation runs, results
// come back, and callbacks run last, when Box2D is unlocked and they may change the world.
void World::Step(float dt) {
  // The negated test refuses zero, negative and NaN steps alike.
  if (!(dt > 0) || world_->IsLocked() || in_step_) return;
  Sync();
  ++step_count_;
  // Move targets: through the velocity for this step, or a teleport past the per-step travel cap.
  for (auto& up : bodies_) {
    BodyRec& br = *up;
    br.moved_by_target = false;
    if (!br.has_target) continue;
    br.has_target = false;
    if (!br.body || !br.simulated() || br.body->GetType() == b2_staticBody) continue;
    b2Vec2 cur = br.body->GetPosition();
    b2Vec2 delta(br.target.x - cur.x, br.target.y - cur.y);
    if (delta.Length() > 1.9f) {
      br.body->SetTransform({br.target.x, br.target.y}, br.body->GetAngle());
      continue;
    }
    br.saved_velocity = {br.body->GetLinearVelocity().x, br.body->GetLinearVelocity().y};
    // The speed that covers the distance in exactly this step: 0.5 units in 0.02 s is 25 units per
    // second. The body thus meets obstacles on its way, which a teleport would skip.
    br.body->SetLinearVelocity({delta.x / dt, delta.y / dt});
    br.moved_by_target = true;
  }
  BuildStaticsNearBodies(dt);
  in_step_ = true;
  world_->Step(dt, 8, 3);
  in_step_ = false;
  for (auto& up : bodies_) {
    BodyRec& br = *up;
    if (!br.moved_by_target || !br.body) continue;
    // A kinematic body is not stopped by contacts, so it is set exactly on its target, free of
    // rounding. A dynamic one may have been held back and stays where the solver left it.
    if (br.body->GetType() == b2_kinematicBody)
      br.body->SetTransform({br.target.x, br.target.y}, br.body->GetAngle());
    // Puts back the velocity from before the move; the body would otherwise carry on at the speed
    // that was made up for the target.
    br.body->SetLinearVelocity({br.saved_velocity.x, br.saved_velocity.y});
    br.moved_by_target = false;
  }
  // Write the results back to the transforms.
  for (auto& up : bodies_) {
    BodyRec& br = *up;
    if (!br.body || !br.simulated() || br.body->GetType() == b2_staticBody) continue;
    Transform& t = br.rb->transform();
    b2Vec2 p = br.body->GetPosition();
    Vec3 cur = t.position();
    // Written only on a difference, so a body at rest does not mark its transform as changed. The
    // depth, which Box2D does not know, is kept.
    if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
    float ang = br.body->GetAngle();
    if (!SameAngleRad(ang, t.rotationZ() * mathf::Deg2Rad)) {
      Vec3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, ang * mathf::Rad2Deg});
    }
    br.chain_sig = ChainSig(t);
  }
  // The bodies have just moved their transforms, so collider bounds and trees are brought up to
  // date before callbacks query them and before TriggerPass reads them.
  Sync();
  // Runs after the simulation has queued its enters and exits, and leaves out pairs that began in
  // this step: those get their enter now and their first stay in a later step.
  QueueStays();
  const uint64_t sends = collision_sends_;
  FlushCollisionEvents();
  // A collision report may have moved an object to another layer: the pass reads layers as they are.
  if (collision_sends_ != sends) PlaceAllByLayer();
  TriggerPass();
}

}  // namespace eng::physics_detail
