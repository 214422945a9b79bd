// The save text: writer, reader, new-game text, slot loading and the partial rewrites.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/db.h"
#include "core/i_message_interface.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/formats/json.h"
#include "port/manager/test_mgr.h"

namespace {

constexpr const char* kWhere = "SaveFile";

// Field numbers of the save text.
constexpr int kFieldRoom = 0;
// The integer blocks lie back to back, so each start is the previous start plus its length (1 + 64
// = 65, 65 + 20 = 85, and so on up to 229 + 48 = 277). An entry's field number is the block's
// start plus its index: HP, index 1, is field 2. Changing an array's length moves every later
// field.
constexpr int kFieldGeneralInts = 1;   // 64 fields
constexpr int kFieldTools = 65;        // 20
constexpr int kFieldItems = 85;        // 64
constexpr int kFieldItemCounts = 149;  // 64
constexpr int kFieldWheelIds = 213;    // 8
constexpr int kFieldWheelDis = 221;    // 8
constexpr int kFieldStatus = 229;      // 48
// 229 + 48 - 1. It also sizes the checked integer array, which is indexed by field number, so that
// array has 277 entries and entry 0 (the room) stays unused.
constexpr int kFieldLastInt = 276;
constexpr int kFieldBadges = 277;
// The last field that the minimum of 279 fields guarantees. Everything from field 279 on may be
// absent in an older text, so the reader compares the field count before touching it.
constexpr int kFieldBooleans = 278;
constexpr int kFieldRegions = 279;
constexpr int kFieldMinimap = 280;
constexpr int kFieldMissionAppear = 281;
constexpr int kFieldMissionComplete = 282;
constexpr int kFieldGuideProgress = 283;
constexpr int kFieldHoverLevel = 284;
constexpr int kFieldHoverX = 285;
constexpr int kFieldHoverY = 286;
constexpr int kFieldGuideChoice = 287;
// The last of the 291 fields. Splitting into at most 291 pieces leaves the commas inside the JSON
// untouched in this piece. Fields 288 and 289 are written as empty and "0" and are not read back.
constexpr int kFieldRecord = 290;

// Status entries that a new game starts with (entry -> value).
constexpr std::pair<int, int> kNewGameStatus[] = {{4, 1},  {5, 1},  {16, 1}, {17, 1},
                                                  {28, 1}, {29, 1}, {12, 10}};

using SE = SaveFile::SAVE_ENUMS;

float RealTime() { return static_cast<float>(eng::time().realtimeSinceStartup); }

// The slot that the partial rewrites and the reload work on: 0, 1 or 2, anything else is 3.
int RewriteSlot() {
  // An index of 7 or -1 therefore gives slot 3, so callers get a number from 0 to 3 without
  // checking it themselves.
  const int i = SaveFile::save_file_index;
  return (i == 0 || i == 1 || i == 2) ? i : 3;
}

// A text for an error message: control characters shown as '?', long texts cut.
std::string Shown(std::string_view s) {
  std::string out;
  // The loop variable is unsigned so that bytes of 0x80 and above, as in UTF-8 text, do not
  // compare as less than 0x20 and turn into '?'.
  for (unsigned char c : s.substr(0, 80)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (s.size() > 80) out += "...";
  return out;
}

// Puts a comma before each value and none after the last, so {3, 0} adds ",3,0". The text must
// already hold its first field, and the next append brings its own comma.
template <size_t N>
void AppendInts(std::string& out, const std::array<int, N>& values) {
  for (int v : values) {
    out += ',';
    out += std::to_string(v);
  }
}

// ---- flag runs ----
// A flag field is one character a flag, '1' or '0'. The minimap's 414,788 flags make most of a save
// text, so where the standard library shows the words of a std::vector<bool> (libstdc++: bit k of
// word w is flag 64 w + k) they are converted a word at a time: characters to flags 16 at a time
// (SSE2), flags to characters 8 at a time through a table. Elsewhere flag by flag.
#if defined(__GLIBCXX__)
static_assert(std::is_same_v<std::_Bit_type, uint64_t>);
// The word conversions copy characters to and from a uint64_t and count on the first character
// being the lowest byte, which holds on little-endian machines only.
constexpr bool kFlagWords = std::endian::native == std::endian::little;
uint64_t* FlagWords(std::vector<bool>& v) { return v.begin()._M_p; }
const uint64_t* FlagWords(const std::vector<bool>& v) { return v.begin()._M_p; }
#else
constexpr bool kFlagWords = false;
uint64_t* FlagWords(std::vector<bool>&) { return nullptr; }
const uint64_t* FlagWords(const std::vector<bool>&) { return nullptr; }
#endif

// Multiplying this by a byte value repeats the value in all eight bytes: times 0x7f gives
// 0x7f7f7f7f7f7f7f7f.
constexpr uint64_t kEachByte = 0x0101010101010101ull;

// The eight characters of every value of eight flags (bit i: character i), '0' and '1'.
struct CharsOfByte {
  uint64_t chars[256];
  constexpr CharsOfByte() : chars() {
    for (int v = 0; v < 256; ++v) {
      uint64_t c = 0;
      // Flag i becomes byte i, which is character i in memory on a little-endian machine. The
      // value 5 (bits 0 and 2) gives "10100000".
      for (int i = 0; i < 8; ++i) c |= static_cast<uint64_t>((v >> i) & 1 ? '1' : '0') << (8 * i);
      chars[v] = c;
    }
  }
};
constexpr CharsOfByte kCharsOfByte;

// 64 flags from 64 characters: bit i is set when character i is '1'.
inline uint64_t FlagsOfSixtyFour(const char* chars) {
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi8('1');
  uint64_t w = 0;
  for (int k = 0; k < 4; ++k) {
    // The unaligned load is required, since a flag field can start at any offset within the save
    // text.
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + 16 * k));
    // The comparison turns each '1' into 0xff and any other character into 0; movemask then
    // gathers the 16 top bits, first character lowest. Group k fills bits 16k to 16k + 15 of the
    // word.
    w |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, one)))) << (16 * k);
  }
  return w;
