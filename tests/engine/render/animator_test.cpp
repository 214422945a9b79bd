#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

// Records every animation event with the frame it came in; an optional action runs on one event.
class EventLog : public Component, public IAnimationEventReceiver {
 public:
  struct Entry {
    int64_t frame;
    std::string function;
    int i;
    float f;
    std::string s;
    int state;
  };
  void OnAnimationEvent(const AnimationEvent& e) override {
    entries.push_back({Engine::Get().time().frameCount, e.functionName, e.intParameter, e.floatParameter,
                       e.stringParameter, e.state});
    if (on_event) on_event(e);
  }
  // The events as short texts: ints as numbers, string events as their text.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.function == "SendAnimEventString" ? e.s : std::to_string(e.i));
    return out;
  }
  std::vector<Entry> entries;
  std::function<void(const AnimationEvent&)> on_event;
};

class AnimatorTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeHero();
  }
  // A fresh hero (the previous one is destroyed).
  void MakeHero() {
    if (obj) E().Destroy(obj);
    obj = E().CreateObject("hero");
    sr = obj->AddComponent<SpriteRenderer>();
    anim = obj->AddComponent<Animator>();
    anim->SetController("sample_hero");
    events = obj->AddComponent<EventLog>();
  }
  // Runs frames of the given lengths (seconds).
  void RunDeltas(const std::vector<float>& dts) {
    for (float dt : dts) E().Step(dt);
  }
  // Runs frames of `dt` until `seconds` of frame time have passed.
  void RunFor(float seconds, float dt) {
    int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) E().Step(dt);
  }
  Object* obj = nullptr;
  SpriteRenderer* sr = nullptr;
  Animator* anim = nullptr;
  EventLog* events = nullptr;
  const int kAnim = Animator::StringToHash("anim");
};

TEST_F(AnimatorTest, HashIsStableAndDistinct) {
  // The ids are stored in data and compared across runs: they must never change.
  EXPECT_EQ(Animator::StringToHash("anim"), -975297200);
  EXPECT_EQ(Animator::StringToHash("anim_state"), 2101092862);
  EXPECT_NE(Animator::StringToHash("anim"), Animator::StringToHash("Anim"));
}

TEST_F(AnimatorTest, EventsFireOnceInOrderWhateverTheFrameRate) {
  struct Case {
    const char* name;
    std::vector<float> dts;
  };
  std::vector<float> irregular{0.013f, 0.05f, 0.0f, 0.2f, 0.004f, 0.1f, 0.07f, 0.3f};
  std::vector<Case> cases{{"60 fps", std::vector<float>(40, 1 / 60.f)},
                          {"30 fps", std::vector<float>(20, 1 / 30.f)},
                          {"144 fps", std::vector<float>(96, 1 / 144.f)},
                          {"irregular", irregular},
                          {"long frames", {0.3f, 0.3f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHero();
    anim->SetInteger(kAnim, 1);
    RunDeltas(c.dts);
    EXPECT_EQ(events->Names(), (std::vector<std::string>{"10", "11", "swing", "12", "13"}));
    EXPECT_EQ(anim->currentState(), 1);
    EXPECT_GE(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(sr->sprite()->name, "hero_attack_2");  // a finished one-shot clip holds its last frame
  }
}

TEST_F(AnimatorTest, LoopingClipRepeatsItsEventsEveryLoop) {
  // Idle: events at 0 (100) and 0.5 (101), one second long, looping.
  RunFor(2.2f, 1 / 50.f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"100", "101", "100", "101", "100"}));
  // One advance across several loops fires each loop's events in order.
  events->entries.clear();
  anim->Advance(2.0f);  // 2.2 -> 4.2
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"101", "100", "101", "100"}));
  EXPECT_NEAR(anim->normalizedTime(), 4.2f, 1e-3f);
  EXPECT_EQ(sr->sprite()->name, "hero_idle_0");
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
  anim->SetSpeed(2);
  anim->SetInteger(kAnim, 1);
  RunFor(0.26f, 0.02f);  // 0.52 s of clip
  EXPECT_EQ(events->Names().size(), 5u);

  MakeHero();
  anim->SetSpeed(0.5f);
  anim->SetInteger(kAnim, 1);
  RunFor(0.5f, 0.02f);  // 0.25 s of clip: the events at 0 and 0.2 only
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"10", "11", "swing"}));
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.02f);
  // Speed 0 holds the clip but a new state is still entered (its start events fire).
  anim->SetSpeed(0);
  anim->SetInteger(kAnim, 3);
  RunFor(0.5f, 0.02f);
  EXPECT_EQ(anim->currentState(), 3);
  EXPECT_EQ(events->Names().back(), "30");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);
}

