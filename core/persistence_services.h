#pragma once
// What the save text, the settings, game over and the save point call on the services of higher
// layers.
//
// Each interface is implemented by the service named beside it, which stores itself in its QM2
// field and in the matching pointer of QM2::services (the block marked "save text, storage, game
// over and save point" in core/services.h; QM2::Register fills both). A pointer left null means the
// service is not in the scene: its part of the work is skipped (displays, sounds, covers) and logged
// where the game would visibly miss it.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace eng {
class Transform;
}

// The player's palette groups (IVizuScript::ChangePaletteAndStats).
enum class VIZU_PALETTE_GROUP : int {
  ARMOR = 0,
  BAT = 1,
  HAIR = 2,
  SKIN = 3,
  SLINGSHOT = 4,
  SPEAR = 5,
  FISHING_ROD = 6,
  COOK_WARE = 7,
  CROSSBOW = 8,
  LAMP = 9,
};
inline constexpr std::array<std::string_view, 10> VIZU_PALETTE_GROUP_names{
    "ARMOR", "BAT", "HAIR", "SKIN", "SLINGSHOT", "SPEAR", "FISHING_ROD", "COOK_WARE", "CROSSBOW", "LAMP"};

// The row of each of the player's colours in its palette texture (IVizuScript::ChangeColorsOnly);
// row 0 has no name.
enum class VIZU_PALETTLE_INDEX : int {
  LAMP_SHADE_3 = 1,
  COOK_DARK = 2,
  COOK_LIGHT = 3,
  LAMP_SHADE_1 = 4,
  LAMP_SHADE_2 = 5,
  LURE_BASE = 6,
  BENTO_BOX_LIGHT = 7,
  SLING_MAIN = 8,
  BOW_CURVE = 9,
  BOW_BASE = 10,
  ROD_MAIN = 11,
  SKIN_DARK = 12,
  ARMOR_DARK = 13,
  BAT_DARK = 14,
  BAT_LIGHT = 15,
  ARMOR_LIGHT = 16,
  ROD_BANDS = 17,
  SKIN_LIGHT = 18,
  LURE_OUTLINE = 19,
  EXTRA_A = 20,
  EXTRA_B = 21,
  EXTRA_C = 22,
  DRINKING = 23,
  SLING_BANDS = 24,
  BOW_RETICULE = 25,
  SLING_STRING = 26,
  PANTS_COLOR = 27,
  LURE_HOOK = 28,
  EYE = 29,
  HAIR = 30,
  BENTO_BOX_DARK = 31,
};
// Indexed by value; row 0 has no name (its entry is empty).
inline constexpr std::array<std::string_view, 32> VIZU_PALETTLE_INDEX_names{"",
                                                                            "LAMP_SHADE_3",
                                                                            "COOK_DARK",
                                                                            "COOK_LIGHT",
                                                                            "LAMP_SHADE_1",
                                                                            "LAMP_SHADE_2",
                                                                            "LURE_BASE",
                                                                            "BENTO_BOX_LIGHT",
                                                                            "SLING_MAIN",
                                                                            "BOW_CURVE",
                                                                            "BOW_BASE",
                                                                            "ROD_MAIN",
                                                                            "SKIN_DARK",
                                                                            "ARMOR_DARK",
                                                                            "BAT_DARK",
                                                                            "BAT_LIGHT",
                                                                            "ARMOR_LIGHT",
                                                                            "ROD_BANDS",
                                                                            "SKIN_LIGHT",
                                                                            "LURE_OUTLINE",
                                                                            "EXTRA_A",
                                                                            "EXTRA_B",
                                                                            "EXTRA_C",
                                                                            "DRINKING",
                                                                            "SLING_BANDS",
                                                                            "BOW_RETICULE",
                                                                            "SLING_STRING",
                                                                            "PANTS_COLOR",
                                                                            "LURE_HOOK",
                                                                            "EYE",
                                                                            "HAIR",
                                                                            "BENTO_BOX_DARK"};

// ScreenCoversLogic::MENU_VIZU_ACTION: what the menu picture of the player does.
enum class ScreenCoversLogic_MENU_VIZU_ACTION : int { SHOW_VIZU_FALLING = 0, FADE_VIZU_OUT = 1 };

// The global music and effects volumes, MusicPlayerLogic::ALL_BGM_VOL and SoundGenerator::ALL_SFX_VOL.
// They are kept here because the settings text restores them at start-up, before any song plays;
// the audio classes name them as their own static fields
// (`static inline float& ALL_SFX_VOL = GlobalVolumes::ALL_SFX_VOL;`).
struct GlobalVolumes {
  static inline float ALL_BGM_VOL = 0.7f;
  static inline float ALL_SFX_VOL = 1.f;
};

