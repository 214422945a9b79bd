/*
 * Keeps the process-wide log: each entry is counted, stored in a bounded history, echoed to stderr
 * if its kind is high enough, then handed to listeners. The shorthand calls all end in WriteOwned,
 * which does this work in that order. State lives in one function-local static, so logging works
 * even during static initialization of other sources.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <utility>

#include "engine/core/log_text.h"

namespace eng {
namespace {
struct LogState {
  std::map<int, Log::Listener> listeners;
  int next_id = 1;
  bool echo = true;
  LogKind echo_minimum = LogKind::Log;
  std::vector<LogEntry> recent;
  // Indexed by the LogKind value, so a new kind needs a larger array as well as a name in
  // LogKindName.
  size_t counts[4] = {0, 0, 0, 0};
  std::vector<std::function<void()>> start_hooks;
  bool started = false;
  bool in_listener = false;
};
LogState& S() {
  static LogState s;
  return s;
}
constexpr size_t kRecentCapacity = 2000;
constexpr size_t kMaxTagLength = 64;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether `tag` (what stands between '<' and '>') is one of the markup tags PlainLogText drops.
bool IsMarkupTag(std::string_view tag) {
  // A closing tag is judged like its opening one: "/color" is tested as "color".
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  // Short colour form such as "#ff0". A lone "#" falls through and is no tag.
  if (tag.size() > 1 && tag.front() == '#') {
    for (char c : tag.substr(1))
      if (!IsHexDigit(c)) return false;
    return true;
  }
  // Any value after '=' is ignored, so "color=red" is tested as "color".
  const std::string_view name = tag.substr(0, tag.find('='));
  std::string lower;
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == "color" || lower == "size" || lower == "b" || lower == "i" || lower == "link";
}
}  // namespace

std::string PlainLogText(std::string_view msg) {
  std::string out;
  out.reserve(msg.size());
  size_t i = 0;
  while (i < msg.size()) {
    const size_t open = msg.find('<', i);
    if (open == std::string_view::npos) break;
    // Stopping at another '<' keeps a stray one from swallowing a later tag: "a < b <b>x</b>"
    // becomes "a < b x".
    const size_t close = msg.find_first_of("<>", open + 1);
    if (close != std::string_view::npos && msg[close] == '>' && close - open - 1 <= kMaxTagLength &&
        IsMarkupTag(msg.substr(open + 1, close - open - 1))) {
      out.append(msg.substr(i, open - i));
      i = close + 1;
      continue;
    }
    // Not a tag: keep the text up to and including '<', then search on right after it.
    out.append(msg.substr(i, open + 1 - i));
    i = open + 1;
  }
  out.append(msg.substr(i));
  return out;
}

const char* LogKindName(LogKind k) {
  switch (k) {
    case LogKind::Log: return "log";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Exception: return "exception";
  }
  return "log";
}

void Log::Info(std::string_view m, std::string_view w) { Write(LogKind::Log, m, w); }
void Log::Warning(std::string_view m, std::string_view w) { Write(LogKind::Warning, m, w); }
void Log::Error(std::string_view m, std::string_view w) { Write(LogKind::Error, m, w); }
void Log::Exception(std::string_view m, std::string_view w) { Write(LogKind::Exception, m, w); }

void Log::Write(LogKind kind, std::string_view msg, std::string_view where) {
  // Copied before `recent` changes: msg may lie in it.
  WriteOwned(kind, std::string(msg), where);
}

void Log::WriteOwned(LogKind kind, std::string&& msg, std::string_view where) {
  LogState& s = S();
  // Both strings are owned by the entry before the history is trimmed, so `where` may point into
  // it.
  LogEntry entry{kind, std::move(msg), std::string(where)};
  s.counts[static_cast<int>(kind)]++;
  // Drops the oldest half at once, so the shift is paid once per 1000 entries rather than on each
  // one. At 2000 stored entries, 1000 go and the new one makes 1001. The counts are not reduced.
  if (s.recent.size() >= kRecentCapacity) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentCapacity / 2);
  s.recent.push_back(std::move(entry));
  // Relies on the LogKind values rising in severity.
  if (s.echo && static_cast<int>(kind) >= static_cast<int>(s.echo_minimum)) {
    const LogEntry& kept = s.recent.back();
    std::fprintf(stderr, "[%s] %s%s%s\n", LogKindName(kind), PlainLogText(kept.message).c_str(),
                 kept.where.empty() ? "" : " @ ", kept.where.c_str());
  }
  // The nested entry has been stored, counted and echoed by now; only its delivery to listeners is
  // skipped.
  if (s.in_listener) return;  // a listener that logs must not recurse
  // Some entries are big (a room load logs its whole file): the listeners' copy is made only when
  // someone listens. They get a copy since a listener that logs adds to (and may move) `recent`.
  if (s.listeners.empty()) return;
  const LogEntry e = s.recent.back();
  s.in_listener = true;
  // Iterating a copy lets a listener add or remove listeners; such a change takes effect from the
  // next entry.
  auto copy = s.listeners;
  for (auto& [id, l] : copy) {
    // A throwing listener must neither stop the others nor leave in_listener set, which would
    // silence later deliveries.
    try {
      l(e);
    } catch (...) {
    }
  }
  s.in_listener = false;
}

int Log::AddListener(Listener l) {
  int id = S().next_id++;
  S().listeners[id] = std::move(l);
  return id;
}
void Log::RemoveListener(int id) { S().listeners.erase(id); }
void Log::SetEcho(bool echo) { S().echo = echo; }
void Log::SetEchoMinimum(LogKind least) { S().echo_minimum = least; }
const std::vector<LogEntry>& Log::Recent() { return S().recent; }
void Log::ClearRecent() {
  S().recent.clear();
  for (auto& c : S().counts) c = 0;
}
size_t Log::CountOf(LogKind kind) { return S().counts[static_cast<int>(kind)]; }
void Log::AddStartHook(std::function<void()> hook) { S().start_hooks.push_back(std::move(hook)); }
void Log::RunStartHooks() {
  // Later calls do nothing, so a hook added after the first run is never called.
  if (S().started) return;
  S().started = true;
  for (auto& h : S().start_hooks) h();
}

}  // namespace eng
