#pragma once
// A pooled light unit of the lighting service: an engine light with a movement or flicker routine,
// a colour routine and an optional object it follows.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Light2D;
}

class LightUnitLogic : public eng::Component {
 public:
  enum class LIGHT_OBJ_BEHAVIOR : int {
    STATIC, PULSATE_RANGE, PULSATE_INTENSITY, ERRATIC, ROTATE, ROTATE_BACK_FORTH, SINE_RANGE, SINE_ROTATE,
  };
  enum class COLOR_BEHAVIOR : int { STATIC, BACKFORTH, RANDOM, BINARY, SINE };

  LIGHT_OBJ_BEHAVIOR light_behavior = LIGHT_OBJ_BEHAVIOR::STATIC;
  std::array<float, 4> behavior_numbers{};
  COLOR_BEHAVIOR color_behavior = COLOR_BEHAVIOR::STATIC;
  eng::Color from_color = eng::Color::White();
  eng::Color to_color = eng::Color::White();
  float color_time1 = 0, color_time2 = 0;
  std::string follow_target;  // empty: follows nothing
  eng::Vec2 follow_offset{};
  bool _intensity_rising = true;

  eng::Light2D* light() const;

  // Clears the follow target, stores the numbers and selects the movement or flicker routine;
  // ROTATE also turns the light to (float_2 - 180, 270, 0).
  void SetLightBehavior(LIGHT_OBJ_BEHAVIOR behavior, float float_1, float float_2, float float_3, float float_4);
  // Clears the follow target, stores colours and times and selects the colour routine (BINARY starts
  // at the from colour).
  void SetColorBehavior(COLOR_BEHAVIOR behavior, eng::Color from, eng::Color to, float time1, float time2);
  // Stores the target name and offsets; a name switches the component on so that it follows the
  // object registered under it in the director's name map.
  void SetFollowTarget(std::optional<std::string> target_name, float x_offset, float y_offset);

  void Update() override;
  void FixedUpdate() override;
};
