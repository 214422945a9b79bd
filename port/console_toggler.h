#pragma once
// The developer console: a drop-down window (toggled with the back-quote key) with a command
// repository, a log view and an input line. While it is open the input snapshot ignores every device
// (ConsoleToggler::consoleEnabled).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

// Something a console key or button does.
class ConsoleAction : public eng::Component {
 public:
  virtual void Activate() = 0;
};

// Shows the console's scene object.
class ConsoleOpenAction : public ConsoleAction {
 public:
  eng::Object* ConsoleGui = nullptr;
  void Activate() override;
  std::string TypeName() const override { return "ConsoleOpenAction"; }
};

// Hides the console's scene object.
class ConsoleCloseAction : public ConsoleAction {
 public:
  eng::Object* ConsoleGui = nullptr;
  void Activate() override;
  std::string TypeName() const override { return "ConsoleCloseAction"; }
};

// A console command: the arguments in, the reply out.
using ConsoleCommandCallback = std::function<std::string(const std::vector<std::string>& args)>;

class ConsoleCommandsRepository {
 public:
  static ConsoleCommandsRepository& Instance();
  // Stores the callback under the name, replacing an earlier one of the same name.
  void RegisterCommand(const std::string& command, ConsoleCommandCallback callback);
  // Exact, case-sensitive.
  bool HasCommand(const std::string& command) const;
  // The callback's reply, or "Command not found".
  std::string ExecuteCommand(const std::string& command, const std::vector<std::string>& args);

  std::map<std::string, ConsoleCommandCallback> repository;
};

class ConsoleLog {
 public:
  static ConsoleLog& Instance();
  // Appends the message and a line break (the log has no limit).
  void Log(const std::string& message);
  std::string log;
};

class ConsoleGUI;

// Runs the input line.
class ConsoleSubmitAction : public ConsoleAction {
 public:
  ConsoleGUI* consoleGUI = nullptr;
  static inline ConsoleCommandsRepository* consoleCommandsRepository = nullptr;
  static inline ConsoleLog* consoleLog = nullptr;
  static inline std::string last_command;
  static inline std::vector<std::string> last_args;
  static inline bool executed_once = false;

  void Start() override;
  void Activate() override;
  // Runs the last command that was found again and logs its reply (nothing before the first one).
  static void RedoLastCommand();
  std::string TypeName() const override { return "ConsoleSubmitAction"; }
};

// The console window, drawn by the immediate-mode GUI.
class ConsoleGUI : public eng::Component {
 public:
  static constexpr int WINDOW_ID = 50;
  ConsoleAction* escapeAction = nullptr;
  ConsoleAction* submitAction = nullptr;
  std::string input;
  ConsoleLog* consoleLog = nullptr;
  eng::Rect consoleRect;
  bool focus = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // One GUI pass: the submit and escape keys, the log view and the input line.
  void OnGUI();
  std::string TypeName() const override { return "ConsoleGUI"; }

 private:
  int drawer_ = 0;
  int64_t opened_frame_ = -1;
};

class ConsoleToggler : public eng::Component {
 public:
  // The debug console is open.
  static inline bool consoleEnabled = false;
  ConsoleAction* ConsoleOpenAction_ = nullptr;
  ConsoleAction* ConsoleCloseAction_ = nullptr;

  void Update() override;
  // Flips consoleEnabled, then opens or closes the console.
  void ToggleConsole();
  std::string TypeName() const override { return "ConsoleToggler"; }
};

// Kept for the scene data; it does nothing.
class ConsoleNamedKeyBugFix : public eng::Component {
 public:
  std::string TypeName() const override { return "ConsoleNamedKeyBugFix"; }
};

// Removes its own scene object, and whatever stands under it, when it starts.
class ConsoleInitializer : public eng::Component {
 public:
  void Start() override;
  std::string TypeName() const override { return "ConsoleInitializer"; }
};
