// Named actions and axes of player 0 from the default bindings, controllers, the last active
// controller, binding names and pad connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::ControllerType;
using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Key;

class ActionsTest : public qmtest::EngineTest {
 protected:
  eng::Input& In() { return E().Service<eng::Input>(); }
  eng::InputPlayer& P() { return In().GetPlayer(0); }
  void Frame() { Frames(1); }
  eng::Controller& ConnectPad(int pad = 0, const char* guid = "030000004c050000") {
    Dev().ConnectPad(pad, "Test Pad", guid);
    return *In().FindJoystick(pad);
  }
};

TEST_F(ActionsTest, ButtonDownHeldUpOverFrames) {
  Dev().PressKey(Key::Space);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  EXPECT_TRUE(P().GetButton("Jump"));
  EXPECT_FALSE(P().GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(P().GetButtonDown("Jump"));
  EXPECT_TRUE(P().GetButton("Jump"));
  Dev().ReleaseKey(Key::Space);
  Frame();
  EXPECT_FALSE(P().GetButton("Jump"));
  EXPECT_TRUE(P().GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(P().GetButtonUp("Jump"));

  // Pressed and released between two frames: down and up in one frame.
  Dev().PressKey(Key::Alpha3);
  Dev().ReleaseKey(Key::Alpha3);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("GearRing3"));
  EXPECT_TRUE(P().GetButtonUp("GearRing3"));
  EXPECT_FALSE(P().GetButton("GearRing3"));

  // A second key on a held action is no new press.
  Dev().PressKey(Key::Space);
  Frame();
  ConnectPad();
  Dev().PadButton(0, GamepadButton::South, true);
  Frame();
  EXPECT_TRUE(P().GetButton("Jump"));
  EXPECT_FALSE(P().GetButtonDown("Jump"));

  EXPECT_THROW(P().GetButtonDown("Jmup"), std::invalid_argument);
  EXPECT_THROW(In().GetPlayer(1), std::out_of_range);
}

TEST_F(ActionsTest, AnyButtonDownAndTheActionsThatWentDown) {
  Frame();
  EXPECT_FALSE(P().GetAnyButtonDown());
  EXPECT_TRUE(P().GetButtonDownActions().empty());
  Dev().PressKey(Key::J);      // Attack
  Dev().PressKey(Key::Space);  // Jump
  Frame();
  EXPECT_TRUE(P().GetAnyButtonDown());
  auto down = P().GetButtonDownActions();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0]->name, "Jump");  // in the data's order
  EXPECT_EQ(down[1]->name, "Attack");
  Frame();
  EXPECT_FALSE(P().GetAnyButtonDown());
  EXPECT_TRUE(P().GetButtonDownActions().empty());
  EXPECT_TRUE(P().GetAnyButton());
  // A key that no action uses still counts as a button of the player.
  Dev().PressKey(Key::F7);
  Frame();
  EXPECT_TRUE(P().GetAnyButtonDown());
  EXPECT_TRUE(P().GetButtonDownActions().empty());
}

