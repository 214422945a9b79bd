// The warrior and machine foes' set-up rows: each level type hands the placed foe's settings to its
// set-up call in that call's argument order.
#include "foes/machines/machine_foes.h"

#include "core/placed_object_services.h"
#include "foes/frame/foe_template.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/kobold_logic.h"
#include "foes/machines/megalith_logic.h"
#include "foes/machines/mine_logic.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "foes/machines/viking_logic.h"
#include "foes/machines/wrecker_logic.h"
#include "foes/machines/zombot_logic.h"

// Fills the tables that turn a level type or a spawned thing's name into a working foe. The script
// keywords and templates are registered first; then each row gets a lambda that fetches the foe's
// logic from the object and calls its set-up with arguments picked from the settings. Several rows
// share one logic class and differ in the set-up they call or the flags they pass, so a change to
// such a class reaches all its rows. The spawner rows at the end fill in fixed arguments, because
// a spawner hands over just an all-bright flag.
void RegisterMachineFoes(eng::Engine& e, EnemyKinds& kinds) {
  using S = const EnemySettings&;
  RegisterMachineSpawnKeywords();
  // Calls through this pointer reach the zombot code only after this function has run.
  ZombotLogic_Zombot_BreakIntoPieces = &ZombotLogic::Zombot_BreakIntoPieces;  // attackable ghoul husks
  RegisterWarriorTemplates(e);
  RegisterMachineTemplates(e);  // turrets, robot flyers, megalith
  RegisterRobotTemplates(e);
  // Both mines: a body box and mover, the clips of both kinds, a box hurtbox.
  RegisterFoeTemplate<MineLogic>(e, MineLogic::kTemplate,
                                 {.clips = "q1_mine", .mover = true, .body_width = 0.9f, .body_height = 0.9f});

  // The warriors that take the viking's arguments.
  kinds.Add("q1_viking", [](eng::Object& o, S s) {
    // InitialBehavior() is called here, where the kobold, wrecker and bit bot rows read the field
    // `initial_behavior`: this set-up takes an optional value, and the spawn keywords pass
    // std::nullopt in its place.
    FoeLogic<VikingLogic>(o).Initialize_Viking(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                               s.instruction, s.InitialBehavior(), s.sort);
  });
  kinds.Add("q1_ninja", [](eng::Object& o, S s) {
    FoeLogic<NinjaLogic>(o).Initialize_Ninja(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                             s.instruction, s.InitialBehavior(), s.sort);
  });
  kinds.Add("q1_spearknight", [](eng::Object& o, S s) {
    FoeLogic<SpearKnightLogic>(o).Initialize_SpearKnight(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                                         s.instruction, s.InitialBehavior(), s.sort);
  });
  kinds.Add("q1_bowknight", [](eng::Object& o, S s) {
    FoeLogic<BowKnightLogic>(o).Initialize_BowKnight(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                                     s.instruction, s.InitialBehavior(), s.sort);
  });
  // The borg never takes the all-bright material from its settings.
  kinds.Add("q1_borg", [](eng::Object& o, S s) {
    FoeLogic<BorgLogic>(o).Initialize_Borg(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right, s.instruction,
                                           s.InitialBehavior(), s.sort, false);
  });
  kinds.Add("q1_troll", [](eng::Object& o, S s) {
    // The troll takes DefeatedGIS() where the other rows pass the raw field, and it gets neither
    // an initial behaviour nor a sort value.
    FoeLogic<TrollLogic>(o).Initialize_Troll(s.code, s.DefeatedGIS(), s.alerted_GIS, s.face_right,
                                             s.instruction);
  });
  // The position in this array is the type number the set-up gets: white 0, red 1, broken 2. The
  // SPAWN_ keywords for zombots pass the same numbers, so reordering the names would make placed
  // and script-made zombots differ.
  const char* zombots[] = {"q1_zombot_white", "q1_zombot_red", "q1_zombot_broken"};
  for (int type = 0; type < 3; ++type)
    kinds.Add(zombots[type], [type](eng::Object& o, S s) {
      FoeLogic<ZombotLogic>(o).Initialize_Zombot(type, s.code, s.defeated_GIS, s.instruction, s.face_right);
    });
  kinds.Add("q1_kobold", [](eng::Object& o, S s) {
    // The level's instruction becomes the kobold's `movement_locations`, and its initial behaviour
    // becomes the `special_instructions`.
    FoeLogic<KoboldLogic>(o).Initialize_Kobold(s.code, s.defeated_GIS, s.instruction, s.initial_behavior);
  });
  kinds.Add("q1_wrecker", [](eng::Object& o, S s) {
    FoeLogic<WreckerLogic>(o).Initialize_Wrecker(s.code, s.defeated_GIS, s.face_right, s.instruction,
                                                 s.initial_behavior);
  });
  kinds.Add("q1_megalith", [](eng::Object& o, S s) {
    FoeLogic<MegalithLogic>(o).Initialize_Megalith(s.code, s.defeated_GIS, s.instruction);
  });
  kinds.Add("q1_beam_drone", [](eng::Object& o, S s) {
    FoeLogic<RobotFlyerLogic>(o).Initialize_BeamDrone(s.code, s.defeated_GIS, s.instruction, s.all_bright);
  });
  kinds.Add("q1_flying_mine", [](eng::Object& o, S s) {
    FoeLogic<MineLogic>(o).Initialize_Q1Flyer(s.code, s.defeated_GIS, s.instruction, s.all_bright);
  });
  // The rolling mine never takes the all-bright material from its settings.
  kinds.Add("q1_rollo_mine", [](eng::Object& o, S s) {
    FoeLogic<MineLogic>(o).Initialize_Q1RollingMine(s.code, s.defeated_GIS, s.instruction, false);
  });
  kinds.Add("q1_flying_scrapper", [](eng::Object& o, S s) {
    FoeLogic<RobotFlyerLogic>(o).Initialize_Scrapper(s.code, s.defeated_GIS, s.instruction, s.dir,
                                                     s.all_bright);
  });
  // Bit bots take `scale` as their path offset; saw and paddle bots too, but 6 when it is 1.
  kinds.Add("q1_bit_bot", [](eng::Object& o, S s) {
    // Of the literal flags, the first is false for placed bots and true in the spawn keywords, the
    // second is true for saw and paddle bots, and the last one picks the paddle blade.
    FoeLogic<RobotFlyerLogic>(o).Initialize_BitBot(s.instruction, s.scale, s.code, s.defeated_GIS, false,
                                                   false, s.initial_behavior, s.all_bright, false);
  });
  for (const char* type : {"q1_saw_bot", "q1_paddle_bot"}) {
    // Comparing as string_view compares the text; two `const char*` would compare addresses.
    const bool paddle = std::string_view(type) == "q1_paddle_bot";
    kinds.Add(type, [paddle](eng::Object& o, S s) {
      // A scale of 1 becomes an offset of 6, while 2 stays 2, so a placed saw bot can't have an
      // offset of exactly 1.
      FoeLogic<RobotFlyerLogic>(o).Initialize_BitBot(s.instruction, s.scale == 1.f ? 6.f : s.scale, s.code,
                                                     s.defeated_GIS, false, true, s.initial_behavior,
                                                     s.all_bright, paddle);
    });
  }
  kinds.Add("q1_turret", [](eng::Object& o, S s) {
    FoeLogic<TurretGunLogic>(o).Initialize_Turret(s.dir, s.code, s.defeated_GIS, s.instruction,
                                                  s.initial_behavior);
  });
  kinds.Add("q1_easy_turret", [](eng::Object& o, S s) {
    FoeLogic<TurretGunLogic>(o).Initialize_EasyTurret(s.dir, s.code, s.defeated_GIS, s.instruction,
                                                      s.all_bright);
  });

  // The foes a spawner makes, by the spawned thing's name, with the spawner's all-bright flag.
  kinds.AddSpawnerSetUp("Q1_FLYING_MINE", [](eng::Object& o, bool bright) {
    // There are no level settings to draw on, so the code is empty and "SPAWNER" stands where a
    // level's instruction would go.
    FoeLogic<MineLogic>(o).Initialize_Q1Flyer("", "NOTHING", "SPAWNER", bright);
  });
  kinds.AddSpawnerSetUp("Q1_FLYING_SCRAPPER", [](eng::Object& o, bool bright) {
    // Starts with "launching" like SPAWN_scrapper, but with DIRECTION::NONE, as the spawner gives
    // no direction.
    FoeLogic<RobotFlyerLogic>(o).Initialize_Scrapper("", "NOTHING", "launching", DIRECTION::NONE, bright);
  });
  // Rolling mines from a spawner: sensitive or not, never all bright.
  for (const char* thing : {"Q1_ROLLO_MINE", "Q1_DENSITIVE_MINE"}) {
    const bool sensitive = std::string_view(thing) == "Q1_ROLLO_MINE";
    kinds.AddSpawnerSetUp(thing, [sensitive](eng::Object& o, bool) {
      // The first argument is true for both kinds. SPAWN_rollo passes opposite values for the
      // first two, so the pair true and true comes only from here.
      FoeLogic<MineLogic>(o).GIS_SpawnRollingMine(true, sensitive, false, false);
    });
  }
  kinds.AddSpawnerSetUp("Q1_BEAM_DRONE", [](eng::Object& o, bool bright) {
    FoeLogic<RobotFlyerLogic>(o).Initialize_BeamDrone("", "NOTHING", "start_armed", bright);
  });
  kinds.AddSpawnerSetUp("Q1_BORG", [](eng::Object& o, bool bright) {
    // Unlike the placed borg, this one does take the all-bright flag. It shares "real_time_spawn"
    // with SPAWN_borg but passes false for facing right, where the keyword passes true.
    FoeLogic<BorgLogic>(o).Initialize_Borg("", "", "", false, "real_time_spawn", std::nullopt, "", bright);
  });
}
