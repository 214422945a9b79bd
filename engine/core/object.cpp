/*
 * Places objects in a tree of transforms and converts local position, rotation and scale to world
 * values and back by walking the parent links on demand; no world value is stored. The placement
 * setters write local fields and finish with Touch(), which bumps the version counters and logs
 * the transform once until the log is emptied. Detaching a child may leave a null hole in its
 * parent's list, which children() closes on the next read. Activation, destruction, routines and
 * handle lookup go through Engine::Get().
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"

namespace eng {

// ---- Handle ----

Handle::Handle(const Object* o) : id_(o && !o->destroyed() ? o->id() : ObjectId{}) {}

Object* Handle::get() const {
  if (id_.gen == 0 || !Engine::Exists()) return nullptr;
  return Engine::Get().Resolve(id_);
}

bool Handle::ActiveAlive() const {
  Object* o = get();
  return o && o->activeInHierarchy();
}

// ---- Transform ----

Transform::Affine Transform::WorldMatrix() const {
  // Rotation times scale, column by column: (a, b) is where local x lands, (c, d) where local y
  // lands. With z = 90 and scale (2, 1) that gives (0, 2) and (-1, 0).
  float rad = local_euler_.z * mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine l;
  l.a = cs * local_scale_.x;
  l.b = sn * local_scale_.x;
  l.c = -sn * local_scale_.y;
  l.d = cs * local_scale_.y;
  l.tx = local_pos_.x;
  l.ty = local_pos_.y;
  l.tz = local_pos_.z;
  l.sz = local_scale_.z;
  if (!parent_) return l;
  Affine p = parent_->WorldMatrix();
  Affine w;
  w.a = p.a * l.a + p.c * l.b;
  w.b = p.b * l.a + p.d * l.b;
  w.c = p.a * l.c + p.c * l.d;
  w.d = p.b * l.c + p.d * l.d;
  w.tx = p.a * l.tx + p.c * l.ty + p.tx;
  w.ty = p.b * l.tx + p.d * l.ty + p.ty;
  w.tz = p.tz + p.sz * l.tz;
  w.sz = p.sz * l.sz;
  return w;
}

void Transform::Log() {
  // A log no one takes (no physics world reads it) stays bounded: dropped, its readers look at
  // everything once.
  constexpr size_t kMaxLogged = size_t{1} << 16;
  if (touch_log_.size() >= kMaxLogged) {
    // Slots are reset before the list is cleared: Touch() logs only a transform marked kNotLogged,
    // and the destructor writes through its slot, so a stale one would block logging and index an
    // emptied list.
    for (Transform* t : touch_log_)
      if (t) t->log_slot_ = kNotLogged;
    touch_log_.clear();
    ++touch_log_epoch_;
  }
  log_slot_ = static_cast<uint32_t>(touch_log_.size());
  touch_log_.push_back(this);
}

Vec3 Transform::position() const {
  if (!parent_) return local_pos_;
  Affine m = WorldMatrix();
  return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 p) {
  local_pos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = local_euler_;
  for (Transform* t = parent_; t; t = t->parent_) e = e + t->local_euler_;
  // fmod keeps the sign of its input, so negatives need the extra turn: -450 becomes -90, then
  // 270.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    return a;
  };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

void Transform::SetEulerAngles(Vec3 e) {
  if (parent_) {
    Vec3 pe{0, 0, 0};
    for (Transform* t = parent_; t; t = t->parent_) pe = pe + t->local_euler_;
    // Stored without wrapping: a world angle of 30 under parents summing to 90 leaves -60 locally,
    // and eulerAngles() adds it back to 30.
    e = e - pe;
  }
  local_euler_ = e;
  Touch();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = local_scale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->local_scale_);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  Affine m = WorldMatrix();
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, m.tz + m.sz * p.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
  Affine m = WorldMatrix();
  float det = m.a * m.d - m.b * m.c;
  float x = w.x - m.tx, y = w.y - m.ty;
  Vec3 out;
  // The determinant is near zero when a scale on the way up is zero or tiny in x or y; the point
  // then maps to local (0, 0) instead of dividing. World z has its own check below.
  if (std::fabs(det) < 1e-12f) {
    out = {0, 0, 0};
  } else {
    out.x = (m.d * x - m.c * y) / det;
    out.y = (-m.b * x + m.a * y) / det;
  }
  out.z = m.sz != 0 ? (w.z - m.tz) / m.sz : 0;
  return out;
}

Vec2 Transform::TransformDirection(Vec2 v) const {
  // Uses the summed angles, not the matrix, so length is kept and negative scales do not flip the
  // result.
  float rad = eulerAngles().z * mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Vec2 Transform::TransformVector(Vec2 v) const {
  Affine m = WorldMatrix();
  return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

void Transform::Translate(Vec3 delta) {
  Vec2 d = TransformDirection(delta.xy());
  SetPosition(position() + Vec3{d.x, d.y, delta.z});
}

Vec2 Transform::right() const { return TransformDirection({1, 0}); }
Vec2 Transform::up() const { return TransformDirection({0, 1}); }

void Transform::RemoveChild(Transform* t) {
  // The holes a run from the front left are passed over without a look.
  auto it = std::find(children_.begin() + static_cast<long>(live_from_), children_.end(), t);
  if (it == children_.end()) return;
  // The last entry can go without moving anything, so no hole is made.
  if (it + 1 == children_.end()) {
    children_.pop_back();
    return;
  }
  *it = nullptr;
  ++holes_;
  // With four children, removing the first two leaves 2 holes (4 > 4 fails); removing the third
  // makes 3 (6 > 4), and the list is compacted to one entry.
  if (holes_ * 2 > children_.size()) {
    CloseHoles();  // a list no one reads stays bounded
    return;
  }
  while (live_from_ < children_.size() && !children_[live_from_]) ++live_from_;
}

void Transform::CloseHoles() const {
  std::erase(children_, nullptr);
  holes_ = 0;
  live_from_ = 0;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_) return;
  // A destroyed object stays where it is: it is freed with its subtree.
  if (owner_->destroyed_ || owner_->dying_) return;
  if (parent && (parent->owner_->destroyed_ || parent->owner_->dying_)) {
    // Moved under an object being destroyed: it goes with it.
    if (parent_) parent_->RemoveChild(this);
    parent_ = nullptr;
    Touch();
    if (Engine::Exists()) Engine::Get().Destroy(owner_);
    return;
  }
  // The walk starts at the new parent itself, so parenting a transform to itself is refused too. A
  // cycle would make each walk to the root endless.
  for (Transform* t = parent; t; t = t->parent_) {
    if (t == this) return;  // refuse cycles
  }
  // Activity and world placement are read through the old parent, so both must be taken before the
  // links change.
  bool was_active = owner_->activeInHierarchy();
  Vec3 wp, we, ws;
  if (world_position_stays) {
    wp = position();
    we = eulerAngles();
    ws = lossyScale();
  }
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (world_position_stays) {
    if (parent_) {
      local_pos_ = parent_->InverseTransformPoint(wp);
      Vec3 pe{0, 0, 0};
      for (Transform* t = parent_; t; t = t->parent_) pe = pe + t->local_euler_;
      local_euler_ = we - pe;
      Vec3 ps = parent_->lossyScale();
      // A zero parent scale cannot be divided out, so the world value is kept as the local one: 6
      // under 2 gives 3, 6 under 0 stays 6.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      local_scale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      local_pos_ = wp;
      local_euler_ = we;
      local_scale_ = ws;
    }
  }
  Touch();
  bool now_active = owner_->activeInHierarchy();
  // The engine is told only if the move flipped the effective state, for instance from an active
  // parent to an inactive one.
  if (was_active != now_active && Engine::Exists()) Engine::Get().PropagateActive(owner_, now_active);
}

Transform* Transform::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children()) {
    if (c->owner_->destroyed()) continue;
    if (c->owner_->name() == head) {
      if (slash == std::string_view::npos) return c;
      // A failed descent does not end the search: for "a/b", a later sibling also named "a" is
      // still tried.
      if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const std::vector<Transform*>& siblings = parent_->children();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  // Reordering does not call Touch(), so versions and the touch log do not show it.
  parent_->RemoveChild(this);
  parent_->children_.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  parent_->RemoveChild(this);
  // Holes must be closed before inserting at the front: RemoveChild() searches from live_from_,
  // and a child placed before that index would not be found.
  parent_->CloseHoles();
  parent_->children_.insert(parent_->children_.begin(), this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// ---- Component ----

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  // The flag is already stored, so switching a component on an inactive object changes its state
  // without sending a callback.
  if (!object_ || !object_->activeInHierarchy() || !Engine::Exists()) return;
  if (on)
    Engine::Get().SendEnable(this);
  else
    Engine::Get().SendDisable(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

uint64_t Component::StartRoutine(Routine r) {
  return Engine::Get().routines().Start(std::move(r), object_, TypeName(), this);
}

void Component::StopRoutine(uint64_t id) { Engine::Get().routines().Stop(id); }

void Component::StopAllRoutines() { Engine::Get().routines().StopAllStartedBy(this); }

// typeid on the dereferenced object gives the most derived class; the text of name() is up to the
// implementation and may be mangled.
std::string Component::TypeName() const { return typeid(*this).name(); }

// ---- Object ----

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  if (destroyed_) return false;
  for (const Transform* t = &transform_; t; t = t->parent()) {
    // The object's own flag is checked first, then each ancestor's; one inactive link is enough.
    if (!t->object()->active_self_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (active_self_ == active || destroyed_) return;
  Engine::Get().SetActiveInternal(this, active);
}

void Object::AttachComponent(Component* c, const std::type_info& type, uint8_t frame_calls) {
  // The owner is set before the engine hears of the component, since transform() and
  // StartRoutine() rely on object_.
  c->object_ = this;
  Engine::Get().OnComponentAdded(c, type, frame_calls);
}

}  // namespace eng
