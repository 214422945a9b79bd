#pragma once
// The dust both kobold fights raise the same way (the first kobold with its ship, and Varidi).
#include <string>

#include "core/direction.h"
#include "engine/core/math.h"

namespace kobold_dust {

// A small cloud puff at `at`, blowing toward `dir`, in `color` (a six-digit hex text).
void Cloud(eng::Vec3 at, DIRECTION dir, const std::string& color);

// The landing of the spin jump: a white puff at each side of the kobold's feet, blowing outward.
void LandingPuffs(eng::Vec3 position);

// The swipe's wind: two white puffs ahead of the kobold (0.3 and 1.3 out), blowing the way it faces.
void SwipePuffs(eng::Vec3 position, bool facing_left);

// The kill dash's dust at its `step`-th step of the dash's slide (from 1): on the ground, at every
// fifth of the first 25 steps, a black puff behind the kobold standing at `position`, blowing the
// way it came.
void DashDust(int step, bool on_ground, bool facing_left, eng::Vec3 position);

}  // namespace kobold_dust
