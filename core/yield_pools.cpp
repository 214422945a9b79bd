/*
 * Hands out references to wait objects that outlive the call. With pooling on, frame-end and
 * physics waits are one shared constant each and timed waits are looked up by duration. With it
 * off, new objects go into deques, where emplace_back leaves earlier elements in place.
 */
#include "core/yield_pools.h"

#include <cmath>

namespace {
const eng::EndOfFrame g_frame_end{};
const eng::NextFixedStep g_physics_step{};
}  // namespace

const eng::EndOfFrame& YieldPools::FrameEndWait() {
  ++_internalCounter;
  if (Enabled) return g_frame_end;
  return _unpooled_frame_end.emplace_back();
}

const eng::NextFixedStep& YieldPools::PhysicsStepWait() {
  ++_internalCounter;
  if (Enabled) return g_physics_step;
  return _unpooled_physics.emplace_back();
}

const eng::WaitSeconds& YieldPools::SecondsWait(float seconds) {
  ++_internalCounter;
  if (!Enabled) return _unpooled_seconds.emplace_back(eng::WaitSeconds{seconds});
  for (auto& [duration, wait] : _seconds_waits)
    if (std::fabs(duration - seconds) <= kDurationTolerance) return *wait;
  _seconds_waits.emplace_back(seconds, std::make_unique<eng::WaitSeconds>(eng::WaitSeconds{seconds}));
  return *_seconds_waits.back().second;
}

void YieldPools::ClearSecondsWaits() {
  // Moving the pointer leaves the wait at its address, so references already given out stay good.
  for (auto& entry : _seconds_waits) _retired_seconds.push_back(std::move(entry.second));
  _seconds_waits.clear();
}
