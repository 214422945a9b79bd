#pragma once
// The final computer boss: a giant machine head (a skull with one eye, a mouth that pushes a weapon
// out, five fans) behind a 55-point shield, in an arena with a row of twelve shock panels (its
// children, from the boss outward), ten flip platforms (puzzle ids 0 to 9) and four spawners (ids 11
// to 14). It runs a fixed cycle of eleven attacks; a worn shield breaks, the skull becomes the target
// while the eye flies free as a beam drone and the shield refills, and the cycle goes on where it
// left. At 0 hp a scripted death ends the fight.
//
// The room names the boss "great_mother" (the eye and the panels report to that name) and gives it
// "great_mother_fake" (the dormant decoy), "exp_white" (the white cover), "dead_eye", the fans
// "fan0" to "fan4", "great_mother_npc", the triggers of the shortcut and script packs 4, 7, 8 and 9.
//
// great_mother_logic.cpp: set-up, state change, the pre-battle, boot-up, shield and defeat states,
// hits and messages. great_mother_head.cpp: the head animation. great_mother_attacks.cpp: panels,
// floor denial, borgs, storm, machinery and saws. great_mother_hecks.cpp: rampages and hecks.
#include <array>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"
#include "bosses/second_gen/computer_arena/computer_arena.h"
#include "core/direction.h"
#include "core/i_vizu_jumpable.h"
#include "effects/audio/looping_audio_logic.h"

class RobotFlyerLogic;
class ShockPanelLogic;
namespace computer_arena {
template <class Boss>
struct Steps;
}

class GreatMotherLogic final : public CreatureFoe<GreatMotherLogic, BossFrame>, public IVizuJumpable {
 public:
  static constexpr const char* kTemplate = "EnemyGreatMother";
  static constexpr FoeTraits kTraits{.uses_mover = false};
  static constexpr int kPanels = 12;       // the template's row
  static constexpr int kLeastPanels = 10;  // the patterns and the borg denial address panels up to 9
  static constexpr const char* kBladeAttack = "q1_mother_blade";
  static constexpr eng::Vec3 kShieldScale{2.33334f, 2.66667f, 1};

  enum class STATE : int {
    PREBATTLE_WAIT,
    BOOTING_UP,
    ATK_SUMMON_BORGS,
    ATK_RAMPAGE_STRAIGHT,
    ATK_RAMPAGE_DIAGONAL,
    ATK_BULLET_HECK,
    ATK_MISSILE_HECK,
    ATK_SHOCK_PANELS,
    ATK_SUMMON_MACHINERY,
    ATK_BOMB_STORM,
    ATK_FLOOR_DENIAL,
    ATK_LAUNCH_SAWS,
    SHIELDS_DOWN_1,
    SHIELDS_DOWN_2,
    RECOVERY,
    DEATH_1,
  };
  enum class HEAD_ANIM : int {
    NEUTRAL,
    NEUTRAL_START,
    CANCEL_MINOR_MOVEMENTS,
    FLOOR_DENIAL,
    BOMB_STORM,
    SUMMON_POSE,
    SHOCK_THRUST_1,
    SHOCK_THRUST_2,
    SAWS_LAUNCH_1,
    SAWS_LAUNCH_2,
    SHIELD_BREAK_1,
    SHIELD_BREAK_2,
    DODGING_1,
    RECOVERY,
    DEATH_POSE,
  };

  // ---- parts (found at creation) ----
  Hurtbox* shield_hurtbox = nullptr;  // limb 1
  Hurtbox* skull_hurtbox = nullptr;
  Hitbox* skull_saw_hitbox = nullptr;
  // [0] closed mouth, [1] open mouth, [2] straight weapon, [3] diagonal weapon.
  std::array<std::string, 4> boss_sprites{"great_mother/skull", "great_mother/skull_open",
                                          "great_mother/gun_straight", "great_mother/gun_diagonal"};
  eng::SpriteRenderer* shield_graphic = nullptr;
  eng::Animator* _shield_animator = nullptr;
  eng::Transform* major_skull = nullptr;
  eng::SpriteRenderer* skull_graphic = nullptr;
  eng::Transform* skull_pivot = nullptr;  // the skull graphic's parent
  eng::SpriteRenderer* eye_graphic = nullptr;
  eng::SpriteRenderer* gun_graphic = nullptr;
  eng::Transform* _gun_tip = nullptr;

  // ---- fight ----
  int _hp = 600, _max_hp = 600;
  int _shield_hp = 55, _max_shield_hp = 55;
  int _shield_hits_this_iter = 0;
  int _times_shield_broke = 0;
  std::string _master_defeated_GIS;
  int _state_phase = 0;
  float _state_DURATION = 0;
  int _rampage_iterations = 0;
  float _prev_hurt_sfx = 0;
  std::vector<ShockPanelLogic*> shock_panels;
  LoopingAudioHandle _fan_looping_audio, _electric_looping_audio, _blade_looping_audio;
  eng::Color _default_shield_color{};
  RobotFlyerLogic* moving_eye = nullptr;
  std::array<STATE, 11> _attack_order{STATE::ATK_BULLET_HECK,      STATE::ATK_SUMMON_BORGS,
                                      STATE::ATK_SHOCK_PANELS,     STATE::ATK_LAUNCH_SAWS,
                                      STATE::ATK_RAMPAGE_STRAIGHT, STATE::ATK_MISSILE_HECK,
                                      STATE::ATK_SUMMON_MACHINERY, STATE::ATK_FLOOR_DENIAL,
                                      STATE::ATK_SHOCK_PANELS,     STATE::ATK_BOMB_STORM,
                                      STATE::ATK_RAMPAGE_DIAGONAL};
  int _attack_order_index = 0;
  std::string _mine_spawn_seq = "12343241432134121423";
  int _mine_spawn_index = -1;
  computer_arena::PlatformSequence _owp;  // _OWP_index, _OWP_advance_index, _OWP_pattern, _OWP_timer
  int _OWP_set_index = 0;
  int _destruct_seq_index = -1;
  int _num_session_atks_left = 0;
  computer_arena::Head _head;  // _minor_multiplier … _eyes_spinning

