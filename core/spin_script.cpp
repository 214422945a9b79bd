/*
 * Adds one degree to the current z angle, so a z angle set elsewhere carries on.
 */
#include "core/spin_script.h"

void SpinScript::Update() {
  eng::Transform& t = transform();
  t.SetEulerAngles({0.f, 0.f, t.eulerAngles().z + 1.f});
}
