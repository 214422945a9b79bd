/*
 * Animates a pooled light: the setters store a routine's numbers, Update moves the light with a
 * named object, and FixedUpdate pulses its intensity. Setting a behaviour or a colour clears the
 * follow target, so SetFollowTarget has to come after them.
 */
#include "effects/light_unit_logic.h"

#include "core/qm2.h"
#include "engine/render/light.h"

eng::Light2D* LightUnitLogic::light() const { return GetComponent<eng::Light2D>(); }

void LightUnitLogic::SetLightBehavior(LIGHT_OBJ_BEHAVIOR behavior, float float_1, float float_2, float float_3,
                                      float float_4) {
  follow_target.clear();
  light_behavior = behavior;
  behavior_numbers = {float_1, float_2, float_3, float_4};
  _intensity_rising = true;
  // The start angle is shifted by 180: a float_2 of 90 gives an x rotation of -90.
  if (behavior == LIGHT_OBJ_BEHAVIOR::ROTATE) transform().SetLocalEulerAngles({float_2 - 180.f, 270.f, 0.f});
  if (behavior != LIGHT_OBJ_BEHAVIOR::STATIC) SetEnabled(true);
}

void LightUnitLogic::SetColorBehavior(COLOR_BEHAVIOR behavior, eng::Color from, eng::Color to, float time1,
                                      float time2) {
  follow_target.clear();
  color_behavior = behavior;
  from_color = from;
  to_color = to;
  color_time1 = time1;
  color_time2 = time2;
  if (behavior == COLOR_BEHAVIOR::BINARY)
    if (eng::Light2D* l = light()) l->SetColor(from);
}

void LightUnitLogic::SetFollowTarget(std::optional<std::string> target_name, float x_offset, float y_offset) {
  // No name and an empty name both mean no following.
  follow_target = target_name.value_or(std::string());
  follow_offset = {x_offset, y_offset};
  if (!follow_target.empty()) SetEnabled(true);
}

void LightUnitLogic::Update() {
  const auto* names = QM2::services.director_names;
  if (follow_target.empty() || !names) return;
  auto it = names->find(follow_target);
  // While the name is not in the map the light stays where it is and the lookup repeats next
  // frame.
  if (it == names->end() || !it->second) return;
  eng::Vec3 p = it->second->position();
  eng::Vec3 me = transform().position();
  transform().SetPosition({p.x + follow_offset.x, p.y + follow_offset.y, me.z});
}

void LightUnitLogic::FixedUpdate() {
  eng::Light2D* l = light();
  if (!l || light_behavior != LIGHT_OBJ_BEHAVIOR::PULSATE_INTENSITY) return;
  float low = behavior_numbers[0], high = behavior_numbers[1], step = behavior_numbers[2];
  float i = l->intensity();
  if (_intensity_rising) {
    i += step;
    // The value may pass the end by part of a step before turning: with high 2 and step 0.4, 1.8
    // goes to 2.2, then back to 1.8.
    if (i >= high) _intensity_rising = false;
  } else {
    i -= step;
    if (i <= low) _intensity_rising = true;
  }
  l->SetIntensity(i);
}
