#pragma once
// Cached wait objects for multi-frame routines, so that repeated pauses of the same kind do not make
// a new wait object each time:
//   co_await YieldPools::SecondsWait(0.75f);
// The engine's waits are descriptors that any number of routines may await at once. Timed waits
// accumulate, one per distinct duration, until ClearSecondsWaits.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

class YieldPools {
 public:
  YieldPools() = delete;

  // Pooling switch: when false every request makes a new wait object.
  static inline bool Enabled = true;
  // Counts requests; nothing reads it.
  static inline int _internalCounter = 0;
  // Durations closer than this share one timed wait.
  static constexpr float kDurationTolerance = 0.00001f;

  // Resumes a routine at the end of the current frame.
  static const eng::EndOfFrame& FrameEndWait();
  // Resumes a routine after the next fixed physics step.
  static const eng::NextFixedStep& PhysicsStepWait();
  // Resumes a routine after that many seconds (scaled game time).
  static const eng::WaitSeconds& SecondsWait(float seconds);
  // Forgets every timed wait (routines already waiting are not affected).
  static void ClearSecondsWaits();

 private:
  static inline std::vector<std::pair<float, std::unique_ptr<eng::WaitSeconds>>> _seconds_waits = [] {
    std::vector<std::pair<float, std::unique_ptr<eng::WaitSeconds>>> v;
    v.reserve(50);
    return v;
  }();
  // Wait objects made while pooling is off (kept for the run: a routine may still hold one).
  static inline std::deque<eng::EndOfFrame> _unpooled_frame_end;
  static inline std::deque<eng::NextFixedStep> _unpooled_physics;
  static inline std::deque<eng::WaitSeconds> _unpooled_seconds;
  // Timed waits forgotten by ClearSecondsWaits (a routine may still hold one).
  static inline std::vector<std::unique_ptr<eng::WaitSeconds>> _retired_seconds;
};
