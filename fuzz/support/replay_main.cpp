// The seed replay of a fuzz target in the test build: the target's LLVMFuzzerTestOneInput linked
// with this main instead of libFuzzer's driver, fed every file of the folders and files named on
// the command line, one after the other, as the fuzzer replays a corpus.
//
//   fuzz_<name> [-timeout=S] [-rss_limit_mb=M] FOLDER_OR_FILE...
//
// The seeds run in a child process; the parent names the seed the child was on when it died: a
// crash (any signal), a sanitizer report (they end the process), a seed running longer than S
// seconds (default 10) or the child holding more than M MB (default 2560) fails the run with exit
// code 1 and the line "replay: FAILED on seed FILE: ...". Under AddressSanitizer a seed that leaks
// fails too (checked after each seed that leaves more allocations than it frees), and so does a
// single allocation larger than M MB.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

// The sanitizer runtime's calls, there only in a sanitizer build.
extern "C" __attribute__((weak)) int __lsan_do_recoverable_leak_check();
extern "C" __attribute__((weak)) void __sanitizer_print_stack_trace();
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_REPLAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_REPLAY_ASAN 1
#endif
#if !defined(QM_REPLAY_ASAN)
// A target may send the sanitizers' reports elsewhere while it captures the standard error stream;
// without a sanitizer there is nothing to send.
extern "C" void __sanitizer_set_report_fd(void*) {}
#endif

namespace {

namespace fs = std::filesystem;

// The child's exit codes for the faults it finds itself.
constexpr int kExitCannotRead = 3, kExitAllocation = 71, kExitLeak = 72;

struct Options {
  double timeout_s = 10;
  long rss_limit_mb = 2560;
  std::vector<std::string> seeds;
};

bool ReadFlag(const char* arg, const char* name, double& value) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  char* end = nullptr;
  value = std::strtod(arg + n + 1, &end);
  if (end == arg + n + 1 || *end != '\0' || value <= 0) {
    std::fprintf(stderr, "replay: bad value in %s\n", arg);
    std::exit(2);
  }
  return true;
}

// The seeds of the arguments: a file is a seed, a folder gives every file below it in name order.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    double v = 0;
    if (ReadFlag(arg, "-timeout", v)) {
      o.timeout_s = v;
      continue;
    }
    if (ReadFlag(arg, "-rss_limit_mb", v)) {
      o.rss_limit_mb = static_cast<long>(v);
      continue;
    }
    if (arg[0] == '-') {
      std::fprintf(stderr, "replay: unknown option %s\n", arg);
      return false;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<std::string> files;
      for (const auto& e : fs::recursive_directory_iterator(arg, ec))
        if (e.is_regular_file()) files.push_back(e.path().string());
      if (ec) {
        std::fprintf(stderr, "replay: cannot read the folder %s: %s\n", arg, ec.message().c_str());
        return false;
      }
      std::sort(files.begin(), files.end());
      o.seeds.insert(o.seeds.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(arg, ec)) {
      o.seeds.push_back(arg);
    } else {
      std::fprintf(stderr, "replay: no seed file or folder %s\n", arg);
      return false;
    }
  }
  return true;
}

// ---- the child: runs the seeds ----

long g_malloc_limit = 0;
std::atomic<long> g_mallocs{0}, g_frees{0};

void MallocHook(const volatile void*, size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  const long limit = g_malloc_limit;
  if (limit > 0 && size > static_cast<size_t>(limit)) {
    g_malloc_limit = 0;  // the report itself allocates
    std::fprintf(stderr, "replay: out of memory: one allocation of %zu bytes (limit %ld MB)\n", size,
                 limit >> 20);
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    std::_Exit(kExitAllocation);
  }
}
void FreeHook(const volatile void*) { g_frees.fetch_add(1, std::memory_order_relaxed); }

// Clears the stack below the caller, so that a pointer a seed left there does not hide its leak.
__attribute__((noinline)) void WipeStack() {
  volatile char area[1 << 16];
  for (size_t i = 0; i < sizeof area; ++i) area[i] = 0;
}

// Tells the parent which seed runs next (its index), or that every seed ran (-1).
void Announce(int fd, int32_t index) {
  if (::write(fd, &index, sizeof index) != sizeof index) std::_Exit(kExitCannotRead);
}

