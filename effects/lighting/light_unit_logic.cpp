// A pooled light unit: behaviour and colour routines on the fixed step, following a named object
// after the per-frame work, and the timed changes scripts ask for.
#include "effects/light_unit_logic.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_liftable_sprite.h"
#include "core/qm2.h"
#include "effects/juice/level_links.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kFollowWait = 1.f;  // seconds after the room load a missing name is waited for
constexpr float kExitFade = 0.35f;  // seconds of the fade out
float FixedDt() { return eng::engine().time().fixedDeltaTime; }
// Maps a clock to a fraction from 0 to 1. Clock 0 gives 0.5, a quarter period 1 and three quarters
// 0, so a routine started at clock 0 begins halfway and rises. The period is a divisor and must
// not be 0.
float SineFraction(float clock, float period) { return std::sin(kTwoPi * clock / period) * 0.5f + 0.5f; }

// The transform the director's name map holds under the name, or none.
eng::Transform* FindNamed(const std::string& name) {
  const auto* names = QM2::services.director_names;
  if (!names) return nullptr;
  auto it = names->find(name);
  // A name may also be mapped to null, which callers treat like a missing name.
  return it == names->end() ? nullptr : it->second;
}
}  // namespace

void LightUnitLogic::Awake() {
  // The routines use _light without a null check, so the object needs its Light2D before this
  // runs; the pool's template adds the light first.
  _light = GetComponent<eng::Light2D>();
  _transform = &transform();
  StateFn = nullptr;
}

void LightUnitLogic::_SetDirection(float angle) { _transform->SetEulerAngles({angle - 180.f, 270.f, 0.f}); }

// Name, pointer and handle are dropped together. The name alone says that following is wanted; the
// other two are just the result of its last lookup.
void LightUnitLogic::_ClearFollow() {
  _follow_target_name.reset();
  _follow_target = nullptr;
  _follow_handle.reset();
}

// ---- set-ups ----

void LightUnitLogic::SetLightBehavior(LIGHT_OBJ_BEHAVIOR behavior, float float_1, float float_2,
                                      float float_3, float float_4) {
  // Following has to be set after the behaviour and colour routines, because both set-ups clear
  // it.
  _ClearFollow();
  _float_1 = float_1;
  _float_2 = float_2;
  _float_3 = float_3;
  _float_4 = float_4;
  void (LightUnitLogic::*routine)() = nullptr;
  switch (behavior) {
    // The new numbers are already stored, but no routine reads them. Processing is left on because
    // a colour routine may still need it.
    case LIGHT_OBJ_BEHAVIOR::STATIC:
      StateFn = nullptr;
      return;
    case LIGHT_OBJ_BEHAVIOR::PULSATE_RANGE:
      // Pulsing starts upwards from whatever value the light has now, not from the minimum.
      _bool_1 = true;
      routine = &LightUnitLogic::_Behavior_LightRangeBackForth;
      break;
    case LIGHT_OBJ_BEHAVIOR::PULSATE_INTENSITY:
      _bool_1 = true;
      routine = &LightUnitLogic::_Behavior_LightIntensityBackForth;
      break;
    case LIGHT_OBJ_BEHAVIOR::ERRATIC:
      routine = &LightUnitLogic::_Behavior_ErraticLight;
      break;
    case LIGHT_OBJ_BEHAVIOR::ROTATE:
      // The fourth number becomes the running angle, so the float_4 passed in is ignored for
      // ROTATE.
      _float_4 = float_2;
      _SetDirection(float_2);
      routine = &LightUnitLogic::_Behavior_Rotate;
      break;
    case LIGHT_OBJ_BEHAVIOR::ROTATE_BACK_FORTH:
      // Turns a sweep time into a change per fixed step: 0 to 90 degrees in 1.5 s at a step of
      // 0.02 s gives 90 / 1.5 * 0.02 = 1.2 degrees.
      if (float_4 != 0.f) _float_3 = (float_2 - float_1) / float_4 * FixedDt();
      // The sweep starts at its middle angle, 45 for a sweep from 0 to 90.
      _float_4 = float_1 + (float_2 - float_1) * 0.5f;
      routine = &LightUnitLogic::_Behavior_RotateBackForth;
      break;
    case LIGHT_OBJ_BEHAVIOR::SINE_RANGE:
      routine = &LightUnitLogic::_Behavior_SineRange;
      break;
    case LIGHT_OBJ_BEHAVIOR::SINE_ROTATE:
      routine = &LightUnitLogic::_Behavior_SineRotate;
      break;
    // An old routine runs on, but with the new numbers stored above. With no routine, processing
    // is not switched on.
    default:
      if (StateFn) SetEnabled(true);
      return;
  }
  StateFn = routine;
  SetEnabled(true);
}

