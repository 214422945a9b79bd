#pragma once
// The settings text of level objects (their `type` attribute): entries separated by ";", each split
// at "=" into a key and a value. A key without "=" is a flag; further "=" pieces are ignored.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace level {

struct Setting {
  std::string key;
  std::optional<std::string> value;  // none for a flag
  std::string rest;                  // everything after the first "=" (for keys that keep it whole)

  // The value of a key that needs one; a key written without "=" throws std::out_of_range.
  const std::string& Value() const {
    if (!value) throw std::out_of_range("Setting '" + key + "' needs a value (key=value)");
    return *value;
  }
};

// Splits `text` on `sep`, keeping empty pieces ("a;;b" gives "a", "", "b"; "" gives one "").
inline std::vector<std::string> SplitText(std::string_view text, char sep) {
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

// Every entry of a settings text, in order. An empty text gives one empty entry (an unrecognised
// key for the handlers that do not skip empty entries).
inline std::vector<Setting> SplitSettings(std::string_view text) {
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

}  // namespace level
