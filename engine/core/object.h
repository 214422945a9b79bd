#pragma once
// Scene objects, their transforms and components, and weak handles to them.
//
// Lifetime rules (the whole game relies on them):
// - Engine owns every Object; an Object owns its Components and its child Objects.
// - Destroy(obj) takes effect at once for game code: the object and its children are deactivated
//   (OnDisable), handles and Refs to them read empty, Find* and queries no longer see them, their
//   routines stop. OnDestroy runs and the memory is freed at the end of the current frame phase,
//   so a callback that destroys something can keep using the raw pointer until it returns.
// - A component's callbacks run only while the component is enabled and its object active in the
//   hierarchy. Start runs once, just before the component's first Update or FixedUpdate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;
class Component;
class Engine;
class Collider2D;
struct Collision2D;
class Routine;

// Generation-checked id of an object slot.
struct ObjectId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 = no object
  constexpr bool operator==(const ObjectId&) const = default;
};

// Weak handle to a scene object: reads empty once the object is destroyed.
class Handle {
 public:
  Handle() = default;
  Handle(const Object* o);  // NOLINT: implicit from a pointer is intended
  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  // True while the object exists and is active in the hierarchy.
  bool ActiveAlive() const;

 private:
  ObjectId id_{};
};

// Weak reference to a component: empty once the component or its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { obj_.reset(); ptr_ = nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  Handle obj_;
  T* ptr_ = nullptr;
};

class Transform {
 public:
  explicit Transform(Object* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() {
    if (log_slot_ != kNotLogged) touch_log_[log_slot_] = nullptr;
  }
  Object* object() const { return owner_; }

  Transform* parent() const { return parent_; }
  // world_position_stays: keep the world placement (position, rotation, scale) when re-parenting.
  void SetParent(Transform* parent, bool world_position_stays = true);
  size_t childCount() const { return children().size(); }
  Transform* GetChild(size_t i) const { return children()[i]; }
  const std::vector<Transform*>& children() const {
    if (holes_) CloseHoles();
    return children_;
  }
  // Direct child by object name (nullptr if none); a '/' path descends.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Local placement.
  Vec3 localPosition() const { return local_pos_; }
  void SetLocalPosition(Vec3 p) { local_pos_ = p; Touch(); }
  Vec3 localEulerAngles() const { return local_euler_; }
  void SetLocalEulerAngles(Vec3 e) { local_euler_ = e; Touch(); }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; Touch(); }

  // World placement. Rotation is about z only; x/y angles are stored and carried but do not
  // change 2D geometry.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  float rotationZ() const { return eulerAngles().z; }
  // Accumulated world scale (product of local scales; negative x means mirrored).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 TransformVector(Vec2 local) const;     // rotation and scale
  // Moves by `delta` along the object's own axes (rotation, not scale), like a self-space translate.
  void Translate(Vec3 delta);
  void TranslateWorld(Vec3 delta) { SetPosition(position() + delta); }
  Vec2 right() const;  // world +x of this transform
  Vec2 up() const;

  // Bumped on every change of this transform (not of its parents); physics uses it to notice
  // objects moved by code.
  uint64_t version() const { return version_; }
  // Bumped on every change of any transform (placement or parent); lets the physics layer skip
  // its moved-by-code scan when nothing moved.
  static uint64_t GlobalVersion() { return global_version_; }

  // The transforms changed (placement or parent) since the log was last taken, each once; a slot
  // of a transform destroyed meanwhile holds nullptr. A transform moved by a parent is not in it:
  // the reader looks under the logged ones. TouchLogEpoch() changes whenever the log is taken or
  // was dropped for growing too long, so a reader that finds it other than what TakeTouchLog gave
  // it has missed changes and must look at everything.
  static const std::vector<Transform*>& TouchLog() { return touch_log_; }
  static uint64_t TouchLogEpoch() { return touch_log_epoch_; }
  // Empties the log (into `out`, which is cleared first) and returns the new epoch.
  static uint64_t TakeTouchLog(std::vector<Transform*>* out) {
    out->clear();
    out->swap(touch_log_);
    for (Transform* t : *out)
      if (t) t->log_slot_ = kNotLogged;
    return ++touch_log_epoch_;
  }

