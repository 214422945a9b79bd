#pragma once
// The one save model of the game: every piece of progress that survives a room change or a save.
// Exactly one instance lives in QM2::save_file for the whole run; loading a save overwrites its
// fields instead of making a new one. Slot cache, play clock and album states are static.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/game_enums.h"
#include "engine/core/math.h"

// One marker the player placed on the map-tip panel.
struct MapTipPointData {
  int Id = 0;
  int x = 0;
  int y = 0;
  bool operator==(const MapTipPointData&) const = default;
  // map markers: a new record with the same three values; copy the three values from another
  MapTipPointData Clone() const { return *this; }
  void SetValue(const MapTipPointData& other) { *this = other; }
};

// The account record kept in the last field of a save text (as JSON).
struct SavaParam {
  std::string userTag;  // channel number + "_" + user id of the owning account
  bool isTriggerGuidePanel_1 = false;
  bool bHegemony = false;  // super-armour accessibility option
  std::vector<MapTipPointData> mapPointDataList;
  bool operator==(const SavaParam&) const = default;
};

class SaveFile {
 public:
  // Index into _general_ints (the first 25 of 64 are named).
  enum class SAVE_ENUMS : int {
    SECS_PLAYED = 0,
    HP = 1,
    HEART_RUBIES_COLLECTED = 2,
    STAMINA_GEMS_COLLECTED = 3,
    EQUIPPED_ID = 4,
    EQUIPPED_DI = 5,
    EQUIPPED_ARMOR = 6,
    EQUIPPED_BAT = 7,
    MOONSTONES_TOTAL = 8,
    MOONSTONES_CURR = 9,
    MONEY = 10,
    MONEY_TOTAL = 11,
    NUM_ITEM_SLOTS = 12,
    REGEN_ITERATION = 13,
    HAIR_COLOR = 14,
    TIMES_COOKED = 15,
    RECYCLER_GAINS = 16,
    MAP_BATTLE_COUNT = 17,
    EAT_COUNT = 18,
    QUICK_HITS = 19,
    CHARGED_HITS = 20,
    FISH_CAUGHT = 21,
    BOXES_BROKEN = 22,
    PREY_HUNTED = 23,
    TOTAL_PERCENT = 24,
  };
  enum class GFX_SETTING : int {
    VYSNC_ON_FULL = 0,
    VSYNC_ON_HALF = 1,
    VSYNC_OFF_60 = 2,
    VSYNC_OFF_UNLOCKED = 3
  };
  enum class SAVE_DATA_TYPE : int { ITEMS = 0, TOOLS = 1 };
  enum class ITEM_FILTER_TYPE : int { HEALING = 0, HARMFUL = 1 };

  static constexpr int kToolSlots = 20;
  static constexpr int kItemSlots = 64;
  static constexpr int kWheelSlots = 8;
  static constexpr int kGeneralInts = 64;
  static constexpr int kBooleans = 1040;
  static constexpr int kStatusSlots = 48;
  static constexpr int kBadges = 48;
  static constexpr int kRegions = 6;
  static constexpr int kMinimapSize = 22;
  static constexpr int kMinimapMaps = 857;
  static constexpr int kMinimapCells = kMinimapSize * kMinimapSize * kMinimapMaps;  // 414,788
  static constexpr int kMissionSlots = 154;
  static constexpr const char* kBoolSheet = "Data/Quillmere 2 - Spread Sheets - q1_bools";

