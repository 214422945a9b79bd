// Missions: the condition cells of the missions sheet and the progress checks.
#include <cctype>
#include <stdexcept>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"

namespace {

using Cat = ItemGridLogic_MissionConditionCategory;

// Pieces are views into the caller's text, so that text must outlive them. Empty pieces are kept:
// "item,12," gives "item", "12" and "", and empty text gives one empty piece, so the result always
// has an element 0.
std::vector<std::string_view> SplitComma(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t c = s.find(',', start);
    out.push_back(s.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start));
    if (c == std::string_view::npos) break;
    start = c + 1;
  }
  return out;
}

// Separate runs of digits join, so "1 a 2" becomes "12", and a minus sign is dropped. Text without
// digits gives an empty string.
std::string DigitsOf(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string WithoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '"') out += c;
  return out;
}

// Removes every match of the pattern ".xml": any character followed by "xml".
std::string WithoutDotXml(const std::string& s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    // The bound makes sure that all four characters exist before they are skipped. "town.xml"
    // becomes "town", while an "xml" at the very start stays because no character precedes it.
    if (i + 3 < s.size() && s.compare(i + 1, 3, "xml") == 0) {
      i += 4;
      continue;
    }
    out += s[i++];
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An empty list counts as fully set, so a mission without flags reads as appeared or cleared.
bool AllSet(const std::vector<bool>& v) {
  for (bool b : v)
    if (!b) return false;
  return true;
}

void SetAll(std::vector<bool>& v) { v.assign(v.size(), true); }

SaveFile& Save() {
  if (!QM2::save_file) throw std::runtime_error("Missions: the save model does not exist (QM2::save_file is null)");
  return *QM2::save_file;
}

// Returns a reference into the save model, so writing through it changes the saved progress
// directly. A bad index throws.
std::vector<bool>& Appearance(int i) { return Save().mission_appearance.at(i); }
std::vector<bool>& Completion(int i) { return Save().mission_complete.at(i); }

// The shared update of _CheckMissionAppearance and _CheckMissionComplete.
void CheckLineOrVisit(Cat category, const std::vector<std::string>& ids, bool is_or, std::vector<bool>& flags,
                      int line_number, std::string_view level_name, const char* log_prefix,
                      const std::string& mission_name) {
  bool any = false, all = true;
  const std::string level_lower = Lower(level_name);
  for (size_t k = 0; k < ids.size(); ++k) {
    if (category == Cat::visit && Lower(ids[k]) == level_lower) {
      flags.at(k) = true;
      any = true;
      continue;
    }
    if (category == Cat::line && eng::ParseInt(ids[k]) == line_number) {
      flags.at(k) = true;
      any = true;
      continue;
    }
    // A flag left by an earlier call counts as met, which lets an AND condition gather its parts
    // over several lines or visits.
    if (flags.at(k))
      any = true;
    else
      all = false;
  }
  if (is_or ? any : all) {
    // An OR success must fill the flags that never matched too, because AllSet is what later
    // decides that the mission appeared or cleared.
    SetAll(flags);
    eng::Log::Info(std::string(log_prefix) + mission_name);
  }
}

constexpr const char* kAppeared = "ミッション発生！　";
constexpr const char* kCompleted = "ミッション達成！　";
constexpr const char* kEndingCompleted = "エンディングミッション達成！　";

}  // namespace

void DB::missionConditionMaker(std::string_view cell, Cat& category, std::vector<std::string>& ids,
                               std::vector<int>& numbers, bool& is_or) {
  // A cell with no known keyword stays a line condition with empty lists. In CheckLineOrVisit an
  // empty list meets the AND form at once and never meets the OR form.
  category = Cat::line;
  ids.clear();
  numbers.clear();
  auto pieces = SplitComma(cell);
  auto second = [&]() -> std::string_view {
    if (pieces.size() < 2)
      throw std::out_of_range("Mission condition needs a second comma piece: " + std::string(cell));
    return pieces[1];
  };
  // Keywords are searched in the whole cell and the first branch that matches wins, so the order
  // of these tests matters: a cell holding both "line" and "item" is read as lines.
  if (cell.find("line") != std::string_view::npos) {
    category = Cat::line;
    for (size_t k = 1; k < pieces.size(); ++k) {
      auto v = eng::TryParseInt(DigitsOf(pieces[k]));
      if (!v) continue;
      ids.push_back(std::to_string(*v));
      numbers.push_back(1);
    }
  } else if (cell.find("level") != std::string_view::npos) {
    category = Cat::visit;
    ids.push_back(WithoutDotXml(WithoutQuotes(second())));
    numbers.push_back(1);
  } else if (cell.find("item") != std::string_view::npos) {
    category = Cat::item;
    // Ids and counts alternate after the keyword: "item,12,3,15,1" gives ids 12 and 15 with counts
    // 3 and 1. The step of two means that skipping an unreadable id skips its count as well.
    for (size_t k = 1; k < pieces.size(); k += 2) {
      auto v = eng::TryParseInt(DigitsOf(pieces[k]));
      if (!v) continue;
      // Tested after the id has parsed, so a trailing piece that yields no number is passed over
      // instead of throwing.
      if (k + 1 >= pieces.size())
        throw std::out_of_range("Mission item condition lacks the count of its last pair: " + std::string(cell));
      ids.push_back(std::to_string(*v));
      numbers.push_back(eng::ParseInt(DigitsOf(pieces[k + 1])));
    }
  } else if (cell.find("bool") != std::string_view::npos) {
    category = Cat::flag;
    ids.push_back(WithoutQuotes(second()));
    numbers.push_back(1);
  } else if (cell.find("(Beat the Game)") != std::string_view::npos) {
    category = Cat::clear;
    ids.push_back("");
    numbers.push_back(1);
  }
  is_or = cell.find("OR") != std::string_view::npos;
}