 private:
  friend class Object;
  friend class Engine;
  // 2D affine world matrix: [a c tx; b d ty] plus world z.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
  };
  Affine WorldMatrix() const;
  void Touch() {
    ++version_;
    ++global_version_;
    if (log_slot_ == kNotLogged) Log();
  }
  void Log();
  void RemoveChild(Transform* t);
  void CloseHoles() const;

  Object* owner_;
  Transform* parent_ = nullptr;
  // A child taken off leaves a hole, closed when the list is next read: a parent giving up a run of
  // children from the front (a pool recycling a room's pieces) does not move the rest each time.
  mutable std::vector<Transform*> children_;
  mutable size_t holes_ = 0;
  mutable size_t live_from_ = 0;  // no child before this index (only holes)
  Vec3 local_pos_{};
  Vec3 local_euler_{};
  Vec3 local_scale_{1, 1, 1};
  uint64_t version_ = 0;
  static constexpr uint32_t kNotLogged = ~0u;
  uint32_t log_slot_ = kNotLogged;  // index in touch_log_
  static inline uint64_t global_version_ = 0;
  static inline std::vector<Transform*> touch_log_;
  static inline uint64_t touch_log_epoch_ = 0;
};

namespace detail {
// The frame callbacks a component class has a body of its own for (it or a class between it and
// Component declares them). The frame loop passes over a component for the callbacks it only
// inherits empty: most pieces of a room never update.
enum FrameCall : uint8_t { CallStart = 1, CallFixedUpdate = 2, CallUpdate = 4, CallLateUpdate = 8 };
template <class T>
constexpr uint8_t OwnFrameCalls();
// The same for the contact callbacks: the physics layer hands a contact only to the components
// that have a body of their own for it (a crowd's overlapping pieces mostly have none).
enum ContactCall : uint8_t {
  CallTriggerEnter = 1,
  CallTriggerStay = 2,
  CallTriggerExit = 4,
  CallCollisionEnter = 8,
  CallCollisionStay = 16,
  CallCollisionExit = 32,
  CallAnyContact = 63
};
template <class T>
constexpr uint8_t OwnContactCalls();

// Remembers, per most-derived component type, whether it is a T: the components of other types
// are passed over without a cast, and without being looked at at all.
template <class T>
class TypeVerdicts {
 public:
  // `type` is c's most derived type.
  T* Cast(const std::type_info* type, Component* c) {
    // Neighbouring components are mostly of one type (pooled pieces are made in runs).
    if (type != last_type_) {
      last_type_ = type;
      last_is_t_ = Verdict(type, c);
    }
    return last_is_t_ ? dynamic_cast<T*>(c) : nullptr;
  }

