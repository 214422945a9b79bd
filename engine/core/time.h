#pragma once
// Game clock. Inside a fixed-step callback `deltaTime` is the fixed step and `time` the fixed time.
#include <cstdint>

namespace eng {

struct Time {
  float time = 0;               // scaled game time (fixed time while in a fixed step)
  float deltaTime = 0;          // scaled frame delta (the fixed step while in a fixed step)
  float fixedDeltaTime = 0.02f; // the fixed physics step (engine setting)
  float fixedTime = 0;          // scaled time of the last fixed step
  float unscaledTime = 0;
  float unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;  // runs during pause
  float timeScale = 1;          // 0 = pause and hit-stop: no fixed steps, scaled waits stop
  float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's delta
  int maximumFixedStepsPerFrame = 17;
  int64_t frameCount = 0;
  bool inFixedStep = false;

  // Exact-time bookkeeping kept in double so long sessions do not drift.
  double time_d = 0, fixed_time_d = 0, unscaled_d = 0, accumulator = 0;
};

}  // namespace eng