// A mouse press that the user interface takes (here: anywhere left of x 100) reaches no
// binding for as long as the button stays down, even once the pointer has left the control; a
// press elsewhere does, and the keyboard's binding of the same action is untouched.
TEST_F(ActionsTest, APointerPressTheUserInterfaceTakesReachesNoBinding) {
  In().SetPointerPressTaker([](eng::Vec2 p) { return p.x < 100; });
  struct Case {
    const char* what;
    eng::MouseButton button;
    const char* action;
    eng::Vec2 at;
    bool taken;
  } const cases[] = {
      {"left button on a control", eng::MouseButton::Left, "Attack", {50, 50}, true},
      {"right button on a control", eng::MouseButton::Right, "Tool", {50, 300}, true},
      {"left button on open ground", eng::MouseButton::Left, "Attack", {400, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dev().SetPointer(c.at);
    Dev().PressPointer(c.button);
    Frame();
    EXPECT_EQ(In().MouseButtonTaken(c.button), c.taken);
    EXPECT_EQ(P().GetButtonDown(c.action), !c.taken);
    EXPECT_EQ(P().GetButton(c.action), !c.taken);
    Dev().SetPointer({500, 500});  // dragged off the control, still down
    Frames(3);
    EXPECT_EQ(P().GetButton(c.action), !c.taken);
    EXPECT_FALSE(P().GetButtonDown(c.action));
    Dev().ReleasePointer(c.button);
    Frame();
    EXPECT_EQ(P().GetButtonUp(c.action), !c.taken);
    EXPECT_FALSE(In().MouseButtonTaken(c.button));
  }
  // Clicked and let go between two frames: taken too.
  Dev().SetPointer({20, 20});
  Dev().PressPointer();
  Dev().ReleasePointer();
  Frame();
  EXPECT_FALSE(P().GetButtonDown("Attack"));
  EXPECT_FALSE(P().GetButtonUp("Attack"));
  Frame();
  EXPECT_FALSE(In().MouseButtonTaken(eng::MouseButton::Left));
  // The keyboard's J still attacks while a taken click is held.
  Dev().PressPointer();
  Frame();
  Dev().PressKey(Key::J);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Attack"));
  Dev().ReleaseKey(Key::J);
  Dev().ReleasePointer();
  Frame();
  // Without a taker every press is the game's.
  In().SetPointerPressTaker(nullptr);
  Dev().PressPointer();
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Attack"));
  Dev().ReleasePointer();
  Frame();
}

TEST_F(ActionsTest, AxesFromKeysAndSticks) {
  Dev().PressKey(Key::D);
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Horizontally"), 1.f);
  EXPECT_TRUE(P().GetButtonDown("Move Horizontally"));
  Dev().PressKey(Key::A);
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Horizontally"), 0.f) << "opposite keys cancel";
  Dev().ReleaseKey(Key::D);
  Dev().PressKey(Key::S);
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Horizontally"), -1.f);
  EXPECT_FLOAT_EQ(P().GetAxis("Move Vertically"), -1.f);
  Dev().ReleaseKey(Key::A);
  Dev().ReleaseKey(Key::S);
  Frame();

  // A key or pad button tapped between two frames is one press: down and up in that frame, and the
  // axis it drives moves for that frame only.
  ConnectPad();
  Dev().PressKey(Key::S);
  Dev().ReleaseKey(Key::S);
  Dev().PadButton(0, GamepadButton::South, true);
  Dev().PadButton(0, GamepadButton::South, false);
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Vertically"), -1.f);
  EXPECT_TRUE(P().GetButtonDown("Move Vertically") && P().GetButtonUp("Move Vertically"));
  EXPECT_TRUE(P().GetButtonDown("Jump") && P().GetButtonUp("Jump"));
  EXPECT_FALSE(P().GetButton("Jump"));
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Vertically"), 0.f);
  EXPECT_FLOAT_EQ(P().GetAxisPrev("Move Vertically"), -1.f);
  EXPECT_FALSE(P().GetButtonDown("Move Vertically") || P().GetButtonUp("Move Vertically"));
  // Opposite keys cancel, a tapped one too.
  Dev().PressKey(Key::W);
  Dev().PressKey(Key::S);
  Dev().ReleaseKey(Key::S);
  Frame();
  EXPECT_FLOAT_EQ(P().GetAxis("Move Vertically"), 0.f);
  Dev().ReleaseKey(Key::W);
  Frame();

  struct Case {
    GamepadAxis axis;
    float raw;
    const char* action;
    float expected;
  } cases[] = {
      {GamepadAxis::LeftX, 0.7f, "Move Horizontally", 0.7f},
      {GamepadAxis::LeftX, -0.35f, "Move Horizontally", -0.35f},
      {GamepadAxis::LeftX, 0.1f, "Move Horizontally", 0.f},  // inside the dead zone
      {GamepadAxis::LeftY, 1.f, "Move Vertically", 1.f},     // up is positive
      {GamepadAxis::RightX, -0.9f, "ToolQuickSelectX", -0.9f},
      {GamepadAxis::RightY, 0.5f, "ToolQuickSelectY", 0.5f},
  };
  for (const Case& c : cases) {
    Dev().PadAxis(0, c.axis, c.raw);
    Frame();
    EXPECT_NEAR(P().GetAxis(c.action), c.expected, 1e-6) << c.action << " " << c.raw;
    Dev().PadAxis(0, c.axis, 0);
    Frame();
    EXPECT_FLOAT_EQ(P().GetAxis(c.action), 0.f);
  }

  // A trigger drives a button action through the positive half of its axis.
  Dev().PadAxis(0, GamepadAxis::RightTrigger, 0.3f);
  Frame();
  EXPECT_FALSE(P().GetButton("Tool"));
  Dev().PadAxis(0, GamepadAxis::RightTrigger, 0.8f);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Tool"));
}

TEST_F(ActionsTest, LastActiveControllerSwitchesBetweenKeyboardAndPad) {
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), nullptr);
  eng::Controller& pad = ConnectPad();
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), nullptr) << "connecting is no activity";

  Dev().PressKey(Key::Space);
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &In().keyboard());
  EXPECT_EQ(P().GetLastActiveController(ControllerType::Joystick), nullptr);

  Dev().PadButton(0, GamepadButton::East, true);
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &pad);
  EXPECT_EQ(P().GetLastActiveController()->type(), ControllerType::Joystick);
  EXPECT_EQ(P().GetLastActiveController(ControllerType::Keyboard), &In().keyboard());
  Frame();  // still held: no new activity, the pad stays last
  EXPECT_EQ(P().GetLastActiveController(), &pad);

  Dev().PressKey(Key::W);
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &In().keyboard());
  Dev().PadAxis(0, GamepadAxis::LeftX, -0.9f);  // a stick pushed past the threshold
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &pad);

  Dev().SetPointer({40, 40});
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &In().mouse());

  // A pad that leaves is no longer the answer; the one before it is.
  Dev().PadButton(0, GamepadButton::North, true);
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &pad);
  Dev().DisconnectPad(0);
  Frame();
  EXPECT_EQ(P().GetLastActiveController(), &In().mouse());
  EXPECT_EQ(P().GetLastActiveController(ControllerType::Joystick), nullptr);
}