TEST_F(AnimatorTest, SameValueDoesNotRestartButRestartDoes) {
  anim->SetInteger(kAnim, 1);
  RunFor(0.3f, 0.02f);
  ASSERT_EQ(events->Names(), (std::vector<std::string>{"10", "11", "swing"}));
  anim->SetInteger(kAnim, 1);  // already playing: nothing happens
  E().Step(0.02f);
  EXPECT_EQ(events->Names().size(), 3u);
  EXPECT_GT(anim->normalizedTime(), 0.6f);

  anim->Restart(0);  // back to the start: its start event fires again in the next advance
  E().Step(0.02f);
  EXPECT_EQ(events->Names().back(), "10");
  EXPECT_NEAR(anim->normalizedTime(), 0.04f, 1e-4f);
  EXPECT_EQ(sr->sprite()->name, "hero_attack_0");

  // Play at a normalised time enters there; events before it do not fire.
  events->entries.clear();
  anim->Play(1, 0.5f);
  E().Step(0.1f);  // 0.25 -> 0.35: nothing
  EXPECT_TRUE(events->entries.empty());
  E().Step(0.1f);  // -> 0.45
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"12"}));
}

TEST_F(AnimatorTest, NothingFiresWhilePausedOrOff) {
  E().Step(0.02f);  // idle entered: 100
  ASSERT_EQ(events->Names(), (std::vector<std::string>{"100"}));
  E().time().timeScale = 0;
  anim->SetInteger(kAnim, 1);
  RunFor(1.0f, 0.02f);
  EXPECT_EQ(events->Names().size(), 1u);
  EXPECT_EQ(anim->currentState(), 0);
  // An animator on unscaled time plays on through the pause.
  anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  RunFor(0.6f, 0.02f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"100", "10", "11", "swing", "12", "13"}));

  // Switched off: no events, and the sprite set by code stays.
  E().time().timeScale = 1;
  MakeHero();
  anim->SetEnabled(false);
  auto own = Sprite::Create(nullptr, Rect{0, 0, 16, 16}, {0.5f, 0.5f});
  sr->SetSprite(own);
  anim->SetInteger(kAnim, 1);
  RunFor(1.0f, 0.02f);
  EXPECT_TRUE(events->entries.empty());
  EXPECT_EQ(sr->sprite(), own);
  anim->SetEnabled(true);  // a paused component resumes; the pending state change applies now
  E().Step(0.02f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"10"}));
  EXPECT_EQ(sr->sprite()->name, "hero_attack_0");
}

TEST_F(AnimatorTest, EventThatSwitchesStateStopsTheOldClip) {
  // Combo: events 20 (0.1), 21 (0.3), 22 (0.5). Event 20 switches to idle.
  events->on_event = [&](const AnimationEvent& e) {
    if (e.intParameter == 20) anim->SetInteger(kAnim, 0);
  };
  anim->SetInteger(kAnim, 2);
  E().Step(0.02f);
  events->entries.clear();
  anim->Advance(0.6f);                                                  // passes 20, 21 and 22 in one advance
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"20", "100"}));  // idle entered at once
  EXPECT_EQ(anim->currentState(), 0);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);
  EXPECT_EQ(events->entries[1].state, 0);
  RunFor(1.0f, 0.02f);
  for (const std::string& n : events->Names()) EXPECT_NE(n, "21");
}

