// An animation file (Anim/<name>.json: its states' clips with their frames and events, the default
// state and the triggers) as an animator loads it: a file taken plays on an animator that enters
// each of its states and triggers, over short, long and uneven frames, and its events reach a
// receiver.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Takes every event; one in a while switches the state or restarts the clip, as game code does.
class Receiver : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  void OnAnimationEvent(const eng::AnimationEvent& e) override {
    ++heard;
    if (e.intParameter % 7 == 3)
      e.animator->SetInteger(e.animator->controller()->parameter_hash, e.intParameter);
    if (e.intParameter % 11 == 5) e.animator->Restart(0.5f);
  }
  uint64_t heard = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine& e = qmfuzz::FreshEngine();
  std::shared_ptr<eng::AnimatorController> c;
  qmfuzz::Guarded(
      [&] { c = eng::AnimatorController::FromJson(qmfuzz::Text(data, size), "fuzz", "Anim/fuzz.json"); });
  if (!c) return 0;
  if (!c->states.count(c->default_state)) {
    std::fprintf(stderr, "A file taken has a default state %d that names no state\n", c->default_state);
    std::abort();
  }
  eng::Object* o = e.CreateObject("fuzz_anim");
  o->AddComponent<eng::SpriteRenderer>();
  auto* animator = o->AddComponent<eng::Animator>();
  o->AddComponent<Receiver>();
  qmfuzz::Guarded([&] {
    animator->SetController(c);
    for (float dt : {0.0f, 1 / 60.f, 0.25f, 1 / 144.f, 3.0f}) e.Step(dt);
    for (const auto& [state, clip] : c->states) {
      animator->SetInteger(c->parameter_hash, state);
      e.Step(1 / 60.f);
      animator->Advance(clip->length * 2.5f + 0.01f);
      (void)animator->currentStateInfo();
      (void)animator->currentSprite();
    }
    for (const auto& [hash, state] : c->triggers) {
      animator->SetTrigger(hash);
      e.Step(1 / 30.f);
    }
    animator->Play(c->default_state, 0.5f);
    animator->Advance(1000.0f);
    animator->SetSpeed(-1);
    animator->Advance(0.5f);
  });
  e.Destroy(o);
  e.Step(0);
  eng::Log::ClearRecent();  // what this input logged goes with it
  return 0;
}