TEST_F(ActionsTest, ElementNamesOfDefaultBindings) {
  eng::Controller& pad = ConnectPad();
  struct Case {
    eng::Controller* c;
    const char* action;
    const char* name;
  } cases[] = {
      {&In().keyboard(), "Jump", "Space"},
      {&In().keyboard(), "DpadLeft", "Left Arrow"},
      {&In().keyboard(), "DpadUp", "Up Arrow"},
      {&In().keyboard(), "Crouch", "Left Control"},
      {&In().keyboard(), "UISubmit", "Return"},
      {&In().mouse(), "Attack", "Left Mouse Button"},
      {&In().mouse(), "Tool", "Right Mouse Button"},
      {&pad, "Jump", "Cross"},
      {&pad, "CancelBack", "Circle"},
      {&pad, "Attack", "Square"},
      {&pad, "ConfirmTalk", "Triangle"},
      {&pad, "Crouch", "Left Shoulder"},
      {&pad, "Tool", "Right Trigger"},
      {&pad, "DpadUp", "D-Pad Up"},
  };
  for (const Case& c : cases) {
    const eng::ActionElementMap* m = P().GetFirstElementMapWithAction(*c.c, c.action);
    ASSERT_NE(m, nullptr) << c.action;
    EXPECT_EQ(m->elementIdentifierName, c.name) << c.action;
  }
  EXPECT_EQ(P().GetFirstElementMapWithAction(In().mouse(), "Jump"), nullptr);
  EXPECT_EQ(P().GetFirstElementMapWithAction(pad, "GearRing1"), nullptr);
}

