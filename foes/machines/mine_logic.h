#pragma once
// The mines: one component serves the rolling mine and the flying mine (both from the pooled
// template "EnemyMine"); each life is one kind, told by `_type`.
//
// The rolling mine lies buried in a floor or hangs hidden in a ceiling and looks every 0.2 s for the
// player (or, often enough, a fishing lure); then it digs itself out, drops if it hung, and rolls
// toward the side where the player was at a fixed speed, never turning. It blows up 0.25 s after it
// is armed: the player above it or near it, any hurtbox right ahead, a wall that stops it, or 0.125 s
// after any hit. Mines spawned while the room runs skip the hiding.
//
// The flying mine hovers closed until it sees the player in a wide box, opens, spins up and homes in
// for up to 9 s, beeping faster and flashing red as its time runs out; it explodes on reaching the
// player or when time is up. Hits throw it about; at 0 hp it sputters, falls and explodes 1 s later.
// A launched mine starts with a push and a full spin and goes straight to opening.
//
// Both answer event 66 (gone at once with a puff: no blast, no record, no loot) and bounce a player
// who lands on them sideways without going off.
#include <string>

#include "core/i_vizu_jumpable.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class MineLogic final : public CreatureFoe<MineLogic>, public IOwnHitbox, public IVizuJumpable {
 public:
  static constexpr const char* kTemplate = "EnemyMine";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f,
                                     .zero_vy_above = false};

  enum class MINE_TYPE : int { Q1_FLYER_MINE = 0, Q1_ROLLER_MINE = 1 };
  enum class ROLLER_STATE : int { AUTO_RESOLVE, SEEKING, HANGING, SURFACING, CHASING, ARMED, FROM_EGG };
  enum class FLYER_STATE : int { IDLE, OPENING, BUILD_SPEED, HOMING, ABOUT_TO_EXPLODE, LAUNCH };

  // ---- fields (the frame's: _transform, _anim, _sprite, _hurtbox, _mover2, _platbox, _velocity,
  // _wait_time, _misc_counter, _gravity, _terminal_vy, _object_code, _defeated_GIS, _instruction,
  // _my_looping_audio) ----
  MINE_TYPE _type = MINE_TYPE::Q1_ROLLER_MINE;
  eng::Transform* _target = nullptr;  // the player
  eng::Vec3 _momentum{};              // launches and knock-back; decays by 0.95 a step
  // Rolling mine: not health (any hit sets it off) but a step counter: lure sightings while hiding,
  // steps since the last landing effect while rolling. Flying mine: health (20).
  int hp = 0, max_hp = 0;
  // Rolling mine: while hiding, true = buried in a floor, false = hanging; while rolling, true =
  // rolling right.
  bool _misc_bool = false;
  float _effective_dx = 0;     // the horizontal distance the mover really moved in the last step
  bool _desensitized = false;  // rolling: nearer trigger, no look upward; flying: narrow sight
  // The last state entered (tests and the debug view); the routine in StateFn is what runs.
  ROLLER_STATE _roller_state = ROLLER_STATE::AUTO_RESOLVE;
  FLYER_STATE _flyer_state = FLYER_STATE::IDLE;

  MineLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "MineLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // A placed rolling mine: no instruction resolves hanging or buried by the ceiling above, "seek"
  // buried, "hang" hanging; another instruction throws "Unrecognized instruction passed to
  // Rollo-Mines! Culprit: " + it.
  MineLogic* Initialize_Q1RollingMine(const std::string& object_code, const std::string& defeated_GIS,
                                      const std::string& instruction, bool all_bright);
  // A rolling mine made while the room runs (no object code, defeat script "NOTHING": never loot).
  // From an egg or spawner it falls and rolls after 1 s; otherwise it surfaces at once, upside down
  // under a ceiling.
  MineLogic* GIS_SpawnRollingMine(bool from_egg_or_spawner, bool is_sensitive, bool all_bright,
                                  bool fast_landing);
  // A flying mine: instruction none or "narrow_sight" hovers idle; "launching", "LEFT", "RIGHT",
  // "UP", "DOWN", "NONE" and "SPAWNER" push it off with a spin into opening (case-sensitive);
  // another throws "Unrecognized instruction requested of Flying Mine. Culprit: " + it.
  MineLogic* Initialize_Q1Flyer(const std::string& object_code, const std::string& defeated_GIS,
                                const std::string& instruction, bool all_bright);

  // ---- outer interfaces ----
  // True for every hit on a rolling mine (it goes off); the flying mine's own answer (true once its
  // health is gone).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 66: gone at once with a puff; 2: animator integer 2; other numbers are ignored.
  void InformEvent(int event_id) override;
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  // ---- state changes (tests drive them too) ----
  void _Rollo_GoToState(ROLLER_STATE state);
  void _Flyer_GoToState(FLYER_STATE state);
  // Active: enemy layer, TEAM_ENEMY, hurtbox on; hidden: the custom-particle layer, ground only,
  // hurtbox off.
  void _MakeRollerActive(bool is_active);
  // A ceiling right above: a line cast from 1 above to 1 below the mine meets ground within 0.1 of
  // its upper end.
  bool _CeilingAbove() const;

  // ---- routines ----
  void _STATE_AutoResolve();
  void _STATE_RolloSeeking();
  void _STATE_RolloSurfacing();
  void _STATE_RolloEggPrep();
  void _STATE_RolloChasing();
  void _STATE_RolloArmed();
  void _STATE_Q1FlyerIdle();
  void _STATE_Q1FlyerOpen();
  void _STATE_Q1FlyerBuildSpeed();
  void _STATE_Q1FlyerHoming();
  void _STATE_Q1FlyerAboutToExplode();

 private:
  // ---- the fixed step's hooks ----
  bool _MoverRuns() const override;
  bool _AddsGravity() const override;
  float _FallCap() const override;
  void _BeforeMove() override;
  eng::Vec3 _MoveDisplacement(eng::Vec3 displacement) override;
  void _AfterMove() override;

  void _RolloMineCommonInit();
  bool _Q1Roller_AttackResult(const Hurtbox_AttackResult& attack_result);
  bool _Q1Flyer_AttackResult(const Hurtbox_AttackResult& attack_result);
  void _RolloHandleLandings();
  void _RollSprite();
  void _Q1Flyer_Explode();
  void _SetAnimSpeed(float speed);
  float _AnimSpeed() const;
  void _Spin();

  eng::Vec3 _position_before_move{};
  float _vy_before_move = 0;
};
