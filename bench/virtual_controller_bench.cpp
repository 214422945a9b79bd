// The on-screen controller as the input snapshot reads it once a frame: forty role queries (the
// Pressed and Held reads of every role the snapshot reads) and the two stick reads.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "port/virtual_controller.h"

namespace {

void BM_SnapshotReadsOneFrame(benchmark::State& state) {
  qmbench::FreshEngine("qm-virtual-controller-bench");
  eng::Engine& e = eng::engine();
  VirtualController* vc = e.CreateObject("VirtualController")->AddComponent<VirtualController>();
  e.RunFrames(1, 1.f / 60.f);
  vc->GetVirtualButton(KeyRole::JUMP)->OnPointerDown();
  vc->GetStick(Stick::Left)->Touch({200, 200}, {250, 230});
  e.RunFrames(2, 1.f / 60.f);
  static constexpr KeyRole kRoles[20] = {
      KeyRole::JUMP,   KeyRole::CONFIRM, KeyRole::CANCEL, KeyRole::OPTIONS_MENU_DOWN, KeyRole::OPTIONS_MENU_UP,
      KeyRole::ATTACK, KeyRole::TOOL,    KeyRole::ALT_TOOL, KeyRole::START,           KeyRole::SELECT,
      KeyRole::DPAD_U, KeyRole::DPAD_D,  KeyRole::DPAD_L,   KeyRole::DPAD_R,          KeyRole::SPRINT,
      KeyRole::CROUCH, KeyRole::GRAB,    KeyRole::MAP,      KeyRole::SKIP,            KeyRole::WHEEL};
  for (auto _ : state) {
    int held = 0;
    for (KeyRole r : kRoles) {
      held += vc->GetButtonState(r, ButtonState::Pressed);
      held += vc->GetButtonState(r, ButtonState::Held);
    }
    const eng::Vec2 l = vc->GetStickValue(Stick::Left), r = vc->GetStickValue(Stick::Right);
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(l.x + r.y);
  }
  if (!vc->GetButtonState(KeyRole::JUMP, ButtonState::Held)) state.SkipWithError("the jump button is not held");
}
BENCHMARK(BM_SnapshotReadsOneFrame);

}  // namespace
