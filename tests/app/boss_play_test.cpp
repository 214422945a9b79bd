// The boss rooms played: the executable's run of a room asked for by name (`--room`, headless),
// driven by the timed input of a fixture (the reader of the game's --input option), fights the
// boss from the room's start to its defeat. The fixture's "check" lines are the checkpoints: the
// hero's hit points, a named boss's state and hit points, and no error logged since the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/options.h"
#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "bosses/first_gen/slime_boss_logic.h"
#include "bosses/first_gen/super_comp_logic.h"
#include "bosses/second_gen/matriarch_logic.h"
#include "bosses/second_gen/queen_bug_logic.h"
#include "bosses/second_gen/shadow_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "tests/app/room_play.h"

namespace {

namespace fs = std::filesystem;

// The state names of the bosses whose logic keeps none, in their enums' order.
template <class E, size_t N>
std::string NameOf(E state, const char* const (&names)[N]) {
  const auto i = static_cast<size_t>(state);
  return i < N ? names[i] : "?";
}
constexpr const char* kToadStates[] = {
    "NOTHING", "SLEEP", "WAKEUP_ROAR", "IDLE", "TURN", "DELAY_BEFORE_NEW_JUMP_SESSION", "START_NEW_JUMP_SESSION",
    "SUPER_JUMP_1", "SUPER_JUMP_2", "SUPER_JUMP_3", "SUPER_JUMP_4", "JUMP_1", "JUMP_2", "JUMP_3", "JUMP_4",
    "SUCTION_1", "SUCTION_2", "SUCTION_3", "DEVOUR_1", "DEVOUR_2", "DEVOUR_3", "DEVOUR_4", "SPIT_PREPARE",
    "SPIT_SINGLE", "SPIT_DOUBLE", "CONFUSED_1", "CONFUSED_2", "CONFUSED_3", "PAIN", "DEFEAT_PETRIFICATION",
    "DEFEAT_ESCAPE_1", "DEFEAT_ESCAPE_2"};
constexpr const char* kShipStates[] = {
    "RECEIVING_COMMANDS", "LASER_BEAM_1", "LASER_BEAM_2", "LASER_BEAM_3", "LASER_BEAM_4", "LASER_BEAM_X",
    "LASER_BEAM_INTERRUPT", "DEPLOY_MOTHS_X", "CRASH_CIELING_1", "CRASH_CIELING_X", "AUTO_INTRO_X", "AUTO_WAIT_X",
    "AUTO_DEPLOY_MOLES_X", "AUTO_BEAM_SERIES_X", "AUTO_DESTROYED_X", "AUTO_DISARMED"};
constexpr const char* kCompStates[] = {
    "PREBATTLE_WAIT", "BOOTING_UP", "ATK_SHOCK_PANELS", "ATK_SUMMON_MACHINERY", "ATK_BOMB_STORM",
    "ATK_FLOOR_DENIAL", "ATK_LAUNCH_SAWS", "SHIELDS_DOWN_1", "SHIELDS_DOWN_2", "RECOVERY", "DEATH_1"};
constexpr const char* kSlimeStates[] = {
    "SLEEP", "PUDDLE", "RISING_1", "RISING_2", "IDLE", "APPROACH_PLAYER", "WHIP_1", "WHIP_2",
    "SPIKE_1", "SPIKE_2", "SHOOT_1", "SHOOT_2", "SPIKE_COMBO", "SHRINK_1", "SHRINK_2", "DYING"};

// A boss by its room name: its state's name and its hit points ("gone" once it left the scene).
struct BossView {
  bool found = false;
  bool gone = true;
  std::string state;
  int hp = 0;
  int shield = 0;  // the computer's shield, the ship's gun
  std::string code;  // the object code its defeat writes to the save
};

const char* MatriarchStateName(MatriarchLogic::MATRIARCH_STATE s) {
  static const char* const kNames[] = {"START_BATTLE",
                                       "POGO_JUMP_UP",
                                       "POGO_JUMP_BOUNCE",
                                       "TRANSITION_TO_WALL_CLING",
                                       "SHURIKEN_THROWS",
                                       "TRANSITION_TO_SLIDE_1",
                                       "TRANSITION_TO_SLIDE_2",
                                       "SLIDING",
                                       "REVERSE_OFF_WALL",
                                       "DEFEAT_1",
                                       "DEFEAT_2",
                                       "DEFEAT_3"};
  return kNames[static_cast<int>(s)];
}

const char* QueenStateName(QueenBugLogic::STATE s) {
  static const char* const kNames[] = {
      "CUTSCENE_MODE",     "SLEEP_MODE",        "IDLE_B4_BATTLE", "BATTLE_START", "IDLE",
      "RECOVER_RAMPAGE_1", "RECOVER_RAMPAGE_2", "SUMMON_ATK_1",   "SUMMON_ATK_2", "WEB_ATK_1",
      "ACID_ATK_1",        "SHOOT_N_REST",      "RAMPAGE_1",      "RAMPAGE_2",    "RAMPAGE_3",
      "DIZZY_1",           "DIZZY_2",           "DYING_1",        "DYING_2"};
  return kNames[static_cast<int>(s)];
}

const char* ShadowStateName(ShadowLogic::SHADOW_STATE s) {
  static const char* const kNames[] = {"IDLE",
                                       "AGGRO_IDLE",
                                       "SERVANT_IDLE",
                                       "SHUFFLE_WARP_IN",
                                       "ATK_RUN_UP_TILT_1",
                                       "ATK_RUN_UP_TILT_2",
                                       "ATK_CHARGED_1",
                                       "ATK_CHARGED_2",
                                       "ATK_HEADBUTT",
                                       "ATK_BOMB",
                                       "ATK_SLINGSHOT",
                                       "ATK_CROSSBOW",
                                       "ATK_KOBOLD_MISSILE",
                                       "ATK_KOBOLD_SHOTTY",
                                       "ATK_JUMP",
                                       "ATK_ROCKETS",
                                       "ATK_JAVELIN",
                                       "ATK_USE_LAMP",
                                       "ATK_EAT_FOOD",
                                       "WEAKENED_HEADBUTT",
                                       "WEAKENED_SKIDDING",
                                       "HURTING"};
  return kNames[static_cast<int>(s)];
}

BossView ViewBoss(const std::string& name) {
  BossView v;
  const auto* names = QM2::services.director_names;
  if (!names) return v;
  const auto it = names->find(name);
  if (it == names->end() || !it->second) return v;
  v.found = true;
  eng::Object* o = it->second->object();
  if (auto* d = o->GetComponent<Q1BossDrakeLogic>()) {
    v.state = Q1BossDrakeLogic::StateName(d->_state);
    v.hp = d->hp;
  } else if (auto* k = o->GetComponent<Q1BossKobold2Logic>()) {
    v.state = Q1BossKobold2Logic::StateName(k->_state);
    v.hp = k->hp;
  } else if (auto* t = o->GetComponent<Q1BossToadLogic>()) {
    v.state = NameOf(t->_state, kToadStates);
    v.hp = t->hp;
  } else if (auto* k1 = o->GetComponent<Q1BossKoboldLogic>()) {
    v.state = Q1BossKoboldLogic::StateName(k1->_state);
    v.hp = k1->hp;
  } else if (auto* ship = o->GetComponent<Q1KoboldShipLogic>()) {
    v.state = NameOf(ship->_state, kShipStates);
    v.hp = ship->body_hp;
    v.shield = ship->gun_hp;
  } else if (auto* c = o->GetComponent<SuperCompLogic>()) {
    v.state = NameOf(c->_state, kCompStates);
    v.hp = c->_hp;
    v.shield = c->_shield_hp;
  } else if (auto* sl = o->GetComponent<SlimeBossLogic>()) {
    v.state = NameOf(sl->_state, kSlimeStates);
    v.hp = sl->hp;
  } else if (auto* m = o->GetComponent<MatriarchLogic>()) {
    v.state = MatriarchStateName(m->_state);
    v.hp = m->hp;
    v.code = m->_object_code;
  } else if (auto* q = o->GetComponent<QueenBugLogic>()) {
    v.state = QueenStateName(q->_state);
    v.hp = q->_hp;
    v.code = q->_object_code;
  } else if (auto* sh = o->GetComponent<ShadowLogic>()) {
    v.state = ShadowStateName(sh->_state);
    v.hp = sh->hp;
    v.code = sh->_object_code;
  } else {
    return v;
  }
  v.gone = !o->activeInHierarchy();
  return v;
}

// The states each boss a check names with "seen=" has entered so far in the run, at the frames' ends.
std::map<std::string, std::set<std::string>>& SeenStates() {
  static std::map<std::string, std::set<std::string>> seen;
  return seen;
}

class BossPlay : public ::testing::Test {
 protected:
  // One checkpoint: "hp=N hp_min=N boss=NAME state=STATE boss_hp=N boss_hp_max=N shield=N gone"
  // (each optional; the boss keys need boss=NAME), "seen=STATE,STATE" (states the boss has
  // entered since the room's start), "saved" alone (the boss's own object code is in the save),
  // "saved=CODES unsaved=CODES flag=NAME written=CODE room=NAME" (what the save holds, the room open),
  // "absent=NAMES" (no object of the room goes by these names), "slot=ROOM" (the current slot's save
  // names ROOM; "none": nothing saved in it).
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, true, &want));
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    const BossView boss = want.count("boss") ? ViewBoss(want["boss"]) : BossView{};
    std::ostringstream state;
    state << "hero hp " << hp;
    if (want.count("boss"))
      state << ", " << want["boss"] << (boss.found ? "" : " (not found)") << " in " << boss.state << " with "
            << boss.hp << " hp" << (boss.shield ? ", shield " + std::to_string(boss.shield) : "")
            << (boss.gone ? " (gone)" : "");
    // QM_BOSS_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_BOSS_TRACE");
    apptest::CheckHeroHp(want, hp);
    if (want.count("room")) {
      EXPECT_EQ(LevelBuildLogic::level_name, want["room"]);
    }
    if (want.count("slot")) {
      const std::string saved = SaveFile::getFileStringData(SaveFile::SaveFileIndex());
      if (want["slot"] == "none")
        EXPECT_EQ(saved, "");
      else
        EXPECT_EQ(saved.substr(0, saved.find(',')), want["slot"]) << saved.substr(0, 40);
    }
    if (want.count("absent")) {
      std::stringstream list(want["absent"]);
      for (std::string name; std::getline(list, name, ',');)
        EXPECT_FALSE(ViewBoss(name).found) << name << " is there";
    }
    if (want.count("written")) {
      ASSERT_NE(QM2::save_file, nullptr);
      EXPECT_TRUE(QM2::save_file->OC_Exists(want["written"])) << want["written"];
    }
    if (want.count("boss")) {
      ASSERT_TRUE(boss.found);
      if (want.count("state")) {
        EXPECT_EQ(boss.state, want["state"]);
      }
      if (want.count("boss_hp")) {
        EXPECT_EQ(boss.hp, std::stoi(want["boss_hp"]));
      }
      if (want.count("boss_hp_max")) {
        EXPECT_LE(boss.hp, std::stoi(want["boss_hp_max"]));
      }
      EXPECT_EQ(boss.gone, want.count("gone") > 0);
      if (want.count("shield")) {
        EXPECT_EQ(boss.shield, std::stoi(want["shield"]));
      }
      if (want.count("saved") && want["saved"].empty()) {
        ASSERT_NE(QM2::save_file, nullptr);
        EXPECT_FALSE(boss.code.empty());
        EXPECT_TRUE(QM2::save_file->OC_Exists(boss.code)) << boss.code;
      }
      if (want.count("seen")) {
        const std::set<std::string>& seen = SeenStates()[want["boss"]];
        std::stringstream list(want["seen"]);
        for (std::string s; std::getline(list, s, ',');) EXPECT_TRUE(seen.count(s)) << "never in " << s;
      }
    }
    // What the fight wrote to the save: saved=CODE,CODE (object codes there), unsaved=CODE,CODE (gone
    // again), flag=NAME (a save flag set).
    auto each = [](const std::string& list, const std::function<void(const std::string&)>& fn) {
      std::stringstream in(list);
      for (std::string item; std::getline(in, item, ',');) fn(item);
    };
    if (want.count("saved") || want.count("unsaved") || want.count("flag")) {
      ASSERT_NE(QM2::save_file, nullptr);
      each(want["saved"], [](const std::string& c) { EXPECT_TRUE(QM2::save_file->OC_Exists(c)) << c; });
      each(want["unsaved"], [](const std::string& c) { EXPECT_FALSE(QM2::save_file->OC_Exists(c)) << c; });
      each(want["flag"], [](const std::string& f) { EXPECT_TRUE(QM2::save_file->GetBoolByName(f)) << f; });
    }
  }

  // Runs `room` as `--room ROOM --headless --input FIXTURE --frames LAST` does, checking each
  // checkpoint at the end of its frame.
  void Play(const std::string& room, const std::string& fixture) {
    const fs::path file = apptest::PlayFixture(fixture);
    eng::Engine& e = play_.StartEngine();
    ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
    eng::Log::ClearRecent();
    std::set<std::string> watched;  // the bosses whose states a check asks for
    for (const qm::InputLine& l : play_.script().lines)
      if (l.verb == "check") {
        std::map<std::string, std::string> want;
        ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(l, true, &want));
        if (want.count("seen") && want.count("boss")) watched.insert(want["boss"]);
      }
    SeenStates().clear();
    play_.CheckEveryFrame(e, Check, [watched] {
      for (const std::string& name : watched) {
        const BossView v = ViewBoss(name);
        if (v.found && !v.state.empty()) SeenStates()[name].insert(v.state);
      }
    });
    EXPECT_EQ(play_.RunHeadless(e, room, file), 0);
    EXPECT_TRUE(play_.all_checked()) << "checkpoints left unchecked";
    checks_ = play_.checks();
  }

  apptest::RoomPlay play_{"qm-boss-play"};
  int checks_ = 0;
};

