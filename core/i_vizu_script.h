#pragma once
// IVizuScript: the player's outer command and query interface (QM2::vizu_script), with the
// command and mode enumerations every subsystem sends. The player component is its only
// implementer.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/i_vizu_jumpable.h"
#include "core/persistence_services.h"
#include "core/vizu_query_status.h"

namespace eng {
class Object;
class Transform;
class Texture2D;
}  // namespace eng
class LiftableMover;
class FishLureLogic;

// The player's objects other subsystems ask for (IVizuScript::GetVizuObject).
enum class VIZU_OBJ_REQ : int { GAME_OBJ = 0, HURTBOX_GAME_OBJ = 1, Q1_JAVELIN_TOOL = 2, ITEM_SPRITE = 3 };
inline constexpr std::array<std::string_view, 4> VIZU_OBJ_REQ_names{"GAME_OBJ", "HURTBOX_GAME_OBJ",
                                                                    "Q1_JAVELIN_TOOL", "ITEM_SPRITE"};

// The player's numbers other subsystems ask for (IVizuScript::QueryFloat).
enum class VIZU_QUERY_FLOAT : int { STANDING_HEIGHT = 0, SMALL_STANDING_HEIGHT = 1, VX = 2, VY = 3 };
inline constexpr std::array<std::string_view, 4> VIZU_QUERY_FLOAT_names{"STANDING_HEIGHT",
                                                                        "SMALL_STANDING_HEIGHT", "VX", "VY"};

// VizuInteracter::STAT_UPGRADE: the permanent stat upgrades (IVizuScript::ApplyVizuUpgrade).
enum class VizuInteracter_STAT_UPGRADE : int { HEALTH_UPGRADE = 0, STAMINA_UPGRADE = 1, BATTERY_UPGRADE = 2 };
inline constexpr std::array<std::string_view, 3> VizuInteracter_STAT_UPGRADE_names{
    "HEALTH_UPGRADE", "STAMINA_UPGRADE", "BATTERY_UPGRADE"};

// The arrival mode the hero takes when a room is ready.
enum class VIZU_MODE : int {
  DEFAULT = 0,
  MAP_MODE = 1,
  TINY = 2,
  SWIMMING = 3,
  SLEEPING = 4,
  SLEEPING_LIGHT = 5,
  SLEEPING_LIGHT_STATUE = 6,
  DISABLED = 7,
};
inline constexpr std::array<std::string_view, 8> VIZU_MODE_names{
    "DEFAULT", "MAP_MODE", "TINY", "SWIMMING", "SLEEPING", "SLEEPING_LIGHT", "SLEEPING_LIGHT_STATUE",
    "DISABLED"};

