// The final computer's arena attacks: the attack entries, the shock-panel sequences, the floor
// denial with its platforms, the borg summoning, the bomb storm, the summoned machinery and the saw
// launches, and the count and dismissal of the machines.
#include <algorithm>

#include "bosses/second_gen/computer_arena/computer_steps.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "bosses/second_gen/great_mother_logic.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"

namespace {
using S = GreatMotherLogic::STATE;
using H = GreatMotherLogic::HEAD_ANIM;
using RUNTIME_OBJ = LevelBuildLogic_RUNTIME_OBJ;

float Dt() { return eng::time().fixedDeltaTime; }
int Draw(int lo, int hi_exclusive) { return eng::engine().random().Range(lo, hi_exclusive); }

constexpr const char* kPlatformPatterns[4] = {"68,7,5,7,1,6,3,49", "579,23,7,1,3,6,8,49",
                                              "56789,13,2,0,6,3,7,49", "579,13,68,04,2,7,2,49"};
struct TurretSlot {
  const char* point;
  DIRECTION dir;
};
constexpr TurretSlot kTurretSlots[10] = {
    {"tmx(45/26.5)", DIRECTION::UP},   {"tmx(51/26.5)", DIRECTION::UP},   {"tmx(57/26.5)", DIRECTION::UP},
    {"tmx(63/26.5)", DIRECTION::UP},   {"tmx(69/26.5)", DIRECTION::UP},   {"tmx(48/36.5)", DIRECTION::DOWN},
    {"tmx(54/36.5)", DIRECTION::DOWN}, {"tmx(60/36.5)", DIRECTION::DOWN}, {"tmx(66/36.5)", DIRECTION::DOWN},
    {"tmx(72/36.5)", DIRECTION::DOWN}};
constexpr const char* kSawRails[3] = {"tmx(75.5/29.5)!tmx(40/29.5)!tmx(40/20)!gone",
                                      "tmx(75.5/32.5)!tmx(40/32.5)!tmx(40/20)!gone",
                                      "tmx(75.5/35.5)!tmx(40/35.5)!tmx(40/20)!gone"};
constexpr float kSawEntryY[3] = {108.5f, 105.5f, 102.5f};
constexpr const char* kBitBotRail =
    "tmx(40/29.5)!tmx(74/29.5)!tmx(74/32.5)!tmx(40/32.5)!tmx(40/35.5)!tmx(74/35.5)!tmx(74/32.5)!tmx(40/32.5)";

template <class Logic>
Logic* RuntimeObject(RUNTIME_OBJ kind, eng::Vec3 at) {
  if (!QM2::level_builder) return nullptr;
  eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(kind, at, DIRECTION::NONE);
  return o ? o->GetComponent<Logic>() : nullptr;
}
}  // namespace

// ---- entries ----

