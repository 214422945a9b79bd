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
  // The bar's background length for the hero's maximum: max / 50 + 0.24914 (the bar is drawn with
  // the HUD's art).
  float background_length = 0.f;
  float bar_goal = 0.f;
  int upgrade_fx_played = 0;
  // Sizes the bar's background to the maximum and fills the bar.
  void J_InitializeStaminaHud(float player_max_stamina) {
    background_length = player_max_stamina / 50.f + 0.24914f;
    bar_goal = player_max_stamina / 50.f;
  }
  // The stamina upgrade effect.
  void J_UpgradeFX() { ++upgrade_fx_played; }
  // ---- IStaminaHudLogic ----
  // Shows or hides the bar.
  void HudVisualSet(bool isVisual) override { (root ? root : object())->SetActive(isVisual); }
};
