#pragma once
// Robot wreckage: a head thrown up at random, then mirrored pairs of parts from the body's centre
// (a body piece flung with the knock-back, two side pieces flung at right angles to it and two low
// pieces flung along and against it). The borg, the zombot (and the ghoul husks that break like
// it) and the wrecker share the routine; each gives its own carcass profiles and spacing.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

struct WreckageParts {
  int head;                   // thrown from (0, 1) with a random spread
  int body;                   // from the centre with 2.5 × the knock-back, facing left
  std::function<int()> side;  // the two side pieces (drawn anew for each)
  int low;                    // the two low pieces, 1.5 × the knock-back and against it
  float dx;                   // the side and low pieces' x offsets (±, never mirrored)
  std::optional<std::string> tint;
};

// The head only (`head_only`), the head and the first three (`half`), or all six pieces, from
// `base` with the killing knock-back; `after_head` runs between the head and the parts (unless only
// the head flies).
void ThrowWreckage(const WreckageParts& parts, eng::Vec3 base, eng::Vec2 knock_back, bool head_only, bool half,
                   const std::function<void()>& after_head = {});
