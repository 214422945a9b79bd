#pragma once
// The set-up calls of placed objects whose classes live above the level builder (doors, puzzle
// elements and world objects, characters, the phalanx boss), all in this one header. The level
// builder takes the pooled object of a kind and reaches its component through these interfaces (or
// a puzzle kind's registered PuzzleSetUp), so it never includes those folders; the header sits in
// core/ so that every owner can implement its interface whatever its own DEPS. The enumerations are
// named through their owners in game code (PipeNodeLogic::PIPE_TYPE, AONCLogic::AONC_TYPE,
// ParticleEmitterLogic::EMISSION_TYPE).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "core/senses_services.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class Transform;
}

enum class PipeNodeLogic_PIPE_TYPE : int {
  NONE,
  KEEPER_ELEVATOR,
  Q1_STAIRCASE,
  RELAY,
  VISIBLE_RELAY,
  PNEUMO_GATE,
  PNEUMO_NODE
};
inline constexpr std::array<std::string_view, 7> PipeNodeLogic_PIPE_TYPE_names{
    "NONE", "KEEPER_ELEVATOR", "Q1_STAIRCASE", "RELAY", "VISIBLE_RELAY", "PNEUMO_GATE", "PNEUMO_NODE"};

enum class AONCLogic_AONC_TYPE : int {
  NONE,
  INVISIBLE,
  BLOCK_FIELD,
  SPIKE_BEHAVIOR,
  Q1_ANURI_CORPSE,
  Q1_ANURI_SKULL,
  GHOUL_STANDING,
  GHOUL_BROKEN,
  GHOUL_BROKEN_BROWN,
  CACTI_S,
  CACTI_L,
  KINDLING,
  KINDLING_ALREADY_BURNING,
  CHANDELIER,
  WEB_EGG_S,
  WEB_EGG_L,
  MARLO_CAM,
  HARPY_LAMP,
  HOLO_PROJECTOR,
  HOLO_PROJECTOR_2
};
inline constexpr std::array<std::string_view, 20> AONCLogic_AONC_TYPE_names{"NONE",
                                                                            "INVISIBLE",
                                                                            "BLOCK_FIELD",
                                                                            "SPIKE_BEHAVIOR",
                                                                            "Q1_ANURI_CORPSE",
                                                                            "Q1_ANURI_SKULL",
                                                                            "GHOUL_STANDING",
                                                                            "GHOUL_BROKEN",
                                                                            "GHOUL_BROKEN_BROWN",
                                                                            "CACTI_S",
                                                                            "CACTI_L",
                                                                            "KINDLING",
                                                                            "KINDLING_ALREADY_BURNING",
                                                                            "CHANDELIER",
                                                                            "WEB_EGG_S",
                                                                            "WEB_EGG_L",
                                                                            "MARLO_CAM",
                                                                            "HARPY_LAMP",
                                                                            "HOLO_PROJECTOR",
                                                                            "HOLO_PROJECTOR_2"};

enum class ParticleEmitterLogic_EMISSION_TYPE : int {
  NONE,
  FOREST_POLLEN,
  BLUE_WISPS,
  ITEM_CARRIER,
  ITEM_CARRIER_2,
  LIGHT_SNOW,
  ORANGE_LEAVES,
  DRIPPING_WATER,
  ILLUSORY_RISING,
  OP_PARTICLES
};
inline constexpr std::array<std::string_view, 10> ParticleEmitterLogic_EMISSION_TYPE_names{
    "NONE",       "FOREST_POLLEN", "BLUE_WISPS",     "ITEM_CARRIER",    "ITEM_CARRIER_2",
    "LIGHT_SNOW", "ORANGE_LEAVES", "DRIPPING_WATER", "ILLUSORY_RISING", "OP_PARTICLES"};

// The water bodies' default colours and effect sorting: the shared water settings of
// core/senses_services.h.

// The set-up of a pooled body of water (WaterLogic, world/water_logic.h; what the senses read of it is
// IWaterBody).
class IWaterSetUp {
 public:
  virtual ~IWaterSetUp() = default;
  // Sets the body up at its position (the box's centre); a width that is no whole number of surface
  // tiles throws the water's width error.
  virtual void SetWater(const std::string& water_type_enum, float width, float height, float water_anim_spd,
                        float scale_x, const std::string& surface_color_string,
                        const std::string& splash_color_string, const std::string& fill_color_string,
                        const std::string& fill_name, float fill_alpha, const std::string& surface_sort_fg,
                        const std::string& surface_sort_bg, bool water_moves, int corner_type, bool gfx_only,
                        bool fill_all_bright) = 0;
};

