// The developer console at the desk: the back-quote key opens it over the room, the letters typed
// on the desktop's keyboard (its text events) go into its input line, and Return runs the command.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/window/window.h"
#include "port/console_toggler.h"
#include "tests/app/hud_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowConsoleTest : public HudRoomTest {
 protected:
  void TearDown() override {
    ConsoleToggler::consoleEnabled = false;
    ConsoleCommandsRepository::Instance().repository.erase("echo");
    shots.window.reset();
    HudRoomTest::TearDown();
  }
  static void Push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
  // A key as the desktop sends it: down (with the text it types, if any), then up.
  static void Key(SDL_Keycode k, const char* typed = nullptr) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = k;
    Push(down);
    if (typed) Type(typed);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    Push(up);
  }
  static void Type(const std::string& text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::strncpy(ev.text.text, text.c_str(), sizeof ev.text.text - 1);
    Push(ev);
  }
  ConsoleGUI* Gui() {
    auto live = E().FindObjectsOfType<ConsoleGUI>(true);
    return live.empty() ? nullptr : live.front();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowConsoleTest, TypedLettersReachTheConsoleAndReturnRunsTheCommand) {
  QM_REQUIRE_DISPLAY();
  std::vector<std::string> got;
  ConsoleCommandsRepository::Instance().RegisterCommand("echo", [&got](const std::vector<std::string>& args) {
    got = args;
    return std::string("echoed");
  });
  const size_t log_before = ConsoleLog::Instance().log.size();
  shots.Shoot(E());
  const std::vector<uint32_t> top_closed = shots.Around({200, 620}, 40);

  Key(SDLK_BACKQUOTE, "`");
  shots.Shoot(E());
  ASSERT_TRUE(ConsoleToggler::consoleEnabled);
  ConsoleGUI* gui = Gui();
  ASSERT_NE(gui, nullptr);
  EXPECT_NE(shots.Around({200, 620}, 40), top_closed) << "the console is drawn over the room's top";

  for (const char* piece : {"e", "c", "ho", " hi"}) Type(piece);
  shots.Shoot(E());
  EXPECT_EQ(gui->input, "echo hi");
  EXPECT_TRUE(got.empty());
  shots.Save("console_typed");

  Key(SDLK_RETURN);
  shots.Shoot(E());
  EXPECT_EQ(got, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(ConsoleLog::Instance().log.substr(log_before), "> echo hi\nechoed\n");
  EXPECT_EQ(gui->input, "");
  EXPECT_TRUE(ConsoleToggler::consoleEnabled) << "the console stays open for the next command";
  shots.Save("console_ran");

  // With the console closed, typing goes nowhere.
  Key(SDLK_BACKQUOTE, "`");
  shots.Shoot(E());
  EXPECT_FALSE(ConsoleToggler::consoleEnabled);
  Type("x");
  shots.Shoot(E());
  EXPECT_EQ(gui->input.find('x'), std::string::npos) << gui->input;
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
