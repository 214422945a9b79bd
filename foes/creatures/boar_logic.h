#pragma once
// BoarLogic: a heavy four-legged foe ("EnemyBoar", level type "q1_boar") in three types: the normal
// boar, the baby boar and the plant boar. Unprovoked it idles, grazes and wanders around where it was
// placed; once it sees the player or hears an ally's alarm it hops with an exclamation mark, alarms
// its neighbours and fights with attacks chosen by weights: a leaping stomp, a charge that rebounds
// off walls, liftables and the player, and (plant boar) a vine whip and volleys of three spores.
// At 35% of its health or less it is endangered: it falls faster, waits less, charges faster and
// flashes red. On defeat it collapses, fades and sinks away; it leaves no carcass. The player can
// bounce off its back. Facing: x scale +1 faces right, -1 left.
//
// Placement words (initial_behavior): none, "aggroed", "can_lose_aggro" (it gives up on a player far
// above or below), "sentry", "sniper" (spores from the sky, woken by "wake_sniper") and "special"
// (waits for "wake_special"). The instruction picks the type: "baby", "plant", anything else normal.
#include <optional>
#include <string>

#include "core/i_vizu_jumpable.h"
#include "engine/core/math.h"
#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class BoarLogic final : public CreatureFoe<BoarLogic>, public IOwnHitbox, public IVizuJumpable {
 public:
  enum class BOAR_TYPE : int { NORMAL = 0, BABY = 1, PLANT = 2 };
  enum class BOAR_STATE : int {
    IDLE = 0,
    IDLE_SENTRY = 1,
    GRAZING = 2,
    WALKING = 3,
    ALERTED = 4,
    AGGRO_IDLE = 5,
    JUMP_1 = 6,
    JUMP_2 = 7,
    JUMP_RECOVERY = 8,
    CHARGE_1 = 9,
    CHARGE_2 = 10,
    CHARGE_SLOW = 11,
    CHARGE_REBOUND = 12,
    WHIP_1 = 13,
    SHOOT_1 = 14,
    SNIPE_INACTIVE = 15,
    WAIT_SPECIAL = 16,
    HURT = 17,
    DEFEATED = 18,
  };

  static constexpr const char* kTemplate = "EnemyBoar";
  static constexpr const char* kUnknownBehavior = "unrecognized behavior requrested of Boar. Culprit: ";

  // The weights of one attack choice (before the draw), for tests.
  struct AttackWeights {
    float jump = 0, charge = 0, whip = 0, shoot = 0;
  };

  // ---- fields, in order ----
  Hitbox* _hitbox_tusks = nullptr;  // the child "Hitbox": the charge
  Hitbox* _hitbox_hoofs = nullptr;  // the other child hitbox: the stomp
  BOAR_TYPE _type = BOAR_TYPE::NORMAL;
  BOAR_STATE _prev_attack = BOAR_STATE::IDLE;  // the last attack chosen
  BOAR_STATE _state = BOAR_STATE::IDLE;        // the state last entered (tests, the overlay)
  int hp = 0, max_hp = 0;
  bool _endangered = false;  // health at or below 35%
  int _flash_counter = 0;    // steps since the last red flash
  float _prev_x_pos = 0;     // x at the last wall check of a charge
  bool _collided_with_wall = false;
  std::optional<std::string> _defeat_script;  // none: the level object gave no defeat script
  float _origin_x = 0;                        // x at set-up: the centre of wandering
  bool _shoot_forward = false;
  bool _is_sniper = false, _can_lose_aggro = false;
  int _pointless_acts_num = 0;  // attack choices made while the player is far above or below
  bool _fling_debris_high = false;

  BoarLogic();

  // ---- set-up ----
  // defeated_GIS none: no defeat script (the boar then drops its loot); an empty text records the
  // defeat and drops nothing. An unknown initial_behavior throws kUnknownBehavior + the word.
  BoarLogic* Initialize_Boar(const std::string& object_code, const std::optional<std::string>& defeated_GIS,
                             bool face_right, const std::string& instruction,
                             const std::optional<std::string>& initial_behavior);

  // A Q1_ARBOAR_SPLINT thrown from the origin: velocity (±8, 5), knock angle 70 right or 110 left,
  // gravity -25, facing its way, spin -15 right or 15 left (the plant boar's spores split into
  // two when they burst without hitting anybody; the projectiles reach it through
  // ProjectileServices).
  static void FireSporeSplinter(eng::Vec3 origin, bool going_right);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A charge that hits a hurtbox or a liftable rebounds.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 911 and 912 alert a boar that idles, grazes, walks or stands sentry.
  void InformEvent(int event_id) override;
  // The player landed on it: thrown (±4, 7) away from the boar.
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  // ---- states ----
  void _GoToState(BOAR_STATE new_state, float new_wait_time);
  // The weights of the next choice for a player at horizontal distance d (the wall rebound and the
  // halved previous attack included).
  AttackWeights _AttackWeights(float d) const;
  void _ChooseNextAttack();
  bool FacesRight() const { return !_IsFlipped(); }

  void _STATE_Idle();
  void _STATE_IdleSentry();
  void _STATE_Grazing();
  void _STATE_Walking();
  void _STATE_AggroIdle();
  void _STATE_Jump1();
  void _STATE_Jump2();
  void _STATE_JumpRecovery();
  void _STATE_Charge1();
  void _STATE_Charge2();
  void _STATE_ChargeSlow();
  void _STATE_ChargeRebound();
  void _STATE_Whip();
  void _STATE_Shoot();
  void _STATE_Hurt();
  void _STATE_Defeated();

  void Awake() override;

 protected:
  // The state routine, then the endangered boar's red flash every 61st step.
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  float _TypePitch(float normal, float baby) const { return _type == BOAR_TYPE::BABY ? baby : normal; }
  int _AnimOffset() const { return _type == BOAR_TYPE::BABY ? 20 : _type == BOAR_TYPE::PLANT ? 40 : 0; }
  void _PlayAnim(int anim_id);
  void _SetFacingRight(bool right);
  void _FacePlayer();
  bool _SpotPlayer() const;
  bool _LookEvery12thStep();
  bool _Grounded() const;
  void _Stop() { _velocity.x = 0; }
  void _SendOutAlerts() const;
  void _Dust(eng::Vec3 at, float deviation, DIRECTION dir) const;
  void _Landing();
  void _DebrisAttack();
  void _WhipStrike();
  void _ShootEvent();
  void _Fire(int spore_index);
  void _SnipeFire(int spore_index);
  void _StopHoofLoop();
  void _BoarFallFx();
};