void GreatMotherLogic::_EnterAttack(STATE state) {
  switch (state) {
    case S::ATK_SUMMON_BORGS:
      _DesummonBots(true, true);
      _FlipAllOWPs(false);
      _AnimateMajorSkull(H::NEUTRAL);
      _FlashEyes(0.75f);
      for (size_t i = 1; i < shock_panels.size(); i += 2) shock_panels[i]->CreateShockFx(false);
      _InstructPanelsFloorDeny(150, false);
      RunGis("send_message_all,EnemyBorg,66", {0, 0, 0});
      _Say("mother_summon_borg", 1);
      _Say("shock_panel_charge", 0.7f);
      StateFn = &GreatMotherLogic::_STATE_SummonBorgs;
      break;
    case S::ATK_RAMPAGE_STRAIGHT:
    case S::ATK_RAMPAGE_DIAGONAL: {
      const bool straight = state == S::ATK_RAMPAGE_STRAIGHT;
      _DesummonBots(true, true);
      _Say("great_mother_roar", 1);
      _ShakeSkull(2, 0.0625f);
      _OpenMouth(true);
      _AnimateMajorSkull(H::NEUTRAL);
      _rampage_iterations = 0;
      if (gun_graphic) gun_graphic->SetSpriteByName(boss_sprites[straight ? 2 : 3]);
      StateFn = straight ? &GreatMotherLogic::_STATE_HeadRampage : &GreatMotherLogic::_STATE_HeadRampage2;
      break;
    }
    case S::ATK_BULLET_HECK:
    case S::ATK_MISSILE_HECK: {
      const bool bullets = state == S::ATK_BULLET_HECK;
      _Say("great_mother_roar2", 1);
      _ShakeSkull(2, 0.0625f);
      _state_phase = -2;
      _OpenMouth(true);
      _rampage_iterations = bullets ? 0 : 1;
      if (gun_graphic) gun_graphic->SetSpriteByName(boss_sprites[bullets ? 2 : 3]);
      StateFn = &GreatMotherLogic::_STATE_BulletHeck;
      break;
    }
    case S::ATK_SHOCK_PANELS:
      _num_session_atks_left = 3;
      _DoShockDestructSequence();
      break;
    case S::ATK_SUMMON_MACHINERY:
      _DesummonBots(true, true);
      StateFn = &GreatMotherLogic::_STATE_SummonMachinery;
      break;
    case S::ATK_BOMB_STORM:
      _fan_looping_audio.AdjustVolumeGradually(1, 0.05f);
      _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
      _AnimateFans(true);
      StateFn = &GreatMotherLogic::_STATE_BombStorm;
      _wait_time = -0.5f;
      break;
    case S::ATK_FLOOR_DENIAL:
      _Say("comp_hyper_program", 1);
      _Say("shock_panel_charge", 0.7f);
      _SetOwpFlipPattern();  // the sequence starts: first move advances, no group shown, clock at 0
      _FlipAllOWPs(false);
      _ToggleOWPsForDenialAtk();
      _state_DURATION = 2.25f * static_cast<float>(_owp.Groups()) + 3;
      _InstructPanelsFloorDeny(_state_DURATION - 2.25f, true);
      for (ShockPanelLogic* p : shock_panels) p->CreateShockFx(false);
      _AnimateMajorSkull(H::FLOOR_DENIAL);
      StateFn = &GreatMotherLogic::_STATE_FloorDenial;
      break;
    case S::ATK_LAUNCH_SAWS:
      _Say("comp_weapons_launch", 1);
      _AnimateSeries_HeadDownThrust();
      StateFn = _Random() < 0.6f ? &GreatMotherLogic::_STATE_LaunchingSawBlades
                                 : &GreatMotherLogic::_STATE_LaunchingSawBlades2;
      _misc_counter = -60;
      break;
    default:
      break;
  }
}

// ---- shock panels ----

void GreatMotherLogic::_DoShockDestructSequence() {
  computer_arena::Steps<GreatMotherLogic>::DoShockDestructSequence(*this);
}

void GreatMotherLogic::_STATE_ShockPanels() { computer_arena::Steps<GreatMotherLogic>::ShockPanelsStep(*this); }

void GreatMotherLogic::_InstructPanelsShock() {
  _destruct_seq_index = (_destruct_seq_index + 1) % 6;
  const int n = static_cast<int>(shock_panels.size());
  auto panel = [this](int i) { return shock_panels[static_cast<size_t>(i)]; };
  auto f = [](int i) { return static_cast<float>(i); };
  switch (_destruct_seq_index) {
    case 0:  // sweep to the right
      for (int i = 0; i < n; ++i) panel(i)->Shock(2 + 0.35f * f(i), true);
      _wait_time = -6.4f;
      break;
    case 1:  // alternating, with a second thrust
      for (int i = 0; i < n; ++i) panel(i)->Shock(i % 2 == 0 ? 2.f : 3.75f, i < 2 || i > n - 3);
      _After(3.725f, [this] { _Callback_HeadThrustMotion2(); });
      _wait_time = -4.75f;
      break;
    case 2:  // from both ends inward, then panel 5
      for (int j = 0; j <= 4; ++j) {
        panel(j)->Shock(2 + 0.35f * f(j), true);
        panel(n - 1 - j)->Shock(2 + 0.35f * f(j), true);
      }
      panel(5)->Shock(5, true);
      _wait_time = -6;
      break;
    case 3:
    case 4: {  // one gap in each third
      const int b = Draw(0, 3), c = Draw(3, 6), d = Draw(6, 9), e = Draw(9, 12);
      for (int i = 0; i < n; ++i)
        if (i != b && i != c && i != d && i != e) panel(i)->Shock(2, i == b + 1 || i == d - 1);
      _wait_time = -3;
      break;
    }
    default:  // sweep to the left, the last one late
      for (int j = 0; j < n; ++j) {
        const int i = n - 1 - j;
        panel(i)->Shock(i == 0 ? 6.75f : 2 + 0.35f * f(j), true);
      }
      _wait_time = -7.75f;
      break;
  }
}

