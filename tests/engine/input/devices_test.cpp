// Raw device state: keys, pointer, touches and pads as game code sees them frame by frame.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Key;
using eng::MouseButton;
using eng::TouchPhase;
using eng::Vec2;

// Drives raw device state the way a platform layer would and reads it back the way game code does.
// Calls such as PressKey, SetPointer, TouchBegin and PadButton feed changes in, Frame() runs one
// engine frame that makes them visible, and the getters are read after it. Down and Up answers
// last a single frame, while held state lasts until the release. State carries over from one block
// of a test to the next, so the order of calls and the number of frames between them matter.
class DevicesTest : public qmtest::EngineTest {
 protected:
  eng::Input& In() { return E().Service<eng::Input>(); }
  void Frame() { Frames(1); }
};

TEST(KeyNames, EveryKeyHasOneExactName) {
  std::set<std::string_view> seen;
  // Value 0 is left out and Count is the exclusive end, so a key added before Count is covered
  // without touching this test.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    auto k = static_cast<Key>(i);
    std::string_view n = eng::KeyName(k);
    ASSERT_FALSE(n.empty()) << i;
    // insert reports false in second when the name is already in the set, so two keys sharing a
    // name fail here.
    EXPECT_TRUE(seen.insert(n).second) << n;
    EXPECT_EQ(eng::KeyFromName(n), k) << n;
  }
  EXPECT_EQ(eng::KeyName(Key::Space), "space");
  EXPECT_EQ(eng::KeyName(Key::Return), "return");
  EXPECT_EQ(eng::KeyName(Key::Escape), "escape");
  EXPECT_EQ(eng::KeyName(Key::UpArrow), "up");
  EXPECT_EQ(eng::KeyName(Key::Alpha1), "1");
  EXPECT_EQ(eng::KeyName(Key::L), "l");
  EXPECT_EQ(eng::KeyName(Key::BackQuote), "`");
  EXPECT_EQ(eng::KeyName(Key::KeypadEnter), "[enter]");
  EXPECT_FALSE(eng::KeyFromName("Space").has_value());  // names are exact, lower case
}

TEST_F(DevicesTest, EveryKeyHasAKeyboardElement) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    bool found = false;
    // The matches are or-ed together, so this asks only that an element exists for the key, not
    // that there is just one.
    for (auto& el : In().keyboard().elementIdentifiers()) found = found || el.key == static_cast<Key>(i);
    EXPECT_TRUE(found) << eng::KeyName(static_cast<Key>(i));
  }
}

TEST_F(DevicesTest, KeyDownHeldUpOverFrames) {
  Dev().PressKey(Key::Space);
  EXPECT_FALSE(Dev().GetKey(Key::Space)) << "state changes only at the frame start";
  Frame();
  EXPECT_TRUE(Dev().GetKeyDown(Key::Space));
  EXPECT_TRUE(Dev().GetKey("space"));
  EXPECT_FALSE(Dev().GetKeyUp(Key::Space));
  EXPECT_TRUE(Dev().anyKeyDown());
  Dev().PressKey(Key::Space);  // a repeat of a held key is no new press
  Frame();
  EXPECT_FALSE(Dev().GetKeyDown(Key::Space));
  EXPECT_TRUE(Dev().GetKey(Key::Space));
  EXPECT_TRUE(Dev().anyKey());
  Dev().ReleaseKey(Key::Space);
  Frame();
  EXPECT_FALSE(Dev().GetKey(Key::Space));
  EXPECT_TRUE(Dev().GetKeyUp("space"));
  Frame();
  EXPECT_FALSE(Dev().GetKeyUp(Key::Space));
  EXPECT_FALSE(Dev().anyKey());

  // A tap between two frames: down and up in the same frame, never held.
  Dev().PressKey(Key::Return);
  Dev().ReleaseKey(Key::Return);
  Frame();
  EXPECT_TRUE(Dev().GetKeyDown(Key::Return));
  EXPECT_TRUE(Dev().GetKeyUp(Key::Return));
  EXPECT_FALSE(Dev().GetKey(Key::Return));

  // An unknown name throws instead of reading as "not pressed", whereas KeyFromName answers an
  // unknown name with an empty optional.
  EXPECT_THROW(Dev().GetKey("spacebar"), std::invalid_argument);
}

// The press is visible from the start of the frame: fixed steps and Update of that frame see it.
TEST_F(DevicesTest, FrameStartComesBeforeFixedStepAndUpdate) {
  // The bool from GetKeyDown is added to a counter, so a missed press shows as 0 and a press seen
  // twice as 2.
  struct Probe : eng::Component {
    eng::Input* in = nullptr;
    int fixed_seen = 0, update_seen = 0;
    void FixedUpdate() override { fixed_seen += in->devices().GetKeyDown(Key::J); }
    void Update() override { update_seen += in->devices().GetKeyDown(Key::J); }
  };
  auto* p = E().CreateObject("probe")->AddComponent<Probe>();
  // Must be set before the next frame, since both callbacks use the pointer without a null check.
  p->in = &In();
  Frame();
  Dev().PressKey(Key::J);
  E().Step(0.021f);  // exactly one fixed step this frame
  EXPECT_EQ(p->fixed_seen, 1);
  EXPECT_EQ(p->update_seen, 1);
  // J is still held but was not pressed anew, so the Update count stays at 1.
  E().Step(0.021f);
  EXPECT_EQ(p->update_seen, 1);
}

