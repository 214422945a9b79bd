// The phalanx fought: the room "demo_phalanx" opened as `--room demo_phalanx` opens it (the hero at
// its door with a new game's statistics), headless, driven by the timed input of
// tests/app/fixtures/phalanx_play.txt. Its "check" lines are the checkpoints: the boss's state, its
// stage and cycle entry, its hit points, the hero's hit points, and no error logged since the last
// one. The run goes from the trigger's "start_battle" through the boot-up, the stage changes and
// the seven-entry cycle to the defeat and the platforms' last arrangement.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "bosses/second_gen/phalanx_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "script/director_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/app/room_play.h"

namespace {

namespace fs = std::filesystem;
using S = PhalanxLogic::STATE;

const char* StateName(S s) {
  switch (s) {
    case S::BOOTING_UP: return "BOOTING_UP";
    case S::PREBATTLE_WAIT: return "PREBATTLE_WAIT";
    case S::DEFEAT: return "DEFEAT";
    case S::ATK_BREAD_N_BUTTER: return "ATK_BREAD_N_BUTTER";
    case S::ATK_DIVE_DROP: return "ATK_DIVE_DROP";
    case S::ATK_BEAM_MILL_33: return "ATK_BEAM_MILL_33";
    case S::ATK_BEAM_MILL_100: return "ATK_BEAM_MILL_100";
    case S::ATK_GRAVITY_WELL: return "ATK_GRAVITY_WELL";
    case S::ATK_BULLET_WINGS: return "ATK_BULLET_WINGS";
  }
  return "?";
}

// Works out a fight's input (QM_PHALANX_AUTOPILOT=FILE): reads the hero and the boss each frame,
// presses keys as a player would and writes what it pressed as timed input for the fixture.
class Autopilot {
 public:
  explicit Autopilot(eng::Input& in) {
    std::string error;
    auto s = qm::ReadInputScript("1 press left\n1 press right\n1 press jump\n1 press attack\n", "keys", in, &error);
    for (int i = 0; i < kKeys; ++i) keys_[i] = s->lines[static_cast<size_t>(i)].key;
  }
  void Before(eng::InputDevices& dev, int64_t frame, const PhalanxLogic* boss) {
    std::array<bool, kKeys> want{};
    Decide(frame, boss, want);
    for (int i = 0; i < kKeys; ++i) {
      if (want[i] && !down_[i]) {
        dev.PressKey(keys_[i]);
        start_[i] = frame;
      } else if (!want[i] && down_[i]) {
        dev.ReleaseKey(keys_[i]);
        runs_.push_back({start_[i], i, frame - start_[i]});
      }
      down_[i] = want[i];
    }
  }
  void Write(const std::string& path, int64_t last) {
    for (int i = 0; i < kKeys; ++i)
      if (down_[i]) runs_.push_back({start_[i], i, last + 1 - start_[i]});
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
      return a.frame != b.frame ? a.frame < b.frame : a.key < b.key;
    });
    static const char* names[kKeys] = {"left", "right", "jump", "attack"};
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    for (const Run& r : runs_) std::fprintf(f, "%lld hold %s %lld\n", static_cast<long long>(r.frame), names[r.key],
                                             static_cast<long long>(r.frames));
    std::fclose(f);
  }

 private:
  static constexpr int kKeys = 4;
  enum { L, R, J, A };
  struct Run {
    int64_t frame;
    int key;
    int64_t frames;
  };
  void Decide(int64_t frame, const PhalanxLogic* boss, std::array<bool, kKeys>& want) {
    if (!QM2::vizu_script || !QM2::vizu_interacter) return;
    const eng::Vec3 h = QM2::vizu_script->GetTransform()->position();
    const bool grounded = std::fabs(h.y - prev_y_) < 1e-4f && std::fabs(prev_y_ - prev_y2_) < 1e-4f;
    const bool rising = h.y > prev_y_ + 1e-4f;
    prev_y2_ = prev_y_;
    prev_y_ = h.y;
    const int hp = QM2::vizu_interacter->GetHp();
    if (frame < 60) return;
    if (!started_) {  // over the trigger by the door
      if (h.x < 15.5f) { want[R] = true; return; }
      started_ = true;
    }
    if (hp < heal_below_) healing_ = true;
    if (hp >= QM2::vizu_interacter->stats.max_hp) healing_ = false;
    float target = h.x;
    if (healing_) {
      target = 10.5f;
    } else if (boss) {
      const eng::Vec3 b = boss->transform().position();
      const float side = h.x < b.x ? -1.f : 1.f;
      target = b.x + side * stand_off_;
      const float dx = b.x - h.x, dy = b.y - h.y;
      const bool reachable = dy < 5.f && dy > 0.f;
      if (reachable && std::fabs(dx) < 3.2f && grounded && frame - last_jump_ > 16) {
        want[J] = true;
        last_jump_ = frame;
        swung_ = false;
      }
      if (frame - last_jump_ < 14 && frame - last_jump_ > 0) want[J] = true;
      // the swing near the top of the jump, toward the boss
      if (reachable && !grounded && !rising && !swung_ && std::fabs(dx) < 3.f) {
        want[A] = true;
        swung_ = true;
        if (dx > 0) want[R] = true; else want[L] = true;
        return;
      }
    }
    if (target > h.x + 0.4f) want[R] = true;
    else if (target < h.x - 0.4f) want[L] = true;
  }
  std::array<eng::Key, kKeys> keys_{};
  std::array<bool, kKeys> down_{};
  std::array<int64_t, kKeys> start_{};
  std::vector<Run> runs_;
  float prev_y_ = 0, prev_y2_ = 0;
  bool started_ = false, healing_ = false, swung_ = false;
  static constexpr int heal_below_ = 140;      // hit points: back to the save circle by the door
  static constexpr float stand_off_ = 1.f;     // beside the bird, facing it
  int64_t last_jump_ = -100, last_attack_ = -100;
};

