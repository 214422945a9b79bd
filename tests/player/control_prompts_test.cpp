// Binding texts and control prompts, the remapping screen's conflict answer, and the default
// bindings of every action the snapshot reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/mapper.h"
#include "tests/player/control_adapter_fixture.h"

namespace {

using eng::Key;
using qmtest::ControlAdapterTest;

// Replaces action names in prompts with the key or button bound to them, and compares the result
// with these strings, which open and close the drawn key cap. The answer depends on the device
// used last, so a test presses something and runs a frame before it asks. The later tests go below
// the texts to the player's binding maps, for the remapping conflict and for the default bindings.
const std::string kKeyCaps = "<sprite=47><sprite=41><#fffffe>";
const std::string kPadCaps = "<sprite=48><sprite=41><#fffffe>";
// The form asked for with "@-": the same cap without the leading sprite that tells keyboard (47)
// from pad (48).
const std::string kBareCaps = "<sprite=41><#fffffe>";
const std::string kEnd = "</color><sprite=42>";

TEST_F(ControlAdapterTest, PromptsBeforeAnyControllerNameNoBinding) {
  EXPECT_EQ(ca->ParseControlPrompts("Press Jump now"), "Press Jump now");
  // The fixture puts "No controller" and "Not bound" into the translation map. Until some device
  // has been used, a prompt gives the first of them, even for an action that has a key.
  EXPECT_EQ(ca->ParseControlPrompts("Press @Jump now"), "Press No controller now");
  EXPECT_EQ(ca->ReplaceControlPromptsFromSwitch("<sprite=1>!"), "No controller!");
  EXPECT_EQ(director->ParseControlPrompts("@-Jump"), "No controller");
}

TEST_F(ControlAdapterTest, KeyboardPromptsShowTheKeyInCaps) {
  // Any key will do to make the keyboard the device in use; that J belongs to Attack plays no part
  // in the Jump prompts.
  Tap(Key::J);
  EXPECT_EQ(ca->ParseControlPrompts("Press @Jump now"), "Press " + kKeyCaps + "Space" + kEnd + " now");
  EXPECT_EQ(ca->ParseControlPrompts("Press @@Jump now"), "Press " + kKeyCaps + "Space" + kEnd + " now");
  EXPECT_EQ(ca->ParseControlPrompts("@-Jump"), kBareCaps + "Space" + kEnd);
  // The first character always goes, and glued punctuation becomes part of the name.
  EXPECT_EQ(ca->ParseControlPrompts("x@Jump"), kKeyCaps + "Space" + kEnd);
  // The name runs up to the next space, so "Jump!" is looked up, and no such action is bound.
  EXPECT_EQ(ca->ParseControlPrompts("@Jump!"), kKeyCaps + "Not bound" + kEnd);
  // With a space straight after the sign the name is empty, which counts as not bound; the rest of
  // the text is kept.
  EXPECT_EQ(ca->ParseControlPrompts("@ a"), kKeyCaps + "Not bound" + kEnd + " a");
  // Remapped names; the mouse's binding wins once the mouse was used.
  EXPECT_EQ(ca->ParseControlPrompts("@-DpadLeft @-Crouch"),
            kBareCaps + "<sprite=26>" + kEnd + " " + kBareCaps + "Left Ctrl" + kEnd);
  EXPECT_EQ(ca->ReadKeyBindingByType(eng::ControllerType::Keyboard, "Attack", false), kKeyCaps + "J" + kEnd);
  Dev().PressPointer();
  // The frame must run while the pointer is down, or the snapshot would never see the click.
  Frame();
  Dev().ReleasePointer();
  EXPECT_EQ(ca->ParseControlPrompts("@-Attack"), kBareCaps + "LMB" + kEnd);
  EXPECT_EQ(ca->ReadKeyBindingByType(eng::ControllerType::Keyboard, "Attack", false),
            kKeyCaps + "LMB" + kEnd);
  // No pad is connected here, so asking for the pad's binding gives the same text as having no
  // device.
  EXPECT_EQ(ca->ReadKeyBindingByType(eng::ControllerType::Joystick, "Attack", false), "No controller");
  // The keyboard's own keys, whatever the mouse did (the key-settings page lists these).
  EXPECT_EQ(ca->ReadKeyboardKeyBinding("Attack", false), kKeyCaps + "J" + kEnd);
  EXPECT_EQ(ca->ReadKeyboardKeyBinding("Tool", true), kBareCaps + "K" + kEnd);
  EXPECT_EQ(ca->ReadKeyboardKeyBinding("DpadUp", false), kKeyCaps + "<sprite=28>" + kEnd);
  // The argument picks the kind of device: false asks for the keyboard, true for a pad.
  EXPECT_TRUE(ca->controller_exists(false));
  EXPECT_FALSE(ca->controller_exists(true));
}

TEST_F(ControlAdapterTest, PadPromptsAndDialogueSprites) {
  ConnectPad();
  // The button press makes the pad the device in use, so the caps below begin with sprite 48.
  Dev().PadButton(0, eng::GamepadButton::South, true);
  Frame();
  EXPECT_EQ(ca->ParseControlPrompts("@Jump"), kPadCaps + "<sprite=43>" + kEnd);
  // Sprite 3 stands for a control and is replaced by its binding, while sprite 7 has no
  // replacement and stays as written.
  EXPECT_EQ(ca->ReplaceControlPromptsFromSwitch("Use <sprite=3> or <sprite=7>."),
            "Use " + kBareCaps + "RT" + kEnd + " or <sprite=7>.");
  EXPECT_EQ(ca->ReplaceControlPromptsFromSwitch("<sprite=0><sprite=13>"),
            kBareCaps + "<sprite=45>" + kEnd + "<sprite=41><#fffffe><sprite=75></color><sprite=42>");
  director->use_alt_binding = true;
  // With the alternative binding on, the same sprite 0 gives 49 where it gave 45 above.
  EXPECT_EQ(ca->ReplaceControlPromptsFromSwitch("<sprite=0>"), kBareCaps + "<sprite=49>" + kEnd);
  EXPECT_EQ(ca->ReadKeyBindingByType(eng::ControllerType::Joystick, "Grab", false),
            kPadCaps + "<sprite=44>" + kEnd);
  EXPECT_TRUE(ca->controller_exists(true));
}

TEST_F(ControlAdapterTest, RemapConflictReplacesAnUnprotectedBindingAndKeepsAProtectedOne) {
  eng::RemapScreen& screen = In().remapScreen();
  eng::InputPlayer& p = In().GetPlayer(0);
  // Looks the binding up afresh at each use, so every check reads the map as the last remap left
  // it.
  auto jump = [&] { return p.GetFirstElementMapWithAction(In().keyboard(), "Jump"); };
  screen.Open();
  // Jump onto J (Attack's key): the conflict is answered Replace, Attack loses J.
  ASSERT_TRUE(screen.BeginRemap(In().keyboard(), "Jump", eng::Pole::Positive, jump()));
  Tap(Key::J);
  // Tap ran one frame with the key down; this one runs with it released, before the answer is
  // read.
  Frame();
  // Stops the test if no conflict was recorded, since reading an empty optional is undefined.
  ASSERT_TRUE(ca->conflictData.has_value());
  EXPECT_FALSE(ca->conflictData->isProtected);
  // J was Attack's one key on the keyboard, so nothing is left there for the action.
  EXPECT_EQ(p.GetFirstElementMapWithAction(In().keyboard(), "Attack"), nullptr);
  EXPECT_EQ(jump()->elementIdentifierName, "J");
  // Jump onto Return (a protected UISubmit binding): Cancel, nothing changes.
  ASSERT_TRUE(screen.BeginRemap(In().keyboard(), "Jump", eng::Pole::Positive, jump()));
  Tap(Key::Return);
  Frame();
  // The record still held false from the first conflict, so true shows that the second one
  // replaced it.
  EXPECT_TRUE(ca->conflictData->isProtected);
  EXPECT_EQ(p.GetFirstElementMapWithAction(In().keyboard(), "UISubmit")->elementIdentifierName, "Return");
  // Jump keeps J from the first half, not its default Space, as the cancelled remap leaves the
  // current binding alone.
  EXPECT_EQ(jump()->elementIdentifierName, "J");
  screen.Close();
}

// Every action the snapshot reads is bound on the keyboard or the pad by default; the arrow keys and
// the d-pad are the Dpad actions only.
TEST_F(ControlAdapterTest, DefaultBindingsCoverEveryAction) {
  // Must come before the joystick is looked up, because the result is dereferenced at once.
  ConnectPad();
  eng::InputPlayer& p = In().GetPlayer(0);
  eng::Controller& pad = *In().FindJoystick(0);
  std::vector<std::string> actions = {"Jump",
                                      "Tool",
                                      "Alt Tool",
                                      "ConfirmTalk",
                                      "CancelBack",
                                      "Attack",
                                      "NextItem",
                                      "PrevItem",
                                      "Grab",
                                      "Crouch",
                                      "Camera",
                                      "Sprint",
                                      "Inventory",
                                      "Options",
                                      "Move Horizontally",
                                      "Move Vertically",
                                      "ToolQuickSelectX",
                                      "ToolQuickSelectY",
                                      "Tool Quick Set",
                                      "DpadLeft",
                                      "DpadRight",
                                      "DpadUp",
                                      "DpadDown",
                                      "UISubmit",
                                      "UICancel"};
  // Adds GearRing1 to GearRing8.
  for (int n = 1; n <= 8; ++n) actions.push_back("GearRing" + std::to_string(n));
  for (const std::string& a : actions) {
    SCOPED_TRACE(a);
    // Tells a misspelt or missing action apart from one that exists but has no binding.
    ASSERT_NE(In().FindAction(a), nullptr);
    EXPECT_TRUE(p.GetFirstElementMapWithAction(In().keyboard(), a) || p.GetFirstElementMapWithAction(pad, a));
  }
  for (const char* axis : {"Move Horizontally", "Move Vertically"}) {
    for (eng::Controller* c : {&In().keyboard(), &pad}) {
      // Goes through all maps of the axis, not just the first, since an arrow key could hide
      // behind another binding.
      for (const eng::ActionElementMap* m : p.ElementMapsWithAction(*c, axis)) {
        EXPECT_EQ(m->elementIdentifierName.find("Arrow"), std::string::npos) << axis;
        EXPECT_EQ(m->elementIdentifierName.find("D-Pad"), std::string::npos) << axis;
      }
    }
  }
}

}  // namespace
