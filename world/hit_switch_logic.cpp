/*
 * Turns strikes, bus messages and a running countdown into steps of a small message cycle, and
 * shows each step with graphics, sound and tweens. Awake finds the parts once, and
 * InitializeHitSwitch must then run on every spawn because it rebuilds the cycle and undoes what
 * an earlier use left behind. ReceiveAttackResult, Activate and FixedUpdate all advance through
 * _MoveToNextState, which changes the shared _message_index before it returns the new message.
 * Strikes and the countdown's end pass that message on; a change that came in through Activate is
 * not sent again.
 */
#include "world/hit_switch_logic.h"

#include <algorithm>
#include <stdexcept>

#include "core/gl.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

// The profiles whose cycle starts with FLIP_ON. Profile -3 also uses the two flip messages, but in
// reverse order and without asking for bus registration, so it is left out here.
bool IsFlipProfile(int profile) {
  return profile == 1 || profile == -2 || profile == -5 || profile == -6 || profile == -7;
}

const eng::Color kWhite = GL::C_HexToColor(GL::white_color, 255);
const eng::Color kUsedUpGrey = GL::C_HexToColor("898989", 255);

}  // namespace

void HitSwitchLogic::Awake() {
  _transform = &transform();
  // A renderer on the root itself is skipped. Among the children, the one named "Highlight"
  // becomes the glow and the first other one found becomes the switch graphic.
  for (eng::SpriteRenderer* r : object()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (r->object() == object()) continue;
    if (r->object()->name() == "Highlight")
      _highlight = r;
    else if (!_sprite)
      _sprite = r;
  }
  if (_sprite) {
    _anim = _sprite->GetComponent<eng::Animator>();
    _graphic_transform = &_sprite->transform();
  }
  if (_anim) _graphic_transform = &_anim->transform();
  _platbox_bc = GetComponent<eng::BoxCollider2D>();
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::CRYSTAL;
}

