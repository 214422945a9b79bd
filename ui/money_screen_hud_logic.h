#pragma once
// The on-screen money counter (drawing is added with the HUD). Scripts bring it on screen for a
// currency and take it away again.
#include "core/game_enums.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/core/object.h"

class MoneyScreenHudLogic : public eng::Component, public IMoneyCounter {
 public:
  // Registers as QM2::hud_screenMoney.
  void Awake() override { QM2::Register(this); }

  // ---- IMoneyCounter ----
  // Shows a money gain.
  void NewGetDisplay(int amount) override { (void)amount; }
  // Redraws the counter for the currency, scrolling from the old value.
  void UpdateGraphic(PickupLogic_PICKUP_CLASS pickup_class, int old_value_for_currency,
                     bool do_number_scrolling, bool bring_on_screen) override {
    (void)pickup_class;
    (void)do_number_scrolling;
    (void)bring_on_screen;
    (void)old_value_for_currency;
  }

  // ---- shown by scripts ----
  // The counter is on screen for a script, and the currency it shows.
  bool gis_shown = false;
  PickupLogic_PICKUP_CLASS shown_class = PickupLogic_PICKUP_CLASS::Q1_RAI;
  // Brings the counter on screen showing the currency, until GIS_ForceHudHide.
  void GIS_ShowHud(PickupLogic_PICKUP_CLASS pickup_class) {
    shown_class = pickup_class;
    gis_shown = true;
  }
  // Takes the counter off screen.
  void GIS_ForceHudHide() { gis_shown = false; }
  // --- opening menu ---
  // Shows or hides the counter while the opening menu runs.
  bool hud_visual = true;
  void HudVisualSet(bool isVisual) { hud_visual = isVisual; }
};
