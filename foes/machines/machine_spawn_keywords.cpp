// The script keywords that create warrior and machine foes at run time. Every argument is read
// before the foe is taken from its pool, so a bad instruction spawns nothing.
#include <stdexcept>
#include <string>

#include "core/direction.h"
#include "core/enum_parse.h"
#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/mine_logic.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "foes/machines/viking_logic.h"
#include "foes/machines/zombot_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

using Call = GisInterpreter::Call;
using RT = LevelBuildLogic_RUNTIME_OBJ;
using gis::Arg;

// Turns script instructions into live foes. A handler reads a flat argument list in which item 0
// goes to the spawn call, item 1 is the position and the rest depends on the keyword; the small
// helpers here parse the shared kinds of argument. It then takes the foe with SpawnAtRuntimeWith
// and chains the class's set-up call onto it. Optional arguments are found by the list's size
// alone, so one can be given only if those before it are given too.
eng::Vec3 Position(const Call& c) { return gis::ParseVec(Arg(c.args, 1)); }
// The script writes the direction as a name listed in DIRECTION_names, not as a number.
DIRECTION Direction(const Call& c, size_t i) {
  return qm::ParseEnumName<DIRECTION>(Arg(c.args, i), DIRECTION_names);
}
// The handlers pass the result on as the foe's defeat script; `i` is where that script stands in
// the argument list.
std::string Pack(const Call& c, size_t i, const char* prefix) {
  return GisInterpreter::PackScript(c.args, i, prefix);
}
// All-bright is on unless the instruction has an argument at `i` (any value switches it off).
bool AllBright(const Call& c, size_t i) { return c.args.size() <= i; }
// The optional "is_mob_type" of argument 3; another value throws `message` + it.
bool MobType(const Call& c, const char* message) {
  // This size test must come before args[3] is read, since indexing a vector past its end is
  // undefined.
  if (c.args.size() <= 3) return false;
  if (c.args[3] != "is_mob_type") throw std::invalid_argument(message + c.args[3]);
  return true;
}

// Adds one keyword for one zombot type. The lambda keeps its own copy of `type`, so the three
// keywords share this body.
void AddZombot(const char* keyword, int type) {
  GisInterpreter::AddKeywordGoingOn(keyword, [type](const Call& c) {
    const eng::Vec3 at = Position(c);
    const std::string instructions = c.args.size() > 2 ? c.args[2] : "";
    // The script has no say in the facing: a roll above 0.5 faces right, which is about half of
    // the zombots.
    const bool face_right = eng::engine().random().Value() > 0.5f;
    GisInterpreter::SpawnAtRuntimeWith<ZombotLogic>(RT::Q1_ZOMBOT, at, c.args[0])
        .Initialize_Zombot(type, "", "", instructions, face_right);
  });
}

// Saw and paddle bots are the same runtime object, Q1_SAW_BOT; only the last flag of the set-up
// tells them apart.
void AddSawBot(const char* keyword, bool paddle_blade) {
  GisInterpreter::AddKeywordGoingOn(keyword, [paddle_blade](const Call& c) {
    const eng::Vec3 at = Position(c);
    // The offset is used as written: 1 stays 1 here, unlike in the level rows for these bots.
    const float offset = eng::ParseFloat(Arg(c.args, 2));
    const std::string& movement = Arg(c.args, 3);
    GisInterpreter::SpawnAtRuntimeWith<RobotFlyerLogic>(RT::Q1_SAW_BOT, at, c.args[0])
        .Initialize_BitBot(movement, offset, "", "", true, true, "", true, paddle_blade);
  });
}

}  // namespace

