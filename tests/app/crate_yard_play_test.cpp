// The crate yard met as a player meets it: road_02 run as `--room road_02` runs it (headless), the
// hero played by the timed input of tests/app/fixtures/crate_yard_play.txt. The wall before the
// east door stands floor to ceiling, so walking and jumping east end at it; he goes back for a
// crate, lifts it, carries it to the switch and throws it, the struck switch opens the wall, and
// he walks on through the door to the well. In tests/app/fixtures/road_02_miss_play.txt both crates
// miss the switch, each comes back where it stood, and a third throw opens the way.
// The fixtures' "check" lines name what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/rigidbody2d.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/liftable_mover.h"
#include "player/vizu_logic_one.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "world/solid_wall_logic.h"

namespace {

class CrateYardPlay : public ::testing::Test {
 protected:
  // One checkpoint: "x=X y=Y near=R room=NAME wall=solid|open carry=on|off crates=N home=N
  // broken=N" (each optional); wall: the flip wall road_wall closes the way (its collider on) or
  // stands open; carry: the hero holds a crate; crates: the crates in the room; home: those resting
  // where the two crates stand at the start; broken: the save's count of broken crates.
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
    int crates = 0, home = 0;
    std::ostringstream at;
    if (QM2::level_builder) {
      for (eng::Object* o : eng::engine().pools().Live(QM2::level_builder->liftable_template)) {
        const BoxLogic* box = o->GetComponent<BoxLogic>();
        if (!box || box->_what != BoxLogic_WHAT::Q1_WOOD_S) continue;
        const eng::Vec3 c = o->transform().position();
        ++crates;
        at << " (" << c.x << ", " << c.y << ")";
        const eng::Rigidbody2D* body = o->GetComponent<eng::Rigidbody2D>();
        const bool resting = std::abs(c.y - 116.f) < 0.1f && body && body->velocity().Length() < 0.1f;
        if (resting && (std::abs(c.x - 4.f) < 0.25f || std::abs(c.x - 5.f) < 0.25f)) ++home;
      }
    }
    const int broken = QM2::save_file ? QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::BOXES_BROKEN) : -1;
    std::ostringstream state;
    state << "hero at (" << p.x << ", " << p.y << ") in state " << static_cast<int>(hero->_curr_state_enum)
          << ", carrying " << carrying << ", wall " << (wall ? (wall->IsSolid() ? "solid" : "open") : "none")
          << ", crates at" << at.str() << ", " << home << " at home, " << broken << " broken, in "
          << LevelBuildLogic::level_name;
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
    if (want.count("crates")) {
      EXPECT_EQ(crates, std::stoi(want["crates"]));
    }
    if (want.count("home")) {
      EXPECT_EQ(home, std::stoi(want["home"]));
    }
    if (want.count("broken")) {
      EXPECT_EQ(broken, std::stoi(want["broken"]));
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

// Two throws that miss, one short of the switch and one over it against the wall: each crate
// breaks and comes back where it stood, the hero fetches one again, and the third throw opens the
// way to the well.
TEST_F(CrateYardPlay, CratesThatMissTheSwitchComeBackWhereTheyStoodSoTheWayOnStaysOpen) {
  const auto file = apptest::PlayFixture("road_02_miss_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  play_.CheckEveryFrame(e, Check);
  play_.RunHeadlessToTheEnd(e, "road_02", file, 10);
}

}  // namespace
