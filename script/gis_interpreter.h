#pragma once
// The script run (the hub's GIS_ProcessInstructions): a GIS text is cut at "|" into instructions and
// each instruction at "," into arguments; argument 0 selects the keyword's handler from one table.
// Spaces are removed from the whole text first. Core reaches the run through
// QM2::services.gis_process_instructions, which Install() sets.
//
// The table starts with the rows that need only core, effects and port services: the control
// keywords (NOTHING, ABORT_IF, CONTINUE_IF, GP_IF_SUCC, DELAY), the save-model, variable and
// developer keywords (script/gis_save_keywords.cpp) and the reaction keywords "common_sfx",
// "uncommon_sfx", "cpart", "c_part" and "action_shake". Libraries above script/ add their rows with
// AddKeyword in an explicit registration call (a name added twice throws). The table lives as long
// as the program: register once per run, not per scene (HasKeyword tells).
//
// The handlers _GIS_HandleSfx, _GIS_HandleCustomParticles and _GIS_HandleActionShake are also called
// directly by the impact reactions (Hurtbox::IPEAS) with their own argument lists.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/enemy_kinds.h"
#include "core/game_enums.h"
#include "engine/core/math.h"

namespace eng {
class Object;
}

class GisInterpreter {
 public:
  GisInterpreter() = delete;

  static constexpr const char* kInvalidCmd = "GIS_ProcessInstructions received an invalid GIS command : ";
  static constexpr const char* kBadSfx = "GIS '(un)common_sfx' command was given invalid input string";
  static constexpr const char* kBadCpart = "GIS 'cpart' command was given invalid input string";
  static constexpr const char* kBadShake = "GIS 'action_shake' command was given invalid input string";
  static constexpr const char* kUnimplemented = "Received Unimplemented GIS cmd: ";
  // Runs nest (a run's instruction starts another run) at most this deep; the next one throws
  // std::runtime_error(kTooDeep + its text).
  static constexpr int kMaxNesting = 32;
  static constexpr const char* kTooDeep = "GIS runs nested more than 32 deep. Culprit: ";

  // What a keyword's handler is given: its instruction cut at "," (argument 0 is the keyword), the
  // run's spawn position and the instructions after this one in the same text.
  struct Call {
    const std::vector<std::string>& args;
    eng::Vec3 spawn_position;
    std::span<const std::string> rest;
    // The run's whole text without spaces (INIT_VIZU reads all of it).
    std::string_view whole = {};
    // This instruction as written (without spaces): the conditions of ABORT_IF, CONTINUE_IF and
    // GP_IF_SUCC are read from it at fixed positions, so commas inside them survive.
    std::string_view instruction = {};
  };
  // A handler answers whether the run goes on with the next instruction (false ends it).
  using Handler = std::function<bool(const Call& call)>;

  // ---- the run ----
  // Runs the instructions at once. An empty text does nothing. A keyword outside the table logs
  // "Received Unimplemented GIS cmd: " + the instruction and throws std::runtime_error(kInvalidCmd +
  // keyword); an empty instruction is such a keyword. Handlers' errors end the run.
  static void GIS_ProcessInstructions(const std::string& instructions, eng::Vec3 spawn_position);
  // A puzzle element's map "MSG:instructions@MSG:instructions...": every entry whose name is the
  // message's runs its instructions (after the first ":", up to a second ":") at (0, 0, 0), in map
  // order. An empty map does nothing.
  static void GIS_Execute_GisPuzzleMap(const std::string& gis_puzzle_map_string, PUZZLE_MSG puzzle_msg);
  // Sets QM2::services.gis_process_instructions to the run (the director does it when created).
  static void Install();

  // ---- the keyword table ----
  // Adds a keyword; a name already in the table throws std::logic_error naming it.
  static void AddKeyword(const std::string& keyword, Handler handler);
  // Adds a keyword whose action always goes on with the next instruction.
  static void AddKeywordGoingOn(const std::string& keyword, std::function<void(const Call& call)> action);
  static bool HasKeyword(std::string_view keyword);
  // Every keyword in the table, in no particular order.
  static std::vector<std::string> Keywords();

  // ---- helpers of the spawning keywords ----
  // One object of a run-time kind at the position from the level builder (LevelBuildLogic::
  // CreateObjectAtRuntime); without a builder, or for a kind that gives nothing, throws
  // std::logic_error naming the keyword.
  static eng::Object& SpawnAtRuntime(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 position,
                                     const std::string& keyword);
  // The component L of a SpawnAtRuntime object (an object without one throws std::logic_error).
  template <class L>
  static L& SpawnAtRuntimeWith(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 position,
                               const std::string& keyword) {
    return FoeLogic<L>(SpawnAtRuntime(kind, position, keyword));
  }
  // A defeat or destroy script: `prefix` ("GIS_PACK," or "GIS_PAK,") + argument `index`, or empty
  // when the instruction has no such argument.
  static std::string PackScript(std::span<const std::string> args, size_t index, const char* prefix);

  // ---- handlers the impact reactions call directly ----
  // "common_sfx" / "uncommon_sfx": word 1 is the common slot (is_common) or the uncommon name; later
  // words are "pos$", "vol$", "pan$", "pitch$" options. A common slot 150, or any sound when
  // is_global, plays unpositioned on global source 2. Another key throws kBadSfx.
  static void _GIS_HandleSfx(std::span<const std::string> args, bool is_common, eng::Vec3 position,
                             bool is_global);
  // "cpart": word 1 is a particle kind name (or number); later words are "pos$", "intensity$",
  // "deviation$", "dir$", "color$" options (color$ replaces the given colour). Another key throws
  // kBadCpart; an unknown kind throws the enumeration parser's error.
  static void _GIS_HandleCustomParticles(std::span<const std::string> args, eng::Vec3 position,
                                         const std::optional<std::string>& color);
  // "action_shake": options "duration$" (0.25), "intensity$" (0.0625), "shake_interval$" (2),
  // "xy_x_y$" (0) from word 1 on; another key throws kBadShake. Starts a camera shake.
  static void _GIS_HandleActionShake(std::span<const std::string> args);
};