// ---- platforms and denial ----

void GreatMotherLogic::_FlipAllOWPs(bool turn_on) { computer_arena::FlipAll(0, 9, turn_on, _Position()); }

void GreatMotherLogic::_SetOwpFlipPattern() {
  _owp.Start(kPlatformPatterns[std::clamp(_OWP_set_index, 0, 3)]);
  _OWP_set_index = _OWP_set_index >= 3 ? 0 : _OWP_set_index + 1;
}

void GreatMotherLogic::_ToggleOWPsForDenialAtk() { _owp.Toggle(_Position()); }

void GreatMotherLogic::_InstructPanelsFloorDeny(float denial_duration, bool all_panels) {
  if (all_panels) {
    for (ShockPanelLogic* p : shock_panels) p->FloorAndCielingDenial(denial_duration);
    return;
  }
  for (size_t i : {1u, 2u, 8u, 9u}) shock_panels[i]->FloorAndCielingDenial(denial_duration);
}

void GreatMotherLogic::_CloseRangeZap() {
  if (_CountStep() > 0 && computer_arena::PlayerInBox(_Position(), -2, -5.9f, 5)) {
    shock_panels[0]->Shock(1.31f, true);
    _misc_counter = -180;
    _FlashEyes(0.75f);
  }
}

void GreatMotherLogic::_STATE_FloorDenial() {
  if (_state_phase == 0 && _wait_time > 2.2f) {
    _state_phase = 1;
    _Sfx("shock_panel_jolt", 1, 0.3f, 0.7f);
    _electric_looping_audio.Play();
  }
  _CloseRangeZap();
  _owp.Step(Dt(), _Position());
  if (_wait_time > _state_DURATION) _ChooseNextAttack();
}

// ---- borgs ----

void GreatMotherLogic::_STATE_SummonBorgs() {
  _CloseRangeZap();
  auto summon = [this](int spawner) {
    RunGis("send_message,spawner" + std::to_string(spawner) + ",change_to_borg", {0, 0, 0});
    LevelBuildLogic::BroadcastPuzzleMsg(10 + spawner, PUZZLE_MSG::ACTIVATE);
    _FlashEyes(0.75f);
  };
  switch (_state_phase) {
    case 0:
      if (_wait_time > 2.2f) {
        _Sfx("shock_panel_jolt", 1, 0.3f, 0.7f);
        _electric_looping_audio.Play();
        _state_phase = 1;
        _wait_time = 0;
      }
      break;
    case 1:
      if (_wait_time > 0.5f) {
        _AnimateMajorSkull(H::SUMMON_POSE);
        _state_phase = 2;
      }
      break;
    case 2:
      if (_wait_time > 1) {
        summon(4);
        _state_phase = 3;
        _wait_time = 0;
      }
      break;
    case 3:
      if (_wait_time > 1) {
        summon(1);
        _wait_time = 0;
        _state_phase = static_cast<float>(_hp) / static_cast<float>(_max_hp) > 0.5f ? 6 : 4;
      }
      break;
    case 4:
      if (_wait_time > 1) {
        _state_phase = 6;
        _wait_time = 0;
        if (_hp * 2 <= _max_hp) summon(_Random() < 0.5f ? 2 : 3);
      }
      break;
    case 6:
      if (_wait_time > 1) {
        _shield_hits_this_iter = 8;
        _state_phase = 8;
        _wait_time = 0;
        _AnimateMajorSkull(H::NEUTRAL);
      }
      break;
    default:
      if (_state_phase >= 8) {
        ++_state_phase;
        bool done = _wait_time > 120 || _shield_hits_this_iter < 0;
        if (!done && _state_phase % 12 == 0 && QM2::save_file)
          done = QM2::save_file->QL_EvaluateExpression("ENEMY_COUNT_EQS,EnemyBorg,0");
        if (done) {
          for (ShockPanelLogic* p : shock_panels) p->Reset();
          _ChooseNextAttack();
        }
      }
      break;
  }
}

