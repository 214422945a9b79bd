// The first computer boss's arena attacks: shock-panel patterns, summoned machinery, the bomb storm,
// the floor denial with its platform sequence, and the saw launches.
#include <algorithm>

#include "bosses/first_gen/super_comp_logic.h"
#include "bosses/second_gen/computer_arena/computer_steps.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"

namespace {
using S = SuperCompLogic::STATE;
using H = SuperCompLogic::HEAD_ANIM;
using RUNTIME_OBJ = LevelBuildLogic_RUNTIME_OBJ;

float Dt() { return eng::time().fixedDeltaTime; }
int Draw(int lo, int hi) { return eng::engine().random().Range(lo, hi + 1); }  // uniform in [lo, hi]

// One pattern is used per floor denial, in turn. Each has eight comma-separated groups, and the
// number of groups sets how long the attack lasts.
constexpr const char* kPlatformPatterns[4] = {"57,6,7,6,5,2,6,78", "57,68,57,68,34,67,3,78",
                                              "57,6,2,1,5,6,3,47", "57,1234,57,23,16,23,47,8"};
// The order matters: _SpawnOneTurret takes 0 to 3 as the upper row, facing up, and 4 to 7 as the
// lower row, facing down.
constexpr const char* kTurretSlots[8] = {"tmx(51/26.5)", "tmx(57/26.5)", "tmx(63/26.5)", "tmx(69/26.5)",
                                         "tmx(54/36.5)", "tmx(60/36.5)", "tmx(66/36.5)", "tmx(72/36.5)"};
// Each rail shares its index with an entry height in kSawEntryY. The map height and the world
// height add up to 138 in each lane, as in 29.5 + 108.5, so a change to one table needs the
// matching change in the other.
constexpr const char* kSawRails[3] = {"tmx(75.5/29.5)!tmx(46/29.5)!tmx(46/20)!gone",
                                      "tmx(75.5/32.5)!tmx(46/32.5)!tmx(46/20)!gone",
                                      "tmx(75.5/35.5)!tmx(46/35.5)!tmx(46/20)!gone"};
constexpr float kSawEntryY[3] = {108.5f, 105.5f, 102.5f};

// Gives null when there is no level builder, when creation fails or when the object lacks the
// wanted component. Callers test the result and simply skip the spawn.
template <class Logic>
Logic* RuntimeObject(RUNTIME_OBJ kind, eng::Vec3 at) {
  if (!QM2::level_builder) return nullptr;
  eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(kind, at);
  return o ? o->GetComponent<Logic>() : nullptr;
}
}  // namespace

// ---- entries ----

void SuperCompLogic::_EnterAttack(STATE state) {
  switch (state) {
    case S::ATK_SHOCK_PANELS:
      _num_session_atks_left = 3;
      _DoShockDestructSequence();
      break;
    case S::ATK_SUMMON_MACHINERY:
      // Machinery and bomb storm start by removing the bots still around; floor denial and the
      // saws do not.
      _DesummonBots();
      StateFn = &SuperCompLogic::_STATE_SummonMachinery;
      break;
    case S::ATK_BOMB_STORM:
      _DesummonBots();
      _fan_looping_audio.Play();
      _fan_looping_audio.AdjustVolumeGradually(1, 0.05f);
      if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("comp_drive", 1, _Pitch(1, 0.1f), 0);
      _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
      _AnimateFans(true);
      StateFn = &SuperCompLogic::_STATE_BombStorm;
      _wait_time = -0.5f;
      break;
    case S::ATK_FLOOR_DENIAL:
      _Sfx("comp_hyper_program", 1, 0, 1);
      _Sfx("shock_panel_charge", 1, 0, 0.7f);
      // The pattern has to be started before its groups are toggled or counted. All platforms are
      // switched off first, so the toggle that follows works from a known state.
      _SetOwpFlipPattern();
      _FlipAllOWPs(false);
      _ToggleOWPsForDenialAtk();
      for (ShockPanelLogic* p : shock_panels) p->CreateShockFx(false);
      // Each group adds 2.25 to a fixed 3. Eight groups give 2.25 * 8 + 3 = 21, and the panels are
      // told to deny for 2.25 less, 18.75.
      _state_DURATION = 2.25f * static_cast<float>(_owp.Groups()) + 3;
      _InstructPanelsFloorDeny(_state_DURATION - 2.25f);
      _AnimateMajorSkull(H::FLOOR_DENIAL);
      StateFn = &SuperCompLogic::_STATE_FloorDenial;
      break;
    case S::ATK_LAUNCH_SAWS:
      _Sfx("comp_weapons_launch", 1, 0, 1);
      _AnimateSeries_HeadDownThrust();
      StateFn = _Random() < 0.6f ? &SuperCompLogic::_STATE_Saws1 : &SuperCompLogic::_STATE_Saws2;
      // Both saw routines wait for the step count to pass 60. Starting at -60 roughly doubles the
      // wait before the first launch, giving the head motion time to play.
      _misc_counter = -60;
      break;
    default:
      break;
  }
}

