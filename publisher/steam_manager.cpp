#include "publisher/steam_manager.h"

#include "core/qm2.h"
#include "core/save_file.h"

std::string SteamManager::GetAchievementName(int index) {
  return "NEW_ACHIEVEMENT_" + std::to_string(index / 32 + 1) + "_" + std::to_string(index % 32);
}

void SteamManager::UnlockAchievement(int cursor_index) {
  (void)cursor_index;
  if (!QM2::save_file) return;
  try {
    (void)QM2::save_file->GetBoolByName("USING_CHEAT_MODS");
  } catch (const std::exception&) {
  }
}
