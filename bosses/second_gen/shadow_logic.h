#pragma once
// The shadow: a dark copy of the hero that fights with the hero's own moves and with the tools the
// hero owns when the shadow is set up (the master looks again when its battle starts). The room
// places the master (400 hp); every 50 damage it warps to a random point of the arena and calls a
// servant (50 hp, the same moves) from the same pool "EnemyVizuShadow"; when the master falls, every
// servant falls with it.
//
// Facing: a positive x scale faces right, GL::flipped_x left; "d ahead" is x + d facing right and
// x - d facing left, the forward sign +1 or -1. The arena's warp points lie in x 11..54, y 112..115.
// The clips (data/Anim/q1_vizu_shadow.json) fire 1 and 2 on footsteps, 100 on the tilt swing, 103 on
// the jump attack, 105 on the charged swing and the named events of the rocket and eating clips.
#include <array>
#include <string>

#include "bosses/frame/boss_frame.h"

class ShadowLogic final : public CreatureFoe<ShadowLogic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemyVizuShadow";
  // Gravity -38 is the value in play (the constructor's -43.75 is overwritten when it starts).
  static constexpr FoeTraits kTraits{
      .uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f, .zero_vy_above = true, .uses_momentum = true};
  static constexpr float kArenaX = 11, kArenaW = 43, kArenaY = 112, kArenaH = 3;
  static constexpr int kMasterHp = 400, kServantHp = 50, kWarpDamage = 50;
  static constexpr float kHeavyKnock = 7;

  enum class SHADOW_STATE : int {
    IDLE,
    AGGRO_IDLE,
    SERVANT_IDLE,
    SHUFFLE_WARP_IN,
    ATK_RUN_UP_TILT_1,
    ATK_RUN_UP_TILT_2,
    ATK_CHARGED_1,
    ATK_CHARGED_2,
    ATK_HEADBUTT,
    ATK_BOMB,
    ATK_SLINGSHOT,
    ATK_CROSSBOW,
    ATK_KOBOLD_MISSILE,
    ATK_KOBOLD_SHOTTY,
    ATK_JUMP,
    ATK_ROCKETS,
    ATK_JAVELIN,
    ATK_USE_LAMP,
    ATK_EAT_FOOD,
    WEAKENED_HEADBUTT,
    WEAKENED_SKIDDING,
    HURTING,
  };
  enum class HITBOX_TYPE : int { REG_ATTACK, CHARGED_ATTACK, SLINGSHOT_LOW, SLINGSHOT_MID };

  // ---- fields (the frame's: _transform, _anim, _sprite, _mover2, _hurtbox, _velocity, _momentum_x,
  // _wait_time, _object_code, _defeated_GIS, _my_looping_audio (the footsteps), the bar holder) ----
  Hitbox* _hitbox_front = nullptr;
  Hitbox* _hitbox_head = nullptr;
  Hitbox* _hitbox_air = nullptr;
  Hitbox* _hitbox_charged = nullptr;
  Hitbox* _hitbox_whirl1 = nullptr;
  Hitbox* _hitbox_whirl2 = nullptr;
  Hitbox* _hitbox_rocket = nullptr;
  eng::Transform* _target = nullptr;
  LoopingAudioHandle _my_looping_audio2;  // the rocket hover loop
  int hp = kMasterHp, warp_hp = kWarpDamage, max_hp = kMasterHp;
  float _dust_timer = 0;  // dust and exhaust timer; the aim angle while aiming the crossbow
  int _state_count = 0;   // phase inside a state
  int _misc_count = 0;    // step counter inside a state
  int _con_count = 0;     // javelins in a row; the slingshot aim; hp at the start of lamp and food
  float _jump_vy = 17.5f;
  float _max_vx_sprint = 10.875f;
  float _max_vx_run = 7.25f;
  bool _scan_was_player = false;
  bool CAN_HEADBUTT = false;
  bool CAN_MULTI_SLINGSHOT = false;
  bool CAN_CROSSBOW_MULTI = false;
  bool CAN_CROSSBOW = false;
  bool CAN_KOBOLD_BLAST = false;
  bool CAN_SPEED_CHARGE = false;
  bool CAN_NEUTRON_LAMP = false;
  bool _is_master = false;
  bool _faded_sigils_in = false;
  bool _attacked_last_time = false;
  bool _used_lamp_last_time = true;
  int _kobold_bullets_shot = 0;
  float _atk_chance_sum = 0;
  SHADOW_STATE _state = SHADOW_STATE::IDLE;  // the last state entered (tests, debug view)

  ShadowLogic() : CreatureFoe(kTraits) { _gravity = -43.75f; }
  std::string TypeName() const override { return "ShadowLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  void Start() override;
  ShadowLogic* Initialize_Shadow(const std::string& object_code, const std::string& defeated_GIS, bool face_right,
                                 bool is_master);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override;
  // The clips' names and "master_defeated"; any other text throws "Unrecognized animation event
  // requested for ShadowVizu. Culprit: " and the text.
  void InformStringEvent(const std::string& message) override;

  // ---- queries ----
  bool FacingRight() const { return _transform->localScale().x > 0; }
  float Forward() const { return FacingRight() ? 1.f : -1.f; }
  bool OnGround() const { return _mover2 && _mover2->collision_info.below; }
  // The servant cap: more live shadows than this (the master counts) call no new one.
  static int ServantLimit();

  // The distance band of the attack choice: near (0) below 7, middle (1) below 12, far (2).
  static int DistanceBand(float distance) { return distance < 7 ? 0 : (distance < 12 ? 1 : 2); }
  // The candidates of the attack choice in their order, and their weights in a band (0 where the
  // condition fails; the lamp's turn is given, as the choice clears the lamp flag itself).
  static const SHADOW_STATE kCandidates[13];
  std::array<float, 13> AttackWeights(int band, bool lamp_turn) const;

  // ---- state ----
  void _GoToState(SHADOW_STATE state);
  void _ChooseNextAttack();
  bool _RollAttackChance(float roll, float weight);

  // ---- routines ----
  void _STATE_Idle();
  void _STATE_AggroIdle();
  void _STATE_Hurt();
  void _STATE_AttackRunUpTilt1();
  void _STATE_AttackRunUpTilt2();
  void _STATE_AttackRunUpCharge1();
  void _STATE_AttackRunUpCharge2();
  void _STATE_JumpAtk();
  void _STATE_AttackHeadbutt();
  void _STATE_WeakHeadButt();
  void _STATE_Skidding();
  void _STATE_Slingshot();
  void _STATE_Crossbow();
  void _STATE_KoboldMissile();
  void _STATE_KoboldShotty();
  void _STATE_Javelin();
  void _STATE_RocketsAtk();
  void _STATE_AttackBomb();
  void _STATE_Lamp();
  void _STATE_EatFood();

  // ---- shared routines ----
  void _FaceRight(bool right);
  void _FacePlayer();
  void _Helper_RunUpToPlayer();
  bool _ScanForPlayerInFront(HITBOX_TYPE hitbox_type, bool player_only);
  void _SetVelocityForJumpAtk(bool with_offset);
  void _EmitDustParticle(float offset_x, float offset_y, DIRECTION dir) const;
  void _PopFx(bool death_fx) const;
  void _StartBattleFx();
  void _SpawnNewShadow();
  void _KillAllShadowsSignal();
  void _SetSlingShotAim();
  void _ShootSlingRock(float angle_offset);
  void _ShootCrossBow();
  void _ShootKoboldGun(bool shooting_kobold_missile);
  void _ShootKoboldGunHelper(float tween_val);
  void _ThrowJavelin();
  void _SpawnBomb();
  void _ThrowBomb();

 private:
  bool _AddsGravity() const override;
  // The tool moves from the tools the hero owns at the set-up (read once: later tools do not count).
  void _ReadTools();
  void _GlobalCommon(int number, float volume, float pitch, int source) const;
  void _ActivateSwing(Hitbox* box, float duration);
};
