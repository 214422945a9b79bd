#pragma once
// KVEntity: the base of every record that travels between the game and the publisher SDK as JSON.
// A record's declared properties map to members of the same name; every other member lands in one
// of two loose maps (text members, and nested records or lists), whose keys compare without regard
// to case and keep their insertion order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/formats/json.h"

class KVEntity;
class KVParam;

// A loose object-map value: a nested record or a list of one kind.
using KVObj = std::variant<std::shared_ptr<KVEntity>, std::vector<std::string>, std::vector<double>,
                           std::vector<int>, std::vector<bool>, std::vector<std::shared_ptr<KVEntity>>>;

// A value that reads as the property's kind but does not fit it (a number out of an int's range):
// the property keeps what it had, and the reader logs the refusal.
class KVRefusedValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One declared property of a record: its name, its kind's name and the three accessors the mapping
// uses. `write` gives nullopt for a null value; `read` answers false when the kind cannot be read and
// throws KVRefusedValue when the value does not fit the kind.
struct KVProperty {
  std::string name;
  std::string kind;
  std::function<std::optional<eng::Json>(const KVEntity&)> write;
  std::function<bool(KVEntity&, const eng::Json&)> read;
  std::function<std::optional<std::string>(const KVEntity&)> text;
};

// Insertion-ordered map whose keys compare without regard to ASCII case.
template <class V>
class KVCaseMap {
 public:
  V* find(std::string_view key) {
    for (auto& e : items_) if (Same(e.first, key)) return &e.second;
    return nullptr;
  }
  const V* find(std::string_view key) const { return const_cast<KVCaseMap*>(this)->find(key); }
  // Sets the value; an existing key keeps its first spelling and position.
  void set(std::string_view key, V v) {
    if (V* p = find(key)) *p = std::move(v);
    else items_.emplace_back(std::string(key), std::move(v));
  }
  void erase(std::string_view key) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (Same(it->first, key)) { items_.erase(it); return; }
  }
  const std::vector<std::pair<std::string, V>>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  static bool Same(std::string_view a, std::string_view b);

 private:
  std::vector<std::pair<std::string, V>> items_;
};

class KVEntity {
 public:
  KVEntity() = default;
  virtual ~KVEntity() = default;

  // put(key, null) removes the key; a null key does nothing.
  KVEntity& put(std::string_view key, std::optional<std::string> val);
  KVEntity& putObj(std::string_view key, std::optional<KVObj> val);
  // The lookup: string map, property by exact name, property by name in any case, object map.
  std::optional<std::string> get(std::string_view key) const;
  // get(key) read as T; the default when missing or when the text does not read as T.
  template <class T>
  T get(std::string_view key, T defaultValue) const;

  KVCaseMap<std::string>& getDictionary() { return _mapStr; }
  KVCaseMap<KVObj>& getDictionaryObj() { return _mapObj; }
  const KVCaseMap<std::string>& getDictionary() const { return _mapStr; }
  const KVCaseMap<KVObj>& getDictionaryObj() const { return _mapObj; }

  // The declared properties: the class's own in declaration order, then its bases'.
  virtual std::vector<KVProperty> Properties() const { return {}; }
  // Full type name used in the mapping's log lines.
  virtual std::string TypeName() const { return "KVEntity"; }

  // Compact JSON text, null members left out.
  virtual std::string toJson() const;
  // Reads a JSON object text into the record. Throws eng::FormatError for text the reader rejects;
  // the text is parsed whole first, so the record then stays as it was.
  virtual void fromJson(const std::optional<std::string>& jsonStr);
  std::string ToString() const { return toJson(); }

  // The record written into a tree object.
  eng::Json ToTree() const;
  // The members of a tree object read into the record. A tree nesting deeper than eng::kMaxJsonDepth
  // throws eng::FormatError before anything is mapped.
  void FromTree(const eng::Json& obj);

  // "[" + element texts joined by "," + "]".
  template <class T>
  static std::string listToString(const std::vector<T>* list);
  template <class T>
  static std::string listToString(const std::vector<T>& list) { return listToString(&list); }

