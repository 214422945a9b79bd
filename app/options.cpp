/*
 * Turns command-line words into an Options value and supplies the help text and the default save
 * folder. ParseOptions walks the arguments once, left to right, then checks the options that
 * depend on one another. Failure is reported by an empty optional plus a message in the caller's
 * string; nothing here prints or exits. The help text repeats rules that the code below applies,
 * so the two have to change together.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace qm {

std::string UsageText() {
  return "usage: quillmere [--data DIR] [--save-dir DIR] [--room NAME] [--headless] [--frames N]\n"
         "                 [--seed N] [--screenshot FILE] [--input FILE] [--verbose]\n"
         "                 [--touch-controller]\n"
         "  --data DIR       game data folder (default: the bundled data/)\n"
         "  --save-dir DIR   persistent data folder for saves, settings, photos and the log\n"
         "                   (default: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere)\n"
         "  --room NAME      open the room NAME (its file Levels/NAME.xml) instead of the title room\n"
         "  --headless       run without a window (fixed frame delta); without a display the\n"
         "                   game runs headless by itself\n"
         "  --frames N       run N frames (fixed frame delta, also in the window) and exit; exit code 3\n"
         "                   when the room asked for failed to build. Without --room the count\n"
         "                   includes the start-up splash's 211 frames and the loading screen's 2\n"
         "                   (--input's frames do not)\n"
         "  --seed N         seed of the random source\n"
         "  --screenshot F   write the last frame to the PNG file F (with --frames; needs the window,\n"
         "                   so a display or a virtual one such as xvfb-run)\n"
         "  --input FILE     play the timed input of FILE: lines 'FRAME press ACTION' and\n"
         "                   'FRAME hold ACTION FRAMES' (e.g. '120 press confirm', '130 hold right 60',\n"
         "                   '140 hold \"Move Right\" 30'); FRAME counts from the main scene's first frame\n"
         "  --verbose        info lines on the terminal too (they always go to quillmere.log in the\n"
         "                   save folder); without it the terminal shows warnings and errors\n"
         "  --touch-controller  show the on-screen touch controller (the mouse and touches drive it;\n"
         "                   the setting TOUCH_CONTROLLER 1 does the same)\n"
         "In the window: F3 shows the debug overlay; the arrow keys move the camera while no\n"
         "player is shown (Shift: faster).\n";
}

// An environment variable that is set but empty counts as unset. With XDG_DATA_HOME=/d the result
// is /d/quillmere; with neither variable usable it is a folder relative to the working directory.
// The path is only built here, not created.
std::string DefaultSaveDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/quillmere";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/quillmere";
  return ".quillmere";
}

namespace {
template <class T>
bool ParseNumber(const std::string& s, T* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  // from_chars stops at the first character that doesn't fit, so the end check is what rejects
  // "12x", where it reads 12 and stops at the x. In that case *out has already been changed, so
  // callers must discard it on false. A number too large for T fails through ec.
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// Writes *error only on failure, so it must point to a string. A repeated option overwrites the
// earlier value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  // Takes i by reference so that the loop skips the value it consumes. The next word is taken
  // whatever it looks like: "--room --headless" names a room "--headless".
  auto need_value = [&](size_t& i, const std::string& opt) -> const std::string* {
    if (i + 1 >= args.size()) {
      *error = "option " + opt + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Parsing goes on after the help flag, so a later bad option still makes the whole call fail.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      o.data_dir = *v;
    } else if (a == "--save-dir") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      o.save_dir = *v;
    } else if (a == "--room") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      o.room = *v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--touch-controller") {
      o.touch_controller = true;
    } else if (a == "--input") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      o.input_file = *v;
    } else if (a == "--screenshot") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--frames") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      // Rejecting negatives here keeps a frame count below zero free to mean "not given" in the
      // check after the loop; 0 is accepted.
      if (!ParseNumber(*v, &o.frames) || o.frames < 0) {
        *error = "--frames needs a whole number of frames, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      auto* v = need_value(i, a);
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, &o.seed)) {
        *error = "--seed needs a whole number, got '" + *v + "'";
        return std::nullopt;
      }
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // These checks wait until every argument is read, so the options may come in any order.
  if (!o.screenshot.empty() && o.frames < 0) {
    *error = "--screenshot needs --frames N";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.headless) {
    *error = "--screenshot needs the window (leave out --headless)";
    return std::nullopt;
  }
  return o;
}

}  // namespace qm