#else
  uint64_t w = 0;
  for (int b = 0; b < 8; ++b) {
    uint64_t x;
    std::memcpy(&x, chars + 8 * b, 8);
    const uint64_t y = x ^ (kEachByte * '1');  // a '1' becomes a zero byte
    // Sets the top bit of each byte of y that is not zero. Adding 0x7f to the low seven bits
    // carries into bit 7 when one of them is set, and cannot spill into the next byte (at most
    // 0x7f + 0x7f = 0xfe). OR with y covers bytes whose own top bit is set. A '0' gives y = 0x01,
    // then 0x80; a '1' gives 0, then 0x7f, top bit clear.
    const uint64_t nonzero = (((y & (kEachByte * 0x7f)) + kEachByte * 0x7f) | y) & (kEachByte * 0x80);
    const uint64_t ones = (~nonzero & (kEachByte * 0x80)) >> 7;  // 1 in each byte that was '1'
    // The multiplier has bits at 7, 14, ... 56, so the 1 at bit 8i is copied to bit 56 + i by the
    // factor 2^(56 - 7i). The other copies fall below bit 56 or overflow past bit 63 and none
    // collide, so the top byte holds exactly the eight flags.
    w |= ((ones * 0x0102040810204080ull) >> 56) << (8 * b);      // byte i to bit i
  }
  return w;
#endif
}

// The 64 characters of 64 flags.
inline void CharsOfSixtyFour(uint64_t w, char* out) {
  // The reverse of FlagsOfSixtyFour: byte b of the word picks eight ready characters from the
  // table. The caller must have room for 64 characters at out.
  for (int b = 0; b < 8; ++b) std::memcpy(out + 8 * b, &kCharsOfByte.chars[(w >> (8 * b)) & 0xff], 8);
}

// Writes one comma for the whole run, not one for each flag. The string is grown once and then
// filled in place.
template <size_t N>
void AppendFlags(std::string& out, const std::array<bool, N>& flags) {
  out += ',';
  const size_t at = out.size();
  out.resize(at + N);
  char* dst = out.data() + at;
  for (size_t i = 0; i < N; ++i) dst[i] = flags[i] ? '1' : '0';
}

// An empty vector (a missing one) yields an empty field, which keeps the fields after it at their
// numbers.
void AppendFlags(std::string& out, const std::vector<bool>& flags) {
  out += ',';
  const size_t n = flags.size();
  const size_t at = out.size();
  out.resize(at + n);
  char* dst = out.data() + at;
  size_t i = 0;
  if constexpr (kFlagWords) {
    const uint64_t* words = FlagWords(flags);
    // Only full words are converted here, and the loop below finishes the rest flag by flag. For
    // the minimap's 414,788 flags that is 6,481 words (414,784 flags) and 4 single flags; the 6
    // regions go entirely through the loop below.
    for (; i + 64 <= n; i += 64) {
      CharsOfSixtyFour(words[i / 64], dst + i);
    }
  }
  for (; i < n; ++i) dst[i] = flags[i] ? '1' : '0';
}

// Sets the first flags from as many characters as there are (both ways); the rest keep theirs.
template <size_t N>
void ReadFlags(std::array<bool, N>& flags, std::string_view chars) {
  // Taking the smaller count means a longer field has its extra characters ignored and a shorter
  // one leaves the last flags as they were.
  const size_t m = std::min(N, chars.size());
  for (size_t i = 0; i < m; ++i) flags[i] = chars[i] == '1';
}

// Sets existing entries only and never grows the vector, so the caller must size it first. An
// empty vector stays empty whatever the field holds.
void ReadFlags(std::vector<bool>& flags, std::string_view chars) {
  const size_t m = std::min(flags.size(), chars.size());
  size_t i = 0;
  if constexpr (kFlagWords) {
    uint64_t* words = FlagWords(flags);
    // Each store replaces 64 flags at once. The bound i + 64 <= m keeps it inside both the vector
    // and the text, and so leaves the flags past m unchanged.
    for (; i + 64 <= m; i += 64) {
      words[i / 64] = FlagsOfSixtyFour(chars.data() + i);
    }
  }
  for (; i < m; ++i) flags[i] = chars[i] == '1';
}

// Joins the lists into one field without recording their lengths, so a text reads back correctly
// only while each mission has the same number of flags. With all_zero the live flags only decide
// how many '0' characters are written.
void AppendMissionFlags(std::string& out, const std::array<std::vector<bool>, SaveFile::kMissionSlots>& lists,
                        bool all_zero) {
  out += ',';
  for (const auto& list : lists)
    for (bool b : list) out += (!all_zero && b) ? '1' : '0';
}

// Deals the characters of a mission field out over the 154 lists; flags past the end keep theirs.
void DealMissionFlags(std::array<std::vector<bool>, SaveFile::kMissionSlots>& lists, std::string_view chars) {
  // This position runs on across the lists. With lists of 2, 0 and 4 flags, "100001" deals out as
  // "10", nothing and "0001".
  size_t at = 0;
  for (auto& list : lists)
    for (size_t k = 0; k < list.size(); ++k) {
      if (at >= chars.size()) return;
      list[k] = chars[at++] == '1';
    }
}

bool ParseBoolText(std::string_view s) {
  // "True"/"False" in any case, surrounding white space allowed; anything else is false.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // Line ends are stripped at the back only: " True\r\n" reads as true, while a text that starts
  // with a line end does not.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  // Only "true" has four letters, so "False", "1" and an empty field end here as false.
  if (s.size() != 4) return false;
  std::string lower;
  for (char c : s) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "true";
}

// The hover warp that the next save writes: the level builder's room and the player's position.
std::string HoverWarpLevel() {
  // Without a level builder the name is empty, which the reader accepts as a hover warp without a
  // room.
  return QM2::services.persist_level ? QM2::services.persist_level->GetLevelHoverWarp() : std::string();
}
eng::Vec2 HoverWarpPosition() {
  return QM2::services.persist_player ? QM2::services.persist_player->GetHoverWarpVizuPosition()
                                      : eng::Vec2{};
}

