/*
 * Wraps messages in colour tags and sends them to the log file or the engine log; the overload
 * taking a context object always writes to the engine log itself.
 */
#include "port/m_debug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "port/logcat_file.h"

std::string MDebug::Hex(eng::Color c) {
  // Clamping after rounding keeps each channel at two digits, so six digits and the terminator fit
  // buf. Yellow's 0.92156863 x 255 gives 235, "EB".
  auto ch = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255.f)), 0, 255); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}

std::string MDebug::Colored(eng::Color c, const std::string& message) {
  return "<color=#" + Hex(c) + ">" + message + "</color>";
}

void MDebug::LogColor(eng::Color c, const std::string& message, bool usingLogCat) {
  const std::string text = Colored(c, message);
  if (usingLogCat)
    LogcatFile::Log(text, true, "LogColor", 712);
  else
    eng::Log::Info(text, "MDebug");
}

void MDebug::LogColor(eng::Color c, const std::string& message, const eng::Object* context, bool usingLogCat) {
  const std::string text = Colored(c, message);
  eng::Log::Info(text, context ? context->name() : "MDebug");
  if (usingLogCat) LogcatFile::Log(text, false, "LogColor", 736);
}