class PhalanxPlay : public ::testing::Test {
 protected:
  PhalanxLogic* Boss() const {
    for (PhalanxLogic* p : leveltest::Live<PhalanxLogic>()) return p;
    return nullptr;
  }

  std::string Describe(int64_t frame) const {
    std::ostringstream o;
    const PhalanxLogic* p = Boss();
    o << "frame " << frame << ": room " << LevelBuildLogic::level_name;
    if (QM2::vizu_script) {
      const eng::Vec3 h = QM2::vizu_script->GetTransform()->position();
      o << ", hero (" << h.x << ", " << h.y << ") hp " << (QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1)
        << " st " << (QM2::vizu_interacter ? QM2::vizu_interacter->stats.stamina : 0);
    }
    if (p) {
      const eng::Vec3 b = p->transform().position();
      o << ", boss " << StateName(p->_state) << " phase " << p->_state_phase << " entry " << p->_ATK_ORDER_INDEX
        << " stage " << p->_CURR_STAGE_CONFIG << " hp " << p->_hp << (p->_hurtable ? " hurtable" : "") << " at (" << b.x << ", " << b.y << ")";
    } else {
      o << ", no boss";
    }
    return o.str();
  }

  // One checkpoint, of words "key=value" (also "key<=value", "key>=value" for numbers), each
  // optional: room=NAME; hero_hp; the boss's state=NAME, stage, entry (of the cycle), boss_hp and
  // dive=nest or dive=bombardment (the dive drop's kind);
  // boss=none once it has gone; saved=FLAG and written=CODE in the save; platforms_y=Y, the twelve
  // platforms in a row at that height.
  void Check(const qm::InputLine& line) {
    SCOPED_TRACE("line " + std::to_string(line.line) + ", " + Describe(line.frame));
    const PhalanxLogic* p = Boss();
    for (const std::string& w : line.words) {
      size_t at = w.find_first_of("<>=");
      ASSERT_NE(at, std::string::npos) << "a check takes key=value, key<=value or key>=value words, got " << w;
      const std::string key = w.substr(0, at);
      std::string op = w.substr(at, w[at] == '=' ? 1 : 2);
      const std::string value = w.substr(at + op.size());
      auto compare = [&](long long have) {
        const long long want = std::stoll(value);
        if (op == "=") EXPECT_EQ(have, want) << key;
        else if (op == "<=") EXPECT_LE(have, want) << key;
        else if (op == ">=") EXPECT_GE(have, want) << key;
        else ADD_FAILURE() << "unknown comparison in " << w;
      };
      if (key == "room") {
        EXPECT_EQ(LevelBuildLogic::level_name, value);
      } else if (key == "hero_hp") {
        ASSERT_NE(QM2::vizu_interacter, nullptr);
        compare(QM2::vizu_interacter->GetHp());
      } else if (key == "saved") {  // a save flag the fight marks
        EXPECT_TRUE(QM2::save_file->GetBoolByName(value)) << value;
      } else if (key == "written") {  // an object code the fight writes
        EXPECT_TRUE(QM2::save_file->OC_Exists(value)) << value;
      } else if (key == "boss") {  // boss=none: the phalanx has left the scene
        EXPECT_EQ(value, "none");
        EXPECT_EQ(p, nullptr);
      } else if (key == "platforms_y") {  // the twelve platforms "A" to "L" stand at that height, left to right
        float prev_x = -1e9f;
        for (char c = 'A'; c <= 'L'; ++c) {
          auto it = QM2::director->name_transform_map.find(std::string(1, c));
          ASSERT_NE(it, QM2::director->name_transform_map.end()) << "no platform " << c;
          const eng::Vec3 at = it->second->position();
          EXPECT_NEAR(at.y, std::stof(value), 0.1f) << "platform " << c;
          EXPECT_GT(at.x, prev_x) << "platform " << c;
          prev_x = at.x;
        }
      } else {
        ASSERT_NE(p, nullptr) << "no phalanx for " << w;
        if (key == "state") EXPECT_STREQ(StateName(p->_state), value.c_str());
        else if (key == "stage") compare(p->_CURR_STAGE_CONFIG);
        else if (key == "entry") compare(p->_ATK_ORDER_INDEX);
        else if (key == "boss_hp") compare(p->_hp);
        else if (key == "dive")  // the dive drop's kind: nest or bombardment
          EXPECT_TRUE(value == "nest" ? p->_InState(&PhalanxLogic::_STATE_AttackNestDrop)
                                      : p->_InState(&PhalanxLogic::_STATE_AttackBombardment))
              << w;
        else ADD_FAILURE() << "unknown check key " << key;
      }
    }
  }

