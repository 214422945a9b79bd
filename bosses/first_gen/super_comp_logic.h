#pragma once
// The first computer boss: a wall-mounted machine with a skull-shaped head, a glowing eye and a
// force-field shield, fought in an arena whose floor is a row of shock panels (its children, from
// the boss outward) and whose air holds eight flip platforms (puzzle ids 1 to 8). It never moves. It
// runs a fixed cycle of five arena attacks (shock panels, summon machinery, bomb storm, floor
// denial, launch saws) while its shield takes the hits; a worn shield collapses, the skull becomes
// the target while the shield refills, and the cycle goes on where it left. At 0 hp a scripted death
// ends the fight.
//
// The room gives it "exp_white" (the death's white screen), "super_comp_scene_trigger" (optional),
// the fans "fan0" to "fan3" and script packs 3 (early start), 4 (death), 7, 8 (skull exposed) and 9
// (recovery, and near the end of the death). The state machine, shield, damage and head are in
// super_comp_logic.cpp, the attacks in super_comp_attacks.cpp.
#include <array>
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"
#include "bosses/second_gen/computer_arena/computer_arena.h"
#include "core/i_vizu_jumpable.h"
#include "effects/audio/looping_audio_logic.h"

class ShockPanelLogic;
namespace computer_arena {
template <class Boss>
struct Steps;
}

class SuperCompLogic final : public CreatureFoe<SuperCompLogic, BossFrame>, public IVizuJumpable {
 public:
  static constexpr const char* kTemplate = "EnemySuperComputer";
  static constexpr const char* kBossWord = "MOTHER_COMPUTER";
  static constexpr FoeTraits kTraits{.uses_mover = false};
  static constexpr int kPanels = 9;       // the template's row
  static constexpr int kLeastPanels = 4;  // the converge pattern reads four deep from both ends
  static constexpr eng::Vec3 kShieldScale{2, 2, 1};

  enum class STATE : int {
    PREBATTLE_WAIT,
    BOOTING_UP,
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
    RECOVERY,
    DEATH_POSE,
  };

  // ---- fields (the frame's: _transform, _anim, _sprite, _wait_time, _misc_counter) ----
  Hurtbox* shield_hurtbox = nullptr;  // limb 1
  Hurtbox* skull_hurtbox = nullptr;
  eng::SpriteRenderer* shield_graphic = nullptr;
  eng::Animator* _shield_animator = nullptr;
  eng::Transform* major_skull = nullptr;
  eng::SpriteRenderer* skull_graphic = nullptr;
  eng::SpriteRenderer* eye_graphic = nullptr;
  int _hp = 450, _max_hp = 450;
  int _shield_hp = 40, _max_shield_hp = 40;
  std::string _master_defeated_GIS;
  int _times_shield_broke = 0;
  bool _boss_interruptable = false;
  bool _started_fight = false;
  int _state_phase = 0;
  float _state_DURATION = 0;
  std::vector<ShockPanelLogic*> shock_panels;
  LoopingAudioHandle _fan_looping_audio, _electric_looping_audio;
  eng::Color _default_shield_color{};
  std::array<STATE, 5> _attack_order{STATE::ATK_SHOCK_PANELS, STATE::ATK_SUMMON_MACHINERY,
                                     STATE::ATK_BOMB_STORM, STATE::ATK_FLOOR_DENIAL, STATE::ATK_LAUNCH_SAWS};
  int _attack_order_index = 0;
  computer_arena::PlatformSequence _owp;  // _OWP_index, _OWP_advance_index, _OWP_pattern, _OWP_timer
  int _OWP_set_index = 0;
  int _destruct_seq_index = -1;
  int _num_session_atks_left = 0;
  computer_arena::Head _head;            // _minor_multiplier … _eyes_spinning
  STATE _state = STATE::PREBATTLE_WAIT;  // the last state entered (tests, debug view)
  bool face_right = false;
  std::string instruction;  // accepted, not used

  SuperCompLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "SuperCompLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // A template row shorter than four panels fails here.
  void Initialize(bool face_right_, const std::string& instruction_, const std::string& defeated_GIS);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;  // always false
  void InformEvent(int event_id) override { (void)event_id; }
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  // ---- state ----
  void _GoToState(STATE state);
  void _ChooseNextAttack();
  void _PotentiallyQuickStartFight();

  // ---- head ----
  void _AnimateMajorSkull(HEAD_ANIM new_head_state);
  void _ANIMATE_Head();
  void _FlashEyes(float duration);
  static void _AnimateFans(bool open_vents);
  void _AnimateSeries_HeadThrust();
  void _Callback_HeadThrustMotion2();
  void _AnimateSeries_HeadDownThrust();

  // ---- attacks (super_comp_attacks.cpp) ----
  void _DoShockDestructSequence();
  void _InstructPanelsShock();
  void _InstructPanelsFloorDeny(float denial_duration);
  void _FlipAllOWPs(bool turn_on);
  void _SetOwpFlipPattern();
  void _ToggleOWPsForDenialAtk();
  void _SpawnOneFlyingMine();
  void _SpawnOneTank();
  void _SpawnOneTurret(bool up_top);
  void _LaunchSaw(int lane);
  static int _CountBots();
  void _DesummonBots();

  // ---- routines ----
  void _STATE_BootingUp();
  void _STATE_ShieldsDown1();
  void _STATE_ShieldsDown2();
  void _STATE_Recovery();
  void _STATE_Death();
  void _STATE_ShockPanels();
  void _STATE_SummonMachinery();
  void _STATE_BombStorm();
  void _STATE_FloorDenial();
  void _STATE_Saws1();
  void _STATE_Saws2();

  // The wind's last push in units per second (tests, debug view).
  float last_wind = 0;

 protected:
  void _RunStateFn() override;

 private:
  void _OnStringEvent(const std::string& message) override;
  void _OnStateClockReset() override;
  void _EnterAttack(STATE state);
  void _Say(const std::string& name, float pitch, float pan = 0) const;
  static void _Pack(int slot);
  static void _FlashOn(eng::SpriteRenderer* sprite, eng::Color flash, float duration, int interval) {
    computer_arena::FlashOn(sprite, flash, duration, interval);
  }
  void _RedEmbers(eng::Vec3 centre) const;
  void _ShakeSkull(float duration, float intensity) const {
    computer_arena::ShakeSkull(skull_graphic, duration, intensity);
  }
  static void _CameraRotate(float duration, float amount) { computer_arena::CameraRotate(duration, amount); }

  friend struct computer_arena::Steps<SuperCompLogic>;
};
