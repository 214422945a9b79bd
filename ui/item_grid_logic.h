#pragma once
// The pause menu's item grid (QM2::item_grid): the content of the menu's current page. Up to two
// panes of pictures laid out in rows (153 item sprites made once), a cursor that moves over them and
// a trailing shadow cursor, the information text about the thing under the cursor, the page title
// with the names of the neighbouring pages, and on the tools-and-items page the capacity text, the
// count digits (44) and the pulsing link to the tool wheel. The pages are tools and items (64 items
// left, 20 tools right), status (48 entries, spacers of value 1 in two columns), badges (33),
// missions (43 main lines left, 110 side lines right) and the album (100 photos).
//
// The shell (MenuLogic) opens and closes the menu, changes pages and forwards the buttons; the grid
// reads the arrays it shows from the save model (SaveFile::FetchData) and changes them through the
// item actions (ui/grid/item_grid_actions.cpp), most called back by the sub-command list. Everything
// runs on real time: the time scale is 0 while the menu is open.
//
// The item, badge and mission records are defined in core/item_grid_defs.h and named through here.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/direction.h"
#include "core/game_enums.h"
#include "core/item_grid_defs.h"
#include "core/save_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class RichText;
class SpriteRenderer;
class Animator;
struct Sprite;
}  // namespace eng
class ItemSpriteLogic;
class WheelSpriteLogic;
class MissionTextView;

class ItemGridLogic : public eng::Component, public IInventoryGrid {
 public:
  using ITEM_CLASS = ItemGridLogic_ITEM_CLASS;
  using MissionConditionCategory = ItemGridLogic_MissionConditionCategory;
  using ItemOrToolDef = ItemGridLogic_ItemOrToolDef;
  using BadgeDef = ItemGridLogic_BadgeDef;
  using MissionDef = ItemGridLogic_MissionDef;

  // Above 0 while a talking portrait speaks (seconds).
  float vude_talk_timer = 0.f;
  // The grid's item text and its menu name label (scene objects; none until the grid is drawn).
  eng::RichText* text = nullptr;
  eng::RichText* menu_name_text = nullptr;

  // ---- the information text under the cursor (ui/hud/item_info_text.cpp) ----
  // The effects bar below the description (scene data; may be none) and what it shows.
  eng::RichText* item_effects_text = nullptr;
  std::string effects_bar_text;
  bool effects_bar_shown = false;
  // "MAIN" n is mission n - 1, anything else ("SUB" n) n + 42; a remainder that is no whole number
  // throws the number-format error.
  static int GetNumberFromMissionID(std::string_view mission_id);
  // The name of thing `id` on a page: none for the album, the mission's title, the badge's name,
  // else the item's name. An id outside its table throws std::out_of_range naming it.
  std::string _FetchNameFromDef(MenuLogic_MENU_TYPE page, int id) const;
  // The description of thing `id` on a page, building or hiding the effects bar: none for the album,
  // the mission's text, a badge's text through its formats; items, tools and status entries first
  // build the bar from their commands, `amt_held` (the count under the cursor on the tools-and-items
  // page's left pane, else 0) and their hold limit, then their text through its formats. Backslash-n
  // pairs become line breaks.
  std::string _FetchDescriptionFromDef(MenuLogic_MENU_TYPE page, int id, int amt_held = 0);
  // The effects bar from a commands text: use-in-menu, cook, stamina regeneration, attack buff,
  // health, stamina, duration, treasure and the amount held, each part after two blanks; hidden
  // without commands or without "COOK" or an "EFFECT" piece; "raw_string" replaces the built text;
  // "FREE" leaves out the amount. A value that is no number throws the number-format error.
  void _SetItemEffectsBar(const std::optional<std::string>& commands, int amt_held, int hold_limit);
  void _TurnOffItemEffectsBar();
  // Writes the grid's text for thing `id`: the language's name prefix, the name, the suffix and the
  // description (button sprites swapped for the active controller's when it holds "<sprite=").
  void _ShowInformationText(MenuLogic_MENU_TYPE page, int id, int amt_held = 0);

  // ---- IInventoryGrid ----
  // Writes SLOTS_USED and SLOTS_MAX into the capacity text as "{0}/{1}".
  void UpdateSlotsText() override;
  // The wheel slot that pulses: the last of the 8 whose data index is the cursor index and whose id
  // is the id under the cursor (-1 for none); the slot pulsing before goes back to alpha 1.
  void _FindWheelIndexToHighlight() override;

