// Remapping through the remapping screen (conflicts, protected bindings) and saved bindings.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/input/mapper.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::ConflictResponse;
using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Key;

// Plays through key and pad remapping on the remapping screen and checks the bindings that result.
// RemapKeyboard starts a remap and presses a key, which the mapper either binds or reports as a
// conflict. The handlers added in SetUp record these events in the fixture's members, and they
// answer a conflict on the spot if an answer is set. Recorded values are not cleared between
// remaps, so a test that remaps twice resets what it checks again. The last tests send bindings
// through saving, a restart and JSON text.
class RemapTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    qmtest::EngineTest::SetUp();
    screen().ScreenClosedEvent.Add([this] { ++closed; });
    // The names are copied into strings, so later checks do not depend on the element map that the
    // event points to.
    screen().InputMappedEvent.Add([this](const eng::InputMappedEventData& d) {
      mapped_name = d.actionElementMap->elementIdentifierName;
      mapped_action = d.actionElementMap->actionName;
    });
    // The conflict is stored before it is answered, so tests can inspect it either way. With no
    // answer set, the question stays open in the mapper.
    screen().ConflictFoundEvent.Add([this](const eng::ConflictFoundEventData& d) {
      conflict = d;
      if (answer) d.responseCallback(*answer);
    });
  }
  eng::Input& In() { return E().Service<eng::Input>(); }
  eng::InputPlayer& P() { return In().GetPlayer(0); }
  eng::RemapScreen& screen() { return In().remapScreen(); }
  void Frame() { Frames(1); }
  const eng::ActionElementMap* Kb(const char* action) {
    return P().GetFirstElementMapWithAction(In().keyboard(), action);
  }
  std::string KbName(const char* action) {
    auto* m = Kb(action);
    return m ? m->elementIdentifierName : "<none>";
  }
  // Opens the screen, starts remapping the keyboard binding of `action`, and presses `key`.
  bool RemapKeyboard(const char* action, Key key) {
    screen().Open();
    // The current binding is passed along so that the new key takes its place: after Jump moves to
    // G, Space no longer triggers it.
    if (!screen().BeginRemap(In().keyboard(), action, eng::Pole::Positive, Kb(action))) return false;
    Dev().PressKey(key);
    Frame();
    // The release gets its own frame, so that pressing the same key again later in a test counts
    // as a new press.
    Dev().ReleaseKey(key);
    Frame();
    return true;
  }

  int closed = 0;
  std::string mapped_name, mapped_action;
  std::optional<eng::ConflictFoundEventData> conflict;
  // Empty means that the conflict handler leaves the question open.
  std::optional<ConflictResponse> answer;
};

TEST_F(RemapTest, RemapWithoutConflict) {
  EXPECT_FALSE(screen().BeginRemap(In().keyboard(), "Jump")) << "the screen is closed";
  ASSERT_TRUE(RemapKeyboard("Jump", Key::G));
  EXPECT_EQ(mapped_name, "G");
  EXPECT_EQ(mapped_action, "Jump");
  EXPECT_FALSE(conflict.has_value());
  EXPECT_EQ(KbName("Jump"), "G");
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::Idle);
  Dev().PressKey(Key::G);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  // G is still held, but its Down lasted one frame, so only Space could make the next check see a
  // press.
  Dev().PressKey(Key::Space);
  Frame();
  EXPECT_FALSE(P().GetButtonDown("Jump")) << "the old key is gone";
  screen().Close();
  EXPECT_EQ(closed, 1);
}

