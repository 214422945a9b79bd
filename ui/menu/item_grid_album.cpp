#include "ui/item_grid_logic.h"

void ItemGridLogic::ToggleLockIcon(int, bool) {}
void ItemGridLogic::ResetAlbumSprite(int) {}
void ItemGridLogic::_AssignAlbumGraphic(ItemSpriteLogic&, int) {}
void ItemGridLogic::_ReleaseAlbumPicturesIfDirty() {}
