/*
 * Passes drags on the two item panes to the item grid, with true for the left one, and on each
 * update lets its image take the pointer only while the pause menu is active.
 */
#include "port/scroll_panel.h"

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/ui/graphic.h"

void ScrollPanel::Drag(eng::Vec2 delta) {
  if (workTarget != MenuType::ItemsLeft && workTarget != MenuType::ItemsRight) return;
  if (QM2::services.inventory_grid) QM2::services.inventory_grid->ToolsItemScroll(workTarget == MenuType::ItemsLeft, delta);
}

void ScrollPanel::Update() {
  const bool open = MenuServices::pause_menu && MenuServices::pause_menu->IsActive();
  if (auto* image = GetComponent<eng::Image>()) image->SetRaycastTarget(open);
}
