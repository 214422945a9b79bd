#pragma once
// Object templates (named builder functions) and the object pool.
//
// Spawning re-activates a recycled instance (enable callbacks run; creation never re-runs); the
// spawner's one set-up call comes next and the instance's Start runs after it, once per pooled
// object. Recycled objects are deactivated: their routines and contacts stop, their tweens and
// delayed calls do not.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Engine;

class Templates {
 public:
  // A builder creates the object (with its components and children) and returns it.
  using Builder = std::function<Object*(Engine&)>;
  void Register(std::string name, Builder b);
  bool Has(std::string_view name) const;
  // Creates an instance; throws std::runtime_error naming the template when it is not registered.
  Object* Instantiate(std::string_view name, Transform* parent = nullptr);
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

class Pools {
 public:
  explicit Pools(Engine& e) : engine_(e) {}
  ~Pools();
  // Creates a pool for a template with `amount` instances made at once (adds to an existing one).
  void CreatePool(std::string_view template_name, int amount);
  bool HasPool(std::string_view template_name) const;
  // Spawns (growing the pool on demand). With a parent the position is relative to it.
  Object* Spawn(std::string_view template_name, Vec3 position, Transform* parent = nullptr);
  template <class T>
  T* Spawn(std::string_view template_name, Vec3 position, Transform* parent = nullptr) {
    Object* o = Spawn(template_name, position, parent);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Recycle(Object* instance);
  void RecycleAll(std::string_view template_name);
  void RecycleEverything();
  bool IsRecycled(const Object* instance) const;
  bool IsPooled(const Object* instance) const;
  std::vector<Object*> Live(std::string_view template_name) const;
  int CountLive(std::string_view template_name) const;
  int CountPooled(std::string_view template_name) const;  // live + recycled
  // Destroys the pool and every instance of it, live or recycled.
  void DestroyPool(std::string_view template_name);
  std::vector<std::string> PoolNames() const;
  // Calls f on every live instance of a template.
  void SendToAll(std::string_view template_name, const std::function<void(Object*)>& f);
  // Template name an instance was made from ("" if not pooled).
  std::string TemplateOf(const Object* instance) const;

 private:
  static constexpr size_t kNotLive = static_cast<size_t>(-1);
  struct Pool {
    // Spawn order. Recycling leaves an empty handle in its place (order kept, no shifting); the
    // holes are squeezed out once they are many.
    std::vector<Handle> live;
    size_t holes = 0;
    std::vector<Handle> idle;
  };
  // What the pools know of each instance they made, kept at the instance's object slot.
  struct Origin {
    uint32_t gen = 0;  // the instance's generation; 0 = no pooled instance in the slot
    std::string template_name;
    size_t live_at = kNotLive;  // place in its pool's live list
    bool idle = false;          // on its pool's idle list
  };
  Origin* FindOrigin(const Object* o);
  const Origin* FindOrigin(const Object* o) const;
  Pool* Get(std::string_view name);
  const Pool* Get(std::string_view name) const;
  Object* Make(std::string_view name);
  void Squeeze(Pool& p);
  void FetchAhead(const std::vector<Handle>& list, size_t next, bool backwards) const;
  Engine& engine_;
  std::map<std::string, Pool, std::less<>> pools_;
  std::vector<Origin> origin_;  // by object slot
};

}  // namespace eng
