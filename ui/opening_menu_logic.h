#pragma once
// The opening menu: title, file select and the start of play (the screens are added with the
// menus). When it is created it hands the hub its switch for the gameplay elements, which the room
// change turns on when play starts from a save slot.
#include "engine/core/object.h"

class OpeningMenuLogic : public eng::Component {
 public:
  void Awake() override;

  // Pausing allowed; hearts, stamina bar, tool display and camera HUD on screen.
  static void EnableGameplayElements();
};
