#pragma once
// The pause menu's item grid (its pages are added with the menus): opened and closed by the
// director's inventory key.
#include <memory>

#include "core/game_enums.h"
#include "core/menu_services.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "ui/item_grid_logic.h"
#include "ui/money_screen_hud_logic.h"

class MenuLogic : public eng::Component, public IPauseMenuGrid {
 public:
  using MENU_TYPE = MenuLogic_MENU_TYPE;

  // The pause menu is open.
  bool is_active = false;

  // The page the grid shows, and whether the play guide opened it.
  int page = 0;
  bool opened_as_guide = false;
  // The grid's item page (QM2::item_grid when not set).
  ItemGridLogic* item_grid = nullptr;

  // Registers as QM2::menu and as the director's pause-menu grid.
  void Awake() override {
    QM2::menu = this;
    MenuServices::pause_menu = this;
  }
  void OnDestroy() override {
    if (MenuServices::pause_menu == this) MenuServices::pause_menu = nullptr;
  }

  // ---- IPauseMenuGrid ----
  bool IsActive() const override { return is_active; }
  // Opens the grid at its third page.
  void TurnOn(bool isGuide) override {
    is_active = true;
    opened_as_guide = isGuide;
    page = 2;
    if (QM2::hud_screenMoney) QM2::hud_screenMoney->MenuOnScreen();  // the money counter comes in
  }
  // Closes the grid with sound 121.
  void Dismiss() override {
    is_active = false;
    if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(121, 1, 1.25f, 1);
  }
  float TalkTimer() const override {
    const ItemGridLogic* grid = _Grid();
    return grid ? grid->vude_talk_timer : 0.f;
  }
  eng::RichText* ItemGridText() override {
    ItemGridLogic* grid = _Grid();
    return grid ? grid->text : nullptr;
  }
  eng::RichText* ItemGridMenuNameText() override {
    ItemGridLogic* grid = _Grid();
    return grid ? grid->menu_name_text : nullptr;
  }

  // ---- the hero figure (it wears the hero's colours) ----
  // The figure's palette texture: column 1 holds the hero's colours, one row per palette index.
  std::shared_ptr<eng::Texture2D> _copy_texture = std::make_shared<eng::Texture2D>(2, 32);
  // The figure's palette sprite (none until the menu pages place the figure).
  DPSpritePalette* _avatar_palette = nullptr;
  // Writes one colour into column 1 of the figure's palette texture.
  void AvatarSetupColorSwap(VIZU_PALETTLE_INDEX vizu_palette_index, eng::Color new_color) {
    _copy_texture->SetPixel(1, static_cast<int>(vizu_palette_index), new_color);
  }
  // Shows the colours written: the texture goes to the figure's palette sprite, column 1.
  void AvatarApplyColorSwap() {
    _copy_texture->Apply();
    if (!_avatar_palette) return;
    _avatar_palette->SetPalette(_copy_texture, true);
    _avatar_palette->SetPaletteIndex(1);
  }
  // --- opening menu ---
  // Puts the hero figure under the parent (none: the figure's own place) at the local position.
  void AvatarSetParent(eng::Transform* parent, eng::Vec3 local_position) {
    if (!_avatar_palette) return;
    _avatar_palette->transform().SetParent(parent ? parent : &transform(), false);
    _avatar_palette->transform().SetLocalPosition(local_position);
  }

 private:
  ItemGridLogic* _Grid() const { return item_grid ? item_grid : QM2::item_grid; }
};
