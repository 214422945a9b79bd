// The settings text of placed objects and its accessors.
#include "core/settings_text.h"

#include <stdexcept>

#include "engine/core/numtext.h"
#include "script/values/gis_values.h"

namespace qm {

namespace {

// Opens the error texts below: key "range" and kind "bulb" give 'range' of 'bulb'. The 8 reserved
// characters are the quotes and the " of " between the names.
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
    // Only the read itself is guarded, since the arguments are evaluated before the call. A
    // missing value or piece therefore leaves as std::out_of_range, not reworded here.
    return parse(text);
  } catch (const eng::FormatError& e) {
    // The reworded error keeps its type, so a handler for eng::FormatError still catches it.
    throw eng::FormatError(prefix + " needs " + what + ": " + e.what() + suffix);
  }
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  // The pieces are views into `text`; emplace_back copies them, so the result may outlive the
  // text.
  for (std::string_view piece : gis::SplitChar(text, sep)) out.emplace_back(piece);
  return out;
}

std::vector<Setting> SplitSettings(std::string_view text) {
  const std::vector<std::string_view> entries = gis::SplitChar(text, ';');  // read in place
  std::vector<Setting> out;
  out.reserve(entries.size());
  for (std::string_view entry : entries) {
    Setting& s = out.emplace_back();
    const size_t eq = entry.find('=');
    // A flag leaves `value` unset and `rest` empty.
    if (eq == std::string_view::npos) {
      s.key = entry;
    } else {
      s.key = entry.substr(0, eq);
      s.rest = entry.substr(eq + 1);
      // The value ends at the second "=", if there is one: "a=b=c" gives key "a", rest "b=c" and
      // value "b". "a=" gives an empty value, which is not a flag.
      s.value = entry.substr(eq + 1, s.rest.find('='));
    }
  }
  return out;
}

const std::string& Setting::Value(std::string_view kind) const {
  // Only a flag throws here; an empty value passes and is left to the number readers to judge.
  if (!value) throw std::out_of_range(Where(key, kind) + " needs a value (" + key + "=...)");
  return *value;
}

float Setting::Number(std::string_view kind) const {
  return Parsed(Value(kind), eng::ParseFloat, Where(key, kind), "a number");
}

int Setting::Integer(std::string_view kind) const {
  return Parsed(Value(kind), eng::ParseInt, Where(key, kind), "an integer");
}

// Members are initialised in the order they are declared, so value_ must stay declared before
// pieces_, which is split from it. The list copies what it needs and does not refer to the setting
// afterwards.
SettingList::SettingList(const Setting& setting, std::string_view kind, char sep)
    : key_(setting.key), kind_(kind), value_(setting.Value(kind)), pieces_(SplitText(value_, sep)) {}

void SettingList::Need(size_t count, size_t from, std::string_view what) const {
  // With "pulsate_range,1", count 3 and from 1, four pieces are needed and two are there, so it
  // throws.
  if (pieces_.size() >= from + count) return;
  std::string after =
      from > 0 && from <= pieces_.size() ? " after '" + pieces_[from - 1] + "'" : std::string();
  throw std::out_of_range(Where(key_, kind_) + " needs " + std::to_string(count) + " " + std::string(what) +
                          after + ". Culprit: " + value_);
}

const std::string& SettingList::Text(size_t i) const {
  // Index i needs i + 1 pieces, so Text(1) on "bg" reports that 2 values are needed.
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
  // Messages count pieces from 1, so index 2 is "piece 3".
  return Where(key_, kind_) + ": piece " + std::to_string(i + 1);
}

}  // namespace qm
