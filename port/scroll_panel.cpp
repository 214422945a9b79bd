#include "port/scroll_panel.h"

#include "core/qm2.h"

void ScrollPanel::OnDrag(eng::Vec2 delta) {
  if (QM2::services.inventory_grid) QM2::services.inventory_grid->ToolsItemScroll(target == 0, delta);
}
