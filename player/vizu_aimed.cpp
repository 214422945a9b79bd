// The hero's aimed weapons: the crossbow (items 37 and 38) with its free aim and bolts, the
// slingshot (items 30 and 28) with its clamped reticule, dotted path and rocks, and the short
// recovery after a shot that other tools share.
#include <cmath>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"

using namespace vizu_tools;

namespace {

constexpr int kDoubleCrossbow = 38;
constexpr int kTripleSlingshot = 28;

// Converts an angle in degrees, counterclockwise from the positive x axis, into an offset: 90
// degrees and length 5 give (0, 5, 0) up to rounding.
eng::Vec3 Dir3(float degrees, float length) {
  const float a = degrees * eng::mathf::Deg2Rad;
  return {std::cos(a) * length, std::sin(a) * length, 0.f};
}

}  // namespace

// Lasts as long as _wait_time is zero or below, and the first call with a positive value returns
// to DEFAULT. The drag applies only on the ground, so a shot in the air keeps its horizontal
// speed.
void VizuLogicOne::_STATE_FiredRecovery() {
  if (_wait_time <= 0.f) {
    if (_mover2 && _mover2->collision_info.below) velocity.x *= Drag(0.85f, eng::time().deltaTime);
    return;
  }
  _GoToState(VS::DEFAULT, 0.f);
}

// ---- crossbow ----

