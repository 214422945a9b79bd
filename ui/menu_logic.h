#pragma once
// The pause menu (its pages are added with the menus).
#include "core/game_enums.h"

class MenuLogic {
 public:
  using MENU_TYPE = MenuLogic_MENU_TYPE;
};