  // ---- instance fields, in declaration order ----
  std::array<int, kToolSlots> _tool_IDs{};
  std::array<int, kItemSlots> _item_IDs{};
  std::array<int, kItemSlots> _item_ID_count{};
  std::array<int, kWheelSlots> _wheel_IDs{};
  std::array<int, kWheelSlots> _wheel_DIs{};
  int tool_hud_ID = 0;
  int tool_hud_DI = 0;
  int gales_using_item_ID = 0;
  int gales_using_item_DI = 0;
  int SLOTS_USED = 0;
  int SLOTS_MAX = 22;
  std::array<int, kGeneralInts> _general_ints{};
  std::array<bool, kBooleans> _booleans{};
  std::unordered_map<std::string, int> _bool_id_map;  // boolean ID name -> index
  std::unordered_map<int, std::string> _fortune_map;  // index -> ID, for MOON*, HEART*, OXY*
  std::array<int, kStatusSlots> _status_inventory{};
  std::array<bool, kBadges> _badges_earned_cache{};
  std::vector<bool> _visited_region;   // 6 entries; empty = missing
  std::vector<bool> _visited_minimap;  // 22 x 22 x 857 entries; empty = missing
  int minimap_size = kMinimapSize;
  // Per mission, condition flags (appended to by the mission loader; two per condition id after start-up).
  std::array<std::vector<bool>, kMissionSlots> mission_appearance;
  std::array<std::vector<bool>, kMissionSlots> mission_complete;
  int guideSeqProgress = 0;
  std::optional<SavaParam> _saveParam;  // null until first needed; use saveParam()/set_saveParam()
  GFX_SETTING _curr_gfx_setting = GFX_SETTING::VSYNC_OFF_60;
  bool flashing_disabled = false;
  bool smoothcam_enabled = false;
  int moveButtonDisplayType = 0;
  int longPressInteractionType = 0;
  bool eulaAgreement = false;
  std::unordered_set<std::string> _object_codes;             // per visit
  std::unordered_set<std::string> _persistent_object_codes;  // persistent
  std::unordered_set<std::string> _xtreme_object_codes;      // cleared only on request
  std::string _selective_delete_help_var;

  // ---- static fields ----
  static inline int save_file_index = 0;
  static inline std::optional<std::string> file_0_string_data;
  static inline std::optional<std::string> file_1_string_data;
  static inline std::optional<std::string> file_2_string_data;
  static inline std::optional<std::string> file_3_string_data;
  static inline std::optional<std::string> settings;
  static inline float time_file_was_loaded = 0.f;   // real time from which unsaved play time counts
  static inline float time_on_file_previous = 0.f;  // real time of the director's last clock check
  static inline float REGEN_INTERVAL = 1800.f;
  static inline std::array<int, 400> albumStatus{};

  // ---- construction and account record ----
  // Reads the booleans sheet (kBoolSheet) through CSVReader; a missing sheet is an error.
  SaveFile();
  // The account record becomes NewSaveParam().
  void initSaveParam();
  // A new account record for the account logged in (its tag: channel + "_" + user id).
  static SavaParam NewSaveParam();
  // The account record property (null = std::nullopt).
  std::optional<SavaParam>& saveParam() { return _saveParam; }
  void set_saveParam(std::optional<SavaParam> p) { _saveParam = std::move(p); }

  // ---- slot cache (static) ----
  static int SaveFileIndex() { return save_file_index; }
  static void SetSaveFileIndex(int i) { save_file_index = i; }
  // The cached text of slot i (0 to 3; "" while not loaded); "" for any other i.
  static std::string getFileStringData(int i);
  // Writes the text to slot "file_" + i through the save store, which caches it for slot i (0 to 3)
  // once it is on the disk; a null or empty text is replaced by the new-game text (defined with the
  // save text).
  static void setFileStringData(int i, const std::string& saveData);
  // The cache of slot i (0 to 3), else `settings`.
  static std::optional<std::string>& _FileCacheRef(int i);

  // ---- booleans ----
  int TranslateSaveIndex(std::string_view save_index_id) const;
  bool GetBool(int index) const;
  bool GetBoolByName(std::string_view bool_name) const;
  void MarkBool(int index, bool val);
  void DEBUG_OverrideBoolValues(int index, bool val);
  std::array<bool, kBooleans>& DebugRetrieveBoolArray() { return _booleans; }
  void SetLocFlag(std::string_view loc_id);
  // First ID name mapped to the index, or nullptr when none.
  const std::string* BoolNameOf(int index) const;

  // ---- general integers ----
  int GetInt(int index) const;
  void SetGeneralInts(SAVE_ENUMS index, int value);
  void IncreaseGeneralInts(SAVE_ENUMS index, int amount, int limit);
  void AddToInt(int index, int amount);
  int& GeneralInt(SAVE_ENUMS e) { return _general_ints.at(static_cast<int>(e)); }
  int GeneralInt(SAVE_ENUMS e) const { return _general_ints.at(static_cast<int>(e)); }

  // ---- badges ----
  bool GetBadgeStatus(int index) const;
  void SetBadgeStatus(int index, bool val);
  void DebugGetAllBadges();

