// A fuzz target with planted faults for the seed replay's own tests: the input's first word picks
// the fault, any other input is read without one.
#include <chrono>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>

namespace {
volatile int sink = 0;
int* volatile dropped = nullptr;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.starts_with("crash")) std::raise(SIGSEGV);
  if (text.starts_with("hang"))
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (text.starts_with("overflow")) {
    volatile int big = INT_MAX;
    sink = big + static_cast<int>(size);  // signed overflow
  }
  if (text.starts_with("leak")) {
    dropped = new int[16];
    dropped = nullptr;
  }
  if (text.starts_with("overread")) sink = data[size];
  if (text.starts_with("allocate")) {
    const size_t bytes = size_t{400} << 20;
    char* block = new char[bytes];
    std::memset(block, 1, bytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sink = block[bytes / 2];
    delete[] block;
  }
  return 0;
}
