/*
 * Turns SDK records into JSON and back. When reading, fromJson parses the text, FromTree bounds
 * its depth, and _ReadTree offers each member to the declared properties of that name before
 * putting it into the text map or the object map. When writing, ToTree lays down properties, then
 * texts, then objects, so a later member replaces an earlier one of exactly the same name. get
 * searches these stores too and answers with text made by the kvjson helpers.
 */
#include "publisher/kvsdk/kv_entity.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/ui/utf8.h"

// The lengths are compared first, so "code" never matches "codes". The cast to unsigned char is
// needed because tolower is undefined for negative char values.
template <class V>
bool KVCaseMap<V>::Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
// Same is defined here and not in the header, so a map of another value type needs its own line
// here, or its users will not link.
template class KVCaseMap<std::string>;
template class KVCaseMap<KVObj>;

namespace kvjson {
// Capitalised, but get<bool> folds case and so reads "True" back as true.
std::string BoolText(bool b) { return b ? "True" : "False"; }

// Also takes a string that reads as a number, such as "12". On false, out is untouched, so callers
// set their default first.
bool TryNumber(const eng::Json& v, double& out) {
  if (v.is_number()) { out = v.get<double>(); return true; }
  if (v.is_string()) {
    if (auto d = eng::TryParseDouble(v.get<std::string>())) { out = *d; return true; }
  }
  return false;
}

// Arrays and null give an empty text; a caller that cares about them must test for them
// beforehand.
std::string ValueText(const eng::Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return BoolText(v.get<bool>());
  if (v.is_number()) return eng::FormatDouble(v.get<double>());
  if (v.is_object()) return eng::DumpJson(v);
  return "";
}

std::string ElementText(const std::string& s) { return s; }
std::string ElementText(double d) { return eng::FormatDouble(d); }
std::string ElementText(int i) { return eng::FormatInt(i); }
std::string ElementText(int64_t i) { return eng::FormatInt(i); }
std::string ElementText(bool b) { return BoolText(b); }
std::string ElementText(const std::shared_ptr<KVEntity>& e) { return e ? e->toJson() : ""; }

// Lists go through listToString, which puts no quotes round strings: the list "a", "b" gives
// [a,b], a text for display and not JSON.
std::string ObjText(const KVObj& o) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::shared_ptr<KVEntity>>) return v ? v->toJson() : "";
        else return KVEntity::listToString(&v);
      },
      o);
}
}  // namespace kvjson

KVEntity& KVEntity::put(std::string_view key, std::optional<std::string> val) {
  if (!val) _mapStr.erase(key);
  else _mapStr.set(key, std::move(*val));
  return *this;
}

KVEntity& KVEntity::putObj(std::string_view key, std::optional<KVObj> val) {
  if (!val) _mapObj.erase(key);
  else _mapObj.set(key, std::move(*val));
  return *this;
}

std::optional<std::string> KVEntity::get(std::string_view key) const {
  // A loose text hides a property of the same name: after put("code", "5") on a KVResult,
  // get("code") answers "5" while the member code is unchanged.
  if (const std::string* s = _mapStr.find(key)) return *s;
  std::vector<KVProperty> props = Properties();
  if (!key.empty()) {
    // An exact match ends the search even when the property is null, whereas the pass in any case
    // below skips null properties and goes on to the object map.
    for (const auto& p : props)
      if (p.name == key) return p.text(*this);
  }
  for (const auto& p : props) {
    if (!KVCaseMap<std::string>::Same(p.name, key)) continue;
    if (auto t = p.text(*this)) return t;
  }
  if (const KVObj* o = _mapObj.find(key)) return kvjson::ObjText(*o);
  return std::nullopt;
}

eng::Json KVEntity::ToTree() const {
  eng::Json obj = eng::Json::object();
  for (const auto& p : Properties()) {
    if (auto v = p.write(*this)) obj[p.name] = std::move(*v);
  }
  // Written after the properties so that a loose text wins here as it does in get.
  for (const auto& [k, v] : _mapStr.items()) obj[k] = v;
  for (const auto& [key, v] : _mapObj.items()) {
    const auto& k = key;  // a plain name the visitor below can capture
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::shared_ptr<KVEntity>>) {
            if (x) obj[k] = x->ToTree();
          } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<KVEntity>>>) {
            eng::Json a = eng::Json::array();
            // Null records are left out, so the array can be shorter than the list.
            for (const auto& e : x) if (e) a.push_back(e->ToTree());
            obj[k] = std::move(a);
          } else if constexpr (std::is_same_v<T, std::vector<double>>) {
            eng::Json a = eng::Json::array();
            for (double d : x) a.push_back(eng::JsonNumber(d));
            obj[k] = std::move(a);
          } else {
            eng::Json a = eng::Json::array();
            for (const auto& e : x) a.push_back(e);
            obj[k] = std::move(a);
          }
        },
        v);
  }
  return obj;
}

std::string KVEntity::toJson() const { return eng::DumpJson(ToTree()); }

void KVEntity::fromJson(const std::optional<std::string>& jsonStr) {
  // Fewer than two characters cannot hold even "{}", so such a text changes nothing.
  if (!jsonStr || jsonStr->size() < 2) return;
  eng::Json root = eng::ParseJson(*jsonStr);  // throws before anything is mapped
  if (!root.is_object()) return;
  FromTree(root);
}