// ---- bomb storm ----

void GreatMotherLogic::_SpawnMines() {
  ++_mine_spawn_index;
  if (_mine_spawn_index >= static_cast<int>(_mine_spawn_seq.size())) _mine_spawn_index = 0;
  const std::string c(1, _mine_spawn_seq[static_cast<size_t>(_mine_spawn_index)]);
  RunGis("send_message,spawner" + c + ",change_to_mines|puzzle,msg$ACTIVATE,id$1" + c, {0, 0, 0});
}

void GreatMotherLogic::_STATE_BombStorm() {
  float w = 1;
  if (_state_phase == 0) {
    if (_wait_time > 0 && _wait_time < 1) w = _wait_time;
    if (_wait_time >= 1) {
      _state_phase = 1;
      _AnimateMajorSkull(H::BOMB_STORM);
    }
  }
  const eng::Vec3 p = _Position();
  last_wind = 5 * w;
  GL::E_MassMoveObjects({p.x - 37, p.y + 5}, {p.x - 3, p.y - 5}, GL::mask_PLAYER_LIFTABLE, {-5 * w * Dt(), 0});
  const int n = _CountStep();
  const bool streak = _wait_time <= 17 ? (_state_phase != 0 || n % 4 == 0) : _Random() < 18 - _wait_time;
  if (streak)
    _Particles(C_PART::LINGERING_PARTICLE, {p.x - 18, p.y, 0}, 1, {17, 5}, DIRECTION::LEFT, GL::white_color);
  static constexpr float kMineTimes[4] = {3, 4, 5, 6};
  for (int k = 0; k < 4; ++k)
    if (_state_phase == k + 1 && _wait_time > kMineTimes[k]) {
      _SpawnMines();
      _state_phase = k + 2;
    }
  if (_state_phase == 5 && _wait_time > 16) {
    _fan_looping_audio.AdjustVolumeGradually(0, 0.01f);
    _state_phase = 6;
  }
  if (_state_phase == 6 && _wait_time > 17) {
    _AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
    _AnimateFans(false);
    _state_phase = 7;
  }
  if (_wait_time >= 18) _ChooseNextAttack();
}

// ---- machinery ----

void GreatMotherLogic::_STATE_SummonMachinery() {
  auto next = [this](int phase) {
    _state_phase = phase;
    _wait_time = 0;
  };
  if (_wait_time > 120) {
    _ChooseNextAttack();
    return;
  }
  switch (_state_phase) {
    case 0:
      if (_wait_time > 1) {
        if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("comp_gate_open", 1, _Pitch(1, 0.1f), 0);
        _AnimateMajorSkull(H::SUMMON_POSE);
        next(2);
      }
      break;
    case 2:
      if (_wait_time > 2) {
        _FlashEyes(0.5f);
        _SpawnOneTank();
        _SpawnOneTurret(true, true);
        next(3);
      }
      break;
    case 3:
      if (_wait_time > 0.75f) {
        _FlashEyes(0.5f);
        _SpawnOneTank();
        _SpawnOneTurret(false, false);
        next(4);
      }
      break;
    case 4:
      if (_wait_time > 0.75f) {
        _FlashEyes(0.5f);
        _SpawnOneTurret(true, false);
        _SpawnOneTank();
        next(5);
      }
      break;
    case 5:
      if (_wait_time > 0.75f) {
        _FlashEyes(0.5f);
        _SpawnOneTurret(false, true);
        _SpawnOneTank();
        _shield_hits_this_iter = 8;
        next(6);
      }
      break;
    case 6:
      if (_wait_time > 2) {
        _AnimateMajorSkull(H::NEUTRAL);
        next(8);
      }
      break;
    case 8:
      if (_CountStep() >= 6) {
        _misc_counter = 0;
        if (_shield_hits_this_iter < 0) {
          if (shield_graphic) {
            _WobbleAround(kShieldScale, 0.5f, 0.15f, 2, 1, &shield_graphic->transform());
            if (QM2::juicer)
              QM2::juicer->J_BCFlashAdvanced(shield_graphic, false, GL::C_HexToColor("00FF00", 102),
                                             _default_shield_color, 0.3f, 2, eng::Ease::Linear, nullptr, true);
          }
          _ChooseNextAttack();
          return;
        }
        if (_CountBots() <= 3) {
          next(9);
          return;
        }
        if (_wait_time > 35) _ChooseNextAttack();
      }
      break;
    case 9:
      if (_wait_time > 4) _ChooseNextAttack();
      break;
    default:
      break;
  }
}

