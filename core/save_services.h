#pragma once
// What the save model, QL conditions and the table store call on the services of higher layers.
//
// Each interface is implemented by the service named beside it, which stores itself in its QM2
// field and in the matching pointer of QM2::services (the block marked "save model, QL and
// tables" in core/services.h). A pointer left null means the service is not in the scene: the
// display refreshes, sounds and reports are then skipped, while a QL keyword that needs the
// missing service fails with an error that names it.
#include <optional>
#include <functional>
#include <string>
#include <string_view>

#include "core/game_enums.h"
#include "engine/core/math.h"

// LevelBuildLogic (level/level_build_logic.h): room state read by QL and the inventory.
class ISaveLevelState {
 public:
  virtual ~ISaveLevelState() = default;
  // LevelBuildLogic::door_end_id: the arrival door of the current room.
  virtual int GetDoorEndId() const = 0;
  // The last message received by a puzzle id (0 to 24; another id throws std::out_of_range).
  virtual PUZZLE_MSG GetLastPuzzleMessage(int puzzle_id) const = 0;
  // Live pooled instances of a loaded object template (0 for a template not loaded yet).
  virtual int CountLiveTemplateInstances(std::string_view template_name) const = 0;
  // Live liftables of the pool set to the kind.
  virtual int CountLiveLiftables(BoxLogic_WHAT kind) const = 0;
};

// DirectorLogic (script/director_logic.h).
class ISaveDirector {
 public:
  virtual ~ISaveDirector() = default;
  // A script integer variable (var_int_map), or nothing when it does not exist.
  virtual std::optional<int> GetVarInt(std::string_view name) const = 0;
  // Whether the scene-name map (name_transform_map) holds the name.
  virtual bool HasSceneName(std::string_view name) const = 0;
  // The director's input snapshot: the last active controller is a keyboard or a mouse.
  virtual bool KeyboardIsPrimaryController() const = 0;
  // The input snapshot's control-prompt substitution (ControlAdapter::ParseControlPrompts).
  virtual std::string ParseControlPrompts(const std::string& text) const = 0;
  // Sets the fonts of every text to the current language's fonts.
  virtual void SwapAllFonts() = 0;
};

// VizuInteracter (player/vizu_interacter.h): the player's live statistics and item effects.
class ISavePlayerStats {
 public:
  virtual ~ISavePlayerStats() = default;
  virtual int GetHp() const = 0;
  virtual int GetMaxHp() const = 0;
  // The current and maximum stamina (the stamina bar).
  virtual float GetStamina() const { return 0.f; }
  virtual float GetMaxStamina() const { return 0.f; }
  // Applies an item's effects text to the player, showing the effects with `display_fx`.
  virtual void Apply_TIDAL_effects(const std::string& tidal_EFFECT_string, bool display_fx) = 0;
  // --- opening menu ---
  // Clears the interaction probe's current targets and its button requests.
  virtual void NoInteractionsCurrently() {}
};

// ThingWheelLogic (ui/thing_wheel_logic.h): the tool wheel and the tool display.
class IInventoryWheel {
 public:
  virtual ~IInventoryWheel() = default;
  virtual void UpdateWheelGraphics() = 0;
  virtual void UpdateToolHudGraphics(bool swapping_equip, bool item_depleted, bool suppress_sfx) = 0;
  virtual void HandleEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                                       int GIS_rewrite_wheel_index, int right_stick_index) = 0;
};

// ItemGridLogic (ui/item_grid_logic.h): the pause-menu item grid.
class IInventoryGrid {
 public:
  virtual ~IInventoryGrid() = default;
  virtual void UpdateSlotsText() = 0;
  virtual void _FindWheelIndexToHighlight() = 0;
  // pause menu: a touch drag over the left pane (true) or the right pane scrolls it.
  virtual void ToolsItemScroll(bool is_left_pane, eng::Vec2 delta) { (void)is_left_pane, (void)delta; }
};

