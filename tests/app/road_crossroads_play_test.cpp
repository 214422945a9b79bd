// The crossroads played: the main scene of the executable, headless, in "crossroads" as a game
// saved there and read again opens it, the hero walked by keyboard input to each door in turn. Up opens the
// door and up again goes through; the room it names opens with the hero at its arrival, where the door back
// stands; up there, at once, brings him back to the crossroads in front of the same door. No error may be
// logged on the way; the hero keeps what he carries in every room. The shadow's door is the last boss
// door: the step before it adds the tools to what he carries, so its master is set up with every tool
// move; the lab's door comes after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/second_gen/shadow_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"

namespace {

// The crossroads' doors from the west, as tools/levels/crossroads.lvl places them.
const char* const kRooms[] = {
    "demo_warriors",     "demo_robots",      "demo_ambush",      "demo_turrets",      "demo_flyers",
    "demo_mines",        "demo_creatures",   "demo_ground_foes", "demo_bugs",         "demo_plants",
    "demo_harpy",        "demo_stealer",     "demo_fire_fish",   "demo_town",         "demo_fishing",
    "demo_puzzles",      "demo_objects",     "demo_passages",    "demo_fruit",        "demo_toad",
    "demo_cohort",       "demo_kobold_boss", "demo_kobold_ship", "demo_slime_boss",   "demo_matriarch",
    "demo_bug_queen",    "demo_drake",       "demo_drake_duo",   "demo_varidi",       "demo_super_comp",
    "demo_great_mother", "demo_phalanx",     "demo_shadow",      "q1_phoenix_lab_01",
};

class CrossroadsPlay : public ::testing::Test {
 protected:
  // The arrival id of the last room change outlives the test: the next one finds it as it was.
  void SetUp() override { door_end_id_ = LevelBuildLogic::door_end_id; }
  void TearDown() override { LevelBuildLogic::door_end_id = door_end_id_; }
  eng::InputDevices& Keys() { return eng::engine().Service<eng::Input>().devices(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::engine().Step(1.0f / 60.0f);
  }
  static eng::Vec3 Hero() { return QM2::vizu_script->GetTransform()->position(); }
  static eng::Transform* Named(const std::string& name) {
    const auto* names = QM2::services.director_names;
    if (!names) return nullptr;
    const auto it = names->find(name);
    return it == names->end() ? nullptr : it->second;
  }
  // Steps until `done` holds (at most `limit` frames); true when it did.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Walks the hero along the floor until he stands within half a tile of x.
  bool WalkTo(float x) {
    const bool there = apptest::WalkHeroTo(x);
    Step(10);  // the interaction probe finds the door
    return there;
  }
  // Up, held for a few frames: the first opens the door, the second, a second later, goes through.
  void GoThroughDoor() {
    ASSERT_NE(QM2::vizu_interacter, nullptr);
    ASSERT_NE(QM2::vizu_interacter->_up_interact_object, nullptr) << "no door in reach at x " << Hero().x;
    for (int i = 0; i < 2; ++i) {
      Keys().PressKey(eng::Key::W);
      Step(12);  // the stick's pulse comes after a twentieth of a second held
      Keys().ReleaseKey(eng::Key::W);
      Step(i == 0 ? 60 : 1);
    }
  }
  void WaitForRoom(const std::string& room) {
    EXPECT_TRUE(
        StepUntil([&] { return LevelBuildLogic::level_name == room && !QM2::level_load_in_progress; }, 600))
        << "still in " << LevelBuildLogic::level_name;
    Step(30);  // the fade back in
  }

  apptest::RoomPlay play_{"qm-crossroads"};
  int door_end_id_ = 0;
};

TEST_F(CrossroadsPlay, FromASaveAtTheCrossroadsEveryDoorOpensItsRoomAndTheDoorThereLeadsBack) {
  // A game saved at the crossroads, read again in a new start of the game at the road's end: the
  // saved room opens with the hero at its arrival.
  play_.OpenRoom("crossroads");
  WaitForRoom("crossroads");
  ASSERT_NE(QM2::save_file, nullptr);
  const std::string saved = QM2::save_file->_NS_CompactSaveDataAsString();
  play_.OpenRoom("road_05");
  WaitForRoom("road_05");
  QM2::save_file->_NS_ProcessSaveDataString(saved, false);
  WaitForRoom("crossroads");
  ASSERT_NE(QM2::vizu_script, nullptr);
  EXPECT_EQ(qmtest::RecentErrors(), "");
  // The hero cannot be beaten: the rooms' foes are met only in passing.
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  // What he carries from the road: two apples, the road's coins and his hearts, half of them lost.
  constexpr int kApple = 3;
  SaveFile& save = *QM2::save_file;
  save.AddItemToolOrStatusIdToInventory(kApple, 2, true);
  save.GeneralInt(SaveFile::SAVE_ENUMS::MONEY) = 8;
  const int hp = QM2::vizu_interacter->GetHp(), max_hp = QM2::vizu_interacter->GetMaxHp();
  ASSERT_LT(hp, max_hp);
  eng::Log::ClearRecent();
  for (const char* room : kRooms) {
    SCOPED_TRACE(room);
    // "door_" and the room's name past its first word ("demo_town": door_town)
    const std::string door_name = "door_" + std::string(room).substr(std::string(room).find('_') + 1);
    eng::Transform* door = Named(door_name);
    ASSERT_NE(door, nullptr) << door_name;
    const eng::Vec3 at = door->position();
    ASSERT_TRUE(WalkTo(at.x)) << "hero at " << Hero().x << ", door at " << at.x;
    ASSERT_NO_FATAL_FAILURE(GoThroughDoor());
    WaitForRoom(room);
    ASSERT_EQ(LevelBuildLogic::level_name, room);
    // QM_CROSSROADS_TRACE=1 prints each arrival
    if (std::getenv("QM_CROSSROADS_TRACE")) std::printf("%s: hero at (%g, %g)\n", room, Hero().x, Hero().y);
    eng::Transform* back = Named("crossroads_door");
    ASSERT_NE(back, nullptr);
    // the hero stands at the room's arrival, where the door back is
    apptest::CheckHeroPlace(
        {{"x", std::to_string(back->position().x)}, {"y", std::to_string(back->position().y)}, {"near", "1"}},
        Hero().x, Hero().y);
    // with all he carried: no room's arrival takes his haul or sets his hearts (a boss room only puts
    // the first bat in the hand of a hero who has none)
    EXPECT_TRUE(save.HasItem(kApple, 2));
    EXPECT_FALSE(save.HasItem(kApple, 3));
    EXPECT_EQ(save.GeneralInt(SaveFile::SAVE_ENUMS::MONEY), 8);
    EXPECT_EQ(QM2::vizu_interacter->GetHp(), hp);
    EXPECT_EQ(QM2::vizu_interacter->GetMaxHp(), max_hp);
    if (std::string(room) == "demo_shadow") {
      auto* master =
          Named("vizu_shadow") ? Named("vizu_shadow")->object()->GetComponent<ShadowLogic>() : nullptr;
      ASSERT_NE(master, nullptr);
      EXPECT_TRUE(master->CAN_HEADBUTT && master->CAN_MULTI_SLINGSHOT && master->CAN_CROSSBOW &&
                  master->CAN_CROSSBOW_MULTI && master->CAN_KOBOLD_BLAST && master->CAN_SPEED_CHARGE &&
                  master->CAN_NEUTRON_LAMP);
      // and its move choice reaches the tool moves
      std::vector<ShadowLogic::SHADOW_STATE> seen;
      for (int i = 0; i < 400; ++i) {
        master->_GoToState(ShadowLogic::SHADOW_STATE::AGGRO_IDLE);
        master->_ChooseNextAttack();
        seen.push_back(master->_state);
      }
      using S = ShadowLogic::SHADOW_STATE;
      for (S tool : {S::ATK_HEADBUTT, S::ATK_CROSSBOW, S::ATK_USE_LAMP})
        EXPECT_NE(std::count(seen.begin(), seen.end(), tool), 0) << static_cast<int>(tool);
      EXPECT_NE(std::count(seen.begin(), seen.end(), S::ATK_KOBOLD_MISSILE) +
                    std::count(seen.begin(), seen.end(), S::ATK_KOBOLD_SHOTTY),
                0);
      master->_GoToState(S::IDLE);
    }
    // the door back answers where he stands, with its sign over him: no step off and back (the up
    // input only rests for the first 0.75 s in a room, so that a held up does not carry him back)
    ASSERT_NE(QM2::vizu_interacter->_interact_sign, nullptr);
    EXPECT_TRUE(QM2::vizu_interacter->_interact_sign->enabled());
    Step(30);
    ASSERT_NO_FATAL_FAILURE(GoThroughDoor());
    WaitForRoom("crossroads");
    ASSERT_EQ(LevelBuildLogic::level_name, "crossroads");
    // back in front of the door he went through
    door = Named(door_name);
    ASSERT_NE(door, nullptr);
    apptest::CheckHeroPlace(
        {{"x", std::to_string(door->position().x)}, {"y", std::to_string(door->position().y)}, {"near", "1"}},
        Hero().x, Hero().y);
    EXPECT_EQ(qmtest::RecentErrors(), "");
    eng::Log::ClearRecent();
  }
}

// The step before the shadow's door hands over what the shadow copies, but only what the hero lacks:
// each tool once, and the rice ball with the headbutt, which is never used up, so that a rice ball
// eaten and a walk back over the step bring no other.
TEST_F(CrossroadsPlay, TheShadowsStepGivesOnlyWhatTheHeroLacks) {
  play_.OpenRoom("crossroads");
  WaitForRoom("crossroads");
  ASSERT_NE(QM2::save_file, nullptr);
  SaveFile& save = *QM2::save_file;
  constexpr int kHeadbutt = 15, kRiceBall = 16, kSlingshot = 28, kCrossbow = 38, kBombs = 42, kLamp = 43;
  save.AddItemToolOrStatusIdToInventory(kCrossbow, 1, true);  // one of the tools he has already
  eng::Transform* door = Named("door_shadow");
  ASSERT_NE(door, nullptr);
  const float step_x = door->position().x - 3, before = step_x - 3;
  // how many of each he holds, over the item, tool and status slots
  auto counts = [&] {
    std::vector<int> n;
    for (int id : {kHeadbutt, kRiceBall, kSlingshot, kCrossbow, kBombs, kLamp}) {
      int c = static_cast<int>(std::count(save._tool_IDs.begin(), save._tool_IDs.end(), id) +
                               std::count(save._status_inventory.begin(), save._status_inventory.end(), id));
      for (size_t s = 0; s < save._item_IDs.size(); ++s)
        if (save._item_IDs[s] == id) c += save._item_ID_count[s];
      n.push_back(c);
    }
    return n;
  };
  ASSERT_TRUE(WalkTo(before));
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 1, 0, 0}));
  ASSERT_TRUE(WalkTo(door->position().x));
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  // the rice ball eaten, the bombs left behind somewhere, and back over the step
  save.RemoveItemToolOrStatusIdFromInventory(kRiceBall, 1);
  save.RemoveItemToolOrStatusIdFromInventory(kBombs, 1);
  ASSERT_EQ(counts(), (std::vector<int>{1, 0, 1, 1, 0, 1}));
  ASSERT_TRUE(WalkTo(before));
  ASSERT_TRUE(WalkTo(door->position().x));
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 1, 1, 1, 1}));
  // from the lab's side, east of the door, the step is met as well
  save.RemoveItemToolOrStatusIdFromInventory(kSlingshot, 1);
  eng::Transform* lab = Named("door_phoenix_lab_01");
  ASSERT_NE(lab, nullptr);
  ASSERT_TRUE(WalkTo(lab->position().x));
  ASSERT_TRUE(WalkTo(door->position().x));
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// A player who comes through a crossroads door first stands at the room's arrival, where the door
// back is: no foe may strike him there before he has moved. Two rooms put their foes at the door
// on purpose (the plants reach it, the nest breeds beside it), and a boss room's fight starts at
// its arrival.
TEST_F(CrossroadsPlay, NoFoeStrikesTheHeroWhileHeStandsAtARoomsArrival) {
  const std::string first_boss_room = "demo_toad";
  for (const char* room : kRooms) {
    if (room == first_boss_room) break;
    if (std::string(room) == "demo_plants" || std::string(room) == "demo_bugs") continue;
    SCOPED_TRACE(room);
    play_.OpenRoom(room);
    WaitForRoom(room);
    ASSERT_NE(QM2::vizu_interacter, nullptr);
    const int hp = QM2::vizu_interacter->GetHp();
    // the few seconds a player takes to see where he is and press up
    for (int frame = 0; frame < 240; ++frame) {
      Step();
      ASSERT_GE(QM2::vizu_interacter->GetHp(), hp) << "struck at frame " << frame << " at x " << Hero().x;
    }
  }
}

// The first kobold fight's arena: the camera follows the hero to either end and stops where the
// drawn walls end (their outer faces at x 42.5 and 80.5), with no empty band beside a wall.
TEST_F(CrossroadsPlay, TheKoboldArenasCameraStopsAtItsDrawnWalls) {
  play_.OpenRoom("demo_kobold_boss");
  WaitForRoom("demo_kobold_boss");
  ASSERT_NE(QM2::vizu_script, nullptr);
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  for (const float x : {51.f, 76.f}) {
    SCOPED_TRACE(x);
    ASSERT_TRUE(WalkTo(x)) << "hero at " << Hero().x;
    Step(120);  // the camera catches up
    const eng::Camera2D* cam = eng::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    const eng::Rect view = cam->viewRect();
    EXPECT_GE(view.x, 42.5f - 0.05f);
    EXPECT_LE(view.xMax(), 80.5f + 0.05f);
  }
}

}  // namespace
