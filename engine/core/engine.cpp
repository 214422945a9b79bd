#include "engine/core/engine.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/component_census.h"
#include "engine/core/forget_hooks.h"

namespace eng {

namespace {
std::unique_ptr<Engine>& Current() {
  static std::unique_ptr<Engine> e;
  return e;
}

// Every generation a slot takes comes from one counter for the whole process, so a handle kept from
// an engine that is gone (a static list of callbacks, say) never names an object of a later engine.
uint32_t FreshGeneration() {
  static uint32_t next = 1;
  if (next == 0) next = 1;
  return next++;
}
}  // namespace

Engine& Engine::Get() {
  auto& e = Current();
  if (!e) e = std::make_unique<Engine>(EngineSettings{});
  return *e;
}

// The old scene goes as a scene change takes it, persistent objects too, while its engine is still
// the current one: every root in creation order gets its subtree's OnDisable, then each awoken
// component its OnDestroy, so what a component lent the game's statics is taken out. An object a
// callback makes now (a burst of particles as a foe goes) is born destroyed: it never wakes, so it
// has lent nothing and needs no destroy step, and no chain of callbacks can outrun the teardown.
// A callback may still set a child loose as a root of its own: the rounds go on until no root is
// left, and as each round destroys at least one object that was alive, they come to an end. No
// memory is freed before the last round, so a callback may still read any object of the old
// scene. Then the libraries' forget steps put back what they keep beside the engine.
Engine& Engine::Reset(const EngineSettings& s) {
  auto& e = Current();
  if (e) {
    Engine& old = *e;
    auto send = [](Component* c) {
      if (c->destroy_sent_) return;
      c->destroy_sent_ = true;
      if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
    };
    old.resetting_ = true;
    for (;;) {
      const std::vector<Object*> roots = old.RootObjects();
      if (roots.empty()) break;
      for (Object* o : roots) old.Destroy(o);
      // By index: a callback may destroy more, which joins these lists.
      for (size_t i = 0; i < old.pending_comp_free_.size(); ++i) send(old.pending_comp_free_[i]);
      for (size_t i = 0; i < old.pending_free_.size(); ++i)
        for (size_t k = 0; k < old.pending_free_[i]->components_.size(); ++k)
          send(old.pending_free_[i]->components_[k].get());
    }
    old.FlushDestroyed();
  }
  e.reset();
  ForgetProcessState();
  e = std::make_unique<Engine>(s);
  return *e;
}

bool Engine::Exists() { return static_cast<bool>(Current()); }

Engine::Engine(const EngineSettings& s) : settings_(s), random_(s.seed) {
  if (settings_.data_dir.empty()) {
    const char* env = std::getenv("QM_DATA_DIR");
    settings_.data_dir = env && *env ? env : "data";
  }
  if (settings_.persistent_dir.empty()) settings_.persistent_dir.assign(1, '.');
  time_.fixedDeltaTime = settings_.fixed_delta;
  Log::SetEcho(settings_.log_echo);
  resources_.SetDataDir(settings_.data_dir);
  files_.SetRoot(settings_.persistent_dir);
  routines_ = std::make_unique<Routines>();
  tweens_ = std::make_unique<Tweens>();
  pools_ = std::make_unique<Pools>(*this);
  slots_.reserve(1024);
  slots_.push_back(Slot{});  // index 0 is never used
}

// An engine that goes without Reset (the one a process ends with) runs no callbacks: the game's
// statics may be gone already.
Engine::~Engine() {
  tearing_down_ = true;
  // Routines and tweens first: their frames and callbacks may refer to objects.
  routines_->Clear();
  tweens_->CancelEverything();
  for (auto& slot : slots_) {
    if (slot.obj && !slot.obj->destroyed_) {
      for (auto& c : slot.obj->components_) {
        if (!c->destroyed_) {
          c->destroyed_ = true;
        }
      }
      slot.obj->destroyed_ = true;
    }
  }
  pools_.reset();
  // Services go in reverse order of creation (a physics world before what it refers to).
  for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) services_.erase(*it);
  comps_.clear();
  for (auto& slot : slots_) slot.obj.reset();
}

Tables& Engine::tables() {
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    tables_->LoadFromDataDir(settings_.data_dir);
  }
  return *tables_;
}