// The player's numbered commands (scripts reach every member by name).
enum class VIZU_CMD : int {
  TWEEN_SHAKE_ZERO = 0,
  TWEEN_SWEAT_DROPS = 1,
  RESET = 2,
  SET_VIZU_MODE = 3,
  SLOW_DESCENT = 4,
  FACE_LEFT = 5,
  FACE_RIGHT = 6,
  LIFT_CONNECTION_BROKE = 7,
  LIFT_BOX_HIGH_ENUF = 8,
  LIFT_CARRY_SUCCESSFUL = 9,
  LIFT_DROPPING_PT1 = 10,
  LIFT_DROPPING_PT2 = 11,
  TOUCH_WATER = 12,
  EXITED_WATER = 13,
  SET_LIGHT_MAX_LVL = 14,
  EXTINGUISH_LIGHT = 15,
  EXTINGUISH_LIGHT_SILENT = 16,
  VIZU_ZOVI = 17,
  VIZU_ALL_BRIGHT = 18,
  PERFORM_COOKING = 19,
  COOKING_SUCCESS = 20,
  COOKING_FAIL = 21,
  INTERRUPT_QUIT_COOKING = 22,
  REELING_FISH = 23,
  PUT_AWAY_FISH_ROD = 24,
  CAUGHT_FISH = 25,
  FISH_WON_MINIGAME = 26,
  FISHING_DEPLETED_STAMINA = 27,
  INTERRUPT_QUIT_FISHING = 28,
  OPEN_REMOTE_CONTROLS_NO_GRAV = 29,
  EXIT_REMOTE_CONTROLS = 30,
  EXIT_REMOTE_CONTROLS_WITH_JUMP = 31,
  MOVE_TO_SPEAK_WITH_NPC = 32,
  RESPECT_BOW = 33,
  PLAY_IDLE = 34,
  COWERING = 35,
  PANSELO_SONG_RESET = 36,
  WOBBLE = 37,
  FULL_RECOVERY = 38,
  SPA_RECOVERY = 39,
  APPLY_ATK_BUFF = 40,
  STATUS_BUFF_RESETS = 41,
  TELEPORT_1 = 42,
  TELEPORT_2 = 43,
  DISPLAY_ITEM = 44,
  STOP_DISPLAY_ITEM = 45,
  SET_VIZU_VY = 46,
  SET_VIZU_VX = 47,
  UNSTICK_ENEMY_COLLISIONS = 48,
  SHOCK_WAVE_STUN = 49,
  COMBOED_EATENED = 50,
  UNCOMBOED_SPAT_OUT = 51,
  KO_CUTSCENE_FLOOR_INVINCIBLE = 52,
  KO_FROM_TELEPORT = 53,
  FALL_OFF_SCREEN_DMG = 54,
  MASH_A_SWALLOWED_1 = 55,
  MASH_A_SWALLOWED_2 = 56,
  PREVENT_DOOR_UP_SPAM = 57,
  TOGGLE_GOD_MODE = 58,
  ACCESS_MESSAGE = 59,
  ACCESS_ATK_STAMINA = 60,
  ACCESS_ENERGY = 61,
  ACCESS_INSTANT_EAT = 62,
  ACCESS_COOKING_HALF = 63,
  ACCESS_Hegemony = 64,
  ACCESS_FISHING_NORM = 65,
  ACCESS_COMBO_GUARD = 66,
  ACCESS_BUBBLE_TILT = 67,
  ACCESS_SCREEN_SHAKE = 68,
  ACCESS_NO_DMG_DEGRADE = 69,
  ACCESS_TYPE_B_CHARGE = 70,
  HALF_HEAL = 71,
  RESET_SPRITE = 72,
};
inline constexpr std::array<std::string_view, 73> VIZU_CMD_names{
    "TWEEN_SHAKE_ZERO",
    "TWEEN_SWEAT_DROPS",
    "RESET",
    "SET_VIZU_MODE",
    "SLOW_DESCENT",
    "FACE_LEFT",
    "FACE_RIGHT",
    "LIFT_CONNECTION_BROKE",
    "LIFT_BOX_HIGH_ENUF",
    "LIFT_CARRY_SUCCESSFUL",
    "LIFT_DROPPING_PT1",
    "LIFT_DROPPING_PT2",
    "TOUCH_WATER",
    "EXITED_WATER",
    "SET_LIGHT_MAX_LVL",
    "EXTINGUISH_LIGHT",
    "EXTINGUISH_LIGHT_SILENT",
    "VIZU_ZOVI",
    "VIZU_ALL_BRIGHT",
    "PERFORM_COOKING",
    "COOKING_SUCCESS",
    "COOKING_FAIL",
    "INTERRUPT_QUIT_COOKING",
    "REELING_FISH",
    "PUT_AWAY_FISH_ROD",
    "CAUGHT_FISH",
    "FISH_WON_MINIGAME",
    "FISHING_DEPLETED_STAMINA",
    "INTERRUPT_QUIT_FISHING",
    "OPEN_REMOTE_CONTROLS_NO_GRAV",
    "EXIT_REMOTE_CONTROLS",
    "EXIT_REMOTE_CONTROLS_WITH_JUMP",
    "MOVE_TO_SPEAK_WITH_NPC",
    "RESPECT_BOW",
    "PLAY_IDLE",
    "COWERING",
    "PANSELO_SONG_RESET",
    "WOBBLE",
    "FULL_RECOVERY",
    "SPA_RECOVERY",
    "APPLY_ATK_BUFF",
    "STATUS_BUFF_RESETS",
    "TELEPORT_1",
    "TELEPORT_2",
    "DISPLAY_ITEM",
    "STOP_DISPLAY_ITEM",
    "SET_VIZU_VY",
    "SET_VIZU_VX",
    "UNSTICK_ENEMY_COLLISIONS",
    "SHOCK_WAVE_STUN",
    "COMBOED_EATENED",
    "UNCOMBOED_SPAT_OUT",
    "KO_CUTSCENE_FLOOR_INVINCIBLE",
    "KO_FROM_TELEPORT",
    "FALL_OFF_SCREEN_DMG",
    "MASH_A_SWALLOWED_1",
    "MASH_A_SWALLOWED_2",
    "PREVENT_DOOR_UP_SPAM",
    "TOGGLE_GOD_MODE",
    "ACCESS_MESSAGE",
    "ACCESS_ATK_STAMINA",
    "ACCESS_ENERGY",
    "ACCESS_INSTANT_EAT",
    "ACCESS_COOKING_HALF",
    "ACCESS_Hegemony",
    "ACCESS_FISHING_NORM",
    "ACCESS_COMBO_GUARD",
    "ACCESS_BUBBLE_TILT",
    "ACCESS_SCREEN_SHAKE",
    "ACCESS_NO_DMG_DEGRADE",
    "ACCESS_TYPE_B_CHARGE",
    "HALF_HEAL",
    "RESET_SPRITE",
};

// Every operation has a neutral base body (nothing done, a zero or empty answer), so that a
// subsystem's own test player overrides only what it drives; the player component overrides all.
class IVizuScript {
 public:
  virtual ~IVizuScript() = default;

