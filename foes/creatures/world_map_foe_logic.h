#pragma once
// The roaming world-map encounter (its roaming and catching are added with the creature foes).
// Here: where the last world-map battle began, which the level builder's "RETURN_FROM_MAP_BATTLE"
// reopens.
#include <string>

class WorldMapFoeLogic {
 public:
  // The world-map room where the last encounter began, and the player's position there.
  static inline std::string MAP_WHERE_BATTLE_OCCURRED;
  static inline float X_WHERE_BATTLE_OCCURRED = 0.f;
  static inline float Y_WHERE_BATTLE_OCCURRED = 0.f;
};
