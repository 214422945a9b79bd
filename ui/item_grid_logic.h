#pragma once
// The pause-menu item grid (its grid is added with the menus). The item, badge and mission records
// are defined in core/item_grid_defs.h and named through this class.
#include <optional>
#include <string>
#include <string_view>

#include "core/game_enums.h"
#include "core/item_grid_defs.h"
#include "core/save_services.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class RichText;
}
class ItemSpriteLogic;
class WheelSpriteLogic;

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

  // ---- IInventoryGrid (the grid's texts are added with the menus) ----
  // Redraws the grid's used/maximum slot text.
  void UpdateSlotsText() override {}
  // Recomputes which wheel entry the grid highlights after tools were swapped.
  void _FindWheelIndexToHighlight() override {}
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

 private:
  // An open sub-command list follows the real cursor (album: 2 right, 1 down; else 1 right).
  void _MoveListToCursor();
  eng::Routine _OnClickEventRoutine();
  eng::Routine _OnDragCancelRoutine();
};