  // ---- sizes and fixed places ----
  enum class CURSOR_MOVE_OP : int {
    MOVE_TO_LT_MOST_OF_PANE = 0,
    MOVE_TO_RT_MOST_OF_PANE = 1,
    MOVE_UP_WITHOUT_WRAP = 2,
    MOVE_DOWN_WITHOUT_WRAP = 3,
    OUT_OF_BOUNDS_CHECK = 4,
  };
  static constexpr int kItemSprites = 153;
  static constexpr int kNumberSprites = 44;
  static constexpr int mainMissionNum = 43;
  static constexpr int subMissionNum = 111;
  static constexpr int kBadgeCount = 33;
  // Entry of SpriteLib::all_item_sprites shown for a badge not yet earned.
  static constexpr int kBadgePlaceholder = 248;
  static inline const eng::Vec3 _GRID_TRANS_OUT_POS{0, 35, 10};
  static inline const eng::Vec3 _GRID_TRANS_IN_POS{0, 0, 10};
  static inline const eng::Vec3 _TEXT_TRANS_OUT_POS{-0.9f, -20, 10};
  static inline const eng::Vec3 _TEXT_TRANS_IN_POS{-0.9f, -7.24f, 10};
  static inline const eng::Vec3 _CAPACITY_IN_POS{-17.7f, -0.12f, 10};
  static inline const eng::Vec3 _CAPACITY_OUT_POS{-100, -0.12f, 10};
  static inline const eng::Vec3 _MAXHP_OUT_POS{-100, 9, 10};
  static inline const eng::Vec3 _MENU_NAME_OUT_POS{0, 10.5f, 10};
  static inline const eng::Vec3 _MENU_NAME_IN_POS{0, 8.35f, 10};
  static inline const eng::Vec3 _num_sprite_offset{0, -0.6f, 0};
  static inline const eng::Vec3 kLeftAnchorDefault{-6.9f, 2.6f, 0};
  static inline const eng::Vec3 kRightAnchorDefault{-0.4f, 2.6f, 0};
  eng::Vec3 maxhpInPos{-18.64f, 9, 10};

  // ---- page and cursor ----
  MenuLogic_MENU_TYPE current_menu_type = MenuLogic_MENU_TYPE::NONE;
  int _cursor_index = 0;
  bool _cursor_in_left_pane = true;
  int _other_pane_saved_position = 0;
  // The click lock: while set, taps on pictures and confirm by tap are ignored.
  bool clickCdLock = false;
  bool ClickLock() const { return clickCdLock; }
  // Sets the lock on the grid and on the sub-command list together.
  void SetClickLock(bool on);

  // ---- pane geometry ----
  int _L_PANE_MAX_ITEMS = 64, _L_PANE_ROW_WIDTH = 4, _L_EFFECTIVE_ITEM_LIMIT = 8, _L_EFFECTIVE_ROW_LIMIT = 2;
  int _R_PANE_MAX_ITEMS = 20, _R_PANE_ROW_WIDTH = 2, _R_EFFECTIVE_ITEM_LIMIT = 4, _R_EFFECTIVE_ROW_LIMIT = 2;
  int _right_pane_data_offset = 0;
  bool _both_panes_in_action = true;
  bool rightPaneEmpty = false;

  // ---- layout ----
  float _dx_between_items = 1.5f, _dy_between_items = 1.5f;
  float _cursor_low_limit_y = 0.f, _cursor_high_limit_y = 2.15f;
  eng::Vec3 _left_pane_anchor = kLeftAnchorDefault, _right_pane_anchor = kRightAnchorDefault;
  eng::Vec3 _ideal_left_pane_pos = kLeftAnchorDefault, _ideal_right_pane_pos = kRightAnchorDefault;
  int leftPanel_maxItemNum = 0, rightPanel_maxItemNum = 0;
  // Highest pane height a touch drag may reach.
  float leftPanel_maxLimitY = 2.6f, rightPanel_maxLimitY = 2.6f;