void RegisterMachineSpawnKeywords() {
  // The first keyword added stands for the whole set, so a second call leaves before adding
  // anything twice.
  if (GisInterpreter::HasKeyword("SPAWN_scrapper")) return;
  GisInterpreter::AddKeywordGoingOn("SPAWN_scrapper", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const DIRECTION dir = Direction(c, 2);
    // With items 0 to 3 the list's size is 4 and AllBright(c, 4) is true; a fifth item, even the
    // word "true", turns it off.
    GisInterpreter::SpawnAtRuntimeWith<RobotFlyerLogic>(RT::Q1_FLYING_SCRAPPER, at, c.args[0])
        .Initialize_Scrapper("", Pack(c, 3, "GIS_PACK,"), "launching", dir, AllBright(c, 4));
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_beam_drone", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    GisInterpreter::SpawnAtRuntimeWith<RobotFlyerLogic>(RT::Q1_BEAM_DRONE, at, c.args[0])
        .Initialize_BeamDrone("", Pack(c, 2, "GIS_PACK,"), "start_armed", AllBright(c, 3));
  });
  // The bit bot reads its movement before its offset; the saw bots the reverse.
  GisInterpreter::AddKeywordGoingOn("SPAWN_bitbot", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const std::string& movement = Arg(c.args, 2);
    const float offset = eng::ParseFloat(Arg(c.args, 3));
    // The behaviour comes after the defeat script at 4, so a script that wants one must fill in
    // item 4 as well.
    const std::string behaviour = c.args.size() > 5 ? c.args[5] : "";
    GisInterpreter::SpawnAtRuntimeWith<RobotFlyerLogic>(RT::Q1_BIT_BOT, at, c.args[0])
        .Initialize_BitBot(movement, offset, "", Pack(c, 4, "GIS_PACK,"), true, false, behaviour, true,
                           false);
  });
  AddSawBot("SPAWN_sawbot", false);
  AddSawBot("SPAWN_paddlebot", true);
  GisInterpreter::AddKeywordGoingOn("SPAWN_rollo", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    // Another word than "from_egg" is no error here, unlike in MobType: it counts as not from an
    // egg, and the mine is then sensitive.
    const bool from_egg = c.args.size() > 2 && c.args[2] == "from_egg";
    GisInterpreter::SpawnAtRuntimeWith<MineLogic>(RT::Q1_ROLLO_MINE, at, c.args[0])
        .GIS_SpawnRollingMine(from_egg, !from_egg, false, false);
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_flying_mine", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    // Without a third item the mine starts with "launching", the same word the scrapper gets.
    const std::string instruction = c.args.size() > 2 ? c.args[2] : "launching";
    GisInterpreter::SpawnAtRuntimeWith<MineLogic>(RT::Q1_FLYING_MINE, at, c.args[0])
        .Initialize_Q1Flyer("", Pack(c, 3, "GIS_PAK,"), instruction, AllBright(c, 4));
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_easy_turret", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const DIRECTION dir = Direction(c, 2);
    const std::string& instruction = Arg(c.args, 3);
    // The script gives the instruction (3) before the defeat script (4), but the set-up takes them
    // the other way round.
    GisInterpreter::SpawnAtRuntimeWith<TurretGunLogic>(RT::Q1_EASY_TURRET, at, c.args[0])
        .Initialize_EasyTurret(dir, "", Pack(c, 4, "GIS_PAK,"), instruction, AllBright(c, 5));
  });
  AddZombot("SPAWN_white_zombot", 0);
  AddZombot("SPAWN_red_zombot", 1);
  AddZombot("SPAWN_broken_zombot", 2);
  GisInterpreter::AddKeywordGoingOn("SPAWN_spearknight", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const bool mob = MobType(c, "Unrecognized command passed to Enemy Knight: ");
    auto* knight = GisInterpreter::SpawnAtRuntimeWith<SpearKnightLogic>(RT::Q1_SPEARKNIGHT, at, c.args[0])
                       .Initialize_SpearKnight("", Pack(c, 2, "GIS_PAK,"), "", true, "real_time_spawn",
                                               std::nullopt, "");
    // The flag is read before the spawn but used only now, because MakeMobType needs the knight
    // that the set-up returns.
    if (mob) knight->MakeMobType();
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_bowknight", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const bool mob = MobType(c, "Unrecognized command passed to Enemy Knight: ");
    auto* knight =
        GisInterpreter::SpawnAtRuntimeWith<BowKnightLogic>(RT::Q1_BOWKNIGHT, at, c.args[0])
            .Initialize_BowKnight("", Pack(c, 2, "GIS_PAK,"), "", true, "real_time_spawn", std::nullopt, "");
    if (mob) knight->MakeMobType();
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_borg", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    const bool mob = MobType(c, "Unrecognized command passed to BORG: ");
    // The last argument is false, so a borg made by script is never all bright.
    auto* borg = GisInterpreter::SpawnAtRuntimeWith<BorgLogic>(RT::Q1_BORG, at, c.args[0])
                     .Initialize_Borg("", Pack(c, 2, "GIS_PAK,"), "", true, "real_time_spawn", std::nullopt,
                                      "", false);
    if (mob) borg->MakeMobType();
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_troll", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    // Item 2 is joined on directly instead of through Pack: "x" gives "GIS_PAK,x".
    const std::string defeat = "GIS_PAK," + Arg(c.args, 2);
    // A required whole number. It goes in through AdditionalGISInit after the set-up, which has no
    // argument for it; the level's troll row makes no such call.
    const int life_bar = eng::ParseInt(Arg(c.args, 3));
    GisInterpreter::SpawnAtRuntimeWith<TrollLogic>(RT::Q1_TROLL, at, c.args[0])
        .Initialize_Troll("", defeat, "", false, "")
        ->AdditionalGISInit(life_bar);
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_ninja", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    // The sort order is made anew for each spawn, where a placed ninja takes it from its settings;
    // the knights and the borg pass an empty one.
    GisInterpreter::SpawnAtRuntimeWith<NinjaLogic>(RT::Q1_NINJA, at, c.args[0])
        .Initialize_Ninja("", Pack(c, 2, "GIS_PAK,"), "", false, "GIS_SPAWNED", std::nullopt,
                          GL::M_CreateSortOrder_Objects40s());
  });
  GisInterpreter::AddKeywordGoingOn("SPAWN_viking", [](const Call& c) {
    const eng::Vec3 at = Position(c);
    // Takes the same fixed arguments as the ninja, "GIS_SPAWNED" included, so the two keywords
    // read alike in scripts.
    GisInterpreter::SpawnAtRuntimeWith<VikingLogic>(RT::Q1_VIKING, at, c.args[0])
        .Initialize_Viking("", Pack(c, 2, "GIS_PAK,"), "", false, "GIS_SPAWNED", std::nullopt,
                           GL::M_CreateSortOrder_Objects40s());
  });
}
