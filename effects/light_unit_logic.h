#pragma once
// One pooled light of the lighting service: a point or spot light on its own object. On top of the
// plain light it can run one behaviour routine (range, intensity or direction, four numbers), one
// colour routine (two colours and two times), follow a named scene object with an offset and fade
// itself out when that object is gone, and take timed changes of intensity, range or colour from
// scripts. Routines run on the fixed step while the unit's processing (the component's enabled
// switch) is on; following runs after the ordinary per-frame work.
//
// The direction of a light is its object's world rotation, Euler (a - 180, 270, 0) for angle a.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Light2D;
}

class LightUnitLogic : public eng::Component {
 public:
  enum class LIGHT_OBJ_BEHAVIOR : int {
    STATIC = 0,
    PULSATE_RANGE = 1,
    PULSATE_INTENSITY = 2,
    ERRATIC = 3,
    ROTATE = 4,
    ROTATE_BACK_FORTH = 5,
    SINE_RANGE = 6,
    SINE_ROTATE = 7,
  };
  enum class COLOR_BEHAVIOR : int { STATIC = 0, BACK_N_FORTH = 1, RANDOM = 2, BINARY = 3, SINE = 4 };

  eng::Light2D* _light = nullptr;
  eng::Transform* _transform = nullptr;
  // The behaviour routine, or none.
  void (LightUnitLogic::*StateFn)() = nullptr;
  float _float_1 = 0, _float_2 = 0, _float_3 = 0, _float_4 = 0;
  bool _bool_1 = false;  // growing
  // The colour routine, or none.
  void (LightUnitLogic::*ColorFn)() = nullptr;
  eng::Color _from_color = eng::Color::White(), _to_color = eng::Color::White();
  float _color_time1 = 0;  // the colour routine's clock
  float _color_time2 = 0;  // its period or hold time
  bool _color_bool = false;
  std::optional<std::string> _follow_target_name;
  eng::Transform* _follow_target = nullptr;
  float _follow_offset_x = 0, _follow_offset_y = 0;
  float _gis_from_val = 0, _gis_goal_val = 0;

  // Caches the light and the transform.
  void Awake() override;
  eng::Light2D* light() const { return _light; }

  // Clears the follow target, stores the numbers and selects the behaviour routine (table in the
  // light placement keys: PULSATE_* min, max, change per step; ERRATIC min range, max range, hold,
  // clock; ROTATE change per step, start angle; ROTATE_BACK_FORTH min, max, change per step, sweep
  // time (0: use the change); SINE_* min, max, clock, period). STATIC removes the routine and leaves
  // processing as it was; an unknown value keeps the previous routine.
  void SetLightBehavior(LIGHT_OBJ_BEHAVIOR behavior, float float_1, float float_2, float float_3,
                        float float_4);
  // Clears the follow target, stores colours and times (clock, period or hold) and selects the colour
  // routine; BINARY takes the from colour at once.
  void SetColorBehavior(COLOR_BEHAVIOR color_behavior, eng::Color from_color, eng::Color to_color,
                        float color_time1, float color_time2);
  // Follows the object the director's name map holds under the name (a name not there yet is
  // waited for until 1 s after the room load, then the light fades out).
  void SetFollowTarget(std::optional<std::string> target_name, float offset_x, float offset_y);

  // Timed changes over the duration with the easing, on game time, bound to the level builder's
  // object (a room load drops them); nothing cancels a change already running. The intensity change
  // throws while PULSATE_INTENSITY runs, the range change while PULSATE_RANGE, SINE_RANGE or ERRATIC
  // runs ("... There is a conflict!"). new_color is six hex digits.
  void RealTime_ChangeIntensity(float desired_intensity, float duration, eng::Ease easing);
  void RealTime_ChangeRange(float desired_range, float duration, eng::Ease easing);
  void RealTime_ChangeColor(const std::string& new_color, float duration, eng::Ease easing);
  // Stops both routines and the following and fades the light out over 0.35 s.
  void RealTime_Exit();

  // Behaviour routine, then colour routine.
  void FixedUpdate() override;
  // The follow logic.
  void LateUpdate() override;

  // ---- routines (one run per fixed step) ----
  void _Behavior_LightRangeBackForth();
  void _Behavior_LightIntensityBackForth();
  void _Behavior_ErraticLight();
  void _Behavior_Rotate();
  void _Behavior_RotateBackForth();
  void _Behavior_SineRange();
  void _Behavior_SineRotate();
  void _Color_BackNForth();
  void _Color_Random();
  void _Color_Binary();
  void _Color_Sine();

 private:
  void _SetDirection(float angle);
  // One step of a value between f1 and f2 by f3, turning at the ends (the pulsing behaviours).
  void _StepBackForth(float (eng::Light2D::*get)() const, void (eng::Light2D::*set)(float));
  // The sine behaviours' clock step; the value between f1 and f2 it gives.
  float _SineStep();
  // The colour clock's step; true (and the clock back at 0) when it passed the hold time.
  bool _ColorHoldPassed();
  // A value tween 0 to 1 bound to the level builder's object that hands t to `apply`.
  void _TimedChange(float duration, eng::Ease easing, void (*apply)(LightUnitLogic&, float));
  void _ClearFollow();
  eng::Handle _follow_handle;  // existence of _follow_target's object
};
