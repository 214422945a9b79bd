#pragma once
// The platform's user-interface language as the game asks for it.
#include <string>

class SteamManager {
 public:
  SteamManager() = delete;
  // Always "CHINESE" on this platform.
  static std::string GetUILanguage() { return "CHINESE"; }
};
