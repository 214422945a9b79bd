// Touch input of the pause-menu grid: taps, long presses, the drag image's wheel link and scrolling.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "port/wheel_sprite_logic.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/sub_commands_logic.h"
#include "ui/thing_wheel_logic.h"

namespace {
using MT = MenuLogic_MENU_TYPE;
// An inactive list counts as none, so callers need only a null test.
SubCommandsLogic* OpenList() {
  SubCommandsLogic* list = QM2::sub_commands;
  return list && list->IsActive() ? list : nullptr;
}
}  // namespace

// Runs at the press, before OnClickEvent runs at the release; clickSame carries the outcome from
// one to the other. While clickCdLock is set the press leaves the cursor where it is.
void ItemGridLogic::OnClickCursorChange(int grid_index) {
  if (clickCdLock) return;
  if (grid_index < 0 || grid_index >= static_cast<int>(_item_sprites.size())) return;
  const bool was_left = _cursor_in_left_pane;
  const int was_index = _cursor_index;
  // Grid indexes run through the left pane and on into the right, while the cursor counts within
  // its pane. If the left pane held 20 places, grid index 23 would become 3.
  const int index = grid_index >= _L_PANE_MAX_ITEMS ? grid_index - _L_PANE_MAX_ITEMS : grid_index;
  const ItemSpriteLogic* sprite = _item_sprites[static_cast<size_t>(grid_index)];
  // The side comes from the picture's own panel direction, not from its index; an empty entry
  // counts as left.
  const bool left = !sprite || sprite->PanelDirec() == ItemSpriteLogic::PanelDirection::left;
  _other_pane_saved_position = was_index;
  _cursor_index = index;
  _cursor_in_left_pane = left;
  clickSame = left == was_left && index == was_index;
  _SetCursorPosition(true);
  if (!clickSame)
    if (SubCommandsLogic* list = OpenList()) list->HandleCancelPress();
}

void ItemGridLogic::_MoveListToCursor() {
  SubCommandsLogic* list = OpenList();
  if (!list || !_real_cursor_transform) return;
  const eng::Vec3 offset = current_menu_type == MT::Q1_ALBUM ? eng::Vec3{2, -1, 0} : eng::Vec3{1, 0, 0};
  list->transform().SetPosition(_real_cursor_transform->position() + offset);
}

void ItemGridLogic::OnClickEvent() { StartRoutine(_OnClickEventRoutine()); }

// The lock spans the whole routine, so a second release does nothing and presses can't move the
// cursor meanwhile. It lasts 0.1 real seconds for a repeated press and 0.2 for a press that moved
// the cursor, which waits once before confirming and once after.
eng::Routine ItemGridLogic::_OnClickEventRoutine() {
  if (clickCdLock) co_return;
  clickCdLock = true;
  if (clickSame) {
    // A second tap on the same picture backs out one level at a time: first the open list, then
    // swap mode, and only then does it confirm.
    if (SubCommandsLogic* list = OpenList()) {
      list->HandleCancelPress();
    } else if (_in_swap_mode) {
      _CancelSwap();
    } else {
      HandleConfirm();
      _MoveListToCursor();
    }
    co_await eng::WaitRealSeconds{0.1f};
  } else {
    co_await eng::WaitRealSeconds{0.1f};
    HandleConfirm();
    _MoveListToCursor();
    co_await eng::WaitRealSeconds{0.1f};
  }
  clickCdLock = false;
}

void ItemGridLogic::OnDragCancel() { StartRoutine(_OnDragCancelRoutine()); }

eng::Routine ItemGridLogic::_OnDragCancelRoutine() {
  if (dragState == DragState::OnDrag) {
    dragState = DragState::DragDone;
    if (ItemSpriteLogic* image = dragImageShow) {
      // Ends the image's per-frame calls to CatchThingWheel, which run only while its drag flag is
      // set.
      image->SetOnDrag(false);
      image->SetShowSprite(nullptr, false, current_menu_type, true);
      if (QM2::thing_wheel)
        for (WheelSpriteLogic* slot : QM2::thing_wheel->wheelSpriteLogics)
          if (slot) slot->SetEnable(false);
      // Must come before the caught slot is cleared below, or the drop would never equip.
      if (image->CatchWheelSprite()) EquipWheel(-1);
      image->SetCatchWheelSprite(nullptr);
      image->oldColliders.clear();
      image->curColliders.clear();
    }
  }
  co_await eng::WaitRealSeconds{0.1f};
  // DragDone lasts 0.1 real seconds before the grid is free for another drag; without a drag under
  // way only this wait and reset happen.
  dragState = DragState::None;
}

void ItemGridLogic::CatchThingWheel(WheelSpriteLogic* wheel_slot, bool caught, bool still) {
  ThingWheelLogic* wheel = QM2::thing_wheel;
  if (!wheel) return;
  if (caught)
    wheel->MoveDiamondFromMenuDrag(wheel_slot, still);
  else
    wheel->MoveDiamondFromMenu(false, false);
}

void ItemGridLogic::ToolsItemScroll(bool is_left_pane, eng::Vec2 delta) {
  float floor = 0;
  if (current_menu_type == MT::Q1_MISSIONS) {
    floor = 2.0f;
  } else if (current_menu_type == MT::Q1_TOOLS_ITEMS) {
    if (dragState == DragState::OnDrag) return;
    // The list is placed once, when it opens, and doesn't hang under the pane, so it would stay
    // behind as the pictures scroll.
    if (SubCommandsLogic* list = OpenList()) list->HandleCancelPress();
    floor = 2.6f;
  } else {
    return;
  }
  // Caps one call at 0.4 units: a delta of 12 is cut to 5, and 5 times 0.08 is 0.4.
  const float dy = std::clamp(delta.y, -5.f, 5.f) * 0.08f;
  eng::Vec3& ideal = is_left_pane ? _ideal_left_pane_pos : _ideal_right_pane_pos;
  const float limit = is_left_pane ? leftPanel_maxLimitY : rightPanel_maxLimitY;
  // The upper limit is applied last and so wins when it lies below the floor: with floor 2.6 and
  // limit 2 the pane rests at 2. std::clamp requires its bounds in order and couldn't replace
  // this.
  ideal.y = std::min(limit, std::max(ideal.y + dy, floor));
}
