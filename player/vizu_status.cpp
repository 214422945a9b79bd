// The hero's states it does not choose: the walk to a conversation spot, the cutscene's remote
// control, sleeping and waking, paralysis and tying (shortened by mashing), the head-butt stun,
// being swallowed, and the shock wave at its feet.
#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "ui/map_name_logic.h"
#include "ui/vizu_timer_logic.h"

using VS = VizuLogicOne::VIZU_STATE;
using vizu_tools::Drag;

namespace {
constexpr int kSfxStaticShocked = 90;
}  // namespace

// Throws on a missing key instead of returning a blank, so a mistyped hint key surfaces the first
// time its hint is due. The result refers to the entry inside DB::TRANSLATE_map and is valid only
// while that entry exists.
const std::string& VizuLogicOne::_TranslatedText(const std::string& key) {
  auto it = DB::TRANSLATE_map.find(key);
  if (it == DB::TRANSLATE_map.end())
    throw std::out_of_range("A hint text is not a translation key. Culprit: " + key);
  return it->second;
}

void VizuLogicOne::_STATE_RC_MovementNoGravity() {}

// The walking direction is read from the sign of velocity.x, so whoever starts the walk must set
// both the velocity and the target x. A velocity of 0 counts as walking left.
void VizuLogicOne::_STATE_MoveToSpeakWithNpc() {
  if (!QM2::director || !QM2::director->is_directing) {
    velocity.x = 0.f;
    _GoToState(VS::DEFAULT, 0.f);
  }
  const float x = transform().position().x;
  // Moving the target to the current x makes either comparison below true by equality, so a
  // blocked walk ends through the normal arrival branch, with its animation and turn.
  if (_wait_time > 2.f) _position_x_to_speak_with_npc = x;  // the walk gives up where it is
  const bool moving_right = velocity.x > 0.f;
  if ((moving_right && x >= _position_x_to_speak_with_npc) ||
      (!moving_right && x <= _position_x_to_speak_with_npc)) {
    velocity.x = 0.f;
    _GoToState(VS::DEFAULT, 0.f);
    _PlayAnim(anim_override_id);
    // Cleared once played, so a later walk does not repeat this animation.
    anim_override_id = 0;
    // The hero ends up facing back the way it came. This relies on moving_right having been read
    // before velocity.x was zeroed.
    SendVizuCommand(moving_right ? VIZU_CMD::FACE_LEFT : VIZU_CMD::FACE_RIGHT, 0.f);
  }
}

// _misc_count is the stage of waking: 0 to 2 only show hints, and 3 gets the hero up. Nothing here
// advances it, and only stage 3 leaves the state.
void VizuLogicOne::_STATE_Sleeping() {
  MapNameLogic* names = QM2::map_name;
  auto hint_after = [&](float seconds, const char* key) {
    if (!names) return;
    if (_wait_time > seconds)
      names->FadeInName(_TranslatedText(key), transform().position(), false, 10);
    else
      names->FadeOutName();
  };
  switch (_misc_count) {
    case 0:
    case 2:
      hint_after(2.f, "WAKE_UP_TUT");
      break;
    case 1:
      hint_after(5.f, "JUMP_TUT");
      break;
    case 3:
      if (_wait_time > 2.85f) {
        if (VirtualController* vc = _VirtualController()) vc->SetControllerLayout(ControllerLayout::InGame_B);
        _GoToState(VS::DEFAULT, 0.f);
        if (SaveFile* sf = QM2::save_file;
            sf && sf->GetBoolByName("GAME_CLR") && !sf->GetBoolByName("GAME_CLR_MSG"))
          sf->MarkBool(sf->TranslateSaveIndex("GAME_CLR_MSG"), true);
      }
      break;
    default:
      break;
  }
}

void VizuLogicOne::_DampOnGround() {
  if (!(_mover2 && _mover2->collision_info.below)) return;
  // Damping alone only approaches 0, so the next line snaps tiny speeds to a full stop. In the air
  // the speed is left alone.
  velocity.x *= Drag(0.9f, eng::time().deltaTime);
  if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
}

// _wait_time climbs from a negative start towards 0.1, and _wait_time_alt is the reference for the
// full length. With _wait_time_alt at -3.9 the span is 4, so at _wait_time -1.9 the ring is 1 -
// 2/4 = 0.5. A zero span gives a full ring instead of a division by zero.
void VizuLogicOne::_StatusRingAndMash() {
  const float span = std::fabs(_wait_time_alt - 0.1f);
  const float ring = span > 0.f ? 1.f - std::fabs(_wait_time - 0.1f) / span : 1.f;
  if (_vizu_timer) {
    _vizu_timer->DisplayTimer(ring);
    if (!_finished_consuming && _wait_time > -0.11f) {
      _finished_consuming = true;  // the one jingle of this status
      _vizu_timer->Jingle();
    }
  }
  _mash_A_counter += eng::time().deltaTime;
  if (_mash_A_counter >= 0.4f) {
    // Subtracting the interval keeps the leftover time, so the symbols hold their average pace at
    // uneven frame rates.
    _mash_A_counter -= 0.4f;
    _ShowMashSymbol(2.65f);
  }
}

