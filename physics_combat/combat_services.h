#pragma once
// What the spawn hub calls on components of the libraries above physics_combat/: the world-map
// encounter (WorldMapFoeLogic, foes/creatures/) and the boss health bar (EnemyHealthHudLogic, ui/).
// Each implements its interface; the hub finds it on the object its pool hands out.
#include <string>

#include "engine/core/math.h"

// A world-map encounter taken from its pool.
class IWorldMapFoe {
 public:
  virtual ~IWorldMapFoe() = default;
  // A script-summoned encounter at the location: a chaser when asked; it lives 10 s.
  virtual void TriggerSummoned(bool is_chaser, eng::Vec3 location) = 0;
  // A random encounter placed at the location; it lives 10 s.
  virtual void JustSummoned(eng::Vec3 location) = 0;
};

// A boss or heavy-foe health bar taken from its pool.
class IEnemyHealthHud {
 public:
  virtual ~IEnemyHealthHud() = default;
  // Its slot, bar colour (six-digit hex), start fraction (0 to 1), the fill-up entrance and the
  // first-generation look.
  virtual void SetUp(int slot_position, const std::string& health_bar_color, float start_health_percentage,
                     bool extra_juicy_entrance, bool use_qm1_hud) = 0;
  // enemy health bar: what the foe that keeps the bar calls during and after its fight.
  // Shows a new health value (hp of max_hp; max_hp above 0); flash adds the hit effects.
  virtual void UpdateHealth(int hp, int max_hp, bool flash) = 0;
  // Slides the bar out; it returns itself to its pool when the exit ends.
  virtual void Exit() = 0;
};