bool HitSwitchLogic::InitializeHitSwitch(int profile, int puzzle_id, int initial_state, float angle,
                                         float spd, const std::string& gis_instruction,
                                         const std::string& sort_format_string, bool trigger_once,
                                         bool use_all_bright, const std::string& instruction) {
  // 1. free of any lift that carried it; white, material, full glow
  transform().SetParent(nullptr);
  // A one-shot switch may have been left grey by its last use, so the colour goes back to white
  // here.
  if (_sprite) _sprite->SetColor(kWhite);
  puzzle::UseMaterial(_sprite, use_all_bright);
  puzzle::UseMaterial(_highlight, use_all_bright);
  // _ShrinkHighlight leaves the glow at scale zero; without this reset a reused switch would have
  // no visible glow.
  if (_highlight) _highlight->transform().SetLocalScale({1, 1, 1});
  // 2.
  _profile = profile;
  _puzzle_id = puzzle_id;
  _timed_switch_duration = spd;
  _gis_puzzle_map = gis_instruction;
  _triggered_already = false;
  _played_sfx = false;
  _defended = false;
  _current_time = -1.f;
  _triggers_once = trigger_once;
  _hit_window = kHitWindow;
  // 3.
  if (instruction == "defended")
    _defended = true;
  else if (instruction == "big_hit_window")
    _hit_window = kBigHitWindow;
  else if (!instruction.empty())
    throw std::runtime_error("Unrecognized instruction given to hitswitch! Culprit: " + instruction);
  // 4.-6.
  if (_graphic_transform) _graphic_transform->SetLocalEulerAngles({0, 0, angle});
  puzzle::ApplySort(_sprite, sort_format_string, 52);
  if (_hurtbox) _hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
  // 7. the profile
  if (profile < -10 || profile > 1) return false;
  const bool flip = IsFlipProfile(profile);
  // A flip switch starts on FLIP_ON when initial_state is 0 and on FLIP_OFF otherwise. Profile -3
  // starts at index 0, which is FLIP_OFF for it, so its first strike gives FLIP_ON and starts the
  // countdown.
  if (flip || profile == -3) {
    _on_activate_messages[0] = flip ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF;
    _on_activate_messages[1] = flip ? PUZZLE_MSG::FLIP_OFF : PUZZLE_MSG::FLIP_ON;
    _message_array_size = 2;
    _message_index = flip && initial_state != 0 ? 1 : 0;
  } else {
    _on_activate_messages[0] = PUZZLE_MSG::ACTIVATE;
    _message_array_size = 1;
    _message_index = 0;
  }
  // Profile -10 gets no solid body, but its hurtbox is still sized and can be struck.
  __UseBoxCollider(1, 1, 0, 0, profile != -10);
  const bool on = _message_index == 0;  // pairs read "index 0 / index 1"
  switch (profile) {
    case 1:
      _ShowSprite(on ? 10 : 11);
      break;
    case 0:
      _ShowSprite(12);
      break;
    case -1:
      _ShowSprite(24);
      _Glow("00b5ff");
      break;
    case -2:
      _ShowSprite(on ? 25 : 26);
      _Glow(on ? "33ff67" : "b21bf4");
      break;
    case -3:
      _ShowSprite(27);
      _Glow(GL::white_color);
      break;
    case -4:
      _ShowAnim(1);
      _Glow("00b5ff");
      break;
    case -5:
      _ShowAnim(on ? 4 : 3);
      _Glow(on ? "33ff67" : "b21bf4");
      break;
    case -6:
      _ShowSprite(on ? 6 : 5);
      _Glow(on ? "33ff67" : "b21bf4");
      break;
    case -7:
      _ShowAnim(on ? 9 : 10);
      _Glow(on ? "24f2a7" : "ff0000");
      break;
    case -9:
      _ShowSprite(7);
      _Glow("00b5ff");
      break;
    default:  // -8 and -10
      _ShowAnim(11);
      _Glow("00b5ff");
      break;
  }
  // Replaces the NEUTRAL orientation set above for every profile, so it has to come after that
  // line.
  if (profile == -10 && _hurtbox) _hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;
  const bool one_message = profile == -1 || profile == -4 || profile == -8 || profile == -9 || profile == -10;
  // A one-shot switch with a non-zero initial state spawns already spent: grey at once, with no
  // fade, and deaf to strikes.
  if (one_message && initial_state != 0 && trigger_once) {
    _triggered_already = true;
    if (_sprite) _sprite->SetColor(kUsedUpGrey);
  }
  if (profile == -3 && trigger_once)
    throw std::runtime_error("Does not make sense for a TIME switch to have 'trigger_once' attribute!");
  return flip;
}

void HitSwitchLogic::__UseBoxCollider(float width, float height, float offset_x, float offset_y,
                                      bool has_platbox) {
  if (_platbox_bc) {
    _platbox_bc->SetSize({width, height});
    _platbox_bc->SetOffset({offset_x, offset_y});
    _platbox_bc->SetEnabled(has_platbox);
  }
  // The hurtbox reaches slightly past the body: for the 1 x 1 box it is 1.1 x 1.1, a margin of
  // 0.05 on each side.
  if (_hurtbox) _hurtbox->SetColliderSize({width * 1.1f, height * 1.1f}, {offset_x, offset_y});
}

void HitSwitchLogic::Activate(PUZZLE_MSG new_message) {
  // Also drops a switch's own message if the bus hands it back, since the index has already moved
  // by the time the message is sent.
  if (new_message == CurrentMessage()) return;
  // A bus change uses up the single trigger just as a strike does, so a later strike is then
  // refused.
  if (_triggers_once) {
    if (_triggered_already) return;
    _triggered_already = true;
  }
  _MoveToNextState(false);
}

bool HitSwitchLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // The light-only and defended filters come before the time stamp, so strikes they refuse do not
  // start a new hit window.
  if (attack_result.IsExclusivelyThisAtkEffect(Hitbox_ATK_EFFECT::LIGHT)) return false;
  if (_defended && attack_result.final_damage_transferred < 1) return false;
  const float now = eng::time().time;
  // The window counts from the last strike that passed this test, not from refused ones. With 0.1
  // s, strikes at 0, 0.06 and 0.12 s are accepted, refused and accepted.
  if (now - _last_struck_time < _hit_window) return false;
  _last_struck_time = now;
  _played_sfx = false;
  if (_triggers_once) {
    if (_triggered_already) return false;
    _triggered_already = true;
  }
  _Send(_MoveToNextState(true));
  return false;
}

