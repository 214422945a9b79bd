// Mass checkers: the per-step watchers of weight and battery switches, lasers, trip wires and flags,
// their press animations and the delayed finishers of one-shot lasers and trip wires.
#include <cmath>
#include <numbers>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "script/gis_interpreter.h"
#include "world/mass_checker_logic.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

// Watches switches, lasers, trip wires and flags through physics queries between two stored
// points: an area for switches and block lasers, a line for the rest. `_currently_depressed` holds
// the last known touch, so switches and repeating lasers send a message through `_Trigger` when
// the touch changes, not on each step. One-shot lasers, trip wires and flags end their own
// watching by clearing `StateFn`. For one-shot lasers and trip wires, a delayed finisher then
// draws particles along the line, sends the message and recycles the object.
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr eng::Color kRed{1, 0, 0, 1};

// Length of one watcher step in seconds, used to advance the laser's colour pulse.
float Step() { return eng::time().fixedDeltaTime; }

// The player is told to shake when it is what touched.
void ShakeThePlayerIfItWas(const eng::Collider2D* c) {
  // A trip wire is also crossed by enemies and liftables, so the layer is checked before the
  // command is sent. A null collider or a missing script service skips it.
  if (c && c->object()->layer() == GL::num_layer_PLAYER && QM2::vizu_script)
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TWEEN_SHAKE_ZERO, 0.f);
}

}  // namespace

// Calls `f` at both ends and at the quarter points between them: from (0,0) to (4,0) it visits x =
// 0, 1, 2, 3 and 4, with z at 0. Both finishers use it to spread their particles.
template <class F>
void MassCheckerLogic::_AlongTheLine(F&& f) const {
  const eng::Vec2 a = _collision_detect_pt_A, d = _collision_detect_pt_B - _collision_detect_pt_A;
  for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) f(eng::Vec3{a.x + t * d.x, a.y + t * d.y, 0.f});
}

// Used when a one-shot switch locks down; switches that can be released skip it.
void MassCheckerLogic::_PressCameraShake() const {
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.03125f, 2, 0, false);
}

// ---- weight and battery switches ----

void MassCheckerLogic::_PlayAnimation(bool depressed) {
  // Asked for even when there is no animator, so a wrong profile throws in either case.
  const int value = _SwitchAnimValue(depressed);  // throws for a profile that is no switch
  if (_anim) _anim->SetInteger(GL::anim, value);
  // A weight switch ends here; the sparks and the juice below belong to the battery switch.
  if (_profile != PROFILE::Q1_BATTERY_WT_SWITCH) return;
  const eng::Vec3 at = transform().position();
  puzzle::Particles(ParticleGenerator_C_PART::SPARK_RAYS, {at.x, at.y + 1, 0}, 0, {0, 0}, DIRECTION::UP,
                    GL::cyan_color);
  JuiceEngine* juice = puzzle::Juice();
  if (!juice || !_sprite) return;
  // A press wobbles the sprite's scale and a release shakes it.
  if (depressed)
    juice->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 1, 1, true,
                                     eng::Ease::Linear, nullptr, 0.f, 0.f);
  else
    juice->J_ShakeZero(&_sprite->transform(), 0.2f, 0.03125f, eng::Ease::Linear, nullptr);
}

// Shared by both switch kinds. It sends the opposite of the press message: a press sends
// `!_reverse_switch`, so a normal switch gives true then false, and a reversed one false then
// true.
void MassCheckerLogic::_Release(const char* sound) {
  _currently_depressed = false;
  _PlayAnimation(false);
  puzzle::Sfx(sound, transform().position(), 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f));
  _Trigger(_reverse_switch);
}

void MassCheckerLogic::_STATE_WeightSwitch() {
  // A pressed one-shot switch stays down for good: this return comes before the release branch can
  // be reached.
  if (_fire_once && _currently_depressed) return;
  const bool touched = eng::Physics2D::OverlapArea(_collision_detect_pt_A, _collision_detect_pt_B,
                                                   GL::mask_PLAYER_ENEMY_LIFTABLE);
  const eng::Vec3 at = transform().position();
  // Acts just on the step where the touch begins. While something stays on the switch neither
  // branch matches and nothing is sent again.
  if (touched && !_currently_depressed) {
    _currently_depressed = true;
    _PlayAnimation(true);
    // Switches pressed as the room settles stay quiet.
    if (eng::time().time - LevelBuildLogic::time_level_loaded > 1.f) {
      if (_fire_once) {
        _PressCameraShake();
        puzzle::Sfx("weight_switch_pressed_forever", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.1f));
      } else {
        puzzle::Sfx("weight_switch_pressed", at, 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f));
      }
    }
    // Outside the time test: a switch pressed while the room settles is silent but still sends its
    // message.
    _Trigger(!_reverse_switch);
  } else if (!touched && _currently_depressed) {
    _Release("weight_switch_unpressed");
  }
}

