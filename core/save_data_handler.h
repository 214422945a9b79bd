#pragma once
// SaveDataHandler: stores named texts as files in the persistent data folder: the four save slots
// "file_0" to "file_3", the settings text "settings" and the album text "album". Every file holds
// the save envelope (FileDataX) and is written through the port manager's atomic writer.
//
// Slot files belong to a publisher account: their names carry the channel number and the user id,
// and a slot text carries an account record (its last field) that loading compares with the
// account logged in. A slot of another account, or one whose record cannot be read, is set aside as
// an error copy and the slot starts afresh. An empty record (the last piece of an older 290-field
// text that ends with the final comma) is no record: such a text loads. A slot file that is not a
// valid envelope is kept under a name of its own before the slot is written again.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

class SaveDataHandler {
 public:
  // The slots (0 to 3) whose file was not a valid save this run and was kept aside, with the name it
  // was kept under: the file select tells the player until the slot is saved again.
  static inline std::map<int, std::string> kept_unreadable_slots;

  // Character replacements for user ids in file names.
  static inline const std::map<char, char> _charToCharMap{{'/', 'h'}, {'=', 'p'}, {'#', 'p'}, {'%', 'p'}};

  // A null or empty input unchanged; otherwise the input with the characters of _charToCharMap
  // replaced (both versions are logged).
  static std::string ReplaceChars(const std::string& input);
  // The user id as it goes into a file name: ReplaceChars, then only letters, digits and "-_.+"
  // (and no "..") may remain; anything else throws std::invalid_argument and nothing is written.
  // The empty id (nobody logged in) is allowed.
  static std::string FileNameUid(const std::string& uid);

  // The account of the publisher services (channel 0 and the empty id without them).
  static int CurrentChannel();
  static std::string CurrentUid();
  // Channel number + "_" + the raw user id: the tag a slot's account record must carry.
  static std::string CurrentAccountTag();

  // A name that contains "file" becomes channel + "_" + cleaned user id + "_" + name; others stay.
  static std::string StoredName(const std::string& filename);
  // The file of a stored name, relative to the persistent data folder.
  static std::string FilePath(const std::string& stored_name) { return stored_name + "_save.dat"; }

  // Writes one named text (slot names get the account prefix; once it is on the disk, a slot's text
  // also becomes its cached text). A failed write is raised and leaves the previous file and the
  // cached text as they were.
  void save(const std::string& dataToSave, const std::string& filename);
  // Writes the text a slot starts afresh with when its file could not be loaded: as save, but a slot
  // whose damaged file was kept aside keeps saying so until a game is saved there.
  void saveFresh(const std::string& dataToSave, const std::string& filename);
  // Reads one named text: true with the text; false when there is no file, when the file was not a
  // valid envelope (it is kept as "unreadable_..."), or when the slot was set aside.
  bool load(std::string& outputData, const std::string& filename);
  // The text of the error copy at `destination` when its account record belongs to `uid` on the
  // current channel.
  static bool loadErrorSave(std::string& outputData, const std::string& destination, const std::string& uid);
  // At start: deletes the hidden temporary files that a run killed mid-save left beside the slots
  // (the atomic writer's names only, only in the persistent data folder itself).
  void RemoveStaleTempFiles();
  // Moves slot files of the older, unprefixed naming to the account's names (each slot that exists).
  void CopyExistFile();
  // Deletes the account's four slot files and forgets the cached slot texts.
  void DeleteAllUserFile();

  // Sets a slot's text aside: opens the "SaveError" view, logs "存档解析失败:" + the last piece and
  // writes the error copy "errorFile_" + stored name + Unix seconds, holding the bare text. A failed
  // copy is raised (the slot must then stay as it was).
  static void SetAside(const std::string& text, const std::string& stored_name);
  // Keeps a file that is not a valid envelope under "unreadable_" + stored name + "_" + Unix seconds
  // (+ "_save.dat") and logs it; returns the new file name.
  static std::string KeepUnreadable(const std::string& stored_name, const std::string& why);
};

// The view that tells the player a slot was set aside ("SaveError"). Each time it is shown, its
// close button's listeners are replaced by one that closes the view through the view manager.
class SaveErrorPanel : public eng::Component {
 public:
  eng::Button* BtnClose = nullptr;  // scene data
  void OnEnable() override;
};

// A panel with a content area and a close button (scene data); no behaviour of its own.
class SaveBackPanel : public eng::Component {
 public:
  eng::RectTransform* Content = nullptr;
  eng::Button* BtnClose = nullptr;
};
