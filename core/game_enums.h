#pragma once
// Enumerations of higher layers that the save model, QL and the tables read by name. They are
// defined here at namespace scope and named through their owners in game code:
//   MenuLogic::MENU_TYPE (ui/menu_logic.h), PickupLogic::PICKUP_CLASS / PICKUP_TYPE
//   (physics_combat/pickup_logic.h), BoxLogic::WHAT (physics_combat/box_logic.h); PUZZLE_MSG is a
//   plain enumeration of the puzzle bus.
#include <array>
#include <string_view>

// Pause-menu page kinds; they also select the inventory array SaveFile::FetchData hands out.
enum class MenuLogic_MENU_TYPE : int {
  NONE = 0,
  Q12_ITEM_COUNTS = 1,
  Q12_WHEEL_IDS = 2,
  Q12_WHEEL_DIS = 3,
  Q1_TOOLS_ITEMS = 4,
  Q1_STATUS = 5,
  Q1_BADGES = 6,
  Q1_MISSIONS = 7,
  Q1_ALBUM = 8,
  VIEW_ART = 9,
};
// How the pause menu brings a page in: the menu comes into view, or a page change.
enum class MenuLogic_SUMMON_STYLE : int { FROM_NOTHING = 0, FROM_SIDE = 1 };

// Currency classes of pickups.
enum class PickupLogic_PICKUP_CLASS : int { NONE = 0, Q1_RAI = 1 };
inline constexpr std::array<std::string_view, 2> PickupLogic_PICKUP_CLASS_names{"NONE", "Q1_RAI"};
enum class PickupLogic_PICKUP_TYPE : int { Q1_1_rai = 0, Q1_3_rai = 1, Q1_5_rai = 2, Q1_25_rai = 3 };
inline constexpr std::array<std::string_view, 4> PickupLogic_PICKUP_TYPE_names{"Q1_1_rai", "Q1_3_rai", "Q1_5_rai",
                                                                               "Q1_25_rai"};

// Kinds of liftable objects (NONE is not a kind).
enum class BoxLogic_WHAT : int {
  NONE, Q1_CHEST_S, Q1_WOOD_S, Q1_WOOD_L, Q1_TALL_WOOD, Q1_WIDE_WOOD, Q1_WIDE_METAL, Q1_TALL_METAL,
  Q1_WIDE_METAL_B, Q1_TALL_METAL_B, Q1_CRATE_FOOD, Q1_CRATE_WIDE, Q1_FAKE_WOOD, Q1_METAL_S, Q1_METAL_S_BLUE,
  Q1_METAL_L, Q1_METAL_L_BLUE, Q1_FLINT, Q1_ANURI_CERAMIC_POT_L, Q1_ANURI_CERAMIC_POT_S, Q1_OLD_WOOD_POT_L,
  Q1_OLD_WOOD_POT_S, Q1_ANURI_METAL_POT_L, Q1_ANURI_METAL_POT_S, Q1_ATAI_METAL_POT_S, Q1_ATAI_CERAMIC_POT_S,
  Q1_BANDIT_POT_L, Q1_BANDIT_POT_S, Q1_TOWER_POT_L, Q1_TOWER_POT_S, Q1_TOWER_CRYSTAL, Q1_SPHERE_BOX_S,
  Q1_SPHERE_POT_S, Q1_BATTERY, Q1_RUST_BATTERY_GUD, Q1_RUST_BATTERY_BAD, Q1_BOMB_BOX, Q1_VIZU_BOMB,
  Q1_BOULDER_S_BLUE, Q1_BOULDER_L_BLUE, Q1_BOULDER_S_BROWN, Q1_BOULDER_L_BROWN, Q1_SCRAP_L, Q1_SCRAP_S,
  Q1_LAB_PUZZLER, Q2_WOOD_S, Q2_WOOD_L, Q2_METAL_S, Q2_METAL_L, Q2_MIRROR_L, Q2_WALNUT_BUCKET,
  Q2_DANDY_ATTACHED, Q2_DANDY_FREE, TEST_PING_PONG, TEST_BIG_SPHERE,
};
inline constexpr std::array<std::string_view, 55> BoxLogic_WHAT_names{
    "NONE", "Q1_CHEST_S", "Q1_WOOD_S", "Q1_WOOD_L", "Q1_TALL_WOOD", "Q1_WIDE_WOOD", "Q1_WIDE_METAL",
    "Q1_TALL_METAL", "Q1_WIDE_METAL_B", "Q1_TALL_METAL_B", "Q1_CRATE_FOOD", "Q1_CRATE_WIDE", "Q1_FAKE_WOOD",
    "Q1_METAL_S", "Q1_METAL_S_BLUE", "Q1_METAL_L", "Q1_METAL_L_BLUE", "Q1_FLINT", "Q1_ANURI_CERAMIC_POT_L",
    "Q1_ANURI_CERAMIC_POT_S", "Q1_OLD_WOOD_POT_L", "Q1_OLD_WOOD_POT_S", "Q1_ANURI_METAL_POT_L",
    "Q1_ANURI_METAL_POT_S", "Q1_ATAI_METAL_POT_S", "Q1_ATAI_CERAMIC_POT_S", "Q1_BANDIT_POT_L", "Q1_BANDIT_POT_S",
    "Q1_TOWER_POT_L", "Q1_TOWER_POT_S", "Q1_TOWER_CRYSTAL", "Q1_SPHERE_BOX_S", "Q1_SPHERE_POT_S", "Q1_BATTERY",
    "Q1_RUST_BATTERY_GUD", "Q1_RUST_BATTERY_BAD", "Q1_BOMB_BOX", "Q1_VIZU_BOMB", "Q1_BOULDER_S_BLUE",
    "Q1_BOULDER_L_BLUE", "Q1_BOULDER_S_BROWN", "Q1_BOULDER_L_BROWN", "Q1_SCRAP_L", "Q1_SCRAP_S",
    "Q1_LAB_PUZZLER", "Q2_WOOD_S", "Q2_WOOD_L", "Q2_METAL_S", "Q2_METAL_L", "Q2_MIRROR_L", "Q2_WALNUT_BUCKET",
    "Q2_DANDY_ATTACHED", "Q2_DANDY_FREE", "TEST_PING_PONG", "TEST_BIG_SPHERE"};