// The drake alone, with the bird "vurav" beside the field: the hero walks in (the bird tosses the
// food, the trigger starts the fight), jumps the rolls and bounces, keeps clear of the quake and the
// chomps, stands off the lava and beats the drake during its tail whips; the defeat plays out and
// the drake leaves.
TEST_F(BossPlay, TheSoloDrakeIsFoughtToItsDefeat) {
  Play("demo_drake", "boss_drake_play.txt");
  EXPECT_GE(checks_, 6);
}

// The pair "drake1" and "drake2", in step through their hand-shakes: the hero starts at the right
// end, jumps both rolls, keeps out of both chomps, hits drake1 at the right end during its lava
// breath's openings and its tail whips, then drake2 alone at the left end; the save circle in the
// middle of the field heals him between the phases.
TEST_F(BossPlay, TheDrakePairIsFoughtToBothDefeats) {
  Play("demo_drake_duo", "boss_drake_duo_play.txt");
  EXPECT_GE(checks_, 10);
}

// The second kobold fight: "fight_prep" and "start_fight" at the hero's arrival, the three phases
// with their cutscenes (confirmed through), the kill dashes jumped, the dive bombs run from, the
// save circle right of the door stepped onto for its heal; the defeat plays its fall and
// the boss leaves.
TEST_F(BossPlay, TheSecondKoboldFightIsFoughtToVaridisDefeat) {
  Play("demo_varidi", "boss_varidi_play.txt");
  EXPECT_GE(checks_, 8);
}