// MoneyScreenHudLogic (ui/money_screen_hud_logic.h): the on-screen money counter.
class IMoneyCounter {
 public:
  virtual ~IMoneyCounter() = default;
  virtual void NewGetDisplay(int amount) = 0;
  virtual void UpdateGraphic(PickupLogic_PICKUP_CLASS pickup_class, int old_value_for_currency,
                             bool do_number_scrolling, bool bring_on_screen) = 0;
};

// GameBoardLogic (ui/game_board_logic.h): the minigame board's score.
class IGameBoardScore {
 public:
  virtual ~IGameBoardScore() = default;
  // True when the score is at least the amount.
  virtual bool ScoreGreaterThan(int amount) const = 0;
};

// SoundGenerator (effects/sound_generator.h).
class ISaveSound {
 public:
  virtual ~ISaveSound() = default;
  virtual void LoadAllCommonSfx(bool load_qm2_sfx) = 0;
  virtual void PlayGlobalCommonSfx(int audio_clip_index, float volume, float pitch, int src_index) = 0;
  // Returns the clip's length in seconds.
  virtual float PlayGlobalUncommonSfx(const std::string& sfx_name, float volume, float pitch, int src_index) = 0;
  // Pauses or resumes every sound (the hover warp's confirmation resumes them).
  virtual void PauseAllSounds(bool pause_it) { (void)pause_it; }
};

// KVSDKManager (publisher/kvsdk_manager.h): the publisher account.
class IPublisherAccount {
 public:
  virtual ~IPublisherAccount() = default;
  virtual int ChannelType() const = 0;
  virtual std::string uid() const = 0;
  virtual void ReportAchievement(int badgesId) = 0;
  // Asks the publisher SDK to show its exit dialog (the options' "_OPT_EXIT").
  virtual void ShowExitDialog() {}
  // Prepares the completion handler of a store review under the check key and returns; no request
  // reaches the publisher SDK.
  virtual void OenIosReview(const std::string& checkKey) { (void)checkKey; }
  // ---- the master HUD's service buttons (answered asynchronously; a failure never answers) ----
  // Whether the store's notice board is available.
  virtual void CheckNotice(std::function<void(bool open)> handler) { (void)handler; }
  // Whether a notice is unread.
  virtual void GetNoticeState(std::function<void(bool unread)> handler) { (void)handler; }
  // Opens the notice board; the handler runs on success.
  virtual void OpenNotice(std::function<void()> on_success) { (void)on_success; }
  virtual void OpenJump(const std::string& page) { (void)page; }
  virtual void JoinQQGroup() {}
  virtual void OpenService() {}
  // ---- the master HUD's confirm dialogs and cloud-save screen ----
  // The kind of the open confirm dialog: 1 quit, 2 log out, 3 delete the account, 4 upload, 5 download.
  virtual int ConfirmType() const { return 0; }
  virtual void SetConfirmType(int type) { (void)type; }
  // One cloud slot as last fetched or edited; nullopt for an empty (null) slot or an index outside 0..3.
  struct CloudSlot {
    std::string dateStr, gameData;
  };
  virtual std::optional<CloudSlot> GetCloudSlot(int index) const { (void)index; return std::nullopt; }
  // Copies local slot `localIndex` into cloud slot `cloudIndex` and uploads the bundle; the outcome
  // comes back through the HUD's UploadSaveFinish / UploadSaveFaild.
  virtual void UploadSaveData(int localIndex, int cloudIndex) { (void)localIndex; (void)cloudIndex; }
  // Copies cloud slot `cloudIndex` into local slot `localIndex`.
  virtual void DownloadSaveData(int localIndex, int cloudIndex) { (void)localIndex; (void)cloudIndex; }
  // Deletes the account's cloud save at the store.
  virtual void DeleteSave() {}
  // Whether the publisher SDK offers an API, and a call of it without parameters or reply.
  virtual bool IsSupport(const std::string& apiName) const { (void)apiName; return false; }
  virtual void InvokeApi(const std::string& apiName) { (void)apiName; }
  // Whether the device has any network reachability.
  virtual bool IsNetworkReachable() const { return false; }
};
