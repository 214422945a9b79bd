#pragma once
// The hearts display in the top-left corner (the heart, its beat and the health number are added
// with the HUD).
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/object.h"

class HeartHudLogic : public eng::Component, public IHeartHudLogic {
 public:
  // The display's root object (scene data); its own object when not set.
  eng::Object* root = nullptr;
  bool _is_on_screen = false;

  // Registers as QM2::hud_heart.
  void Awake() override { QM2::Register(this); }

  // Moves the display on or off screen (its placement is added with the HUD).
  void OnScreen(bool is_on_screen) { _is_on_screen = is_on_screen; }
  // ---- IHeartHudLogic ----
  // Shows or hides the root.
  void HudVisualSet(bool isVisual) override { (root ? root : object())->SetActive(isVisual); }
};
