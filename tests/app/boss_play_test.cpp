// The boss rooms played: the executable's run of a room asked for by name (`--room`, headless),
// driven by the timed input of a fixture (the reader of the game's --input option), fights the
// boss from the room's start to its defeat. The fixture's "check" lines are the checkpoints: the
// hero's hit points, a named boss's state and hit points, and no error logged since the last one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/options.h"
#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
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
};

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
  } else {
    return v;
  }
  v.gone = !o->activeInHierarchy();
  return v;
}

class BossPlay : public ::testing::Test {
 protected:
  void TearDown() override {
    if (hook_ && eng::Engine::Exists()) eng::engine().RemoveHook(hook_);
  }

  // One checkpoint: "hp=N hp_min=N boss=NAME state=STATE boss_hp=N boss_hp_max=N gone" (each
  // optional; the boss keys need boss=NAME).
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
    }
  }

  // Runs `room` as `--room ROOM --headless --input FIXTURE --frames LAST` does, checking each
  // checkpoint at the end of its frame.
  void Play(const std::string& room, const std::string& fixture) {
    const fs::path file = apptest::PlayFixture(fixture);
    eng::Engine& e = play_.StartEngine();
    ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
    eng::Log::ClearRecent();
    hook_ = e.AddHook(eng::Phase::AfterFrame, [&] { play_.CheckFrame(e.time().frameCount, Check); });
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

}  // namespace
