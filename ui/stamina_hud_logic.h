#pragma once
// The stamina bar in the top-left corner (the bar, its shadow and its flashes are added with the
// HUD).
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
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
  // The green flash of a stamina heal (the bar's drawing is added with the HUD; the flashes are
  // counted).
  int heal_flashes = 0;
  void J_StaminaHeal() { ++heal_flashes; }
  // An action lacked stamina: at most once per 0.5 s of unscaled time the bar flashes (counted)
  // with the tool-fail sound on global source 2 (the sparks over the hero come with the HUD).
  int fail_flashes = 0;
  float _fail_timer = 0.f;
  void J_FlashStaminaBar() {
    const float now = eng::time().unscaledTime;
    if (fail_flashes > 0 && now - _fail_timer < 0.5f) return;
    _fail_timer = now;
    ++fail_flashes;
    if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(115, 1.f, 1.f, 2);
  }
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
  // The bar's goal follows the hero's stamina: amount / 50.
  void J_SetCurrentStamina(float amount) { bar_goal = amount / 50.f; }
  // ---- IStaminaHudLogic ----
  // Shows or hides the bar.
  void HudVisualSet(bool isVisual) override { (root ? root : object())->SetActive(isVisual); }
};
