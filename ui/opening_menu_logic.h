#pragma once
// The opening menu: everything between the start of the app and the first room of play. A black
// splash fades out over the title, the title logs in to the publisher's account service, file
// select offers the four save slots (with copy, erase, credits, options and the cloud detour), file
// confirm previews a slot, and confirming it hands the slot's text to the save model.
//
// It is a placed object of the title room "game_start" (template "OpeningMenu", object type
// "p_opening_menu"); the level builder calls Initialize once per visit. From then on it is a state
// machine: in pad mode (UseMode Joystick) the current state routine runs every frame and reads the
// input snapshot; in touch mode (Click) only a few routines run every frame and touches on the
// boxes (MenuChoiceLogic::OnClick -> OnClickCallback) move the screens on.
//
// The units: opening_menu_logic.cpp (set-up, the frame step, screens, title, file select and
// confirm, loading), opening_menu_side_screens.cpp (copy, erase, credits, options),
// opening_menu_login.cpp (login displays, replies, slot reading, time-out, cloud detour).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/menu_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "ui/menu_choice_logic.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng
class AnimatedTileLogic;
class PrivacyPolicyCheckButton;

class OpeningMenuLogic : public eng::Component, public IOpeningMenu {
 public:
  enum class SelectMode : int { Click = 0, Joystick = 1 };
  enum class STATE : int {
    TARNWICK_LOGO_1 = 0,
    TARNWICK_LOGO_2 = 1,
    GAME_TITLE_START = 2,
    GAME_TITLE = 3,
    SDK_INITALIZE = 4,
    FILE_SELECT_1 = 5,
    FILE_SELECT_2 = 6,
    CREDITS = 7,
    ERASE_1 = 8,
    ERASE_2 = 9,
    ERASE_3 = 10,
    COPY_1 = 11,
    COPY_2 = 12,
    COPY_3 = 13,
    COPY_4 = 14,
    LANGUAGE_1 = 15,
    LANGUAGE_2 = 16,
    LOADING_SAVE = 17,
    OP_OPTIONS_SETTINGS = 18,
    CONTROLS_TRANSITION_OUT = 19,
    CONTROLS_REBINDING = 20,
    FERROX_LOGO_PREP = 21,
    FERROX_LOGO_SHOW = 22,
    HEALTH_ADVICE_PREP = 23,
    HEALTH_ADVICE_SHOW = 24,
    CLOUD_HANDLE = 25,
  };

  // ---- scene parts (set by the template) ----
  eng::Image* splashBack = nullptr;         // the full-screen black cover of the start
  eng::Transform* bg_art = nullptr;         // the title art, moved between _BG_ART_POSITIONS
  static constexpr int kBoxes = 21;
  std::array<MenuChoiceLogic*, kBoxes> menu_choices{};  // by role; missing ones are made at set-up
  eng::RichText* info_text = nullptr;       // the instruction line
  eng::Object* loginButton = nullptr;       // the title's login button
  eng::RichText* game_name_text = nullptr;  // the game's name over the title
  eng::RichText* file_stats_text = nullptr; // the four stat lines of file confirm
  eng::RichText* credits_text = nullptr;    // the scrolling credits
  eng::Object* ageRequirement = nullptr;    // the age-rating notice button
  PrivacyPolicyCheckButton* privacyPolicyCheckButton = nullptr;  // the consent box
  SelectMode UseMode = SelectMode::Joystick;

  // ---- state ----
  bool IsCanClick = true;  // touches on boxes are taken (the master HUD's mask clears it)
  std::string stateFnName;  // the current routine's name, refreshed every frame in touch mode
  int prevChoiceIndex = -1, nextChoiceIndex = -1;
  int menuChoiceIndex = 0;  // the cursor
  int PrevChoiceIndex() const { return prevChoiceIndex; }
  int NextChoiceIndex() const { return nextChoiceIndex; }
  int CurrChoiceIndex() const { return menuChoiceIndex; }
  void (OpeningMenuLogic::*StateFn)() = nullptr;
  STATE state = STATE::TARNWICK_LOGO_1;  // the last state entered
  float _wait_time = 0, _fx_timer = 0, _credits_timer = 0;
  int _menu_choice_to_EX = 0, _menu_choice_to_EX2 = 0;
  static constexpr float MENU_TRANS_TIME = 0.35f;
  eng::Vec3 _credits_text_start_location{-15.7f, 2.f, 0.f};
  eng::Vec3 _credits_text_end_location{};
  std::array<int, 80> _menu_move_array{};
  std::array<bool, kBoxes> _menu_choice_selectable_arr{};
  std::array<AnimatedTileLogic*, 9> _AT_array{};  // 0..7 the wheel icons, 8 the credits speed icon
  bool showingAgeTip = false;
  uint64_t _image_fade = 0;  // the running image fade
  bool play_sfx = true, clickCd = false, notCopyOrEraser = true;
  bool tip_visual = true;  // the developer test tip