// The toad "big_toad": it wakes as the hero comes near; he runs in under each hop to land behind it,
// jumps the stomp and swings at its back as it lands and turns; the super jump, the suction and the
// chewing are sat through; beaten, it jumps out through the roof, the defeat is written and the hero
// leaves by the door back to the crossroads.
TEST_F(BossPlay, TheToadIsFoughtToItsDefeatAndTheHeroLeavesByTheDoorBack) {
  Play("demo_toad", "boss_toad_play.txt");
  EXPECT_GE(checks_, 9);
}

// The toad's door answers through the fight: the toad wakes roaring as the hero arrives on the door
// back; he jumps where he stands, and landing on the door, up opens it and takes him through.
TEST_F(BossPlay, TheToadsDoorAnswersTheHeroLandingOnItOnceTheFightHasStarted) {
  Play("demo_toad", "boss_toad_door_play.txt");
  EXPECT_GE(checks_, 3);
}

// The toad's circle takes a save by hand: the toad, woken by the hero's arrival, roars for five
// seconds before its first hop, time enough to step back onto the circle and save by E.
TEST_F(BossPlay, TheToadsCircleTakesASaveByKeysWhileTheToadRoars) {
  Play("demo_toad", "boss_toad_save_play.txt");
  EXPECT_GE(checks_, 3);
}

