/*
 * Builds objects from named builder functions and reuses them rather than building new ones. Spawn
 * takes an object off its pool's idle list, or makes one when none is usable, and puts it on the
 * live list; Recycle brings it back. The origin_ table, indexed by object slot, records each made
 * object's template and its place in the live list, so Recycle needs no search. A live_at value
 * must therefore match the list, and whatever shifts the list has to rewrite it.
 */
#include "engine/core/pool.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace eng {

// ---- templates ----

void Templates::Register(std::string name, Builder b) { builders_[std::move(name)] = std::move(b); }

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Gives a non-null object or throws, and Make relies on that. A name registered with an empty
// builder passes Has but throws here.
Object* Templates::Instantiate(std::string_view name, Transform* parent) {
  auto it = builders_.find(name);
  if (it == builders_.end() || !it->second)
    throw std::runtime_error("No object template named '" + std::string(name) + "'");
  Object* o = it->second(Engine::Get());
  if (!o) throw std::runtime_error("Object template '" + std::string(name) + "' built nothing");
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

std::vector<std::string> Templates::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : builders_) out.push_back(k);
  return out;
}

// ---- pools ----

Pools::~Pools() = default;  // the engine frees the objects themselves

// The generation must match as well as the index: if slot 7 was recorded with generation 3, an
// object with index 7 and generation 4 is not ours. Generation 0 is refused because unused entries
// hold it. The pointer leads into origin_, which Make may resize, so look it up again after a call
// that can make objects.
Pools::Origin* Pools::FindOrigin(const Object* o) {
  if (!o) return nullptr;
  const ObjectId id = o->id();
  if (id.gen == 0 || id.index >= origin_.size() || origin_[id.index].gen != id.gen) return nullptr;
  return &origin_[id.index];
}

const Pools::Origin* Pools::FindOrigin(const Object* o) const {
  return const_cast<Pools*>(this)->FindOrigin(o);
}

Pools::Pool* Pools::Get(std::string_view name) {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : &it->second;
}

const Pools::Pool* Pools::Get(std::string_view name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : &it->second;
}

Object* Pools::Make(std::string_view name) {
  Object* o = engine_.templates().Instantiate(name);
  const ObjectId id = o->id();
  // Slots skipped by the growth keep generation 0 and read as not pooled.
  if (id.index >= origin_.size()) origin_.resize(id.index + 1);
  // Recorded before SetActive, so code run by the deactivation already finds the object pooled. It
  // is on neither list yet: the caller puts it on one.
  origin_[id.index] = Origin{id.gen, std::string(name)};
  o->SetActive(false);
  return o;
}

// Drops emptied handles and those whose object is gone, then renumbers. [A, empty, B] becomes [A,
// B] and B's live_at goes from 2 to 1; with the old number, Recycle would take B for not live.
void Pools::Squeeze(Pool& p) {
  std::erase_if(p.live, [](const Handle& h) { return !h.get(); });
  p.holes = 0;
  for (size_t i = 0; i < p.live.size(); ++i)
    if (Origin* org = FindOrigin(p.live[i].get())) org->live_at = i;
}

void Pools::FetchAhead(const std::vector<Handle>& list, size_t next, bool backwards) const {
  // Pieces are spawned and recycled in runs, and the memory of each (the object, its component
  // list, its components) lies apart, each part found through the one before. Over the next three
  // pieces, fetch the third one's object, the second one's component list (its object came with
  // the last call) and the next one's components, so that each piece finds its memory at hand.
  for (size_t k = 0; k < 3; ++k) {
    // Stops at either end of the list. Going backwards from next = 1, k = 2 would wrap the
    // unsigned index below zero.
    if (backwards ? next < k : next + k >= list.size()) return;
    const Object* o = engine_.PeekObject(list[backwards ? next - k : next + k].id());
    if (!o) continue;
    const auto& components = o->components();
    if (k == 2) {
      __builtin_prefetch(o);
      __builtin_prefetch(&components);
    } else if (k == 1) {
      __builtin_prefetch(components.data());
    } else {
      for (const auto& c : components) __builtin_prefetch(c.get());
    }
  }
}

void Pools::CreatePool(std::string_view name, int amount) {
  // Checked before the pool is added, so an unknown name leaves no empty pool behind.
  if (!engine_.templates().Has(name))
    throw std::runtime_error("Cannot create a pool: no object template named '" + std::string(name) + "'");
  Pool* p = Get(name);
  // The pointer survives builders that create further pools, since std::map does not move its
  // nodes on insertion.
  if (!p) p = &pools_.emplace(std::string(name), Pool{}).first->second;
  for (int i = 0; i < amount; ++i) {
    Object* o = Make(name);
    p->idle.push_back(Handle(o));
    FindOrigin(o)->idle = true;
  }
}

bool Pools::HasPool(std::string_view name) const { return Get(name) != nullptr; }