// Messages of the puzzle bus (puzzle ids 0 to 24); NONE: no message yet.
enum class PUZZLE_MSG : int {
  ACTIVATE = 0,
  FLIP_ON = 1,
  FLIP_OFF = 2,
  SHUT_OFF = 3,
  POWER_UP = 4,
  ORIENTATION_1 = 5,
  ORIENTATION_2 = 6,
  ORIENTATION_3 = 7,
  ORIENTATION_4 = 8,
  NONE = 9,
};
inline constexpr std::array<std::string_view, 10> PUZZLE_MSG_names{
    "ACTIVATE", "FLIP_ON", "FLIP_OFF", "SHUT_OFF", "POWER_UP", "ORIENTATION_1", "ORIENTATION_2", "ORIENTATION_3",
    "ORIENTATION_4", "NONE"};

// The kinds the level builder spawns while a room is played (LevelBuildLogic::RUNTIME_OBJ,
// level/level_build_logic.h): foes, fruits and bombs from their templates, liftables set up.
enum class LevelBuildLogic_RUNTIME_OBJ : int {
  Q1_DURI_FRUIT, Q1_CACTI_BOMB, Q1_WRECKER_BOMB, Q1_CRAWLER_BUG, Q1_VIKING, Q1_NINJA, Q1_SPEARKNIGHT, Q1_BORG,
  Q1_TROLL, Q1_HARPY, Q1_BOWKNIGHT, Q1_SLIME, Q1_DUG_ROCK, Q1_FLYING_MINE, Q1_FLYING_SCRAPPER, Q1_BEAM_DRONE,
  Q1_ROLLO_MINE, Q1_EASY_TURRET, Q1_BIT_BOT, Q1_SAW_BOT, Q1_VIZU_BOMB, Q1_REMOTE_BOMB, Q1_ZOMBOT, Q1_CREEP,
  Q1_TENTACLE, Q1_FLAG, Q1_TUMBLEWEED, Q1_KRILL, Q1_AVIAD, Q1_BIRD, Q2_DANDY_ATTACHED, Q1_WOOD_S,
  Q1_SPHERE_POT_S, Q1_WOOD_L, Q1_SCRAP_L, Q1_METAL_L, Q1_TARGET, Q1_SHIELD_DRONE, TEST_BATTERY,
};
inline constexpr std::array<std::string_view, 39> LevelBuildLogic_RUNTIME_OBJ_names{
    "Q1_DURI_FRUIT",  "Q1_CACTI_BOMB",   "Q1_WRECKER_BOMB",    "Q1_CRAWLER_BUG",  "Q1_VIKING",
    "Q1_NINJA",       "Q1_SPEARKNIGHT",  "Q1_BORG",            "Q1_TROLL",        "Q1_HARPY",
    "Q1_BOWKNIGHT",   "Q1_SLIME",        "Q1_DUG_ROCK",        "Q1_FLYING_MINE",  "Q1_FLYING_SCRAPPER",
    "Q1_BEAM_DRONE",  "Q1_ROLLO_MINE",   "Q1_EASY_TURRET",     "Q1_BIT_BOT",      "Q1_SAW_BOT",
    "Q1_VIZU_BOMB",   "Q1_REMOTE_BOMB",  "Q1_ZOMBOT",          "Q1_CREEP",        "Q1_TENTACLE",
    "Q1_FLAG",        "Q1_TUMBLEWEED",   "Q1_KRILL",           "Q1_AVIAD",        "Q1_BIRD",
    "Q2_DANDY_ATTACHED", "Q1_WOOD_S",    "Q1_SPHERE_POT_S",    "Q1_WOOD_L",       "Q1_SCRAP_L",
    "Q1_METAL_L",     "Q1_TARGET",       "Q1_SHIELD_DRONE",    "TEST_BATTERY"};
