#pragma once
// The engine log: kinds, listeners, and the start-up hook the port's log-file writer uses.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogKind { Log, Warning, Error, Exception };
const char* LogKindName(LogKind k);  // "log", "warning", "error", "exception"

struct LogEntry {
  LogKind kind;
  std::string message;
  std::string where;  // callback, routine or subsystem the entry came from (may be empty)
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;
  static void Info(std::string_view msg, std::string_view where = {});
  static void Warning(std::string_view msg, std::string_view where = {});
  static void Error(std::string_view msg, std::string_view where = {});
  static void Exception(std::string_view msg, std::string_view where = {});
  static void Write(LogKind kind, std::string_view msg, std::string_view where = {});
  // Write for a message built for the log alone: it is kept as it is, without a copy.
  static void WriteOwned(LogKind kind, std::string&& msg, std::string_view where = {});

  // Listeners get every entry; the returned id removes one again.
  static int AddListener(Listener l);
  static void RemoveListener(int id);
  // Echo to stderr (on by default; tests and the headless app may quiet it).
  static void SetEcho(bool echo);
  // The least kind echoed to stderr (default LogKind::Log: every entry); listeners get every entry.
  static void SetEchoMinimum(LogKind least);
  // Entries kept in memory for inspection (the last `capacity` ones).
  static const std::vector<LogEntry>& Recent();
  static void ClearRecent();
  static size_t CountOf(LogKind kind);  // since the last ClearRecent
  // Runs once at application start (the app calls RunStartHooks once).
  static void AddStartHook(std::function<void()> hook);
  static void RunStartHooks();
};

}  // namespace eng
