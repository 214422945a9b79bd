#pragma once
// Detects an outside mod loader loaded into the running game, so that game input can be ignored
// while the loader's own in-game menu is open.
//
// A loader is a shared library loaded into the process whose file name contains kLoaderModuleName;
// its menu is the C function kMenuOpenedSymbol (bool(), true while the menu is open) that it
// exports. Nothing is loaded or called here beyond that one query of an already loaded module.
#include <string_view>

class ModManagerDetector {
 public:
  ModManagerDetector() = delete;

  static constexpr std::string_view kLoaderModuleName = "modmanager";
  static constexpr const char* kMenuOpenedSymbol = "ModManagerMenuOpened";

  using MenuOpenedFn = bool (*)();
  // The loader's menu query, or null when no loader was found.
  static inline MenuOpenedFn modManagerUIType = nullptr;

  // Looks through the loaded code modules for the loader and remembers its menu query.
  static void Initialize();
  // False when no loader was found; otherwise whether its menu reports itself open.
  static bool IsModManagerMenuOpen();
};
