#pragma once
// Coloured lines in the engine log ("<color=#RRGGBB>message</color>"), optionally copied into the
// log file (LogcatFile).
#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}

class MDebug {
 public:
  MDebug() = delete;
  // The colour as six upper-case hexadecimal digits (each channel x 255, rounded, clamped).
  static std::string Hex(eng::Color c);
  static std::string Colored(eng::Color c, const std::string& message);
  // With usingLogCat the file gets the line as from member "LogColor", line 712 (736 with a context
  // object), which also puts it in the engine log.
  static void LogColor(eng::Color c, const std::string& message, bool usingLogCat);
  static void LogColor(eng::Color c, const std::string& message, const eng::Object* context, bool usingLogCat);
  static void LogRed(const std::string& message, bool usingLogCat = false) { LogColor(kRed, message, usingLogCat); }
  static void LogYellow(const std::string& message, bool usingLogCat = false) { LogColor(kYellow, message, usingLogCat); }
  static void LogCyan(const std::string& message, bool usingLogCat = false) { LogColor(kCyan, message, usingLogCat); }
  static void LogRed(const std::string& m, const eng::Object* ctx, bool logcat = false) { LogColor(kRed, m, ctx, logcat); }
  static void LogYellow(const std::string& m, const eng::Object* ctx, bool logcat = false) { LogColor(kYellow, m, ctx, logcat); }
  static void LogCyan(const std::string& m, const eng::Object* ctx, bool logcat = false) { LogColor(kCyan, m, ctx, logcat); }
  // The editing tools' variants: nothing in the running game.
  static void LogRedEditor(const std::string&) {}
  static void LogYellowEditor(const std::string&) {}
  static void LogCyanEditor(const std::string&) {}

  static constexpr eng::Color kRed{1, 0, 0, 1};
  static constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr eng::Color kCyan{0, 1, 1, 1};
};