  static inline bool _FIRST_BOOT_UP = true;
  static const std::array<eng::Vec3, 7> _BG_ART_POSITIONS;
  static inline bool IsFocus = true;
  static inline std::shared_ptr<eng::CancellationSource> LoginCancelToken;

  // Fixed places: player positions, info-line positions, the hero figure and the stat lines on the
  // art.
  static constexpr eng::Vec3 kVizuStart{13.5f, 122.9f, 0}, kVizuTitle{13.5f, 113.f, 0},
      kVizuFileSelect{13.5f, 86.f, 0}, kVizuFileConfirm{13.5f, 66.f, 0};
  static constexpr eng::Vec3 kInfoTitle{-16.69f, 18.5f, 0}, kInfoFileSelect{-16.69f, 12.33f, 0},
      kInfoFileConfirm{-16.69f, -4.63f, 0};
  // The stat lines' top left corner on the art: under the hero figure, clear of the slots.
  static constexpr eng::Vec3 kFileStatsPlace{-17.f, -13.6f, 0};

  // The sheet keys of the title's and file select's lines ("点击开始游戏", "登录中...",
  // "请选择存档开始游戏" in the Chinese sheet).
  static constexpr const char* kTapToStart = "OP_TAP_TO_START";
  static constexpr const char* kLoggingIn = "OP_LOGGING_IN";
  static constexpr const char* kPickASlot = "OP_PICK_A_SLOT";
  // Texts shown as they stand.
  static constexpr const char* kNoNetwork = "网络环境异常，请检查您的网络状态。";
  static constexpr const char* kLoginTimedOut = "网络异常，请检查网络情况再登录";
  static constexpr const char* kCloudRead = "云存获取成功";

  // ---- life ----
  // Lends the hub its gameplay switch, becomes the director's current opening menu and registers
  // its login reply handler.
  void Awake() override;
  void OnDestroy() override;
  // Recycled with the title room (not hidden for the cloud screen): hands back what it borrowed
  // and stops being the director's current opening menu.
  void OnDisable() override;
  // The per-frame step: time in the state, then the routine (all of them in pad mode, the five
  // that run in both modes in touch mode).
  void Update() override;
  // The app's input focus (the login time-out counts only focused seconds).
  void OnApplicationFocus(bool focus) override { IsFocus = focus; }

  // The level builder's set-up of the title room.
  void Initialize();
  // The only way to change screens.
  void _GoToState(STATE new_state);
  // A touch on a box, after the box set prevChoiceIndex and nextChoiceIndex.
  eng::Routine OnClickCallbackAsync();
  void OnClickCallback();
  // Leaves the title for file select (gated by the age notice and the consent box).
  void GoToFileSelect();

  // Pausing and the gameplay HUD off / on.
  static void DisableGameplayElements();
  static void EnableGameplayElements();

  // The image fade: alpha toward `to` over `time` (steps of 0.01 s), with per-step and completion
  // callbacks; the routine's id is kept in _image_fade.
  uint64_t ShowImageByFading(eng::Image* targetImg, float to, float time, std::function<void(float)> onUpdate,
                             std::function<void()> onComplete);

  // ---- login and cloud save ----
  void DoLogin();
  void ShowAgeRequirementDialog() { showingAgeTip = true; }
  void CloseAgeRequirement() { showingAgeTip = false; }
  void HandleUserSave();
  void CloudHandle() override;
  void CloseCloud() override;
  void OnLoginReply(int code);
  static void DelayLoginTimeout();
  static void CancelDelayLoginTimeOut();