  apptest::RoomPlay play_{"qm-phalanx-play"};
};

TEST_F(PhalanxPlay, FromTheTriggerThroughTheBootUpStagesAndCycleToTheDefeat) {
  eng::Engine& e = play_.OpenRoom("demo_phalanx");
  // Helps while the fight's input is worked out: QM_PHALANX_INPUT names another input file (its
  // checks and last frame are used); QM_PLAY_TRACE=N prints the hero and the boss every N frames
  // and at each change of state; QM_PHALANX_AUTOPILOT=FILE plays by the autopilot instead and
  // writes its input to FILE.
  const char* other = std::getenv("QM_PHALANX_INPUT");
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(other ? fs::path(other) : apptest::PlayFixture("phalanx_play.txt"), {"check"}));
  const char* trace_env = std::getenv("QM_PLAY_TRACE");
  const int trace = trace_env ? std::atoi(trace_env) : 0;
  const char* autopilot_out = std::getenv("QM_PHALANX_AUTOPILOT");
  std::unique_ptr<Autopilot> pilot;
  if (autopilot_out) pilot = std::make_unique<Autopilot>(e.Service<eng::Input>());
  struct WriteAtEnd {
    Autopilot* pilot;
    const char* path;
    const int64_t* frame;
    ~WriteAtEnd() {
      if (pilot) pilot->Write(path, *frame);
    }
  };
  std::string seen_state;
  int64_t played = 0;
  WriteAtEnd write_at_end{pilot.get(), autopilot_out, &played};
  apptest::RoomPlay::Hooks hooks;
  hooks.check = [this](const qm::InputLine& line) { Check(line); };
  hooks.before = [&](int64_t frame) {
    played = frame;
    if (!pilot) return false;
    pilot->Before(e.Service<eng::Input>().devices(), frame, Boss());
    return true;
  };
  hooks.after = [&](int64_t frame) {
    if (trace <= 0) return;
    const PhalanxLogic* p = Boss();
    const std::string now = p ? std::string(StateName(p->_state)) + std::to_string(p->_CURR_STAGE_CONFIG) : "";
    if (frame % trace == 0 || now != seen_state) std::printf("%s\n", Describe(frame).c_str());
    seen_state = now;
  };
  ASSERT_NO_FATAL_FAILURE(play_.Play(hooks));
  EXPECT_TRUE(play_.watch().failure.empty()) << play_.watch().failure;
  EXPECT_GE(play_.checks(), 20);
}

}  // namespace