Object* Pools::Spawn(std::string_view name, Vec3 position, Transform* parent) {
  Pool* p = Get(name);
  if (!p) {
    if (!engine_.templates().Has(name))
      throw std::runtime_error("Cannot spawn: no object template named '" + std::string(name) + "'");
    p = &pools_.emplace(std::string(name), Pool{}).first->second;
  }
  Object* o = nullptr;
  // Takes the most recently recycled object first. Handles whose object was destroyed while idle
  // give null and are dropped on the way.
  while (!p->idle.empty() && !o) {
    o = p->idle.back().get();
    p->idle.pop_back();
  }
  if (!o) o = Make(name);
  if (!p->idle.empty()) FetchAhead(p->idle, p->idle.size() - 1, true);
  Origin* org = FindOrigin(o);
  org->idle = false;
  Transform& t = o->transform();
  if (parent) {
    // The parent comes first, because the local position is meant relative to the new one.
    t.SetParent(parent, false);
    t.SetLocalPosition(position);
  } else {
    t.SetParent(nullptr, false);
    t.SetPosition(position);
  }
  // Read before the push: with three entries in the list, the new one lands at index 3.
  org->live_at = p->live.size();
  p->live.push_back(Handle(o));
  // Activated last, so enable callbacks find the object on the live list and may even recycle it.
  o->SetActive(true);
  return o;
}

void Pools::Recycle(Object* o) {
  if (!o) return;
  Origin* org = FindOrigin(o);
  if (!org) {
    Log::Warning("Recycle of an object that no pool made: destroying '" + o->name() + "'");
    engine_.Destroy(o);
    return;
  }
  Pool* p = Get(org->template_name);
  if (!p) return;
  const size_t at = org->live_at;
  // A second Recycle finds kNotLive, the largest size_t, and stops here, so an object does not
  // enter the idle list twice.
  if (at >= p->live.size() || p->live[at].get() != o) return;  // not live
  // The live list and live_at are cleared before SetActive, so a deactivation callback that
  // recycles the same object returns at the check above.
  p->live[at].reset();
  ++p->holes;
  org->live_at = kNotLive;
  o->SetActive(false);
  o->transform().SetParent(nullptr, true);
  p->idle.push_back(Handle(o));
  if (Origin* again = FindOrigin(o)) again->idle = true;  // callbacks above may have changed the map
  // Squeezing walks the whole list, so it waits for more than 32 holes that also make up over half
  // of it: 33 holes in 65 entries qualify, 33 in 66 do not.
  if (p->holes > 32 && p->holes * 2 > p->live.size()) Squeeze(*p);
}

void Pools::RecycleAll(std::string_view name) {
  Pool* p = Get(name);
  if (!p) return;
  // Works on a copy, as Recycle empties entries and may squeeze the list during the loop.
  auto live = p->live;
  for (size_t i = 0; i < live.size(); ++i) {
    FetchAhead(live, i + 1, false);
    if (Object* o = live[i].get()) Recycle(o);
  }
  // Recycle took each one off the list; what stays is gone (destroyed) or was spawned by a
  // callback during the loop (still live).
  Squeeze(*p);
}

void Pools::RecycleEverything() {
  for (auto& [name, p] : pools_) RecycleAll(name);
}

bool Pools::IsPooled(const Object* o) const { return FindOrigin(o) != nullptr; }

bool Pools::IsRecycled(const Object* o) const {
  const Origin* org = FindOrigin(o);
  return org && org->idle && !o->destroyed() && Get(org->template_name);
}

std::vector<Object*> Pools::Live(std::string_view name) const {
  std::vector<Object*> out;
  if (const Pool* p = Get(name))
    for (auto& h : p->live)
      if (Object* o = h.get()) out.push_back(o);
  return out;
}

int Pools::CountLive(std::string_view name) const { return static_cast<int>(Live(name).size()); }

int Pools::CountPooled(std::string_view name) const {
  const Pool* p = Get(name);
  if (!p) return 0;
  int n = 0;
  for (auto& h : p->live) n += h.get() ? 1 : 0;
  for (auto& h : p->idle) n += h.get() ? 1 : 0;
  return n;
}

void Pools::DestroyPool(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) return;
  for (auto* list : {&it->second.live, &it->second.idle}) {
    for (auto& h : *list) {
      if (Object* o = h.get()) {
        // Cleared before Destroy, so the object already reads as not pooled when its destruction
        // begins.
        if (Origin* org = FindOrigin(o)) *org = Origin{};
        engine_.Destroy(o);
      }
    }
  }
  pools_.erase(it);
}

std::vector<std::string> Pools::PoolNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : pools_) out.push_back(k);
  return out;
}

void Pools::SendToAll(std::string_view name, const std::function<void(Object*)>& f) {
  // Live returns a separate list, so f may spawn or recycle freely: newly spawned objects are not
  // visited, and one recycled earlier in the loop still gets its call.
  for (Object* o : Live(name)) Engine::Guard("pool message", [&] { f(o); });
}

std::string Pools::TemplateOf(const Object* o) const {
  const Origin* org = FindOrigin(o);
  return org ? org->template_name : "";
}

}  // namespace eng
