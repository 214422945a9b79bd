// The immediate-mode GUI: a pass after every frame, controls placed inside their window, key events
// of the frame, and the focused text field taking typed text and Backspace.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// Registers drawer callbacks with the GUI service, runs frames, and inspects the command list and
// the strings those callbacks edit. Input reaches a drawer during its pass, so each check follows
// Frames or Press.
class ImmediateGuiTest : public uitest::UiTest {};

TEST_F(ImmediateGuiTest, EachFrameRunsOnePassOfEveryDrawer) {
  eng::ImmediateGui& g = E().Service<eng::ImmediateGui>();
  int passes = 0;
  bool saw_return = false;
  const int id = g.AddDrawer([&](eng::ImmediateGui& gui) {
    ++passes;
    saw_return = saw_return || gui.KeyDownEvent("return");
    gui.Window(7, {100, 50, 400, 300}, "Win", [&] { gui.Label({10, 20, 100, 20}, "inside", {1, 0, 0, 1}, 30); });
  });
  Frames(3);
  EXPECT_EQ(passes, 3);
  // Still two commands after three passes: the list is rebuilt each pass, not appended to.
  ASSERT_EQ(g.commands().size(), 2u);
  EXPECT_EQ(g.commands()[0].kind, eng::GuiCommand::Kind::Window);
  // Window origin plus local position: 100 + 10 and 50 + 20.
  EXPECT_EQ(g.commands()[1].rect, (eng::Rect{110, 70, 100, 20}));
  EXPECT_EQ(g.commands()[1].font_size, 30);
  EXPECT_FALSE(saw_return);
  Press(eng::Key::Return);
  EXPECT_TRUE(saw_return);
  g.RemoveDrawer(id);
  Frames(1);
  EXPECT_TRUE(g.commands().empty());
  // Three frames plus two passes during Press; the frame after RemoveDrawer adds none.
  EXPECT_EQ(passes, 5);
}

TEST_F(ImmediateGuiTest, OnlyTheFocusedTextFieldTakesTypedText) {
  eng::ImmediateGui& g = E().Service<eng::ImmediateGui>();
  std::string a = "x", b;
  g.AddDrawer([&](eng::ImmediateGui& gui) {
    gui.TextField({0, 0, 100, 20}, "a", a);
    gui.TextField({0, 30, 100, 20}, "b", b);
  });
  E().Service<eng::EventSystem>().SubmitText("hé");
  Frames(2);
  EXPECT_EQ(a, "x");
  EXPECT_EQ(b, "");
  // Text submitted before focus is dropped, not queued: "a" later gains one "hé", not two.
  g.FocusControl("a");
  E().Service<eng::EventSystem>().SubmitText("hé");
  Frames(2);
  EXPECT_EQ(a, "xhé");
  EXPECT_EQ(b, "");
  // Backspace removes a whole character, though "é" takes two bytes in UTF-8.
  Press(eng::Key::Backspace);
  EXPECT_EQ(a, "xh");
  EXPECT_TRUE(g.commands()[0].focused);
  EXPECT_FALSE(g.commands()[1].focused);
}

}  // namespace