TEST_F(AnimatorTest, TriggersOtherParameterNamesAndResetOnDeactivation) {
  anim->SetTrigger("hurt");
  E().Step(0.02f);
  ASSERT_EQ(events->entries.size(), 1u);
  EXPECT_EQ(events->entries[0].i, 30);
  EXPECT_FLOAT_EQ(events->entries[0].f, 0.5f);
  EXPECT_FALSE(anim->IsTriggerSet("hurt"));
  EXPECT_EQ(anim->GetInteger(kAnim), 3);

  // A controller driven by "anim_state" ignores "anim".
  Object* gate = E().CreateObject("gate");
  gate->AddComponent<SpriteRenderer>();
  auto* ga = gate->AddComponent<Animator>();
  ga->SetController("sample_gate");
  auto* gl = gate->AddComponent<EventLog>();
  ga->SetInteger(kAnim, 1);
  RunFor(0.5f, 0.02f);
  EXPECT_TRUE(gl->entries.empty());
  ga->SetInteger("anim_state", 1);
  RunFor(0.5f, 0.02f);
  EXPECT_EQ(gl->Names(), (std::vector<std::string>{"opened"}));

  // Deactivating the object resets parameters and state: it comes back in its first state.
  anim->SetInteger(kAnim, 1);
  RunFor(0.1f, 0.02f);
  obj->SetActive(false);
  EXPECT_FALSE(anim->hasState());
  EXPECT_EQ(anim->GetInteger(kAnim), 0);
  events->entries.clear();
  obj->SetActive(true);
  E().Step(0.02f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"100"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnce) {
  Object* o = E().CreateObject("mute");
  auto* a = o->AddComponent<Animator>();
  a->SetController("sample_hero");
  RunFor(2.0f, 0.05f);
  EXPECT_EQ(a->eventsFired(), 5u);
  int errors = 0;
  for (auto& e : Log::Recent())
    if (e.kind == LogKind::Error && e.message.find("has no receiver") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST_F(AnimatorTest, BadAnimationDataFailsLoudly) {
  struct Case {
    const char* text;
    const char* needle;
  };
  std::vector<Case> cases{
      {R"({"states": {}})", "at least one state"},
      {R"({"states": {"x": {"clip": "a", "length": 1}}})", "Culprit: x"},
      {R"({"states": {"0": {"clip": "a", "length": 1, "lenght": 2}}})", "Culprit: lenght"},
      {R"({"states": {"0": {"clip": "a", "length": 1, "events": [{"time": 2, "function": "F"}]}}})",
       "outside the clip"},
      {R"({"states": {"0": {"clip": "a", "length": 1, "events": [{"time": 0}]}}})", "'function'"},
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "default_state": 4})", "Culprit: 4"},
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "triggers": {"t": 9}})", "trigger 't'"},
      {"not json", "not valid JSON"},
      // Whole numbers beyond an int, which would be cut to another value (4294967296 to state 0).
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "default_state": 4294967296})",
       "'default_state' must be a whole number in the int range. Culprit: 4294967296"},
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "triggers": {"t": 4294967296}})",
       "trigger 't' must be a whole number in the int range. Culprit: 4294967296"},
      {R"({"states": {"0": {"clip": "a", "length": 1, "events": [{"function": "F", "int": -2147483649}]}}})",
       "state 0 event int must be a whole number in the int range. Culprit: -2147483649"},
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "default_state": 0.5})",
       "'default_state' must be a whole"},
      {R"({"states": {"0": {"clip": "a", "length": 1}}, "default_state": 0.0})",
       "'default_state' must be a whole number in the int range. Culprit: 0.0"},  // written as a decimal
      // A clip too short for its passes to be counted, and numbers a float does not hold.
      {R"({"states": {"0": {"clip": "a", "length": 1e-25, "loop": true}}})",
       "state 0 length must be 0 or at least 0.001 seconds. Culprit: 1e-25"},
      {R"({"states": {"0": {"clip": "a", "length": 0.0009}}})", "state 0 length must be 0 or at least 0.001"},
      {R"({"states": {"0": {"clip": "a", "length": 1e39}}})", "state 0 length is out of the float range"},
      {R"({"states": {"0": {"clip": "a", "length": 1, "events": [{"function": "F", "float": -1e300}]}}})",
       "state 0 event float is out of the float range"},
      // Just past a one-shot clip's end: such an event would never fire.
      {R"({"states": {"0": {"clip": "a", "length": 1, "events": [{"time": 1.0000005, "function": "F"}]}}})",
       "state 0 event time outside the clip. Culprit: "},
      {R"({"states": {"0": {"clip": "a", "length": 1, "frames": [{"sprite": "s", "time": 1.0000005}]}}})",
       "state 0 frame time outside the clip. Culprit: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      AnimatorController::FromJson(c.text, "bad", "Anim/bad.json");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Anim/bad.json"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(anim->SetController("no_such_template"), std::runtime_error);
}

// What the reader takes at its edges plays: an event at a one-shot clip's very end fires once, and a
// loop of the shortest length counts its passes over a long advance without running away.
TEST_F(AnimatorTest, EventsAtTheEdgesTheReaderTakesFire) {
  auto edge = AnimatorController::FromJson(
      R"({"states": {"0": {"clip": "end", "length": 1, "events": [{"time": 1, "function": "F", "int": 7}]},
                     "1": {"clip": "fast", "length": 0.001, "loop": true,
                           "events": [{"time": 0.0005, "function": "F", "int": 8}]}},
          "triggers": {"fast": 1}, "default_state": 0})",
      "edge", "Anim/edge.json");
  anim->SetController(edge);
  RunFor(1.2f, 0.05f);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"7"}));
  anim->SetTrigger("fast");
  E().Step(0.05f);
  EXPECT_EQ(anim->currentState(), 1);
  EXPECT_EQ(events->entries.size(), 1u + 50u);  // fifty passes in the frame's 0.05 s
  events->entries.clear();
  anim->Advance(100.0f);  // a hundred thousand passes: only the last thousand or so are played
  EXPECT_GE(events->entries.size(), 1000u);
  EXPECT_LE(events->entries.size(), 1001u);
  EXPECT_EQ(anim->currentState(), 1);
}

}  // namespace
}  // namespace eng
