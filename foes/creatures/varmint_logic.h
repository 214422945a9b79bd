#pragma once
// The varmints: one foe component serving seven small foes, chosen by its kind.
//   - cave bat: sleeps, wakes when the player comes near (or at an alert) and flies straight at the
//     player's position until hit; bounces off water.
//   - krill: a small flyer a script sends across the room on a wavy course; leaves after 6 s once
//     more than 20 units from the player.
//   - bull bee: patrols its waypoints; a hit makes every bee around an endless angry swarm. A bee
//     is never recycled: every counted hit leaves a carcass and loot and sends it back calm.
//   - wall slug: crawls back and forth along a floor, ceiling or wall; shrugs off hits below 2,
//     breaks at anything stronger and leaves its metal loot only while its persistent code is
//     unwritten.
//   - jellyroid: a glowing jelly with its own light that drifts near home, flaps away from a near
//     player and splashes off water.
//   - aviad: hangs from the ceiling, drops when the player comes near, aims its beak by rotating and
//     charges in dashes and homing swoops.
//   - shield drone: a spinning shield that circles the phalanx boss (found as "phalanx" in the
//     director's name map).
// The set-up call of a kind sets only what that kind reads; the others keep their last values.
// Varmints have no mover and no gravity: each state routine moves the transform itself. Speeds and
// directions are measured as |x| + |y|.
//
// Facing: the sign of the object's horizontal scale. The cave bat's art faces left, the krill's,
// aviad's and slug's right. Animations (GL::anim): cave bat 0 asleep, 1 waking, 2 flying; krill 10;
// bull bee 6 calm, 7 angry; slug 8 crawling, 9 resting; jellyroid 11 clinging, 12 flapping,
// 13 floating; aviad 20 hanging, 21 deploying, 22 aiming and dismissed, 23 charging, 24 recovering
// and event 100; shield drone 30.
#include <array>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"
#include "foes/frame/foe_frame.h"

class VarmintLogic final : public CreatureFoe<VarmintLogic>, public IAviadSetUp {
 public:
  // The pool's template of every small foe.
  static constexpr const char* kTemplate = "EnemyVarmint";
  static constexpr FoeTraits kTraits{};

  enum class VARMINT_TYPE : int {
    CAVE_BAT = 0,
    BULL_BEE = 1,
    SLUG = 2,
    KRILL = 3,
    JELLYROID = 4,
    AVIAD = 5,
    SHIELD_DRONE = 6
  };
  enum class AVIAD_STATE : int {
    IDLE_HANG = 0,
    DEPLOY = 1,
    PIERCE_RECOVER = 2,
    SLOW_DOWN = 3,
    FLYING_AIMING = 4,
    FLYING_ATK = 5,
    DESUMMONED = 6
  };

  // ---- fields, in order (the frame holds the parts, _wait_time, _velocity, the codes, the loop) ----
  VARMINT_TYPE _type = VARMINT_TYPE::CAVE_BAT;
  // Bat, krill: 1 (not read). Bee: index of the next waypoint and the anger puffs' step counter.
  // Slug: the orientation code (3 RIGHT, 1 UP, 0 DOWN, 2 LEFT). Jellyroid: flaps so far. Aviad,
  // shield drone: hit points.
  int hp = 0;
  // Bee: the waypoint flown to. Slug: the path end crawled to. Jellyroid: home. Aviad: the travel
  // vector of the current move (units per second, |x| + |y|).
  eng::Vec3 _destination{};
  // Bee: game time of the last counted hit. Slug: crawling speed. Aviad: dash-and-swoop cycles done.
  // Shield drone: spin-up rate, then falling speed.
  float _spd = 0;
  // Bat, krill: flight step counter. Jellyroid: step counter. Aviad: sub-phase, or the step counter
  // while slowing. Shield drone: sparkle step counter.
  int _misc_count = 0;
  int _fx_count = 0;  // aviad: the swoop's puff counter
  // (_velocity, the frame's, is the slug's other path end; for the other kinds units per second.)

  VarmintLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "VarmintLogic"; }

  // ---- set-up ----
  void InitializeCaveBat(const std::string& object_code, bool face_right);
  void InitializeKrill(DIRECTION dir_to_fly);
  // movement_instructions: GIS vectors separated by ","; any initial_behavior word starts it angry.
  // An empty list throws "A Q1 bull bee needs at least one waypoint in its 'instruction'. Culprit: ".
  void InitializeBee(const std::string& movement_instructions, const std::string& initial_behavior,
                     const std::string& defeated_GIS);
  // orientation: the side the surface lies on (DOWN floor, UP ceiling, LEFT, RIGHT walls); another
  // throws "Unuseable 'dir' assignment for Q1 SLUG enemy type". movement_instructions: the two path
  // ends as GIS vectors separated by "," (fewer throw, naming the text). speed_string: a decimal
  // number (empty: 1). sort_order: a sort text (empty: "game_objects,47").
  void InitializeQ1Slug(DIRECTION orientation, const std::string& movement_instructions,
                        const std::string& speed_string, const std::string& object_code,
                        const std::string& sort_order);
  // instruction: empty for a floating jelly, else the angle (decimal degrees) of the surface it clings to.
  void InitializeJelly(const std::string& instruction, const std::string& object_code,
                       const std::string& gis_command);
  void InitializeAviad(const std::string& object_code, bool face_right, const std::string& defeated_GIS,
                       bool start_aggroed, float spawn_velocity_angle) override;
  void InitializeShieldDrone(bool face_right);

  bool IsShieldDrone() const { return _type == VARMINT_TYPE::SHIELD_DRONE; }
  // The last aviad state entered (tests and the debug view).
  AVIAD_STATE _aviad_state = AVIAD_STATE::IDLE_HANG;

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // 100: animation 24; 833: an angry call to bees; 911/912: wakes a bat, flaps a jelly, deploys a
  // hanging aviad; everything else is ignored.
  void InformEvent(int event_id) override;

  // ---- state routines (compared by identity: "is the varmint in state X") ----
  void _STATE_BatAsleep();
  void _STATE_BatWaking();
  void _STATE_BatFlying();
  void _STATE_KrillFlying();
  void _STATE_BeeTravelling();
  void _STATE_BeeIdle();
  void _STATE_BeeAngryWait();
  void _STATE_BeeAngryCharge();
  void _STATE_SlugCrawling();
  void _STATE_SlugResting();
  void _STATE_JellyClinging();
  void _STATE_JellyFlapping();
  void _STATE_JellyFloating();
  void _STATE_AviadHanging();
  void _STATE_AviadDeploying();
  void _STATE_AviadAiming();
  void _STATE_AviadCharging();
  void _STATE_AviadRecovering();
  void _STATE_AviadSlowing();
  void _STATE_AviadDismissed();
  void _STATE_DroneSpinningUp();
  void _STATE_DroneOrbiting();
  void _STATE_DroneSwitchingOff();

  // The aviad's state change (a value above 6 changes only the timer and counters).
  void _AviadGoToState(AVIAD_STATE state);
  // The jellyroid's attempt: "flapping" or "floating"; false when refused (or another name).
  bool _JellyAttemptStateChange(std::string_view name, bool forced);

 private:
  void _OnStringEvent(const std::string& event_msg) override;
  // Moves the transform by the velocity over one fixed step.
  void _MoveBy(eng::Vec3 velocity_per_second);
  static float _Dt();

  bool _BatHit(const Hurtbox_AttackResult& r);
  bool _KrillHit(const Hurtbox_AttackResult& r);
  bool _BeeHit(const Hurtbox_AttackResult& r);
  bool _SlugHit(const Hurtbox_AttackResult& r);
  bool _JellyHit(const Hurtbox_AttackResult& r);
  bool _AviadHit(const Hurtbox_AttackResult& r);
  bool _DroneHit(const Hurtbox_AttackResult& r);

  void _BatWake();
  bool _WaterAt(eng::Vec3 point) const;
  void _WaterSplash() const;
  void _BeePickNextWaypoint();
  void _BeeAngerPuffs();
  void _SlugReverse();
  void _SlugFacePath();
  void _AviadTurnUpright();
  void _AviadPointAtPlayer(float max_degrees);
  float _Rotation() const;
  void _SetRotation(float degrees);
  void _Puff(eng::Vec3 at, DIRECTION dir) const;
  void _SpriteShake(float duration, float intensity) const;
  // The boss the shield drone circles, and its mouth barrel's position.
  eng::Vec3 _PhalanxPosition(eng::Vec3* mouth_barrel) const;
  void _DroneSparkle() const;
};
