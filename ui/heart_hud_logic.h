#pragma once
// The hearts display in the top-left corner (the heart, its beat and the health number are added
// with the HUD).
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/object.h"

class HeartHudLogic : public eng::Component, public IHeartHudLogic, public IHeartAlarm {
 public:
  // The display's root object (scene data); its own object when not set.
  eng::Object* root = nullptr;
  bool _is_on_screen = false;

  // Registers as QM2::hud_heart and as the director's low-health alarm.
  void Awake() override {
    QM2::Register(this);
    MenuServices::heart_alarm = this;
  }
  void OnDestroy() override {
    if (MenuServices::heart_alarm == this) MenuServices::heart_alarm = nullptr;
  }

  // Moves the display on or off screen (its placement is added with the HUD).
  void OnScreen(bool is_on_screen) { _is_on_screen = is_on_screen; }
  // The hearts shown (the number tween, heart scale and heartbeat come with the HUD's art).
  int shown_hp = 0;
  int shown_max_hp = 0;
  bool low_health_blare = false;
  int upgrade_fx_played = 0;
  // Updates the display to the hero's health; below a quarter of the maximum the heartbeat blares.
  void J_UpdateHealth(int new_hp_val, int max_hp, bool shake, bool from_file_open) {
    (void)shake;
    (void)from_file_open;
    shown_hp = new_hp_val;
    shown_max_hp = max_hp;
    low_health_blare = max_hp > 0 && new_hp_val * 4 < max_hp;
  }
  // The heart upgrade effect.
  void J_UpgradeFX() { ++upgrade_fx_played; }
  // Stops the low-health heartbeat and its sound.
  void ForceCancelBlareSfx() override { low_health_blare = false; }
  // ---- IHeartHudLogic ----
  // Shows or hides the root.
  void HudVisualSet(bool isVisual) override { (root ? root : object())->SetActive(isVisual); }
};
