#pragma once
// A boss or heavy-foe health bar taken from the spawn hub's pool (its drawing and entrance tweens
// are added with the HUD). Here: the set-up the hub hands it.
#include <string>

#include "engine/core/object.h"
#include "physics_combat/combat_services.h"

class EnemyHealthHudLogic : public eng::Component, public IEnemyHealthHud {
 public:
  int slot_position = 0;
  std::string health_bar_color = "ffffff";  // six-digit hex
  float fill = 1.f;                         // shown health fraction, 0 to 1
  bool extra_juicy_entrance = false;        // fills up from empty on entrance
  bool use_qm1_hud = false;                 // first-generation look

  // Its slot, colour, start fraction, entrance and look.
  void SetUp(int slot, const std::string& color, float start_health_percentage, bool juicy,
             bool qm1) override {
    slot_position = slot;
    health_bar_color = color;
    fill = start_health_percentage;
    extra_juicy_entrance = juicy;
    use_qm1_hud = qm1;
  }
};