 private:
  bool Verdict(const std::type_info* type, Component* c) {
    for (auto& [seen, is_t] : seen_)
      if (seen == type) return is_t;
    bool is_t = dynamic_cast<T*>(c) != nullptr;
    seen_.emplace_back(type, is_t);
    return is_t;
  }
  std::vector<std::pair<const std::type_info*, bool>> seen_;
  const std::type_info* last_type_ = nullptr;
  bool last_is_t_ = false;
};
}  // namespace detail

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* gameObject() const { return object_; }
  Object* object() const { return object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  uint64_t serial() const { return serial_; }

  // Routines hosted by this component's object (they die with its deactivation or destruction)
  // and started by this component (they also die when it is destroyed). StopAllRoutines stops
  // the routines this component started, not those of other components on the object.
  uint64_t StartRoutine(Routine r);
  void StopRoutine(uint64_t id);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // Callbacks. Override what the component needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  // Contacts, from the physics layer. `other` is the collider met.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}

  // Name of the component class for logs (typeid-based by default).
  virtual std::string TypeName() const;
  // Whether the component's class has its own body for the contact callback `call` (a
  // detail::ContactCall); the others inherit the empty one.
  bool HearsContact(uint8_t call) const { return (contact_calls_ & call) != 0; }

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool destroy_sent_ = false;  // OnDestroy delivered (or never due)
  uint8_t contact_calls_ = detail::CallAnyContact;
  uint64_t serial_ = 0;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    ++layer_version_;
    ++layer_changes_;
  }
  uint64_t layerVersion() const { return layer_version_; }
  // Counts every SetLayer of every object: while it stands, no object changed its layer.
  static uint64_t LayerChanges() { return layer_changes_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // Kept across scene loads (only meaningful on root objects).
  void SetPersistent(bool p) { persistent_ = p; }
  bool persistent() const { return persistent_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Handle handle() const { return Handle(this); }
  ObjectId id() const { return id_; }
  uint64_t serial() const { return serial_; }
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then children depth first. Inactive children are skipped unless include_inactive.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // Self first, then parents upward.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  explicit Object(std::string name);
  void AttachComponent(Component* c, const std::type_info& type, uint8_t frame_calls);
  template <class T, class F>
  void VisitChildren(bool include_inactive, F&& f) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t layer_version_ = 0;
  static inline uint64_t layer_changes_ = 0;
  bool active_self_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  bool dying_ = false;  // Destroy in progress (its OnDisable callbacks are running)
  ObjectId id_{};
  uint64_t serial_ = 0;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<uint64_t> routines_;  // ids of routines hosted here
};

// ---- templates ----

template <class T>
constexpr uint8_t detail::OwnFrameCalls() {
  // An inherited callback names Component's own member; one declared on the way (or hidden,
  // overloaded or out of reach) does not, and counts as the class's own.
  uint8_t calls = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; })
    calls |= CallStart;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    calls |= CallFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
    calls |= CallUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    calls |= CallLateUpdate;
  return calls;
}

template <class T>
constexpr uint8_t detail::OwnContactCalls() {
  using Trigger = void (Component::*)(Collider2D*);
  using Contact = void (Component::*)(const Collision2D&);
  uint8_t calls = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>; })
    calls |= CallTriggerEnter;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>; })
    calls |= CallTriggerStay;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>; })
    calls |= CallTriggerExit;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter2D), Contact>; })
    calls |= CallCollisionEnter;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay2D), Contact>; })
    calls |= CallCollisionStay;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit2D), Contact>; })
    calls |= CallCollisionExit;
  return calls;
}

template <class T>
Ref<T>::Ref(T* c) : obj_(c ? c->object() : nullptr), ptr_(c) {}

template <class T>
T* Ref<T>::get() const {
  if (!ptr_) return nullptr;
  Object* o = obj_.get();
  if (!o || ptr_->destroyed()) return nullptr;
  return ptr_;
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  auto up = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = up.get();
  static_cast<Component*>(raw)->contact_calls_ = detail::OwnContactCalls<T>();
  components_.push_back(std::move(up));
  AttachComponent(raw, typeid(T), detail::OwnFrameCalls<T>());
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  // Which component types are a T never changes: it is remembered from one call to the next.
  thread_local detail::TypeVerdicts<T> verdicts;
  for (auto& owned : components_) {
    Component* c = owned.get();
    if (c->destroyed()) continue;
    if (T* t = verdicts.Cast(&typeid(*c), c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class F>
void Object::VisitChildren(bool include_inactive, F&& f) const {
  for (Transform* ct : transform_.children()) {
    Object* co = ct->object();
    if (co->destroyed_) continue;
    if (!include_inactive && !co->active_self_) continue;
    if (!f(co)) return;
    co->template VisitChildren<T>(include_inactive, f);
  }
}

template <class T>
T* Object::GetComponentInChildren(bool include_inactive) const {
  if (T* t = (include_inactive || activeInHierarchy()) ? GetComponent<T>() : nullptr) return t;
  T* found = nullptr;
  std::vector<const Object*> stack;
  for (auto it = transform_.children().rbegin(); it != transform_.children().rend(); ++it)
    stack.push_back((*it)->object());
  while (!stack.empty() && !found) {
    const Object* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || (!include_inactive && !o->active_self_)) continue;
    found = o->GetComponent<T>();
    for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
      stack.push_back((*it)->object());
  }
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  std::vector<const Object*> stack{this};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || (!include_inactive && !o->active_self_)) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
    for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
      stack.push_back((*it)->object());
  }
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->object()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace eng