void LightUnitLogic::SetColorBehavior(COLOR_BEHAVIOR color_behavior, eng::Color from_color,
                                      eng::Color to_color, float color_time1, float color_time2) {
  _ClearFollow();
  _from_color = from_color;
  _to_color = to_color;
  _color_time1 = color_time1;
  _color_time2 = color_time2;
  void (LightUnitLogic::*routine)() = nullptr;
  switch (color_behavior) {
    case COLOR_BEHAVIOR::STATIC:
      // The light keeps the last colour the routine gave it.
      ColorFn = nullptr;
      return;
    case COLOR_BEHAVIOR::BINARY:
      if (_light) _light->SetColor(from_color);
      // The from colour is showing now, so the flag marks the to colour as next.
      _color_bool = true;
      routine = &LightUnitLogic::_Color_Binary;
      break;
    case COLOR_BEHAVIOR::BACK_N_FORTH:
      routine = &LightUnitLogic::_Color_BackNForth;
      break;
    case COLOR_BEHAVIOR::RANDOM:
      routine = &LightUnitLogic::_Color_Random;
      break;
    case COLOR_BEHAVIOR::SINE:
      routine = &LightUnitLogic::_Color_Sine;
      break;
    default:
      if (ColorFn) SetEnabled(true);
      return;
  }
  ColorFn = routine;
  SetEnabled(true);
}

void LightUnitLogic::SetFollowTarget(std::optional<std::string> target_name, float offset_x, float offset_y) {
  _follow_target_name = std::move(target_name);
  _follow_offset_x = offset_x;
  _follow_offset_y = offset_y;
  // The old result is forgotten so that the next LateUpdate looks up the new name.
  _follow_target = nullptr;
  _follow_handle.reset();
  if (_follow_target_name) SetEnabled(true);
}

// ---- per step and per frame ----

void LightUnitLogic::FixedUpdate() {
  if (StateFn) (this->*StateFn)();
  if (ColorFn) (this->*ColorFn)();
}

void LightUnitLogic::LateUpdate() {
  if (!_follow_target_name) return;
  // The pointer alone cannot tell that its object was destroyed; the handle can. A lost target is
  // looked up again by name, so a new object under the same name is picked up.
  if (!_follow_target || !_follow_handle.get()) {
    eng::Transform* found = FindNamed(*_follow_target_name);
    if (found) {
      // A liftable object is followed by its sprite, which moves apart from its root.
      if (auto* liftable = found->object()->GetComponent<ILiftableSprite>())
        if (eng::Transform* sprite = liftable->LiftableSpriteTransform()) found = sprite;
      _follow_target = found;
      _follow_handle = found->object();
      // The light first moves on the next LateUpdate after its target is found.
      return;
    }
    // For a room loaded at 12.0, a name missing at 12.5 is still waited for, while at 13.0 the
    // light starts to fade.
    if (eng::time().time - effects::TimeLevelLoaded() < kFollowWait) return;
    // This clears the follow name, so the fade is started once and not on each frame.
    RealTime_Exit();
    return;
  }
  const eng::Vec3 target = _follow_target->position();
  // The light keeps its own z, so its distance from the sprites does not change with the target's.
  _transform->SetPosition(
      {target.x + _follow_offset_x, target.y + _follow_offset_y, _transform->position().z});
  // An inactive target still gives its position this once, and the light fades out there.
  if (!_follow_target->object()->activeInHierarchy()) RealTime_Exit();
}

