#pragma once
// The tool wheel and the tool display (drawing is added with the menus).
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/object.h"

class ThingWheelLogic : public eng::Component, public IInventoryWheel, public IThingWheelLogic {
 public:
  // Whether the tool display is on screen and whether it is shown at all.
  bool _tool_hud_on_screen = false;
  bool _tool_hud_shown = true;

  // Registers as QM2::thing_wheel.
  void Awake() override { QM2::Register(this); }

  // Moves the tool display on or off screen (its placement is added with the menus).
  void ToolHudOnScreen(bool is_on_screen) { _tool_hud_on_screen = is_on_screen; }
  // ---- IThingWheelLogic ----
  // Shows or hides the tool display.
  void IsShowToolHud(bool isShow) override { _tool_hud_shown = isShow; }

  // The wheel entry the cursor is on (used when an equip names no entry).
  int highlighted_wheel_index = 0;
  // The wheel slot the right stick points at, -1 for none.
  int _right_stick_index = -1;
  // The wheel is on screen (its scale is not zero; the scale is added with the menus).
  bool _visible = false;
  // The slot the last next/previous tool command showed the ring for, -1 for none.
  int ring_shown_for = -1;

  // Whether the wheel is on screen.
  bool IsVisible() const { return _visible; }
  // Equips a thing on the tool display: from the right stick the slot it points at (nothing when it
  // points at none); otherwise the given id and data index, and the stick index becomes the first
  // slot holding exactly them (-1 when none), or rightStickIndex when that is not -1.
  void HandleEquipOnToolHudEvent(bool from_right_stick, int item_tool_id, int data_index, bool suppress_sfx,
                                 int rightStickIndex) {
    SaveFile* s = QM2::save_file;
    if (!s) return;
    if (from_right_stick) {
      if (_right_stick_index < 0) return;
      s->tool_hud_ID = s->_wheel_IDs.at(_right_stick_index);
      s->tool_hud_DI = s->_wheel_DIs.at(_right_stick_index);
    } else {
      s->tool_hud_ID = item_tool_id;
      s->tool_hud_DI = data_index;
      _right_stick_index = -1;
      for (int w = 0; w < SaveFile::kWheelSlots; ++w) {
        if (s->_wheel_IDs[w] == item_tool_id && s->_wheel_DIs[w] == data_index) {
          _right_stick_index = w;
          break;
        }
      }
      if (rightStickIndex != -1) _right_stick_index = rightStickIndex;
    }
    UpdateToolHudGraphics(true, false, suppress_sfx);
  }
  // Shows the wheel for a moment with the ring turning on the slot (the turn is added with the menus).
  void ShowRingForNextPrevCommand(int thing_index) { ring_shown_for = thing_index; }

  // Runs the action commands of the thing on the tool display (the save model's tool_hud_ID) and
  // has the player perform its action: "ACT1" for the tool button (is_y_button), "ACT2" for the
  // alternate one, each with an optional level (the last one given counts, whichever button);
  // "TIME", "PROPERTIES" and "EFFECTS" (only the field after the keyword) are handed on; "PALETTE"
  // recolours one palette row of the hero at once; "TRANSFORMS" is read and has no effect; other
  // keywords are ignored. Defaults: "CANCEL", level 1, time 0, no texts. An empty or missing
  // commands text does nothing. A missing field, a palette row name not in VIZU_PALETTLE_INDEX or a
  // number that is none throws, naming the command.
  void TIDAL_ParseAndPerformCommand(bool is_y_button);

  // ---- IInventoryWheel (drawing is added with the menus) ----
  // Redraws the eight wheel entries from the save model.
  void UpdateWheelGraphics() override {}
  // Redraws the tool display from SaveFile::tool_hud_ID / tool_hud_DI.
  void UpdateToolHudGraphics(bool swapping_equip, bool item_depleted, bool suppress_sfx) override {
    (void)swapping_equip;
    (void)item_depleted;
    (void)suppress_sfx;
  }
  // Removes wheel entries that already hold the same id and slot, then writes the id and slot into
  // the chosen wheel entry (GIS_rewrite_wheel_index when not -1, else the highlighted one) and
  // redraws the wheel.
  void HandleEquipOnWheelEvent(int item_or_tool_id, int data_index, bool suppress_sfx,
                               int GIS_rewrite_wheel_index, int right_stick_index) override {
    (void)suppress_sfx;
    (void)right_stick_index;
    SaveFile* s = QM2::save_file;
    if (!s) return;
    for (int w = 0; w < SaveFile::kWheelSlots; ++w) {
      if (s->_wheel_IDs[w] == item_or_tool_id && s->_wheel_DIs[w] == data_index) {
        s->_wheel_IDs[w] = 0;
        s->_wheel_DIs[w] = -1;
      }
    }
    int entry = GIS_rewrite_wheel_index != -1 ? GIS_rewrite_wheel_index : highlighted_wheel_index;
    s->_wheel_IDs.at(entry) = item_or_tool_id;
    s->_wheel_DIs.at(entry) = data_index;
    UpdateWheelGraphics();
  }
};
