// The crate yard met as a player meets it: road_02 run as `--room road_02` runs it (headless), the
// hero played by the timed input of tests/app/fixtures/crate_yard_play.txt. The wall before the
// east door stands floor to ceiling, so walking and jumping east end at it; he goes back for a
// crate, lifts it, carries it to the switch and throws it, the struck switch opens the wall, and
// he walks on through the door to the well.
// The fixture's "check" lines name what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "physics_combat/liftable_mover.h"
#include "player/vizu_logic_one.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "world/solid_wall_logic.h"

namespace {

class CrateYardPlay : public ::testing::Test {
 protected:
  // One checkpoint: "x=X y=Y near=R room=NAME wall=solid|open carry=on|off" (each optional); wall:
  // the flip wall road_wall closes the way (its collider on) or stands open; carry: the hero holds
  // a crate.
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    ASSERT_NE(hero, nullptr);
    const eng::Vec3 p = hero->GetTransform()->position();
    const bool carrying = hero->_liftable_mover && hero->_liftable_mover->enabled();
    SolidWallLogic* wall = nullptr;
    if (QM2::director && QM2::director->name_transform_map.count("road_wall"))
      wall = QM2::director->name_transform_map["road_wall"]->object()->GetComponent<SolidWallLogic>();
    std::ostringstream state;
    state << "hero at (" << p.x << ", " << p.y << ") in state " << static_cast<int>(hero->_curr_state_enum)
          << ", carrying " << carrying << ", wall " << (wall ? (wall->IsSolid() ? "solid" : "open") : "none")
          << ", in " << LevelBuildLogic::level_name;
    // QM_CRATES_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_CRATES_TRACE");
    apptest::CheckHeroPlace(want, p.x, p.y);
    if (want.count("room")) {
      EXPECT_EQ(LevelBuildLogic::level_name, want["room"]);
    }
    if (want.count("carry")) {
      EXPECT_EQ(carrying, want["carry"] == "on");
    }
    if (want.count("wall")) {
      ASSERT_NE(wall, nullptr) << "no wall named road_wall";
      EXPECT_EQ(wall->IsSolid(), want["wall"] == "solid");
    }
  }

  apptest::RoomPlay play_{"qm-crates"};
};

TEST_F(CrateYardPlay, AThrownCrateStrikesTheSwitchThatOpensTheWallBeforeTheDoor) {
  const auto file = apptest::PlayFixture("crate_yard_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  play_.CheckEveryFrame(e, Check);
  play_.RunHeadlessToTheEnd(e, "road_02", file, 6);
}

}  // namespace
