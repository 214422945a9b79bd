#pragma once
// The set-up calls of placed objects whose components live above level/ (world/, foes/, town/, ...).
// The level builder takes an object from its template's pool and finds the component by one of these
// interfaces, so level/ never includes the classes; each library registers the templates of its
// components with the game's content.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "engine/core/math.h"

namespace eng {
class Object;
}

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

// What a puzzle object's settings text gave (the kind-specific set-ups take their arguments from it).
struct PuzzleObjectSettings {
  std::string type;    // the puzzle kind ("p_hitswitch", ...)
  int puzzle_id = -1;  // bus id; -1 none
  int profile = 0;     // graphic profile
  int initial_state = 0;
  std::string instruction;  // kind-specific
  std::string GIS;          // kind-specific script, blanks removed
  std::string binding;      // lift doors: the hit switch's name; mice: hiding instructions
  float spd = 4.f;          // speed, time-switch duration or maximum count
  float angle = 90.f;       // degrees (hit switches)
  DIRECTION dir = DIRECTION::NONE;
  bool trigger_once = false;
  std::string sort;  // sort text
  bool all_bright = false;
  std::string ql;                   // spawn or existence condition
  std::string object_code;          // kind word "puzzle"
  float width = 1.f, height = 1.f;  // tiles; 1 by 1 for a point object
  std::string outline;              // a point object's raw `points` text
};

// The set-up of one puzzle kind, called with the object taken from the kind's pool; answers whether
// the object is to be registered on the puzzle bus (asked only of the bus kinds).
using PuzzleSetUp = std::function<bool(eng::Object* spawned, const PuzzleObjectSettings& settings)>;
