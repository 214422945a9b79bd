#include "ui/menu/item_sprite_logic.h"

void ItemSpriteLogic::Init(ItemGridLogic* grid, int index, eng::Object* mission_line_template) {
  rootItemGridLogic = grid;
  gridIndex = index;
  (void)mission_line_template;
}
void ItemSpriteLogic::ShowImageInit(ItemGridLogic* grid) { rootItemGridLogic = grid; }
void ItemSpriteLogic::SetShowSprite(std::shared_ptr<const eng::Sprite> sprite, bool touchable,
                                    MenuLogic_MENU_TYPE page, bool drag_show) {
  (void)sprite, (void)drag_show;
  menuType = page;
  isActive = touchable;
}
void ItemSpriteLogic::AlbumSpriteSetting(bool touchable) { isActive = touchable; }
void ItemSpriteLogic::OnButtonDown(eng::TouchButton&, const eng::TouchHit&) {}
void ItemSpriteLogic::OnButtonUp() {}
void ItemSpriteLogic::Update() {}
void ItemSpriteLogic::OnTriggerEnter2D(eng::Collider2D*) {}
void ItemSpriteLogic::OnTriggerExit2D(eng::Collider2D*) {}
void ItemSpriteLogic::_SetTouchable(bool on) { isActive = on; }
