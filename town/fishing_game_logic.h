#pragma once
// The fishing minigame (QM2::fishing_game): its reel, fish and bar are added with the side
// activities. Here: whether it is running, and the forced quit of the director's quits.
#include "core/i_vizu_script.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/object.h"

class FishingGameLogic : public eng::Component, public IFishingGame {
 public:
  bool is_running = false;

  // Registers as QM2::fishing_game and as the director's fishing game.
  void Awake() override {
    QM2::fishing_game = this;
    MenuServices::fishing_game = this;
  }
  void OnDestroy() override {
    if (QM2::fishing_game == this) QM2::fishing_game = nullptr;
    if (MenuServices::fishing_game == this) MenuServices::fishing_game = nullptr;
  }
  // Hides the fishing game and sends the player INTERRUPT_QUIT_FISHING.
  void ForceQuit() override {
    is_running = false;
    object()->SetActive(false);
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::INTERRUPT_QUIT_FISHING, 0);
  }
};
