#pragma once
// The pause-menu item grid (its grid is added with the menus). The item, badge and mission records
// are defined in core/item_grid_defs.h and named through this class.
#include "core/item_grid_defs.h"
#include "core/save_services.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
}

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

  // ---- IInventoryGrid (the grid's texts are added with the menus) ----
  // Redraws the grid's used/maximum slot text.
  void UpdateSlotsText() override {}
  // Recomputes which wheel entry the grid highlights after tools were swapped.
  void _FindWheelIndexToHighlight() override {}
  // --- opening menu ---
  // Shows or hides the grid's title parts while the opening menu runs.
  bool title_visual = true;
  void TittleVisualSet(bool isVisual) { title_visual = isVisual; }
};