  // ---- IOpeningMenu ----
  // The options' way back: 0 options page, 1 controls rebinding, 2 and 3 controls transition out,
  // 4 file select on the options box.
  void DoThing(int thing) override;
  void DesummonedOptions() override;
  void SetTipVisual(bool isVisual) override { tip_visual = isVisual; }
  void RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>& font) override;
  eng::Object* MenuObject() override { return object(); }
  void SetCanClick(bool can_click) override { IsCanClick = can_click; }

  // ---- screens (public for the side screens and tests) ----
  void _ClearMoveMap();
  // The four moves of a box (up, down, left, right; -1 none); _MoveMapAllow also puts it in the
  // screen.
  void _MoveMapSet(int box, int up, int down, int left, int right);
  void _MoveMapAllow(int box, int up, int down, int left, int right);
  void _DisappearUnavailableMenuChoices(bool instantly);
  void SetVisual(bool isHighlight);
  void _DetectAndRenderMenuSelection(bool play_sfx_on_move);
  // The box drawn lit: the one a confirm presses.
  int _LitBox() const;
  // The credits box is shown on the screen (file select by keys and pads).
  bool _CreditsBoxShown() const;
  void _PopulateFileConfirmScreen();
  void GameStart();
  void _PeformEraseOperation(int save_index_to_erase);
  void _PeformCopyOperation(int index_to_copy_from, int index_to_copy_to);
  // The cached text of a slot (0 to 3).
  static std::optional<std::string>& SlotCache(int slot);

  // ---- state routines ----
  void _STATE_HealthAdvice_Prep();
  void _STATE_GameTile();
  void _STATE_FileSelect();
  void _STATE_FileConfirm();
  void _STATE_Erase1();
  void _STATE_Erase2();
  void _STATE_Erase3();
  void _STATE_Copy1();
  void _STATE_Copy2();
  void _STATE_Copy3();
  void _STATE_Copy4();
  void _STATE_Credits();
  void _STATE_LoadingSave() {}
  void _STATE_ForceUpdateDirectorLoop();
  void _STATE_ControlsRebinding() {}
  // The name of a routine ("" for none).
  static std::string RoutineName(void (OpeningMenuLogic::*fn)());

 private:
  void _SpawnTiles();
  void _ReturnBorrowed();
  bool _hidden_for_cloud = false;
  void _EnterFileSelect();
  void _EnterFileConfirm();
  void _EnterTitle(bool first);
  void _EnterHealthAdvice();
  void _EnterSlotPick(const char* info_key);
  void _EnterConfirmPair(bool with_target);
  void _EnterSideScreen(STATE s);
  void _TitleLoginDisplay();
  void _TitleTexts(const std::shared_ptr<eng::FontAsset>& font);
  void _ShowLoginButton(bool show);
  void _PickSourceSlot(STATE next, int icon);
  void _ConfirmPair(int sound, STATE next, int icon);
  void _ClosingScreen(int slot_a, int slot_b);
  void _DispatchTouch(int box);
  bool _DispatchSideTouch(int box);
  void _BackToFileSelect(int cursor);
  void _MoveArt(int position);
  void _PlaceArt(int position);
  void _MoveVizuAndMainCamera(eng::Vec3 p);
  void _PlaceVizu(eng::Vec3 p);
  void _SetInfo(eng::Vec3 local, float alpha, const std::string& text);
  void _AvatarOnArt();
  MenuChoiceLogic* _Box(int i) const { return i >= 0 && i < kBoxes ? menu_choices[static_cast<size_t>(i)] : nullptr; }
  void _EnsureBoxes(const std::array<std::string, 4>* slot_texts, std::shared_ptr<eng::FontAsset> font);
  void _SubscribeTouch(int box, bool on);
  void _SetSpeedIcon(int kind);
  static void _Advance();
  static void _Back();
  static void _StartSound();
  static void _Tick();
  static eng::Routine _LoginTimeoutRoutine(std::shared_ptr<eng::CancellationSource> token);
  std::array<int, kBoxes> _touch_subscriptions{};

 public:
  // ---- the keyboard and pads (opening_menu_keys.cpp) ----
  // What the keyboard and the pads pressed this frame through the mapped actions. While the
  // opening menu runs, the input snapshot follows the on-screen controller; these presses count
  // beside it, so that a keyboard or a pad reaches the same boxes and title controls.
  struct MenuKeys {
    bool confirm = false, cancel = false, up = false, down = false, left = false, right = false;
    // The credits' keys: jump, options and inventory pressed, confirm and the tool held.
    bool jump = false, select = false, start = false, confirm_held = false, tool_held = false;
    bool any_direction() const { return up || down || left || right; }
  };
  static MenuKeys ReadMenuKeys();
  // The title's controls a keyboard or a pad selects, in their order: the consent box, the login
  // button and the age notice (only those shown).
  std::vector<eng::Object*> TitleControls() const;
  // The title control selected in the UI toolkit's event system (nullptr when none).
  eng::Object* SelectedTitleControl() const;

 private:
  // One frame of the title's selection: a direction moves it along TitleControls, confirm
  // submits the selected control (presses it as a click would).
  void _TitleSelectionStep(const MenuKeys& keys);
  void _ShowTitleSelection(eng::Object* selected);
};