// ---- shock panels ----

void SuperCompLogic::_DoShockDestructSequence() {
  // The sequence itself is shared code in computer_arena, which works on this object; the same
  // holds for the step routine below.
  computer_arena::Steps<SuperCompLogic>::DoShockDestructSequence(*this);
}

void SuperCompLogic::_STATE_ShockPanels() { computer_arena::Steps<SuperCompLogic>::ShockPanelsStep(*this); }

void SuperCompLogic::_InstructPanelsShock() {
  // The index runs 0 to 4 and wraps. 3 and 4 both reach the default case, so two of every five
  // patterns are random.
  _destruct_seq_index = (_destruct_seq_index + 1) % 5;
  const int n = static_cast<int>(shock_panels.size());
  auto panel = [this](int i) { return shock_panels[static_cast<size_t>(i)]; };
  switch (_destruct_seq_index) {
    case 0:  // sweep: the last panel is spared
      // In each pattern the clock starts lower the larger the last Shock delay is: -7 for the
      // sweep, -5, -4.5 and then -3 for the random one.
      _wait_time = -7;
      for (int i = 0; i < n - 1; ++i) panel(i)->Shock(2 + 0.5f * static_cast<float>(i), true);
      break;
    case 1:  // alternate
      _wait_time = -5;
      // Even panels get 2 and odd ones 4. The flag is true for the two panels at each end, which
      // with nine panels means 0, 1, 7 and 8.
      for (int i = 0; i < n; ++i) panel(i)->Shock(i % 2 == 0 ? 2.f : 4.f, i < 2 || i > n - 3);
      _After(3.975f, [this] { _Callback_HeadThrustMotion2(); });
      break;
    case 2:  // converge from both ends
      _wait_time = -4.5f;
      // With nine panels the pairs are 0 and 8, 1 and 7, 2 and 6, 3 and 5, leaving panel 4
      // untouched. Fewer than four panels would index out of range.
      for (int i = 0; i < 4; ++i) {
        panel(i)->Shock(2 + 0.5f * static_cast<float>(i), true);
        panel(n - 1 - i)->Shock(2 + 0.5f * static_cast<float>(i), true);
      }
      break;
    default: {  // random: one panel spared in each third
      _wait_time = -3;
      // The draws assume nine panels in thirds. With b 1, c 4 and d 7, panels 0, 2, 3, 5, 6 and 8
      // fire, and the flag is true for 2 and 6. With b 2 and c 3, panel b + 1 is itself spared and
      // no flag is set on that side.
      const int b = Draw(0, 2), c = Draw(3, 5), d = Draw(6, 8);
      for (int i = 0; i < n; ++i)
        if (i != b && i != c && i != d) panel(i)->Shock(2, i == b + 1 || i == d - 1);
      break;
    }
  }
}

// ---- machinery ----