void Engine::Guard(const char* where, const std::function<void()>& f) {
  try {
    f();
  } catch (const OperationCanceled&) {
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

// ---- objects ----

Object* Engine::CreateObject(std::string name, Transform* parent) {
  uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{nullptr, FreshGeneration()});
  }
  Slot& slot = slots_[index];
  slot.obj.reset(new Object(std::move(name)));
  Object* o = slot.obj.get();
  o->id_ = ObjectId{index, slot.gen};
  o->serial_ = next_serial_++;
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    // Created under an object being destroyed: it goes with it.
    if (parent->owner_->destroyed_ || parent->owner_->dying_) MarkDestroyed(o);
  }
  // Created while the engine tears down: it is born destroyed.
  if (resetting_ && !o->destroyed_) MarkDestroyed(o);
  return o;
}

Object* Engine::Resolve(ObjectId id) const {
  if (id.gen == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  if (s.gen != id.gen || !s.obj || s.obj->destroyed_) return nullptr;
  return s.obj.get();
}

const Object* Engine::PeekObject(ObjectId id) const {
  // The generation moves on the moment an object is destroyed, long before its memory goes.
  if (id.gen == 0 || id.index >= slots_.size() || slots_[id.index].gen != id.gen) return nullptr;
  return slots_[id.index].obj.get();
}

void Engine::OnComponentAdded(Component* c, const std::type_info& type, uint8_t frame_calls) {
  c->serial_ = next_serial_++;
  ComponentCensus::Note(type);
  Object* o = c->object_;
  if (o->destroyed_ || o->dying_) {
    // Added to an object already destroyed: it never runs and goes with the object.
    c->destroyed_ = true;
    c->destroy_sent_ = true;
    return;
  }
  comps_.push_back(Entry{c, &type, frame_calls});
  ++comps_live_;
  if (o->activeInHierarchy()) {
    c->awoken_ = true;
    Guard("Awake", [&] { c->Awake(); });
    if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) SendEnable(c);
  }
}

void Engine::SendEnable(Component* c) {
  if (c->enable_sent_ || c->destroyed_) return;
  c->enable_sent_ = true;
  Guard("OnEnable", [&] { c->OnEnable(); });
}

void Engine::SendDisable(Component* c) {
  if (!c->enable_sent_) return;
  c->enable_sent_ = false;
  Guard("OnDisable", [&] { c->OnDisable(); });
}

void Engine::SetActiveInternal(Object* o, bool active) {
  bool was = o->activeInHierarchy();
  o->active_self_ = active;
  bool now = o->activeInHierarchy();
  if (was != now) PropagateActive(o, now);
}

void Engine::PropagateActive(Object* o, bool now_active) {
  auto apply = [&](Object* x) {
    // The components lie apart in memory: ask for all of them before the first callback waits
    // on one.
    for (const auto& c : x->components_) __builtin_prefetch(c.get());
    if (now_active) {
      for (size_t i = 0; i < x->components_.size(); ++i) {
        Component* c = x->components_[i].get();
        if (c->destroyed_ || !x->activeInHierarchy()) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          Guard("Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && x->activeInHierarchy()) SendEnable(c);
      }
    } else {
      routines_->StopAllOf(x);
      for (size_t i = 0; i < x->components_.size(); ++i) SendDisable(x->components_[i].get());
    }
  };
  // Most switched objects (pooled pieces) have no children: no subtree to collect.
  if (o->transform_.children().empty()) {
    if (!o->destroyed_) apply(o);
    return;
  }
  // Collect the subtree whose effective state follows o (children switched off stay off).
  std::vector<Object*> affected;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    if (x->destroyed_) continue;
    if (x != o && !x->active_self_) continue;
    affected.push_back(x);
    const std::vector<Transform*>& children = x->transform_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->owner_);
  }
  for (Object* x : affected) apply(x);
}

void Engine::MarkDestroyed(Object* root) {
  std::vector<Object*> subtree;
  std::vector<Object*> stack{root};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    if (x->destroyed_ || x->dying_) continue;
    subtree.push_back(x);
    for (Transform* t : x->transform_.children()) stack.push_back(t->owner_);
  }
  // OnDisable may destroy (parts of) the subtree again: dying objects ignore that.
  for (Object* x : subtree) x->dying_ = true;
  for (Object* x : subtree) {
    routines_->StopAllOf(x);
    for (size_t i = 0; i < x->components_.size(); ++i) SendDisable(x->components_[i].get());
  }
  for (Object* x : subtree) {
    if (x->destroyed_) continue;
    x->dying_ = false;
    x->destroyed_ = true;
    for (auto& c : x->components_) c->destroyed_ = true;
    slots_[x->id_.index].gen = FreshGeneration();
    pending_free_.push_back(x);
  }
  if (root->transform_.parent_) {
    root->transform_.parent_->RemoveChild(&root->transform_);
    root->transform_.parent_ = nullptr;
  }
}