TEST_F(ActionsTest, PadConnectDisconnectAndAssignment) {
  std::vector<std::pair<std::string, bool>> events;
  In().ControllerConnectedEvent.Add([&](const eng::ControllerStatusChangedEventArgs& a) {
    EXPECT_EQ(a.controllerType, ControllerType::Joystick);
    events.emplace_back(a.controllerName, true);
  });
  In().ControllerDisconnectedEvent.Add(
      [&](const eng::ControllerStatusChangedEventArgs& a) { events.emplace_back(a.controllerName, false); });

  eng::Controller& pad = ConnectPad(3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<std::string, bool>{"Test Pad", true}));
  EXPECT_TRUE(pad.isConnected());
  EXPECT_TRUE(pad.enabled());
  EXPECT_EQ(pad.pad(), 3);
  ASSERT_EQ(In().joysticks().size(), 1u);
  ASSERT_EQ(P().joysticks().size(), 1u) << "joysticks go to player 0";
  EXPECT_EQ(P().joysticks()[0], &pad);

  Dev().PadButton(3, GamepadButton::South, true);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  Dev().DisconnectPad(3);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[1].second);
  EXPECT_FALSE(pad.isConnected());
  Frame();
  EXPECT_TRUE(P().GetButtonUp("Jump")) << "a pad that leaves lets go of its buttons";
  EXPECT_EQ(In().joysticks().size(), 1u) << "the package still knows the pad";
  Dev().PadButton(3, GamepadButton::South, true);  // ignored while away
  Frame();
  EXPECT_FALSE(P().GetButton("Jump"));

  Dev().ConnectPad(3, "Test Pad", "030000004c050000");
  EXPECT_EQ(In().FindJoystick(3), &pad) << "the same slot comes back as the same controller";
  EXPECT_TRUE(pad.isConnected());
  EXPECT_EQ(events.size(), 3u);

  // A joystick taken from the player, or switched off, gives the player nothing.
  P().RemoveController(pad);
  Dev().PadButton(3, GamepadButton::South, true);
  Frame();
  EXPECT_FALSE(P().GetButton("Jump"));
  EXPECT_EQ(P().GetLastActiveController(), nullptr);
  P().AddController(pad, true);
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  pad.SetEnabled(false);
  Frame();
  EXPECT_FALSE(P().GetButton("Jump"));
}

// Hardware the data does not know: the port switches such a pad from the "Joystick" maps to the
// "UnknownController" maps of layout "Joystick".
TEST_F(ActionsTest, MapsByCategoryCanBeSwitched) {
  eng::Controller& pad = ConnectPad(0, "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(pad.IsUnknownHardware());
  EXPECT_FALSE(ConnectPad(1, "030000004c050000").IsUnknownHardware());
  ASSERT_NE(pad.GetMap("UnknownController", "Joystick"), nullptr);
  EXPECT_FALSE(pad.GetMap("UnknownController", "Joystick")->enabled);

  pad.SetMapsEnabled(false, "Joystick");
  Dev().PadButton(0, GamepadButton::South, true);
  Frame();
  EXPECT_FALSE(P().GetButton("Jump"));
  EXPECT_EQ(P().GetFirstElementMapWithAction(pad, "Jump"), nullptr);
  pad.SetMapsEnabled(true, "UnknownController", "Joystick");
  Frame();
  EXPECT_TRUE(P().GetButtonDown("Jump"));
  EXPECT_EQ(P().GetFirstElementMapWithAction(pad, "Jump")->controllerMap->categoryName, "UnknownController");
}

TEST_F(ActionsTest, BadDataFailsWithTheCulprit) {
  const eng::ElementTable& els = In().elements();
  auto expect_culprit = [&](const std::string& text, const std::string& culprit) {
    try {
      eng::ParseBindings(text, els);
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::runtime_error& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("Culprit: " + culprit), std::string::npos) << m;
    }
  };
  const std::string head = R"({"actions": [{"id": 0, "name": "Jump"}], "maps": [)";
  expect_culprit(
      head + R"({"controller": "keyboard", "bindings": [{"action": "Jmup", "element": "Space"}]}]})", "Jmup");
  expect_culprit(
      head + R"({"controller": "keyboard", "bindings": [{"action": "Jump", "element": "Spcae"}]}]})",
      "Spcae");
  expect_culprit(
      head + R"({"controller": "keyboard", "bindings": [{"action": "Jump", "element": "Cross"}]}]})",
      "Cross");
  expect_culprit(head + R"({"controller": "wheel", "bindings": []}]})", "wheel");
  expect_culprit(R"({"actions": [{"id": 0, "name": "Jump"}, {"id": 1, "name": "Jump"}], "maps": []})",
                 "Jump");
  expect_culprit("{not json", "");

  try {
    eng::ElementTable::FromJson(R"({"keyboard": [{"id": 1, "name": "Space", "key": "spacebar"}],
                                    "mouse": [], "joystick": []})");
    ADD_FAILURE() << "no error for an unknown key";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Culprit: spacebar"), std::string::npos) << e.what();
  }
}

