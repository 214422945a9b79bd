// Placeholder bodies of the grid's calls while they are being filled in.
#include "core/qm2.h"
#include "ui/item_grid_logic.h"

// Gives the grid's methods bodies that do next to nothing, so that calls to them can be made
// without drawing, moving or reading saved data. The grid registers itself, and the only members
// written are the current page, set by SetAttributes and reset to NONE by Dismiss, and the click
// lock. Questions get fixed answers such as 0, null or an empty list, whatever the state.
void ItemGridLogic::UpdateSlotsText() {}
void ItemGridLogic::_FindWheelIndexToHighlight() {}
void ItemGridLogic::SetClickLock(bool on) { clickCdLock = on; }
void ItemGridLogic::Awake() { QM2::Register(this); }
void ItemGridLogic::OnDestroy() {}
void ItemGridLogic::Update() {}
// The force flag is ignored and the page is stored on every call, even when it is already the
// current one.
void ItemGridLogic::SetAttributes(MenuLogic_MENU_TYPE page, std::string_view, bool) { current_menu_type = page; }
void ItemGridLogic::Summon(MenuLogic_MENU_TYPE, MenuLogic_SUMMON_STYLE) {}
void ItemGridLogic::Dismiss() { current_menu_type = MenuLogic_MENU_TYPE::NONE; }
void ItemGridLogic::HandleConfirm() {}
void ItemGridLogic::HandleCancel() {}
void ItemGridLogic::_SetMaxHp() {}
void ItemGridLogic::_RetrieveDataAndLoadGraphics() {}
void ItemGridLogic::_AssignGraphicFromDef(ItemSpriteLogic&, MenuLogic_MENU_TYPE, int) {}
void ItemGridLogic::_Grid_TurnOnNumbers() {}
void ItemGridLogic::_Grid_TurnOffNumbers() {}
// 1 is the smallest limit, so a caller that divides by it or counts up to it still has one slot.
int ItemGridLogic::_DetectEffectiveItemLimit(std::span<const int>) { return 1; }
int ItemGridLogic::IdUnderCursor() const { return 0; }
int ItemGridLogic::CountUnderCursor() const { return 0; }
eng::SpriteRenderer* ItemGridLogic::_PaneSprite(bool, int) const { return nullptr; }
void ItemGridLogic::_SetCursorPosition(bool) {}
void ItemGridLogic::MoveCursor(DIRECTION, bool) {}
void ItemGridLogic::_SwitchToOtherPane(DIRECTION) {}
void ItemGridLogic::_SpecialCursorMovement(CURSOR_MOVE_OP) {}
float ItemGridLogic::Pulse() const { return 1.f; }
void ItemGridLogic::HandleSwap() {}
void ItemGridLogic::_CancelSwap() {}
void ItemGridLogic::FromSubCommands_Split() {}
void ItemGridLogic::FromSubCommands_Discard() {}
void ItemGridLogic::FromSubCommands_EatInMenu() {}
void ItemGridLogic::EatInMenuByJumpPress() {}
void ItemGridLogic::FromSubCommands_WearBat() {}
void ItemGridLogic::FromSubCommands_WearArmor() {}
void ItemGridLogic::FromSubCommands_Equip() {}
void ItemGridLogic::CheckForEquipRequest() {}
void ItemGridLogic::EquipWheel(int) {}
void ItemGridLogic::VudeSays() {}
std::string ItemGridLogic::_VudeLineKey() const { return "VUDE_SAYINGS_3"; }
void ItemGridLogic::_STATE_BadgeCheck() {}
void ItemGridLogic::_CheckIfBadgeEarned() {}
void ItemGridLogic::OnClickAchievement() {}
void ItemGridLogic::UpdateSortedMissionArray() {}
// The count is handed back through the reference, so it is set to 0 to agree with the empty list
// and not left at the caller's old value.
std::vector<int> ItemGridLogic::SortMission(int, int, int& count) const {
  count = 0;
  return {};
}
void ItemGridLogic::UpdateMissionTextColor() {}
void ItemGridLogic::_LayOutMissions() {}
void ItemGridLogic::_PlaceInPane(ItemSpriteLogic&, bool, int) {}
void ItemGridLogic::_FadeTitle(float, float, float, float) {}
