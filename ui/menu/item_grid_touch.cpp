#include "ui/item_grid_logic.h"

void ItemGridLogic::OnClickCursorChange(int grid_index) { (void)grid_index; }
void ItemGridLogic::OnClickEvent() {}
void ItemGridLogic::OnDragCancel() {}
void ItemGridLogic::CatchThingWheel(WheelSpriteLogic*, bool, bool) {}
void ItemGridLogic::ToolsItemScroll(bool, eng::Vec2) {}