// A pooled pipe-network node (PipeNodeLogic, world/pipe_node_logic.h).
class IPipeNode {
 public:
  static constexpr int kPipeSlots = 20;
  // The room's nodes by id (0 to 19); emptied by every room load.
  static inline std::array<IPipeNode*, kPipeSlots> pipes_array{};

  virtual ~IPipeNode() = default;
  virtual void Initialize(PipeNodeLogic_PIPE_TYPE type, int node_id, const std::string& forwarding,
                          const std::string& player_sort, int up, int down, int left, int right,
                          bool exitable, float tiles_per_sec) = 0;
};

// A pooled attackable object (AONCLogic, world/aonc_logic.h).
class IAttackableObject {
 public:
  virtual ~IAttackableObject() = default;
  virtual void SetAONC(AONCLogic_AONC_TYPE type, bool face_right, float angle, const std::string& object_code,
                       const std::string& GIS, const std::string& sort, int custom_hp, bool all_bright,
                       bool restores_self, const std::string& custom_size, const std::string& at_effects) = 0;
  virtual void SetBlockField(float width, float height) = 0;
  // Lights the object's campfire 0.1 s later.
  virtual void TriggerCampFire() = 0;
  // Its kind (the map marks kindling with a campfire icon).
  virtual AONCLogic_AONC_TYPE getAoncType() const { return AONCLogic_AONC_TYPE::NONE; }
};
// Attackable ghoul husks break as the machine foes' zombot does (ZombotLogic::Zombot_BreakIntoPieces,
// foes/machines, with its carcass colours): at a point, whole or half a body, thrown with the
// killing knock-back, in a colour text. The machine foes register it with the level builder's foe
// kinds (RegisterMachineFoes); empty: nothing.
inline std::function<void(eng::Vec3 position, bool is_half_a_zombot, eng::Vec2 killing_knockback,
                          const std::string& carcass_color)>
    ZombotLogic_Zombot_BreakIntoPieces;
inline constexpr const char* ZombotLogic_carcass_red_color = "FF7A7A";
inline constexpr const char* ZombotLogic_carcass_blue_color = "90deff";

// A pooled AI zone or song field (AIZone, world/ai_zone.h).
class IAIZone {
 public:
  virtual ~IAIZone() = default;
  virtual void SetAttributesForRectZone(const std::string& attributes, float width, float height) = 0;
  virtual void SetAttributesForSongField(const std::string& attributes, float width, float height) = 0;
};

// A pooled talking character (NpcLogic, town/npc_logic.h).
class ITalkingCharacter {
 public:
  virtual ~ITalkingCharacter() = default;
  virtual void InitializeNpc(const std::string& profile, const std::string& speech_ids, bool using_speech,
                             const std::string& behavior, bool face_right, int spacing_code,
                             float extra_distance, float speed, const std::string& voice_class,
                             float voice_pitch, float box_width, float box_height, float talk_range,
                             float timeout, bool remove_on_interaction, const std::string& sort,
                             const std::string& idle_override, const std::string& talk_override,
                             const std::string& pace_override, const std::string& action_override, bool shiny,
                             bool floating, bool long_talker, bool all_bright) = 0;
  // The speech keys as set up (the map marks a character whose text is "CAMPFIRE" with a campfire
  // icon).
  virtual const std::string& GetSpeechIdsString() const {
    static const std::string none;
    return none;
  }
};

// The phalanx boss's tables of platform and travel points (PhalanxLogic, bosses/second_gen).
class IPhalanxData {
 public:
  virtual ~IPhalanxData() = default;
  // Stores the position in the next free slot of the 60-slot platform table; a 61st throws
  // std::out_of_range.
  virtual void FeedPlatformData(eng::Vec3 position) = 0;
  // Appends the position to travel list 0, 1 or 2 for those sets, to list 3 for any other set.
  virtual void FeedTravelData(eng::Vec3 position, int travel_set) = 0;
};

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