void SuperCompLogic::_STATE_SummonMachinery() {
  // Each phase measures its wait from zero, so phase changes go through this helper.
  auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  // Phases run 0, 2, 3, 4, 5, 6, 8. Phases 2 to 5 each bring one tank, and 2 and 3 add a turret
  // above and then one below, four tanks and two turrets in all.
  switch (_state_phase) {
    case 0:
      if (_wait_time > 1) {
        if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("comp_gate_open", 1, _Pitch(1, 0.1f), 0);
        _AnimateMajorSkull(H::SUMMON_POSE);
        next(2);
      }
      break;
    case 2:
      if (_wait_time > 1.5f) {
        _FlashEyes(0.5f);
        _SpawnOneTank();
        _SpawnOneTurret(true);
        next(3);
      }
      break;
    case 3:
      if (_wait_time > 0.75f) {
        _FlashEyes(0.5f);
        _SpawnOneTank();
        _SpawnOneTurret(false);
        next(4);
      }
      break;
    case 4:
    case 5:
      if (_wait_time > 0.75f) {
        _FlashEyes(0.5f);
        _SpawnOneTank();
        next(_state_phase + 1);
      }
      break;
    case 6:
      if (_wait_time > 2) {
        _AnimateMajorSkull(H::NEUTRAL);
        next(8);
      }
      break;
    case 8:
      // The attack holds for 25 on the clock after the pose ends, and the end is tested on one
      // step in six.
      if (_CountStep() % 6 == 0 && _wait_time > 25) _ChooseNextAttack();
      break;
    default:
      break;
  }
}

void SuperCompLogic::_SpawnOneTank() {
  // The tank is a bit bot whose route sweeps back and forth over the same three heights the saw
  // rails use.
  if (auto* bot = RuntimeObject<RobotFlyerLogic>(RUNTIME_OBJ::Q1_BIT_BOT, MapPoint("tmx(46/22)")))
    bot->Initialize_BitBot(
        "tmx(46/29.5)!tmx(74/29.5)!tmx(74/32.5)!tmx(46/32.5)!tmx(46/35.5)!tmx(74/35.5)!tmx(74/32.5)!tmx(46/"
        "32.5)",
        0, "", "", false, false, "", true, false);
}

void SuperCompLogic::_SpawnOneTurret(bool up_top) {
  const int k = up_top ? Draw(0, 3) : Draw(4, 7);
  if (auto* turret = RuntimeObject<TurretGunLogic>(RUNTIME_OBJ::Q1_EASY_TURRET, MapPoint(kTurretSlots[k])))
    turret->Initialize_EasyTurret(k < 4 ? DIRECTION::UP : DIRECTION::DOWN, "", "NOTHING", "start_armed",
                                  true);
}

// The lane indexes two tables without a check and must be 0, 1 or 2.
void SuperCompLogic::_LaunchSaw(int lane) {
  if (auto* saw = RuntimeObject<RobotFlyerLogic>(RUNTIME_OBJ::Q1_SAW_BOT, {75.5f, kSawEntryY[lane], 0}))
    saw->Initialize_BitBot(kSawRails[lane], 10, "", "", true, true, "", true, false);
}

int SuperCompLogic::_CountBots() { return computer_arena::CountBots(); }

void SuperCompLogic::_DesummonBots() { computer_arena::DesummonBots(_Position()); }

// ---- bomb storm ----

void SuperCompLogic::_SpawnOneFlyingMine() { RunGis("SPAWN_flying_mine,tmx(43/26.5),RIGHT", {0, 0, 0}); }

void SuperCompLogic::_STATE_BombStorm() {
  float f = 1;
  if (_state_phase == 0) {
    if (_wait_time >= 1) {
      _state_phase = 1;
      _AnimateMajorSkull(H::BOMB_STORM);
    } else if (_wait_time > 0) {
      f = _wait_time;
    }
  }
  const eng::Vec3 p = _Position();
  last_wind = 5 * f;
  // The wind pushes liftable player objects in a box 34 wide and 10 high on the boss's -x side.
  // Scaling by the step time makes it 5 units per second at full strength.
  GL::E_MassMoveObjects({p.x - 37, p.y + 5}, {p.x - 3, p.y - 5}, GL::mask_PLAYER_LIFTABLE,
                        {-5 * f * Dt(), 0});
  const int n = _CountStep();
  // Streaks come on each step once phase 0 is over. After 15 they thin out by chance: at 15.25
  // three steps in four still make one, and near 16 almost none do.
  const bool streak = _wait_time <= 15 ? (n % 4 == 0 || _state_phase != 0) : _Random() < 16 - _wait_time;
  if (streak)
    _Particles(C_PART::LINGERING_PARTICLE, {p.x - 18, p.y, 0}, 1, {17, 5}, DIRECTION::LEFT, GL::white_color);
  // The phase number makes each event happen once: mines just after 3, 4 and 5, the fan sound
  // fading from 14, the fans stopping at 15 and the next attack at 16.
  if (_state_phase == 1 && _wait_time > 3) {
    _SpawnOneFlyingMine();
    _state_phase = 2;
  }
  if (_state_phase == 2 && _wait_time > 4) {
    _SpawnOneFlyingMine();
    _state_phase = 3;
  }
  if (_state_phase == 3 && _wait_time > 5) {
    _SpawnOneFlyingMine();
    _state_phase = 4;
  }
  if (_state_phase == 4 && _wait_time > 14) {
    _fan_looping_audio.AdjustVolumeGradually(0, 0.01f);
    _state_phase = 5;
  }
  if (_state_phase == 5 && _wait_time > 15) {
    _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    _AnimateFans(false);
    _state_phase = 6;
  }
  if (_wait_time >= 16) _ChooseNextAttack();
}