// ---- timed changes ----

void LightUnitLogic::_TimedChange(float duration, eng::Ease easing, void (*apply)(LightUnitLogic&, float)) {
  // The tween belongs to the level builder's object and may outlive this unit. The reference is
  // checked on each step, so a destroyed unit is skipped.
  eng::Ref<LightUnitLogic> self(this);
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration,
             [self, apply](float t) {
               if (LightUnitLogic* u = self.get()) apply(*u, t);
             })
      .SetEase(easing)
      .SetHolder(effects::LevelBuilderObject());
}

void LightUnitLogic::RealTime_ChangeIntensity(float desired_intensity, float duration, eng::Ease easing) {
  // The check comes before the ends are stored, so a refused call changes nothing.
  if (StateFn == &LightUnitLogic::_Behavior_LightIntensityBackForth)
    throw std::runtime_error(
        "A LightUnitLogic can not use a 'behavior' function that operates on its intensity and "
        "simultaneously use "
        "RealTime_ChangeIntensity function which also operates on its intensity. There is a conflict!");
  _gis_from_val = _light->intensity();
  _gis_goal_val = desired_intensity;
  _TimedChange(duration, easing, [](LightUnitLogic& u, float t) {
    u._light->SetIntensity(eng::mathf::Lerp(u._gis_from_val, u._gis_goal_val, t));
  });
}

void LightUnitLogic::RealTime_ChangeRange(float desired_range, float duration, eng::Ease easing) {
  // These three routines write the range on the fixed step and would fight the tween. The rotating
  // and intensity routines may go on beside it.
  if (StateFn == &LightUnitLogic::_Behavior_LightRangeBackForth ||
      StateFn == &LightUnitLogic::_Behavior_SineRange || StateFn == &LightUnitLogic::_Behavior_ErraticLight)
    throw std::runtime_error(
        "A LightUnitLogic can not use a 'behavior' function that operates on its range and simultaneously "
        "use "
        "RealTime_ChangeRange function which also operates on its range. There is a conflict!");
  _gis_from_val = _light->range();
  _gis_goal_val = desired_range;
  _TimedChange(duration, easing, [](LightUnitLogic& u, float t) {
    u._light->SetRange(eng::mathf::Lerp(u._gis_from_val, u._gis_goal_val, t));
  });
}

void LightUnitLogic::RealTime_ChangeColor(const std::string& new_color, float duration, eng::Ease easing) {
  const eng::Color to = GL::C_HexToColor(new_color, 255);
  // A colour routine is stopped here instead of causing a throw. It has to go, because the tween
  // keeps its ends in the same two colour fields the routine reads.
  ColorFn = nullptr;
  _from_color = _light->color();
  _to_color = to;
  _TimedChange(duration, easing, [](LightUnitLogic& u, float t) {
    u._light->SetColor(eng::Color::Lerp(u._from_color, u._to_color, t));
  });
}

void LightUnitLogic::RealTime_Exit() {
  ColorFn = nullptr;
  // The routine has to be cleared before the fade is asked for, or RealTime_ChangeIntensity would
  // throw for a pulsing light.
  StateFn = nullptr;
  _ClearFollow();
  // The fade starts slowly: from intensity 2, half the time gives a fraction of 0.25 and an
  // intensity of 1.5. The unit ends at intensity 0 and is not handed back to the pool here.
  RealTime_ChangeIntensity(0, kExitFade, eng::Ease::InQuad);
}

// ---- behaviour routines ----

void LightUnitLogic::_StepBackForth(float (eng::Light2D::*get)() const, void (eng::Light2D::*set)(float)) {
  // The value is read back from the light after setting it.
  if (_bool_1) {
    (_light->*set)((_light->*get)() + _float_3);
    // The end is tested after the step and nothing is clamped here: with a maximum of 5 and a
    // change of 0.4, 4.8 goes to 5.2 and then back to 4.8.
    if ((_light->*get)() >= _float_2) _bool_1 = false;
  } else {
    (_light->*set)((_light->*get)() - _float_3);
    if ((_light->*get)() <= _float_1) _bool_1 = true;
  }
}

