#pragma once
// The placed-object kinds: one table from a kind name (an object's `name` attribute in a level file)
// to the handler that builds it. The level builder fills in its own kinds when the table is first
// used; libraries above level/ add theirs through explicit registration calls made with the game's
// content (for example `RegisterWorldKinds(LevelBuildLogic::ObjectKinds())`), so level/ never
// includes them. A name added twice is our own fault and throws.
//
// A few kinds are families named by a prefix ("AT_..." for animated tiles); prefix rules are looked
// at before the names.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/formats/xml_reader.h"

class LevelBuildLogic;

class PlacedKindTable {
 public:
  // Builds the object the reader stands on (the reader is left inside or past its element).
  using Handler = std::function<void(LevelBuildLogic& builder, eng::XmlReader& reader)>;

  // ---- filling ----
  // Adds a kind; a name already in the table throws std::logic_error naming it.
  void Add(const std::string& kind, Handler handler);
  // Adds a prefix rule: every kind starting with `prefix` goes to
  // `handler`. A prefix already listed throws std::logic_error naming it.
  void AddPrefix(const std::string& prefix, Handler handler);

  // ---- lookup ----
  // The handler of a kind: a prefix rule first, then the names; nullptr when the kind is unknown.
  const Handler* Find(std::string_view kind) const;
  bool Has(std::string_view kind) const { return Find(kind) != nullptr; }
  // Every kind name and every prefix (with a trailing "*"), sorted: what tests walk.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Handler, std::less<>> _kinds;
  std::vector<std::pair<std::string, Handler>> _prefixes;
};
