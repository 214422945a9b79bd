// The mines room met as a player meets it: demo_mines run as `--room demo_mines` runs it (headless),
// the hero walked by the timed input of tests/app/fixtures/mines_play.txt. He arrives armed, walks
// in over the save circle and stops over the first buried mine, which comes out and blows up under
// him; he lives through it, heals, walks on past the hanging one, the lure's, the flying one and the
// spawner's to the last trigger's pair and runs back, healing again while the last of them blow up;
// every mine gone, he leaves by the door back at the arrival.
// The fixture's "check" lines name what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "foes/machines/mine_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "tests/app/room_play.h"

namespace {

class MinesPlay : public ::testing::Test {
 protected:
  // One checkpoint: "x=X y=Y near=R hp=N hp_min=N mines=N room=NAME" (each optional); mines: the
  // mines alive in the room (placed, spawned or rolling).
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    ASSERT_NE(QM2::vizu_script, nullptr);
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    const int mines = static_cast<int>(eng::engine().pools().Live(MineLogic::kTemplate).size());
    std::ostringstream state;
    state << "hero at (" << p.x << ", " << p.y << "), hp " << hp << ", " << mines << " mines, in "
          << LevelBuildLogic::level_name;
    // QM_MINES_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_MINES_TRACE");
    apptest::CheckHeroPlace(want, p.x, p.y);
    apptest::CheckHeroHp(want, hp);
    if (want.count("mines")) {
      EXPECT_EQ(mines, std::stoi(want["mines"]));
    }
    if (want.count("room")) {
      EXPECT_EQ(LevelBuildLogic::level_name, want["room"]);
    }
  }

  apptest::RoomPlay play_{"qm-mines"};
};

TEST_F(MinesPlay, TheArrivingHeroLivesThroughTheMinesHeSetsOffAndLeavesByTheDoor) {
  const auto file = apptest::PlayFixture("mines_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  play_.CheckEveryFrame(e, Check);
  play_.RunHeadlessToTheEnd(e, "demo_mines", file, 6);
}

}  // namespace
