#pragma once
// WreckerLogic: the heavy robot ("EnemyWrecker", level type "q1_wrecker"): 200 hit points, two
// slapping arms, a laser shotgun, an EMP grenade launcher, a crashing jump with a shock wave and a
// dash that grabs the player (or a box) and throws it. Calm it stands, paces, hops small walls,
// slaps boxes away and turns at chasms and high walls. Fighting it pauses, picks an attack from a
// small budget and pauses again; every choice uses one unit of its aggression, a near look restores
// it to 6, and at 0 it shows "?" and patrols again (never when "relentless"). Electric hits deal
// five times their damage and power it down for 8 s. Defeated it collapses and, unless told
// "dont_explode", beeps faster and faster and explodes into scrap and loot after 9 s.
// Facing: the art faces left, so facing right is the x scale -1.25 (left +1.25).
//
// Instruction: words separated by ",": "lifebar1", "lifebar2", "standby", "peaceful",
// "relentless", "dont_explode"; another word (an empty one too) throws kUnknownInstruction + it.
#include <string>

#include "core/i_vizu_jumpable.h"
#include "foes/frame/foe_frame.h"
#include "foes/frame/health_bar_holder.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class WreckerLogic final : public CreatureFoe<WreckerLogic>, public IOwnHitbox, public IVizuJumpable {
  using W = Warrior<WreckerLogic>;
  friend struct Warrior<WreckerLogic>;

 public:
  enum class WRECKER_STATE : int {
    PEACEFUL = 0,
    STANDBY = 1,
    IDLE = 2,
    TURN_AROUND = 3,
    PACE_FORWARD = 4,
    JUMP_FORWARD = 5,
    CLEAR_LIFTABLES = 6,
    ALERTED = 7,
    AGGRO_IDLE = 8,
    AGGRO_SLAP_ATK_1 = 9,
    AGGRO_SLAP_ATK_2 = 10,
    AGGRO_SHOTGUN_FIRE = 11,
    AGGRO_EMP_FIRE = 12,
    AGGRO_JUMP_CRASH_1 = 13,
    AGGRO_JUMP_CRASH_2 = 14,
    AGGRO_DASH_GRAB = 15,
    AGGRO_GRAB_N_THROW = 16,
    EMP_DISABLED = 17,
    DYING = 18,
  };
  enum class LOOK_AHEAD_TYPE : int { NO_OBSTACLE = 0, CHASM = 1, SMALL_WALL = 2, HIGH_WALL = 3, LIFTABLE = 4 };

  static constexpr const char* kTemplate = "EnemyWrecker";
  static constexpr const char* kUnknownInstruction = "Wrecker received an unrecognized instruction! Culprit: ";
  // The skeleton's sight test reads the sight box's height; the rest is the wrecker's own.
  static constexpr WarriorValues kValues{.hp = 200,
                                         .sight_height = 3,
                                         .probe_high = 0.25f,
                                         .probe_middle = 1.25f,
                                         .probe_low = 2,
                                         .probe_deep = 3,
                                         .pace_speed = 2.75f,
                                         .pace_look_ahead = 2,
                                         .pace_time = 3,
                                         .idle_spot_period = 12,
                                         .view = 12,
                                         .idle_time = 2,
                                         .hurt_time = 0,
                                         .stagger_threshold = 10,
                                         .step_sound = "wrecker_walk"};

  // Game time at which a wrecker grenade's pulse last hit something (the grenade writes it); within
  // 7 s after it the dash weighs more.
  static inline float PREV_VIZU_EMP_SHOCK_TIME = 0.f;

  struct AttackWeights {
    float slap = 0, dash = 0, shotgun = 0, emp = 0, crash = 0;
  };

  // ---- fields beyond the frame's ----
  Hitbox* _hitbox2 = nullptr;  // the crash (the frame's _hitbox, the child "Hitbox", slaps)
  HealthBarHolder _my_health_bar;
  int hp = 0, max_hp = 200;
  int _summon_lifebar = -1;
  int _misc_counter2 = 0;
  int _aggroed_count = 0;
  bool _relentless = false;
  bool _dont_explode = false;
  int _dash_sfx_index = -1;
  eng::Transform* _grabbed_entity = nullptr;
  bool _grabbed_entity_is_player = false;
  int _num_backhand_slap = 1, _num_laser_shot = 1, _num_dash_grab = 2, _num_shoot_emp = 1, _num_crash_jump = 1;
  WRECKER_STATE _state = WRECKER_STATE::IDLE;  // the state last entered (tests, the overlay)

  WreckerLogic();

  void Initialize_Wrecker(const std::string& object_code, const std::string& defeated_GIS, bool face_right,
                          const std::string& instruction, const std::string& special_instruction);

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult) override {}
  void InformEvent(int event_id) override;
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  // A "wrecker_crash" zone: the room's stored script 0, then back into the pool.
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  void _GoToState(WRECKER_STATE new_state, float new_wait_time);
  bool FacesRight() const { return _transform && _transform->localScale().x < 0; }
  void _SetFacing(bool face_right, bool override_face_player);
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }
  LOOK_AHEAD_TYPE _ScanEnvironment(bool look_right, float look_ahead_x) const;
  AttackWeights _AttackWeights(bool& close);
  void _ChooseNextAttack();
  int _BudgetLeft() const {
    return _num_backhand_slap + _num_laser_shot + _num_dash_grab + _num_shoot_emp + _num_crash_jump;
  }

  void _STATE_Peaceful();
  void _STATE_Idle();
  void _STATE_Pace();
  void _STATE_JumpForward();
  void _STATE_ClearLiftables();
  void _STATE_AggroIdle();
  void _STATE_SlapAttack1();
  void _STATE_SlapAttack2();
  void _STATE_ShotgunFire();
  void _STATE_EmpGrenadeFire();
  void _STATE_JumpCrash1();
  void _STATE_JumpCrash2();
  void _STATE_DashGrab();
  void _STATE_GrabAndThrow();
  void _STATE_EmpDisabled();
  void _STATE_DyingFade();
  void _STATE_DyingExplode();

  void Awake() override;
  void Start() override;

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  float _F() const { return FacesRight() ? 1.f : -1.f; }
  void _FillBudget();
  void _PlayWreckerNoise();
  void _FootPuffs();
  void _TrailPuffs();
  void _HeadSmoke(const std::string& color);
  void _SpriteShake(float duration, float intensity, bool slow);
  eng::Vec3 _Muzzle() const;
  float _SpreadAngle(int i) const;
  void _GunSmoke();
  void _FireShotGun();
  void _FireGrenade();
  void _SetCrashJumpSpeed();
  void _ActivateWindHitbox();
  void _CrashLanding();
  void _Carry(eng::Vec2 offset);
  void _Release(bool thrown);
  void _BreakIntoPieces(eng::Vec2 killing_knockback);
  void _ExplosionFX();
  void _EmitDeathSmoke();
  void _StandingBody();
  void _SetTagAndRule(bool ghost);
};
