/*
 * Holds the state of the running game: numbered booleans and integers, badges, play time and sets
 * of object codes, along with the cached slot texts. The constructor must read the booleans sheet
 * first, since it gives each name the index that TranslateSaveIndex later looks up. MarkBool is
 * the write that also triggers the mission check, while range clears and the debug override change
 * values silently. Regeneration and the speed-run badge both build on PlayTimeSeconds, which adds
 * the time since loading to the stored seconds.
 */
#include "core/save_file.h"

#include <algorithm>
#include <stdexcept>

#include "core/csv_reader.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"

namespace {

// An empty text counts as all digits, and a sign does not, so "-3" is looked up as a name.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// substr shortens itself to the text's length, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and account record

SaveFile::SaveFile() {
  SLOTS_MAX = 22;
  minimap_size = kMinimapSize;
  _curr_gfx_setting = GFX_SETTING::VSYNC_OFF_60;
  _general_ints.fill(0);
  _booleans.fill(false);

  _bool_names_by_index.assign(kBooleans, std::string());
  std::vector<CSVRow> rows = CSVReader::Read(kBoolSheet);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& id = CSVReader::Cell(rows[r], "ID");
    if (id.empty()) continue;
    // The index comes from the row's position, so a row with an empty ID still uses up a number:
    // rows A, empty, B give A index 2 and B index 4. Removing or moving a row renumbers the names
    // after it.
    const int index = static_cast<int>(r) + 2;
    // This check must come before the name table is written below, because operator[] does not
    // check its range.
    if (index >= kBooleans)
      throw std::out_of_range("The booleans sheet names more than " + std::to_string(kBooleans - 2) +
                              " booleans; culprit: " + id);
    if (!_bool_id_map.emplace(id, index).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
    _bool_names_by_index[index] = id;
    if (StartsWith(id, "MOON") || StartsWith(id, "HEART") || StartsWith(id, "OXY")) _fortune_map[index] = id;
  }

  _tool_IDs.fill(0);
  _item_IDs.fill(0);
  _item_ID_count.fill(0);
  _wheel_IDs.fill(0);
  _wheel_DIs.fill(-1);
  _status_inventory.fill(0);
  _badges_earned_cache.fill(false);
  for (auto& l : mission_appearance) l.clear();
  for (auto& l : mission_complete) l.clear();

  _visited_region.assign(kRegions, false);
  _visited_minimap.assign(kMinimapCells, false);
  guideSeqProgress = 0;
}

void SaveFile::initSaveParam() { _saveParam = NewSaveParam(); }

SavaParam SaveFile::NewSaveParam() {
  SavaParam p;
  IPublisherAccount* pub = QM2::services.publisher;
  // The tag has to equal SaveDataHandler::CurrentAccountTag, which load compares it with. Without
  // a publisher it is "0_".
  p.userTag = std::to_string(pub ? pub->ChannelType() : 0) + "_" + (pub ? pub->uid() : std::string());
  p.isTriggerGuidePanel_1 = false;
  p.bHegemony = false;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Slot cache

std::optional<std::string>& SaveFile::_FileCacheRef(int i) {
  // Returns a reference so that callers can assign or reset the cache in place. Any index outside
  // 0 to 3 reaches the settings text, which is why getFileStringData checks its range first.
  switch (i) {
    case 0: return file_0_string_data;
    case 1: return file_1_string_data;
    case 2: return file_2_string_data;
    case 3: return file_3_string_data;
    default: return settings;
  }
}

std::string SaveFile::getFileStringData(int i) {
  if (i < 0 || i > 3) return {};
  return _FileCacheRef(i).value_or(std::string());
}

// ---------------------------------------------------------------------------------------------
// Booleans

int SaveFile::TranslateSaveIndex(std::string_view id) const {
  // A number is returned without a range check: "57" gives 57 whether or not the sheet names it.
  // The at() calls of the callers catch an index that is too large.
  if (AllDigits(id)) return eng::ParseInt(id);  // an empty text fails here
  auto it = _bool_id_map.find(std::string(id));
  if (it == _bool_id_map.end())
    throw std::out_of_range("The given key '" + std::string(id) + "' was not present in the dictionary.");
  return it->second;
}

bool SaveFile::GetBool(int index) const { return _booleans.at(index); }

bool SaveFile::GetBoolByName(std::string_view bool_name) const { return GetBool(TranslateSaveIndex(bool_name)); }

// Returns null for an index out of range and for one without a name, such as 0 and 1, which the
// sheet never fills. The pointer refers to the string inside the table.
const std::string* SaveFile::BoolNameOf(int index) const {
  if (index < 0 || index >= static_cast<int>(_bool_names_by_index.size())) return nullptr;
  const std::string& n = _bool_names_by_index[index];
  return n.empty() ? nullptr : &n;
}

void SaveFile::MarkBool(int index, bool val) {
  _booleans.at(index) = val;
  // The value is stored first so that the mission check sees the new state. The check also runs
  // when the value did not change, and its argument is null for a nameless index.
  DB::missionCheckByFlag(BoolNameOf(index));
}

void SaveFile::DEBUG_OverrideBoolValues(int index, bool val) { _booleans.at(index) = val; }

void SaveFile::_ClearBoolRange(std::string_view first_id, std::string_view last_id) {
  const int first = TranslateSaveIndex(first_id);
  const int last = TranslateSaveIndex(last_id);
  // Both ends are included, and the range follows the row order of the sheet: whatever sits
  // between the two names is cleared too.
  for (int i = first; i <= last; ++i) _booleans.at(i) = false;
}

void SaveFile::SetLocFlag(std::string_view loc_id) {
  // Clearing the whole range first keeps at most one location flag of that range set.
  _ClearBoolRange("IN_EDEN", "IN_NOWHERE");
  _booleans.at(TranslateSaveIndex(loc_id)) = true;
}

// ---------------------------------------------------------------------------------------------
// General integers

int SaveFile::GetInt(int index) const { return _general_ints.at(index); }

void SaveFile::SetGeneralInts(SAVE_ENUMS index, int value) { GeneralInt(index) = value; }

void SaveFile::IncreaseGeneralInts(SAVE_ENUMS index, int amount, int limit) {
  int& v = GeneralInt(index);
  // The sum is formed in 64 bits so that it cannot overflow before it is compared with the limit.
  // With 95 stored, an amount of 10 and a limit of 99, the result is 99. There is no lower bound
  // for negative amounts.
  const long long sum = static_cast<long long>(v) + amount;
  v = sum > limit ? limit : static_cast<int>(sum);
}

void SaveFile::AddToInt(int index, int amount) { _general_ints.at(index) += amount; }

// ---------------------------------------------------------------------------------------------
// Badges

bool SaveFile::GetBadgeStatus(int index) const { return _badges_earned_cache.at(index); }

void SaveFile::SetBadgeStatus(int index, bool val) {
  _badges_earned_cache.at(index) = val;
  if (!val) return;
  // Badge 0 is reported as achievement 33 and the others under their own index. Setting a badge
  // that is already earned reports it again; clearing one reports nothing.
  const int n = index == 0 ? 33 : index;
  eng::Log::Info("客户端上报解锁第" + std::to_string(n) + "成就");
  if (IPublisherAccount* pub = QM2::services.publisher) pub->ReportAchievement(n);
}

// Fills the cache directly, so unlike SetBadgeStatus it reports no achievement.
void SaveFile::DebugGetAllBadges() { _badges_earned_cache.fill(true); }

// ---------------------------------------------------------------------------------------------
// Play clock and regeneration

int SaveFile::UnsavedSeconds() {
  // Fractions are cut off, so 12.9 seconds count as 12, and a load time ahead of the clock counts
  // as 0.
  const double since = eng::time().realtimeSinceStartup - static_cast<double>(time_file_was_loaded);
  return since > 0 ? static_cast<int>(since) : 0;
}

int SaveFile::PlayTimeSeconds() const { return GeneralInt(SAVE_ENUMS::SECS_PLAYED) + UnsavedSeconds(); }

void SaveFile::TriggerRegen() {
  // Numbers the current period of play time: with an interval of 600, second 1250 lies in period
  // 2. The flags are cleared once when the stored number differs, even if several periods have
  // passed.
  const int period = static_cast<int>(static_cast<float>(PlayTimeSeconds()) / REGEN_INTERVAL);
  if (GeneralInt(SAVE_ENUMS::REGEN_ITERATION) == period) return;
  GeneralInt(SAVE_ENUMS::REGEN_ITERATION) = period;
  _ClearBoolRange("REGEN_FIRST", "REGEN_LAST");
}

void SaveFile::GetSpeedRunBadge() {
  // The limit is 4 hours and 1 minute, and exactly 14460 seconds still earns the badge. A missing
  // sound service only skips the sounds; the flag is set regardless.
  if (PlayTimeSeconds() > 14460) return;
  ISaveSound* sound = QM2::services.sound;
  if (sound) sound->PlayGlobalCommonSfx(126, 1.f, 1.f, 2);
  MarkBool(TranslateSaveIndex("SPD_RUN_GET"), true);
  if (sound) sound->PlayGlobalUncommonSfx("victory_fanfare", 1.f, 1.f, 2);
}

// ---------------------------------------------------------------------------------------------
// Object codes

void SaveFile::OC_WriteAndDoGisCmd(const std::string& object_code, const std::string& GIS_cmd,
                                   eng::Vec3 optional_pos) {
  if (GIS_cmd.empty()) {
    OC_Write(object_code);
    return;
  }
  // The interpreter is a hook in QM2::services that may be unset, so it is tested before the call
  // and the error names the command that could not run.
  if (!QM2::services.gis_process_instructions)
    throw std::runtime_error("OC_WriteAndDoGisCmd: the script interpreter is not available to run: " + GIS_cmd);
  QM2::services.gis_process_instructions(GIS_cmd, optional_pos);
}

// Three separate sets follow: ordinary, persistent and xtreme codes. The same text can be in one
// and absent from another, and erasing an absent code does nothing.
void SaveFile::OC_Write(const std::string& code) { _object_codes.insert(code); }
void SaveFile::OC_Erase(const std::string& code) { _object_codes.erase(code); }
bool SaveFile::OC_Exists(const std::string& code) const { return _object_codes.count(code) != 0; }
void SaveFile::POC_Write(const std::string& code) { _persistent_object_codes.insert(code); }
void SaveFile::POC_Erase(const std::string& code) { _persistent_object_codes.erase(code); }
bool SaveFile::POC_Exists(const std::string& code) const { return _persistent_object_codes.count(code) != 0; }
void SaveFile::XOC_Write(const std::string& code) { _xtreme_object_codes.insert(code); }
bool SaveFile::XOC_Exists(const std::string& code) const { return _xtreme_object_codes.count(code) != 0; }
void SaveFile::XOC_Clear() { _xtreme_object_codes.clear(); }

bool SaveFile::OC_ShouldISpawn(const std::string& object_code, const std::string& ql_condition) {
  // The object code decides only when no condition is given; otherwise the condition alone does,
  // even if the code has been written.
  if (ql_condition.empty()) return !OC_Exists(object_code);
  return QL_EvaluateExpression(std::string_view(ql_condition));
}

void SaveFile::ClearObjectCodes(bool deep_clear) {
  // Persistent codes go only with a deep clear, and the xtreme codes survive both kinds until
  // XOC_Clear.
  _object_codes.clear();
  if (deep_clear) _persistent_object_codes.clear();
}

void SaveFile::SelectiveDeleteObjectCodes(const std::string& target_to_delete) {
  _selective_delete_help_var = target_to_delete;
  for (auto it = _object_codes.begin(); it != _object_codes.end();) {
    // Matches anywhere in the code: "room1" removes "room1_chest" and also "room12_door", and an
    // empty target removes every ordinary code. erase returns the next element, so the iterator
    // advances only when nothing was removed.
    if (it->find(target_to_delete) != std::string::npos)
      it = _object_codes.erase(it);
    else
      ++it;
  }
}
