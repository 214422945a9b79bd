#pragma once
// The engine: owns every scene object and runs the frame loop, headless and deterministic.
//
// Frame order (creation order within each phase):
//   1. fixed steps (0..n this frame; none while the time scale is 0), each:
//        FixedUpdate -> physics step hooks (contacts) -> routines waiting for the fixed step
//   2. Update
//   3. tweens and delayed calls
//   4. routines (frames, seconds, conditions)
//   5. animator hooks (advance and events)
//   6. LateUpdate
//   7. end-of-frame routines, then end-of-frame hooks
// Objects and components created during a phase join from the next phase. Destruction takes
// effect for game code at once (see object.h); memory is freed after each phase.
// An exception escaping any callback ends that callback only: it is logged ("exception") with
// where it came from, and the frame goes on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/screen.h"
#include "engine/core/tables.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace eng {

struct EngineSettings {
  std::string data_dir;        // "" = $QM_DATA_DIR or "data"
  std::string persistent_dir;  // "" = a fresh temporary folder is NOT made; "." is used
  float fixed_delta = 0.02f;
  uint32_t seed = 12345;
  bool log_echo = true;
};

// Phases at which engine services (physics, animators, audio) hook into the frame.
enum class Phase { FrameStart, PhysicsStep, Animators, EndOfFrame, AfterFrame };

class Engine {
 public:
  // The current engine. Reset() replaces it with a fresh one (tests start each case with it).
  static Engine& Get();
  static Engine& Reset(const EngineSettings& s = {});
  static bool Exists();
  explicit Engine(const EngineSettings& s);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- objects ----
  Object* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Destroy(Object* o);
  void Destroy(Component* c);
  // Finds an active object by name (first in creation order), or nullptr. A '/' path descends.
  Object* Find(std::string_view name) const;
  Object* FindIncludingInactive(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;
  std::vector<Object*> RootObjects() const;
  size_t ObjectCount() const;
  Object* Resolve(ObjectId id) const;
  // The object an id names, found without reading the object itself (to fetch its memory
  // ahead of use); nullptr once it is destroyed. Game code wants Resolve.
  const Object* PeekObject(ObjectId id) const;

  // ---- frame loop ----
  // Runs one frame with the given real delta in seconds.
  void Step(float real_dt);
  void RunFrames(int n, float real_dt = 1.0f / 60.0f);
  // Runs frames until `done` holds or `max_frames` pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int max_frames = 10000, float real_dt = 1.0f / 60.0f);
  // Hooks of engine services; each runs in registration order.
  int AddHook(Phase p, std::function<void()> f);
  void RemoveHook(int id);
  // Application focus/pause/quit callbacks to every live component.
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool paused);
  void Quit();

  // ---- services ----
  Time& time() { return time_; }
  Random& random() { return random_; }
  Screen& screen() { return screen_; }
  Tables& tables();
  Routines& routines() { return *routines_; }
  Tweens& tweens() { return *tweens_; }
  Templates& templates() { return templates_; }
  Pools& pools() { return *pools_; }
  Resources& resources() { return resources_; }
  Files& files() { return files_; }
  Prefs& prefs() { return prefs_; }
  const EngineSettings& settings() const { return settings_; }

  // Engine services owned by the engine and created on first use (physics world, audio mixer,
  // animator system, input…). T needs a constructor T(Engine&).
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // ---- scenes ----
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder b);
  bool HasScene(std::string_view name) const;
  // Destroys every root object not marked persistent, then builds the scene. Throws for an
  // unregistered scene name.
  void LoadScene(std::string_view name);
  const std::string& activeScene() const { return active_scene_; }

  // Runs f, logging an exception that escapes it (kind "exception", with `where`).
  static void Guard(const char* where, const std::function<void()>& f);

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  struct Slot {
    std::unique_ptr<Object> obj;
    uint32_t gen = 1;
  };
  void RunPhase(void (Component::*fn)(), detail::FrameCall call, const char* where, bool needs_start);
  void EnsureStarted(Component* c);
  void OnComponentAdded(Component* c, const std::type_info& type, uint8_t frame_calls);
  void SetActiveInternal(Object* o, bool active);
  void PropagateActive(Object* o, bool now_active);
  void SendEnable(Component* c);
  void SendDisable(Component* c);
  void MarkDestroyed(Object* o);
  void FlushDestroyed();
  void RunHooks(Phase p);
  void FixedStep();

  EngineSettings settings_;
  Time time_;
  Random random_;
  Screen screen_;
  std::unique_ptr<Tables> tables_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Tweens> tweens_;
  Templates templates_;
  std::unique_ptr<Pools> pools_;
  Resources resources_;
  Files files_;
  Prefs prefs_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_slots_;
  // A live component, with what the frame loop and the type queries need to know of it without
  // reaching into it.
  struct Entry {
    Component* c;
    const std::type_info* type;  // most derived
    uint8_t frame_calls;         // detail::FrameCall bits
  };
  std::vector<Entry> comps_;  // creation order
  size_t comps_live_ = 0;
  std::vector<Object*> pending_free_;
  std::vector<Component*> pending_comp_free_;
  uint64_t next_serial_ = 1;
  struct Hook {
    int id;
    Phase phase;
    std::shared_ptr<std::function<void()>> f;  // shared: a running hook may remove itself
  };
  std::vector<Hook> hooks_;
  int next_hook_ = 1;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> service_order_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string active_scene_;
  bool tearing_down_ = false;
  bool resetting_ = false;  // Reset takes this engine's scene down: new objects are born destroyed
  int frame_depth_ = 0;  // > 0 while Step runs (callbacks may use raw pointers until they return)
};

// Shorthands.
inline Engine& engine() { return Engine::Get(); }
inline Time& time() { return Engine::Get().time(); }

template <class T>
T& Engine::Service() {
  auto it = services_.find(std::type_index(typeid(T)));
  if (it != services_.end()) return *std::static_pointer_cast<T>(it->second);
  auto sp = std::make_shared<T>(*this);
  services_[std::type_index(typeid(T))] = sp;
  service_order_.push_back(std::type_index(typeid(T)));
  return *sp;
}

template <class T>
T* Engine::FindService() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second).get();
}


template <class T>
T* Engine::FindObjectOfType(bool include_inactive) const {
  detail::TypeVerdicts<T> verdicts;
  for (const Entry& e : comps_) {
    T* t = verdicts.Cast(e.type, e.c);
    if (!t || e.c->destroyed() || (!include_inactive && !e.c->object()->activeInHierarchy())) continue;
    return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> out;
  detail::TypeVerdicts<T> verdicts;
  for (const Entry& e : comps_) {
    T* t = verdicts.Cast(e.type, e.c);
    if (!t || e.c->destroyed() || (!include_inactive && !e.c->object()->activeInHierarchy())) continue;
    out.push_back(t);
  }
  return out;
}

}  // namespace eng
