#pragma once
// The component census: while it records, every component class attached to an object is noted
// once, by its type (the engine notes each attachment). It outlives engine resets, so one census
// spans several starts of the game.
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace eng {

class ComponentCensus {
 public:
  // Starts recording afresh (what was noted before is forgotten).
  static void Start() {
    seen_.clear();
    recording_ = true;
  }
  static void Stop() { recording_ = false; }
  static bool recording() { return recording_; }
  // Each class noted, by its type.
  static const std::unordered_map<std::type_index, const std::type_info*>& seen() { return seen_; }
  // The engine's call for every component attached.
  static void Note(const std::type_info& type) {
    if (recording_) seen_.emplace(std::type_index(type), &type);
  }

 private:
  static inline bool recording_ = false;
  static inline std::unordered_map<std::type_index, const std::type_info*> seen_;
};

}  // namespace eng