// An id wider than an int fails the start with the file and the member named, rather than being
// cut to another id (4294967297 would read as 1, a second action 1).
TEST_F(ActionsTest, IdsOutsideTheIntRangeFailWithTheFileAndMember) {
  struct Case {
    const char* file;
    const char* entry;     // as the shipped file has it
    const char* widened;   // the same entry with its id out of range
    const char* member;    // what the message names
  };
  const Case cases[] = {
      {"engine/input_bindings.json", R"({"id": 34, "name": "Photo"})", R"({"id": 4294967297, "name": "Photo"})",
       R"(The "id" of action "Photo")"},
      {"engine/input_bindings.json", R"({"id": 8, "name": "Camera"})", R"({"id": 4294967396, "name": "Camera"})",
       R"(The "id" of action "Camera")"},
      {"engine/input_bindings.json", R"({"id": 0, "name": "Jump"})", R"({"id": -2147483649, "name": "Jump"})",
       R"(The "id" of action "Jump")"},
      {"engine/input_elements.json", R"({"id": 2, "name": "Tab", "key": "tab"})",
       R"({"id": 4294967297, "name": "Tab", "key": "tab"})", R"(The "id" of keyboard element "Tab")"},
      {"engine/input_elements.json", R"({"id": 5, "name": "Space", "key": "space"})",
       R"({"id": 18446744073709551615, "name": "Space", "key": "space"})",
       R"(The "id" of keyboard element "Space")"},
  };
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widened);
    const std::string dir = qmtest::MakeTempDir("input_ids");
    std::filesystem::create_directories(std::filesystem::path(dir) / "engine");
    for (const char* f : {"engine/input_bindings.json", "engine/input_elements.json"}) {
      std::string text = read(std::filesystem::path(qmtest::DataDir()) / f);
      if (f == std::string(c.file)) {
        const size_t at = text.find(c.entry);
        ASSERT_NE(at, std::string::npos) << c.entry;
        text.replace(at, std::string(c.entry).size(), c.widened);
      }
      std::ofstream(std::filesystem::path(dir) / f, std::ios::binary) << text;
    }
    engine_ = &eng::Engine::Reset(eng::EngineSettings{dir, persistent_dir_, 0.02f, 12345, false});
    const std::string m = qmtest::MessageOf([&] { E().Service<eng::Input>(); });
    const std::string value = std::string(c.widened).substr(7, std::string(c.widened).find(',') - 7);
    EXPECT_EQ(m, std::string(c.file) + ": " + c.member + " must be a whole number in the int range. Culprit: " +
                     value);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