bool DB::isMissionApeeared(int mission_index) { return AllSet(Save().mission_appearance.at(mission_index)); }

bool DB::isMissionCleared(int mission_index) { return AllSet(Save().mission_complete.at(mission_index)); }

void DB::_CheckMissionAppearance(const ItemGridLogic_MissionDef& m, int index, int line_number,
                                 std::string_view level_name) {
  CheckLineOrVisit(m.appearanceCategory, m.appearanceId, m.appearanceIsOr, Appearance(index), line_number,
                   level_name, kAppeared, m.mission_name);
}

void DB::_CheckMissionComplete(const ItemGridLogic_MissionDef& m, int index, int line_number,
                               std::string_view level_name) {
  CheckLineOrVisit(m.completeCategory, m.completeId, m.completeIsOr, Completion(index), line_number, level_name,
                   kCompleted, m.mission_name);
}

void DB::missionCheckByLines(int line_number) {
  SaveFile& save = Save();
  for (size_t i = 0; i < MISSION_DEFS.size(); ++i) {
    const auto& m = MISSION_DEFS[i];
    const int idx = static_cast<int>(i);
    // Appearance is handled before completion, so one line can make a mission appear and complete
    // it in the same pass. The empty level name is never read for line conditions.
    if (m.appearanceCategory == Cat::line && !isMissionApeeared(idx)) _CheckMissionAppearance(m, idx, line_number, "");
    if (m.completeCategory == Cat::line && !isMissionCleared(idx) && isMissionApeeared(idx))
      _CheckMissionComplete(m, idx, line_number, "");
    // The ending condition ignores the line number: each line check polls save flag 2, and the
    // mission must already have appeared.
    if (m.completeCategory == Cat::clear && !isMissionCleared(idx) && isMissionApeeared(idx) && save.GetBool(2)) {
      SetAll(Completion(idx));
      eng::Log::Info(std::string(kEndingCompleted) + m.mission_name);
    }
  }
}

void DB::missionCheckByVisit(std::string_view level_name) {
  for (size_t i = 0; i < MISSION_DEFS.size(); ++i) {
    const auto& m = MISSION_DEFS[i];
    const int idx = static_cast<int>(i);
    // The line number 0 is a filler, since visit conditions compare level names only, without
    // regard to case.
    if (m.appearanceCategory == Cat::visit && !isMissionApeeared(idx)) _CheckMissionAppearance(m, idx, 0, level_name);
    if (m.completeCategory == Cat::visit && isMissionApeeared(idx) && !isMissionCleared(idx))
      _CheckMissionComplete(m, idx, 0, level_name);
  }
}

void DB::missionCheckByItem() {
  SaveFile& save = Save();
  // Judges the inventory as it is now and stores no partial progress, so an AND condition needs
  // all its items held together. Once the flags are set, losing the items does not undo them.
  auto holds = [&](const std::vector<std::string>& ids, const std::vector<int>& numbers, bool is_or) {
    bool any = false, all = true;
    for (size_t k = 0; k < ids.size(); ++k) {
      const bool has = save.HasItem(eng::ParseInt(ids[k]), numbers.at(k));
      any = any || has;
      all = all && has;
    }
    return is_or ? any : all;
  };
  for (size_t i = 0; i < MISSION_DEFS.size(); ++i) {
    const auto& m = MISSION_DEFS[i];
    const int idx = static_cast<int>(i);
    // Testing the flags first keeps a mission that has already appeared from being logged again.
    if (m.appearanceCategory == Cat::item && !isMissionApeeared(idx) &&
        holds(m.appearanceId, m.appearanceNumber, m.appearanceIsOr)) {
      SetAll(Appearance(idx));
      eng::Log::Info(std::string(kAppeared) + m.mission_name);
    }
    if (m.completeCategory == Cat::item && isMissionApeeared(idx) && !isMissionCleared(idx) &&
        holds(m.completeId, m.completeNumber, m.completeIsOr)) {
      SetAll(Completion(idx));
      eng::Log::Info(std::string(kCompleted) + m.mission_name);
    }
  }
}

void DB::missionCheckByFlag(const std::string* bool_id) {
  // Compares the ids with the one flag name passed in and does not consult the save.
  // missionConditionMaker stores a single id for a flag condition, so the AND and OR forms agree
  // there.
  auto holds = [&](const std::vector<std::string>& ids, bool is_or) {
    bool any = false, all = true;
    for (const auto& id : ids) {
      // A null name matches no id, and the short circuit keeps it from being dereferenced.
      const bool eq = bool_id && id == *bool_id;
      any = any || eq;
      all = all && eq;
    }
    return is_or ? any : all;
  };
  for (size_t i = 0; i < MISSION_DEFS.size(); ++i) {
    const auto& m = MISSION_DEFS[i];
    const int idx = static_cast<int>(i);
    if (m.appearanceCategory == Cat::flag && !isMissionApeeared(idx) && holds(m.appearanceId, m.appearanceIsOr)) {
      SetAll(Appearance(idx));
      eng::Log::Info(std::string(kAppeared) + m.mission_name);
    }
    if (m.completeCategory == Cat::flag && isMissionApeeared(idx) && !isMissionCleared(idx) &&
        holds(m.completeId, m.completeIsOr)) {
      SetAll(Completion(idx));
      eng::Log::Info(std::string(kCompleted) + m.mission_name);
    }
  }
}
