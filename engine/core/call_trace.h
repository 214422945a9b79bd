#pragma once
// The call trace of the running code, for error lines: one frame a line, innermost first, each line
// begun by a line break ("\n  at binary(function+0x1f) [0x…]"), names demangled. Frames up to and
// including the last one whose name holds `skip_through` are left out (the logging machinery), so
// the trace begins at the code that logged. Empty where the platform gives no trace (glibc's
// backtrace gives one; the executable must export its names for them to show).
#include <string>
#include <string_view>

namespace eng {

std::string CallTrace(std::string_view skip_through = {});

}  // namespace eng
