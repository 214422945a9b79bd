#pragma once
// The tool wheel and the tool HUD (QM2::thing_wheel).
//
// The wheel is eight slots on a ring of radius 3 around a cursor diamond: slot i sits at 180 - 45 i
// degrees (0 left, 2 top, 4 right, 6 bottom). In play it pops up on the wheel button, a click of the
// right stick or the on-screen tool stick, and shrinks away after a time or when an action button is
// pressed; in the pause menu it slides in beside the item grid, which uses it to put things on
// slots. The tool HUD is one icon in the top-left corner showing the thing the tool buttons use
// (the save model's tool_hud_ID / tool_hud_DI), with a count digit for stacks.
//
// Slot contents live in the save model (FetchData Q12_WHEEL_IDS: 8 ids, 0 empty; Q12_WHEEL_DIS: 8
// data indices, -1 none; Q12_ITEM_COUNTS: stack counts by data index); the wheel writes them in
// place. Pictures are the sprite library's item sprites by graphic id (0 the empty slot); digits
// are HUD sprites 5-14 (0-9), shown for counts of 2 or more as min(count, 9).
//
// The wheel also carries the item command language's action pass and text formats
// (TIDAL_ParseAndPerformCommand, TIDAL_ApplyFormatsToText).
//
// Scene data: `toolHud` (its parent carries the HUD camera) with `tool_hud_graphic` and
// `tool_hud_number_graphic`; the wheel's child "HighlightDiamond". Parts the scene leaves out are
// built when the wheel is created.
#include <array>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
}
class MiniMap;
class WheelSpriteLogic;

class ThingWheelLogic : public eng::Component, public IInventoryWheel, public IThingWheelLogic {
 public:
  // ---- scene parts ----
  eng::Transform* toolHud = nullptr;
  eng::SpriteRenderer* tool_hud_graphic = nullptr;
  eng::SpriteRenderer* tool_hud_number_graphic = nullptr;
  MiniMap* mini_map = nullptr;
  std::vector<WheelSpriteLogic*> wheelSpriteLogics;
  std::array<eng::SpriteRenderer*, SaveFile::kWheelSlots> _wheel_sprites{};
  std::array<eng::SpriteRenderer*, SaveFile::kWheelSlots> _num_sprites{};
  eng::Transform* _transform = nullptr;
  eng::Transform* _diamond_transform = nullptr;
  eng::SpriteRenderer* _diamond_sprite = nullptr;

  // ---- tuning ----
  float GAMEPLAY_SCALE = 2.f;
  float MENU_SCALE = 1.75f;
  static constexpr float kSlotRadius = 3.f;
  static inline const eng::Vec3 _WHEEL_TRANS_OUT_POS{30.f, 1.65f, 10.f};
  static inline const eng::Vec3 _WHEEL_TRANS_IN_POS{12.91f, 1.65f, 10.f};

  // ---- state ----
  // The selected slot: -1 none; -999 the diamond has reached it (also none).
  int _right_stick_index = -1;
  // The last sector read from the tool stick and the slot last animated (-1 none).
  int _preSelectIndex = -1;
  int _ANIMATE_stick_index = -1;
  // Seconds the wheel stays shown (counts down by scaled time).
  float _active_time = 0.f;
  // Closing: open requests are ignored until the wheel has shrunk to nothing.
  bool bClosingState = false;
  // Handle mode: the tool stick equipped something and its release closes the wheel.
  bool canCloseWheel = false;
  // A right-stick click asked to equip the selected slot once the wheel is full size.
  bool _intent_to_tool_hud_equip = false;
  // A touch on a slot is under way: equip sounds are skipped.
  bool _clickDown = false;
  // Whether the tool HUD is on screen and whether it is shown at all.
  bool _tool_hud_on_screen = false;
  bool _tool_hud_shown = true;
  // The slot the last next/previous tool command showed the ring for, -1 for none.
  int ring_shown_for = -1;

  // Registers, finds the diamond and builds the eight slots ("wheel_sprite", on the separate GUI
  // layer, each with its WheelSpriteLogic).
  void Awake() override;
  // Places the slots on their circle.
  void Start() override;
  // The play-time step: open and close rules, handle mode, the diamond and the scale.
  void Update() override;

  // The wheel is visible exactly when its scale is not zero.
  bool IsVisible() const override;

  // ---- the tool HUD ----
  // Equips a thing on the tool HUD: from the right stick the selected slot (nothing when none);
  // otherwise the given id and data index, and the selection becomes the first slot holding exactly
  // them (-1 when none), or rightStickIndex when that is not -1. Then redraws the HUD.
  void HandleEquipOnToolHudEvent(bool from_right_stick, int item_tool_id, int data_index, bool suppress_sfx,
                                 int rightStickIndex);
  // Redraws the tool HUD: with `swapping_equip` the icon appears (or vanishes for id 0) with sound
  // 128; the digit shows stacks of 2 or more; `item_depleted` hides the icon when the HUD shows the
  // thing in use or nothing.
  void UpdateToolHudGraphics(bool swapping_equip, bool item_depleted, bool suppress_sfx) override;
  // Places the tool HUD on or off screen from the HUD camera's top-left corner.
  void ToolHudOnScreen(bool is_on_screen);
  // ---- IThingWheelLogic ----
  // Shows or hides the whole tool HUD.
  void IsShowToolHud(bool isShow) override;
  // A tap on a touch slot: equips the slot's entry of the wheel lists, animates and tweens the
  // diamond and starts closing (half a second left).
  void TapWheelSlot(int index) override;
  // The pause menu's sub-command list is open.
  bool SubCommandActive() const override;
  // The item grid's dragged item goes to wheel slot `index`.
  void EquipDraggedToWheel(int index) override;