  // ---- pictures (made when the grid is created) ----
  std::vector<ItemSpriteLogic*> _item_sprites;  // 153, index = grid index
  std::array<eng::SpriteRenderer*, kItemSprites> _left_pane_sprites{};
  std::array<eng::SpriteRenderer*, kItemSprites> _right_pane_sprites{};
  std::array<eng::SpriteRenderer*, kNumberSprites> _number_sprites{};
  std::array<eng::SpriteRenderer*, kItemSprites> lockIconSprite{};
  std::array<MissionTextView*, kItemSprites> missionText{};
  ItemSpriteLogic* dragImageShow = nullptr;

  // ---- swap state ----
  bool _in_swap_mode = false;
  bool In_Swap_Mode() const { return _in_swap_mode; }
  bool _swap_anim_in_progress = false;
  int _swap_index = 0;
  bool _preCursor_in_left_pane = true;
  eng::Transform* _swap_first_item = nullptr;
  eng::Transform* _swap_second_item = nullptr;
  eng::Vec3 _first_item_start_pos{}, _second_item_start_pos{};
  bool _swap_num_slots_unchanged = false;

  // ---- animation and wheel link ----
  float _anim_timer = 0.f;  // 0 to 2
  int _wheel_highlight_index = 1;
  int _calculateIndex = -999;
  // The page's per-frame routine (the badge check on the badges page).
  void (ItemGridLogic::*StateFn)() = nullptr;
  float _misc_timer = 0.f;
  int _misc_counter = -1;

  // ---- missions page ----
  std::vector<int> sortedMainMissionId, sortedSubMissionId;

  // ---- scene references (found or made when created; any may be none) ----
  eng::Transform* _grid_root = nullptr;
  eng::Transform* _effects_transform = nullptr;
  eng::RichText* _left_trigger_text = nullptr;
  eng::RichText* _right_trigger_text = nullptr;
  eng::RichText* _capacity_text = nullptr;
  eng::RichText* _max_hp_text = nullptr;
  eng::Transform* _real_cursor_transform = nullptr;
  eng::Transform* _shadow_cursor_transform = nullptr;
  eng::SpriteRenderer* _cursor_sprite = nullptr;
  std::shared_ptr<const eng::Sprite> cursorIcon, cursorIconOnMission;
  eng::Animator* cursorAnimator = nullptr;
  eng::Transform* _left_pane = nullptr;
  eng::Transform* _right_pane = nullptr;
  eng::Object* missionLineTemplate = nullptr;
  eng::SpriteRenderer* art_bg = nullptr;
  eng::SpriteRenderer* art_unlock = nullptr;
  eng::Object* AchieventMent = nullptr;
  eng::Object* WheelTip = nullptr;

  // ---- life ----
  // Registers as QM2::item_grid, makes the pictures, digits, drag image and cursors.
  void Awake() override;
  void OnDestroy() override;
  // The frame update while the menu is open (the page routine, pulse, stick, d-pad, swap tilt,
  // cursor and panes).
  void Update() override;

  // ---- pages (called by the shell) ----
  // Sets page `page` up (skipped when it is current and not forced); locks clicks for 0.3 s of
  // real time.
  void SetAttributes(MenuLogic_MENU_TYPE page, std::string_view extra_data = {}, bool force = false);
  // Brings the grid in: a page change (FROM_SIDE) or the menu opening (FROM_NOTHING).
  void Summon(MenuLogic_MENU_TYPE page, MenuLogic_SUMMON_STYLE style);
  // Takes the grid out; the page becomes NONE.
  void Dismiss();
  // Confirm on the thing under the cursor.
  void HandleConfirm();
  // Cancel: in swap mode only the swap; otherwise play resumes and the menu closes.
  void HandleCancel();
  // Writes the maximum hit points text.
  void _SetMaxHp();
  // Lays the current page out (pictures, digits, limits) and places the cursor with text.
  void _RetrieveDataAndLoadGraphics();
  // The picture of item sprite `sprite` for thing `id` on `page`.
  void _AssignGraphicFromDef(ItemSpriteLogic& sprite, MenuLogic_MENU_TYPE page, int id);
  void _Grid_TurnOnNumbers();
  void _Grid_TurnOffNumbers();
  // The last non-empty entry + 1 (scanning down to the second entry; 1 when none).
  static int _DetectEffectiveItemLimit(std::span<const int> data);
  // The id under the cursor (0 when none).
  int IdUnderCursor() const;
  // The count under the cursor on the tools page's left pane, else 0.
  int CountUnderCursor() const;
  // The picture renderer of a pane at position `index` (none outside).
  eng::SpriteRenderer* _PaneSprite(bool left_pane, int index) const;
  // Item sprite `sprite` shows `picture` (none: nothing) and takes touches or not.
  void _ShowPicture(ItemSpriteLogic& sprite, std::shared_ptr<const eng::Sprite> picture, bool touchable,
                    MenuLogic_MENU_TYPE page);
  // Item sprite `s` joins a pane at `position`.
  void _PlaceInPane(ItemSpriteLogic& s, bool left_pane, int position);
  // The title's and hints' alpha from `from` to `to` (real time).
  void _FadeTitle(float from, float to, float time, float delay);
  // The cursor's animation runs on this page.
  bool cursor_animated = true;
  // The page's hint alphas (an end of the strip hides its outer hint).
  float _left_hint_alpha = 1.f, _right_hint_alpha = 1.f;

