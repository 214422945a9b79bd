// The town's animals met as a player meets them: demo_town run as `--room demo_town` runs it
// (headless), the hero walked by the timed input of tests/app/fixtures/town_animals_play.txt. The
// hero jumps onto the camel and bounces off it, wakes the lizard on the end wall and chases the
// scorpion, which stings when cornered and digs into the sand. The fixture's "check" lines name
// what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "player/vizu_interacter.h"
#include "tests/app/room_play.h"
#include "town/animal_life_logic.h"
#include "town/animal_life_small_logic.h"

namespace {

using Small = AnimalLifeSmallLogic;

// A small animal's state by name, "gone" once it left the scene, "" when the room has no such name.
std::string SmallAnimalState(const std::string& name) {
  const auto* names = QM2::services.director_names;
  if (!names) return "";
  const auto it = names->find(name);
  if (it == names->end() || !it->second) return "";
  eng::Object* o = it->second->object();
  const Small* a = o->GetComponent<Small>();
  if (!a) return "";
  if (!o->activeInHierarchy()) return "gone";
  static const char* const kScorpion[] = {"IDLE", "SCURRY", "FLEE", "FLEE_ATK", "FLEE_BURROW"};
  static const char* const kLizard[] = {"HIDING", "CRAWL_OUT", "IDLE", "SCURRY", "ALERTED", "FLEE_HOME", "CRAWL_IN"};
  if (a->_type == Small::PROFILE::Q1_SCORPION && a->state >= 0 && a->state < 5) return kScorpion[a->state];
  if (a->_type == Small::PROFILE::Q1_LIZARD && a->state >= 0 && a->state < 7) return kLizard[a->state];
  return std::to_string(a->state);
}

float AnimalX(const std::string& name) {
  const auto* names = QM2::services.director_names;
  if (!names || !names->count(name) || !names->at(name)) return 0;
  return names->at(name)->position().x;
}

// How many times the mixer started the clip whose path ends in `name`, from record entry `from`.
int ClipPlays(const std::string& name, size_t from) {
  int n = 0;
  const auto& record = eng::engine().Service<eng::AudioMixer>().record();
  for (size_t i = from; i < record.size(); ++i) {
    const std::string& clip = record[i].clip;
    if (clip.size() >= name.size() && clip.compare(clip.size() - name.size(), name.size(), name) == 0) ++n;
  }
  return n;
}

class TownAnimalsPlay : public ::testing::Test {
 protected:
  void TearDown() override {
    if (hook_ && eng::Engine::Exists()) eng::engine().RemoveHook(hook_);
  }

  // One checkpoint: "x=X y=Y near=R hp=N hp_max=N scorpion=STATE lizard=STATE lizard_moved
  // played=CLIP" (each optional). lizard_moved: the lizard stands off its hole; played=CLIP: the
  // clip started since the last checkpoint.
  void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, true, &want));
    ASSERT_NE(QM2::vizu_script, nullptr);
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    std::ostringstream state;
    state << "line " << line.line << " (frame " << line.frame << "): hero at (" << p.x << ", " << p.y << "), hp "
          << hp << ", scorpion " << SmallAnimalState("town_scorpion") << ", lizard "
          << SmallAnimalState("town_lizard") << ", scorpion at x " << AnimalX("town_scorpion");
    SCOPED_TRACE(state.str());
    // QM_TOWN_TRACE=1 prints every checkpoint.
    if (std::getenv("QM_TOWN_TRACE")) std::printf("%s\n", state.str().c_str());
    apptest::CheckHeroPlace(want, p.x, p.y);
    if (want.count("hp")) {
      EXPECT_EQ(hp, std::stoi(want["hp"]));
    }
    if (want.count("hp_max")) {
      EXPECT_LE(hp, std::stoi(want["hp_max"]));
    }
    for (const char* animal : {"scorpion", "lizard"}) {
      if (want.count(animal)) {
        EXPECT_EQ(SmallAnimalState(std::string("town_") + animal), want[animal]) << animal;
      }
    }
    const auto* names = QM2::services.director_names;
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(names->count("town_lizard"));
    const eng::Vec3 lizard = names->at("town_lizard")->position();
    if (!lizard_hole_) lizard_hole_ = lizard;  // the first checkpoint finds it in its hole
    if (std::getenv("QM_TOWN_TRACE")) std::printf("  lizard at (%g, %g)\n", lizard.x, lizard.y);
    if (want.count("lizard_moved")) {
      EXPECT_GT(std::abs(lizard.x - lizard_hole_->x) + std::abs(lizard.y - lizard_hole_->y), 0.5f);
    }
    if (want.count("played")) {
      EXPECT_GE(ClipPlays(want["played"], record_from_), 1) << want["played"];
    }
    record_from_ = eng::engine().Service<eng::AudioMixer>().record().size();
  }

  apptest::RoomPlay play_{"qm-town-animals"};
  int hook_ = 0;
  size_t record_from_ = 0;
  std::optional<eng::Vec3> lizard_hole_;
};

TEST_F(TownAnimalsPlay, TheCamelBouncesTheLizardCrawlsAndTheScorpionStingsAndBurrows) {
  const auto file = apptest::PlayFixture("town_animals_play.txt");
  AnimalLifeSmallLogic::DETECT_COUNT_INIT = 0;  // as a new process has it
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  eng::Log::ClearRecent();
  hook_ = e.AddHook(eng::Phase::AfterFrame,
                    [&] { play_.CheckFrame(e.time().frameCount, [this](const qm::InputLine& l) { Check(l); }); });
  qm::Options o;
  o.headless = true;
  o.room = "demo_town";
  o.input_file = file.string();
  o.frames = static_cast<int>(play_.last_frame());
  EXPECT_EQ(qm::RunConfiguredGame(e, o), 0);
  EXPECT_TRUE(play_.all_checked()) << "checkpoints left unchecked";
  EXPECT_GE(play_.checks(), 10);
}

}  // namespace
