#pragma once
// The on-screen money counter (drawing is added with the HUD).
#include "core/save_services.h"
#include "engine/core/object.h"

class MoneyScreenHudLogic : public eng::Component, public IMoneyCounter {
 public:
  // ---- IMoneyCounter ----
  // Shows a money gain.
  void NewGetDisplay(int amount) override { (void)amount; }
  // Redraws the counter for the currency, scrolling from the old value.
  void UpdateGraphic(PickupLogic_PICKUP_CLASS pickup_class, int old_value_for_currency, bool do_number_scrolling,
                     bool bring_on_screen) override {
    (void)pickup_class;
    (void)do_number_scrolling;
    (void)bring_on_screen;
    (void)old_value_for_currency;
  }
};
