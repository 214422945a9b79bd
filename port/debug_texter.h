#pragma once
// The developer text overlay: notices the developer tools print over the game (drawing them comes
// with the port shell's developer tools). Here: the messages kept, adding and clearing them.
#include <string>
#include <vector>

class DebugTexter {
 public:
  DebugTexter() = delete;
  // The messages shown, oldest first.
  static inline std::vector<std::string> messages;
  // Empties the messages and blanks the text.
  static void Clear() { messages.clear(); }
  // Adds a notice; filter code 0 shows nothing, and with ignore_duplicates a message shown already
  // is not added again. (Colour, duration and the director's mandate are for the drawing.)
  static void Inform(const std::string& message, const std::string& hex_color, bool ignore_duplicates,
                     bool ignore_director_mandate, float duration, int filter_code) {
    (void)hex_color;
    (void)ignore_director_mandate;
    (void)duration;
    if (filter_code == 0) return;
    if (ignore_duplicates)
      for (const std::string& m : messages)
        if (m == message) return;
    messages.push_back(message);
  }
};
