#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct Options {
  std::string data_dir;  // default: the bundled data/ folder
  std::string save_dir;  // default: $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere
  bool headless = false;
  int frames = -1;  // -1: run until quit
  uint32_t seed = 12345;
  std::string screenshot;           // PNG written after the last frame (window back end)
  std::optional<std::string> room;  // the room opened first; none: the title room ("game_start")
  std::string input_file;           // timed input played into the devices (app/input_script.h)
  bool verbose = false;             // info lines on the terminal too
  bool touch_controller = false;    // the on-screen controller shown at the desk
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();
// The default persistent data folder (XDG data home).
std::string DefaultSaveDir();

}  // namespace qm
