#pragma once
// The debug console's open state (the console itself comes with the developer tools). While it is
// open the input snapshot ignores every device.
class ConsoleToggler {
 public:
  ConsoleToggler() = delete;
  // The debug console is open.
  static inline bool consoleEnabled = false;
};