void VizuLogicOne::_STATE_CrossbowAiming() {
  const float dt = eng::time().deltaTime;
  velocity.x *= Drag(0.85f, dt);
  if (ToolSwitched()) {
    _MoveCancelations(true, true);
    Face(*this, _crossbolt_angle >= -90.f && _crossbolt_angle <= 90.f);
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  // Releasing the tool button fires. The random side must be chosen before the shot, which reads
  // and flips it. Clearing isCrossbolt makes the next aim with a centered stick start from the
  // starting side instead of the old angle.
  if (!_control->TOOL_HELD) {
    _split_left = eng::engine().random().Value() < 0.5f;
    _ShootCrossBolt();
    _ResetSlingsPath();
    _GoToState(VS::CROSSBOW_JUST_FIRED, 0.f);
    isCrossbolt = false;
    return;
  }
  const eng::Vec2 stick{_control->LEFT_RIGHT_AXIS, _control->UP_DOWN_AXIS};
  bool show = true;
  if (TestMgr::bHandleMode) {
    if (stick.Length() > 0.3f) {
      _crossbolt_angle = GL::M_Vector2ToAngle(stick);
      _preCrossbolt_angle = _crossbolt_angle;
      isCrossbolt = true;
    } else {
      // With the stick centered, the last aimed angle stays. Before any aim it is 0 or 180
      // degrees, according to the side on which aiming started.
      _crossbolt_angle = isCrossbolt ? _preCrossbolt_angle : (_BowAimingStartRight ? 0.f : 180.f);
    }
  } else if (_control->num_frames_since_last_TOOL_PRESSED < 7) {
    // For the first frames after the press the aim stays hidden and follows the stick or the
    // starting side. Resetting the mouse in each of these frames keeps earlier mouse movement out
    // of the aim that follows.
    show = false;
    _crossbolt_angle = _control->IsControlStickDeadZone(0.3f, true) ? (_BowAimingStartRight ? 0.f : 180.f)
                                                                    : GL::M_Vector2ToAngle(stick);
    _control->ResetMouse();
  } else if (_control->TrackMouseForCrossBow(false)) {
    _crossbolt_angle = _control->mouse_angle;
  }
  if (path) path->object()->SetActive(show);
  if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(show);

  const float a = _crossbolt_angle;
  _true_reticule_pos = Dir3(a, _reticule_distance);
  // Borrows dots 1 to 6 of the slingshot's first path and lays them in a straight line, one unit
  // apart.
  for (int i = 1; i <= 6; ++i) {
    eng::Object* dot = _SlingDot(0, i);
    dot->SetActive(true);
    dot->transform().SetLocalPosition(Dir3(a, static_cast<float>(i)));
  }
  if (_aim_reticule_trans) {
    const eng::Vec3 at = _aim_reticule_trans->localPosition();
    // Covers three quarters of the remaining distance per call: from 4 units away the reticule
    // moves to 1 unit away, so it glides instead of jumping.
    _aim_reticule_trans->SetLocalPosition(at + (_true_reticule_pos - at) * 0.75f);
  }
  const int q = GL::M_AngleToQuadrant(a, 8);
  // The quadrant number picks animations from 73 up, but 2 and 6 are split at the vertical. In
  // quadrant 2, 85 degrees plays 75 and 95 degrees plays 81; in quadrant 6 the split at 270
  // degrees chooses between 82 and 79.
  int anim = 73 + q;
  if (q == 6) anim = a > 270.f ? 79 : 82;
  if (q == 2) anim = a > 90.f ? 81 : 75;
  _PlayAnim(anim);
}

// The double crossbow calls this method twice. The first call pays the stamina, sets
// _bowshot_twice and schedules the second 0.06 seconds later; the second finds the flag, clears it
// and pays nothing. Without the flag each shot would schedule another.
void VizuLogicOne::_ShootCrossBolt() {
  const bool dbl = ToolOnHud() == kDoubleCrossbow;
  float d = _crossbolt_angle;
  if (dbl && _spread_bolts) {
    // The side flips after each bolt, so a pair aimed at 30 degrees flies at 26 and 34. Muzzle and
    // sparks keep the unspread angle.
    d += _split_left ? -4.f : 4.f;
    _split_left = !_split_left;
  }
  Gsfx(196, Pitch(dbl ? 1.25f : 1.f, 0.1f), 1);
  const eng::Vec3 muzzle = transform().position() + Dir3(_crossbolt_angle, 0.75f);
  Particles(P::SPARK_RAYS, muzzle, 0, {_crossbolt_angle, 1.f}, DIRECTION::NONE, "f7941d");
  Particles(P::Q1_CLOUD, muzzle, 0, {0.7f, 0.7f}, DIRECTION::NONE, "ffffff");
  const eng::Vec2 v = GL::M_AngleToVector2(d, 25.f);
  if (QM2::item_gen) {
    QM2::item_gen->SummonProjectile(muzzle)
        ->SetProjectileType(dbl ? PT::Q1_VIZU_ARROW_2 : PT::Q1_VIZU_ARROW, &transform())
        ->SetMovement(PM::STRAIGHT, v, d, d, 0.f, true, 0.f, 0.f);
  }
  // A bolt with no horizontal speed leaves the facing as it is.
  if (v.x != 0.f) Face(*this, v.x > 0.f);
  if (!dbl) {
    _UseUpStamina(35.f);
  } else if (_bowshot_twice) {
    _bowshot_twice = false;
  } else {
    _UseUpStamina(52.5f);
    _bowshot_twice = true;
    eng::engine().tweens().DelayedCall(
        0.06f, [this] { _ShootCrossBolt(); }, gameObject());
  }
}

// ---- slingshot ----

void VizuLogicOne::_STATE_SlingshotAiming() {
  const float dt = eng::time().deltaTime;
  if (!_control->TOOL_HELD) {
    // The shot leaves; the steps below still run this frame.
    _preSling_angle = _sling_angle;
    // Uses the angle left by the previous frame, because this frame's input is read further down.
    _ShootSlingRock();
    _ResetSlingsPath();
    _GoToState(VS::SLINGSHOT_JUST_FIRED, 0.f);
  }
  if (ToolSwitched()) {
    Gsfx(173, 1.f, 2);
    _GoToState(VS::SLINGSHOT_JUST_FIRED, 0.f);
    return;
  }
  // Crouching gives up the shot. The cancel button must be reset here, since no rock is fired to
  // do it.
  if (_control->CROUCH_HELD) {
    _SetCancelButton(false);
    _MoveCancelations(true, true);
    _GoToState(VS::GO_TO_DUCK, 0.f);
    return;
  }
  _control->TrackMouseForCrossBow(false);
  // Folds and clamps the angle stored by the previous frame, which then places the reticule. The
  // input below overwrites it, so this step has to come first.
  _TransferSlingAngle();
  if (_aim_reticule_trans) {
    _aim_reticule_trans->SetLocalPosition(Dir3(_sling_angle, 5.f));
    // Shown while aiming; the frame of the shot leaves it hidden.
    if (_RoutineIs(&VizuLogicOne::_STATE_SlingshotAiming)) _aim_reticule_trans->object()->SetActive(true);
  }
  if (TestMgr::bHandleMode) {
    const eng::Vec2 stick{_control->LEFT_RIGHT_AXIS, _control->UP_DOWN_AXIS};
    if (stick.Length() > 0.3f) {
      _sling_angle = GL::M_Vector2ToAngle(stick);
      // Remembered so that a stick returning to the center keeps the last aim.
      _preSling_angle = _sling_angle;
    } else {
      _sling_angle = _preSling_angle;
    }
  } else {
    _sling_angle = _control->mouse_angle;
  }
  // Brings the angle into the range below 360 for the side test: 370 becomes 10. Dropping the sign
  // turns -30 into 30, which mirrors up and down but leaves the side unchanged.
  Face(*this, !GL::IsLeft(std::fabs(std::fmod(_sling_angle, 360.f))));
  _TrackSling();
  if (_wait_time > 0.15f) {
    // Subtracting the interval instead of zeroing the timer carries the remainder over, so the
    // ticking keeps its average pace at uneven frame rates.
    _wait_time -= 0.15f;
    if (_sling_reticule_speed != 0.f) Gsfx(1, 1.f, 2, 0.25f);
  }
  _wait_time_alt += dt;
  if (_wait_time_alt > 0.625f) _PlayAnim(_sling_angle < 0.f ? 10 : _sling_angle < 35.f ? 11 : 12);
}

// Turns the angle into an elevation relative to the facing, then clamps it to the sling's limits.
// Before the clamp, facing right turns 120 into 90 and 300 into -60; facing left turns 150 into 30
// and 200 into -20.
void VizuLogicOne::_TransferSlingAngle() {
  float a = _sling_angle;
  if (transform().localScale().x >= 0.f) {
    if (a >= 90.f && a < 180.f)
      a = 90.f;
    else if (a > 180.f && a <= 270.f)
      a = -90.f;
    else if (a >= 270.f)
      a -= 360.f;
  } else {
    if (a < 90.f)
      a = 90.f;
    else if (a > 270.f)
      a = -90.f;
    // Mirrors the left side onto the right. It follows the cuts above, and a value cut to -90 lies
    // outside the range and passes through untouched.
    if (a >= 90.f && a <= 270.f) a = 180.f - a;
  }
  if (a >= _sling_upper_limit)
    a = _sling_upper_limit;
  else if (a <= _sling_lower_limit)
    a = _sling_lower_limit;
  _sling_angle = a;
}

void VizuLogicOne::_TrackSling() {
  // Compares with the angle last drawn, not that of the last frame, so slow turning adds up until
  // a full degree forces a redraw.
  if (std::fabs(_last_sling_angle - _sling_angle) < 1.f) return;
  _ResetSlingsPath();
  if (path) path->object()->SetActive(true);
  const bool triple = ToolOnHud() == kTripleSlingshot;
  const int paths = triple ? 3 : 1;
  // The speeds, and the six-degree spread below, repeat those of the rocks in _SlingRock and
  // shoot2. Changing one side alone would make the dots and the flight disagree.
  const float speed = triple ? 21.f : 18.f;
  const float dt = eng::time().deltaTime;
  for (int i = 0; i < paths; ++i) {
    // For an aim of 30 degrees the three paths start at 24, 30 and 36.
    const float aim = triple ? _sling_angle + 6.f * static_cast<float>(i - 1) : _sling_angle;
    eng::Vec2 v = GL::M_Vector2MakeSum1(GL::M_AngleToVector2(aim, 1.f)) * speed;
    _cur_pos = transform().position();
    for (int j = 0; j < numPoints; ++j) {
      // Each dot depends on the frame time: at 0.02 seconds the vertical speed drops by 0.6 per
      // dot, and a horizontal speed of 18 moves the next dot 1.08 units on.
      v.y -= 30.f * dt;
      _last_pos = _cur_pos;
      _cur_pos = _cur_pos + eng::Vec3{v.x, v.y, 0.f} * (3.f * dt);
      eng::Object* dot = _SlingDot(i, j);
      dot->SetActive(true);
      dot->transform().SetPosition(_cur_pos);
      if (j % 2 == 1) dot->transform().SetLocalScale(_min_scale);
    }
  }
  _last_sling_angle = _sling_angle;
}

// Dots are hidden, not destroyed, so that _SlingDot can hand them out again.
void VizuLogicOne::_ResetSlingsPath() {
  for (auto& [name, dot] : slings)
    if (dot) dot->SetActive(false);
}

eng::Object* VizuLogicOne::_SlingDot(int path_index, int dot_index) {
  const std::string name = "Sling_" + std::to_string(path_index) + "_" + std::to_string(dot_index);
  // A new name inserts a null entry. Because dot is a reference into the map, the object created
  // below is stored there and found by the next call.
  eng::Object*& dot = slings[name];
  if (!dot) {
    // A new dot takes the template dot's picture and tint.
    dot = eng::engine().CreateObject(name, path);
    auto* sprite = dot->AddComponent<eng::SpriteRenderer>();
    if (auto* model = point ? point->GetComponent<eng::SpriteRenderer>() : nullptr) {
      sprite->SetSprite(model->sprite());
      sprite->SetColor(model->color());
    }
  }
  return dot;
}

// The triple slingshot fires the middle rock now and the others 0.02 and 0.03 seconds later. The
// delayed calls read _sling_angle when they run, so they follow an aim that has moved since.
// Stamina is paid once for the volley.
void VizuLogicOne::_ShootSlingRock() {
  _SlingRock(_sling_angle);
  if (ToolOnHud() == kTripleSlingshot) {
    auto& tweens = eng::engine().tweens();
    tweens.DelayedCall(
        0.02f, [this] { shoot2(1, _sling_angle); }, gameObject());
    tweens.DelayedCall(
        0.03f, [this] { shoot2(2, _sling_angle); }, gameObject());
    _UseUpStamina(52.5f);
  } else {
    _UseUpStamina(35.f);
  }
}

void VizuLogicOne::shoot2(int index, float angle) { _SlingRock(index == 1 ? angle + 6.f : angle - 6.f); }

// Runs once per rock and reads the tool on the HUD each time, so a delayed rock takes its type and
// speed from the tool shown at that moment.
void VizuLogicOne::_SlingRock(float angle) {
  if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
  if (path) path->object()->SetActive(false);
  const eng::Vec2 dir = GL::M_Vector2MakeSum1(GL::M_AngleToVector2(angle, 1.f));
  const bool triple = ToolOnHud() == kTripleSlingshot;
  Gsfx(6, Pitch(1.1f, 0.1f), 0);
  if (QM2::item_gen) {
    QM2::item_gen->SummonProjectile(transform().position())
        ->SetProjectileType(triple ? PT::Q1_SLING_ROCK_2 : PT::Q1_SLING_ROCK, &transform())
        ->SetMovement(PM::GRAVITY_THROWN, dir * (triple ? 21.f : 18.f), dir.x > 0.f ? 70.f : 110.f, 0.f,
                      -10.f, true, 0.f, 0.f);
  }
  _SetCancelButton(false);
}

// ---- small effects of the tool states ----

void VizuLogicOne::_PlayAnim(int anim_number) {
  if (_anim) _anim->SetInteger(anim_state, anim_number);
}

void VizuLogicOne::_FlashSprite(eng::Color flash_color) {
  if (QM2::juicer)
    QM2::juicer->J_ColorLerp(_sprite, true, eng::Color::White(), flash_color, 0.25f, 0.f, eng::Ease::Linear,
                             nullptr, true, 1.f);
}

void VizuLogicOne::_SetCancelButton(bool cancel) {
  if (_control && _control->vc)
    _control->vc->SetCancelButtonType(cancel ? CancelButtonType::Cancel : CancelButtonType::Default);
}