  // ---- what the tests and the debug view read ----
  STATE _state = STATE::PREBATTLE_WAIT;  // the last state entered
  bool face_right = false;
  std::string instruction;  // accepted, not used
  bool defeated = false;    // the hit points ran out
  int reconnects = 0;       // how often the eye came home
  float last_wind = 0;      // the storm's last push, units per second
  std::string last_refusal;
  float last_shot_angle = 0;  // the heck's last shot, degrees  // the error of the last malformed message refused

  // One leg of a rampage path (pivot local positions).
  struct Leg {
    int phase;
    eng::Vec2 target;
    float speed, pause;
    DIRECTION first, second;  // NONE: no second probe
    int next;
    int first_lap_next;  // the next phase on the first lap (-1: as `next`)
    bool saw_off;        // home: the saw edge goes off on arrival
  };

  GreatMotherLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "GreatMotherLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // A template row shorter than ten panels fails here.
  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeated_GIS);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;  // always false
  void InformEvent(int event_id) override { (void)event_id; }
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  // ---- state ----
  void _GoToState(STATE new_state);
  void _ChooseNextAttack();

  // ---- head (great_mother_head.cpp) ----
  void _AnimateMajorSkull(HEAD_ANIM new_head_state);
  void _ANIMATE_Head();
  static void _AnimateFans(bool open_vents);
  void _OpenMouth(bool open_it);
  void _FlashEyes(float duration);
  void _AnimateSeries_HeadThrust();
  void _Callback_HeadThrustMotion2();
  void _Callback_HeadThrustMotion3();
  void _AnimateSeries_HeadDownThrust();
  void _AnimateSeries_HeadDownThrust2();
  void _AnimateSeries_HeadDownThrust3();

  // ---- panels, platforms, borgs (great_mother_attacks.cpp) ----
  void _DoShockDestructSequence();
  void _InstructPanelsShock();
  void _FlipAllOWPs(bool turn_on);
  void _SetOwpFlipPattern();
  void _ToggleOWPsForDenialAtk();
  void _InstructPanelsFloorDeny(float denial_duration, bool all_panels);
  // ---- storm, machinery, saws ----
  void _SpawnMines();
  void _SpawnOneTank();
  void _SpawnOneTurret(bool up_top, bool left_side);
  void _LaunchSaw(int lane);
  static int _CountBots();
  void _DesummonBots(bool desummon_bit_shooters, bool desummon_borgs);
  // ---- rampages and hecks (great_mother_hecks.cpp) ----
  void _DropRock();
  bool _SawSparkFx(DIRECTION dir);
  void _SawRumbleFx();
  void _ShootHeckBullet();
  void _ShootMissile();

  // ---- routines ----
  void _STATE_PrebattleWait();
  void _STATE_BootingUp();
  void _STATE_SummonBorgs();
  void _STATE_HeadRampage();
  void _STATE_HeadRampage2();
  void _STATE_BulletHeck();
  void _STATE_ShockPanels();
  void _STATE_SummonMachinery();
  void _STATE_BombStorm();
  void _STATE_FloorDenial();
  void _STATE_LaunchingSawBlades();
  void _STATE_LaunchingSawBlades2();
  void _STATE_ShieldsDown1();
  void _STATE_ShieldsDown2();
  void _STATE_Recovery();
  void _STATE_Death1();

 protected:
  void _RunStateFn() override;

 private:
  void _OnStringEvent(const std::string& message) override;
  void _OnStateClockReset() override;
  void _EnterAttack(STATE state);
  void _TakeEyeDamage(const std::string& message);
  void _PanelTouched(const std::string& message);
  void _ShowBars();
  void _Defeat();
  void _Say(const std::string& name, float pitch, float pan = 0) const;
  static void _Pack(int slot);
  void _RedEmbers(eng::Vec3 centre) const;
  void _ShieldHitSound() const;
  static void _FlashOn(eng::SpriteRenderer* sprite, eng::Color flash, float duration, int interval) {
    computer_arena::FlashOn(sprite, flash, duration, interval);
  }
  void _ShakeSkull(float duration, float intensity) const {
    computer_arena::ShakeSkull(skull_graphic, duration, intensity);
  }
  static void _CameraRotate(float duration, float amount) { computer_arena::CameraRotate(duration, amount); }
  void _CloseRangeZap();
  // One step of a travel phase; answers whether the phase is one of the path's travel phases.
  bool _RampageTravel(const Leg* legs, int count, float dt);
  void _RampageStep(const Leg* legs, int count, int spin_down_phase, float spin_factor);

  friend struct computer_arena::Steps<GreatMotherLogic>;
};
