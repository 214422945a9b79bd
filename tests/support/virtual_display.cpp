#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace qmtest {

namespace {

pid_t g_xvfb = -1;
bool g_ready = false;

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string d;
  while (std::getline(dirs, d, ':')) {
    std::filesystem::path p = std::filesystem::path(d) / "Xvfb";
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

void StopXvfb() {
  if (g_xvfb > 0) {
    ::kill(g_xvfb, SIGTERM);
    int status = 0;
    ::waitpid(g_xvfb, &status, 0);
    g_xvfb = -1;
  }
}

// The steady-clock second the running window test asked for the display at; 0 while no window
// test runs. The watchdog measures each window test alone: other tests of the same program (a long
// play-through, a whole program run in one process) are not its business.
std::atomic<int64_t> g_window_test_since{0};

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int kWindowTestLimitSeconds = 600;

class WindowTestEnd : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { g_window_test_since = 0; }
};

// No window test may hang the suite: one that runs ten minutes ends the process. The limit is a
// hang guard, far above what a window test takes on a busy machine under the sanitizers (a slowed
// window's play-through runs two minutes there beside a full build).
void WatchWindowTests() {
  static const bool started = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowTestEnd);
    std::thread([] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int64_t since = g_window_test_since;
        if (since != 0 && NowSeconds() - since >= kWindowTestLimitSeconds) break;
      }
      std::fprintf(stderr, "window tests: watchdog ended the test process after a window test ran %d s\n",
                   kWindowTestLimitSeconds);
      StopXvfb();
      std::_Exit(3);
    }).detach();
    return true;
  }();
  (void)started;
  g_window_test_since = NowSeconds();
}

class DisplayEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { StopXvfb(); }
};

const bool g_registered = [] {
  ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
  return true;
}();

}  // namespace

bool EnsureVirtualDisplay(std::string* why, bool* missing) {
  (void)g_registered;
  *missing = false;
  WatchWindowTests();
  if (g_ready) return true;
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    *missing = true;
    *why = "Xvfb is not installed (scripts/setup installs it)";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    *why = "pipe failed";
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    *why = "fork failed";
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // The server ends with the test process, even one that crashed, and keeps its chatter and
    // the test's output pipe to itself (a server left holding the pipe would stall the runner).
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(fds[1]);
  g_xvfb = pid;
  // The server writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::poll(&p, 1, 200) > 0) {
      char buf[32];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    StopXvfb();
    *why = "Xvfb gave no display number within 20 s";
    return false;
  }
  ::setenv("DISPLAY", (":" + number).c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  g_ready = true;
  return true;
}

}  // namespace qmtest

// Under AddressSanitizer: the system's OpenGL stack (Mesa's driver, unloaded with the display, and
// D-Bus) keeps a few kilobytes at exit that the leak checker cannot even name. Memory errors are
// still caught; only the leak report is off, for the test programs that open windows (this file is
// linked only into those).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
