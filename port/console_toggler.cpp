/*
 * Carries the developer console from key press to reply. ConsoleToggler flips the shared
 * consoleEnabled flag and activates the open or close action, which switches the console's object
 * on or off. ConsoleGUI holds a drawer while enabled; its pass edits input and hands a submit key
 * to submitAction. ConsoleSubmitAction parses that line, runs the callback found in the repository
 * and appends the reply to the one ConsoleLog that the window shows.
 */
#include "port/console_toggler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/immediate_gui.h"

void ConsoleOpenAction::Activate() {
  if (ConsoleGui) ConsoleGui->SetActive(true);
}

void ConsoleCloseAction::Activate() {
  if (ConsoleGui) ConsoleGui->SetActive(false);
}

ConsoleCommandsRepository& ConsoleCommandsRepository::Instance() {
  static ConsoleCommandsRepository instance;
  return instance;
}

void ConsoleCommandsRepository::RegisterCommand(const std::string& command, ConsoleCommandCallback callback) {
  repository[command] = std::move(callback);
}

bool ConsoleCommandsRepository::HasCommand(const std::string& command) const { return repository.count(command) > 0; }

std::string ConsoleCommandsRepository::ExecuteCommand(const std::string& command, const std::vector<std::string>& args) {
  auto it = repository.find(command);
  // A name can be stored with an empty std::function, and calling that would throw, so it gets the
  // same reply as a missing name.
  if (it == repository.end() || !it->second) return "Command not found";
  return it->second(args);
}

ConsoleLog& ConsoleLog::Instance() {
  static ConsoleLog instance;
  return instance;
}

void ConsoleLog::Log(const std::string& message) { log += message + "\n"; }

void ConsoleSubmitAction::Start() {
  consoleCommandsRepository = &ConsoleCommandsRepository::Instance();
  consoleLog = &ConsoleLog::Instance();
}

namespace {

// Every piece between spaces, empty ones kept.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  // "a  b" with two spaces gives "a", "" and "b". Empty text gives one empty piece, so the result
  // is never empty and Activate may call front() on it.
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t sp = text.find(' ', start);
    out.push_back(text.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) break;
    start = sp + 1;
  }
  return out;
}

}  // namespace

void ConsoleSubmitAction::Activate() {
  // The static pointers stay null until a Start has run; the fallback reaches the same singletons.
  ConsoleCommandsRepository& repo = consoleCommandsRepository ? *consoleCommandsRepository : ConsoleCommandsRepository::Instance();
  ConsoleLog& log = consoleLog ? *consoleLog : ConsoleLog::Instance();
  const std::string input = consoleGUI ? consoleGUI->input : std::string();
  std::vector<std::string> parts = SplitAtSpaces(input);
  std::string command = parts.front();
  // Strips back-quotes from both ends: in "``help`" first is 2 and last is 5, so four characters,
  // "help", remain. A piece of back-quotes alone has no first position and becomes empty.
  const size_t first = command.find_first_not_of('`');
  const size_t last = command.find_last_not_of('`');
  command = first == std::string::npos ? std::string() : command.substr(first, last - first + 1);
  // HasCommand is case-sensitive, so a command must be registered in lower case to be reached from
  // the input line. The arguments keep their case.
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<std::string> args(parts.begin() + 1, parts.end());
  log.Log("> " + input);
  if (repo.HasCommand(command)) {
    // Stored before the command runs, so RedoLastCommand can repeat it even if the callback
    // throws. An unknown command leaves the previous one in place.
    executed_once = true;
    last_args = args;
    last_command = command;
    log.Log(repo.ExecuteCommand(command, args));
  } else {
    log.Log("Command " + command + " not found");
  }
}

void ConsoleSubmitAction::RedoLastCommand() {
  if (!executed_once) return;
  ConsoleCommandsRepository& repo = consoleCommandsRepository ? *consoleCommandsRepository : ConsoleCommandsRepository::Instance();
  ConsoleLog& log = consoleLog ? *consoleLog : ConsoleLog::Instance();
  log.Log(repo.ExecuteCommand(last_command, last_args));
}

void ConsoleGUI::Start() {
  const eng::Screen& s = eng::engine().screen();
  // The height is capped at 300: a screen 1080 high gives 300, one 240 high gives 240.
  consoleRect = eng::Rect{0, 0, static_cast<float>(s.width), static_cast<float>(std::min(300, s.height))};
  consoleLog = &ConsoleLog::Instance();
}

void ConsoleGUI::OnEnable() {
  focus = true;
  // OnGUI compares this with the current frame to discard the key event that opened the window.
  opened_frame_ = eng::time().frameCount;
  if (!drawer_) drawer_ = eng::engine().Service<eng::ImmediateGui>().AddDrawer([this](eng::ImmediateGui&) { OnGUI(); });
}

void ConsoleGUI::OnDisable() {
  focus = true;
  if (drawer_) {
    if (auto* gui = eng::engine().FindService<eng::ImmediateGui>()) gui->RemoveDrawer(drawer_);
    drawer_ = 0;
  }
}

// If OnDisable has already run, drawer_ is 0 and nothing is removed twice.
void ConsoleGUI::OnDestroy() { OnDisable(); }

void ConsoleGUI::OnGUI() {
  eng::ImmediateGui& g = eng::engine().Service<eng::ImmediateGui>();
  // The key that opened the console this frame is not also the key that closes it.
  if (eng::time().frameCount == opened_frame_) g.UseEvents();
  g.Window(WINDOW_ID, consoleRect, "Console", [&] {
    // The keys are handled before TextField is drawn, so submitAction reads the line before it is
    // cleared and the field then gets the empty one.
    if (g.KeyDownEvent("[enter]") || g.KeyDownEvent("return")) {
      g.UseEvents();
      if (submitAction) submitAction->Activate();
      input.clear();
    }
    if (g.KeyDownEvent("escape") || g.KeyDownEvent("`")) {
      g.UseEvents();
      // This way of closing bypasses ToggleConsole, so the flag is flipped here too; otherwise the
      // next toggle would try to close a console that is already hidden.
      ConsoleToggler::consoleEnabled = !ConsoleToggler::consoleEnabled;
      if (escapeAction) escapeAction->Activate();
      input.clear();
    }
    const float w = consoleRect.w, h = consoleRect.h;
    // With a height of 300 the log runs from 20 to 268 and the input line from 272 to 296.
    g.ScrollLabel({4, 20, w - 8, h - 52}, consoleLog ? consoleLog->log : std::string());
    g.TextField({4, h - 28, w - 8, 24}, "input", input);
    // Focus is requested once per enabling, after the "input" field has been issued in this pass.
    if (focus) {
      g.FocusControl("input");
      focus = false;
    }
  });
}

void ConsoleToggler::Update() {
  if (eng::engine().Service<eng::Input>().devices().GetKeyDown(eng::Key::BackQuote)) ToggleConsole();
}

void ConsoleToggler::ToggleConsole() {
  consoleEnabled = !consoleEnabled;
  ConsoleAction* a = consoleEnabled ? ConsoleOpenAction_ : ConsoleCloseAction_;
  if (a) a->Activate();
}

void ConsoleInitializer::Start() { eng::engine().Destroy(object()); }
