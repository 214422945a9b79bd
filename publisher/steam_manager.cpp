/*
 * Records the achievement indexes it is handed until the engine's forget hook clears them, and
 * builds achievement names in groups of 32: index 40 gives "NEW_ACHIEVEMENT_2_8", as 40 / 32 + 1
 * is 2 and 40 % 32 is 8.
 */
#include "publisher/steam_manager.h"

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/forget_hooks.h"

struct SteamManagerForget {
  static void Forget() { SteamManager::unlocked_.clear(); }
};

namespace {
[[maybe_unused]] const bool kUnlockedForgotten = eng::AddForgetHook(&SteamManagerForget::Forget);
}  // namespace

std::string SteamManager::GetAchievementName(int index) {
  return "NEW_ACHIEVEMENT_" + std::to_string(index / 32 + 1) + "_" + std::to_string(index % 32);
}

void SteamManager::UnlockAchievement(int cursor_index) {
  unlocked_.push_back(cursor_index);
  if (!QM2::save_file) return;
  try {
    (void)QM2::save_file->GetBoolByName("USING_CHEAT_MODS");
  } catch (const std::exception&) {
  }
}