void VizuLogicOne::_ShowMashSymbol(float offset_y) {
  if (QM2::item_gen)
    QM2::item_gen->DisplaySymbol({0.f, offset_y, 0.f}, DamageNumberLogic::SYMBOL::MASH_UP,
                                 DamageNumberLogic::DISPLAY_STYLE::BLINK_IN_PLACE2, &transform());
}

// Works in beats of 0.2 seconds timed by _dust_timer and counted in _misc_count. Code placed after
// the early return runs once per beat, not once per frame.
void VizuLogicOne::_ShockedTick(bool sparks_and_sound) {
  eng::Engine& e = eng::engine();
  _dust_timer += e.time().deltaTime;
  if (_dust_timer <= 0.2f) return;
  _dust_timer -= 0.2f;
  ++_misc_count;
  if (sparks_and_sound && QM2::p_g) {
    const eng::Vec3 at =
        transform().position() + eng::Vec3{e.random().Range(-0.5f, 0.5f), e.random().Range(-0.5f, 0.5f), 0.f};
    QM2::p_g->NEWTYPE_GraphicBurst(true, 15, at, eng::Color::White(), 1.f, e.random().Range(0.f, 360.f), 0.2f,
                                   0.1f);
  }
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_ShakeZero(_sprite_transform, 0.1f, 0.0625f, eng::Ease::Linear, nullptr);
  // Every fifth beat is about one second. The second test keeps flashes out of the end of the
  // status: with an exit just past 0.1, none starts in roughly the last 0.6 seconds.
  if (_misc_count % 5 == 0 && std::fabs(_wait_time) > 0.5f) {
    if (sparks_and_sound) vizu_tools::Gsfx(kSfxStaticShocked, 1.f, 2);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_BCFlashAdvanced(_sprite, true, GL::C_HexToColor(GL::cyan_color, 255),
                                     eng::Color::White(), 1.f, 6, eng::Ease::Linear, nullptr, true);
  }
}

void VizuLogicOne::_STATE_Paralyzed() {
  _DampOnGround();
  _ShockedTick(true);
  _StatusRingAndMash();
  if (_wait_time > 0.1f) _GoToState(VS::DEFAULT, 0.f);
}

void VizuLogicOne::_STATE_TiedUp() {
  eng::Engine& e = eng::engine();
  _DampOnGround();
  _dust_timer += e.time().deltaTime;
  if (_dust_timer >= 1.f) {
    _dust_timer -= 1.f;
    // The callback captures a raw this, so the hero must still exist whenever it runs.
    if (std::fabs(_wait_time) > 0.5f && QM2::juicer && _sprite)
      QM2::juicer->J_ColorLerp(
          _sprite, true, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255), 0.5f, 0.f, eng::Ease::Linear,
          [this] { _FX_SprintGlowing(); }, true, 1.f);
  }
  _StatusRingAndMash();
  if (_wait_time > 0.1f) {
    const eng::Vec3 at = transform().position();
    if (QM2::sound_g)
      QM2::sound_g->PlayUncommonSfx("tumbleweed_hit", at, 1.f, 0.f, vizu_tools::Pitch(1.f, 0.1f), 0.f);
    if (QM2::juicer && _sprite_transform)
      QM2::juicer->J_ScaleSineWobble(_sprite_transform, 0.4f, 0.1f, 2, eng::Ease::Linear, nullptr, 0.f);
    vizu_tools::Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, 0, {1.f, 1.f}, DIRECTION::NONE,
                          std::nullopt);
    _GoToState(VS::DEFAULT, 0.f);
  }
}

void VizuLogicOne::_STATE_Recovery() {
  _DampOnGround();
  // Ends at 0 rather than 0.1, as there is no ring to complete here.
  if (_wait_time > 0.f) _GoToState(VS::DEFAULT, 0.f);
}

void VizuLogicOne::_STATE_ComboedDevoured() {
  velocity = {0.f, 0.f};
  momentum = {0.f, 0.f};
}

void VizuLogicOne::_ShockWaveCallback() {
  if (!QM2::item_gen) return;
  // Checked when the callback runs, so a hero who has left the ground or been hurt by then makes
  // no wave. A missing mover counts as airborne.
  if (!(_mover2 && _mover2->collision_info.below) || _RoutineIs(&VizuLogicOne::_STATE_Hurt)) return;
  QM2::item_gen->BorrowHitbox(0.1f, true, transform().position(), {0.5f, 0.5f},
                              ItemGenerator::TableAt(DB::AT_map, "q1_shockwave"), nullptr,
                              Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
}
