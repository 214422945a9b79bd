#include "port/scroll_panel.h"

#include "core/qm2.h"
#include "core/save_services.h"

void ScrollPanel::Drag(eng::Vec2 delta) {
  if (workTarget != MenuType::ItemsLeft && workTarget != MenuType::ItemsRight) return;
  if (QM2::services.inventory_grid) QM2::services.inventory_grid->ToolsItemScroll(workTarget == MenuType::ItemsLeft, delta);
}