void GreatMotherLogic::_SpawnOneTank() {
  if (auto* bot = RuntimeObject<RobotFlyerLogic>(RUNTIME_OBJ::Q1_BIT_BOT, MapPoint("tmx(40/22)")))
    bot->Initialize_BitBot(kBitBotRail, 0, "", "", false, false, "", true, false);
}

void GreatMotherLogic::_SpawnOneTurret(bool up_top, bool left_side) {
  const int k = up_top ? (left_side ? Draw(0, 3) : Draw(3, 5)) : (left_side ? Draw(5, 8) : Draw(8, 10));
  const TurretSlot& slot = kTurretSlots[k];
  if (auto* turret = RuntimeObject<TurretGunLogic>(RUNTIME_OBJ::Q1_EASY_TURRET, MapPoint(slot.point)))
    turret->Initialize_EasyTurret(slot.dir, "", "NOTHING", "start_armed", true);
}

int GreatMotherLogic::_CountBots() { return computer_arena::CountBots(); }

void GreatMotherLogic::_DesummonBots(bool desummon_bit_shooters, bool desummon_borgs) {
  _Sfx("turret_off", 1, 0.3f, 1);
  if (desummon_borgs) RunGis("send_message_all,EnemyBorg,66", {0, 0, 0});
  // The eye alone is one machine: it is never dismissed with the others.
  if (desummon_bit_shooters && _CountBots() >= 2) computer_arena::DismissMachines();
}

// ---- saws ----

void GreatMotherLogic::_LaunchSaw(int lane) {
  if (auto* saw = RuntimeObject<RobotFlyerLogic>(RUNTIME_OBJ::Q1_SAW_BOT, {75.5f, kSawEntryY[lane], 0}))
    saw->Initialize_BitBot(kSawRails[lane], 15, "", "", true, true, "", true, false);
}

void GreatMotherLogic::_STATE_LaunchingSawBlades() {
  if (_CountStep() > 42) {
    _misc_counter = 0;
    if (_state_phase == 0) {
      _Say("robo_reconnect", 0.9f);
      _state_phase = 1;
    } else {
      _Say("wrecker_servo", 1.1f);
    }
    const int free_lane = Draw(0, 3);
    for (int lane = 0; lane < 3; ++lane)
      if (lane != free_lane) _LaunchSaw(lane);
  }
  if (_wait_time > 11.5f) _ChooseNextAttack();
}

void GreatMotherLogic::_STATE_LaunchingSawBlades2() {
  const int n = _CountStep();
  if (_state_phase == 0 && n > 60) {
    _misc_counter = 0;
    _state_phase = 1;
    _Say("robo_reconnect", 0.9f);
    _LaunchSaw(Draw(0, 3));
  } else if (_state_phase == 1 && n > 22) {
    _misc_counter = 0;
    _Say("wrecker_servo", 1.1f);
    _LaunchSaw(Draw(0, 3));
  }
  if (_wait_time > 11.5f) _ChooseNextAttack();
}
