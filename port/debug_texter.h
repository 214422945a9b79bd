#pragma once
// The developer text overlay: notices the developer tools print over the game (drawing them comes
// with the port shell's developer tools). Here: the messages kept and their clearing.
#include <string>
#include <vector>

class DebugTexter {
 public:
  DebugTexter() = delete;
  // The messages shown, oldest first.
  static inline std::vector<std::string> messages;
  // Empties the messages and blanks the text.
  static void Clear() { messages.clear(); }
};
