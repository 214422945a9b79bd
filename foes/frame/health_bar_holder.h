#pragma once
// The health bar a heavy foe or a boss shows while it fights. Bars are pooled: a foe that keeps
// the pointer of its last life would drive a bar another foe has taken since, and an exit asked of
// a bar never shown would slide out nothing (or someone else's). The holder keeps at most one bar:
// a set-up forgets the last life's, an exit happens only while one is held and forgets it.
#include <string>

class IEnemyHealthHud;

class HealthBarHolder {
 public:
  // Takes a bar from the spawn hub in the slot, colour (six-digit hex) and start fraction; a bar
  // already held exits first. Without a spawn hub nothing is shown.
  void Show(int slot_position, const std::string& health_bar_color, float start_health_percentage,
            bool extra_juicy_entrance = false, bool use_qm1_hud = false);
  // Shows a new health value on the held bar; nothing without one.
  void Update(int hp, int max_hp, bool flash);
  // Slides the held bar out and forgets it; nothing without one.
  void Exit();
  // Forgets the held bar without touching it (a pooled foe's new life).
  void Forget() { bar_ = nullptr; }

  bool Held() const { return bar_ != nullptr; }
  IEnemyHealthHud* Bar() const { return bar_; }

 private:
  IEnemyHealthHud* bar_ = nullptr;
};