// The same door by the desk's quick taps of W (let go before the held key repeats): the first opens
// it, and once the toad's stomp has thrown the hero off and its hop has carried him back over it,
// the next takes him through.
TEST_F(BossPlay, TheToadsDoorAnswersQuickTapsOfTheUpKeyWhileTheToadThrowsTheHeroAbout) {
  Play("demo_toad", "boss_toad_door_taps_play.txt");
  EXPECT_GE(checks_, 4);
}

// The four slimes of the hall in turn, "slime_a" (made big and thrown by the first trigger), the
// poison "slime_b", the large "slime_c" and the mini "slime_d": the hero stands off each and swings,
// healing at the save circle by the door when low; each beaten slime leaves and writes its object
// code; he leaves by the door back to the crossroads.
TEST_F(BossPlay, EverySlimeOfTheHallIsFoughtToItsDefeatAndTheHeroLeavesByTheDoorBack) {
  Play("demo_slime_boss", "boss_slime_play.txt");
  EXPECT_GE(checks_, 16);
}

// The first kobold fight, "varidi" with his ship "k_ride": the arrival's trigger starts it; the hero
// stands off and swings, jumps the kill dashes and heals at the save circle by the door; the steal
// and the meal, the snipes, the ship's crash through the ceiling and its drop come by; beaten, the
// flag is set and he leaves; the hero leaves by the door back to the crossroads.
TEST_F(BossPlay, TheFirstKoboldFightIsFoughtToVaridisDefeatAndTheHeroLeavesByTheDoorBack) {
  Play("demo_kobold_boss", "boss_kobold_play.txt");
  EXPECT_GE(checks_, 12);
}

