#pragma once
// A stand-in player and input snapshot for the side activities: the player answers the statuses
// a test switches on and records the commands it is sent; the snapshot's flags and axes are set by
// hand.
#include <set>
#include <vector>

#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "engine/core/object.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {

class StandInAngler : public eng::Component, public IVizuScript {
 public:
  std::set<VIZU_QUERY_STATUS> on;
  std::vector<VIZU_CMD> sent;
  int Count(VIZU_CMD c) const {
    int n = 0;
    for (VIZU_CMD s : sent) n += s == c;
    return n;
  }
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD c, float) override { sent.push_back(c); }
  // The set starts empty, so a status answers false until a test inserts it.
  bool QueryStatus(VIZU_QUERY_STATUS q) override { return on.count(q) != 0; }
  eng::Transform* GetTransform() override { return &transform(); }
};

class StandInControl : public IControlAdapter {
 public:
  bool stick_tracked = false;  // answer of TrackLeftStickForFishing
  float stick_angle = 0;
  // Both dead zone checks answer true, so by default the stick reads as centred.
  bool IsControlStickDeadZone(float, bool) const override { return true; }
  bool IsControlStickDeadZoneAxis(float, bool, bool) const override { return true; }
  void ResetPulseChecking() override {}
  void SilenceAllInputsThisFrame() override {}
  void SilenceAndResetAllInputs() override {}
  bool OneTimeButtonCheck(int) const override { return false; }
  bool InputGetKey(eng::Key) const override { return false; }
  bool InputGetKeyDown(eng::Key) const override { return false; }
  bool KeyboardIsPrimaryController() const override { return true; }
  std::string ParseControlPrompts(const std::string& t) const override { return t; }
  std::string ReplaceControlPromptsFromSwitch(const std::string& t) const override { return t; }
  void ResetMouse() override {}
  std::string ReadKeyBindingByType(eng::ControllerType, const std::string&, bool) const override {
    return {};
  }
  bool controller_exists(bool) const override { return false; }
  bool ShouldCloseWheel() const override { return false; }
  bool TrackLeftStickForFishing() override {
    // The angle is written only while tracking is on; otherwise mouse_angle keeps its last value.
    if (stick_tracked) mouse_angle = stick_angle;
    return stick_tracked;
  }
};

class TownTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    angler_ = E().CreateObject("Vizu")->AddComponent<StandInAngler>();
    QM2::vizu_script = angler_;
    director_ = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    QM2::director = director_;
    // The director gets the address of a fixture member, which lives until after TearDown.
    director_->control = &control_;
  }
  void TearDown() override {
    QM2::director = nullptr;
    QM2::vizu_script = nullptr;
    EngineTest::TearDown();
  }
  void Steps(int n) {
    // Fixed steps of 0.02 s: Steps(50) advances one second.
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  StandInAngler* angler_ = nullptr;
  DirectorLogic* director_ = nullptr;
  StandInControl control_;
};

}  // namespace qmtest