TEST_F(RemapTest, ConflictAnsweredByCancelOrReplace) {
  // Jump onto J, which Attack uses. Cancel: nothing changes.
  answer = ConflictResponse::Cancel;
  ASSERT_TRUE(RemapKeyboard("Jump", Key::J));
  ASSERT_TRUE(conflict.has_value());
  EXPECT_EQ(conflict->assignment.actionName, "Jump");
  EXPECT_EQ(conflict->assignment.elementIdentifierName, "J");
  ASSERT_EQ(conflict->conflicts.size(), 1u);
  EXPECT_EQ(conflict->conflicts[0].actionName, "Attack");
  EXPECT_FALSE(conflict->isProtected);
  // A cancelled remap raises no InputMappedEvent.
  EXPECT_TRUE(mapped_name.empty());
  EXPECT_EQ(KbName("Jump"), "Space");
  EXPECT_EQ(KbName("Attack"), "J");
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::Idle);

  // Replace: Jump takes J, Attack loses its keyboard binding.
  conflict.reset();
  // The first conflict was reset above, so finding one again proves that a second event came.
  answer = ConflictResponse::Replace;
  ASSERT_TRUE(RemapKeyboard("Jump", Key::J));
  ASSERT_TRUE(conflict.has_value());
  EXPECT_EQ(mapped_name, "J");
  EXPECT_EQ(KbName("Jump"), "J");
  // Replace is not a swap: Attack does not receive the Space that Jump gave up.
  EXPECT_EQ(Kb("Attack"), nullptr);
  Dev().PressKey(Key::J);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  EXPECT_FALSE(P().GetButtonDown("Attack"));
}

TEST_F(RemapTest, AnswerMayComeLater) {
  ASSERT_TRUE(RemapKeyboard("Jump", Key::J));  // nobody answers in the event
  ASSERT_TRUE(conflict.has_value());
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::ConflictPending);
  Dev().PressKey(Key::H);  // no new mapping while the question is open
  Frame();
  // The answer takes effect at once, without a frame. Jump ending on J also shows that H was
  // ignored.
  screen().mapper().RespondToConflict(ConflictResponse::Replace);
  EXPECT_EQ(KbName("Jump"), "J");
  // Closing the screen while a question is open cancels the mapping.
  ASSERT_TRUE(RemapKeyboard("Tool", Key::Space));
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::Idle) << "Space is free now";
  // Tool took Space just before, so this request runs into a conflict again.
  ASSERT_TRUE(RemapKeyboard("Grab", Key::Space));
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::ConflictPending);
  screen().Close();
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::Idle);
  // Closing worked as Cancel: Grab keeps the key it had.
  EXPECT_EQ(KbName("Grab"), "F");
}

TEST_F(RemapTest, ProtectedBindingsAreRefused) {
  // The protected binding itself cannot be remapped.
  screen().Open();
  // Refused at the start, so the mapper does not begin to listen for a key.
  EXPECT_FALSE(screen().BeginRemap(In().keyboard(), "UISubmit", eng::Pole::Positive, Kb("UISubmit")));
  EXPECT_EQ(screen().mapper().status(), eng::InputMapper::Status::Idle);

  // Taking its key: the conflict says so, and Replace is refused as Cancel.
  answer = ConflictResponse::Replace;
  ASSERT_TRUE(RemapKeyboard("Jump", Key::Return));
  ASSERT_TRUE(conflict.has_value());
  EXPECT_TRUE(conflict->isProtected);
  ASSERT_EQ(conflict->conflicts.size(), 1u);
  EXPECT_EQ(conflict->conflicts[0].actionName, "UISubmit");
  EXPECT_TRUE(conflict->conflicts[0].isProtected);
  EXPECT_TRUE(mapped_name.empty());
  EXPECT_EQ(KbName("UISubmit"), "Return");
  EXPECT_EQ(KbName("Jump"), "Space");
  // The refused Replace leaves a warning in the log.
  EXPECT_GE(eng::Log::CountOf(eng::LogKind::Warning), 1u);
}

TEST_F(RemapTest, PadRemapTakesButtonsAndSticks) {
  Dev().ConnectPad(0, "Test Pad", "030000004c050000");
  // The joystick can be found right after ConnectPad, with no frame in between. The pointer is not
  // checked, so the pad has to be connected first.
  eng::Controller& pad = *In().FindJoystick(0);
  screen().Open();
  answer = ConflictResponse::Replace;
  // A face button onto Jump conflicts with Attack (Square).
  ASSERT_TRUE(
      screen().BeginRemap(pad, "Jump", eng::Pole::Positive, P().GetFirstElementMapWithAction(pad, "Jump")));
  Dev().PadButton(0, GamepadButton::West, true);
  Frame();
  EXPECT_EQ(mapped_name, "Square");
  EXPECT_EQ(P().GetFirstElementMapWithAction(pad, "Attack"), nullptr);
  // West is let go before the next remap, so that the stick is the only input that moves.
  Dev().PadButton(0, GamepadButton::West, false);
  Frame();

  // Asked for the "Move Right" half, the right stick is pushed left: from now on left moves right.
  mapped_name.clear();
  ASSERT_TRUE(screen().BeginRemap(pad, "Move Horizontally", eng::Pole::Positive,
                                  P().GetFirstElementMapWithAction(pad, "Move Horizontally")));
  // The push is negative while the positive half was asked for, so the axis is bound inverted.
  Dev().PadAxis(0, GamepadAxis::RightX, -0.8f);
  Frame();
  EXPECT_EQ(mapped_name, "Right Stick X");
  // With the inverted binding, a push to +0.6 must come out below zero.
  Dev().PadAxis(0, GamepadAxis::RightX, 0.6f);
  Frame();
  EXPECT_LT(P().GetAxis("Move Horizontally"), 0.f);
}