void Engine::Destroy(Object* o) {
  if (!o || o->destroyed_ || o->dying_) return;
  MarkDestroyed(o);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  routines_->StopAllStartedBy(c);
  SendDisable(c);
  c->destroyed_ = true;
  pending_comp_free_.push_back(c);
}

void Engine::FlushDestroyed() {
  if (pending_free_.empty() && pending_comp_free_.empty()) return;
  // OnDestroy may destroy more; loop until settled.
  while (!pending_free_.empty() || !pending_comp_free_.empty()) {
    auto objs = std::move(pending_free_);
    pending_free_.clear();
    auto comps = std::move(pending_comp_free_);
    pending_comp_free_.clear();
    // OnDestroy once per component, and only for components that were awoken.
    auto send = [&](Component* c) {
      if (c->destroy_sent_) return;
      c->destroy_sent_ = true;
      if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
    };
    for (Component* c : comps) send(c);
    for (Object* o : objs)
      for (size_t i = 0; i < o->components_.size(); ++i) send(o->components_[i].get());
    // Drop destroyed components from the update list.
    size_t w = 0;
    for (size_t r = 0; r < comps_.size(); ++r) {
      if (!comps_[r].c->destroyed_) comps_[w++] = comps_[r];
    }
    comps_.resize(w);
    comps_live_ = w;
    for (Object* o : objs) {
      uint32_t idx = o->id_.index;
      slots_[idx].obj.reset();
      free_slots_.push_back(idx);
    }
  }
}

Object* Engine::Find(std::string_view name) const {
  // Slots are reused, so slot order is not creation order: keep the earliest-created match.
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  Object* best = nullptr;
  uint64_t best_serial = 0;
  for (const Slot& s : slots_) {
    Object* o = s.obj.get();
    if (!o || o->destroyed_ || o->name_ != head || !o->activeInHierarchy()) continue;
    if (slash != std::string_view::npos && o->transform_.parent_) continue;
    if (best && o->serial_ >= best_serial) continue;
    Object* found = o;
    if (slash != std::string_view::npos) {
      Transform* t = o->transform_.Find(name.substr(slash + 1));
      found = t && t->owner_->activeInHierarchy() ? t->owner_ : nullptr;
    }
    if (found) {
      best = found;
      best_serial = o->serial_;
    }
  }
  return best;
}

Object* Engine::FindIncludingInactive(std::string_view name) const {
  Object* best = nullptr;
  for (const Slot& s : slots_) {
    Object* o = s.obj.get();
    if (!o || o->destroyed_ || o->name_ != name) continue;
    if (!best || o->serial_ < best->serial_) best = o;
  }
  return best;
}

Object* Engine::FindWithTag(std::string_view tag) const {
  Object* best = nullptr;
  for (const Slot& s : slots_) {
    Object* o = s.obj.get();
    if (!o || o->destroyed_ || !o->activeInHierarchy() || o->tag_ != tag) continue;
    if (!best || o->serial_ < best->serial_) best = o;
  }
  return best;
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const Slot& s : slots_) {
    Object* o = s.obj.get();
    if (o && !o->destroyed_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o);
  }
  std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->serial_ < b->serial_; });
  return out;
}

std::vector<Object*> Engine::RootObjects() const {
  std::vector<Object*> out;
  for (const Slot& s : slots_) {
    Object* o = s.obj.get();
    if (o && !o->destroyed_ && !o->transform_.parent_) out.push_back(o);
  }
  std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->serial_ < b->serial_; });
  return out;
}

size_t Engine::ObjectCount() const {
  size_t n = 0;
  for (const Slot& s : slots_)
    if (s.obj && !s.obj->destroyed_) ++n;
  return n;
}

// ---- frame loop ----

void Engine::EnsureStarted(Component* c) {
  if (c->started_) return;
  c->started_ = true;
  Guard("Start", [&] { c->Start(); });
}

void Engine::RunPhase(void (Component::*fn)(), detail::FrameCall call, const char* where, bool needs_start) {
  // A component that only inherits this callback empty, and has no Start of its own still to
  // come first, has nothing to run here: it is passed over without being looked at.
  const uint8_t wanted = call | (needs_start ? detail::CallStart : 0);
  size_t n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!(comps_[i].frame_calls & wanted)) continue;
    Component* c = comps_[i].c;
    if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    if (needs_start && !c->started_) {
      EnsureStarted(c);
      comps_[i].frame_calls &= static_cast<uint8_t>(~detail::CallStart);  // Start runs once
      if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    }
    if (!(comps_[i].frame_calls & call)) continue;
    try {
      (c->*fn)();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
      Log::Exception(e.what(), std::string(where) + " " + c->TypeName() + " on " + c->object_->name());
    } catch (...) {
      Log::Exception("unknown exception", where);
    }
  }
}

