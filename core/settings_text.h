#pragma once
// The settings text of placed objects (a level object's `type` attribute, a script's "$" options):
// entries separated by ";", each split at "=" into a key and a value. A key without "=" is a flag;
// further "=" pieces are ignored, except by the keys that keep everything after the first "=".
//
// Every accessor names the object's kind and the key in its message, so that a level designer
// finds what to fix ("'behavior' of 'bulb' needs 3 numbers after 'pulsate_range'. Culprit:
// pulsate_range,1"); the room's error adds the file and line. A missing value or piece throws
// std::out_of_range (an index error), a piece that is not a number eng::FormatError.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Splits `text` on `sep`, keeping empty pieces ("a;;b" gives "a", "", "b"; "" gives one "").
std::vector<std::string> SplitText(std::string_view text, char sep);

// One entry of a settings text.
struct Setting {
  std::string key;
  std::optional<std::string> value;  // none for a flag
  std::string rest;                  // everything after the first "=" (for keys that keep it whole)

  // ---- the value as a whole; `kind` is the object's kind as the file names it ("bulb") ----
  // The value of a key that needs one; a flag throws "'range' of 'bulb' needs a value (range=...)".
  const std::string& Value(std::string_view kind) const;
  // The value as a decimal number / an integer; bad text throws eng::FormatError naming kind and key.
  float Number(std::string_view kind) const;
  int Integer(std::string_view kind) const;
};

// Every entry of a settings text, in order. An empty text gives one empty entry (an unrecognised
// key for the handlers that do not skip empty entries).
std::vector<Setting> SplitSettings(std::string_view text);

// The value of one setting split into pieces (at "," unless told otherwise), read piece by piece.
class SettingList {
 public:
  // Throws like Setting::Value when the key has no value.
  SettingList(const Setting& setting, std::string_view kind, char sep = ',');

  size_t size() const { return pieces_.size(); }
  // Requires `count` pieces after the first `from`; fewer throw std::out_of_range
  // "'behavior' of 'bulb' needs 3 numbers after 'pulsate_range'. Culprit: pulsate_range,1"
  // (`what` is the word for the pieces: "values", "numbers", ...).
  void Need(size_t count, size_t from = 0, std::string_view what = "values") const;
  // Piece i; a missing one throws std::out_of_range "'sort' of 'AT' needs 2 values. Culprit: bg".
  const std::string& Text(size_t i) const;
  // Piece i as a decimal number / an integer (missing: as Text; bad text: eng::FormatError).
  float Number(size_t i) const;
  int Integer(size_t i) const;

 private:
  std::string _Piece(size_t i) const;  // "'behavior' of 'bulb': piece 3"
  std::string key_, kind_, value_;
  std::vector<std::string> pieces_;
};

}  // namespace qm