  // ---- slots ----
  // Puts a thing on the selected slot (GIS_rewrite_wheel_index, then right_stick_index, when not
  // -1): every slot holding exactly this id and data index is emptied first; the slot wobbles and
  // shows the picture and digit; sound 128 unless suppressed.
  void HandleEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                               int GIS_rewrite_wheel_index, int right_stick_index) override;
  // The same without the wobble and colour reset (a drag from the grid, animated afterwards).
  void StickEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                              int GIS_rewrite_wheel_index, int right_stick_index);
  // The wobble and white colour of slot i (the selection when -1).
  void StickEquipOnWheelAniEvent(int right_stick_index);
  // Empties a slot: id 0, data index -1, the empty picture, no digit.
  void _RemoveEntryFromWheel(int slot);
  // Cooking turned the raw item at `data_index` into another: the raw item leaves every slot and, when
  // the selected slot held it, the cooked item takes that slot (silently).
  void CookingEquipOnWheel(int old_item_b4_cooked, int new_item_after_cooked, int data_index);
  // ---- IInventoryWheel ----
  // Redraws all eight slots from the save model.
  void UpdateWheelGraphics() override;
  // Slot colour (1, 1, 1, alpha) on one slot or on all eight.
  void HighlightWheelSprite(int index, float alpha, bool set_all);

  // ---- the cursor ----
  // Moves the diamond toward the centre or the selected slot (1 - 0.65^(50 dt) of the way per
  // frame, unscaled); reaching a slot (within 0.2) marks the selection -999.
  void Animate_Diamond(bool default_towards_center, bool expand_at_edges);
  // The diamond flashes from #529CF2 to white and turns 90 degrees; with `tween_item_sprite` the
  // selected slot's picture wobbles.
  void JuiceTweenDiamond(bool tween_item_sprite);
  // Reads the tool stick's sector (handle mode only) into the selection or the pre-selection.
  void _DetectRightStickAndWriteToIndex(bool set_stick_index);
  // The pause menu's cursor: with the right stick active the sector is read and aimed at.
  void MoveDiamondFromMenu(bool right_stick_active, bool set_stick_index);
  // The pause menu's drag: the touched slot is selected (or only animated) and aimed at.
  void MoveDiamondFromMenuDrag(WheelSpriteLogic* dragCatch, bool set_stick_index);
  // Eases each slot's scale toward 1.1 (selected) or 1 and its alpha toward the highlighted or
  // ignored value, 10 % of the gap per call.
  void _Animate_Sprites(bool animate_scale, bool animate_alpha, float highlighted_alpha, float ignored_alpha);

  // ---- showing ----
  // The next/previous tool command: the slot turns once and flashes, and the wheel shows for 1 s.
  void ShowRingForNextPrevCommand(int thing_index);
  // The pause menu brings the wheel in beside the grid (after a delay of t, over t) ...
  void MenuTransitionIn(float transition_time);
  // ... and takes it out again.
  void MenuTransitionOut(float transition_time);
  void SetActiveTime(float time) { _active_time = time; }
  void SetClickDown(bool down) override { _clickDown = down; }

  // The tool stick's sector for the axes: floor((atan2(ud, lr) + 202.5) / 45) mod 8.
  static int StickSector(float lr, float ud);

  // ---- the item command language ----
  // Runs the action commands of the thing on the tool display (the save model's tool_hud_ID) and
  // has the player perform its action: "ACT1" for the tool button (is_y_button), "ACT2" for the
  // alternate one, each with an optional level (the last one given counts, whichever button);
  // "TIME", "PROPERTIES" and "EFFECTS" (only the field after the keyword) are handed on; "PALETTE"
  // recolours one palette row of the hero at once; "TRANSFORMS" is read and has no effect; other
  // keywords are ignored. Defaults: "CANCEL", level 1, time 0, no texts. An empty or missing
  // commands text does nothing. A missing field, a palette row name not in VIZU_PALETTLE_INDEX or a
  // number that is none throws, naming the command.
  void TIDAL_ParseAndPerformCommand(bool is_y_button);
  // A description with its live number: a text without "{" comes back as it is; otherwise "***"
  // become line breaks and the first command beginning with "FORMAT" gives the value for {0}
  // ("FORMAT,i" the general integer i, "FORMAT_SUM,a,b..." how many of the named save booleans are
  // set, "FORMAT_GET,SLOTS_MAX" or ",PLACE_HOLDER" the slot capacity, any other field 0). A keyword
  // that only begins with "FORMAT" gives the text with its line breaks. Without a FORMAT command
  // throws "Item Definition that requests a format, but has no FORMAT command!".
  static std::string TIDAL_ApplyFormatsToText(const std::string& potential_string_to_format,
                                              const std::string& TIDAL_commands);

 private:
  eng::Vec3 _SlotPosition(int slot) const;
  void _ShowSlot(int slot, int id, int data_index);
  void _ShowDigit(eng::SpriteRenderer* digit, int count);
  int _StackCount(int id, int data_index) const;
  void _Wobble(eng::Transform* t, eng::Vec3 base, float duration, int iterations, float delay = 0.f);
  bool _PauseMenuOpen() const;
  eng::TweenId _menu_move_tween = 0;
};
