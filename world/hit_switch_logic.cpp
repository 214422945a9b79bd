#include "world/hit_switch_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"

void HitSwitchLogic::Awake() {
  _platbox_bc = GetComponent<eng::BoxCollider2D>();
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::CRYSTAL;
}

bool HitSwitchLogic::InitializeHitSwitch(int profile, int puzzle_id, int initial_state, float angle,
                                         float spd, const std::string& gis_instruction,
                                         const std::string& /*sort_format_string*/, bool trigger_once,
                                         bool /*use_all_bright*/, const std::string& instruction) {
  transform().SetParent(nullptr);
  _profile = profile;
  _puzzle_id = puzzle_id;
  _timed_switch_duration = spd;
  _gis_puzzle_map = gis_instruction;
  _triggered_already = false;
  _defended = false;
  _current_time = -1.f;
  _triggers_once = trigger_once;
  _hit_window = kHitWindow;
  if (instruction == "defended")
    _defended = true;
  else if (instruction == "big_hit_window")
    _hit_window = kBigHitWindow;
  else if (!instruction.empty())
    throw std::runtime_error("Unrecognized instruction given to hitswitch! Culprit: " + instruction);
  transform().SetEulerAngles({0, 0, angle});
  if (_hurtbox) {
    _hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
    _hurtbox->SetColliderSize({1.1f, 1.1f}, {0, 0});
    _hurtbox->Activate(true, 0, 0);
  }
  if (profile < -10 || profile > 1) return false;
  if (_platbox_bc) {
    _platbox_bc->SetSize({1, 1});
    _platbox_bc->SetEnabled(profile != -10);
  }
  const bool flip = profile == 1 || profile == -2 || profile == -5 || profile == -6 || profile == -7;
  if (flip) {
    _on_activate_messages[0] = PUZZLE_MSG::FLIP_ON;
    _on_activate_messages[1] = PUZZLE_MSG::FLIP_OFF;
    _message_array_size = 2;
    _message_index = initial_state != 0 ? 1 : 0;
  } else if (profile == -3) {
    _on_activate_messages[0] = PUZZLE_MSG::FLIP_OFF;
    _on_activate_messages[1] = PUZZLE_MSG::FLIP_ON;
    _message_array_size = 2;
    _message_index = 0;
  } else {
    _on_activate_messages[0] = PUZZLE_MSG::ACTIVATE;
    _message_array_size = 1;
    _message_index = 0;
    if (profile != 0 && initial_state != 0 && trigger_once) _triggered_already = true;
  }
  if (profile == -10 && _hurtbox) _hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;
  if (profile == -3 && trigger_once)
    throw std::runtime_error("Does not make sense for a TIME switch to have 'trigger_once' attribute!");
  return flip;
}

void HitSwitchLogic::Activate(PUZZLE_MSG new_message) {
  if (new_message == CurrentMessage()) return;
  if (_triggers_once) {
    if (_triggered_already) return;
    _triggered_already = true;
  }
  _MoveToNextState(false);
}

bool HitSwitchLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  if (attack_result.atk_effect1 == Hitbox_ATK_EFFECT::LIGHT &&
      attack_result.atk_effect2 == Hitbox_ATK_EFFECT::LIGHT)
    return false;
  if (_defended && attack_result.final_damage_transferred < 1) return false;
  const float now = eng::time().time;
  if (now - _last_struck_time < _hit_window) return false;
  _last_struck_time = now;
  if (_triggers_once) {
    if (_triggered_already) return false;
    _triggered_already = true;
  }
  _Send(_MoveToNextState(true));
  return false;
}

void HitSwitchLogic::FixedUpdate() {
  if (_profile != -3 || _current_time < 0.f) return;
  _current_time -= eng::time().fixedDeltaTime;
  if (_current_time > 0.f) return;
  _Send(_MoveToNextState(false));  // time is up: back off
}

PUZZLE_MSG HitSwitchLogic::_MoveToNextState(bool /*change_originated_from_ATK*/) {
  _message_index = (_message_index + 1) % _message_array_size;
  const PUZZLE_MSG msg = CurrentMessage();
  if (_profile == -3) _current_time = msg == PUZZLE_MSG::FLIP_ON ? _timed_switch_duration : -1.f;
  return msg;
}

void HitSwitchLogic::_Send(PUZZLE_MSG msg) {
  if (!_gis_puzzle_map.empty())
    GisInterpreter::GIS_Execute_GisPuzzleMap(_gis_puzzle_map, msg);
  else
    LevelBuildLogic::BroadcastPuzzleMsg(_puzzle_id, msg);
}