void LightUnitLogic::_Behavior_LightRangeBackForth() {
  _StepBackForth(&eng::Light2D::range, &eng::Light2D::SetRange);
}

void LightUnitLogic::_Behavior_LightIntensityBackForth() {
  _StepBackForth(&eng::Light2D::intensity, &eng::Light2D::SetIntensity);
}

void LightUnitLogic::_Behavior_ErraticLight() {
  // The fourth number is the clock, so a start value above the hold time gives a new range on the
  // first step.
  _float_4 += FixedDt();
  if (_float_4 > _float_3) {
    _float_4 = 0;
    // Between 3 and 5, a random value of 0.25 gives a range of 3.5.
    _light->SetRange(_float_1 + eng::engine().random().Value() * (_float_2 - _float_1));
  }
}

void LightUnitLogic::_Behavior_Rotate() {
  // The change is per fixed step, not per second: 2 degrees at a step of 0.02 s turns the light
  // 100 degrees a second.
  _float_4 += _float_1;
  _SetDirection(_float_4);
}

void LightUnitLogic::_Behavior_RotateBackForth() {
  if (_bool_1) {
    _float_4 += _float_3;
    // The angle may pass the end by part of a step. From 45 in steps of 1.2, the 38th step reaches
    // 90.6, beyond 90, and the next one turns back.
    if (_float_4 > _float_2) _bool_1 = false;
  } else {
    _float_4 -= _float_3;
    if (_float_4 < _float_1) _bool_1 = true;
  }
  _SetDirection(_float_4);
}

float LightUnitLogic::_SineStep() {
  _float_3 += FixedDt();
  // Subtracting the period keeps the surplus, so the wave runs on without a jump: with a period of
  // 2, a clock of 2.01 becomes 0.01.
  if (_float_3 > _float_4) _float_3 -= _float_4;
  return eng::mathf::Lerp(_float_1, _float_2, SineFraction(_float_3, _float_4));
}

void LightUnitLogic::_Behavior_SineRange() { _light->SetRange(_SineStep()); }

void LightUnitLogic::_Behavior_SineRotate() { _SetDirection(_SineStep()); }

// ---- colour routines ----

bool LightUnitLogic::_ColorHoldPassed() {
  _color_time1 += FixedDt();
  if (_color_time1 <= _color_time2) return false;
  // The clock restarts at 0 and drops any surplus, so each hold is counted afresh.
  _color_time1 = 0;
  return true;
}

void LightUnitLogic::_Color_Binary() {
  if (!_ColorHoldPassed()) return;
  // The flag names the colour to show next, and flipping it after use makes the two alternate.
  _light->SetColor(_color_bool ? _to_color : _from_color);
  _color_bool = !_color_bool;
}

void LightUnitLogic::_Color_Random() {
  // One random fraction serves the whole colour, so the result is a blend of the two colours and
  // not a random value per channel.
  if (_ColorHoldPassed())
    _light->SetColor(eng::Color::Lerp(_from_color, _to_color, eng::engine().random().Value()));
}

void LightUnitLogic::_Color_Sine() {
  _color_time1 += FixedDt();
  if (_color_time1 > _color_time2) _color_time1 -= _color_time2;
  _light->SetColor(eng::Color::Lerp(_from_color, _to_color, SineFraction(_color_time1, _color_time2)));
}

void LightUnitLogic::_Color_BackNForth() {
  // The flag means the clock is running up. The clock is held at each end, so the fraction below
  // stays between 0 and 1 once an end has been met.
  if (_color_bool) {
    _color_time1 += FixedDt();
    if (_color_time1 > _color_time2) {
      _color_time1 = _color_time2;
      _color_bool = false;
    }
  } else {
    _color_time1 -= FixedDt();
    if (_color_time1 < 0) {
      _color_time1 = 0;
      _color_bool = true;
    }
  }
  // The second time is the length of one way, so a value of 2 gives a full cycle of about 4 s. It
  // is the divisor here and must not be 0.
  _light->SetColor(eng::Color::Lerp(_from_color, _to_color, _color_time1 / _color_time2));
}
