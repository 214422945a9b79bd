#pragma once
// The stamina bar in the top-left corner (the bar, its shadow and its flashes are added with the
// HUD).
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/object.h"

class StaminaHudLogic : public eng::Component, public IStaminaHudLogic {
 public:
  // The bar's root object (scene data); its own object when not set.
  eng::Object* root = nullptr;
  bool _is_on_screen = false;

  // Registers as QM2::hud_stamina.
  void Awake() override { QM2::Register(this); }

  // Moves the bar on or off screen (its placement is added with the HUD).
  void OnScreen(bool is_on_screen) { _is_on_screen = is_on_screen; }
  // ---- IStaminaHudLogic ----
  // Shows or hides the bar.
  void HudVisualSet(bool isVisual) override { (root ? root : object())->SetActive(isVisual); }
};