void HitSwitchLogic::FixedUpdate() {
  // A negative time means not running; profile -3 sets a duration in _MoveToNextState when it
  // turns on.
  if (_current_time < 0.f) return;
  if (++tick_tock_sfx_counter >= kTicksApart) {
    tick_tock_sfx_counter = 0;
    float pitch = 1.f;
    // In the last 3 s the counter restarts above zero, which shortens the gap, and the pitch
    // rises. With 1.5 s left f is 0.5, so the counter starts at 4, the next tick comes after 15
    // steps instead of 19, and the pitch is 1.325. Near the end the counter is held at 7 (12
    // steps) and the pitch at 1.5.
    if (_current_time < 3.f) {
      const float f = (3.f - _current_time) / 3.f;
      tick_tock_sfx_counter = std::min(7, static_cast<int>(9.f * f));
      pitch = 1.f + 0.65f * f;
      // Tested only on a tick, so the crank sounds with the first tick that falls inside the last
      // second.
      if (_current_time < 1.f && !_played_sfx) {
        _played_sfx = true;
        puzzle::GlobalUncommonSfx("time_switch_crank", 1.f, 1.f, 2);
      }
    }
    puzzle::GlobalCommonSfx(_play_tick ? kSfxTick : kSfxTock, 1.f, std::min(pitch, 1.5f), 1);
    _play_tick = !_play_tick;
  }
  _current_time -= eng::time().fixedDeltaTime;
  if (_current_time < 0.f && IsTimeSwitch()) {
    const PUZZLE_MSG msg = _MoveToNextState(true);
    // A switch that only has a map (no id: the bus has none for it) runs its map instead.
    if (_puzzle_id == -1 && !_gis_puzzle_map.empty())
      GisInterpreter::GIS_Execute_GisPuzzleMap(_gis_puzzle_map, msg);
    else
      LevelBuildLogic::BroadcastPuzzleMsg(_puzzle_id, msg);
  }
}

PUZZLE_MSG HitSwitchLogic::_MoveToNextState(bool change_originated_from_ATK) {
  // With two messages the index alternates 0, 1, 0; with one it stays at 0, so every step yields
  // ACTIVATE again. The max keeps the modulo from dividing by zero.
  _message_index = (_message_index + 1) % std::max(1, _message_array_size);
  const PUZZLE_MSG msg = CurrentMessage();
  const bool on = msg == PUZZLE_MSG::FLIP_ON;
  const eng::Vec3 at = transform().position();
  auto hit_sfx = [&](float pitch, float delay) {
    puzzle::CommonSfx(kSfxSwitchHit, at, 1.f, 0.5f, pitch, delay);
  };
  switch (_profile) {
    case 1:
      _Wobble();
      _ShowSprite(on ? 10 : 11);
      break;
    case 0:
      _Wobble();
      _Flash();
      break;
    case -1:
    case -9:
      hit_sfx(1.f, 0.05f);
      _Wobble();
      if (_triggers_once)
        _UsedUp();
      else
        _Flash();
      break;
    case -2:
    case -6:
      hit_sfx(1.f, 0.05f);
      _Wobble();
      if (_profile == -2)
        _ShowSprite(on ? 25 : 26);
      else
        _ShowSprite(on ? 6 : 5);
      _GlowTo(on ? "33ff67" : "b21bf4");
      break;
    case -3:
      hit_sfx(1.f, 0.f);
      _Wobble();
      puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, -1, {1, 1}, DIRECTION::UP,
                        std::string(GL::white_color));
      // Striking a running time switch lands on FLIP_OFF and ends the countdown early; the
      // countdown's own end takes the same branch.
      if (on) {
        _current_time = _timed_switch_duration;
        _ShowAnim(0);
      } else {
        _current_time = -1.f;
        _ShowSprite(27);
      }
      break;
    case -4:
      hit_sfx(1.2f, 0.05f);
      _Wobble();
      if (_triggers_once) {
        _UsedUpTint();
        _ShowAnim(2);
        _ShrinkHighlight();
      } else {
        _ShowAnim(2);
        // The value is already 2 after the first strike, so the restart is what replays the
        // animation on later ones.
        if (_anim) _anim->Restart(0.f);
      }
      break;
    case -5:
      // For this profile a change that arrives over the bus is silent, so switches following a
      // struck one do not repeat its hit sound.
      if (change_originated_from_ATK) hit_sfx(1.2f, 0.05f);
      _Wobble();
      _ShowAnim(on ? 5 : 6);
      _GlowTo(on ? "33ff67" : "b21bf4");
      break;
    case -7:
      if (change_originated_from_ATK) puzzle::SfxDelayed("bubble_switch", at, 1.f, 0.5f, 1.f, 0.05f);
      _Wobble();
      _ShowAnim(on ? 8 : 7);
      _GlowTo(on ? "24f2a7" : "ff0000");
      break;
    case -8:
    case -10:
      hit_sfx(1.2f, 0.05f);
      _Wobble();
      if (_triggers_once) {
        _UsedUp();
      } else {
        _ShowAnim(12);
        if (_anim) _anim->Restart(0.f);
      }
      break;
    default:
      break;
  }
  return msg;
}