void KVEntity::FromTree(const eng::Json& root) {
  // Each nested object is read one call deeper: a tree from outside is bounded before any is read.
  if (eng::JsonDepth(root) > eng::kMaxJsonDepth)
    throw eng::FormatError("JSON error: the record nests deeper than " + std::to_string(eng::kMaxJsonDepth) +
                           " levels");
  // The depth of the whole tree is known by now, so loose nested records recurse through _ReadTree
  // without measuring it again.
  _ReadTree(root);
}

// Merges into the record and clears nothing first: members that are absent or null in the tree
// keep their old values.
void KVEntity::_ReadTree(const eng::Json& root) {
  std::vector<KVProperty> props = Properties();
  for (const auto& [name, value] : root.items()) {
    if (value.is_null()) continue;
    bool taken = false;
    for (const auto& p : props) {
      if (!KVCaseMap<std::string>::Same(p.name, name)) continue;
      try {
        // False means the kind cannot be read: the next property of that name is tried, and with
        // none left the value goes to the loose maps. A refused value, by contrast, counts as
        // taken and goes nowhere else.
        if (!p.read(*this, value)) {
          eng::Log::Info("KVJson not surpport type: " + p.kind);
          continue;
        }
      } catch (const KVRefusedValue& e) {
        // The value does not fit the property (a number outside an int): the property keeps what it
        // had and the member is done. The line names the property, not the record's other data.
        eng::Log::Info("KVJson SetValue(" + TypeName() + "." + p.name + ", " + kvjson::ValueText(value) +
                       ") err: " + e.what());
      }
      taken = true;
      break;
    }
    if (taken) continue;
    if (value.is_object()) {
      auto nested = std::make_shared<KVParam>();
      static_cast<KVEntity&>(*nested)._ReadTree(value);
      _mapObj.set(name, std::shared_ptr<KVEntity>(nested));
    } else if (value.is_array()) {
      // An empty array has no first element to tell its kind, so the key keeps what it had.
      if (value.empty()) continue;
      const eng::Json& first = value.front();
      if (first.is_string()) {
        std::vector<std::string> l;
        for (const auto& e : value) l.push_back(kvjson::ValueText(e));
        _mapObj.set(name, std::move(l));
      } else if (first.is_number()) {
        // The first element decides for the whole list. [2.5, 1] is kept as doubles, but when the
        // first has no point in its text, a later 2.7 is cut to 2.
        bool dbl = kvjson::ValueText(first).find('.') != std::string::npos;
        if (dbl) {
          std::vector<double> l;
          for (const auto& e : value) { double d = 0; if (kvjson::TryNumber(e, d)) l.push_back(d); }
          _mapObj.set(name, std::move(l));
        } else {
          // Each element cut toward zero; one outside the int range refuses the whole list, so no
          // element shifts to another place.
          std::vector<int> l;
          bool fits = true;
          for (const auto& e : value) {
            double d = 0;
            if (!kvjson::TryNumber(e, d)) continue;
            std::optional<int> whole = eng::TryTruncate<int>(d);
            if (!whole) {
              eng::Log::Info("KVJson list '" + name + "' dropped: " + kvjson::ValueText(e) +
                             " is out of range for a whole number");
              fits = false;
              break;
            }
            l.push_back(*whole);
          }
          // A refused list sets nothing, so an earlier value under this name remains.
          if (fits) _mapObj.set(name, std::move(l));
        }
      } else if (first.is_boolean()) {
        std::vector<bool> l;
        for (const auto& e : value) if (e.is_boolean()) l.push_back(e.get<bool>());
        _mapObj.set(name, std::move(l));
      } else if (first.is_object()) {
        std::vector<std::shared_ptr<KVEntity>> l;
        for (const auto& e : value) {
          auto r = std::make_shared<KVParam>();
          // Elements that are not objects still get a record, which keeps the places: in [{}, "x"]
          // the second record holds "x" under KEY_RESULT.
          if (e.is_object()) static_cast<KVEntity&>(*r)._ReadTree(e);
          else r->fromJson(kvjson::ValueText(e));
          l.push_back(r);
        }
        _mapObj.set(name, std::move(l));
      } else {
        // A list that starts with null or another array has no matching KVObj kind; the old value
        // is removed.
        _mapObj.erase(name);
      }
    } else {
      // Loose scalars become text, so true is kept as "True" and ToTree writes it back as a
      // string.
      _mapStr.set(name, kvjson::ValueText(value));
    }
  }
}

// Only a text whose very first character is '{' is parsed, and a malformed one throws. Others,
// such as ok or [1], are kept whole under KEY_RESULT; null and empty texts change nothing.
void KVParam::fromJson(const std::optional<std::string>& jsonStr) {
  if (!jsonStr) return;
  if (jsonStr->size() >= 2 && (*jsonStr)[0] == '{') {
    KVEntity::fromJson(jsonStr);
    return;
  }
  if (jsonStr->empty()) return;
  // The record is written as JSON, whose strings are UTF-8: other bytes are refused here, where the
  // text comes in, not when the record is written.
  if (!eng::utf8::IsValid(*jsonStr))
    throw eng::FormatError("KVParam: a text that is not a JSON object is kept only when it is UTF-8");
  putResult(*jsonStr);
}