TEST_F(RemapTest, SavedBindingsSurviveARestart) {
  // Ties the preferences to the engine's files. The second engine below uses the same persistent
  // directory and can therefore read what is saved here.
  E().prefs().Bind(&E().files());
  ASSERT_TRUE(RemapKeyboard("Jump", Key::G));
  Dev().ConnectPad(0, "Test Pad", "030000004c050000");
  // A disabled map is saved too, which gives the pad a state that differs from the defaults.
  In().FindJoystick(0)->SetMapsEnabled(false, "Joystick");
  ASSERT_TRUE(In().SaveUserData());

  eng::EngineSettings s;
  s.data_dir = qmtest::DataDir();
  s.persistent_dir = persistent_dir_;
  s.log_echo = false;
  // The fixture's pointer has to follow the reset, or it would still refer to the old engine.
  engine_ = &eng::Engine::Reset(s);
  // Comes before input is first used on the new engine, because Input reads the preferences when
  // it is made.
  E().prefs().Bind(&E().files());
  EXPECT_EQ(KbName("Jump"), "G");
  Dev().ConnectPad(5, "Test Pad", "030000004c050000");  // same hardware, another slot
  EXPECT_FALSE(In().FindJoystick(5)->GetMap("Joystick", "Default")->enabled);
  Dev().ConnectPad(6, "Other Pad", "03000000aaaa0000");  // other hardware: the defaults
  EXPECT_TRUE(In().FindJoystick(6)->GetMap("Joystick", "Default")->enabled);
}

TEST_F(RemapTest, BadSavedBindingsKeepTheDefaultsAndTheText) {
  // Each text fails for a different reason: broken JSON, an unsupported version, a version out of
  // range, and an unknown element name. 4294967297 is 2^32 + 1, which would become 1 if cut to 32
  // bits.
  const char* bad[] = {
      "not json at all",
      R"({"version": 9, "controllers": []})",
      R"({"version": 4294967297, "controllers": []})",  // not version 1 once narrowed
      R"({"version": 1, "controllers": [{"type": "keyboard", "hardware": "keyboard",
          "maps": [{"bindings": [{"action": "Jump", "element": "Nope"}]}]}]})",
  };
  for (const char* text : bad) {
    E().prefs().SetString(eng::Input::kUserDataKey, text);
    // Cleared for each text, so the count of one error belongs to this text alone.
    eng::Log::ClearRecent();
    // Bad stored text is logged and the constructor still finishes, whereas ApplyUserDataJson
    // throws on bad text.
    eng::Input other(E());  // reads the preferences when it is made
    EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Error), 1u) << text;
    EXPECT_EQ(
        other.GetPlayer(0).GetFirstElementMapWithAction(other.keyboard(), "Jump")->elementIdentifierName,
        "Space");
    EXPECT_EQ(E().prefs().GetString(eng::Input::kUserDataKey), text) << "the stored text is left alone";
  }
  // A good text applies at once, a bad one changes nothing.
  std::string good = In().UserDataJson();
  // The good text was taken while Jump was still on Space, so applying it later has a visible
  // effect.
  ASSERT_TRUE(RemapKeyboard("Jump", Key::G));
  EXPECT_THROW(In().ApplyUserDataJson(R"({"version": 1, "controllers": [{"type": "mouse"}]})"),
               std::runtime_error);
  // The rejected text left the remapped key in place.
  EXPECT_EQ(KbName("Jump"), "G");
  In().ApplyUserDataJson(good);
  EXPECT_EQ(KbName("Jump"), "Space");
}

}  // namespace