void MassCheckerLogic::_STATE_BatterySwitch() {
  if (_fire_once && _currently_depressed) return;
  // The query yields one liftable, and the tests below judge the switch by that one. An empty area
  // gives null, which counts as a release if the switch was down.
  eng::Collider2D* c =
      eng::Physics2D::OverlapArea(_collision_detect_pt_A, _collision_detect_pt_B, GL::mask_LIFTABLE);
  BoxLogic* box = c ? c->object()->GetComponentInParent<BoxLogic>() : nullptr;
  // Any other liftable leaves the state as it was: a crate can't press the switch, and while it is
  // the one found, a pressed switch stays pressed.
  if (c && (!box || box->_what != BoxLogic_WHAT::Q1_BATTERY)) return;  // neither press nor release
  const eng::Vec3 at = transform().position();
  if (c && !_currently_depressed) {
    _currently_depressed = true;
    _PlayAnimation(true);
    if (GL::SecsSinceLevelLoaded() > 0.5f)
      puzzle::Sfx("battery_powered_up", at, 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f));
    // `box` can't be null here, since a collider without a battery box has already returned.
    // Recycling the battery empties the area, but the return at the top keeps that from counting
    // as a release on later steps.
    if (_fire_once) {
      eng::engine().pools().Recycle(box->object());
      _PressCameraShake();
      puzzle::GlobalUncommonSfx("battery_lock", 1.f, 1.f, 2);
    }
    _Trigger(!_reverse_switch);
  } else if (!c && _currently_depressed) {
    _Release("wrecker_grenade_off");
  }
}

// ---- lasers ----

void MassCheckerLogic::_STATE_Laser() {
  // 1. blinking: a hidden laser forgets its touch without sending anything
  if (_laser_turn_on_time > 0 && _sprite) {
    // The blink times are counted in watcher steps, not seconds. With on 50 and off 25 the laser
    // is shown for 50 steps, hidden for 25, and so on; the counter restarts at each change.
    ++_misc_counter;
    if (_sprite->enabled()) {
      if (_misc_counter >= _laser_turn_on_time) {
        _misc_counter = 0;
        _sprite->SetEnabled(false);
      }
    } else if (_misc_counter >= _laser_turn_off_time) {
      _misc_counter = 0;
      // Clearing the touch as the beam comes back means a player still standing in it counts as a
      // new touch, so `_Trigger(true)` is sent again in this same step.
      _currently_depressed = false;
      _sprite->SetEnabled(true);
    }
  }
  // 2.
  if (_sprite && !_sprite->enabled()) return;
  // 3.
  const bool touching = _is_block
                            ? eng::Physics2D::OverlapArea(_collision_detect_pt_A, _collision_detect_pt_B,
                                                          GL::mask_PLAYER) != nullptr
                            : static_cast<bool>(eng::Physics2D::Linecast(
                                  _collision_detect_pt_A, _collision_detect_pt_B, GL::mask_PLAYER));
  const eng::Vec3 at = transform().position();
  // 4. a one-shot laser flashes, grows and fires once
  if (touching && _fire_once) {
    puzzle::Sfx("q1_laser_alarm_fireonce", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.1f));
    if (JuiceEngine* juice = puzzle::Juice(); juice && _sprite) {
      juice->J_BCFlashAdvanced(_sprite, false, eng::Color::Clear(), kRed, 0.2f, 2, eng::Ease::Linear, nullptr,
                               true);
      juice->J_ColorLerp(_sprite, false, kRed, eng::Color::Clear(), 0.1f, 0.2f, eng::Ease::Linear, nullptr,
                         false, 0.f);
    }
    // The growth starts after 0.2 s, lasts 0.1 s and ends as the finisher runs at 0.3 s. With
    // `__FAST_TRIGGER` it starts at once and both are done at 0.1 s. Change these delays together,
    // or the object is recycled in mid-growth.
    puzzle::RoomBound(eng::engine().tweens().Scale(object(), transform().localScale() * 2.f, 0.1f))
        .SetDelay(__FAST_TRIGGER ? 0.f : 0.2f);
    puzzle::Later(__FAST_TRIGGER ? 0.1f : 0.3f, [this] { _FireOnceLaserTriggered(); });
    // Stops the watching while the finisher waits; otherwise each further step of contact would
    // queue another one.
    StateFn = nullptr;
    return;
  }
  // 5. the colour pulse, with the alarm loop while touched
  _wait_time += Step() * (touching ? 10.f : 2.5f);
  if (_wait_time > kTwoPi) {
    if (touching) puzzle::GlobalUncommonSfx("q1_laser_alarm_loop", 1.f, 2.f, 0);
    _wait_time -= kTwoPi;
  }
  // 6.
  if (_sprite) {
    const eng::Color goal = touching ? kRed : GL::C_HexToColor(GL::cyan_color, 255);
    // The blend from clear to the goal colour swings between 0.60 and 0.90 for a line laser and
    // between 0.40 and 0.70 for a block, so the beam doesn't fade out fully.
    _sprite->SetColor(eng::Color::Lerp(eng::Color::Clear(), goal,
                                       0.15f * std::sin(_wait_time) + (_is_block ? 0.55f : 0.75f)));
  }
  // 7.
  if (!touching && _currently_depressed) {
    _currently_depressed = false;
    _Trigger(false);
  } else if (touching && !_currently_depressed) {
    _currently_depressed = true;
    _Trigger(true);
    puzzle::Sfx("q1_laser_alarm_touched", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.1f));
    // Restarts the pulse, so the first alarm loop comes one full fast turn after the touch sound.
    _wait_time = 0.f;
  }
}

