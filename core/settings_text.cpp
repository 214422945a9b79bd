// The settings text of placed objects and its accessors.
#include "core/settings_text.h"

#include <stdexcept>

#include "engine/core/numtext.h"

namespace qm {

namespace {

std::string Where(std::string_view key, std::string_view kind) {
  return "'" + std::string(key) + "' of '" + std::string(kind) + "'";
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

std::vector<Setting> SplitSettings(std::string_view text) {
  std::vector<Setting> out;
  for (std::string& entry : SplitText(text, ';')) {
    Setting s;
    size_t eq = entry.find('=');
    if (eq == std::string::npos) {
      s.key = entry;
    } else {
      s.key = entry.substr(0, eq);
      s.rest = entry.substr(eq + 1);
      size_t eq2 = s.rest.find('=');
      s.value = eq2 == std::string::npos ? s.rest : s.rest.substr(0, eq2);
    }
    out.push_back(std::move(s));
  }
  return out;
}

const std::string& Setting::Value(std::string_view kind) const {
  if (!value) throw std::out_of_range(Where(key, kind) + " needs a value (" + key + "=...)");
  return *value;
}

float Setting::Number(std::string_view kind) const {
  const std::string& v = Value(kind);
  try {
    return eng::ParseFloat(v);
  } catch (const eng::FormatError& e) {
    throw eng::FormatError(Where(key, kind) + " needs a number: " + e.what());
  }
}

int Setting::Integer(std::string_view kind) const {
  const std::string& v = Value(kind);
  try {
    return eng::ParseInt(v);
  } catch (const eng::FormatError& e) {
    throw eng::FormatError(Where(key, kind) + " needs an integer: " + e.what());
  }
}

SettingList::SettingList(const Setting& setting, std::string_view kind, char sep)
    : key_(setting.key), kind_(kind), value_(setting.Value(kind)), pieces_(SplitText(value_, sep)) {}

void SettingList::Need(size_t count, size_t from, std::string_view what) const {
  if (pieces_.size() >= from + count) return;
  std::string after =
      from > 0 && from <= pieces_.size() ? " after '" + pieces_[from - 1] + "'" : std::string();
  throw std::out_of_range(Where(key_, kind_) + " needs " + std::to_string(count) + " " + std::string(what) +
                          after + ". Culprit: " + value_);
}

const std::string& SettingList::Text(size_t i) const {
  Need(i + 1);
  return pieces_[i];
}

void SettingList::_ThrowBadNumber(size_t i, const char* what, const char* error) const {
  throw eng::FormatError(Where(key_, kind_) + ": piece " + std::to_string(i + 1) + " needs " + what + ": " +
                         error + ". Culprit: " + value_);
}

float SettingList::Number(size_t i) const {
  const std::string& t = Text(i);
  try {
    return eng::ParseFloat(t);
  } catch (const eng::FormatError& e) {
    _ThrowBadNumber(i, "a number", e.what());
  }
}

int SettingList::Integer(size_t i) const {
  const std::string& t = Text(i);
  try {
    return eng::ParseInt(t);
  } catch (const eng::FormatError& e) {
    _ThrowBadNumber(i, "an integer", e.what());
  }
}

}  // namespace qm