 protected:
  // FromTree's reading, once the depth is checked; nested records are read through it.
  void _ReadTree(const eng::Json& obj);
  KVCaseMap<std::string> _mapStr;
  KVCaseMap<KVObj> _mapObj;
};

// Text forms shared by the mapping.
namespace kvjson {
std::string BoolText(bool b);                  // "True" / "False"
std::string ValueText(const eng::Json& v);     // a tree value's text (strings bare, objects compact)
std::string ObjText(const KVObj& o);           // an object-map value's text
std::string ElementText(const std::string& s);
std::string ElementText(double d);
std::string ElementText(int i);
std::string ElementText(int64_t i);
std::string ElementText(bool b);
std::string ElementText(const std::shared_ptr<KVEntity>& e);
bool TryNumber(const eng::Json& v, double& out);
}  // namespace kvjson

template <class T>
std::string KVEntity::listToString(const std::vector<T>* list) {
  if (!list) return "[]";
  std::string s = "[";
  for (size_t i = 0; i < list->size(); ++i) {
    if (i) s += ",";
    if constexpr (std::is_same_v<T, bool>) s += kvjson::ElementText(static_cast<bool>((*list)[i]));
    else s += kvjson::ElementText((*list)[i]);
  }
  return s + "]";
}

template <class T>
T KVEntity::get(std::string_view key, T defaultValue) const {
  std::optional<std::string> t = get(key);
  if (!t) return defaultValue;
  if constexpr (std::is_same_v<T, std::string>) {
    return *t;
  } else if constexpr (std::is_same_v<T, bool>) {
    std::string l = *t;
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l == "true" || l == "1";
  } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
    std::optional<double> d = eng::TryParseDouble(*t);
    if (!d) return defaultValue;
    if constexpr (std::is_integral_v<T>) {
      // "2.5" is no int, and neither is a number outside T's range
      std::optional<T> whole = eng::TryTruncate<T>(*d);
      if (!whole || static_cast<double>(*whole) != *d) return defaultValue;
      return *whole;
    } else {
      return static_cast<T>(*d);
    }
  } else if constexpr (std::is_base_of_v<KVEntity, std::remove_pointer_t<typename T::element_type>>) {
    auto r = std::make_shared<typename T::element_type>();
    r->fromJson(*t);
    return r;
  } else {
    return defaultValue;
  }
}

// Static shortcuts of the mapping.
class KVJsonUtil {
 public:
  static void JsonStringToKVEntity(const std::optional<std::string>& jsonStr, KVEntity& obj) { obj.fromJson(jsonStr); }
  // No marker types exist in the game; the text is toJson's.
  static std::string KVEntityToJsonStringWithoutNull(const KVEntity& obj) { return obj.toJson(); }
  template <class T>
  static std::string listToString(const std::vector<T>* list) { return KVEntity::listToString(list); }
};

