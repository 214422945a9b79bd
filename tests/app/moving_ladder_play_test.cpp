// The passages room's moving ladder met as a player meets it: demo_passages run as `--room
// demo_passages --input` runs it (headless), the hero walked by the timed input of
// tests/app/fixtures/moving_ladder_play.txt. The hero hops the elevator's switch, waits on the
// ladder's track with up held and climbs on as it passes, rides it east and back west with no key
// down, and steps off at its bottom with down. The fixture's "check" lines name what must hold at
// the end of their frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "player/vizu_logic_one.h"
#include "tests/app/room_play.h"
#include "world/moving_ladder_logic.h"

namespace {

using VS = VizuLogicOne::VIZU_STATE;

MovingLadderLogic* Ladder() {
  const auto* names = QM2::services.director_names;
  if (!names || !names->count("demo_moving_ladder")) return nullptr;
  return names->at("demo_moving_ladder")->object()->GetComponent<MovingLadderLogic>();
}

class MovingLadderPlay : public ::testing::Test {
 protected:
  // One checkpoint: "x=X y=Y near=R on=1|0 going=east|west beside=R" (each optional). on: the hero
  // climbs the moving ladder and rides it (the ladder carries the hero); going: the way the ladder
  // runs; beside: the hero is within R of the ladder's middle across.
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    ASSERT_NE(hero, nullptr);
    MovingLadderLogic* ladder = Ladder();
    ASSERT_NE(ladder, nullptr);
    const eng::Vec3 p = hero->transform().position();
    const eng::Vec3 l = ladder->transform().position();
    const bool climbing = hero->_curr_state_enum == VS::ON_LADDER;
    const bool carried = ladder->_attached_entity == &hero->transform();
    std::ostringstream state;
    state << "hero at (" << p.x << ", " << p.y << "), state " << static_cast<int>(hero->_curr_state_enum)
          << ", ladder at (" << l.x << ", " << l.y << ") vx " << ladder->vx << ", carried " << carried;
    // QM_LADDER_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_LADDER_TRACE");
    apptest::CheckHeroPlace(want, p.x, p.y);
    if (want.count("on")) {
      EXPECT_EQ(climbing, want["on"] == "1");
      EXPECT_EQ(carried, want["on"] == "1");
    }
    if (want.count("going")) {
      EXPECT_EQ(ladder->vx > 0 ? "east" : "west", want["going"]);
    }
    if (want.count("beside")) {
      EXPECT_NEAR(p.x, l.x, std::stof(want["beside"]));
    }
  }

  apptest::RoomPlay play_{"qm-moving-ladder"};
};

TEST_F(MovingLadderPlay, TheHeroClimbsOnRidesItBothWaysAndStepsOff) {
  const auto file = apptest::PlayFixture("moving_ladder_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  eng::Log::ClearRecent();
  play_.CheckEveryFrame(e, Check);
  play_.RunHeadlessToTheEnd(e, "demo_passages", file, 9);
}

}  // namespace