// ---- floor denial ----

void SuperCompLogic::_InstructPanelsFloorDeny(float denial_duration) {
  for (ShockPanelLogic* p : shock_panels) p->FloorAndCielingDenial(denial_duration);
}

void SuperCompLogic::_FlipAllOWPs(bool turn_on) { computer_arena::FlipAll(1, 8, turn_on, _Position()); }

void SuperCompLogic::_SetOwpFlipPattern() {
  // The index is kept between attacks, so successive denials use patterns 0, 1, 2, 3 and then 0
  // again; the clamp guards the array access.
  _owp.Start(kPlatformPatterns[std::clamp(_OWP_set_index, 0, 3)]);
  _OWP_set_index = _OWP_set_index >= 3 ? 0 : _OWP_set_index + 1;
}

void SuperCompLogic::_ToggleOWPsForDenialAtk() { _owp.Toggle(_Position()); }

void SuperCompLogic::_STATE_FloorDenial() {
  if (_state_phase == 0 && _wait_time > 2.2f) {
    _state_phase = 1;
    _Sfx("shock_panel_jolt", 1, 0.3f, 0.7f);
    _electric_looping_audio.Play();
  }
  // The close guard: the player within 2 to 5.9 units on the boss's -x side.
  if (_CountStep() > 0 && computer_arena::PlayerInBox(_Position(), -2, -5.9f, 5)) {
    shock_panels[0]->Shock(1.31f, true);
    _misc_counter = -180;
    _FlashEyes(0.75f);
  }
  _owp.Step(Dt(), _Position());
  if (_wait_time > _state_DURATION) _ChooseNextAttack();
}

// ---- saws ----

void SuperCompLogic::_STATE_Saws1() {
  // Launches a wave about every 60 steps with one random lane left open, so two saws come at a
  // time and there is always a gap.
  if (_CountStep() > 60) {
    _misc_counter = 0;
    if (_state_phase == 0) {
      _Sfx("robo_reconnect", 1, 0, 0.9f);
      _state_phase = 1;
    } else {
      _Sfx("wrecker_servo", 1, 0, 1.1f);
    }
    const int spared = Draw(0, 2);
    for (int lane = 0; lane < 3; ++lane)
      if (lane != spared) _LaunchSaw(lane);
  }
  // This variant ends by booting up again, while _STATE_Saws2 goes straight to the next attack.
  if (_wait_time > 11.5f) _GoToState(S::BOOTING_UP);
}

void SuperCompLogic::_STATE_Saws2() {
  // The count is taken once and shared by both branches, since a second call would advance it
  // twice in a step.
  const int n = _CountStep();
  if (_state_phase == 0 && n > 60) {
    _misc_counter = 0;
    _state_phase = 1;
    _Sfx("robo_reconnect", 1, 0, 0.9f);
    _LaunchSaw(Draw(0, 2));
  } else if (_state_phase == 1 && n > 30) {
    _Sfx("wrecker_servo", 1, 0, 1.1f);
    _LaunchSaw(Draw(0, 2));
    _misc_counter = 0;
  }
  if (_wait_time > 11.5f) _ChooseNextAttack();
}