[[noreturn]] void RunSeeds(const Options& o, int report_fd, int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  const bool leak_checks =
      __lsan_do_recoverable_leak_check && __sanitizer_install_malloc_and_free_hooks;
  if (leak_checks) {
    g_malloc_limit = o.rss_limit_mb << 20;
    __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
  }
  for (size_t i = 0; i < o.seeds.size(); ++i) {
    const std::string& path = o.seeds[i];
    Announce(report_fd, static_cast<int32_t>(i));
    std::fprintf(stderr, "replay: running %s\n", path.c_str());
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
      std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
      std::_Exit(kExitCannotRead);
    }
    // A buffer of exactly the input's size, so that a read past its end is caught.
    const long mallocs_before = g_mallocs.load(), frees_before = g_frees.load();
    std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    data.reset();
    if (leak_checks && g_mallocs.load() - mallocs_before > g_frees.load() - frees_before &&
        (WipeStack(), __lsan_do_recoverable_leak_check())) {
      std::_Exit(kExitLeak);
    }
  }
  Announce(report_fd, -1);
  std::fflush(nullptr);
  std::exit(0);  // the sanitizer's checks at exit still fail the run
}

// ---- the parent: watches the child ----

long ResidentMb(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long pages_total = 0, pages_resident = 0;
  if (!(statm >> pages_total >> pages_resident)) return 0;
  return pages_resident * (::sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) return 2;
  const char* target = argv[0];
  if (const char* slash = std::strrchr(target, '/')) target = slash + 1;
  if (o.seeds.empty()) {
    std::fprintf(stderr, "replay: %s: FAILED: no seeds\n", target);
    return 1;
  }

  int fds[2];
  if (::pipe(fds) != 0) {
    std::perror("replay: pipe");
    return 3;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("replay: fork");
    return 3;
  }
  if (child == 0) {
    ::close(fds[0]);
    RunSeeds(o, fds[1], argc, argv);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);

  using Clock = std::chrono::steady_clock;
  const auto run_start = Clock::now();
  auto seed_start = run_start;
  int32_t current = -2;  // -2: before the first seed, -1: after the last
  std::string problem;
  auto last_rss_check = run_start;
  for (bool open = true; open;) {
    pollfd p{fds[0], POLLIN, 0};
    ::poll(&p, 1, 100);
    for (int32_t index; ;) {
      const ssize_t n = ::read(fds[0], &index, sizeof index);
      if (n == sizeof index) {
        current = index;
        seed_start = Clock::now();
        continue;
      }
      if (n == 0) open = false;  // the child has ended
      break;
    }
    if (!open) break;
    const auto now = Clock::now();
    if (current >= 0 && std::chrono::duration<double>(now - seed_start).count() > o.timeout_s) {
      char text[80];
      std::snprintf(text, sizeof text, "timeout: the seed ran more than %g s", o.timeout_s);
      problem = text;
      ::kill(child, SIGKILL);
      break;
    }
    if (now - last_rss_check >= std::chrono::milliseconds(100)) {
      last_rss_check = now;
      const long mb = ResidentMb(child);
      if (mb > o.rss_limit_mb) {
        problem = "out of memory: " + std::to_string(mb) + " MB resident (limit " +
                  std::to_string(o.rss_limit_mb) + " MB)";
        ::kill(child, SIGKILL);
        break;
      }
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - run_start).count();
  if (problem.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0 && current == -1) {
    std::fprintf(stderr, "replay: %s: %zu seeds pass (%.1f s)\n", target, o.seeds.size(), seconds);
    return 0;
  }
  if (problem.empty()) {
    if (WIFSIGNALED(status))
      problem = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                strsignal(WTERMSIG(status)) + ")";
    else if (WEXITSTATUS(status) == kExitAllocation)
      problem = "out of memory: one allocation larger than " + std::to_string(o.rss_limit_mb) + " MB";
    else if (WEXITSTATUS(status) == kExitLeak)
      problem = "the seed leaks memory";
    else if (WEXITSTATUS(status) == kExitCannotRead)
      problem = "the seed cannot be read";
    else
      problem = "exit code " + std::to_string(WEXITSTATUS(status));
  }
  if (current >= 0)
    std::fprintf(stderr, "replay: %s: FAILED on seed %s: %s\n", target, o.seeds[current].c_str(),
                 problem.c_str());
  else if (current == -1)
    std::fprintf(stderr, "replay: %s: FAILED after its last seed, at exit (a leak or a destructor): %s\n",
                 target, problem.c_str());
  else
    std::fprintf(stderr, "replay: %s: FAILED before its first seed: %s\n", target, problem.c_str());
  return 1;
}
