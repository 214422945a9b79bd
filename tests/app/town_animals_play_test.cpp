// The town's animals met as a player meets them: demo_town run as `--room demo_town` runs it
// (headless), the hero walked by the timed input of tests/app/fixtures/town_animals_play.txt. The
// hero jumps onto the camel and bounces off it, wakes the lizard on the end wall and chases the
// scorpion, which stings when cornered and digs into the sand. The fixture's "check" lines name
// what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "player/vizu_interacter.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/virtual_display.h"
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
    if (!eng::Engine::Exists()) return;
    if (hook_) eng::engine().RemoveHook(hook_);
    if (slow_hook_) eng::engine().RemoveHook(slow_hook_);
  }

  // One checkpoint: "x=X y=Y near=R hp=N hp_max=N scorpion=STATE lizard=STATE lizard_moved
  // played=CLIP bgtalk=LINE|none by=NAME" (each optional). lizard_moved: the lizard stands off its
  // hole; played=CLIP: the clip started since the last checkpoint.
  void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, true, &want));
    ASSERT_NE(QM2::vizu_script, nullptr);
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    std::ostringstream state;
    state << "hero at (" << p.x << ", " << p.y << "), hp " << hp << ", scorpion "
          << SmallAnimalState("town_scorpion") << ", lizard " << SmallAnimalState("town_lizard")
          << ", scorpion at x " << AnimalX("town_scorpion");
    // QM_TOWN_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_TOWN_TRACE");
    apptest::CheckHeroPlace(want, p.x, p.y);
    apptest::CheckHeroHp(want, hp);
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
    // bgtalk=LINE by=NAME: a background talk bubble over NAME shows the text of the line LINE;
    // bgtalk=none: no background talk bubble shows.
    if (want.count("bgtalk")) {
      std::vector<const DialoguerLogic*> talks;
      for (const DialoguerLogic* d : eng::engine().FindObjectsOfType<DialoguerLogic>())
        if (d->performing_bg_talk && d->object()->activeInHierarchy()) talks.push_back(d);
      if (want["bgtalk"] == "none") {
        EXPECT_TRUE(talks.empty());
      } else {
        ASSERT_EQ(talks.size(), 1u);
        ASSERT_NO_FATAL_FAILURE(apptest::CheckBubbleShowsLine(talks[0], want["bgtalk"]));
        if (want.count("by")) {
          ASSERT_TRUE(names->count(want["by"]));
          EXPECT_EQ(talks[0]->owner_transform, names->at(want["by"]));
        }
      }
    }
    record_from_ = eng::engine().Service<eng::AudioMixer>().record().size();
  }

  // Runs demo_town as `--room demo_town --input FIXTURE` does, checking each checkpoint at the end of
  // its frame: headless with `--frames LAST`, or in a slowed window without a frame count, where
  // every frame takes at least 45 ms (about 20 frames a second, a slow desk machine's pace) and the
  // run ends after frame `window_until` (a window draws slowly: the first checkpoints make the
  // case). Answers the checkpoints met.
  int Play(bool slowed_window, int64_t window_until = 0) {
    const auto file = apptest::PlayFixture("town_animals_play.txt");
    AnimalLifeSmallLogic::DETECT_COUNT_INIT = 0;  // as a new process has it
    eng::Engine& e = play_.StartEngine();
    play_.ReadFixture(file, {"check"});
    if (::testing::Test::HasFatalFailure()) return 0;
    eng::Log::ClearRecent();
    const int64_t last = slowed_window ? window_until : play_.last_frame();
    hook_ = e.AddHook(eng::Phase::AfterFrame, [&, last, slowed_window] {
      play_.CheckFrame(e.time().frameCount, [this](const qm::InputLine& l) { Check(l); });
      if (slowed_window && e.time().frameCount >= last && !e.screen().quitRequested) e.Quit();
    });
    if (slowed_window) {
      slow_hook_ = e.AddHook(eng::Phase::FrameStart, [next = std::chrono::steady_clock::now()]() mutable {
        std::this_thread::sleep_until(next);
        next = std::chrono::steady_clock::now() + std::chrono::milliseconds(45);
      });
    }
    qm::Options o;
    o.headless = !slowed_window;
    o.room = "demo_town";
    o.input_file = file.string();
    o.frames = slowed_window ? -1 : static_cast<int>(last);
    EXPECT_EQ(qm::RunConfiguredGame(e, o), 0);
    EXPECT_EQ(e.time().frameCount, last);
    return play_.checks();
  }

  apptest::RoomPlay play_{"qm-town-animals"};
  int hook_ = 0, slow_hook_ = 0;
  size_t record_from_ = 0;
  std::optional<eng::Vec3> lizard_hole_;
};

TEST_F(TownAnimalsPlay, TheCamelBouncesTheLizardCrawlsAndTheScorpionStingsAndBurrows) {
  EXPECT_GE(Play(false), 10);
  EXPECT_TRUE(play_.all_checked()) << "checkpoints left unchecked";
}

#if QM_HAVE_WINDOW
// The same input file in a window at about 20 frames a second, without a frame count: every frame
// still steps by the fixed frame time, so the hero lands on the camel's back, is bounced off and
// corners the scorpion as headless.
TEST_F(TownAnimalsPlay, TheSameInputInASlowedWindowReachesTheSameChecks) {
  QM_REQUIRE_DISPLAY();
  EXPECT_EQ(Play(true, 306), 6);  // the checks up to the scorpion's sting
}
#endif

}  // namespace