// ---- property helpers for record classes ----
namespace kvprop {
using OptStr = std::optional<std::string>;

template <class R>
KVProperty Str(const char* name, OptStr R::*m) {
  return {name, "System.String",
          [m](const KVEntity& e) -> std::optional<eng::Json> {
            const auto& v = static_cast<const R&>(e).*m;
            if (!v) return std::nullopt;
            return eng::Json(*v);
          },
          [m](KVEntity& e, const eng::Json& j) {
            static_cast<R&>(e).*m = j.is_object() ? eng::DumpJson(j)
                                    : j.is_array() ? std::string() : kvjson::ValueText(j);
            return true;
          },
          [m](const KVEntity& e) { return static_cast<const R&>(e).*m; }};
}

template <class R, class N>
KVProperty Num(const char* name, N R::*m, const char* kind) {
  return {name, kind,
          [m](const KVEntity& e) -> std::optional<eng::Json> {
            return eng::JsonNumber(static_cast<double>(static_cast<const R&>(e).*m));
          },
          [m](KVEntity& e, const eng::Json& j) {
            double d = 0;
            if (!kvjson::TryNumber(j, d)) d = 0;
            if constexpr (std::is_integral_v<N>) {
              // cut toward zero; a value outside the kind's range is refused (FromTree logs it)
              try {
                static_cast<R&>(e).*m = eng::Truncate<N>(d, "the number");
              } catch (const eng::FormatError& refused) {
                throw KVRefusedValue(refused.what());
              }
            } else {
              static_cast<R&>(e).*m = static_cast<N>(d);
            }
            return true;
          },
          [m](const KVEntity& e) -> OptStr {
            if constexpr (std::is_integral_v<N>) return eng::FormatInt(static_cast<const R&>(e).*m);
            else return eng::FormatDouble(static_cast<double>(static_cast<const R&>(e).*m));
          }};
}

template <class R, class E>
KVProperty Rec(const char* name, std::shared_ptr<E> R::*m) {
  return {name, E().TypeName(),
          [m](const KVEntity& e) -> std::optional<eng::Json> {
            const auto& v = static_cast<const R&>(e).*m;
            if (!v) return std::nullopt;
            return v->ToTree();
          },
          [m](KVEntity& e, const eng::Json& j) {
            auto r = std::make_shared<E>();
            r->fromJson(j.is_object() ? eng::DumpJson(j) : kvjson::ValueText(j));
            static_cast<R&>(e).*m = r;
            return true;
          },
          [m](const KVEntity& e) -> OptStr {
            const auto& v = static_cast<const R&>(e).*m;
            if (!v) return std::nullopt;
            return v->toJson();
          }};
}

template <class R, class E>
KVProperty RecList(const char* name, std::shared_ptr<std::vector<std::shared_ptr<E>>> R::*m) {
  return {name, "System.Collections.Generic.List`1[" + E().TypeName() + "]",
          [m](const KVEntity& e) -> std::optional<eng::Json> {
            const auto& v = static_cast<const R&>(e).*m;
            if (!v) return std::nullopt;
            eng::Json a = eng::Json::array();
            for (const auto& x : *v) if (x) a.push_back(x->ToTree());
            return a;
          },
          [m](KVEntity& e, const eng::Json& j) {
            if (!j.is_array()) return true;  // the member is dropped
            auto list = std::make_shared<std::vector<std::shared_ptr<E>>>();
            for (const auto& el : j) {
              auto r = std::make_shared<E>();
              if (el.is_object()) r->FromTree(el);
              list->push_back(r);
            }
            static_cast<R&>(e).*m = list;
            return true;
          },
          [m](const KVEntity& e) -> OptStr {
            const auto& v = static_cast<const R&>(e).*m;
            if (!v) return std::nullopt;
            return KVEntity::listToString(v.get());
          }};
}
}  // namespace kvprop

// The generic parameter record: no properties of its own; a text that is not a JSON object is kept
// under "_result_".
class KVParam : public KVEntity {
 public:
  static constexpr const char* KEY_ID = "_id_";
  static constexpr const char* KEY_API = "_api_";
  static constexpr const char* KEY_KEEP = "_keep_";
  static constexpr const char* KEY_RESULT = "_result_";
  KVParam() = default;
  // A text that is not a JSON object and not UTF-8 throws eng::FormatError (a record keeps only texts
  // it can write back).
  explicit KVParam(const std::optional<std::string>& jsonStr) { fromJson(jsonStr); }
  std::string TypeName() const override { return "KVSDK.KVParam"; }
  void fromJson(const std::optional<std::string>& jsonStr) override;
  void putResult(const std::string& result) { put(KEY_RESULT, result); }
};

// The reply record: code, msg, data.
class KVResult : public KVParam {
 public:
  int code = 0;
  std::optional<std::string> msg;
  std::shared_ptr<KVParam> data;
  KVResult() = default;
  explicit KVResult(const std::optional<std::string>& jsonStr) { fromJson(jsonStr); }
  std::string TypeName() const override { return "KVSDK.KVResult"; }
  std::vector<KVProperty> Properties() const override {
    return {kvprop::Num("code", &KVResult::code, "System.Int32"), kvprop::Str("msg", &KVResult::msg),
            kvprop::Rec("data", &KVResult::data)};
  }
};
