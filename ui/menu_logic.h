#pragma once
// The pause menu (its pages are added with the menus).
#include <memory>

#include "core/game_enums.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

class MenuLogic : public eng::Component {
 public:
  using MENU_TYPE = MenuLogic_MENU_TYPE;

  // The pause menu is open.
  bool is_active = false;

  // Registers as QM2::menu.
  void Awake() override { QM2::menu = this; }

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
};