// The first kobold arena's circle takes a save by hand: varidi waits while the hero stands at the
// arrival and on the circle beside it, and the fight starts once he walks on east of the arrival.
TEST_F(BossPlay, TheKoboldArenasCircleTakesASaveByKeysBeforeTheHeroWalksOnAndStartsTheFight) {
  Play("demo_kobold_boss", "boss_kobold_save_play.txt");
  EXPECT_GE(checks_, 3);
}

// The bandit matriarch: the hero armed at the door walks over the trigger; the pogo bounces are met
// with jumps and swings beside her (two hits), the star fans from the wall are run from, the three
// slides go by, and below half health the air throws come before the last two hits; her three-stage
// defeat writes her to the save, her line is confirmed through, and the door at the arrival takes
// the hero back to the crossroads.
TEST_F(BossPlay, TheMatriarchIsFoughtToHerDefeatAndTheDoorLeadsBack) {
  Play("demo_matriarch", "boss_demo_matriarch_play.txt");
  EXPECT_GE(checks_, 10);
}

// The bug queen: the hero armed at the door walks under her; her first summon calls every nest
// twice, the charge from wall to wall is kept clear of by the far wall, and the acid bursts and web
// fans come while the hero jumps and swings under her body; at 0 hp the nests burst, she fades and
// leaves, her defeat is in the save, and the door at the arrival takes the hero back to the crossroads;
// through her door again, the room holds neither her, her nests nor her prize.
TEST_F(BossPlay, TheBugQueenIsFoughtToHerDefeatAndStaysBeatenOnTheNextVisit) {
  Play("demo_bug_queen", "boss_demo_bug_queen_play.txt");
  EXPECT_GE(checks_, 13);
}

// The shadow: the room's start hands the hero his tools before the master is set up, which reads
// them then; the hero walks up and wakes it, and through its warps and servants the master meets him
// with its headbutt, crossbow, kobold gun, multi-slingshot, lamp, bomb and food, until it falls and
// takes the servants with it; its defeat is in the save, and the door at the arrival takes the hero
// back to the crossroads.
TEST_F(BossPlay, TheShadowMasterFightsWithEveryToolToItsDefeatAndTheDoorLeadsBack) {
  Play("demo_shadow", "boss_demo_shadow_play.txt");
  EXPECT_GE(checks_, 12);
}

// The first computer "super_comp": the trigger at the arena's mouth starts it; the hero strikes the
// shield with swings from the floor under the machine and falls back to the save circle by the door
// when the summons and the storms have worn him down; at each break the exposed skull drops with the
// head and takes his jumping swings; the death lays him down, the boss leaves and its fight codes are
// erased; he leaves by the door back to the crossroads.
TEST_F(BossPlay, TheFirstComputerIsFoughtThroughItsShieldBreaksToItsDeathAndTheHeroLeavesByTheDoorBack) {
  Play("demo_super_comp", "boss_super_comp_play.txt");
  EXPECT_GE(checks_, 8);
}

}  // namespace