void MassCheckerLogic::_FireOnceLaserTriggered() {
  _AlongTheLine([](eng::Vec3 p) {
    puzzle::Particles(ParticleGenerator_C_PART::LINGERING_PARTICLE, p, 3, GL::M_GetRandomVec2(0.5f, false),
                      DIRECTION::NONE, std::string("de5055"));
  });
  // The message goes out before the object is given back to its pool.
  _Trigger(true);
  _Recycle();
}

// ---- trip wires ----

void MassCheckerLogic::_STATE_TripWire() {
  const eng::RaycastHit2D hit = eng::Physics2D::Linecast(_collision_detect_pt_A, _collision_detect_pt_B,
                                                         GL::mask_PLAYER_LIFT_ENEMY_HITBOX);
  // A hit on something tagged to be ignored leaves the wire intact, and it is tested again on the
  // next step.
  if (!hit || hit.collider->object()->tag() == GL::tag_ignore) return;
  ShakeThePlayerIfItWas(hit.collider);
  puzzle::CommonSfx(kSfxTripwireSnap, transform().position(), 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  if (_sprite) {
    const eng::Color white = GL::C_HexToColor("ffffff", 100);
    _sprite->SetColor(white);
    if (JuiceEngine* juice = puzzle::Juice()) {
      juice->J_ShakeZero(&_sprite->transform(), 0.2f, 0.015625f, eng::Ease::Linear, nullptr);
      juice->J_BCFlashAdvanced(_sprite, false, eng::Color::Clear(), white, 0.2f, 2, eng::Ease::Linear,
                               nullptr, true);
    }
  }
  // With the watcher cleared the wire can snap just once, though whatever touched it may still be
  // there when the finisher runs 0.2 s later.
  StateFn = nullptr;
  puzzle::Later(0.2f, [this] { _FireOnceTripWireTriggered(); });
}

void MassCheckerLogic::_FireOnceTripWireTriggered() {
  _AlongTheLine([](eng::Vec3 p) {
    puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, p, -1, {0.5f, 0.5f}, DIRECTION::NONE, std::nullopt);
  });
  // The direction of the camera's turn is picked at random.
  if (QM2::camera_control) QM2::camera_control->ActionRotate(0.125f, 1.5f, 1, puzzle::Rand() > 0.5f);
  _Trigger(true);
  _Recycle();
}

// ---- flags ----

void MassCheckerLogic::_STATE_Flag() {
  const eng::Vec3 at = transform().position();
  const eng::RaycastHit2D hit =
      eng::Physics2D::Linecast(_collision_detect_pt_A, _collision_detect_pt_B, GL::mask_PLAYER);
  if (hit) {
    ShakeThePlayerIfItWas(hit.collider);
    if (JuiceEngine* juice = puzzle::Juice(); juice && _sprite)
      juice->J_RotateSineWobble(&_sprite->transform(), 1.f, 15.f, 3, false, eng::Ease::Linear, nullptr, 0.f);
    if (_anim) _anim->SetInteger(GL::anim, 5);
    puzzle::GlobalUncommonSfx("flag_touch", 1.f, 1.f, 2);
    puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, {at.x + 0.5f, at.y + 0.5f, 0}, 1, {1, 1},
                      DIRECTION::UP, std::string(GL::white_color));
    // The flag sends no `_Trigger`; its effect is this command text, run at the flag's position.
    // An empty text leaves just the show.
    if (!_gis_cmd.empty()) GisInterpreter::GIS_ProcessInstructions(_gis_cmd, at);
    StateFn = nullptr;  // this step still finishes
  }
  // Every 13th step drops a particle at a random point of the unit square that starts at the
  // flag's position. This stops after a touch, because the watcher is gone.
  if (++_misc_counter >= 13) {
    _misc_counter = 0;
    puzzle::Particles(ParticleGenerator_C_PART::LINGERING_PARTICLE,
                      {at.x + puzzle::Rand(), at.y + puzzle::Rand(), 0}, 0, {0, 0}, DIRECTION::RIGHT,
                      std::nullopt);
  }
}
