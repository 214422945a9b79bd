#pragma once
// The window's icon table, and the inline sprites of a text that it has no picture for.
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/window/icon_art.h"

namespace apptest {

// The icon table of the data (empty where it cannot be read).
inline eng::placeholder::IconArt Icons(eng::Engine& e) {
  const auto text = e.resources().LoadText("engine/icon_art.json");
  return text ? eng::placeholder::IconArt::FromJson(*text, "engine/icon_art.json")
              : eng::placeholder::IconArt{};
}

// The numbers of a text's "<sprite=N>" that have no icon in the font's sheet, each after a blank.
inline std::string SpritesWithoutIcon(const std::string& text, const eng::placeholder::IconArt& icons) {
  std::string bad;
  for (size_t at = text.find("<sprite="); at != std::string::npos; at = text.find("<sprite=", at + 1)) {
    const int n = std::atoi(text.c_str() + at + 8);
    if (!icons.TextSprite("Text/RichTextIcons", n)) bad += " " + std::to_string(n);
  }
  return bad;
}

}  // namespace apptest