  // ---- cursor ----
  void _SetCursorPosition(bool with_text);
  // One d-pad step; with the list open it moves the list instead.
  void MoveCursor(DIRECTION dir, bool play_sfx);
  void _SwitchToOtherPane(DIRECTION dir);
  void _SpecialCursorMovement(CURSOR_MOVE_OP op);
  // The pulse p = 0.5 sin(pi timer) + 0.5.
  float Pulse() const;

  // ---- item actions ----
  void HandleSwap();
  void _CancelSwap();
  void FromSubCommands_Split();
  void FromSubCommands_Discard();
  void FromSubCommands_EatInMenu();
  void EatInMenuByJumpPress();
  void FromSubCommands_WearBat();
  void FromSubCommands_WearArmor();
  void FromSubCommands_Equip();
  void CheckForEquipRequest();
  void EquipWheel(int wheel_index);
  void VudeSays();
  // The line key of the talking item by the save's progress.
  std::string _VudeLineKey() const;

  // ---- badges and missions ----
  void _STATE_BadgeCheck();
  void _CheckIfBadgeEarned();
  void OnClickAchievement();
  void UpdateSortedMissionArray();
  // Mission numbers from `start` up to `end` (exclusive): open, cleared, hidden; `count` the
  // appeared ones.
  std::vector<int> SortMission(int start, int end, int& count) const;
  void UpdateMissionTextColor();
  void _LayOutMissions();
  // --- opening menu ---
  // Shows or hides the grid's title parts while the opening menu runs.
  bool title_visual = true;
  void TittleVisualSet(bool isVisual) { title_visual = isVisual; }

  // ---- touch input and the album (ui/menu/item_grid_touch.cpp, ui/menu/item_grid_album.cpp) ----
  enum class DragState : int { None = 0, OnDrag = 1, DragDone = 2 };
  // The last press hit the position already under the cursor.
  bool clickSame = false;
  DragState dragState = DragState::None;
  // A press on item sprite `grid_index`: the cursor goes there.
  void OnClickCursorChange(int grid_index);
  // The release of a tap (confirms after 0.1 s of real time; asynchronous).
  void OnClickEvent();
  // The end of a long press (asynchronous).
  void OnDragCancel();
  // The long-press hook: does nothing.
  void OnPress2Drag() {}
  // The wheel's selector follows the drag image: to the caught slot (fixed when the image is still),
  // else back.
  void CatchThingWheel(WheelSpriteLogic* wheel_slot, bool caught, bool still);
  // A touch drag over a pane: its ideal height follows the vertical delta within its limits.
  void ToolsItemScroll(bool is_left_pane, eng::Vec2 delta) override;
  // Lock icon `index` (below 153) on or off.
  void ToggleLockIcon(int index, bool visible);
  // After a delete: on the album page position `index` becomes the untouchable empty frame.
  void ResetAlbumSprite(int index);
  // The album picture of position `id` on item sprite `sprite`.
  void _AssignAlbumGraphic(ItemSpriteLogic& sprite, int id);
  // Releases the album's loaded pictures when the photo store changed since they were loaded.
  void _ReleaseAlbumPicturesIfDirty();
  // On the album page only the rows within the cursor's band are shown (the sheet's window; the
  // others come into view as the pane scrolls); on every other page all positions are.
  void _ShowAlbumRowsInView();

 private:
  // An open sub-command list follows the real cursor (album: 2 right, 1 down; else 1 right).
  void _MoveListToCursor();
  eng::Routine _OnClickEventRoutine();
  eng::Routine _OnDragCancelRoutine();
};
