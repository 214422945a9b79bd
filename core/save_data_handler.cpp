/*
 * Maps short names such as "file_2" or "settings" to files and moves texts between them and the
 * caller. Slot names go through StoredName, so saving, loading and deleting all act on the files
 * of the account logged in at that moment. When load meets a bad slot, it hands over to one of two
 * helpers: KeepUnreadable moves away a file that is no envelope, and SetAside copies a text whose
 * account record does not match. The slot texts cached in SaveFile and the notices in
 * kept_unreadable_slots are shared state that save updates after its write.
 */
#include "core/save_data_handler.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/envelope.h"
#include "engine/ui/selectable.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"

namespace {

// Passed with the log calls below as the source of the message.
constexpr const char* kWhere = "SaveDataHandler";

// The match is on a substring, so a name that already carries the account prefix also counts.
// "settings" and "album" do not match and get neither a prefix nor an account check.
bool IsSlotName(std::string_view name) { return name.find("file") != std::string_view::npos; }

// The size test must come first: the subtraction is unsigned and would wrap for a suffix longer
// than the text.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The slot (0 to 3) whose cache a stored name feeds, or -1.
int CachedSlotOf(std::string_view stored_name) {
  // Comparing the end lets plain and prefixed names share this lookup: "file_2" and "0_abc_file_2"
  // both give slot 2.
  for (int i = 0; i < 4; ++i)
    if (EndsWith(stored_name, "file_" + std::to_string(i))) return i;
  return -1;
}

// The file's bytes; a file that exists but cannot be read is an error, never "no file".
std::vector<uint8_t> ReadExisting(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = eng::engine().files().ReadBytes(path);
  // This is not an EnvelopeError, so it passes the handlers in load, loadErrorSave and
  // CopyExistFile, and a file that may be intact is not moved aside.
  if (!bytes) throw std::runtime_error("The save file " + path + " exists but cannot be read");
  return std::move(*bytes);
}

// The account record of a save text, when the text has one. A text has none when it splits into
// fewer than 291 pieces, or when its last piece is empty (an older 290-field text that ends with the
// writer's final comma); otherwise `record` is the record, or empty when it does not read.
struct RecordCheck {
  bool has_record = false;
  std::optional<SavaParam> record;  // empty when has_record and it does not read
  std::string last_piece;
};

// Callers must tell three outcomes apart: no record, a record that reads and one that does not.
// load accepts a text without a record, loadErrorSave refuses it.
RecordCheck CheckRecord(std::string_view text) {
  RecordCheck c;
  std::vector<std::string_view> pieces = SaveFile::_SplitSaveText(text, ',', SaveFile::kSaveTextFields);
  if (pieces.size() < static_cast<size_t>(SaveFile::kSaveTextFields) || pieces.back().empty()) return c;
  c.has_record = true;
  c.last_piece = std::string(pieces.back());
  c.record = SaveFile::SavaParamFromJson(SaveFile::_SavaParamPiece(pieces.back()));
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names

std::string SaveDataHandler::ReplaceChars(const std::string& input) {
  if (input.empty()) return input;
  eng::Log::Info("MD5修正前的uid" + input, kWhere);
  std::string out = input;
  for (char& c : out) {
    // Each character is swapped for exactly one other, so the length stays the same: "ab/c="
    // becomes "abhcp".
    auto it = _charToCharMap.find(c);
    if (it != _charToCharMap.end()) c = it->second;
  }
  eng::Log::Info("MD5修正后的uid" + out, kWhere);
  return out;
}

std::string SaveDataHandler::FileNameUid(const std::string& uid) {
  std::string cleaned = ReplaceChars(uid);
  bool ok = cleaned.find("..") == std::string::npos;
  for (unsigned char c : cleaned) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '-' || c == '_' || c == '.' || c == '+';
    if (!allowed) ok = false;
  }
  if (!ok) {
    std::string shown;
    // Control characters show as '?' in the message. The bytes are read as unsigned because
    // negative values, as in UTF-8 text, would also fall below 0x20.
    for (unsigned char c : uid) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    throw std::invalid_argument(
        "The account id cannot be used in a save file name (only letters, digits and \"-_.+\" may remain "
        "after "
        "the character mapping); nothing was read or written. Culprit: " +
        shown);
  }
  return cleaned;
}

int SaveDataHandler::CurrentChannel() {
  IPublisherAccount* pub = QM2::services.publisher;
  return pub ? pub->ChannelType() : 0;
}

std::string SaveDataHandler::CurrentUid() {
  IPublisherAccount* pub = QM2::services.publisher;
  return pub ? pub->uid() : std::string();
}

// SaveFile::NewSaveParam builds its userTag in the same form, from the raw id. Change both
// together, or load will set aside newly written slots while the account check is on.
std::string SaveDataHandler::CurrentAccountTag() {
  return std::to_string(CurrentChannel()) + "_" + CurrentUid();
}

std::string SaveDataHandler::StoredName(const std::string& filename) {
  if (!IsSlotName(filename)) return filename;
  // Without a publisher, "file_1" becomes "0__file_1": channel 0, an empty id and both
  // underscores.
  return std::to_string(CurrentChannel()) + "_" + FileNameUid(CurrentUid()) + "_" + filename;
}

// ---------------------------------------------------------------------------------------------
// Writing and reading

void SaveDataHandler::save(const std::string& dataToSave, const std::string& filename) {
  // Resolved first, so an id that cannot go into a file name throws before the disk or the cache
  // is touched.
  const std::string stored = StoredName(filename);
  Mgr7151::SaveFileAtomically(FilePath(stored), dataToSave);
  // Only a text that is on the disk becomes the slot's cached text.
  const int slot = CachedSlotOf(stored);
  if (slot >= 0) {
    SaveFile::_FileCacheRef(slot) = dataToSave;
    kept_unreadable_slots.erase(slot);
  }
}

void SaveDataHandler::saveFresh(const std::string& dataToSave, const std::string& filename) {
  const int slot = CachedSlotOf(StoredName(filename));
  // A name that is no slot gives -1. KeepUnreadable records slots from 0 up, so such a name takes
  // the plain save.
  const auto kept = kept_unreadable_slots.find(slot);
  if (kept == kept_unreadable_slots.end()) return save(dataToSave, filename);
  // save erases this entry and would leave the iterator dangling, so the name is copied out and
  // stored again afterwards. If save throws, the entry is still in place.
  const std::string kept_as = kept->second;
  save(dataToSave, filename);
  kept_unreadable_slots[slot] = kept_as;
}

bool SaveDataHandler::load(std::string& outputData, const std::string& filename) {
  const std::string stored = StoredName(filename);
  const std::string path = FilePath(stored);
  if (!eng::engine().files().Exists(path)) return false;

  std::string text;
  try {
    // An envelope without a value loads as an empty text, not as a failure.
    text = eng::ReadEnvelope(ReadExisting(path)).value_or(std::string());
  } catch (const eng::EnvelopeError& e) {
    // Moving the file frees the slot's name, so a fresh text written later cannot overwrite the
    // damaged file.
    KeepUnreadable(stored, e.what());
    return false;
  }

  if (!TestMgr::AccountCheckOn() || !IsSlotName(filename)) {
    outputData = std::move(text);
    return true;
  }

  RecordCheck check = CheckRecord(text);
  if (!check.has_record) {  // an older text without an account record (or with an empty one)
    outputData = std::move(text);
    return true;
  }
  // A record that does not read is never taken for the current account's.
  if (check.record && check.record->userTag == CurrentAccountTag()) {
    outputData = std::move(text);
    return true;
  }
  // The slot file stays where it is and outputData is unchanged. The copy must be complete before
  // false is returned, because the caller may then write a fresh text over the slot.
  SetAside(text, stored);
  return false;
}

bool SaveDataHandler::loadErrorSave(std::string& outputData, const std::string& destination,
                                    const std::string& uid) {
  const eng::Files& files = eng::engine().files();
  if (!files.Exists(destination)) return false;
  std::string text;
  try {
    // SetAside writes its copies as a bare string, so they are read without the envelope.
    // `destination` is used as given, without FilePath.
    text = eng::ReadBareString(ReadExisting(destination));
  } catch (const eng::EnvelopeError&) {
    return false;
  }
  RecordCheck check = CheckRecord(text);
  if (!check.has_record || !check.record) return false;
  // `uid` is compared in its raw form, as in CurrentAccountTag, not in the cleaned form used for
  // file names.
  if (check.record->userTag != std::to_string(CurrentChannel()) + "_" + uid) return false;
  outputData = std::move(text);
  return true;
}

void SaveDataHandler::SetAside(const std::string& text, const std::string& stored_name) {
  Mgr7151* mgr = Mgr7151::Instance();
  if (mgr && mgr->ViewMgr)
    mgr->ViewMgr->OpenView(EnumViewName::SaveError);
  else
    eng::Log::Error("The \"SaveError\" view cannot be shown: there is no port manager", kWhere);

  std::vector<std::string_view> pieces = SaveFile::_SplitSaveText(text, ',', SaveFile::kSaveTextFields);
  eng::Log::Error("存档解析失败:" + std::string(pieces.empty() ? std::string_view() : pieces.back()), kWhere);

  // The time follows the name with no separator: "0__file_1" at second 1000 gives
  // "errorFile_0__file_11000".
  const std::string copy = "errorFile_" + stored_name + std::to_string(Mgr7151::GetTimeUnix());
  Mgr7151::SaveBareStringAtomically(FilePath(copy), text);
}

std::string SaveDataHandler::KeepUnreadable(const std::string& stored_name, const std::string& why) {
  const eng::Files& files = eng::engine().files();
  const std::string base = "unreadable_" + stored_name + "_" + std::to_string(Mgr7151::GetTimeUnix());
  std::string kept = FilePath(base);
  // Two files kept within the same second would share a name, so "_1", "_2" and so on are tried
  // until one is free.
  for (int n = 1; files.Exists(kept); ++n) kept = FilePath(base + "_" + std::to_string(n));
  files.Move(FilePath(stored_name), kept);
  if (const int slot = CachedSlotOf(stored_name); slot >= 0) kept_unreadable_slots[slot] = kept;
  eng::Log::Error("The save file " + FilePath(stored_name) + " is not a valid save (" + why +
                      "); it was kept as " + kept + " and the slot starts afresh",
                  kWhere);
  return kept;
}

// ---------------------------------------------------------------------------------------------
// Migration, deletion and clean-up

void SaveDataHandler::RemoveStaleTempFiles() {
  // Every file of the store sits in the folder itself, so its temporary files do too.
  Mgr7151::RemoveStaleTempFiles("");
}

void SaveDataHandler::CopyExistFile() {
  const eng::Files& files = eng::engine().files();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "file_" + std::to_string(i);
    const std::string old_path = FilePath(name);
    if (!files.Exists(old_path)) continue;
    std::string text;
    try {
      text = eng::ReadEnvelope(ReadExisting(old_path)).value_or(std::string());
    } catch (const eng::EnvelopeError& e) {
      KeepUnreadable(name, e.what());
      continue;
    }
    // save raises on failure, so the old file is deleted only once its text is stored under the
    // account's name. A run that stops in between finds the old file again and repeats the copy.
    save(text, name);
    files.Delete(old_path);
  }
}

void SaveDataHandler::DeleteAllUserFile() {
  // Only the four slot caches are emptied; the settings cache, the error copies and the
  // "unreadable_" files stay.
  for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
  const eng::Files& files = eng::engine().files();
  for (int i = 0; i < 4; ++i) {
    const std::string path = FilePath(StoredName("file_" + std::to_string(i)));
    if (files.Exists(path)) files.Delete(path);
  }
}

// ---------------------------------------------------------------------------------------------
// Panels

void SaveErrorPanel::OnEnable() {
  if (!BtnClose) return;
  // OnEnable can run many times on one panel, and without this each showing would add another
  // listener.
  BtnClose->onClick.RemoveAllListeners();
  BtnClose->onClick.AddListener([] {
    Mgr7151* mgr = Mgr7151::Instance();
    if (mgr && mgr->ViewMgr) mgr->ViewMgr->CloseView(EnumViewName::SaveError);
  });
}
