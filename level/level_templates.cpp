// Object templates: the store, its two tables, loading on first use and the memory objects.
#include <set>
#include <string>

#include "core/settings_text.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/level_build_logic.h"
#include "level/level_services.h"

// Keys are template names, the right-hand side of TEMPLATE_NAME_MAP, and not the level's own type
// names. A template missing here gets the default in _GetInitialPoolAmount, so an entry is needed
// only where that default doesn't fit. The std::less<> comparator lets find take a string_view
// without building a std::string.
const std::map<std::string, int, std::less<>> LevelBuildLogic::INITIAL_POOL_AMT_MAP{
    {"EnemyQ1BossToad", 1},    {"EnemyQ1BossDrake", 1},   {"EnemyQueen", 1},        {"EnemySuperComputer", 1},
    {"EnemyGreatMother", 1},   {"EnemyQ1BossKobold", 1},  {"EnemyQ1BossKobold2", 1}, {"EnemyQ1KoboldShip", 1},
    {"EnemyPhalanx", 1},       {"EnemyQ1Cohort", 1},      {"EnemyMatriarch", 1},    {"EnemyWrecker", 2},
    {"EnemyVarmint", 15},      {"OpeningMenu", 1},        {"EnemyViking", 3},       {"EnemyNinja", 2},
    {"EnemyWendigo", 1},       {"EnemyTroll", 2},         {"EnemyHarpy", 2},        {"PuzzleRecycler", 1},
    {"EnemyVizuShadow", 1},    {"EnemySlimeBoss", 2},     {"EnemyAquaFoe", 2},
};