TEST_F(DevicesTest, PointerButtonsDeltaAndScroll) {
  // This position gets a frame of its own to become the baseline: the later delta is {110, 45} -
  // {100, 50} = {10, -5}.
  Dev().SetPointer({100, 50});
  Frame();
  Dev().SetPointer({110, 45});
  Dev().PressPointer(MouseButton::Right);
  // Scrolls fed in between two frames add up: 1 + 2 gives 3.
  Dev().Scroll({0, 1});
  Dev().Scroll({0, 2});
  Frame();
  EXPECT_EQ(Dev().pointerPosition(), (Vec2{110, 45}));
  EXPECT_EQ(Dev().pointerDelta(), (Vec2{10, -5}));
  EXPECT_TRUE(Dev().GetMouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(Dev().GetMouseButton(MouseButton::Left));
  EXPECT_EQ(Dev().scrollDelta(), (Vec2{0, 3}));
  // With no new input the delta and the scroll fall back to zero, while the button stays held.
  Frame();
  EXPECT_EQ(Dev().pointerDelta(), (Vec2{0, 0}));
  EXPECT_EQ(Dev().scrollDelta(), (Vec2{0, 0}));
  EXPECT_TRUE(Dev().GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(Dev().GetMouseButtonDown(MouseButton::Right));
}

TEST_F(DevicesTest, TouchPhasesOverFrames) {
  Dev().TouchBegin(7, {10, 10});
  Frame();
  ASSERT_EQ(Dev().touchCount(), 1);
  EXPECT_EQ(Dev().GetTouch(0).fingerId, 7);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Began);
  // The first finger drives the pointer and its primary button.
  EXPECT_TRUE(Dev().GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(Dev().pointerPosition(), (Vec2{10, 10}));

  Dev().TouchBegin(8, {300, 20});  // a second finger does not move the pointer
  // The touch delta is taken from the last frame's position: {14, 13} - {10, 10} = {4, 3}.
  Dev().TouchMove(7, {14, 13});
  Frame();
  ASSERT_EQ(Dev().touchCount(), 2);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Dev().GetTouch(0).deltaPosition, (Vec2{4, 3}));
  EXPECT_EQ(Dev().GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Dev().pointerPosition(), (Vec2{14, 13}));

  // A finished touch stays in the list for one frame so that its last phase can be read. That is
  // why the count is still 2 after the next frame and 0 after the one following.
  Dev().TouchEnd(7, {15, 13});
  Dev().TouchCancel(8);
  Frame();
  ASSERT_EQ(Dev().touchCount(), 2);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Dev().GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Dev().GetMouseButtonUp(MouseButton::Left));
  Frame();
  EXPECT_EQ(Dev().touchCount(), 0);

  // Held still: stationary. Begun and ended between two frames: Began, then Ended, nothing lost.
  Dev().TouchBegin(1, {5, 5});
  // The first frame reports Began, the second Stationary.
  Frame();
  Frame();
  ASSERT_EQ(Dev().touchCount(), 1);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Stationary);
  Dev().TouchEnd(1);
  // This frame shows touch 1 as Ended, and the next one drops it, so the count of 1 further down
  // is touch 2 alone.
  Frame();
  Dev().TouchBegin(2, {6, 6});
  Dev().TouchEnd(2, {6, 6});
  Dev().TouchMove(99, {0, 0});  // unknown finger: ignored
  Frame();
  ASSERT_EQ(Dev().touchCount(), 1);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Began);
  // A touch shows one phase per frame, so the end that arrived together with the begin is held
  // back until this frame.
  Frame();
  ASSERT_EQ(Dev().touchCount(), 1);
  EXPECT_EQ(Dev().GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Dev().touchCount(), 0);
}

TEST_F(DevicesTest, PadButtonsAxesAndDisconnect) {
  Dev().PadButton(0, GamepadButton::South, true);  // not connected: ignored
  Dev().ConnectPad(0, "Test Pad", "0300aabb");
  Frame();
  // The press made before the connection is dropped, not kept and replayed once the pad appears.
  EXPECT_FALSE(Dev().PadButtonHeld(0, GamepadButton::South));
  Dev().PadButton(0, GamepadButton::South, true);
  // Values are clamped to the axis range: a stick stops at 1, so 1.7 reads as 1, and a trigger
  // does not go below 0, so -0.5 reads as 0.
  Dev().PadAxis(0, GamepadAxis::LeftX, 1.7f);
  Dev().PadAxis(0, GamepadAxis::LeftTrigger, -0.5f);
  Frame();
  EXPECT_TRUE(Dev().PadButtonDown(0, GamepadButton::South));
  EXPECT_FLOAT_EQ(Dev().PadAxisValue(0, GamepadAxis::LeftX), 1.f);
  EXPECT_FLOAT_EQ(Dev().PadAxisValue(0, GamepadAxis::LeftTrigger), 0.f);
  // Disconnecting lets go of what was held: South reports an Up and the stick returns to 0, so
  // game code is not left with a stuck input. The slot can still be queried afterwards.
  Dev().DisconnectPad(0);
  Frame();
  EXPECT_FALSE(Dev().PadConnected(0));
  EXPECT_TRUE(Dev().PadButtonUp(0, GamepadButton::South));
  EXPECT_FLOAT_EQ(Dev().PadAxisValue(0, GamepadAxis::LeftX), 0.f);
}

}  // namespace
