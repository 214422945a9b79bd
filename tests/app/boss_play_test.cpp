// The boss rooms played: the executable's run of a room asked for by name (`--room`, headless),
// driven by the timed input of a fixture (the reader of the game's --input option), fights the
// boss from the room's start to its defeat. The fixture's "check" lines are the checkpoints: the
// hero's hit points, a named boss's state and hit points, and no error logged since the last one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/options.h"
#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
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

// A boss by its room name: its state's name and its hit points ("gone" once it left the scene).
struct BossView {
  bool found = false;
  bool gone = true;
  std::string state;
  int hp = 0;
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
  void TearDown() override {
    if (hook_ && eng::Engine::Exists()) eng::engine().RemoveHook(hook_);
  }

  // One checkpoint: "hp=N hp_min=N boss=NAME state=STATE boss_hp=N boss_hp_max=N gone" (each
  // optional; the boss keys need boss=NAME), "seen=STATE,STATE" (states the boss has entered since
  // the room's start), "saved" (the boss's defeat is in the save: its object code), "written=CODE"
  // (a code in the save), "room=NAME" (the room the hero is in).
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, true, &want));
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    const BossView boss = want.count("boss") ? ViewBoss(want["boss"]) : BossView{};
    std::ostringstream state;
    state << "line " << line.line << " (frame " << line.frame << "): hero hp " << hp;
    if (want.count("boss"))
      state << ", " << want["boss"] << (boss.found ? "" : " (not found)") << " in " << boss.state << " with "
            << boss.hp << " hp" << (boss.gone ? " (gone)" : "");
    SCOPED_TRACE(state.str());
    // QM_BOSS_TRACE=1 prints every checkpoint.
    if (std::getenv("QM_BOSS_TRACE")) std::printf("%s\n", state.str().c_str());
    if (want.count("hp")) {
      EXPECT_EQ(hp, std::stoi(want["hp"]));
    }
    if (want.count("hp_min")) {
      EXPECT_GE(hp, std::stoi(want["hp_min"]));
    }
    if (want.count("room")) {
      EXPECT_EQ(LevelBuildLogic::level_name, want["room"]);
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
      if (want.count("saved")) {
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
    hook_ = e.AddHook(eng::Phase::AfterFrame, [&, watched] {
      for (const std::string& name : watched) {
        const BossView v = ViewBoss(name);
        if (v.found && !v.state.empty()) SeenStates()[name].insert(v.state);
      }
      play_.CheckFrame(e.time().frameCount, Check);
    });
    qm::Options o;
    o.headless = true;
    o.room = room;
    o.input_file = file.string();
    o.frames = static_cast<int>(play_.last_frame());
    EXPECT_EQ(qm::RunConfiguredGame(e, o), 0);
    EXPECT_TRUE(play_.all_checked()) << "checkpoints left unchecked";
    checks_ = play_.checks();
  }

  apptest::RoomPlay play_{"qm-boss-play"};
  int hook_ = 0;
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
// leaves, her defeat is in the save, and the door at the arrival takes the hero back to the crossroads.
TEST_F(BossPlay, TheBugQueenIsFoughtToHerDefeatAndTheDoorLeadsBack) {
  Play("demo_bug_queen", "boss_demo_bug_queen_play.txt");
  EXPECT_GE(checks_, 12);
}

// The shadow: the hero armed with his tools at the door walks up to the master, which wakes and
// reads those tools; through its warps and servants the master meets him with its headbutt, crossbow,
// kobold gun, multi-slingshot, lamp, bomb and food, until it falls and takes the servants with it;
// its defeat is in the save, and the door at the arrival takes the hero back to the crossroads.
TEST_F(BossPlay, TheShadowMasterFightsWithEveryToolToItsDefeatAndTheDoorLeadsBack) {
  Play("demo_shadow", "boss_demo_shadow_play.txt");
  EXPECT_GE(checks_, 12);
}

}  // namespace