// Maps the type names used in level data to the template that serves them. Many types share one
// template: q1_bee and q1_slug both give EnemyVarmint, so listing both in a 'memory' object yields
// a single pool. A type listed there but absent here makes _HandleMemory throw, so a new level
// type needs its row before a level can list it.
const std::map<std::string, std::string, std::less<>> LevelBuildLogic::TEMPLATE_NAME_MAP{
      {"fish", "Fish"},
      {"q1_bee", "EnemyVarmint"},
      {"q1_jelly", "EnemyVarmint"},
      {"q1_target", "EnemyShootTarget"},
      {"q1_cave_bat", "EnemyVarmint"},
      {"q1_aviad", "EnemyVarmint"},
      {"q1_drake", "EnemyDrake"},
      {"q1_firefish", "EnemyAquaFoe"},
      {"q1_flying_mine", "EnemyMine"},
      {"q1_rollo_mine", "EnemyMine"},
      {"q1_flying_scrapper", "EnemyRobotFlyer"},
      {"q1_beam_drone", "EnemyRobotFlyer"},
      {"q1_bit_bot", "EnemyRobotFlyer"},
      {"q1_saw_bot", "EnemyRobotFlyer"},
      {"q1_paddle_bot", "EnemyRobotFlyer"},
      {"q1_turret", "EnemyTurret"},
      {"q1_megalith", "EnemyMegalith"},
      {"q1_easy_turret", "EnemyTurret"},
      {"q1_enemy_cohort", "EnemyQ1Cohort"},
      {"q1_kobold", "EnemyKobold"},
      {"q1_maneater", "EnemyManEater"},
      {"q1_ninja", "EnemyNinja"},
      {"q1_matriarch", "EnemyMatriarch"},
      {"q1_boar", "EnemyBoar"},
      {"q1_bowknight", "EnemyBowKnight"},
      {"q1_spearknight", "EnemySpearKnight"},
      {"q1_borg", "EnemyBorg"},
      {"q1_vizu_shadow", "EnemyVizuShadow"},
      {"q1_wendigo", "EnemyWendigo"},
      {"q1_troll", "EnemyTroll"},
      {"q1_poison_slime", "EnemySlime"},
      {"q1_poison_slimeboss", "EnemySlimeBoss"},
      {"q1_subterra_slimeboss", "EnemySlimeBoss"},
      {"q1_slime", "EnemySlime"},
      {"q1_slimeboss", "EnemySlimeBoss"},
      {"q1_anuri_slime", "EnemySlimeBoss"},
      {"q1_slug", "EnemyVarmint"},
      {"q1_spider", "EnemyJointCritter"},
      {"q1_crawlie", "EnemyCrawler"},
      {"q1_mech_crawler", "EnemyCrawler"},
      {"q1_nest", "EnemyNest"},
      {"q1_stealerbird", "EnemyStealerBird"},
      {"q1_harpy", "EnemyHarpy"},
      {"q1_toad", "EnemyGreenToad"},
      {"q1_rock_toad", "EnemyGreenToad"},
      {"q1_invisi_toad", "EnemyGreenToad"},
      {"q1_viking", "EnemyViking"},
      {"q1_wrecker", "EnemyWrecker"},
      {"q1_zombot_white", "EnemyZombot"},
      {"q1_zombot_red", "EnemyZombot"},
      {"q1_zombot_broken", "EnemyZombot"},
      {"q1_boss_toad", "EnemyQ1BossToad"},
      {"q1_boss_drake", "EnemyQ1BossDrake"},
      {"q1_boss_queen", "EnemyQueen"},
      {"q1_super_comp", "EnemySuperComputer"},
      {"q1_great_mother", "EnemyGreatMother"},
      {"q1_boss_kobold", "EnemyQ1BossKobold"},
      {"q1_boss_kobold2", "EnemyQ1BossKobold2"},
      {"q1_kobold_ship", "EnemyQ1KoboldShip"},
      {"q1_phalanx", "EnemyPhalanx"},
      {"tester", "Tester"},
      {"p_hitswitch", "PuzzleHitSwitch"},
      {"p_liftdoor", "PuzzleLiftDoor"},
      {"p_conveyor", "PuzzleConveyor"},
      {"p_spawner", "PuzzleSpawner"},
      {"p_solidwall", "PuzzleSolidWall"},
      {"p_trapshooter", "PuzzleTrapShooter"},
      {"p_recycler", "PuzzleRecycler"},
      {"p_flag", "PuzzleMassChecker"},
      {"p_weightswitch", "PuzzleMassChecker"},
      {"p_tripwire", "PuzzleMassChecker"},
      {"p_triplaser", "PuzzleMassChecker"},
      {"p_triplaserblock", "PuzzleMassChecker"},
      {"p_fruit", "PuzzleFruit"},
      {"p_tumbleweed", "PuzzleFruit"},
      {"p_perro", "PuzzleAnimalLife"},
      {"p_puki", "PuzzleAnimalLife"},
      {"p_camel", "PuzzleAnimalLife"},
      {"p_dog", "PuzzleAnimalLife"},
      {"p_cat", "PuzzleAnimalLife"},
      {"p_bird", "PuzzleAnimalLifeSmall"},
      {"p_mouse", "PuzzleAnimalLifeSmall"},
      {"p_scorp", "PuzzleAnimalLifeSmall"},
      {"p_lizard", "PuzzleAnimalLifeSmall"},
      {"p_fallingplatform", "PuzzleMakeShiftOWP"},
      {"p_opening_menu", "OpeningMenu"},
      {"p_end_credits", "EndCredits"},
      {"q1_krill", "EnemyVarmint"},
      {"q1_shield_drone", "EnemyVarmint"},
      {"q1_poison_ooze", "EnemyCreep"},
      {"q1_lava_puddle", "EnemyCreep"},
      {"q1_tentacle", "EnemyTentacle"},
};

// Looks up by template name and falls back to 5: EnemyVarmint gives 15, EnemyWrecker gives 2, and
// EnemyKobold, which has no entry, gives 5.
int LevelBuildLogic::_GetInitialPoolAmount(std::string_view template_name) {
  auto it = INITIAL_POOL_AMT_MAP.find(template_name);
  return it == INITIAL_POOL_AMT_MAP.end() ? 5 : it->second;
}

// Loads a template once; the entry in templates_in_memory is the mark that it was done. Only the
// first call's amount counts: after a load with 0, a later call for the same name with 15 returns
// at once and leaves the pool as it is.
void LevelBuildLogic::_LoadTemplate(std::string_view template_name, int amount) {
  if (templates_in_memory.count(template_name)) return;
  // A template with no resource leaves an entry; spawning from it then fails with the engine's error.
  templates_in_memory.emplace(std::string(template_name), std::string(template_name));
  eng::Engine& e = eng::engine();
  if (e.templates().Has(template_name)) e.pools().CreatePool(template_name, amount);
}

