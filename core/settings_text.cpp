// The settings text of placed objects and its accessors.
#include "core/settings_text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/numtext.h"

namespace qm {

namespace {

std::string Where(std::string_view key, std::string_view kind) {
  std::string where;
  where.reserve(key.size() + kind.size() + 8);
  where.append("'").append(key).append("' of '").append(kind).append("'");
  return where;
}

// `text` read by `parse`; bad text throws eng::FormatError with `prefix` + " needs " + `what` before
// the reader's own words and `suffix` after them.
template <class Parse>
auto Parsed(const std::string& text, Parse parse, const std::string& prefix, const char* what,
            const std::string& suffix = {}) {
  try {
    return parse(text);
  } catch (const eng::FormatError& e) {
    throw eng::FormatError(prefix + " needs " + what + ": " + e.what() + suffix);
  }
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
  out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ';')) + 1);
  size_t start = 0;
  while (true) {  // the pieces of SplitText(text, ';'), read in place
    const size_t end = std::min(text.find(';', start), text.size());
    const std::string_view entry = text.substr(start, end - start);
    Setting& s = out.emplace_back();
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) {
      s.key = entry;
    } else {
      s.key = entry.substr(0, eq);
      s.rest = entry.substr(eq + 1);
      s.value = entry.substr(eq + 1, s.rest.find('='));
    }
    if (end == text.size()) return out;
    start = end + 1;
  }
}

const std::string& Setting::Value(std::string_view kind) const {
  if (!value) throw std::out_of_range(Where(key, kind) + " needs a value (" + key + "=...)");
  return *value;
}

float Setting::Number(std::string_view kind) const {
  return Parsed(Value(kind), eng::ParseFloat, Where(key, kind), "a number");
}

int Setting::Integer(std::string_view kind) const {
  return Parsed(Value(kind), eng::ParseInt, Where(key, kind), "an integer");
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

float SettingList::Number(size_t i) const {
  return Parsed(Text(i), eng::ParseFloat, _Piece(i), "a number", ". Culprit: " + value_);
}

int SettingList::Integer(size_t i) const {
  return Parsed(Text(i), eng::ParseInt, _Piece(i), "an integer", ". Culprit: " + value_);
}

std::string SettingList::_Piece(size_t i) const {
  return Where(key_, kind_) + ": piece " + std::to_string(i + 1);
}

}  // namespace qm