  // ---- play clock and regeneration ----
  // Whole seconds of real time since time_file_was_loaded (0 when negative).
  static int UnsavedSeconds();
  // SECS_PLAYED + UnsavedSeconds().
  int PlayTimeSeconds() const;
  void TriggerRegen();
  void GetSpeedRunBadge();

  // ---- object codes ----
  void OC_WriteAndDoGisCmd(const std::string& object_code, const std::string& GIS_cmd,
                           eng::Vec3 optional_pos);
  void OC_Write(const std::string& code);
  void OC_Erase(const std::string& code);
  bool OC_Exists(const std::string& code) const;
  void POC_Write(const std::string& code);
  void POC_Erase(const std::string& code);
  bool POC_Exists(const std::string& code) const;
  void XOC_Write(const std::string& code);
  bool XOC_Exists(const std::string& code) const;
  void XOC_Clear();
  bool OC_ShouldISpawn(const std::string& object_code, const std::string& ql_condition);
  void ClearObjectCodes(bool deep_clear);
  void SelectiveDeleteObjectCodes(const std::string& target_to_delete);

  // ---- QL conditions ----
  // A null expression (std::nullopt / nullptr overload) is false; faults throw std::runtime_error.
  bool QL_EvaluateExpression(std::string_view expression);
  bool QL_EvaluateExpression(const char* expression);

  // ---- inventory ----
  void AddItemToolOrStatusIdToInventory(int item_id, int quantity, bool ignore_ADDED_GIS);
  void RemoveItemToolOrStatusIdFromInventory(int item_id, int quantity);
  int HowMuchCanBeAdded(int item_id, int quantity) const;
  bool HasItem(int item_id, int count) const;
  void ApplyPickupEffect(PickupLogic_PICKUP_CLASS currency, int amount);
  void DEBUG_MoneySetDirect(int amount);
  // Live arrays (writes change the model); an empty span is "none". The Q1_MISSIONS lists and the
  // all-tools list are fresh copies refilled on every call.
  std::span<int> FetchData(MenuLogic_MENU_TYPE menu_type, bool is_left_pane, std::string_view unused = {});
  bool SwapItemOrTools(SAVE_DATA_TYPE type, int index1, int index2);
  void CompressItemIndexes();
  int SellToolEquippedItem();
  void UsedUpItem();
  void GIS_Equip(int item_id);
  void GIS_WheelEquip(int item_id, int wheel_index);
  void Debug_EmptyInventory();
  std::vector<int> FilterInventoryString(std::string_view f1, std::string_view f2,
                                         const std::vector<int>* slots = nullptr) const;
  std::vector<int> FilterInventoryEnum(ITEM_FILTER_TYPE type, const std::vector<int>* slots = nullptr) const;
  std::string FetchNameRequest(std::string_view request) const;
  void _CountSlotsUsed();

  // --- save text, settings and album ---
  // The save text: 291 comma-separated fields, a final comma after field 290 (the account record as
  // JSON, which may hold commas itself). Texts of 279 to 290 fields (older saves) are accepted.
  static constexpr int kSaveTextFields = 291;
  static constexpr int kSaveTextMinFields = 279;
  static constexpr int kPlayTimeCapWriter = 3602342;   // the writer's cap on SECS_PLAYED
  static constexpr int kPlayTimeCapEndGame = 3602439;  // EndGameSave's cap
  static constexpr int kAlbumSize = 400;

