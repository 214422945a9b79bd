// The placed-object kind table: adding rows and looking kinds up.
#include "level/placed_kind_table.h"

#include <algorithm>
#include <stdexcept>

void PlacedKindTable::Add(const std::string& kind, Handler handler) {
  // emplace leaves an existing row untouched and reports false, so after the throw the first
  // handler is still the one in the table.
  if (!_kinds.emplace(kind, std::move(handler)).second)
    throw std::logic_error("Placed-object kind added twice: " + kind);
}

void PlacedKindTable::AddPrefix(const std::string& prefix, Handler handler) {
  for (const auto& [p, h] : _prefixes)
    if (p == prefix) throw std::logic_error("Placed-object kind prefix added twice: " + prefix);
  _prefixes.emplace_back(prefix, std::move(handler));
}

const PlacedKindTable::Handler* PlacedKindTable::Find(std::string_view kind) const {
  // Rules are tried in the order they were added and the first match wins, so "AB_" added before
  // "AB_C_" takes every kind of both. The pointer returned points into the vector, so a later
  // AddPrefix can leave it dangling; pointers to map rows survive later additions.
  for (const auto& [prefix, handler] : _prefixes)
    if (kind.size() >= prefix.size() && kind.substr(0, prefix.size()) == prefix) return &handler;
  auto it = _kinds.find(kind);
  return it == _kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> PlacedKindTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [kind, h] : _kinds) names.push_back(kind);
  for (const auto& [prefix, h] : _prefixes) names.push_back(prefix + "*");
  std::sort(names.begin(), names.end());
  return names;
}
