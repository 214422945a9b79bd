#pragma once
// A small multicast event: listeners are added and removed by id and called in the order they were
// added. A listener that throws is logged ("exception", with the event's label) and the others
// still run; adding or removing listeners from inside a listener is safe (a listener removed
// during a call is not called afterwards, one added is called from the next call on).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  explicit Signal(const char* label = "event") : label_(label) {}

  int Add(Fn f) {
    int id = next_++;
    entries_.push_back({id, std::make_shared<Fn>(std::move(f))});
    return id;
  }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return;
      }
    }
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  void Invoke(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy) {
      if (!Contains(e.id)) continue;  // removed by an earlier listener
      Engine::Guard(label_, [&] { (*e.fn)(args...); });
    }
  }

  // The names the UI controls use.
  int AddListener(Fn f) { return Add(std::move(f)); }
  void RemoveListener(int id) { Remove(id); }
  void RemoveAllListeners() { Clear(); }
  size_t listenerCount() const { return size(); }

 private:
  bool Contains(int id) const {
    for (auto& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  struct Entry {
    int id;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
  const char* label_;
};

}  // namespace eng