// Spawns something that no 'memory' object need have announced. The template is loaded on the spot
// with an amount of 0, so no stock is asked for in advance.
eng::Object* LevelBuildLogic::_SpawnObjectAndPoolDuringRuntime(std::string_view template_name, eng::Vec3 position) {
  _LoadTemplate(template_name, 0);
  // The result of find is used without a check against end() because _LoadTemplate leaves an entry
  // for every name it is given, even one with no resource.
  return eng::engine().pools().Spawn(templates_in_memory.find(template_name)->second, position);
}

// Goes straight to the pools with the position read from the level object. Unlike
// _SpawnObjectAndPoolDuringRuntime it neither loads the template nor adds it to
// templates_in_memory, so loading is up to whoever calls it.
eng::Object* LevelBuildLogic::_SpawnObject(std::string_view template_name, eng::XmlReader& reader) {
  return eng::engine().pools().Spawn(template_name, _GetTransformPosition(reader, 0.f));
}

// Brings sounds and templates in line with a room's 'memory' object. With add_only the listed
// items join what is loaded; without it, templates that are not listed are released first. For
// example, "q1_bee,q1_slug,q1_kobold" becomes the set EnemyKobold and EnemyVarmint, with pools of
// 5 and 15 if neither was loaded yet.
void LevelBuildLogic::_HandleMemory(eng::XmlReader& reader, bool add_only) {
  // These two reads move on from the object's own node. The loop reads again before it looks at
  // anything, so the node the second read lands on is never examined.
  reader.Read();
  reader.Read();
  std::string packs, solos;
  bool templates_handled = false;
  while (reader.Read()) {
    // The properties node ends the list. An opening node of the same name has to be consumed by
    // the two reads above, or the loop would stop before the first entry.
    if (reader.Name() == _PROPERTIES) break;
    std::string category = reader.Attribute(_NAME);
    // Nodes without a name attribute carry no entry and are passed over instead of being reported
    // as an unknown category.
    if (category.empty()) continue;
    std::string value = reader.Attribute(_VALUE);
    if (category == "_snd_packs") {
      packs = value;
    } else if (category == "_snd_solos") {
      solos = value;
    } else if (category == "templates") {
      // The sound call is made here, with whatever packs and solos have been read so far, so both
      // sound entries must stand before 'templates' in the level data. One that comes later is
      // stored but not passed on.
      level::ManageUncommonSfxMemory(packs, solos, add_only);
      // An empty list still counts as handled: sounds are updated, but no template is loaded or
      // released, even when add_only is false.
      if (!value.empty()) {
        // A set, because several types can lead to the same template and each should be loaded
        // once.
        std::set<std::string, std::less<>> wanted;
        for (const std::string& type : qm::SplitText(value, ',')) {
          auto it = TEMPLATE_NAME_MAP.find(type);
          // An unknown type stops the work before any template has been released or loaded, though
          // the sound call has already gone out.
          if (it == TEMPLATE_NAME_MAP.end())
            throw std::out_of_range("'memory' object lists a type with no template. Culprit: " + type);
          wanted.insert(it->second);
        }
        if (!add_only) {
          // The names are copied out first so that the walk over templates_in_memory is finished
          // before the first release. Erasing an entry during the walk would invalidate its
          // iterator.
          std::vector<std::string> release;
          for (const auto& [name, engine_template] : templates_in_memory)
            if (!wanted.count(name)) release.push_back(name);
          for (const std::string& name : release) ReleaseTemplateFromMemory(name);
        }
        // Runs after the releases, so templates that are going out are dropped before new ones
        // come in. Those already loaded keep their pools, since _LoadTemplate returns early for
        // them.
        for (const std::string& name : wanted) _LoadTemplate(name, _GetInitialPoolAmount(name));
      }
      templates_handled = true;
    } else {
      throw LevelDataError("'memory' object has an unrecognized memory category! Culprit = " + category);
    }
  }
  // The entry is required even when its list is empty, because the sound call hangs on it too.
  if (!templates_handled)
    throw std::out_of_range("A 'memory' object needs its 'templates' entry (the list of level types it keeps)");
}
