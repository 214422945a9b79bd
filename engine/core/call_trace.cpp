/*
 * Captures the stack through glibc, demangles each frame's symbol where it can, and joins the
 * frames left after the skip text into one string.
 */
#include "engine/core/call_trace.h"

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <cxxabi.h>
#include <execinfo.h>
#endif

namespace eng {

std::string CallTrace(std::string_view skip_through) {
  std::string out;
#if defined(__GLIBC__)
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int n = backtrace(frames, kMaxFrames);
  char** names = backtrace_symbols(frames, n);
  if (!names) return out;
  // A frame line reads "binary(mangled+0x1f) [0x…]": the mangled part is written demangled.
  std::vector<std::string> lines;
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    std::string line = names[i];
    const size_t open = line.find('(');
    const size_t plus = open == std::string::npos ? std::string::npos : line.find('+', open);
    // In "app(_Z1fv+0x1f)" open is 3 and plus is 9, so five characters are taken; "app(+0x1f)" has
    // no name and stays as it is.
    if (plus != std::string::npos && plus > open + 1) {
      const std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
      if (status == 0 && plain) line = line.substr(0, open + 1) + plain + line.substr(plus);
      std::free(plain);
    }
    lines.push_back(std::move(line));
  }
  // One free releases the array and its strings together, so the lines had to be copied first.
  std::free(names);
  size_t first = 0;
  // Later matches overwrite earlier ones: hits at 0 and 2 give 3, and no hit keeps every line.
  if (!skip_through.empty())
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(skip_through) != std::string::npos) first = i + 1;
  for (size_t i = first; i < lines.size(); ++i) out += "\n  at " + lines[i];
#else
  (void)skip_through;
#endif
  return out;
}

}  // namespace eng