int Engine::AddHook(Phase p, std::function<void()> f) {
  int id = next_hook_++;
  hooks_.push_back(Hook{id, p, std::make_shared<std::function<void()>>(std::move(f))});
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if (it->id == id) {
      hooks_.erase(it);
      return;
    }
  }
}

void Engine::RunHooks(Phase p) {
  // Hooks added while running join from the next run; a hook removed while running is skipped.
  std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> todo;
  for (auto& h : hooks_)
    if (h.phase == p) todo.emplace_back(h.id, h.f);
  for (auto& [id, f] : todo) {
    bool still = false;
    for (auto& h : hooks_) still = still || h.id == id;
    if (still) Guard("engine hook", *f);
  }
}

void Engine::FixedStep() {
  time_.inFixedStep = true;
  time_.fixed_time_d += time_.fixedDeltaTime;
  time_.fixedTime = static_cast<float>(time_.fixed_time_d);
  float saved_time = time_.time, saved_dt = time_.deltaTime;
  time_.time = time_.fixedTime;
  time_.deltaTime = time_.fixedDeltaTime;
  RunPhase(&Component::FixedUpdate, detail::CallFixedUpdate, "FixedUpdate", true);
  FlushDestroyed();
  RunHooks(Phase::PhysicsStep);
  FlushDestroyed();
  routines_->ResumeFixedStep();
  FlushDestroyed();
  time_.time = saved_time;
  time_.deltaTime = saved_dt;
  time_.inFixedStep = false;
}

void Engine::Step(float real_dt) {
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } depth(frame_depth_);
  if (real_dt < 0) real_dt = 0;
  time_.frameCount++;
  time_.realtimeSinceStartup += real_dt;
  float udt = std::min(real_dt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = udt;
  time_.unscaled_d += udt;
  time_.unscaledTime = static_cast<float>(time_.unscaled_d);
  float dt = udt * std::max(0.f, time_.timeScale);
  time_.time_d += dt;
  RunHooks(Phase::FrameStart);

  // Fixed steps catch the fixed clock up with the game clock.
  if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
    int steps = 0;
    while (time_.fixed_time_d + time_.fixedDeltaTime <= time_.time_d + 1e-7) {
      if (steps >= time_.maximumFixedStepsPerFrame) {
        time_.fixed_time_d = time_.time_d;  // drop what cannot be caught up
        break;
      }
      FixedStep();
      ++steps;
    }
  }
  time_.time = static_cast<float>(time_.time_d);
  time_.deltaTime = dt;

  RunPhase(&Component::Update, detail::CallUpdate, "Update", true);
  FlushDestroyed();
  tweens_->Update(dt, udt);
  FlushDestroyed();
  routines_->ResumeFrame();
  FlushDestroyed();
  RunHooks(Phase::Animators);
  FlushDestroyed();
  RunPhase(&Component::LateUpdate, detail::CallLateUpdate, "LateUpdate", true);
  FlushDestroyed();
  routines_->ResumeEndOfFrame();
  FlushDestroyed();
  RunHooks(Phase::EndOfFrame);
  RunHooks(Phase::AfterFrame);
  FlushDestroyed();
}

void Engine::RunFrames(int n, float real_dt) {
  for (int i = 0; i < n; ++i) Step(real_dt);
}

bool Engine::RunUntil(const std::function<bool()>& done, int max_frames, float real_dt) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    Step(real_dt);
  }
  return done();
}

void Engine::SendApplicationFocus(bool focus) {
  size_t n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps_[i].c;
    if (c->isActiveAndEnabled()) Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focus); });
  }
}

void Engine::SendApplicationPause(bool paused) {
  size_t n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps_[i].c;
    if (c->isActiveAndEnabled()) Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Engine::Quit() {
  size_t n = comps_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps_[i].c;
    if (c->isActiveAndEnabled()) Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  screen_.quitRequested = true;
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder b) { scenes_[std::move(name)] = std::move(b); }

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::LoadScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) throw std::runtime_error("Scene '" + std::string(name) + "' is not registered");
  for (Object* o : RootObjects())
    if (!o->persistent_) Destroy(o);
  // From inside a frame the old objects are freed at the end of the current phase (the caller
  // may be one of them); outside, at once.
  if (frame_depth_ == 0) FlushDestroyed();
  active_scene_ = std::string(name);
  SceneBuilder b = it->second;
  b(*this);
}

}  // namespace eng