// LevelBuildLogic (level/level_build_logic.h): the room state the save text carries.
class IPersistLevelState {
 public:
  virtual ~IPersistLevelState() = default;
  // level_name: the current room, lower case.
  virtual std::string GetLevelName() const = 0;
  // The static level_hover_warp: the room remembered for the hover warp (may be empty).
  virtual std::string GetLevelHoverWarp() const = 0;
  virtual void SetLevelHoverWarp(const std::string& level) = 0;
  // For "lighting_effects": stores the flag in OPT_LIGHTING_DISABLED and applies it; other names do
  // nothing. `enabled` carries the "disabled" sense.
  virtual void VideoSettings_Set(std::string_view setting_name, bool enabled) = 0;
};

// The player component (IVizuScript operations that the save text uses).
class IPersistPlayer {
 public:
  virtual ~IPersistPlayer() = default;
  virtual void ChangePaletteAndStats(VIZU_PALETTE_GROUP palette_part, int configuration, bool from_death) = 0;
  virtual void EnableAbilitiesBasedOnInv(std::span<const int> status_inv) = 0;
  virtual void FinishColorSwap() = 0;
  virtual eng::Vec2 GetHoverWarpVizuPosition() const = 0;
  virtual void SetHoverWarpVizuPosition(eng::Vec2 position) = 0;
};

// VizuInteracter (player/vizu_interacter.h): writes of the player's live statistics.
class IPersistPlayerVitals {
 public:
  virtual ~IPersistPlayerVitals() = default;
  virtual void SetHp(int hp) = 0;
  virtual void SetMaxHp(int max_hp) = 0;
  virtual void SetStamina(float stamina) = 0;
  virtual void SetMaxStamina(float max_stamina) = 0;
};

// HeartHudLogic (ui/): the hearts display.
class IPersistHeartHud {
 public:
  virtual ~IPersistHeartHud() = default;
  virtual void J_UpdateHealth(int new_hp_val, int max_hp, bool shake, bool from_file_open) = 0;
};

// StaminaHudLogic (ui/): the stamina bar.
class IPersistStaminaHud {
 public:
  virtual ~IPersistStaminaHud() = default;
  virtual void J_InitializeStaminaHud(float player_max_stamina) = 0;
};

// DirectorLogic (script/director_logic.h).
class IPersistDirector {
 public:
  virtual ~IPersistDirector() = default;
  // Forbids pausing and menus for `lock_out_duration` seconds of unscaled time.
  virtual void DisallowPausingAndMenus(float lock_out_duration) = 0;
  // Empties the script's integer variables.
  virtual void ClearVariableIntegerMap() = 0;
  // Starts the script line `speech_id` (ids from DB::GetLine).
  virtual void StartCommand(int speech_id, eng::Transform* npc_transform, bool take_control_away) = 0;
  // Picks the fonts and language parameters for DB::GAME_LANGUAGE.
  virtual void SetFontAssociatedParameters() = 0;
};

// SoundGenerator (effects/sound_generator.h): what game over does to the sound.
class IPersistSound {
 public:
  virtual ~IPersistSound() = default;
  virtual void ForceStopOcarina() = 0;
  // With no name and adjust_all_songs: sets every playing song's goal volume and change rate.
  virtual void AdjustMusicVolume(const std::string& music_name, float new_goal_volume, float vol_change_rate,
                                 bool restart_song, bool adjust_all_songs) = 0;
};

// MoneyScreenHudLogic (ui/money_screen_hud_logic.h).
class IPersistMoneyCounter {
 public:
  virtual ~IPersistMoneyCounter() = default;
  // Stops the counter's counting sound.
  virtual void ForceSilent() = 0;
};

// ScreenCoversLogic (effects/): the cinematic bars, the haze tint and the menu picture of the player.
class IPersistScreenCovers {
 public:
  virtual ~IPersistScreenCovers() = default;
  virtual void BlackBarsMove(float new_screen_coverage_ratio, float time_to_move, float bars_alpha,
                             eng::Ease ease) = 0;
  virtual void AnimateMenuVizu(ScreenCoversLogic_MENU_VIZU_ACTION action) = 0;
  virtual void DisableMenuVizuSprite() = 0;
  virtual void CancelHazeScreen() = 0;
  virtual void HazeScreen(const std::string& haze_screen_color, float alpha, float transition_time,
                          float hold_time) = 0;
  // The haze's alpha now (0 while no haze tints the screen).
  virtual float HazeAlpha() const { return 0.f; }
};

// LightEngine (effects/): the top tile layer's opacity.
class IPersistLights {
 public:
  virtual ~IPersistLights() = default;
  virtual void SetTopTileLayerAlpha(float new_alpha_value, float duration, bool set_immediately) = 0;
};