  // The writer: folds the unsaved play seconds into SECS_PLAYED (restarting the clock), copies the
  // live values in and builds the text. A room or hover-warp name holding a comma throws.
  std::string _NS_CompactSaveDataAsString();
  // The reader: checks the whole text first (field count, a plain room name, numbers where numbers
  // belong, a readable account record) and throws std::invalid_argument, leaving the model as it was, when
  // the text is refused; then restores the model and the player and loads the saved room at door
  // 9000. A text whose account record cannot be read is set aside like a slot of another account
  // (error copy, "SaveError" view, the slot gets a new game) before the error is thrown.
  void _NS_ProcessSaveDataString(const std::string& save_data_string, bool from_death);
  // The reader's checks alone, nothing changed: empty when the reader would take the text, else
  // why it would refuse it (an account record that cannot be read among the reasons).
  static std::string SaveTextProblem(std::string_view text);
  // The new-game text (an empty text with is_settings); also clears the touch-guide choice and gives
  // the model a new account record for the current account.
  std::string _NS_CreateEmptySaveString(bool is_settings);
  // A new game's hit points (its maxima follow from nothing collected).
  static constexpr int kNewGameHp = 30;
  // Hands the player its hit points and stamina from the loaded numbers (maxima from the hearts
  // and gems collected, stamina at half) and updates the two displays.
  void RestorePlayerVitals();
  // Plays the save point's save animation, blocks pausing for 3 s and writes the current slot.
  void SaveGame();
  // Loads a named text through the store; a missing or rejected one is replaced by a new-game text
  // (an empty text with is_settings), which is written.
  std::string _NS_LoadData(const std::string& file_name, bool is_settings);
  // Partial rewrites of the current slot's cached text, written back to the slot.
  void AccessibilitySave();
  void EndGameSave();
  void SaveUserParam();
  // A debug text of 300 fields ",9999999".
  static std::string _DebugExtraStubSaveValues();
  // The account record as the save text holds it, and its reader (std::nullopt: not a record).
  static std::string SavaParamToJson(const SavaParam& param);
  static std::optional<SavaParam> SavaParamFromJson(std::string_view json);
  // The piece of a last save-text field that holds the record: up to and including its last "}"
  // (all of it when it has none).
  static std::string_view _SavaParamPiece(std::string_view last_piece);
  // Splits at `sep` into at most `max_pieces` pieces (0: no limit); the last piece keeps the rest.
  static std::vector<std::string_view> _SplitSaveText(std::string_view text, char sep, size_t max_pieces);
  // A plain level name: letters, digits, "_" and "-", not empty.
  static bool IsPlainLevelName(std::string_view name);
  // The reader's second half: restores the model, the player and the room from a checked text.
  void _RestoreFromSaveText(const std::vector<std::string_view>& fields, const std::array<int, 277>& ints,
                            int guide_progress, bool has_hover, eng::Vec2 hover,
                            std::optional<SavaParam> record, bool from_death);

  // Settings text ("KEY:value;" entries) and album text (400 states joined by ";").
  void SetGfxSetting(GFX_SETTING gfx_setting);
  void SetDisableFlash(bool disabled);
  void SetSmoothCam(bool enabled);
  void SetMoveButtonDisplay(int type);
  void SetLongPressInteractionType(int type);
  // The settings text of the current options.
  std::string _SettingsString() const;
  void SettingsSave();
  // Reads the settings text and applies it (sets DB::GAME_LANGUAGE among the other settings).
  void UnpackSettings();
  void UpdateAlbumState(int index, int status);
  void AlbumSave();
  // Reads the album text into albumStatus.
  void UnpackAlbumSave();

  // Game over and the ways back.
  void GoToGameOverScreen();
  void _SummonGameOverScreen();
  void ReloadLastSave();
  void DEBUG_QuitToTitleScreen();
  void DEBUG_ReturnToTutorialArea();
  void _PlayerRestorationAfterDeath();

  // Completion percentage and visited areas.
  void CalculateTotalCompletion();
  bool getVisitedRegion(int index);
  void setVisitedRegion(int index, bool value);
  bool getVisitedMinimap(int map_index, int x, int y);
  void setVisitedMinimap(int map_index, int x, int y, bool value);
  // --- end of save text, settings and album ---

 private:
  bool _Evaluate_QL_BasicPhrase(std::string_view ql_phrase);
  void _ClearBoolRange(std::string_view first_id, std::string_view last_id);

  // inventory internals
  void _AddItemToSaveData(int item_id, int quantity);
  void _AddToolToSaveData(int item_id);
  void _AddStatusItemToData(int item_id);
  void _RemoveItemFromSaveData(int item_id, int quantity);
  void _RemoveToolFromSaveData(int item_id);
  void _SwapDataIndexes(bool tools, int i1, int i2);
  void _CombineDataIndexes(int main_index, int other_index, int item_id);
  bool _FilterTest_ItemHeals(int slot) const;
  void _ClearWheelEntriesFor(int item_id, int slot);

  std::vector<std::string> _bool_names_by_index;  // first ID per index ("" = none)
  std::vector<int> _fetch_scratch;                // backing store of the fresh FetchData lists
};
