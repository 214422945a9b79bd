// The album page's pictures: thumbnails, the empty frame and the lock icons.
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "engine/render/renderer.h"
#include "port/screen_shot_file_manager.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/item_sprite_logic.h"

namespace {
using MT = MenuLogic_MENU_TYPE;

// Gives null when the library isn't loaded or the entry is past its end, so callers can pass the
// result straight on: SetShowSprite switches the renderer off for a null picture. Entry 0 serves
// as the empty frame and entry 1 as the lock.
std::shared_ptr<const eng::Sprite> MobilePicture(size_t entry) {
  if (!QM2::sprite_lib || entry >= QM2::sprite_lib->mobile_additional.size()) return nullptr;
  return QM2::sprite_lib->mobile_additional[entry];
}

// Every save file owns a block of 100 entries: photo 7 of save file 2 is read at 207. Only the
// value 2 counts as locked, and a place outside the list reads as unlocked.
bool PhotoLocked(int photo_index) {
  const int at = photo_index + 100 * SaveFile::SaveFileIndex();
  return at >= 0 && at < static_cast<int>(SaveFile::albumStatus.size()) &&
         SaveFile::albumStatus[static_cast<size_t>(at)] == 2;
}

// Passing false for touchable also drops a press in progress, so an empty place can't be confirmed
// by touch.
void ShowEmptyFrame(ItemSpriteLogic& sprite) {
  sprite.transform().SetLocalScale({4, 4, 1});
  sprite.SetShowSprite(MobilePicture(0), false, MT::Q1_ALBUM);
  if (sprite.lockIcon) sprite.lockIcon->SetEnabled(false);
}
}  // namespace

void ItemGridLogic::_ReleaseAlbumPicturesIfDirty() {
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  if (store && store->isDirty) store->DestroySprites();
}

void ItemGridLogic::_AssignAlbumGraphic(ItemSpriteLogic& sprite, int id) {
  sprite.transform().SetLocalScale({4, 4, 1});
  if (sprite.spriteRenderer) sprite.spriteRenderer->SetColor(eng::Color::White());
  ScreenShotFileManager* store = ScreenShotFileManager::Instance();
  if (!store || !store->FileExistInSlot(id)) return ShowEmptyFrame(sprite);
  // A stored photo is drawn at half the empty frame's scale, so the scale set above holds only for
  // places without a file.
  sprite.transform().SetLocalScale({2, 2, 1});
  sprite.SetShowSprite(store->GetSpriteFromPNG(id), true, MT::Q1_ALBUM);
  if (sprite.lockIcon) {
    sprite.lockIcon->SetSprite(MobilePicture(1));
    sprite.lockIcon->SetEnabled(PhotoLocked(id));
  }
}

// On pages other than the album every picture is switched on again, which undoes the hiding done
// here.
void ItemGridLogic::_ShowAlbumRowsInView() {
  const bool album = current_menu_type == MT::Q1_ALBUM;
  const float pane_y = _left_pane ? _left_pane->localPosition().y : 0.f;
  const float half_row = 0.5f * _dy_between_items;
  for (int i = 0; i < static_cast<int>(_item_sprites.size()); ++i) {
    ItemSpriteLogic* s = _item_sprites[static_cast<size_t>(i)];
    if (!s) continue;
    bool in_view = true;
    if (album) {
      // The pictures' own positions stay fixed while the pane scrolls, so the pane's offset has to
      // be added before comparing with the cursor limits.
      const float y = pane_y + s->transform().localPosition().y;
      // The half row of margin keeps a row whose centre has just passed a limit: with rows 2
      // apart, it stays until it is more than 1 beyond.
      in_view = i < _L_PANE_MAX_ITEMS && y >= _cursor_low_limit_y - half_row &&
                y <= _cursor_high_limit_y + half_row;
    }
    if (s->object()->activeSelf() != in_view) s->object()->SetActive(in_view);
  }
}

void ItemGridLogic::ToggleLockIcon(int index, bool visible) {
  if (index < 0 || index >= kItemSprites) return;
  if (eng::SpriteRenderer* icon = lockIconSprite[static_cast<size_t>(index)]) icon->SetEnabled(visible);
}

void ItemGridLogic::ResetAlbumSprite(int index) {
  if (current_menu_type != MT::Q1_ALBUM) return;
  if (index < 0 || index >= static_cast<int>(_item_sprites.size())) return;
  if (ItemSpriteLogic* sprite = _item_sprites[static_cast<size_t>(index)]) {
    sprite->AlbumSpriteSetting(false);
    ShowEmptyFrame(*sprite);
  }
}
