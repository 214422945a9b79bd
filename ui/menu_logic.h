#pragma once
// The pause menu (its pages are added with the menus).
#include "core/game_enums.h"
#include "core/qm2.h"
#include "engine/core/object.h"

class MenuLogic : public eng::Component {
 public:
  using MENU_TYPE = MenuLogic_MENU_TYPE;

  // The pause menu is open.
  bool is_active = false;

  // Registers as QM2::menu.
  void Awake() override { QM2::menu = this; }
};
