#pragma once
// WorldMapFoeLogic: the roaming encounter sprite of the overworld map ("WorldMapFoe", spawned by the
// spawn hub). While the player walks on the world map, the map walk asks the hub for random
// encounters; scripts summon them too ("SPAWN_world_foe", "SPAWN_world_foe_chaser"). Each wanders
// (at random, or weighted towards the player) or hunts the player for 10 s; when it touches the
// player it freezes, grows and starts a battle: the game loads a battle room chosen from the terrain
// zone under the player and remembers where on the map the battle began, so that the map can be
// restored afterwards ("RETURN_FROM_MAP_BATTLE", the arrival door option `map_battle_exit`). It has
// no hurtbox or hitbox: it cannot be fought on the map.
//
// Its template: a kinematic body with a 0.7 x 0.7 box and a Mover2 on the root (the wanderers move
// through it, the chaser sets its position and passes through walls), and the child "Sprite" with
// the animator (0 moving down or standing, 1 moving up, 2 sideways facing the direction, 3 chaser).
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "physics_combat/combat_services.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng
class Mover2;

class WorldMapFoeLogic : public eng::Component, public IWorldMapFoe {
 public:
  enum class STATE : int {
    JUST_SUMMONED = 0,
    MOVING = 1,
    DISAPPEAR = 2,
    FREEZE_4_BATTLE = 3,
    DO_NOTHING = 4
  };
  enum class BEHAVIOR : int { RANDOM = 0, WEIGHTED_MOVER = 1, CHASER = 2 };

  static constexpr const char* kTemplate = "WorldMapFoe";
  // Seconds an encounter lives, and one that met the player during a room change.
  static constexpr float kLifeTime = 10.f;
  static constexpr float kStandingLifeTime = 20.f;
  // The battle room when the player stands in no terrain zone with rooms.
  static constexpr const char* kDefaultBattleRoom = "01";

  // ---- shared ----
  // Random encounters since the last chaser; their behaviour alternates with its parity.
  static inline int SPAWN_COUNT = 0;
  // Where the last battle began is kept by the level builder, whose doors bring the player back
  // there (LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED, X_ and Y_WHERE_BATTLE_OCCURRED).

  // ---- parts (found when created) ----
  eng::Transform* _transform = nullptr;
  Mover2* _mover2 = nullptr;
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;  // the first sprite among the children
  eng::Transform* _player_transform = nullptr;

  // ---- state ----
  BEHAVIOR _behavior = BEHAVIOR::RANDOM;
  STATE _state = STATE::JUST_SUMMONED;            // the state last entered (tests and the overlay)
  void (WorldMapFoeLogic::*StateFn)() = nullptr;  // none in DO_NOTHING
  float _wait_time = 0;                           // state timer, seconds
  float _lifetime = 0;                            // seconds left before it vanishes
  eng::Vec3 _velocity{};                          // units per second
  std::string battle_room;                        // the room the last battle of this encounter loads

  void Awake() override;
  // Timer and routine, the move (a chaser by position, the others through the mover), the lifetime.
  void FixedUpdate() override;

  // ---- the spawn hub's calls ----
  // A random encounter at the location: RANDOM on an even SPAWN_COUNT, WEIGHTED_MOVER on an odd one;
  // the count grows, and from 8 on an encounter becomes a chaser with chance 0.65 (the count then
  // starts again at 0).
  void JustSummoned(eng::Vec3 location) override;
  // A scripted encounter: a chaser when asked, else a weighted mover; SPAWN_COUNT stays.
  void TriggerSummoned(bool is_chaser, eng::Vec3 location) override;
  // Starts the battle: the room from the highest-priority terrain zone under the player ("01" when
  // none), the camera spin, MAP_BATTLE_COUNT (capped at 999), the map position, then the room load.
  void TransitionToBattle();

  // ---- states ----
  void _GoToState(STATE state);
  void _ChooseNextVelocity();
  void _STATE_JustSummoned();
  void _STATE_Moving();
  void _STATE_Freeze();
  void _STATE_Disappear();

 private:
  void _Begin(eng::Vec3 location);
  eng::Vec3 _PlayerPosition() const;
  void _Recycle();
};
