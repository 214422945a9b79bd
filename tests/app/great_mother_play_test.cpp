// The last fight played: the room "demo_great_mother" opened as `--room` opens it, headless, driven
// by the timed input of tests/app/fixtures/great_mother_play.txt (the reader of the game's --input
// option) from the door through the boot-up, the attacks, a shield break with the eye out and the
// recovery, to the death. Its "check" lines are the checkpoints: the boss's state, its hit points,
// its shield and how often it broke, the hero's place and hit points, no error logged since the
// last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "bosses/second_gen/great_mother_logic.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/machines/robot_flyer_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "tests/app/room_play.h"

namespace {

namespace fs = std::filesystem;
using GM = GreatMotherLogic;

constexpr std::array<const char*, 16> kStateNames{
    "PREBATTLE_WAIT",   "BOOTING_UP",     "ATK_SUMMON_BORGS",     "ATK_RAMPAGE_STRAIGHT",
    "ATK_RAMPAGE_DIAGONAL", "ATK_BULLET_HECK", "ATK_MISSILE_HECK", "ATK_SHOCK_PANELS",
    "ATK_SUMMON_MACHINERY", "ATK_BOMB_STORM", "ATK_FLOOR_DENIAL",     "ATK_LAUNCH_SAWS",
    "SHIELDS_DOWN_1",   "SHIELDS_DOWN_2", "RECOVERY",             "DEATH_1"};

const char* StateName(GM::STATE s) { return kStateNames.at(static_cast<size_t>(s)); }

class GreatMotherPlay : public ::testing::Test {
 protected:
  static GM* Boss() {
    const auto all = eng::engine().FindObjectsOfType<GM>();
    return all.size() == 1 ? all[0] : nullptr;
  }

  std::string Describe(int64_t frame) const {
    std::ostringstream out;
    const eng::Vec3 p = QM2::vizu_script ? QM2::vizu_script->GetTransform()->position() : eng::Vec3{};
    out << "frame " << frame << ": hero (" << p.x << ", " << p.y << ") hp "
        << (QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1);
    if (const GM* b = Boss())
      out << "; boss " << StateName(b->_state) << " phase " << b->_state_phase << " hp " << b->_hp << " shield "
          << b->_shield_hp << " breaks " << b->_times_shield_broke << " attack " << b->_attack_order_index
          << " reconnects " << b->reconnects;
    return out.str();
  }

  // One checkpoint: "boss=gone" or "state=NAME phase=N eye=out|home dead_eye=hidden boss_hp_at_most=N shield_at_most=N breaks=N reconnects_at_least=N
  // x=X y=Y near=R hp_at_least=N" (each optional; near defaults to 1.5).
  void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    SCOPED_TRACE("line " + std::to_string(line.line) + " " + Describe(line.frame));
    ASSERT_EQ(LevelBuildLogic::level_name, "demo_great_mother");
    const GM* boss = Boss();
    // boss=gone: the death sequence has ended and recycled the machine.
    if (want.count("boss") && want["boss"] == "gone") {
      EXPECT_EQ(boss, nullptr);
      return;
    }
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(QM2::vizu_script, nullptr);
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    if (want.count("state")) {
      EXPECT_STREQ(StateName(boss->_state), want["state"].c_str());
    }
    // dead_eye=hidden: the destroyed eye's prop is out of the arena (above its ceiling at y 101 or in
    // the wall from x 81), not beside the live machine.
    if (want.count("dead_eye")) {
      EXPECT_EQ(want["dead_eye"], "hidden");
      const eng::Transform* dead_eye = BossFrame::NamedObject("dead_eye");
      ASSERT_NE(dead_eye, nullptr);
      EXPECT_TRUE(dead_eye->position().y > 101 || dead_eye->position().x > 81)
          << "dead_eye at (" << dead_eye->position().x << ", " << dead_eye->position().y << ")";
    }
    // eye=out: the eye flies free of its socket; eye=home: it waits parked above it.
    if (want.count("eye")) {
      ASSERT_NE(boss->moving_eye, nullptr);
      const bool waiting = boss->moving_eye->_drone_state == RobotFlyerLogic::DRONE_STATE::MOTHER_WAIT;
      EXPECT_EQ(waiting ? "home" : "out", want["eye"]);
    }
    if (want.count("phase")) {
      EXPECT_EQ(boss->_state_phase, std::stoi(want["phase"]));
    }
    if (want.count("boss_hp_at_most")) {
      EXPECT_LE(boss->_hp, std::stoi(want["boss_hp_at_most"]));
    }
    if (want.count("shield_at_most")) {
      EXPECT_LE(boss->_shield_hp, std::stoi(want["shield_at_most"]));
    }
    if (want.count("breaks")) {
      EXPECT_EQ(boss->_times_shield_broke, std::stoi(want["breaks"]));
    }
    if (want.count("reconnects_at_least")) {
      EXPECT_GE(boss->reconnects, std::stoi(want["reconnects_at_least"]));
    }
    apptest::CheckHeroPlace(want, p.x, p.y);
    if (want.count("hp_at_least")) {
      EXPECT_GE(hp, std::stoi(want["hp_at_least"]));
    }
  }

  apptest::RoomPlay play_{"qm-mother-play"};
};

TEST_F(GreatMotherPlay, FromTheDoorThroughTheBootUpAShieldBreakWithTheEyeOutAndTheRecoveryToTheDeath) {
  play_.OpenRoom("demo_great_mother");
  const char* other = std::getenv("QM_MOTHER_INPUT");  // another input file to try (with QM_MOTHER_TRACE)
  ASSERT_NO_FATAL_FAILURE(
      play_.ReadFixture(other ? fs::path(other) : apptest::PlayFixture("great_mother_play.txt"), {"check", "restart"}));
  // QM_MOTHER_TRACE=N prints the fight every N frames (a help when the input is changed).
  const char* trace = std::getenv("QM_MOTHER_TRACE");
  const int every = trace ? std::max(1, std::atoi(trace)) : 0;
  apptest::RoomPlay::Hooks hooks;
  hooks.check = [this](const qm::InputLine& line) { Check(line); };
  hooks.after = [&](int64_t frame) {
    if (every && frame % every == 0) std::printf("%s\n", Describe(frame).c_str());
  };
  ASSERT_NO_FATAL_FAILURE(play_.Play(hooks));
  EXPECT_GE(play_.checks(), 6);
}

}  // namespace
