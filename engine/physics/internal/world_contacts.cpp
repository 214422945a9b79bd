// Contacts: the contact filter over our layer matrix, solid collision reports from Box2D's listener
// (queued while the world is locked), one-way platforms, and our own trigger pass.
#include <algorithm>
#include <bit>

#include "engine/core/routine.h"
#include "engine/physics/internal/world_impl.h"

namespace eng::physics_detail {

namespace {

enum TriggerKind { kEnter = 0, kStay = 1, kExit = 2 };
constexpr uint8_t kTriggerCalls[] = {detail::CallTriggerEnter, detail::CallTriggerStay, detail::CallTriggerExit};

ColliderRec* RecOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

int LayerOf(const ColliderRec& r) { return r.c->object() ? (r.c->object()->layer() & 31) : 0; }

// Components that hear about a collider's contacts of the kind `call`: its object's, then its
// body object's. Those with only the empty callback are left out: nothing would happen in them.
void Targets(const ColliderRec& r, uint8_t call, std::vector<Component*>& out) {
  out.clear();
  Object* o = r.c->object();
  if (!o) return;
  for (auto& c : o->components())
    if (c->HearsContact(call)) out.push_back(c.get());
  if (r.body && r.body->rb->object() && r.body->rb->object() != o)
    for (auto& c : r.body->rb->object()->components())
      if (c->HearsContact(call)) out.push_back(c.get());
}

// Contact points, normal (from the event's `a` side) and both bodies' velocities at the first point.
void FillContact(b2Contact* contact, bool a_first, CollisionEvent& e) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vec2 n{wm.normal.x, wm.normal.y};
  e.normal = a_first ? n : -n;
  b2Body* ba = (a_first ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Body* bb = (a_first ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  int pc = contact->GetManifold()->pointCount;
  for (int i = 0; i < pc; ++i) {
    e.points.push_back({wm.points[i].x, wm.points[i].y});
    e.separations.push_back(wm.separations[i]);
  }
  b2Vec2 at = pc > 0 ? wm.points[0] : ba->GetWorldCenter();
  b2Vec2 va = ba->GetLinearVelocityFromWorldPoint(at), vb = bb->GetLinearVelocityFromWorldPoint(at);
  e.vel_a = {va.x, va.y};
  e.vel_b = {vb.x, vb.y};
}

template <class F>
void Deliver(const std::vector<Component*>& targets, const char* where, F&& call) {
  for (Component* comp : targets) {
    if (!comp->isActiveAndEnabled()) continue;
    try {
      call(comp);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
      Log::Exception(e.what(), std::string(where) + " " + comp->TypeName() + " on " + comp->object()->name());
    } catch (...) {
      Log::Exception("unknown exception", where);
    }
  }
}

}  // namespace

// ---- Box2D callbacks (inside the step: nothing but bookkeeping) ----

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  ColliderRec* a = RecOf(fa);
  ColliderRec* b = RecOf(fb);
  if (!a || !b || a == b) return false;
  if (a->body && a->body == b->body) return false;
  if (!LayersCollide(LayerOf(*a), LayerOf(*b))) return false;
  return !PairIgnored(a->id, b->id);
}

bool World::OneWayPasses(b2Contact* contact, ColliderRec& ra, ColliderRec& rb) {
  bool plat_is_a = ra.c->oneWay();
  ColliderRec& plat = plat_is_a ? ra : rb;
  b2Body* plat_body = (plat_is_a ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Body* other_body = (plat_is_a ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vec2 n{wm.normal.x, wm.normal.y};  // from A toward B
  if (!plat_is_a) n = -n;            // from the platform toward the other body
  Vec2 up = plat.c->transform().up();
  // From below or from the side: no contact for as long as they touch.
  if (Vec2::Dot(n, up) < 0.17f) return true;
  // Rising through the platform.
  b2Vec2 pt = contact->GetManifold()->pointCount > 0 ? wm.points[0] : other_body->GetWorldCenter();
  b2Vec2 rel =
      other_body->GetLinearVelocityFromWorldPoint(pt) - plat_body->GetLinearVelocityFromWorldPoint(pt);
  return Vec2::Dot({rel.x, rel.y}, up) > 0.05f;
}

void World::PreSolve(b2Contact* contact, const b2Manifold*) {
  auto [it, fresh] = episodes_.try_emplace(contact);
  if (fresh) {
    ColliderRec* ra = RecOf(contact->GetFixtureA());
    ColliderRec* rb = RecOf(contact->GetFixtureB());
    Episode& ep = it->second;
    ep.key = Key(ra->id, rb->id);
    ep.passing = (ra->c->oneWay() || rb->c->oneWay()) && OneWayPasses(contact, *ra, *rb);
    if (!ep.passing) {
      ep.counted = true;
      CollisionPair& cp = collision_pairs_[ep.key];
      if (cp.count++ == 0) {
        cp.a = std::min(ra->id, rb->id);
        cp.b = std::max(ra->id, rb->id);
        cp.entered_step = step_count_;
        CollisionEvent e;
        e.kind = CollisionEvent::Enter;
        e.a = cp.a;
        e.b = cp.b;
        FillContact(contact, ra->id == cp.a, e);
        queued_.push_back(std::move(e));
      }
    }
  }
  if (it->second.passing) contact->SetEnabled(false);
}

void World::EndContact(b2Contact* contact) {
  auto it = episodes_.find(contact);
  if (it == episodes_.end()) return;
  Episode ep = it->second;
  episodes_.erase(it);
  if (!ep.counted) return;
  auto cit = collision_pairs_.find(ep.key);
  if (cit == collision_pairs_.end()) return;
  if (--cit->second.count > 0) return;
  CollisionEvent e;
  e.kind = CollisionEvent::Exit;
  e.a = cit->second.a;
  e.b = cit->second.b;
  queued_.push_back(std::move(e));
  collision_pairs_.erase(cit);
}

// ---- solid collision reports ----

void World::QueueStays() {
  std::unordered_map<uint64_t, size_t> at;
  for (auto& [key, cp] : collision_pairs_) {
    if (cp.count <= 0 || cp.entered_step == step_count_) continue;
    CollisionEvent e;
    e.kind = CollisionEvent::Stay;
    e.a = cp.a;
    e.b = cp.b;
    at[key] = queued_.size();
    queued_.push_back(std::move(e));
  }
  if (at.empty()) return;
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    auto ep = episodes_.find(c);
    if (ep == episodes_.end() || !ep->second.counted) continue;
    auto slot = at.find(ep->second.key);
    if (slot == at.end()) continue;
    CollisionEvent& e = queued_[slot->second];
    ColliderRec* ra = RecOf(c->GetFixtureA());
    FillContact(c, ra->id == e.a, e);
  }
}

void World::SendCollision(const CollisionEvent& e, bool side_a) {
  ColliderRec* self = FindCollider(side_a ? e.a : e.b);
  ColliderRec* other = FindCollider(side_a ? e.b : e.a);
  if (!self || !other) return;
  if (e.kind != CollisionEvent::Exit && (!self->live || !other->live)) return;
  static constexpr uint8_t kCalls[] = {detail::CallCollisionEnter, detail::CallCollisionStay,
                                       detail::CallCollisionExit};
  std::vector<Component*> targets;
  Targets(*self, kCalls[e.kind], targets);
  if (targets.empty()) return;
  Collision2D col;
  col.collider = other->c;
  col.otherCollider = self->c;
  col.rigidbody = other->body ? other->body->rb : nullptr;
  col.otherRigidbody = self->body ? self->body->rb : nullptr;
  col.relativeVelocity = side_a ? e.vel_b - e.vel_a : e.vel_a - e.vel_b;
  Vec2 n = side_a ? -e.normal : e.normal;  // from the other toward this side
  for (size_t i = 0; i < e.points.size(); ++i) col.contacts.push_back({e.points[i], n, e.separations[i]});
  switch (e.kind) {
    case CollisionEvent::Enter:
      Deliver(targets, "OnCollisionEnter2D", [&](Component* c) { c->OnCollisionEnter2D(col); });
      break;
    case CollisionEvent::Stay:
      Deliver(targets, "OnCollisionStay2D", [&](Component* c) { c->OnCollisionStay2D(col); });
      break;
    case CollisionEvent::Exit:
      Deliver(targets, "OnCollisionExit2D", [&](Component* c) { c->OnCollisionExit2D(col); });
      break;
  }
}

void World::FlushCollisionEvents() {
  if (world_->IsLocked()) return;
  while (!queued_.empty()) {
    std::vector<CollisionEvent> batch = std::move(queued_);
    queued_.clear();
    for (size_t i = 0; i < batch.size(); ++i) {
      const CollisionEvent& e = batch[i];
      uint64_t key = Key(e.a, e.b);
      if (e.kind == CollisionEvent::Enter) {
        // A pair that separated meanwhile (its exit already went out) gets no enter.
        bool valid = collision_pairs_.count(key) != 0;
        for (size_t k = i + 1; k < batch.size() && !valid; ++k)
          if (batch[k].kind == CollisionEvent::Exit && batch[k].a == e.a && batch[k].b == e.b) valid = true;
        if (!valid) continue;
        announced_collisions_.insert(key);
      } else if (e.kind == CollisionEvent::Stay) {
        if (!announced_collisions_.count(key) || !collision_pairs_.count(key)) continue;
      } else if (!announced_collisions_.erase(key)) {
        continue;
      }
      ++collision_sends_;
      SendCollision(e, true);
      SendCollision(e, false);
    }
  }
}

// ---- triggers ----

void World::SendTrigger(ColliderRec& self, Collider2D* other, int kind) {
  std::vector<Component*> targets;
  Targets(self, kTriggerCalls[kind], targets);
  DeliverTrigger(targets, other, kind);
}

void World::DeliverTrigger(const std::vector<Component*>& targets, Collider2D* other, int kind) {
  if (targets.empty()) return;
  switch (kind) {
    case kEnter:
      Deliver(targets, "OnTriggerEnter2D", [&](Component* c) { c->OnTriggerEnter2D(other); });
      break;
    case kStay:
      Deliver(targets, "OnTriggerStay2D", [&](Component* c) { c->OnTriggerStay2D(other); });
      break;
    default:
      Deliver(targets, "OnTriggerExit2D", [&](Component* c) { c->OnTriggerExit2D(other); });
      break;
  }
}

void World::TriggerPass() {
  ++pass_;
  struct Ev {
    int kind;
    uint32_t first, second;  // the trigger being processed, the collider it met
    uint64_t gen;
    // Enter and stay: the two records and the pair, good while `settled` below holds.
    ColliderRec* first_rec = nullptr;
    ColliderRec* second_rec = nullptr;
    TriggerPair* pair = nullptr;
  };
  std::vector<Ev> events;
  events.reserve(trigger_pairs_.size() + 16);  // about as many as met in the last pass
  std::vector<ColliderRec*>& cands = trigger_scratch_;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (i + 8 < colliders_.size()) __builtin_prefetch(colliders_[i + 8].get());  // see Sync
    ColliderRec& t = *colliders_[i];
    if (!t.trigger || t.proxy < 0 || !QueryVisible(t)) continue;
    // The candidates the tree gives, less those the pair rules turn away before any look-up: itself,
    // a trigger met by an earlier trigger (settled when that one was processed), colliders of its own
    // body, two colliders without bodies, layers that do not meet, and bounds apart.
    // Only the trees of the layers the trigger's layer meets are searched, and without a body of its
    // own only the trees of colliders with one.
    uint32_t meets = matrix_[t.tree_slot >> 1];
    if (!meets) continue;
    cands.clear();
    b2AABB box;
    box.lowerBound = {t.aabb.lo.x, t.aabb.lo.y};
    box.upperBound = {t.aabb.hi.x, t.aabb.hi.y};
    struct Callback {
      const b2DynamicTree* tree;
      ColliderRec* t;
      std::vector<ColliderRec*>* out;
      bool QueryCallback(int32 id) {
        ColliderRec* o = static_cast<ColliderRec*>(tree->GetUserData(id));
        if (o == t || (o->trigger && o->serial < t->serial)) return true;
        if (t->body ? t->body == o->body : !o->body) return true;
        if (t->aabb.Overlaps(o->aabb)) out->push_back(o);
        return true;
      }
    };
    for (; meets; meets &= meets - 1) {
      const int layer = std::countr_zero(meets);
      for (int slot = t.body ? 2 * layer : 2 * layer + 1; slot <= 2 * layer + 1; ++slot) {
        const b2DynamicTree& tree = layer_trees_[slot];
        Callback cb{&tree, &t, &cands};
        tree.Query(&cb, box);
      }
    }
    // In creation order: the order the reports go out in.
    if (cands.size() > 1)
      std::sort(cands.begin(), cands.end(),
                [](ColliderRec* x, ColliderRec* y) { return x->serial < y->serial; });
    for (ColliderRec* o : cands) {
      if (!ignore_pairs_.empty() && PairIgnored(t.id, o->id)) continue;
      uint64_t key = Key(t.id, o->id);
      auto it = trigger_pairs_.find(key);
      if (it != trigger_pairs_.end() && it->second.seen_pass == pass_) continue;
      bool hit = false;
      for (const geom::Shape& a : t.shapes) {
        geom::Aabb ab = geom::Bounds(a);
        for (const geom::Shape& b : o->shapes) {
          if (ab.Overlaps(geom::Bounds(b)) && geom::Overlap(a, b)) {
            hit = true;
            break;
          }
        }
        if (hit) break;
      }
      if (!hit) continue;
      if (it == trigger_pairs_.end()) {
        TriggerPair p;
        p.a = std::min(t.id, o->id);
        p.b = std::max(t.id, o->id);
        p.gen = ++pair_gen_;
        p.seen_pass = pass_;
        TriggerPair& made = trigger_pairs_.emplace(key, p).first->second;
        events.push_back({kEnter, t.id, o->id, p.gen, &t, o, &made});
      } else {
        it->second.seen_pass = pass_;
        events.push_back({kStay, t.id, o->id, it->second.gen, &t, o, &it->second});
      }
    }
  }
  std::vector<Ev> exits;
  for (auto it = trigger_pairs_.begin(); it != trigger_pairs_.end();) {
    if (it->second.seen_pass != pass_) {
      if (it->second.announced) exits.push_back({kExit, it->second.a, it->second.b, it->second.gen});
      it = trigger_pairs_.erase(it);
    } else {
      ++it;
    }
  }
  auto serial_of = [this](uint32_t id) {
    ColliderRec* r = FindCollider(id);
    return r ? r->serial : 0;
  };
  std::sort(exits.begin(), exits.end(), [&](const Ev& x, const Ev& y) {
    uint64_t xa = serial_of(x.first), ya = serial_of(y.first);
    return xa != ya ? xa < ya : serial_of(x.second) < serial_of(y.second);
  });
  events.insert(events.end(), exits.begin(), exits.end());

  // Until a callback drops a pair or removes a record (or runs a pass of its own), every pair
  // gathered above is current and every record stands: the look-ups by id wait till then. The
  // pairs' entries stay where they are in the map as long as they are in it.
  const uint64_t drops = pairs_dropped_, pass = pass_;
  auto settled = [&] { return pairs_dropped_ == drops && pass_ == pass; };
  std::vector<Component*> targets;
  for (const Ev& e : events) {
    auto current = [&]() {
      if (e.kind == kExit || settled()) return true;
      auto it = trigger_pairs_.find(Key(e.first, e.second));
      return it != trigger_pairs_.end() && it->second.gen == e.gen;
    };
    if (e.kind == kEnter && current()) e.pair->announced = true;
    for (int side = 0; side < 2; ++side) {
      ColliderRec* self;
      ColliderRec* other;
      if (e.kind != kExit && settled()) {
        self = side == 0 ? e.first_rec : e.second_rec;
        other = side == 0 ? e.second_rec : e.first_rec;
      } else {
        self = FindCollider(side == 0 ? e.first : e.second);
        other = FindCollider(side == 0 ? e.second : e.first);
        if (!self || !other) break;
      }
      // A side where no component hears the call has nothing to be current for.
      Targets(*self, kTriggerCalls[e.kind], targets);
      if (targets.empty()) continue;
      if (!current()) break;
      DeliverTrigger(targets, other->c, e.kind);
    }
  }
}

}  // namespace eng::physics_detail