  // --- commands ---
  // Records the mode the hero takes when the room is ready and resets the hero into it.
  virtual void SetVizuModeOnLevelLoad(VIZU_MODE vizu_mode) = 0;
  // One command, performed at once in the caller's frame; `level` depends on the command.
  virtual void SendVizuCommand(VIZU_CMD vizu_cmd, float level) = 0;
  // The touch-gesture layer's text commands.
  virtual void SendCommand(const std::string& command) { (void)command; }
  // A permanent stat upgrade (health, stamina or lamp battery).
  virtual void ApplyVizuUpgrade(VizuInteracter_STAT_UPGRADE upgrade_type) { (void)upgrade_type; }
  // A developer command by number.
  virtual void DebugCommand(int debug_cmd) { (void)debug_cmd; }
  // An item action of the tool wheel.
  virtual void TIDAL_PerformAction(int item_tool_id, int data_index, const std::string& action,
                                   int tool_level, int item_graphic_index, float time_to_perform,
                                   const std::string& item_properties, const std::string& item_effects) {
    (void)item_tool_id;
    (void)data_index;
    (void)action;
    (void)tool_level;
    (void)item_graphic_index;
    (void)time_to_perform;
    (void)item_properties;
    (void)item_effects;
  }
  // --- end of commands ---

  // --- hover warp ---
  // Remembers the hero's position for the hover warp.
  virtual void _SaveHoverWarpVizuPosition() {}
  virtual eng::Vec2 GetHoverWarpVizuPosition() const { return {}; }
  virtual void SetHoverWarpVizuPosition(eng::Vec2 position) { (void)position; }
  // Moves the hero to the remembered hover-warp position.
  virtual void _ChangePosition() {}
  // --- end of hover warp ---

  // --- queries (QL conditions, menu strings, foes, doors) ---
  // The player's status queries (VIZU_QUERY_STATUS, core/vizu_query_status.h).
  virtual bool QueryStatus(VIZU_QUERY_STATUS query) = 0;
  // The player's numbers (standing height, velocity).
  virtual float QueryFloat(VIZU_QUERY_FLOAT query) {
    (void)query;
    return 0.f;
  }
  // The last note of the song being played, or a space once `expiration_time` seconds passed.
  virtual char GetLastZozezozozNote(float expiration_time) {
    (void)expiration_time;
    return ' ';
  }
  // Sets the abilities from the save model's status inventory and the accessibility flags from
  // its booleans.
  virtual void EnableAbilitiesBasedOnInv(std::span<const int> status_inv) { (void)status_inv; }
  // --- end of queries ---

  // --- palettes ---
  // Writes a palette group's colours and its stats; with from_death the swap waits for
  // FinishColorSwap.
  virtual void ChangePaletteAndStats(VIZU_PALETTE_GROUP palette_part, int configuration, bool from_death) {
    (void)palette_part;
    (void)configuration;
    (void)from_death;
  }
  virtual void FinishColorSwap() {}
  // The hero's base palette texture (none before the hero has one); the pause menu's figure copies it.
  virtual const eng::Texture2D* OriginalPaletteTexture() const { return nullptr; }
  // One colour row, shown at once (the dummy avatar keeps its colours).
  virtual void ChangeColorsOnly(VIZU_PALETTLE_INDEX palette_index, const std::string& color_string) {
    (void)palette_index;
    (void)color_string;
  }
  // --- end of palettes ---

  // --- objects (projectiles, the level builder, the camera) ---
  // The player's transform.
  virtual eng::Transform* GetTransform() = 0;
  // The player's object for the request; Q1_JAVELIN_TOOL hands out its javelin platforms in turn;
  // none for a request it does not hold.
  virtual eng::Object* GetVizuObject(VIZU_OBJ_REQ request) {
    (void)request;
    return nullptr;
  }
  // The player's carried-object mover (physics_combat/liftable_mover.h), there for the whole run.
  virtual LiftableMover* GetLiftableMover() { return nullptr; }
  // The player's fishing lure (town/fish_lure_logic.h).
  virtual FishLureLogic* GetFishLureLogic() { return nullptr; }
  // The player's lift power (VizuStats::lift_power of its interaction probe), which the carried-object
  // mover reads every frame.
  virtual float GetLiftPower() { return 0.f; }
  // --- end of objects ---

  // --- landing on bodies (the raycast mover, physics_combat/mover2.h) ---
  // The answer of the body the player landed on (IVizuJumpable::ReceiveGalesJump) and the bounce
  // velocity it left. The player component overrides this; the base does nothing.
  virtual void InformVizuOfJumpRxn(VIZU_JUMP_RXN rxn, eng::Vec3 gales_bounce_velocity) {
    (void)rxn;
    (void)gales_bounce_velocity;
  }
  // --- end of landing on bodies ---
};
