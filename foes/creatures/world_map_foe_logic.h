#pragma once
// The roaming world-map encounter (its roaming, chasing and catching are added with the creature
// foes). Here: where the last world-map battle began, which the level builder's
// "RETURN_FROM_MAP_BATTLE" reopens, and the two ways the spawn hub starts a pooled encounter.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "physics_combat/combat_services.h"

class WorldMapFoeLogic : public eng::Component, public IWorldMapFoe {
 public:
  // The world-map room where the last encounter began, and the player's position there.
  static inline std::string MAP_WHERE_BATTLE_OCCURRED;
  static inline float X_WHERE_BATTLE_OCCURRED = 0.f;
  static inline float Y_WHERE_BATTLE_OCCURRED = 0.f;

  // Random encounters placed so far; their behaviour alternates with it.
  static inline int SPAWN_COUNT = 0;
  // Seconds an encounter lives.
  static constexpr float kLifeTime = 10.f;

  bool is_chaser = false;    // chases the player rather than roaming
  bool is_weighted = false;  // a weighted mover (the alternate roaming behaviour)
  float _life_left = 0;      // seconds

  // A script-summoned encounter at the location: a chaser when asked, else a weighted mover.
  void TriggerSummoned(bool chaser, eng::Vec3 location) override {
    _Place(location);
    is_chaser = chaser;
    is_weighted = !chaser;
  }
  // A random encounter at the location: the behaviour alternates with the spawn count; after 8
  // spawns a chaser comes with 65 % chance.
  void JustSummoned(eng::Vec3 location) override {
    _Place(location);
    ++SPAWN_COUNT;
    is_weighted = SPAWN_COUNT % 2 == 0;
    is_chaser = SPAWN_COUNT > 8 && eng::engine().random().Value() < 0.65f;
  }
  // The life runs down; at its end the encounter goes back to its pool.
  void Update() override {
    _life_left -= eng::engine().time().deltaTime;
    if (_life_left > 0) return;
    eng::Pools& pools = eng::engine().pools();
    if (pools.IsPooled(object()))
      pools.Recycle(object());
    else
      object()->SetActive(false);
  }

 private:
  void _Place(eng::Vec3 location) {
    object()->transform().SetPosition(location);
    _life_left = kLifeTime;
  }
};
