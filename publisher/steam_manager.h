#pragma once
// The PC store's achievement interface some game code still calls: inert on this platform.
#include <string>
#include <vector>

#include "engine/core/object.h"

class SteamManager : public eng::Component {
 public:
  // Always false: no PC store is present.
  static bool Initialized() { return false; }
  // "NEW_ACHIEVEMENT_" + (index / 32 + 1) + "_" + (index mod 32).
  static std::string GetAchievementName(int index);
  // Reads the save model's "USING_CHEAT_MODS"; no store is told. The badge indexes it was handed
  // are kept, in order, for the engine's run (forgotten with it).
  static void UnlockAchievement(int cursor_index);
  static const std::vector<int>& UnlockedThisRun() { return unlocked_; }
  // Always "CHINESE" on this platform.
  static std::string GetUILanguage() { return "CHINESE"; }

 private:
  static inline std::vector<int> unlocked_;
  friend struct SteamManagerForget;
};
