#pragma once
// Test fixture: a fresh engine per test with the bundled data folder and a private temporary
// persistent folder (removed afterwards).
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace qmtest {

// The errors and exceptions logged since the last eng::Log::ClearRecent(), one a line.
inline std::string RecentErrors() {
  std::string s;
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.kind == eng::LogKind::Error || e.kind == eng::LogKind::Exception) s += e.message + "\n";
  return s;
}

// The repository's data folder.
std::string DataDir();
// A new empty temporary folder.
std::string MakeTempDir(const std::string& tag = "qm");

// The message of the exception f throws, or "(no error)".
template <class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  eng::Engine& E() { return *engine_; }
  // Runs n frames of 1/60 s.
  void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
  // The keyboard, mouse and pads a test drives.
  eng::InputDevices& Dev() { return E().Service<eng::Input>().devices(); }
  // One key press: down for a frame, then up for a frame.
  void Press(eng::Key k) {
    Dev().PressKey(k);
    Frames(1);
    Dev().ReleaseKey(k);
    Frames(1);
  }
  std::string persistent_dir_;
  eng::Engine* engine_ = nullptr;
};

}  // namespace qmtest
