#pragma once
// The set-up calls of placed objects whose components live above level/ (world/, foes/, town/, ...).
// The level builder takes an object from its template's pool and finds the component by one of these
// interfaces, so level/ never includes the classes; each library registers the templates of its
// components with the game's content.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"

// A door or level exit (world/funnel_start.h).
class IFunnelStart {
 public:
  enum class DOOR_PROFILE : int {
    MAP_NODE,
    TOUCH_TRIGGER,
    NONE_BACK,
    NONE_FRONT,
    PANSELO_BACK,
    CABIN_BACK,
    ATAI_BACK,
    CLOTH_BACK,
    ANURI_BACK,
    BANDIT_BACK,
    TRIAL_BACK,
    FORTRESS_BACK,
    SCIENCE_BACK,
    TRAIN_BACK,
    TRAIN_OLD_BACK,
    JAIL_BACK,
    JAIL_BACK_NO_LOCK,
    JAIL_FRONT_NO_LOCK,
    FAE_DOOR_BACK,
    FAE_DOOR_FRONT,
    FAE_DOOR_LEFTSIDE,
    FAE_DOOR_RIGHTSIDE,
    NEW_DAEA_BACK,
    BARN_DOOR,
    BARN_DOOR_DOUBLE,
    BARN_DOOR_SINGLE,
    SPHERE_BACK,
    TELEPORTER
  };
  static constexpr std::array<std::string_view, 28> DOOR_PROFILE_names{
      "MAP_NODE",          "TOUCH_TRIGGER",      "NONE_BACK",          "NONE_FRONT",    "PANSELO_BACK",
      "CABIN_BACK",        "ATAI_BACK",          "CLOTH_BACK",         "ANURI_BACK",    "BANDIT_BACK",
      "TRIAL_BACK",        "FORTRESS_BACK",      "SCIENCE_BACK",       "TRAIN_BACK",    "TRAIN_OLD_BACK",
      "JAIL_BACK",         "JAIL_BACK_NO_LOCK",  "JAIL_FRONT_NO_LOCK", "FAE_DOOR_BACK", "FAE_DOOR_FRONT",
      "FAE_DOOR_LEFTSIDE", "FAE_DOOR_RIGHTSIDE", "NEW_DAEA_BACK",      "BARN_DOOR",     "BARN_DOOR_DOUBLE",
      "BARN_DOOR_SINGLE",  "SPHERE_BACK",        "TELEPORTER"};

  virtual ~IFunnelStart() = default;
  // The one set-up after every spawn: sizes in tiles, the target room and its arrival id, the open
  // and lock conditions, the unlock script, the room change's fade time (s), camera pan and half-pan
  // mark, the centre point's raise (tiles), sort text, colour, place-name key, centre override and
  // the two flags.
  virtual void InitializeFunnelStart(DOOR_PROFILE profile, float suggested_width, float suggested_height,
                                     const std::string& lvl_to_open, int lvl_end_id,
                                     const std::string& opened_ql, const std::string& ql_to_open_lock,
                                     const std::string& unlocked_GIS, float transition_time,
                                     eng::Vec3 pan_amount, bool half_pan_only, float add_off_y,
                                     const std::string& sort_format_string, const std::string& color_string,
                                     const std::string& summon_text_ptr,
                                     const std::string& override_center_pt, bool always_starts_closed,
                                     bool skirt_owp) = 0;
};

// A switch hit by attacks (world/hit_switch_logic.h).
class IHitSwitch {
 public:
  virtual ~IHitSwitch() = default;
  // True when the switch is to be registered on the puzzle bus under its id.
  virtual bool InitializeHitSwitch(int profile, int puzzle_id, int initial_state, float angle, float spd,
                                   const std::string& GIS_puzzle_map, const std::string& sort,
                                   bool trigger_once, bool all_bright, const std::string& instruction) = 0;
};

// A wall or one-way platform that opens and shuts by the bus (world/solid_wall_logic.h).
class ISolidWall {
 public:
  virtual ~ISolidWall() = default;
  virtual void InitializeSolidWall(int profile, int puzzle_id, int initial_state,
                                   const std::string& GIS_puzzle_map, const std::string& sort,
                                   bool all_bright) = 0;
};
