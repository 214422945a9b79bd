#pragma once
// The developer text overlay: notices the developer tools print over the game (drawing them comes
// with the port shell's developer tools). Here: the messages kept and their clearing.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

class DebugTexter {
 public:
  DebugTexter() = delete;
  // The messages shown, oldest first.
  static inline std::vector<std::string> messages;
  // The colour ("rrggbb") of each message, in the same order.
  static inline std::vector<std::string> colours;
  // Empties the messages and blanks the text.
  static void Clear() {
    messages.clear();
    colours.clear();
  }
  // The debug notice channel: shows the message in the hex colour for `duration` seconds (the
  // overlay is drawn with the developer tools; here it is kept and written to the log). Filter code
  // 0 shows nothing; with ignore_duplicates a message already shown is not added again.
  static void Inform(const std::string& message, const std::string& hex_colour,
                     bool ignore_duplicates = false, bool ignore_director_mandate = false,
                     float duration = 4.f, int filter_code = 1) {
    (void)ignore_director_mandate;
    (void)duration;
    if (filter_code == 0) return;
    if (ignore_duplicates && std::find(messages.begin(), messages.end(), message) != messages.end()) return;
    messages.push_back(message);
    colours.push_back(hex_colour);
    eng::Log::Warning(message, "debug");
  }
};
