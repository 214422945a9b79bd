#pragma once
// A virtual display for the tests that open windows: the first test that needs one starts its own X server
// (Xvfb with Mesa's software OpenGL) and points DISPLAY at it; it stops when the tests end. A
// watchdog ends the test process should a window test run ten minutes (a window call that hangs).
#include <string>

namespace qmtest {

// True once DISPLAY names a running virtual display. False with the reason when Xvfb is not
// installed (the caller skips) or did not start (`*missing` tells which).
bool EnsureVirtualDisplay(std::string* why, bool* missing);

}  // namespace qmtest

// Skips the test when Xvfb is missing; fails it when Xvfb is there but does not start.
#define QM_REQUIRE_DISPLAY()                                        \
  do {                                                              \
    std::string why_;                                               \
    bool missing_ = false;                                          \
    if (!qmtest::EnsureVirtualDisplay(&why_, &missing_)) {          \
      if (missing_) GTEST_SKIP() << "no virtual display: " << why_; \
      FAIL() << "virtual display did not start: " << why_;          \
    }                                                               \
  } while (0)