// Returns a reference because the same place is read by the writer, set by the reader and the
// new-game text, and put back when a load fails.
bool& GuideChoiceFlag() {
  // Without the play guide in the scene the flag is kept here, so that it still round-trips.
  static bool kept = false;
  return QM2::services.guide_choice ? *QM2::services.guide_choice : kept;
}

std::string JoinWithCommas(const std::vector<std::string>& pieces) {
  std::string out;
  // Starting from the number of pieces leaves room for the commas, so the string is allocated
  // once.
  size_t total = pieces.size();
  for (const auto& p : pieces) total += p.size();
  out.reserve(total);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += ',';
    out += pieces[i];
  }
  return out;
}

// Splits without a limit, so the account record's JSON is cut at its commas too. That does no harm
// as long as the pieces go back through JoinWithCommas, which restores the same text: "a,b,"
// becomes "a", "b", "" and then "a,b," again. The pieces are copies, so callers can edit them.
std::vector<std::string> SplitAllOwned(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view p : SaveFile::_SplitSaveText(text, ',', 0)) out.emplace_back(p);
  return out;
}

// Writes the text to the slot; the store caches it once it is on the disk.
void WriteSlot(int slot, const std::string& text) {
  // Throws rather than dropping the save quietly. The slot number is used as given, so range
  // checks belong to the callers.
  if (!QM2::save_data_handler) throw std::logic_error("SaveFile: the save-file store is not created yet");
  QM2::save_data_handler->save(text, "file_" + std::to_string(slot));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pieces shared by the writer, the reader and the store

std::vector<std::string_view> SaveFile::_SplitSaveText(std::string_view text, char sep, size_t max_pieces) {
  // The pieces are views into the text, so the text must outlive them. There is at least one
  // piece, even for an empty text, and a separator at the very end yields a final empty piece.
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    // One piece is left to fill, so it takes everything that remains, separators included: "a,b,c"
    // with a limit of 2 gives "a" and "b,c".
    if (max_pieces && out.size() + 1 == max_pieces) {
      out.push_back(text.substr(start));
      return out;
    }
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string_view SaveFile::_SavaParamPiece(std::string_view last_piece) {
  // The search runs from the back because each map point in the record closes a brace of its own.
  // For a written save this cuts off just the final comma after the JSON.
  const size_t brace = last_piece.rfind('}');
  return brace == std::string_view::npos ? last_piece : last_piece.substr(0, brace + 1);
}

// Allows ASCII letters and digits only. A comma, dot, slash or space makes the name fail, so a
// name that passes cannot upset the field layout.
bool SaveFile::IsPlainLevelName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The key names must match those that SavaParamFromJson looks up; a key it does not find is not an
// error there but falls back to the default.
std::string SaveFile::SavaParamToJson(const SavaParam& param) {
  eng::Json points = eng::Json::array();
  for (const MapTipPointData& p : param.mapPointDataList) {
    eng::Json point = eng::Json::object();
    point["Id"] = p.Id;
    point["x"] = p.x;
    point["y"] = p.y;
    points.push_back(std::move(point));
  }
  eng::Json j = eng::Json::object();
  j["userTag"] = param.userTag;
  j["isTriggerGuidePanel_1"] = param.isTriggerGuidePanel_1;
  j["bHegemony"] = param.bHegemony;
  j["mapPointDataList"] = std::move(points);
  return eng::DumpJson(j);
}

// Lenient about absent keys, strict about wrong types: "{}" gives a default record, while a
// "userTag" that is a number makes the whole record unreadable.
std::optional<SavaParam> SaveFile::SavaParamFromJson(std::string_view json) {
  std::optional<eng::Json> parsed = eng::TryParseJson(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const eng::Json& j = *parsed;
  auto as_int = [](const eng::Json& v, int* out) {
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    // Large unsigned values are caught before the signed range test, because they wrap when read
    // as int64_t: 18446744073709551615 would turn into -1 and pass.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    if (i < INT32_MIN || i > INT32_MAX) return false;
    *out = static_cast<int>(i);
    return true;
  };
  SavaParam p;
  if (auto it = j.find("userTag"); it != j.end()) {
    if (!it->is_string()) return std::nullopt;
    p.userTag = it->get<std::string>();
  }
  if (auto it = j.find("isTriggerGuidePanel_1"); it != j.end()) {
    if (!it->is_boolean()) return std::nullopt;
    p.isTriggerGuidePanel_1 = it->get<bool>();
  }
  if (auto it = j.find("bHegemony"); it != j.end()) {
    if (!it->is_boolean()) return std::nullopt;
    p.bHegemony = it->get<bool>();
  }
  if (auto it = j.find("mapPointDataList"); it != j.end()) {
    if (!it->is_array()) return std::nullopt;
    for (const eng::Json& e : *it) {
      if (!e.is_object()) return std::nullopt;
      MapTipPointData d;
      // Each key is paired with a pointer into d, so one loop fills all three. An absent key
      // leaves its 0, and a value that is not a 32-bit integer refuses the record.
      for (auto [key, field] : {std::pair{"Id", &d.Id}, std::pair{"x", &d.x}, std::pair{"y", &d.y}}) {
        auto m = e.find(key);
        if (m != e.end() && !as_int(*m, field)) return std::nullopt;
      }
      p.mapPointDataList.push_back(d);
    }
  }
  return p;
}

// ---------------------------------------------------------------------------------------------
// Writer

std::string SaveFile::_NS_CompactSaveDataAsString() {
  const CoreServices& sv = QM2::services;

  // 1. The play clock.
  int64_t secs = static_cast<int64_t>(GeneralInt(SE::SECS_PLAYED)) + UnsavedSeconds();
  // The sum is made in 64 bits and capped before it is narrowed: 3602340 saved seconds plus 10
  // unsaved ones become 3602342.
  GeneralInt(SE::SECS_PLAYED) = static_cast<int>(std::min<int64_t>(secs, kPlayTimeCapWriter));
  // Restarting the clock goes with folding the seconds in; without it the next save would add the
  // same seconds again. As both are done before anything below can throw, a refused save loses no
  // play time.
  time_file_was_loaded = RealTime();

  // 2. Live values.
  if (sv.player_stats) GeneralInt(SE::HP) = sv.player_stats->GetHp();
  // While playing, the equipped tool and the slot limit live in fields of their own; the general
  // integers hold copies for the save. _RestoreFromSaveText copies them the other way.
  GeneralInt(SE::EQUIPPED_ID) = tool_hud_ID;
  GeneralInt(SE::EQUIPPED_DI) = tool_hud_DI;
  GeneralInt(SE::NUM_ITEM_SLOTS) = SLOTS_MAX;

  std::string room;
  if (sv.persist_level)
    room = sv.persist_level->GetLevelName();
  else
    eng::Log::Error("SaveFile: the level builder is not registered; the save text names no room", kWhere);
  const std::string hover_level = HoverWarpLevel();
  // A comma inside either name would split it in two and shift every field after it by one, so the
  // save is refused before any text is built.
  if (room.find(',') != std::string::npos || hover_level.find(',') != std::string::npos)
    throw std::invalid_argument("A room name in the save text may not hold a comma. Culprit: " +
                                Shown(room.find(',') != std::string::npos ? room : hover_level));

  std::string out;
  // The minimap takes one character per cell and everything else is small beside it, so this
  // normally spares regrowing a string of over 400,000 characters.
  out.reserve(static_cast<size_t>(kMinimapCells) + 8192);
  // 3. Room and the integer arrays.
  out += room;
  // The order of these calls is the file format and must agree with the field constants: 64 + 20 +
  // 64 + 64 + 8 + 8 + 48 = 276 integers, fields 1 to 276.
  AppendInts(out, _general_ints);
  AppendInts(out, _tool_IDs);
  AppendInts(out, _item_IDs);
  AppendInts(out, _item_ID_count);
  AppendInts(out, _wheel_IDs);
  AppendInts(out, _wheel_DIs);
  AppendInts(out, _status_inventory);
  // 4. Flags.
  AppendFlags(out, _badges_earned_cache);
  AppendFlags(out, _booleans);
  AppendFlags(out, _visited_region);
  AppendFlags(out, _visited_minimap);
  AppendMissionFlags(out, mission_appearance, false);
  AppendMissionFlags(out, mission_complete, false);
  // 5. Tutorial, hover warp, guide choice and the two reserved fields.
  const eng::Vec2 hover = HoverWarpPosition();
  out += ',' + std::to_string(guideSeqProgress);
  out += ',' + hover_level;
  // The position is written in a form that parses back to the same float, so repeated saving and
  // loading does not move the warp.
  out += ',' + eng::FormatFloatRoundTrip(hover.x);
  out += ',' + eng::FormatFloatRoundTrip(hover.y);
  out += GuideChoiceFlag() ? ",True" : ",False";
  out += ",";
  out += ",0";
  // 6. The account record and the final comma.
  if (!_saveParam) initSaveParam();
  out += ',' + SavaParamToJson(*_saveParam) + ',';
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// The pieces of a save text the reader has checked; they view into the text.
struct CheckedSaveText {
  // Views into the checked text, so the caller must keep that text alive and unchanged while using
  // them.
  std::vector<std::string_view> fields;
  std::array<int, kFieldLastInt + 1> ints{};
  int guide_progress = 0;
  bool has_hover = false;
  eng::Vec2 hover{};
  // kNone: the text ends before field 290. kEmpty: the field is there but holds nothing. kRead:
  // record is filled. kUnreadable: something is there that is not a record; what to do then
  // depends on the account check, so the callers decide.
  enum class Record { kNone, kEmpty, kRead, kUnreadable } record_state = Record::kNone;
  std::optional<SavaParam> record;
};

// The reader's first half: the whole text checked before anything of the model changes (field
// count, a plain room name, numbers where numbers belong, the account record read). Throws
// std::invalid_argument for a text that is refused; an account record that cannot be read is left
// to the caller.
CheckedSaveText CheckSaveText(std::string_view text) {
  CheckedSaveText c;
  // The limit is what keeps the JSON whole. Without it a record with several keys would be cut up
  // at its own commas.
  c.fields = SaveFile::_SplitSaveText(text, ',', SaveFile::kSaveTextFields);
  const std::vector<std::string_view>& f = c.fields;
  const int n = static_cast<int>(f.size());
  if (n < SaveFile::kSaveTextMinFields)
    throw std::invalid_argument("A save text needs at least " + std::to_string(SaveFile::kSaveTextMinFields) +
                                " fields; this one has " + std::to_string(n) + ". The save was not loaded.");
  if (!SaveFile::IsPlainLevelName(f[kFieldRoom]))
    throw std::invalid_argument(
        "The save text names a room that is not a plain level name (letters, digits, \"_\" and \"-\"). The "
        "save "
        "was not loaded. Culprit: " +
        Shown(f[kFieldRoom]));

  // One field that does not parse refuses the whole text. Values are stored under their field
  // number, so ints[2] is the HP entry.
  for (int k = kFieldGeneralInts; k <= kFieldLastInt; ++k) {
    std::optional<int> v = eng::TryParseInt(f[k]);
    if (!v)
      throw std::invalid_argument(
          "Field " + std::to_string(k) +
          " of the save text is not a whole number. The save was not loaded. Culprit: " + Shown(f[k]));
    c.ints[k] = *v;
  }
  // The hero wears no armour or one of three, and no bat or one of four: the game saves no other.
  const struct {
    SE entry;
    const char* what;
    int most;
  } kEquipment[] = {{SE::EQUIPPED_ARMOR, "an armour", 3}, {SE::EQUIPPED_BAT, "a bat", 4}};
  for (const auto& e : kEquipment) {
    // The armour is entry 6 and so field 7, the bat entry 7 and so field 8.
    const int k = kFieldGeneralInts + static_cast<int>(e.entry);
    if (c.ints[k] < 0 || c.ints[k] > e.most)
      throw std::invalid_argument("Field " + std::to_string(k) + " of the save text names " + e.what +
                                  " the hero does not have (0 to " + std::to_string(e.most) +
                                  "). The save was not loaded. Culprit: " + Shown(f[k]));
  }
  if (n > kFieldGuideProgress) {
    std::optional<int> v = eng::TryParseInt(f[kFieldGuideProgress]);
    if (!v)
      throw std::invalid_argument(
          "Field 283 of the save text is not a whole number. The save was not loaded. Culprit: " +
          Shown(f[kFieldGuideProgress]));
    c.guide_progress = *v;
  }
  // Fields 284 to 286 count together: with fewer than 287 fields there is no hover warp at all,
  // and the room and player keep the one they have.
  c.has_hover = n > kFieldHoverY;
  if (c.has_hover) {
    const std::string_view level = f[kFieldHoverLevel];
    // An empty name is valid here, unlike for the saved room: it means that no hover warp was set,
    // and it is what a new game writes.
    if (!level.empty() && !SaveFile::IsPlainLevelName(level))
      throw std::invalid_argument(
          "The save text's hover-warp room is not a plain level name. The save was not loaded. Culprit: " +
          Shown(level));
    std::optional<float> x = eng::TryParseFloat(f[kFieldHoverX]);
    std::optional<float> y = eng::TryParseFloat(f[kFieldHoverY]);
    if (!x || !y)
      throw std::invalid_argument(
          "The save text's hover-warp position is not a pair of numbers. The save was not "
          "loaded. Culprit: " +
          Shown(x ? f[kFieldHoverY] : f[kFieldHoverX]));
    c.hover = {*x, *y};
  }
  if (n > kFieldRecord && f[kFieldRecord].empty()) {
    c.record_state = CheckedSaveText::Record::kEmpty;
  } else if (n > kFieldRecord) {
    c.record = SaveFile::SavaParamFromJson(SaveFile::_SavaParamPiece(f[kFieldRecord]));
    c.record_state = c.record ? CheckedSaveText::Record::kRead : CheckedSaveText::Record::kUnreadable;
  }
  return c;
}

constexpr const char* kUnreadableRecord = "The save text's account record cannot be read.";

}  // namespace

std::string SaveFile::SaveTextProblem(std::string_view text) {
  try {
    const CheckedSaveText c = CheckSaveText(text);
    // With the account check off the reader replaces such a record by an empty one and loads the
    // text, so it is not a problem then.
    if (c.record_state == CheckedSaveText::Record::kUnreadable && TestMgr::AccountCheckOn())
      return kUnreadableRecord;
    return "";
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
}

void SaveFile::_NS_ProcessSaveDataString(const std::string& save_data_string, bool from_death) {
  // ---- check the whole text before anything of the model changes ----
  CheckedSaveText c = CheckSaveText(save_data_string);
  const std::vector<std::string_view>& f = c.fields;
  const bool has_hover = c.has_hover;
  std::optional<SavaParam> record;
  if (c.record_state == CheckedSaveText::Record::kEmpty) {
    // An older 290-field text ending with the final comma: no record, so a new one for the account
    // logged in (as for a record that does not read while logged in).
    record = NewSaveParam();
  } else if (c.record_state == CheckedSaveText::Record::kRead) {
    record = std::move(c.record);
  } else if (c.record_state == CheckedSaveText::Record::kUnreadable) {
    if (TestMgr::AccountCheckOn()) {
      // Never taken for the current account's: set aside like a slot of another account.
      const int slot = RewriteSlot();
      // The copy must be made before the next line, which overwrites the slot with a new-game
      // text.
      SaveDataHandler::SetAside(save_data_string, SaveDataHandler::StoredName("file_" + std::to_string(slot)));
      // The empty text stands for a new game. Building it also resets the guide choice and the
      // account record, and since the snapshot below is not taken yet, these changes stay after
      // the throw.
      setFileStringData(slot, std::string());
      throw std::invalid_argument(std::string(kUnreadableRecord) +
                                  " The save was not loaded: it was kept as an error copy and the slot now "
                                  "holds a new game.");
    }
    record = SavaParam{};  // developer build with the account check off: an empty record
  }

  // ---- restore the model (put back as it was when a later step fails, e.g. an item id that the
  // item table does not know), with the hover warp that the next save writes ----
  const CoreServices& sv = QM2::services;
  // Covers what _RestoreFromSaveText changes in the model, plus the guide choice, the super-armour
  // flag and the hover warp. Anything more that it restores needs a member here and a line in the
  // catch block, or a failed load leaves two games mixed.
  struct Snapshot {
    decltype(_general_ints) general;
    decltype(_tool_IDs) tools;
    decltype(_item_IDs) items;
    decltype(_item_ID_count) counts;
    decltype(_wheel_IDs) wheel_ids;
    decltype(_wheel_DIs) wheel_dis;
    decltype(_status_inventory) status;
    decltype(_badges_earned_cache) badges;
    decltype(_booleans) booleans;
    std::vector<bool> regions, minimap;
    decltype(mission_appearance) appear;
    decltype(mission_complete) complete;
    int guide, slots_max, slots_used, hud_id, hud_di;
    std::optional<SavaParam> param;
    bool choice, hegemony;
    std::string hover_level;  // the room's and the player's hover warp
    eng::Vec2 hover_position;
  };
  // Filled by position, so the order must follow the members of Snapshot. Neighbours of the same
  // type, such as the two wheel arrays or the four numbers after guide, would swap without a
  // compile error.
  const Snapshot before{_general_ints,      _tool_IDs,        _item_IDs,          _item_ID_count,
                        _wheel_IDs,         _wheel_DIs,       _status_inventory,  _badges_earned_cache,
                        _booleans,          _visited_region,  _visited_minimap,   mission_appearance,
                        mission_complete,   guideSeqProgress, SLOTS_MAX,          SLOTS_USED,
                        tool_hud_ID,        tool_hud_DI,      _saveParam,         GuideChoiceFlag(),
                        TestMgr::bHegemony, HoverWarpLevel(), HoverWarpPosition()};
  try {
    _RestoreFromSaveText(f, c.ints, c.guide_progress, has_hover, c.hover, std::move(record), from_death);
  } catch (...) {
    _general_ints = before.general;
    _tool_IDs = before.tools;
    _item_IDs = before.items;
    _item_ID_count = before.counts;
    _wheel_IDs = before.wheel_ids;
    _wheel_DIs = before.wheel_dis;
    _status_inventory = before.status;
    _badges_earned_cache = before.badges;
    _booleans = before.booleans;
    _visited_region = before.regions;
    _visited_minimap = before.minimap;
    mission_appearance = before.appear;
    mission_complete = before.complete;
    guideSeqProgress = before.guide;
    SLOTS_MAX = before.slots_max;
    SLOTS_USED = before.slots_used;
    tool_hud_ID = before.hud_id;
    tool_hud_DI = before.hud_di;
    _saveParam = before.param;
    GuideChoiceFlag() = before.choice;
    TestMgr::bHegemony = before.hegemony;
    // The restore sets the hover warp only when the text has one, so only then is there something
    // to put back.
    if (has_hover) {
      if (sv.persist_level) sv.persist_level->SetLevelHoverWarp(before.hover_level);
      if (sv.persist_player) sv.persist_player->SetHoverWarpVizuPosition(before.hover_position);
    }
    throw;
  }
}

void SaveFile::_RestoreFromSaveText(const std::vector<std::string_view>& f, const std::array<int, 277>& ints,
                                    int guide_progress, bool has_hover, eng::Vec2 hover,
                                    std::optional<SavaParam> record, bool from_death) {
  const int n = static_cast<int>(f.size());
  // Copies as many integers as the array is long, starting at the given field. The numbers were
  // parsed during the check, so this cannot fail.
  auto take = [&](auto& array, int first) {
    for (size_t i = 0; i < array.size(); ++i) array[i] = ints[first + static_cast<int>(i)];
  };
  take(_general_ints, kFieldGeneralInts);
  take(_tool_IDs, kFieldTools);
  take(_item_IDs, kFieldItems);
  take(_item_ID_count, kFieldItemCounts);
  take(_wheel_IDs, kFieldWheelIds);
  take(_wheel_DIs, kFieldWheelDis);
  take(_status_inventory, kFieldStatus);

  ReadFlags(_badges_earned_cache, f[kFieldBadges]);
  ReadFlags(_booleans, f[kFieldBooleans]);

  // The vector may be empty, and ReadFlags fills only entries that exist, so it has to be given
  // its size first.
  if (_visited_region.size() < static_cast<size_t>(kRegions)) _visited_region.resize(kRegions, false);
  // A text without this field clears the flags. Leaving them would carry areas visited in the
  // previously loaded game over into this one.
  if (n > kFieldRegions)
    ReadFlags(_visited_region, f[kFieldRegions]);
  else
    std::fill(_visited_region.begin(), _visited_region.end(), false);

  if (_visited_minimap.size() < static_cast<size_t>(kMinimapCells))
    _visited_minimap.resize(kMinimapCells, false);
  if (n > kFieldMinimap)
    ReadFlags(_visited_minimap, f[kFieldMinimap]);
  else
    std::fill(_visited_minimap.begin(), _visited_minimap.end(), false);

  // Fills the lists the mission loader has sized and does not resize them; a text without the
  // field sets every flag to false.
  auto missions = [&](std::array<std::vector<bool>, kMissionSlots>& lists, int field) {
    if (n > field) {
      DealMissionFlags(lists, f[field]);
    } else {
      for (auto& list : lists) std::fill(list.begin(), list.end(), false);
    }
  };
  missions(mission_appearance, kFieldMissionAppear);
  missions(mission_complete, kFieldMissionComplete);

  guideSeqProgress = guide_progress;
  // Unlike the visited areas, the guide choice is left as it is when an older text does not have
  // it.
  if (n > kFieldGuideChoice) GuideChoiceFlag() = ParseBoolText(f[kFieldGuideChoice]);

  const CoreServices& sv = QM2::services;
  if (has_hover) {
    if (sv.persist_level) sv.persist_level->SetLevelHoverWarp(std::string(f[kFieldHoverLevel]));
    if (sv.persist_player) sv.persist_player->SetHoverWarpVizuPosition(hover);
  }
  // Without a record (a text of 290 or fewer fields) both the account record and the super-armour
  // flag stay as they are.
  if (record) {
    _saveParam = std::move(record);
    TestMgr::bHegemony = _saveParam->bHegemony;
  }

  // Slot counting looks every held item up, so an item the table does not know refuses the text
  // here, before the player and the displays have changed.
  SLOTS_MAX = GeneralInt(SE::NUM_ITEM_SLOTS);
  _CountSlotsUsed();

  // Needs the general integers taken above, as the maxima are worked out from the rubies and gems.
  RestorePlayerVitals();

  // Set before the wheel is told to redraw, so that the tool display can show the loaded tool
  // rather than the previous one.
  tool_hud_ID = GeneralInt(SE::EQUIPPED_ID);
  tool_hud_DI = GeneralInt(SE::EQUIPPED_DI);
  if (sv.inventory_wheel) {
    sv.inventory_wheel->UpdateToolHudGraphics(true, false, true);
    sv.inventory_wheel->UpdateWheelGraphics();
  }

  if (sv.persist_player) {
    sv.persist_player->ChangePaletteAndStats(VIZU_PALETTE_GROUP::ARMOR, GeneralInt(SE::EQUIPPED_ARMOR),
                                             from_death);
    sv.persist_player->ChangePaletteAndStats(VIZU_PALETTE_GROUP::BAT, GeneralInt(SE::EQUIPPED_BAT),
                                             from_death);
    sv.persist_player->EnableAbilitiesBasedOnInv(_status_inventory);
  }
  if (sv.money_counter)
    sv.money_counter->UpdateGraphic(PickupLogic_PICKUP_CLASS::Q1_RAI, GeneralInt(SE::MONEY), false, false);

  if (sv.persist_player)
    sv.persist_player->ChangePaletteAndStats(VIZU_PALETTE_GROUP::HAIR, GeneralInt(SE::HAIR_COLOR),
                                             from_death);
  if (QM2::vizu_script) {
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::STATUS_BUFF_RESETS, 0.f);
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::EXTINGUISH_LIGHT_SILENT, 0.f);
  }

  // The preference says "lights open", the setting wants "disabled", hence the comparison with 0.
  // A preference that was never set counts as disabled.
  const bool lighting_disabled = eng::engine().prefs().GetInt("OPT_LIGHTS_OPEN", 0) == 0;
  if (sv.persist_level) sv.persist_level->VideoSettings_Set("lighting_effects", lighting_disabled);

  // ---- the saved room ----
  const std::string room(f[kFieldRoom]);
  // The level load comes last, when the model, the player and the displays already hold the saved
  // values.
  if (from_death) {
    QM2::LoadLevel(room, 9000, eng::Vec3{}, false, 1.5f, false, false);
  } else {
    if (sv.enable_aspect_adjuster_fix) sv.enable_aspect_adjuster_fix();
    QM2::LoadLevel(room, 9000, eng::Vec3{}, false, 2.f, false, true);
  }
}

// The player's hit points and stamina and their displays, from the loaded numbers.
void SaveFile::RestorePlayerVitals() {
  const CoreServices& sv = QM2::services;
  const int hp = GeneralInt(SE::HP);
  // 60 points plus 4 for each ruby, at most 280, which is reached at 55 rubies. The arithmetic is
  // 64-bit because the count comes from the text and a huge number must not overflow before the
  // cap.
  const int max_hp =
      static_cast<int>(std::min<int64_t>(4LL * GeneralInt(SE::HEART_RUBIES_COLLECTED) + 60, 280));
  // 125 plus 15 for each gem, at most 620, which is reached at 33 gems (495 + 125).
  const float max_stamina =
      static_cast<float>(std::min<int64_t>(15LL * GeneralInt(SE::STAMINA_GEMS_COLLECTED) + 125, 620));
  if (sv.player_vitals) {
    sv.player_vitals->SetHp(hp);
    sv.player_vitals->SetMaxHp(max_hp);
    sv.player_vitals->SetMaxStamina(max_stamina);
    sv.player_vitals->SetStamina(max_stamina * 0.5f);
  }
  if (sv.heart_hud) sv.heart_hud->J_UpdateHealth(hp, max_hp, false, true);
  if (sv.stamina_hud) sv.stamina_hud->J_InitializeStaminaHud(max_stamina);
}

// ---------------------------------------------------------------------------------------------
// New-game text

std::string SaveFile::_NS_CreateEmptySaveString(bool is_settings) {
  // Returns before anything is touched: asking for empty settings must not reset the guide choice
  // or the account record.
  if (is_settings) return {};
  GuideChoiceFlag() = false;
  initSaveParam();

  std::array<int, kGeneralInts> general{};
  general[static_cast<int>(SE::HP)] = kNewGameHp;
  // Becomes SLOTS_MAX on loading, so a new game has 8 item slots and not the 22 that the field is
  // initialised with.
  general[static_cast<int>(SE::NUM_ITEM_SLOTS)] = 8;
  std::array<int, kStatusSlots> status{};
  for (auto [entry, value] : kNewGameStatus) status[entry] = value;
  const std::array<int, kToolSlots> tools{};
  const std::array<int, kItemSlots> items{};
  const std::array<int, kWheelSlots> wheel{};

  std::string out;
  out.reserve(static_cast<size_t>(kMinimapCells) + 8192);
  out += "cutscene_intro";
  AppendInts(out, general);
  AppendInts(out, tools);
  AppendInts(out, items);
  // The second run of zeros is the item counts; in the same way the second wheel run below is the
  // data indexes.
  AppendInts(out, items);
  AppendInts(out, wheel);
  AppendInts(out, wheel);
  AppendInts(out, status);
  out += ',' + std::string(kBadges, '0');
  out += ',' + std::string(kBooleans, '0');
  out += ',' + std::string(kRegions, '0');
  out += ',' + std::string(kMinimapCells, '0');
  // The number of zeros comes from the mission lists of the model, so these must have been sized
  // before a new-game text is made, or the field is too short.
  AppendMissionFlags(out, mission_appearance, true);
  AppendMissionFlags(out, mission_complete, true);
  // Fields 283 to 289: guide progress 0, no hover room, position 0 and 0, guide choice False, then
  // the empty and the "0" field.
  out += ",0,,0,0,False,,0";
  out += ',' + SavaParamToJson(*_saveParam) + ',';
  return out;
}

// ---------------------------------------------------------------------------------------------
// Saving and loading slots

void SaveFile::SaveGame() {
  const CoreServices& sv = QM2::services;
  if (sv.save_circle) sv.save_circle->InformStringEvent("save_anim");
  if (sv.persist_director) sv.persist_director->DisallowPausingAndMenus(3.f);
  // Not a plain read: it folds the play seconds in and copies live values into the model, and it
  // throws when a room name holds a comma, in which case the slot keeps its old text.
  const std::string text = _NS_CompactSaveDataAsString();
  if (!QM2::save_data_handler) throw std::logic_error("SaveFile: the save-file store is not created yet");
  QM2::save_data_handler->save(text, "file_" + std::to_string(save_file_index));  // caches it once written
}

void SaveFile::setFileStringData(int i, const std::string& saveData) {
  std::string text = saveData;
  if (text.empty()) {
    if (!QM2::save_file) throw std::logic_error("SaveFile: the save model is not created yet");
    // This is a static method, so the new-game text is made by the one live model, whose account
    // record and guide choice are reset along with it.
    text = QM2::save_file->_NS_CreateEmptySaveString(false);
  }
  WriteSlot(i, text);
}

std::string SaveFile::_NS_LoadData(const std::string& file_name, bool is_settings) {
  if (!QM2::save_data_handler) throw std::logic_error("SaveFile: the save-file store is not created yet");
  std::string loaded;
  // Three outcomes: a text is returned as it is; an empty file yields the starting text without
  // writing it here; a failed load yields the starting text and also stores it under the name.
  if (QM2::save_data_handler->load(loaded, file_name)) {
    if (!loaded.empty()) return loaded;
    return _NS_CreateEmptySaveString(is_settings);
  }
  std::string fresh = _NS_CreateEmptySaveString(is_settings);
  QM2::save_data_handler->saveFresh(fresh, file_name);
  return fresh;
}

// ---------------------------------------------------------------------------------------------
// Partial rewrites of the current slot's text

void SaveFile::AccessibilitySave() {
  if (!QM2::vizu_script) {
    eng::Log::Error("SaveFile.AccessibilitySave: the player is not registered; nothing was written", kWhere);
    return;
  }
  const int slot = RewriteSlot();
  // Works on the slot's last saved text and not on the live model, so changing an option does not
  // save the progress made since.
  std::vector<std::string> pieces = SplitAllOwned(getFileStringData(slot));
  if (static_cast<int>(pieces.size()) <= kFieldBooleans)
    throw std::invalid_argument("SaveFile.AccessibilitySave: slot " + std::to_string(slot) +
                                " holds no save text with booleans; nothing was written");
  std::string& bools = pieces[kFieldBooleans];
  // Pads a short flag field to 1,040 characters, so the fixed positions up to 1000 below lie
  // inside it.
  if (bools.size() < static_cast<size_t>(kBooleans)) bools.resize(kBooleans, '0');

  IVizuScript* vizu = QM2::vizu_script;
  using Q = VIZU_QUERY_STATUS;
  const std::pair<int, Q> positions[] = {
      {989, Q::ACCESS_MESSAGE},        {990, Q::ACCESS_SCREEN_SHAKE},   {991, Q::ACCESS_BUBBLE_TILT},
      {993, Q::ACCESS_COOKING_HALF},   {994, Q::ACCESS_ATTACK_STAMINA}, {995, Q::ACCESS_INSTANT_EAT},
      {996, Q::ACCESS_COMBO_GUARD},    {997, Q::ACCESS_ENERGY},         {998, Q::ACCESS_FISHING_NORM},
      {999, Q::ACCESS_NO_DMG_DEGRADE}, {1000, Q::ACCESS_TYPE_B_CHARGE},
  };
  for (auto [pos, query] : positions) bools[pos] = vizu->QueryStatus(query) ? '1' : '0';

  const int activated = TranslateSaveIndex("ACTIVATED_ACCESS");
  // Done once, when the first of these five options is on. The other options, such as screen
  // shake, do not count as activating.
  if (!GetBool(activated) &&
      (vizu->QueryStatus(Q::ACCESS_ATTACK_STAMINA) || vizu->QueryStatus(Q::ACCESS_INSTANT_EAT) ||
       vizu->QueryStatus(Q::ACCESS_COMBO_GUARD) || vizu->QueryStatus(Q::ACCESS_ENERGY) ||
       vizu->QueryStatus(Q::ACCESS_NO_DMG_DEGRADE))) {
    // The mark goes into the text, and the next line sets the model's boolean too; otherwise the
    // model would still count as not activated the next time.
    bools[988] = '1';
    MarkBool(activated, true);
  }
  WriteSlot(slot, JoinWithCommas(pieces));
}

void SaveFile::EndGameSave() {
  const int slot = RewriteSlot();
  std::vector<std::string> pieces = SplitAllOwned(getFileStringData(slot));
  if (static_cast<int>(pieces.size()) <= kFieldBooleans)
    throw std::invalid_argument("SaveFile.EndGameSave: slot " + std::to_string(slot) +
                                " holds no save text with booleans; nothing was written");
  std::string& bools = pieces[kFieldBooleans];
  if (bools.size() < 6) bools.resize(6, '0');
  // Either an earlier clear without upgrades is on record, or this game has collected neither
  // rubies nor gems.
  const bool zero_run = GetBoolByName("ZERO_RUN_CLR") || (GeneralInt(SE::HEART_RUBIES_COLLECTED) == 0 &&
                                                          GeneralInt(SE::STAMINA_GEMS_COLLECTED) == 0);
  const bool varidi2 = GetBoolByName("VARIDI2_CLR") || OC_Exists("prevailed_varidi2");
  // The first six booleans are replaced as a block, with the third always set. A run without
  // upgrades and without the varidi2 win gives "001100".
  const char marks[6] = {'0', '0', '1', zero_run ? '1' : '0', varidi2 ? '1' : '0', '0'};
  for (int i = 0; i < 6; ++i) bools[i] = marks[i];

  std::optional<int> played = eng::TryParseInt(pieces[kFieldGeneralInts]);
  if (!played)
    throw std::invalid_argument("SaveFile.EndGameSave: the play time of slot " + std::to_string(slot) +
                                " is not a whole number; nothing was written. Culprit: " + Shown(pieces[1]));
  // Adds the unsaved seconds to the time in the text only. The model's SECS_PLAYED and the clock
  // are left alone, so a later full save still counts these seconds, once.
  const int64_t secs = static_cast<int64_t>(*played) + UnsavedSeconds();
  pieces[kFieldGeneralInts] = std::to_string(std::min<int64_t>(secs, kPlayTimeCapEndGame));
  WriteSlot(slot, JoinWithCommas(pieces));
}

void SaveFile::SaveUserParam() {
  const int slot = save_file_index;
  // Unlike the other partial rewrites, an index outside 0 to 3 is not mapped to slot 3: nothing is
  // written.
  if (slot < 0 || slot > 3) {
    eng::Log::Error("保存失败,保存文件名为空", kWhere);
    return;
  }
  const std::string text = getFileStringData(slot);
  std::vector<std::string_view> pieces = _SplitSaveText(text, ',', kSaveTextFields);
  if (!_saveParam) initSaveParam();
  const std::string json = SavaParamToJson(*_saveParam);
  std::string out;
  out.reserve(text.size() + json.size() + 1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Only a text with all 291 fields has a record to replace. Its last piece is the old JSON with
    // the final comma; the new JSON takes its place and the loop adds the comma again.
    const bool last = i + 1 == pieces.size() && pieces.size() == static_cast<size_t>(kSaveTextFields);
    if (last)
      out += json;
    else
      out += pieces[i];
    out += ',';
  }
  WriteSlot(slot, out);
}

std::string SaveFile::_DebugExtraStubSaveValues() {
  std::string out;
  // Each field starts with a comma, so the result is meant to follow other text; on its own it
  // would split into 301 pieces, the first one empty.
  for (int i = 0; i < 300; ++i) out += ",9999999";
  return out;
}
