// The hero in the demo room: one frame and one fixed step of its own work while it runs back and
// forth and jumps (the whole main scene with "demo_room_01" open, input written into the snapshot
// as the input stage reads it). Beside them the whole engine frame with the hero in it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "app/main_scene.h"
#include "bench/bench_support.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "level/level_build_logic.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "script/director_logic.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct HeroRoom {
  VizuLogicOne* hero = nullptr;
  ControlAdapter* control = nullptr;
  int frame = 0;
  float stick = 1.f;

  HeroRoom() {
    qmbench::FreshEngine("qm-hero-bench");
    eng::Engine& e = eng::engine();
    qm::BuildMainScene(e);
    e.RunFrames(5, kFrame);
    TestMgr::bHandleMode = true;
    hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    control = dynamic_cast<ControlAdapter*>(QM2::director->control);
    bool done = false;
    QM2::level_builder->SetDoorEndId(9000);
    QM2::level_builder->OpenLevel("demo_room_01", [&done] { done = true; });
    for (int i = 0; i < 120 && !done; ++i) e.RunFrames(1, kFrame);
    e.RunFrames(2, kFrame);
  }

  // Back the other way at a wall (the mover's contact or the hero's own wall scan ahead).
  void Turn() {
    const Mover2::CollisionInfo& hit = hero->_mover2->collision_info;
    const bool right = stick > 0;
    if ((right ? hit.right : hit.left) || hero->_WallInGalesWay(right)) stick = -stick;
  }
  // The input of this frame: run with the stick, turning at walls; jump every 45 frames and hold
  // the button for 20; stamina never runs out.
  void Input() {
    Turn();
    control->LEFT_RIGHT_AXIS = stick;
    control->JUMP_PRESSED = frame % 45 == 0;
    control->JUMP_HELD = frame % 45 < 20;
    QM2::vizu_interacter->stats.stamina = QM2::vizu_interacter->stats.max_stamina;
    ++frame;
  }
  // The same through the keyboard, read by the snapshot's own refresh in the engine frame.
  void Keys() {
    eng::InputDevices& dev = eng::engine().Service<eng::Input>().devices();
    Turn();
    if (stick > 0) {
      dev.ReleaseKey(eng::Key::A);
      dev.PressKey(eng::Key::D);
    } else {
      dev.ReleaseKey(eng::Key::D);
      dev.PressKey(eng::Key::A);
    }
    if (frame % 45 == 0) dev.PressKey(eng::Key::Space);
    if (frame % 45 == 20) dev.ReleaseKey(eng::Key::Space);
    QM2::vizu_interacter->stats.stamina = QM2::vizu_interacter->stats.max_stamina;
    ++frame;
  }
};

HeroRoom& Room() {
  static HeroRoom room;
  return room;
}

void BM_HeroFrame(benchmark::State& state) {
  HeroRoom& room = Room();
  eng::time().deltaTime = kFrame;
  int64_t airborne = 0;
  double travelled = 0;
  for (auto _ : state) {
    room.Input();
    const float x = room.hero->transform().position().x;
    room.hero->Update();
    travelled += std::fabs(room.hero->transform().position().x - x);
    if (!room.hero->_mover2->collision_info.below) ++airborne;
  }
  // The share of frames in the air and the distance run per frame: the hero does run and jump.
  state.counters["in_air"] = static_cast<double>(airborne) / static_cast<double>(state.iterations());
  state.counters["dx_per_frame"] = travelled / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeroFrame);

void BM_HeroFixedStep(benchmark::State& state) {
  HeroRoom& room = Room();
  eng::time().deltaTime = eng::time().fixedDeltaTime;
  for (auto _ : state) {
    room.Input();
    room.hero->FixedUpdate();
  }
}
BENCHMARK(BM_HeroFixedStep);

// The whole engine frame (input refresh, every component, physics steps) with the hero running.
void BM_EngineFrameWithHero(benchmark::State& state) {
  HeroRoom& room = Room();
  for (auto _ : state) {
    room.Keys();
    eng::engine().RunFrames(1, kFrame);
  }
}
BENCHMARK(BM_EngineFrameWithHero);

}  // namespace