void HitSwitchLogic::_Send(PUZZLE_MSG msg) {
  if (!_gis_puzzle_map.empty())
    GisInterpreter::GIS_Execute_GisPuzzleMap(_gis_puzzle_map, msg);
  else
    LevelBuildLogic::BroadcastPuzzleMsg(_puzzle_id, msg);
}

void HitSwitchLogic::_ShowSprite(int slot) {
  // An enabled animator could overwrite the sprite chosen here.
  if (_anim) _anim->SetEnabled(false);
  puzzle::ShowPuzzleSprite(_sprite, slot);
}

void HitSwitchLogic::_ShowAnim(int value) { puzzle::SetAnim(_anim, value); }

void HitSwitchLogic::_Glow(const std::string& hex) {
  if (_highlight) _highlight->SetColor(GL::C_HexToColor(hex, 70));
}

void HitSwitchLogic::_GlowTo(const std::string& hex) {
  // Fades from the glow's present colour, so a second change during a fade carries on without a
  // jump.
  if (_highlight && puzzle::Juice())
    puzzle::Juice()->J_ColorLerp(_highlight, false, _highlight->color(), GL::C_HexToColor(hex, 70), 0.25f,
                                 0.f, eng::Ease::Linear, nullptr, false, 0.f);
}

void HitSwitchLogic::_Wobble() {
  if (_graphic_transform && puzzle::Juice())
    puzzle::Juice()->J_ScaleSineWobbleAdvanced(_graphic_transform, {1, 1, 1}, 0.25f, 0.15f, 2, 2, true,
                                               eng::Ease::Linear, nullptr, 0.f, 0.f);
}

void HitSwitchLogic::_Flash() {
  if (_sprite && puzzle::Juice())
    puzzle::Juice()->J_ColorLerp(_sprite, false, GL::C_HexToColor("954bff", 255), kWhite, 0.5f, 0.f,
                                 eng::Ease::InQuad, nullptr, false, 0.f);
}

void HitSwitchLogic::_UsedUp() {
  _UsedUpTint();
  _ShrinkHighlight();
}

void HitSwitchLogic::_UsedUpTint() {
  if (_sprite && puzzle::Juice())
    puzzle::Juice()->J_ColorLerp(_sprite, false, kWhite, kUsedUpGrey, 0.5f, 0.f, eng::Ease::InQuad, nullptr,
                                 false, 0.f);
}

void HitSwitchLogic::_ShrinkHighlight() {
  if (_highlight) puzzle::RoomBound(eng::engine().tweens().Scale(_highlight->object(), {0, 0, 0}, 0.25f));
}
